// Passes of the object over an observer on the model's sphere, following the ground track
// between the minutes (track_model.h). Times are minutes from the state's moment.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "sky/sphere.h"
#include "sky/track_model.h"

namespace sky {

// On the surface: latitude -90..90, longitude east positive.
struct Observer {
  double lat_deg = 0;
  double lon_deg = 0;
};

// Azimuth from north through east, 0..360; at a pole "north" is the observer's meridian.
struct LookAngles {
  double elevation_deg = 0;
  double azimuth_deg = 0;
};

// For a model in orbit (track_model_in_orbit).
LookAngles look_angles(const TrackModel& model, const Observer& observer, double minute);

struct SkyPoint {
  double minute = 0;
  double elevation_deg = 0;
  double azimuth_deg = 0;
};

// One stretch above the minimum elevation. A rise or set is looked for up to one span
// before the start and after the end; the highest point and the visibility are taken over
// the stretch from its rise (else the start) to its set (else the end).
struct Pass {
  std::optional<SkyPoint> rise;
  SkyPoint highest;
  std::optional<SkyPoint> set;
  bool visible = false;
};

// The sunlight questions, asked at moments of a pass; either left empty: never visible.
struct Sunlight {
  std::function<bool(double minute)> observer_dark;
  std::function<bool(double minute, const EarthFixedKm& object)> object_sunlit;
};

inline constexpr double kPassSpanMin = 1440;      // the next 24 hours
inline constexpr double kMaxPassSpanMin = 14400;  // longer spans are cut to ten days

// The most passes a list holds for each day of its span (begun): more than any circular
// orbit above the surface makes over one place, some 17 revolutions a day with a few passes
// each even at an inclination of 180 degrees. A track that makes more, its latitude wound
// round the globe many times a revolution by an inclination of thousands of degrees, is
// cut short at the first pass beyond.
inline constexpr std::size_t kMaxPassesPerDay = 100;

struct PassQuery {
  Observer observer;
  double min_elevation_deg = 10;
  double span_min = kPassSpanMin;
};

enum class PassOutlook {
  passes,     // at least one pass in the span
  no_pass,    // none rises (also for a minimum elevation of 90 or more)
  always_up,  // above the minimum elevation for the whole span: one pass, never setting in it
  no_orbit,   // at or below the surface, or a value that is not a number
};

struct PassList {
  PassOutlook outlook = PassOutlook::no_pass;
  std::vector<Pass> passes;  // in time order, each overlapping the span
  // The minute from which the object's model gives no position (an element set's object
  // decayed): the list ends there.
  std::optional<double> decayed_min;
  // The minute from which nothing is listed where the model's list was cut short: at the
  // first pass beyond kMaxPassesPerDay a day, or where its bounded work ran out on a track
  // too fast to follow (a pass under way there is kept without its set). Never always_up.
  std::optional<double> cut_min;
};

// The search's work is bounded, whatever the track: a few tens of milliseconds a day at
// most, and for an orbit above the surface well under that, never cut short.
PassList find_passes(const TrackModel& model, const PassQuery& query, const Sunlight& sunlight);

// What a list found over [0, span] says: no pass, passes, or one that is up throughout it
// (never where the object decays within it).
PassOutlook outlook_of(const PassList& list, double span_min);

}  // namespace sky
