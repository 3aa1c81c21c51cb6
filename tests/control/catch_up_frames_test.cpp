// A catch-up writes its clock rows only for the cycles a host may show, and draws nothing
// for a host that sees none of it; every frame a host does show, the screen after the
// catch-up and the mission state of every cycle must be what drawing every cycle gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state_dump.h"
#include "control/track_observer.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "support/forwarding_host.h"

namespace control_test {
namespace {

constexpr std::int64_t kShowEvery = 7;  // the sparse host shows every seventh cycle

// What the host sees of a catch-up: nothing (as the scripted host it forwards to), or its
// drawing with a frame after every cycle or after every seventh, each unshown answer then
// holding for the cycles up to the next frame.
enum class Frames { unseen, every_cycle, every_seventh };

// Forwards to the scripted host; answers for itself whether a catch-up is seen and which of
// its cycles are shown, and keeps the frames of the cycles it says it shows.
class FrameHost final : public test_support::ForwardingHost {
 public:
  FrameHost(platform::Host& inner, Frames frames) : ForwardingHost(inner), frames_seen_(frames) {}

  // The run ends at a poll after the catch-up; the screen then is the one to compare.
  std::optional<platform::Key> poll_key(const platform::Screen& s) override {
    try {
      return inner().poll_key(s);
    } catch (const platform::HostStop&) {
      last_ = s;
      throw;
    }
  }
  platform::CatchUpSight catch_up_sight() override {
    if (frames_seen_ == Frames::unseen) return inner().catch_up_sight();
    shown_ = (cycles_ + 1) % kShowEvery == 0;
    return frames_seen_ == Frames::every_cycle || shown_ ? platform::CatchUpSight::shown
                                                         : platform::CatchUpSight::unshown;
  }
  int catch_up_unshown_run() override {
    if (frames_seen_ != Frames::every_seventh) return inner().catch_up_unshown_run();
    return static_cast<int>(kShowEvery - (cycles_ + 1) % kShowEvery);
  }
  // Every panel drawn, and every cycle counted one by one, unseen catch-up cycles too.
  bool may_look_before_next_panel() override { return true; }
  void catch_up_cycles_done(const platform::Screen& screen, int count) override {
    Host::catch_up_cycles_done(screen, count);
  }
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override {
    ++cycles_;
    if (pace == platform::CyclePace::catch_up && shown_) frames_.emplace(cycles_, screen);
    shown_ = false;
    inner().tracking_cycle_done(screen, pace);
  }

  const std::map<std::int64_t, platform::Screen>& frames() const { return frames_; }
  const platform::Screen& last() const { return last_; }

 private:
  Frames frames_seen_;
  bool shown_ = false;
  std::int64_t cycles_ = 0;
  std::map<std::int64_t, platform::Screen> frames_;
  platform::Screen last_;
};

// Keeps the whole mission state of every cycle, and forwards to the run's own observer.
class StateRecorder final : public control::TrackObserver {
 public:
  explicit StateRecorder(control::TrackObserver* inner) : inner_(inner) {}
  void track_started() override {
    if (inner_ != nullptr) inner_->track_started();
  }
  void cycle_done(const mission::MissionState& state) override {
    states_.push_back(app::state_dump(state));
    if (inner_ != nullptr) inner_->cycle_done(state);
  }
  const std::vector<std::string>& states() const { return states_; }

 private:
  control::TrackObserver* inner_;
  std::vector<std::string> states_;
};

struct FramedRun {
  std::map<std::int64_t, platform::Screen> frames;
  platform::Screen last;
  std::vector<std::string> states;  // the state dump of every cycle
};

// KSC, the default orbit, a mission time typed in minutes, the given display type; the run
// stops two cycles after the catch-up.
FramedRun run_catch_up(const std::string& display_type, int met_min, Frames frames) {
  headless::Options options;
  options.now = script::parse_civil_time("2026-12-20T03:00:00");
  const std::string keys = "1\n\n\n\n\nM\n0\n0\n" + std::to_string(met_min) + "\n" + display_type +
                           "\n\n{cycles " + std::to_string(met_min + 2) + "}{stop}";
  FramedRun framed;
  headless::run_headless_with(options, keys,
                              [&](platform::Host& host, mission::MissionState& state,
                                  control::TrackObserver* observer, const sky::ElementSet*) {
                                FrameHost frame_host(host, frames);
                                StateRecorder recorder(observer);
                                try {
                                  return app::run_program(frame_host, state, &recorder);
                                } catch (const platform::HostStop&) {
                                  framed.frames = frame_host.frames();
                                  framed.last = frame_host.last();
                                  framed.states = recorder.states();
                                  throw;
                                }
                              });
  return framed;
}

std::vector<std::uint8_t> pixels_of(const platform::Screen& screen) {
  const auto pixels = screen.pixels();
  return {pixels.begin(), pixels.end()};
}

TEST(CatchUpFrames, ShownFramesAreThoseOfAClockWrittenEveryCycle) {
  // The minute and hour rows run past 59 and 23, so their texts shorten on the way; and
  // the catch-up runs past a batch of 4096 cycles, which ends an unshown run early.
  constexpr int kMetMin = 5000;
  for (const std::string type : {"V", "E", "C", "X"}) {
    const FramedRun every = run_catch_up(type, kMetMin, Frames::every_cycle);
    const FramedRun sparse = run_catch_up(type, kMetMin, Frames::every_seventh);
    ASSERT_EQ(sparse.frames.size(), static_cast<std::size_t>(kMetMin / kShowEvery)) << type;
    for (const auto& [cycle, frame] : sparse.frames) {
      const auto reference = every.frames.find(cycle);
      ASSERT_NE(reference, every.frames.end()) << type << " cycle " << cycle;
      EXPECT_EQ(frame.text_rows(), reference->second.text_rows()) << type << " cycle " << cycle;
      EXPECT_TRUE(pixels_of(frame) == pixels_of(reference->second)) << type << " cycle " << cycle;
    }
    ASSERT_EQ(sparse.states, every.states) << type;
    // The clock counts in the frames shown, so they are not all the same.
    EXPECT_NE(sparse.frames.begin()->second.text_rows(), sparse.frames.rbegin()->second.text_rows())
        << type;
    EXPECT_EQ(sparse.last.text_rows(), every.last.text_rows()) << type;
    EXPECT_TRUE(pixels_of(sparse.last) == pixels_of(every.last)) << type;
    EXPECT_NE(every.last.text_rows(), platform::Screen().text_rows()) << type;
  }
}

// The scripted host sees nothing of a catch-up, which then draws nothing: the run must go on
// as one that draws every cycle, in every cycle's state and on the screen it ends with.
TEST(CatchUpFrames, UnseenCatchUpEndsAsOneDrawnEveryCycle) {
  constexpr int kMetMin = 1500;
  for (const std::string type : {"V", "E", "C", "X"}) {
    const FramedRun drawn = run_catch_up(type, kMetMin, Frames::every_cycle);
    const FramedRun unseen = run_catch_up(type, kMetMin, Frames::unseen);
    EXPECT_TRUE(unseen.frames.empty()) << type;
    ASSERT_EQ(unseen.states.size(), drawn.states.size()) << type;
    ASSERT_EQ(drawn.states.size(), static_cast<std::size_t>(kMetMin + 2)) << type;
    for (std::size_t cycle = 0; cycle < drawn.states.size(); ++cycle) {
      ASSERT_EQ(unseen.states[cycle], drawn.states[cycle]) << type << " cycle " << cycle;
    }
    EXPECT_EQ(unseen.last.text_rows(), drawn.last.text_rows()) << type;
    EXPECT_TRUE(pixels_of(unseen.last) == pixels_of(drawn.last)) << type;
  }
}

}  // namespace
}  // namespace control_test
