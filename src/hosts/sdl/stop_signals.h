// SIGTERM, SIGINT and SIGHUP (its terminal closed) for the window program, handled by the
// program rather than by SDL. SDL has no handler for SIGHUP, whose default would end the
// program at once, its place not saved.
//
// SDL's own handlers (SIGTERM, SIGINT) only note the signal for its event loop, and are installed
// with SA_RESTART. While SDL_CreateWindow waits for the window manager to map the new window (a
// blocking read of the X connection until the map event comes), nothing reads that note, and the
// read is restarted after each signal: with a slow or stopped window manager only SIGKILL would end
// the program. So the handlers go through two phases:
//
// - Starting (from catch_stop_signals until stop_signals_deferred): the handler ends the
//   process with _exit and the close's status. Nothing needs undoing then: the program has
//   not run, so it has neither read nor written the lock byte, and its writes only ever
//   change SDL's record inside this process, never the real keyboard (lock_state.h); the
//   X server drops the half-made window with the connection. Making the creation itself
//   interruptible would mean replacing SDL's wait for the map event.
// - Running: the handler only notes the signal and wakes the event wait (wake_fd), and the
//   host ends as for a window close, at its next look at the events, the keyboard record
//   as a close leaves it. Should the program be stuck in a call that never returns (an X
//   server that stopped answering), an alarm ends it after kStopGrace as in the first phase.
#pragma once

#include <chrono>

namespace sdl {

constexpr std::chrono::seconds kStopGrace{3};

// Installs the handlers, and tells SDL (before SDL_Init) to install none of its own.
void catch_stop_signals(int exit_status);
// The window exists: from now on a signal is noted for the event loop.
void stop_signals_deferred();
// A noted SIGTERM, SIGINT or SIGHUP.
bool stop_signal_noted();
// Readable once a signal was noted (-1 before catch_stop_signals); an event wait polls it.
int stop_signal_wake_fd();

}  // namespace sdl
