// One tracking cycle, in order: split the mission time; the ascent stage (or, on orbit, the
// relations); in Slow mode wait for 60 s of clock time, polling the keys; one step; the step
// poll (not during catch-up); one minute more; the panel; the new point; and when a
// catch-up reaches its mission time, the display rebuilt around the point reached.
#include "control/tracking_loop.h"

#include <cassert>
#include <optional>

#include "control/display_build.h"
#include "control/key_poll.h"
#include "display/display_modes.h"
#include "display/sky_overlay.h"
#include "display/status_panel.h"
#include "display/track_plot.h"
#include "display/tracking_display.h"
#include "mission/minute_count.h"
#include "mission/mission_flags.h"
#include "orbit/ascent.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_constants.h"
#include "orbit/split_met.h"
#include "platform/clock.h"

namespace control {
namespace {

// Seconds until the next Slow-mode step; 0 when it is due, and the step counts from now.
double slow_step_wait_s(mission::MissionState& state, platform::Console& console) {
  const float now_s = console.seconds_since_midnight();
  double since = double{now_s} - double{state.last_step_clock_s};
  if (since < 0) since += platform::kSecondsPerDay;  // across midnight
  if (since < kSlowStepS) return kSlowStepS - since;
  state.last_step_clock_s = now_s;
  return 0;
}

// Returns the step for the next cycle's ascent stage: the stage change that the jump of
// step_count passed over, if any, so that no stage is skipped for good.
double end_catch_up(mission::MissionState& state, platform::Console& console,
                    const sky::RealObject* object) {
  state.catching_up = false;
  build_tracking_display(state, console);
  display::anchor_dot(console.screen(), state.sub_lon_deg, state.sub_lat_deg);
  const double first_skipped = state.step_count;
  state.step_count += orbit::kTakeOffMin;
  state.met_total_min = mission::count_minutes(state.met_total_min + orbit::kTakeOffMin);
  state.quick_mode = mission::kSlowMode;
  state.locate_request = mission::kLocateRequested;
  display::draw_locate_circle(state, console.screen());
  display::follow_sky_overlay(state, console.screen(), object);
  return orbit::last_stage_change_within(state, first_skipped, state.step_count - 1)
      .value_or(state.step_count);
}

std::optional<TrackExit> exit_for(PollOutcome outcome) {
  if (outcome == PollOutcome::poll_to_help) return TrackExit::rerun;
  if (outcome == PollOutcome::poll_to_end) return TrackExit::end_key;
  return std::nullopt;
}

// A cycle's drawing: the panel where a frame can see it, then the new point. Returns
// whether the host shows the cycle's frame. During a catch-up only the mission clock rows
// change, and only a frame the host shows can see them: a cycle that no frame shows need not
// write them, as long as no track line can reach the cells a shorter minute or hour leaves
// (the rebuild at the end writes them all).
//
// A catch-up that no host sees is not drawn at all: the rebuild at its end clears the map
// (every track pixel lies on it, within the viewport where there is one) or the whole
// screen, and the panel rows it keeps beside the map are written again with the final
// clock, whose day text is the longest of the catch-up and whose other rows end in blanks
// where a shorter text leaves cells. The model and every value of the state are stepped all
// the same.
bool draw_cycle(const mission::MissionState& state, platform::Console& console, bool panel_off_map,
                platform::CatchUpSight sight, const sky::RealObject* object) {
  const bool shown = sight == platform::CatchUpSight::shown;
  if (shown || !panel_off_map) display::update_panel(state, console);
  display::plot_track_point(state, console.screen());
  if (shown)
    display::follow_sky_overlay(state, console.screen(),
                                object);  // as the panel: where a frame can see it
  return shown;
}

// What the host sees of the cycle about to be drawn. Outside a catch-up its panel is seen
// unless the host can look at nothing before the next cycle's panel is written: no key comes
// in between, so that panel writes every cell of this one, each with the text writing every
// cycle leaves there; over the map it is written all the same (draw_cycle).
platform::CatchUpSight sight_of(const mission::MissionState& state, platform::Host& host) {
  if (state.catching_up) return host.catch_up_sight();
  return host.may_look_before_next_panel() ? platform::CatchUpSight::shown
                                           : platform::CatchUpSight::unshown;
}

// The catch-up cycles run_catch_up_cycles runs at a time: a few milliseconds' worth, and
// enough that the calls cost nothing.
constexpr int kCatchUpBatch = 4096;

// A catch-up makes no poll.
constexpr auto no_poll = []() -> std::optional<TrackExit> { return std::nullopt; };
// The ascent stage of a catch-up cycle is the one for its own step.
constexpr auto own_step = [](const mission::MissionState& state) { return state.step_count; };

// One cycle's model, in order: the mission clock split, the ascent stage for the step that
// `ascent_step` gives, the Slow-mode wait (`wait_poll`), the step, the step poll and one
// minute more. The tracking loop brings its polls, which may end the track; a catch-up has
// none. Each use is a function of its own with the model's steps inlined and nothing else:
// the catch-up's is then one piece that calls nothing, which the page's optimiser, working
// across files, keeps so. The polls are kept out of it.
template <class AscentStep, class WaitPoll, class StepPoll>
[[gnu::flatten, gnu::noinline]] std::optional<TrackExit> step_model(mission::MissionState& state,
                                                                    AscentStep ascent_step,
                                                                    WaitPoll wait_poll,
                                                                    StepPoll step_poll) {
  orbit::split_met(state);
  orbit::update_ascent_as_at(state, ascent_step(state));
  if (const auto exit = wait_poll()) return exit;
  orbit::propagate_step(state);
  if (const auto exit = step_poll()) return exit;
  state.met_total_min = mission::count_minutes(state.met_total_min + 1);
  return std::nullopt;
}

void step_catch_up_model(mission::MissionState& state) {
  step_model(state, own_step, no_poll, no_poll);
}

// Slow mode's wait for its step, polling the keys all the while.
[[gnu::noinline]] std::optional<TrackExit> slow_wait_poll(mission::MissionState& state,
                                                          platform::Console& console,
                                                          const TrackContext& track) {
  while (state.quick_mode != mission::kQuickMode) {
    const double wait_s = slow_step_wait_s(state, console);
    if (wait_s <= 0) break;
    const PollOutcome outcome = key_poll(state, console, PollPlace::wait, track);
    if (const auto exit = exit_for(outcome)) return exit;
    if (outcome == PollOutcome::poll_continue) console.host().slow_wait(console.screen(), wait_s);
  }
  return std::nullopt;
}

// The poll after the step, which a catch-up does not make.
[[gnu::noinline]] std::optional<TrackExit> step_key_poll(mission::MissionState& state,
                                                         platform::Console& console,
                                                         const TrackContext& track) {
  if (state.catching_up) return std::nullopt;
  return exit_for(key_poll(state, console, PollPlace::step, track));
}

platform::CyclePace pace_of(const mission::MissionState& state) {
  if (state.catching_up) return platform::CyclePace::catch_up;
  return state.quick_mode == mission::kQuickMode ? platform::CyclePace::quick
                                                 : platform::CyclePace::slow;
}

}  // namespace

TrackExit run_track(mission::MissionState& state, platform::Console& console,
                    TrackObserver* observer, const sky::RealObject* object) {
  if (state.catching_up) {
    state.quick_mode = mission::kQuickMode;
    state.met_day = state.met_hour = state.met_minute = 0;
    console.clear();
  }
  build_tracking_display(state, console);
  display::anchor_dot(console.screen(), state.site_lon_deg, state.site_lat_deg);
  display::follow_sky_overlay(state, console.screen(), object);
  platform::Host& host = console.host();
  host.phase_changed(platform::ProgramPhase::tracking);
  host.track_started();
  if (state.catching_up) host.catch_up_started(state.catch_up_target_min);
  // Fixed for the whole track: the display type does not change within it.
  const bool panel_off_map = display::panel_clear_of_track(state.display_type);
  if (observer != nullptr) observer->track_started();

  const TrackContext track{object, observer};
  const auto wait_poll = [&] { return slow_wait_poll(state, console, track); };
  const auto step_poll = [&] { return step_key_poll(state, console, track); };

  double ascent_step = state.step_count;  // the step the next cycle's ascent stage is for
  for (;;) {
    if (state.catching_up) {
      const double before = state.step_count;
      const CatchUpBatch batch =
          run_catch_up_cycles(state, console, observer, kCatchUpBatch, object);
      if (batch.unseen_cycles > 0) {
        host.catch_up_cycles_done(console.screen(), batch.unseen_cycles);
      }
      if (batch.frame_shown) {
        host.tracking_cycle_done(console.screen(), platform::CyclePace::catch_up);
      }
      if (state.step_count != before) {
        ascent_step = state.step_count;
        continue;
      }
    }
    const auto loop_step = [ascent_step](const mission::MissionState&) { return ascent_step; };
    if (const auto exit = step_model(state, loop_step, wait_poll, step_poll)) return *exit;
    // The panel shows the stage of the step just taken; a catch-up shows only the clock.
    if (!state.catching_up) orbit::update_shown_ascent(state);
    const platform::CatchUpSight sight = sight_of(state, host);
    if (sight != platform::CatchUpSight::none) {
      draw_cycle(state, console, panel_off_map, sight, object);
    }
    if (state.catching_up && state.step_count >= state.catch_up_target_min) {
      ascent_step = end_catch_up(state, console, object);
    } else {
      ascent_step = state.step_count;
    }
    if (observer != nullptr) observer->cycle_done(state);
    host.tracking_cycle_done(console.screen(), pace_of(state));
  }
}

CatchUpBatch run_catch_up_cycles(mission::MissionState& state, platform::Console& console,
                                 TrackObserver* observer, int max_cycles,
                                 const sky::RealObject* object) {
  assert(state.catching_up);
  platform::Host& host = console.host();
  const bool panel_off_map = display::panel_clear_of_track(state.display_type);
  const auto more = [&](int done) {
    return done < max_cycles && state.step_count + 1 < state.catch_up_target_min;
  };
  CatchUpBatch batch;
  int done = 0;
  while (more(done)) {
    step_catch_up_model(state);
    ++done;
    const platform::CatchUpSight sight = host.catch_up_sight();
    if (sight == platform::CatchUpSight::none) {
      if (observer != nullptr) observer->cycle_done(state);
      batch.unseen_cycles = 1;
      break;  // nor will it see the rest, and is not asked again
    }
    const bool shown = draw_cycle(state, console, panel_off_map, sight, object);
    if (observer != nullptr) observer->cycle_done(state);
    if (shown) {
      batch.frame_shown = true;
      return batch;
    }
    // The rest of the unshown run, drawn as this cycle was, without a word to the host.
    int run = 1;
    for (const int length = host.catch_up_unshown_run(); run < length && more(done);
         ++run, ++done) {
      step_catch_up_model(state);
      draw_cycle(state, console, panel_off_map, platform::CatchUpSight::unshown, object);
      if (observer != nullptr) observer->cycle_done(state);
    }
    host.catch_up_cycles_done(console.screen(), run);
  }
  for (; more(done); ++done) {
    step_catch_up_model(state);
    if (observer != nullptr) observer->cycle_done(state);
    ++batch.unseen_cycles;
  }
  return batch;
}

}  // namespace control
