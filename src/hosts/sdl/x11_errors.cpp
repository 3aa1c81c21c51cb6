// The X error handler for wake-ups that reach a window already destroyed.
#include "hosts/sdl/x11_errors.h"

#ifdef ZNQ_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace sdl {

#ifdef ZNQ_HAVE_X11
namespace {

XErrorHandler previous_handler = nullptr;

int pass_late_wake_ups(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void ignore_late_wake_up_errors() {
  const XErrorHandler before = XSetErrorHandler(pass_late_wake_ups);
  if (before != pass_late_wake_ups) previous_handler = before;
}
#else
void ignore_late_wake_up_errors() {}
#endif

}  // namespace sdl
