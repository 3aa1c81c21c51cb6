// The screen's overlay edits; the overlay's lines are drawn with the screen's other lines
// (screen_graphics.cpp).
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

#include "platform/screen.h"

namespace platform {

namespace {

std::size_t pixel_count(const VideoModeInfo& info) {
  return static_cast<std::size_t>(info.width_px) * static_cast<std::size_t>(info.height_px);
}

}  // namespace

// The pixel layer, made when first drawn on; every drawing on it is a change.
void Screen::touch_overlay_pixels() {
  // Filled only while empty, so later drawing adds to what is there; kClear in every pixel lets
  // the faithful picture show until one is written.
  if (overlay_.pixels_.empty()) overlay_.pixels_.assign(pixel_count(info()), ScreenOverlay::kClear);
  touch();
}

// Takes pixel coordinates, not world ones. A pixel outside the viewport is dropped before the
// layer is made, so it counts as no change.
void Screen::overlay_pixel(int x, int y, std::uint8_t colour) {
  assert(is_graphics() && "the overlay is drawn over graphics");
  const PixelRect view = viewport();
  if (!is_graphics() || x < view.x1 || x > view.x2 || y < view.y1 || y > view.y2) return;
  touch_overlay_pixels();
  overlay_.pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(info().width_px) +
                   static_cast<std::size_t>(x)] = colour;
}

void Screen::clear_overlay_pixels() {
  if (overlay_.pixels_.empty()) return;
  // Empty means no layer; the vector keeps its capacity, so the next assign needs no new
  // allocation.
  overlay_.pixels_.clear();
  touch();
}

void Screen::set_overlay_shade(std::vector<Shade> shades, const ShadeColours& colours, double key) {
  assert(is_graphics() && shades.size() == pixel_count(info()));
  // A shade list of the wrong size leaves the previous shade, colours and key as they were.
  if (!is_graphics() || shades.size() != pixel_count(info())) return;
  overlay_.shades_ = std::move(shades);
  overlay_.shade_colours_ = colours;
  overlay_.shade_key_ = key;
  touch();
}

void Screen::clear_overlay_shade() {
  if (overlay_.shades_.empty()) return;
  overlay_.shades_.clear();
  // The key goes with the shades it describes; the colours stay, unused until the next set
  // replaces them.
  overlay_.shade_key_.reset();
  touch();
}

void Screen::overlay_text(int row, int col, std::string_view text) {
  assert(is_graphics() && "the overlay is drawn over graphics");
  if (!is_graphics() || text.empty()) return;
  const VideoModeInfo& mode = info();
  if (overlay_.text_.empty()) {
    overlay_.text_.assign(
        static_cast<std::size_t>(mode.text_cols) * static_cast<std::size_t>(mode.text_rows),
        ScreenOverlay::kNoText);
  }
  const std::size_t first = cell_index(row, col);
  // Counts the cells from col to the row's end: col 78 of 80 leaves 3, and longer text is cut
  // there instead of running into the next row.
  const auto room =
      static_cast<std::size_t>(mode.text_cols - std::clamp(col, 1, mode.text_cols) + 1);
  std::copy_n(text.begin(), std::min(text.size(), room),
              overlay_.text_.begin() + static_cast<std::ptrdiff_t>(first));
  touch();
}

void Screen::clear_overlay_text() {
  if (overlay_.text_.empty()) return;
  overlay_.text_.clear();
  touch();
}

// Drops all three layers as one change, or none if nothing was held.
void Screen::clear_overlay() {
  if (overlay_.empty()) return;
  overlay_.clear();
  touch();
}

}  // namespace platform
