// What the tracking display shows over its faithful picture when the user asks for it: the
// coverage footprint around the object with the share of the Earth it covers (F), the
// night with the subsolar point (N), and for an object an element set started, its real
// track with its distance from the model's point (T). All of it goes into the screen's
// overlay, so the map, the track and the panel underneath stay exactly as drawn.
#pragma once

#include <cstdint>

#include "mission/mission_state.h"
#include "platform/screen.h"
#include "platform/video_modes.h"
#include "sky/earth_models.h"
#include "sky/real_object.h"

namespace display {

// The overlay's colours in a mode's palette.
struct SkyOverlayColours {
  std::uint8_t outer_ring;  // the horizon
  std::uint8_t inner_ring;  // the minimum elevation
  std::uint8_t sun_sign;
  std::uint8_t twilight_of_frame;  // what the map's frame colour becomes in twilight
  std::uint8_t night_of_frame;     // ... and in the night
  std::uint8_t real_track;         // the real object's track and its point now
};
const SkyOverlayColours& sky_overlay_colours(platform::VideoMode mode);

// The covered share's label and value in the panel's free rows.
inline constexpr int kCoverLabelRow = 13;  // from panel_col - 1
inline constexpr int kCoverRow = 14;       // from panel_col
// The real point's distance from the model's, below the altitude rows.
inline constexpr int kRealLabelRow = 22;  // from panel_col - 1
inline constexpr int kRealRow = 23;       // from panel_col

// The sphere the distance is measured on.
inline constexpr double kDistanceEarthRadiusKm = sky::kMeanEarthRadiusKm;

// Any shown: `footprint_on`, `night_on`, and `real_track_on` for a track with an object.
constexpr bool sky_overlay_wanted(const mission::MissionState& state,
                                  const sky::RealObject* object) {
  return state.footprint_on || state.night_on || (state.real_track_on && object != nullptr);
}

// Brings the overlay to the state: the footprint around the current sub-satellite point for
// `working_altitude_km` (none at or below the surface) and its share, the night at the
// mission's moment; clears what is switched off. The night's shade stands for a moment on a
// grid of steps in which the Sun moves by a pixel (3 minutes on the VGA and EGA maps, 7 on
// the CGA map), the middle of the step the mission's moment lies in; it is computed only
// when that step changes, the same on every host. The real track, for `object` when there
// is one, runs a revolution either side of the mission's moment.
void update_sky_overlay(const mission::MissionState& state, platform::Screen& screen,
                        const sky::RealObject* object = nullptr);

// update_sky_overlay where any is shown: after the display is built or the object has
// moved. With all off the overlay is already empty, and this costs a test of the flags.
inline void follow_sky_overlay(const mission::MissionState& state, platform::Screen& screen,
                               const sky::RealObject* object = nullptr) {
  if (sky_overlay_wanted(state, object)) update_sky_overlay(state, screen, object);
}

}  // namespace display
