// Sleeping on the X display's own connection instead of in SDL_WaitEventTimeout.
//
// SDL wakes a window sleeping in SDL_WaitEventTimeout by sending it a message over a
// second X connection, also for the close request itself. When the program then ends at
// once, the window can be destroyed before the X server reads that message, which fails
// with "BadWindow ... X_SendEvent" and Xlib's default handler ends the process with status
// 1. Nothing else in this program posts events from another thread, so on X11 the window
// host waits for the connection to become readable itself, and SDL never sends a wake-up.
#pragma once

struct SDL_Window;

namespace sdl {

class X11Wait {
 public:
  // Usable when `window` is shown through X11 (and the build has Xlib).
  explicit X11Wait(SDL_Window* window);
  bool usable() const { return fd_ >= 0; }
  // Returns when the X connection has something to read, Xlib already holds events, a stop
  // signal is noted or any signal arrives (stop_signals.h), or after `timeout_ms`.
  void wait(int timeout_ms) const;

 private:
  void* display_ = nullptr;  // the Display of the window's connection
  int fd_ = -1;
};

}  // namespace sdl
