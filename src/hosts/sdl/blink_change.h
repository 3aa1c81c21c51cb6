// Where two pictures of the screen differ once the window shows them, so that a blink
// redraws only that part of the window.
#pragma once

#include <cstdint>
#include <span>

#include "hosts/sdl/letterbox.h"

namespace sdl {

// The smallest rectangle of `box` (relative to it) that holds every window pixel in which
// pictures `a` and `b` of the screen (`width` x `height`, rows `width` words apart) can
// differ once enlarged and filtered linearly to the box, as present() shows them; w and h 0
// where they are the same.
Rect changed_area(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b, int width,
                  int height, const Rect& box);

}  // namespace sdl
