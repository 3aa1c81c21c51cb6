// The stop signals' handlers: only async-signal-safe calls (_exit, write, alarm).
#include "hosts/sdl/stop_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace sdl {
namespace {

constexpr std::array<int, 3> kStopSignals{SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_exit_status = 0;
volatile std::sig_atomic_t g_starting = 1;
volatile std::sig_atomic_t g_noted = 0;
int g_wake_read = -1;
int g_wake_write = -1;

extern "C" void end_at_once(int /*signal*/) {
  _exit(g_exit_status);
}

extern "C" void note_stop(int /*signal*/) {
  if (g_starting != 0) _exit(g_exit_status);
  const int saved_errno = errno;
  if (g_noted == 0) alarm(static_cast<unsigned>(kStopGrace.count()));
  g_noted = 1;
  if (g_wake_write >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_wake_write, &byte, 1);
  }
  errno = saved_errno;
}

void install(int signal, void (*handler)(int)) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  // A signal the parent ignores stays ignored (a shell's background job ignores SIGINT,
  // nohup SIGHUP).
  if (current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int stop : kStopSignals) sigaddset(&action.sa_mask, stop);
  action.sa_flags = SA_RESTART;  // poll() is never restarted, so the event wait still wakes
  sigaction(signal, &action, nullptr);
}

}  // namespace

void catch_stop_signals(int exit_status) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  g_exit_status = exit_status;
  g_starting = 1;
  std::array<int, 2> fds{-1, -1};
  if (g_wake_read < 0 && pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wake_read = fds[0];
    g_wake_write = fds[1];
  }
  install(SIGALRM, end_at_once);
  for (const int stop : kStopSignals) install(stop, note_stop);
}

void stop_signals_deferred() {
  g_starting = 0;
}

bool stop_signal_noted() {
  return g_noted != 0;
}

int stop_signal_wake_fd() {
  return g_wake_read;
}

}  // namespace sdl
