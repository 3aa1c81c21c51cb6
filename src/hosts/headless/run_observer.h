// What the runner's files see of the tracks: the trace every cycle, the passes file every
// list the passes page shows; either may be missing.
#pragma once

#include "control/track_observer.h"
#include "hosts/headless/passes_writer.h"
#include "hosts/headless/trace_writer.h"
#include "mission/mission_state.h"

namespace headless {

class RunObserver final : public control::TrackObserver {
 public:
  RunObserver(TraceWriter* trace, PassesWriter* passes) : trace_(trace), passes_(passes) {}

  void track_started() override {
    if (trace_ != nullptr) trace_->track_started();
  }
  void cycle_done(const mission::MissionState& state) override {
    if (trace_ != nullptr) trace_->cycle_done(state);
  }
  void passes_listed(const control::PassesShown& shown) override {
    if (passes_ != nullptr) passes_->add(shown);
  }

 private:
  TraceWriter* trace_;
  PassesWriter* passes_;
};

}  // namespace headless
