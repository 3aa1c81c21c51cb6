// The window's size and place: the first size for a desktop, a --scale cut to the desktop,
// and a remembered place brought back onto a display that exists now. Places are the
// window frame's top-left corner with the size of what is inside the frame, as the window
// manager is asked for them.
#pragma once

#include <span>

#include "hosts/sdl/letterbox.h"

namespace sdl {

struct Size {
  int w = 0;
  int h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Room left for the window manager's title bar and borders when a size is chosen.
constexpr int kFrameAllowance = 64;

// From 1.5 times 640x480 up, a 4:3 size between the whole steps is worth its filter: on a
// 1366x768 laptop the window opens at 936x702 rather than 640x480. Compared with the usable
// area itself, so that such a laptop with a panel still counts.
constexpr Size kSmallestInBetween{960, 720};

// The largest whole multiple of 640x480 that fits the usable area with its window frame;
// where that is 640x480 itself but 1.5 times fits the area, the largest 4:3 size that fits
// with the frame. Never below 640x480, however small the desktop.
Size first_window_size(Size usable);

struct ScaledSize {
  Size size;
  bool cut = false;  // N times did not fit: the first size instead
};

// `scale` times 640x480, or the first size when that does not fit the usable area.
ScaledSize scaled_window_size(int scale, Size usable);

// The display `rect` overlaps most, the first when it overlaps none. `displays` not empty.
const Rect& display_of(const Rect& rect, std::span<const Rect> displays);

// `rect` shrunk to the usable area of the display it overlaps most (never below 640x480)
// and moved to lie wholly on it, or at its top-left corner when it cannot.
Rect onto_displays(Rect rect, std::span<const Rect> displays);

// `size` in the middle of `display`.
Rect centred(Size size, const Rect& display);

}  // namespace sdl
