#include "control/key_poll.h"

#include <utility>

#include "control/display_build.h"
#include "control/passes_page.h"
#include "display/sky_overlay.h"
#include "display/track_plot.h"
#include "mission/mission_flags.h"
#include "orbit/orbit_guards.h"
#include "orbit/orbit_relations.h"
#include "platform/basic_format.h"
#include "platform/key.h"
#include "platform/screen.h"
#include "sky/mission_moment.h"

namespace control {
namespace {

void clear_map(mission::MissionState& state, platform::Console& console,
               const sky::RealObject* object) {
  build_tracking_display(state, console);
  display::anchor_dot(console.screen(), state.sub_lon_deg, state.sub_lat_deg);
  display::follow_sky_overlay(state, console.screen(), object);
}

// F, N and T: shown over the map at once, and from then on at every panel update.
void toggle_overlay(mission::MissionState& state, bool& shown, platform::Console& console,
                    const sky::RealObject* object) {
  shown = !shown;
  display::update_sky_overlay(state, console.screen(), object);
}

// The request stays in the state after the circle is drawn here, so code that reads it later still
// finds it.
void locate(mission::MissionState& state, platform::Console& console) {
  state.locate_request = mission::kLocateRequested;
  display::draw_locate_circle(state, console.screen());
}

// The passes page lists from the moment of the point the state holds. The track's screen is
// kept and comes back as it stood, the track drawn so far with it: the panel (Slow mode
// writes its last row only at its next step), the graphics mode with its viewport, window
// and pen, so that the next line joins the last. The overlay follows the page's answers
// (the footprint's inner ring).
void passes(mission::MissionState& state, platform::Console& console, PollPlace place,
            const TrackContext& track) {
  sky::UtcMoment now = sky::mission_moment(state);
  if (place == PollPlace::step) now.serial_days += 1.0 / platform::kMinutesPerDay;
  platform::Screen drawn = console.screen();
  show_passes_page(state, console, now, track);
  console.screen().restore(std::move(drawn));
  display::follow_sky_overlay(state, console.screen(), track.object);
}

void step_inclination(mission::MissionState& state, float step_deg) {
  state.inclination_deg = static_cast<float>(double{state.inclination_deg} + double{step_deg});
}

}  // namespace

// The new altitude is tested before the first write, so a refused step leaves the working
// altitude, the cumulative change and the relations in agreement. Sums are made in double and
// rounded to single once.
void altitude_step(mission::MissionState& state, float step_km) {
  const float working = static_cast<float>(double{state.working_altitude_km} + double{step_km});
  if (!orbit::orbit_defined(working)) return;
  state.working_altitude_km = working;
  state.altitude_change_km = static_cast<float>(double{state.altitude_change_km} + double{step_km});
  orbit::update_orbit_relations(state);
  state.altitude_km = state.working_altitude_km;
}

PollOutcome key_poll(mission::MissionState& state, platform::Console& console, PollPlace place,
                     const TrackContext& track) {
  const sky::RealObject* object = track.object;
  state.last_key = platform::upper_case(console.poll_key());
  const std::string& key = state.last_key;
  if (key == "Q") {
    state.quick_mode = mission::kQuickMode;
    return PollOutcome::poll_next_cycle;
  }
  if (key == "S") state.quick_mode = mission::kSlowMode;
  if (key == "C") clear_map(state, console, object);
  if (key == "R") return PollOutcome::poll_to_help;
  if (key == "L") locate(state, console);
  if (key == "E") return PollOutcome::poll_to_end;
  if (key == "M")
    state.modified_mode =
        state.modified_mode == mission::kModifiedOn ? mission::kModifiedOff : mission::kModifiedOn;
  if (key.size() >= 2) {
    const bool modified = state.modified_mode == mission::kModifiedOn;
    const float altitude_step_km = modified ? kModifiedAltitudeStepKm : kAltitudeStepKm;
    switch (static_cast<std::uint8_t>(key.back())) {
      case platform::kScanUp:
        altitude_step(state, altitude_step_km);
        break;
      case platform::kScanDown:
        altitude_step(state, -altitude_step_km);
        break;
      case platform::kScanRight:
        step_inclination(state, kInclinationStepDeg);
        break;
      case platform::kScanLeft:
        step_inclination(state, -kInclinationStepDeg);
        break;
      default:
        break;
    }
  }
  // Keys the original ignores, tested after all of its own; most polls find no key.
  if (key.size() == 1) {
    if (key.front() == 'F') toggle_overlay(state, state.footprint_on, console, object);
    if (key.front() == 'N') toggle_overlay(state, state.night_on, console, object);
    // Without an element set there is no real track to show.
    if (key.front() == 'T' && object != nullptr) {
      toggle_overlay(state, state.real_track_on, console, object);
    }
    if (key.front() == 'P') passes(state, console, place, track);
  }
  state.last_key.clear();
  return PollOutcome::poll_continue;
}

}  // namespace control
