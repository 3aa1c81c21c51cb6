// The wait on the X connection.
#include "hosts/sdl/x11_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <array>

#include "hosts/sdl/stop_signals.h"

#ifdef ZNQ_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace sdl {

X11Wait::X11Wait([[maybe_unused]] SDL_Window* window) {
#ifdef ZNQ_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#endif
}

void X11Wait::wait(int timeout_ms) const {
#ifdef ZNQ_HAVE_X11
  // Events that Xlib read while waiting for a reply are no longer on the socket.
  if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return;
#endif
  std::array<pollfd, 2> wakers{{{fd_, POLLIN, 0}, {stop_signal_wake_fd(), POLLIN, 0}}};
  poll(wakers.data(), wakers.size(), timeout_ms);
}

}  // namespace sdl
