// The generated glyph tables behind font.h (font_data.cpp, made by tools/fonts/psf_to_cpp.py).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform::font_data {

// 256 glyphs of cell_h bytes each, or an empty span for a height without a font.
std::span<const std::uint8_t> glyph_table(int cell_h);

}  // namespace platform::font_data
