#include "hosts/sdl/blink_change.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

namespace sdl {
namespace {

// Pixels of the screen taken in around a change: the linear filter reaches one beyond it.
constexpr int kChangeMargin = 2;

// The part of `box_size` that shows the screen's columns (or rows) [from, to) of `count`,
// widened by the margin; from >= to: none.
std::pair<int, int> shown_span(int from, int to, int count, int box_size) {
  if (from >= to) return {0, 0};
  from = std::max(0, from - kChangeMargin);
  to = std::min(count, to + kChangeMargin);
  return {from * box_size / count, (to * box_size + count - 1) / count};
}

}  // namespace

Rect changed_area(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b, int width,
                  int height, const Rect& box) {
  [[maybe_unused]] const auto pixels =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  assert(a.size() >= pixels && b.size() >= pixels);
  int left = width;
  int right = 0;
  int top = height;
  int bottom = 0;
  for (int y = 0; y < height; ++y) {
    const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (a[row + static_cast<std::size_t>(x)] == b[row + static_cast<std::size_t>(x)]) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  const auto [x0, x1] = shown_span(left, right, width, box.w);
  const auto [y0, y1] = shown_span(top, bottom, height, box.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace sdl
