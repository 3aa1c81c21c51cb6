// The stop signals' two phases, each in a child process: while the window is being made a
// signal ends the process at once with the status given; once it exists the signal is only
// noted, and the wake-up pipe turns readable; a signal the parent ignored stays ignored.
#include "hosts/sdl/stop_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

namespace sdl {
namespace {

constexpr int kClosedStatus = 7;  // any status the test can tell from the others
constexpr int kNotedStatus = 3;
constexpr int kLivedOnStatus = 9;

bool wake_fd_readable() {
  pollfd wake{stop_signal_wake_fd(), POLLIN, 0};
  return poll(&wake, 1, 0) == 1 && (wake.revents & POLLIN) != 0;
}

class StopSignalsDeathTest : public testing::TestWithParam<int> {};

TEST_P(StopSignalsDeathTest, WhileStartingTheSignalEndsTheProcessWithTheCloseStatus) {
  EXPECT_EXIT(
      {
        catch_stop_signals(kClosedStatus);
        std::raise(GetParam());
        _exit(kLivedOnStatus);
      },
      testing::ExitedWithCode(kClosedStatus), "");
}

TEST_P(StopSignalsDeathTest, OnceRunningTheSignalIsNotedAndWakesTheWait) {
  EXPECT_EXIT(
      {
        catch_stop_signals(kClosedStatus);
        stop_signals_deferred();
        const bool quiet_before = !stop_signal_noted() && !wake_fd_readable();
        std::raise(GetParam());
        _exit(quiet_before && stop_signal_noted() && wake_fd_readable() ? kNotedStatus
                                                                        : kLivedOnStatus);
      },
      testing::ExitedWithCode(kNotedStatus), "");
}

TEST_P(StopSignalsDeathTest, ASignalTheParentIgnoredStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(GetParam(), SIG_IGN);
        catch_stop_signals(kClosedStatus);
        std::raise(GetParam());
        _exit(stop_signal_noted() ? kNotedStatus : kLivedOnStatus);
      },
      testing::ExitedWithCode(kLivedOnStatus), "");
}

INSTANTIATE_TEST_SUITE_P(TermIntAndHup, StopSignalsDeathTest,
                         testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
}  // namespace sdl
