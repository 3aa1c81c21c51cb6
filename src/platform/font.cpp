// Glyph look-up in the built-in PC fonts.
#include "platform/font.h"

#include <cassert>
#include <cstddef>

#include "platform/font_data.h"

namespace platform {

std::span<const std::uint8_t> glyph(int cell_h, unsigned char c) {
  const std::span<const std::uint8_t> table = font_data::glyph_table(cell_h);
  assert(!table.empty() && "fonts exist for cells 8, 14 and 16 high");
  // Where NDEBUG removes the assert, this keeps subspan from reaching past an empty table.
  if (table.empty()) return {};
  const auto height = static_cast<std::size_t>(cell_h);
  // Glyphs lie in code order: at height 16, code 65 starts at byte 1040.
  return table.subspan(c * height, height);
}

}  // namespace platform
