// The tracking loop: one minute of mission time per cycle, in Quick or Slow mode, after a
// catch-up when the mission time is positive.
#pragma once

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "sky/real_object.h"

namespace control {

enum class TrackExit {
  rerun,    // R
  end_key,  // E
};

constexpr float kSlowStepS = 60.0f;

// observer, when given, sees every cycle; object, when given, is the real object the track
// started from (its real track and passes).
TrackExit run_track(mission::MissionState& state, platform::Console& console,
                    TrackObserver* observer = nullptr, const sky::RealObject* object = nullptr);

// What a batch of catch-up cycles leaves to its caller.
struct CatchUpBatch {
  int unseen_cycles = 0;     // cycles the host sees nothing of, its ends not told yet
  bool frame_shown = false;  // the last cycle ends with a frame; its end not told yet
};

// Cycles of a catch-up, at most max_cycles of them, stopping before the cycle that ends it:
// each one as run_track runs it, drawn only where the host can see it. run_track hands them
// out in batches and tells the host of the ends the batch leaves to it. Nothing in here
// waits for the host: a cycle whose frame the host shows ends the batch.
CatchUpBatch run_catch_up_cycles(mission::MissionState& state, platform::Console& console,
                                 TrackObserver* observer, int max_cycles,
                                 const sky::RealObject* object = nullptr);

}  // namespace control
