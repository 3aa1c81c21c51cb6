// Something outside the program that sees the mission state at the end of every tracking
// cycle, such as the headless runner's trace. The host only learns how to pace a cycle.
#pragma once

#include "mission/mission_state.h"

namespace control {

class TrackObserver {
 public:
  virtual ~TrackObserver() = default;
  // A track begins; its cycles follow.
  virtual void track_started() = 0;
  virtual void cycle_done(const mission::MissionState& state) = 0;
};

}  // namespace control
