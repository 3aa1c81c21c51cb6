// Choosing and clamping the window's size and place.
#include "hosts/sdl/window_size.h"

#include <algorithm>
#include <cassert>

#include "hosts/sdl/crisp_scale.h"

namespace sdl {
namespace {

// Works out window sizes and positions in whole pixels, without calling SDL. Sizes are chosen from
// a display's usable area less a frame allowance; rectangles are matched to the display they
// overlap most, then shrunk and moved onto it.
constexpr int kAspectWidth = 4;  // the screen's shape, and every size chosen here
constexpr int kAspectHeight = 3;

bool fits_with_frame(Size size, Size usable) {
  return size.w <= usable.w && size.h + kFrameAllowance <= usable.h;
}

int overlap(int a_start, int a_length, int b_start, int b_length) {
  return std::max(0, std::min(a_start + a_length, b_start + b_length) - std::max(a_start, b_start));
}

long long shared_area(const Rect& a, const Rect& b) {
  // Widened before multiplying, so the product of two large overlaps does not overflow int.
  return static_cast<long long>(overlap(a.x, a.w, b.x, b.w)) * overlap(a.y, a.h, b.y, b.h);
}

// `length` starting at `start` moved into [lo, lo + room); to `lo` when it is too long.
int within(int start, int length, int lo, int room) {
  // The inner max keeps the upper bound from falling below lo, which std::clamp requires: length
  // 800 in room 700 from 0 gives 0.
  return std::clamp(start, lo, std::max(lo, lo + room - length));
}

}  // namespace

Size first_window_size(Size usable) {
  // For 1920x1080, the width allows 3 and the height (1080 - 64) / 480 = 2, so the window is
  // 1280x960.
  const int whole =
      std::max(1, std::min(usable.w / kNativeWidth, (usable.h - kFrameAllowance) / kNativeHeight));
  if (whole > 1 || usable.w < kSmallestInBetween.w || usable.h < kSmallestInBetween.h) {
    return {kNativeWidth * whole, kNativeHeight * whole};
  }
  // For 1366x768, min(341, 234) gives unit 234, hence 936x702.
  const int unit =
      std::max(kNativeWidth / kAspectWidth,
               std::min(usable.w / kAspectWidth, (usable.h - kFrameAllowance) / kAspectHeight));
  return {kAspectWidth * unit, kAspectHeight * unit};
}

ScaledSize scaled_window_size(int scale, Size usable) {
  const Size asked{kNativeWidth * scale, kNativeHeight * scale};
  // Scale 1 is accepted even where it does not fit, as no smaller size is offered.
  if (scale <= 1 || fits_with_frame(asked, usable)) return {asked, false};
  return {first_window_size(usable), true};
}

const Rect& display_of(const Rect& rect, std::span<const Rect> displays) {
  assert(!displays.empty());
  // On a tie the earlier display wins. The result refers into displays, which must outlive it.
  const auto most = std::max_element(
      displays.begin(), displays.end(),
      [&](const Rect& a, const Rect& b) { return shared_area(rect, a) < shared_area(rect, b); });
  return shared_area(rect, *most) > 0 ? *most : displays.front();
}

Rect onto_displays(Rect rect, std::span<const Rect> displays) {
  rect.w = std::max(rect.w, kNativeWidth);
  rect.h = std::max(rect.h, kNativeHeight);
  if (displays.empty()) return rect;
  const Rect& d = display_of(rect, displays);
  rect.w = std::clamp(rect.w, kNativeWidth, std::max(kNativeWidth, d.w));
  rect.h = std::clamp(rect.h, kNativeHeight, std::max(kNativeHeight, d.h));
  // Positions come after the size is final, since the room left depends on it.
  rect.x = within(rect.x, rect.w, d.x, d.w);
  rect.y = within(rect.y, rect.h, d.y, d.h);
  return rect;
}

Rect centred(Size size, const Rect& display) {
  return {display.x + (display.w - size.w) / 2, display.y + (display.h - size.h) / 2, size.w,
          size.h};
}

}  // namespace sdl
