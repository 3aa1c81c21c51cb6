// The window's icon, the same picture as the installed one, as the bytes of a PNG file.
#pragma once

#include <cstdint>
#include <span>

namespace sdl {

std::span<const std::uint8_t> window_icon_png();

}  // namespace sdl
