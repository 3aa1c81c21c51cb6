// Something outside the program that sees what the tracks show: the mission state at the
// end of every tracking cycle (the headless runner's trace) and every pass list the passes
// page shows (its --passes file). The host only learns how to pace a cycle.
#pragma once

#include <span>

#include "mission/mission_state.h"
#include "sky/element_set.h"
#include "sky/passes.h"
#include "sky/real_object.h"
#include "sky/utc_moment.h"

namespace control {

// A pass list as the passes page shows it.
struct PassesShown {
  sky::PassQuery query;
  sky::UtcMoment from;  // minute 0 of the list
  const sky::PassList& list;
  const sky::ElementSet* elements;  // the object's set; null for the model's list
  // For a list of every object of a file: each pass's own object's set, in the list's
  // order; empty for one object's list.
  std::span<const sky::ElementSet* const> pass_elements = {};
};

class TrackObserver {
 public:
  virtual ~TrackObserver() = default;
  // A track begins; its cycles follow.
  virtual void track_started() = 0;
  virtual void cycle_done(const mission::MissionState& state) = 0;
  virtual void passes_listed(const PassesShown& /*shown*/) {}
};

// What a track brings beside its mission state: the real object an element set started it
// from (its real track and passes), and the observer of what it shows; either may be null.
struct TrackContext {
  const sky::RealObject* object = nullptr;
  TrackObserver* observer = nullptr;
};

}  // namespace control
