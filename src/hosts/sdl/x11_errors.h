// SDL wakes a window that sleeps on its events by sending it a message over a second X
// connection. When the program ends just after such a wake-up, the window can be gone
// before the X server reads the message, and Xlib's default handler ends the process with
// "BadWindow ... X_SendEvent" and exit status 1. This handler lets that one error pass and
// hands every other to the handler before it. Nothing happens without X11.
#pragma once

namespace sdl {

// Call after SDL has opened its X display.
void ignore_late_wake_up_errors();

}  // namespace sdl
