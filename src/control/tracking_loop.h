// The tracking loop: one minute of mission time per cycle, in Quick or Slow mode, after a
// catch-up when the mission time is positive.
#pragma once

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/console.h"

namespace control {

enum class TrackExit {
  rerun,    // R
  end_key,  // E
};

constexpr float kSlowStepS = 60.0f;

// observer, when given, sees every cycle.
TrackExit run_track(mission::MissionState& state, platform::Console& console,
                    TrackObserver* observer = nullptr);

// Cycles of a catch-up, at most max_cycles of them, stopping before the cycle that ends it:
// each one as run_track runs it, drawn only when the host can see it drawn. run_track hands
// them out in batches. A browser optimises a function's code only between its calls, so the
// catch-up runs from this small function, called again and again, not from one long loop
// in a large one. The page's build keeps it a function of its own (exported by name): its
// link-time optimiser would inline it.
//
// Nothing in here waits: it returns true after a cycle whose frame the host shows, and that
// cycle's tracking_cycle_done, where the host presents the frame (a browser takes its
// turn), is the caller's. The page's build can then leave this loop without the
// instrumentation that lets a call wait for the browser.
bool run_catch_up_cycles(mission::MissionState& state, platform::Console& console,
                         TrackObserver* observer, int max_cycles);

}  // namespace control
