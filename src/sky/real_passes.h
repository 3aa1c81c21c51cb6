// Passes of an element set's object over an observer, found as a tracker finds them: SGP4's
// position at every moment, turned by the mean sidereal time (sub_satellite.h), seen from a
// place on the WGS-84 ellipsoid at sea level.
#pragma once

#include <optional>

#include "sky/passes.h"
#include "sky/sgp4.h"
#include "sky/utc_moment.h"

namespace sky {

// Where the object stands in the observer's sky at a moment; nothing where SGP4 gives no
// position.
std::optional<LookAngles> look_angles(const Sgp4& model, const Observer& observer,
                                      UtcMoment moment);

// The passes and the outlook mean what they mean for find_passes, with minutes counted from
// `from`: the span (cut to kMaxPassSpanMin), the minimum elevation (90 or more: no pass;
// below -90 taken as -90), and the observer, whose latitude is geodetic. Elevations are
// geometric (no refraction) above the plane normal to the ellipsoid there; azimuths 0..360
// from north through east.
//
// A pass is visible when at some moment of it the Sun is at or below civil twilight's end
// for the observer while the object is outside the Earth's shadow.
//
// Where SGP4 stops giving a position within the span (the object decays), `decayed_min` is
// the first minute without one and the list ends there: a pass under way then is kept
// without its set, none after it is listed, and the outlook says what there was before it
// (never always_up). A fault at `from` itself: no_orbit, no passes, `decayed_min` 0.
// A moment that is not finite is no_orbit too, without `decayed_min`; a query that cannot
// be answered (a latitude beyond a pole, a minimum elevation that is not a number, a span
// not above 0, a longitude that is not finite) is no_pass, as find_passes has it.
PassList find_real_passes(const Sgp4& model, UtcMoment from, const PassQuery& query);

}  // namespace sky
