// The screen's own tables, known only to its drawing code (screen*.cpp): what follows from a
// video mode alone, built once for all screens when one first takes the mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace platform::screen_tables {

// Every line reaching at most kPatternReach pixels along each axis, as the offsets of its
// pixels from its first, the list filled up with its last pixel: drawing one is a run of
// stores in groups of four with no step to decide, and the lines of a track mostly take
// the same number of groups one after another. Built for the mode's row width.
constexpr int kPatternReach = 15;
constexpr int kPatternSide = 2 * kPatternReach + 1;
constexpr std::size_t kPatternGroup = 4;  // stores taken together
struct LinePattern {
  std::array<std::int32_t, kPatternReach + 1> offsets;
  std::size_t groups;  // of kPatternGroup offsets, enough for every pixel
};
static_assert((kPatternReach + 1) % kPatternGroup == 0);
inline std::size_t pattern_index(int dx, int dy) {
  return static_cast<std::size_t>((dy + kPatternReach) * kPatternSide + dx + kPatternReach);
}

}  // namespace platform::screen_tables

namespace platform {

// The mode's line patterns (none in text mode) and the text row of each pixel row.
struct Screen::ModeTables {
  std::vector<screen_tables::LinePattern> line_patterns;
  std::vector<std::uint8_t> text_row_of_y;
};

// A track line over two text rows at most, left of every glyph in them (the map beside the
// panel), is let through at once.
inline void Screen::mark_cells_overdrawn(int x1, int y1, int x2, int y2) {
  const std::size_t top = tables_->text_row_of_y[static_cast<std::size_t>(y1)];
  const std::size_t bottom = tables_->text_row_of_y[static_cast<std::size_t>(y2)];
  if (bottom - top <= 1 && clear_left_of(glyph_cols_[top], x2) &&
      clear_left_of(glyph_cols_[bottom], x2)) {
    return;
  }
  mark_glyph_cells_overdrawn(x1, y1, x2, y2);
}

}  // namespace platform
