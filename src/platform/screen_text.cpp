// Text output on the screen: cursor, deferred wrap at the right edge, scrolling in text
// mode, and character cells drawn over the pixels in the graphics modes.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/font.h"
#include "platform/screen.h"

namespace platform {

namespace {

constexpr int kGlyphWidth = 8;
constexpr std::uint64_t kEveryByte = 0x0101010101010101;  // a byte times this fills all eight

// One glyph row to eight pixel masks, leftmost pixel first (0xFF ink, 0 background).
constexpr auto kRowMasks = [] {
  std::array<std::array<std::uint8_t, kGlyphWidth>, 256> masks{};
  for (unsigned bits = 0; bits < masks.size(); ++bits) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      masks[bits][static_cast<std::size_t>(x)] = (bits & (0x80u >> x)) != 0 ? 0xFF : 0x00;
    }
  }
  return masks;
}();
static_assert(sizeof(kRowMasks[0]) == sizeof(std::uint64_t));

}  // namespace

void Screen::set_text_colour(std::uint8_t colour) {
  if (colour == text_colour_) return;
  text_colour_ = colour;
  if (cursor_visible_) touch();  // the cursor is drawn in the text colour
}

void Screen::locate(int row, int col) {
  const VideoModeInfo& mode = info();
  row_ = std::clamp(row, 1, mode.text_rows);
  col_ = std::clamp(col, 1, mode.text_cols);
  wrap_pending_ = false;
  if (cursor_visible_) touch();
}

// A character in the last column leaves the cursor there with the wrap pending, so a line
// end right after it moves down one row, not two.
void Screen::put_char(char c) {
  if (wrap_pending_) {
    wrap_pending_ = false;
    col_ = 1;
    advance_row();
  }
  const VideoModeInfo& mode = info();
  // The cursor never leaves the screen, so its cell needs no clamping here.
  assert(row_ >= 1 && row_ <= mode.text_rows && col_ >= 1 && col_ <= mode.text_cols);
  if (is_graphics()) {
    put_run(std::string_view(&c, 1));
  } else {
    TextCell& cell = cell_ref(row_, col_);
    cell.ch = c;
    cell.colour = text_colour_;
  }
  if (col_ < mode.text_cols) {
    ++col_;
  } else {
    wrap_pending_ = true;
  }
  touch();
}

// As put_char for each character; over graphics, the characters that fit on the cursor's
// row go in as one run.
void Screen::write(std::string_view text) {
  if (!is_graphics()) {
    for (const char c : text) put_char(c);
    return;
  }
  const VideoModeInfo& mode = info();
  if (!wrap_pending_ && col_ + static_cast<int>(text.size()) <= mode.text_cols) {
    put_run(text);  // the panel's fields: all on the row, the cursor after them
    col_ += static_cast<int>(text.size());
    touch();
    return;
  }
  while (!text.empty()) {
    if (wrap_pending_) {
      put_char(text.front());
      text.remove_prefix(1);
      continue;
    }
    const auto room = static_cast<std::size_t>(mode.text_cols - col_ + 1);
    const std::size_t run = std::min(text.size(), room);
    put_run(text.substr(0, run));
    text.remove_prefix(run);
    if (run == room) {
      col_ = mode.text_cols;
      wrap_pending_ = true;
    } else {
      col_ += static_cast<int>(run);
    }
  }
  touch();
}

// Characters from the cursor on, all on its row, over graphics; the cursor stays. Most are
// the same as before, so the loop keeps to plain stores and a test that rarely passes.
void Screen::put_run(std::string_view text) {
  const VideoModeInfo& mode = info();
  const auto first = static_cast<std::size_t>((row_ - 1) * mode.text_cols + (col_ - 1));
  assert(first + text.size() <= cells_.size());
  TextCell* const cells = cells_.data() + first;
  CellPixels* const pixels = cell_pixels_.data() + first;
  const std::uint8_t colour = mode.default_foreground;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool stale = cells[i].ch != c || pixels[i] == CellPixels::overdrawn;
    if (stale && pixels[i] != CellPixels::owed) {
      pixels[i] = CellPixels::owed;
      owed_cells_.push_back(first + i);
      note_glyph_at(first + i);
    }
    cells[i] = TextCell{c, colour};
  }
}

void Screen::note_glyph_at(std::size_t index) {
  const auto cols = static_cast<std::size_t>(info().text_cols);
  ColumnSpan& glyphs = glyph_cols_[index / cols];
  const auto col = static_cast<int>(index % cols);
  if (glyphs.first > glyphs.last) {
    glyphs = ColumnSpan{col, col};
  } else {
    glyphs.first = std::min(glyphs.first, col);
    glyphs.last = std::max(glyphs.last, col);
  }
}

void Screen::new_line() {
  wrap_pending_ = false;
  col_ = 1;
  advance_row();
  if (cursor_visible_) touch();
}

void Screen::erase_back() {
  if (wrap_pending_) {
    wrap_pending_ = false;  // the character in the last column is the one to erase
  } else if (col_ > 1) {
    --col_;
  } else if (row_ > 1) {
    --row_;
    col_ = info().text_cols;
  } else {
    return;
  }
  cell_ref(row_, col_).ch = ' ';
  if (is_graphics()) {
    const std::size_t index = cell_index(row_, col_);
    draw_cell(index);
    note_glyph_at(index);
  }
  touch();
}

void Screen::set_cursor_visible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  touch();
}

// Below the last row text mode scrolls; a graphics screen keeps its bottom row in place.
void Screen::advance_row() {
  if (row_ < info().text_rows) {
    ++row_;
  } else if (!is_graphics()) {
    scroll_up();
    touch();
  }
}

void Screen::scroll_up() {
  const auto cols = static_cast<std::ptrdiff_t>(info().text_cols);
  std::move(cells_.begin() + cols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - cols, cells_.end(), TextCell{' ', text_colour_});
}

// The whole cell: glyph pixels in the default foreground colour, the rest background 0.
// Each glyph row is one eight-byte store: its ink mask with the colour in every byte.
void Screen::draw_cell(std::size_t index) const {
  const VideoModeInfo& mode = info();
  const auto cols = static_cast<std::size_t>(mode.text_cols);
  const std::span<const std::uint8_t> rows =
      glyph(mode.cell_h, static_cast<unsigned char>(cells_[index].ch));
  const auto width = static_cast<std::size_t>(mode.width_px);
  const auto cell_h = static_cast<std::size_t>(mode.cell_h);
  const std::uint64_t colour = kEveryByte * mode.default_foreground;
  assert(mode.cell_w == kGlyphWidth);
  std::uint8_t* out = &pixels_[index / cols * cell_h * width + index % cols * kGlyphWidth];
  for (std::size_t y = 0; y < cell_h; ++y, out += width) {
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, kRowMasks[rows.empty() ? 0 : rows[y]].data(), sizeof pattern);
    pattern &= colour;
    std::memcpy(out, &pattern, sizeof pattern);
  }
  cell_pixels_[index] = CellPixels::glyph;
}

void Screen::draw_owed_glyphs() const {
  for (const std::size_t index : owed_cells_) {
    if (cell_pixels_[index] == CellPixels::owed) draw_cell(index);
  }
  owed_cells_.clear();
}

}  // namespace platform
