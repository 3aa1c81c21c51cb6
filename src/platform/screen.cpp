// The screen's mode, clearing and read-out; text output is in screen_text.cpp, drawing in
// screen_graphics.cpp.
#include "platform/screen.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/screen_tables.h"

namespace platform {

namespace {

constexpr std::uint8_t kTextModeColour = 7;
constexpr std::uint8_t kBackground = 0;

std::size_t cell_count(const VideoModeInfo& info) {
  return static_cast<std::size_t>(info.text_cols) * static_cast<std::size_t>(info.text_rows);
}

std::size_t pixel_count(const VideoModeInfo& info) {
  return static_cast<std::size_t>(info.width_px) * static_cast<std::size_t>(info.height_px);
}

}  // namespace

// Relies on the member initialisers for the mode and its tables; view_ starts with an extent of
// -1, so set_view has to replace it with the whole screen.
Screen::Screen() {
  set_view(PixelRect{0, 0, info().width_px - 1, info().height_px - 1});
  blank_screen();
}

void Screen::set_mode(VideoMode mode) {
  if (mode == mode_) return;
  // Comes first because info() and is_graphics() read mode_, and everything below takes its sizes
  // from them.
  mode_ = mode;
  if (!is_graphics()) text_colour_ = kTextModeColour;
  has_viewport_ = false;
  set_view(PixelRect{0, 0, info().width_px - 1, info().height_px - 1});
  tables_ = &mode_tables(mode);
  has_window_ = false;
  // Needs the new view and has_window_ already false: to_pixel_x and to_pixel_y then only add the
  // view's corner, so the pen lands on pixel (0, 0).
  move_pen(0, 0);
  blank_screen();
  overlay_.clear();
  touch();
}

void Screen::restore(Screen saved) {
  // Read before the move overwrites generation_. With this screen at 12 and the saved one at 9,
  // the result is 13 after touch(), above both.
  const std::uint64_t newest = std::max(generation_, saved.generation_);
  *this = std::move(saved);
  generation_ = newest;
  touch();
}

// Every cell blank, every pixel background, cursor home.
void Screen::blank_screen() {
  const VideoModeInfo& mode = info();
  const std::uint8_t colour = is_graphics() ? mode.default_foreground : text_colour_;
  cells_.assign(cell_count(mode), TextCell{' ', colour});
  cell_pixels_.assign(cell_count(mode), CellPixels::overdrawn);
  // Every cell has just stopped being owed, so the list must empty with it; the default
  // ColumnSpan, 0 to -1, likewise says that no column holds a glyph.
  owed_cells_.clear();
  glyph_cols_.assign(static_cast<std::size_t>(mode.text_rows), ColumnSpan{});
  if (is_graphics()) {
    pixels_.assign(pixel_count(mode), kBackground);
  } else {
    pixels_.clear();
  }
  row_ = 1;
  col_ = 1;
  wrap_pending_ = false;
}

void Screen::clear() {
  touch();
  if (!is_graphics() || !has_viewport_) {
    blank_screen();
    return;
  }
  const VideoModeInfo& mode = info();
  const PixelRect view = viewport();
  // Must precede the fill: an owed glyph in a cell cut by the edge is drawn now, so its outside
  // part stays visible and its inside part is cleared.
  mark_cells_overdrawn(view.x1, view.y1, view.x2, view.y2);
  for (int y = view.y1; y <= view.y2; ++y) {
    const auto row_start = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * mode.width_px;
    std::fill(row_start + view.x1, row_start + view.x2 + 1, kBackground);
  }
  // Cells cut by the viewport's edge keep their character, as their outside part shows it.
  const TextCell blank{' ', mode.default_foreground};
  for (int row = 1; row <= mode.text_rows; ++row) {
    const int top = (row - 1) * mode.cell_h;
    // With cells 14 pixels high and y1 = 20, row 2 covers 14 to 27 and is skipped, while row 3
    // starts at 28 and qualifies if y2 is at least 41.
    if (top < view.y1 || top + mode.cell_h - 1 > view.y2) continue;
    for (int col = 1; col <= mode.text_cols; ++col) {
      const int left = (col - 1) * mode.cell_w;
      if (left >= view.x1 && left + mode.cell_w - 1 <= view.x2) cell_ref(row, col) = blank;
    }
  }
}

std::size_t Screen::cell_index(int row, int col) const {
  const VideoModeInfo& mode = info();
  assert(row >= 1 && row <= mode.text_rows && col >= 1 && col <= mode.text_cols);
  // Where asserts are compiled out, a position off the screen falls on the nearest edge cell. In
  // 80 columns, row 2, column 3 gives index 82.
  row = std::clamp(row, 1, mode.text_rows);
  col = std::clamp(col, 1, mode.text_cols);
  return static_cast<std::size_t>((row - 1) * mode.text_cols + (col - 1));
}

const TextCell& Screen::cell(int row, int col) const {
  return cells_[cell_index(row, col)];
}

std::vector<std::string> Screen::text_rows() const {
  const VideoModeInfo& mode = info();
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(mode.text_rows));
  for (int row = 1; row <= mode.text_rows; ++row) {
    std::string text;
    text.reserve(static_cast<std::size_t>(mode.text_cols));
    for (int col = 1; col <= mode.text_cols; ++col) {
      const std::size_t index = cell_index(row, col);
      const char over = overlay_.text_.empty() ? ScreenOverlay::kNoText : overlay_.text_[index];
      text.push_back(over != ScreenOverlay::kNoText ? over : cells_[index].ch);
    }
    // For an all-blank row find_last_not_of returns npos; adding 1 wraps to 0, so the whole string
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(std::move(text));
  }
  return rows;
}

std::span<const std::uint8_t> Screen::pixels() const {
  // Brings pixels_ up to date first. The returned span views that vector, so it must not be kept
  // across a mode change or restore.
  draw_owed_glyphs();
  return pixels_;
}

std::uint8_t Screen::pixel(int x, int y) const {
  const VideoModeInfo& mode = info();
  assert(is_graphics() && "text mode has no pixels");
  if (!is_graphics() || x < 0 || y < 0 || x >= mode.width_px || y >= mode.height_px) {
    return kBackground;
  }
  draw_owed_glyphs();
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(mode.width_px) +
                 static_cast<std::size_t>(x)];
}

}  // namespace platform
