// The built-in bitmap fonts (IBM PC code page 437 layout, 256 glyphs), one byte per row,
// most significant bit leftmost.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// cell_h is 8, 14 or 16.
std::span<const std::uint8_t> glyph(int cell_h, unsigned char c);

}  // namespace platform
