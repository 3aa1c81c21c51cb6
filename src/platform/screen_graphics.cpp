// Drawing on the graphics screen. World coordinates become pixel coordinates in double;
// everything is clipped against the viewport in double before it becomes an int, so
// points far off the map (or not numbers at all) can never overflow.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/screen.h"
#include "platform/screen_tables.h"

namespace platform {

using screen_tables::kPatternGroup;
using screen_tables::kPatternReach;
using screen_tables::kPatternSide;
using screen_tables::LinePattern;
using screen_tables::pattern_index;

namespace {

// A pixel coordinate p lights pixel floor(p + 0.5); pixel n covers [n - 0.5, n + 0.5).
constexpr double kHalfPixel = 0.5;
// Larger radii would overflow the ellipse arithmetic; nothing needs more than a few pixels.
constexpr std::int64_t kMaxRadiusPx = 16384;

double nearest(double v) {
  return std::floor(v + kHalfPixel);
}

// The same for a coordinate already clipped to the viewport, so finite and small: a cast
// and a test, where std::floor takes several times as many instructions.
double nearest_on_screen(double v) {
  const double t = v + kHalfPixel;
  const auto whole = static_cast<double>(static_cast<std::int64_t>(t));  // toward zero
  return whole > t ? whole - 1 : whole;
}

bool finite(double a, double b) {
  return std::isfinite(a) && std::isfinite(b);
}

// Liang-Barsky: trims the segment to the rectangle; false when nothing of it is inside.
bool clip_segment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                  double right, double bottom) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double sx = x0;
  const double sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return finite(x0, y0) && finite(x1, y1);
}

// The cell row or column of a pixel; the cell sizes as constants spare a division at each
// pixel written.
int cell_of(int px, int cell_size) {
  switch (cell_size) {
    case 8:
      return px / 8;
    case 14:
      return px / 14;
    case 16:
      return px / 16;
    default:
      return px / cell_size;
  }
}

// Bresenham's line from its first pixel over dx, dy pixels: plot(offset) for each pixel,
// offsets counted in pixels with `width` to a row. Its steps are taken without branches: a
// track segment is a few pixels long, and which way each step goes is a coin toss the
// processor would mostly lose. The line takes exactly one step along its longer axis per
// pixel.
template <typename Plot>
void walk_line(int dx, int dy, std::ptrdiff_t width, Plot&& plot) {
  const int run = std::abs(dx);
  const int rise = -std::abs(dy);
  const std::ptrdiff_t step_x = dx > 0 ? 1 : -1;
  const std::ptrdiff_t step_y = dy > 0 ? width : -width;
  const int steps = std::max(run, -rise);
  std::ptrdiff_t offset = 0;
  int err = run + rise;
  for (int i = 0;; ++i) {
    plot(offset);
    if (i == steps) break;
    const int e2 = 2 * err;
    const bool along_x = e2 >= rise;
    const bool along_y = e2 <= run;
    err += (along_x ? rise : 0) + (along_y ? run : 0);
    offset += (along_x ? step_x : 0) + (along_y ? step_y : 0);
  }
}

}  // namespace

void Screen::mark_glyph_cells_overdrawn(int x1, int y1, int x2, int y2) {
  const VideoModeInfo& mode = info();
  assert(0 <= x1 && x1 <= x2 && x2 < mode.width_px && 0 <= y1 && y1 <= y2 && y2 < mode.height_px);
  const auto cols = static_cast<std::size_t>(mode.text_cols);
  const int first_col = cell_of(x1, mode.cell_w);
  const int last_col = cell_of(x2, mode.cell_w);
  const auto last_row = static_cast<std::size_t>(cell_of(y2, mode.cell_h));
  for (auto row = static_cast<std::size_t>(cell_of(y1, mode.cell_h)); row <= last_row; ++row) {
    ColumnSpan& glyphs = glyph_cols_[row];
    const int first = std::max(first_col, glyphs.first);
    const int last = std::min(last_col, glyphs.last);
    if (first > last) continue;
    for (int col = first; col <= last; ++col) {
      const std::size_t index = row * cols + static_cast<std::size_t>(col);
      if (cell_pixels_[index] == CellPixels::owed) draw_cell(index);
      cell_pixels_[index] = CellPixels::overdrawn;
    }
    // Narrowed only from its ends: cells inside it may still hold glyphs.
    if (first == glyphs.first) glyphs.first = last + 1;
    if (last == glyphs.last) glyphs.last = first - 1;
  }
}

void Screen::set_viewport(int x1, int y1, int x2, int y2) {
  const VideoModeInfo& mode = info();
  set_view(PixelRect{std::clamp(std::min(x1, x2), 0, mode.width_px - 1),
                     std::clamp(std::min(y1, y2), 0, mode.height_px - 1),
                     std::clamp(std::max(x1, x2), 0, mode.width_px - 1),
                     std::clamp(std::max(y1, y2), 0, mode.height_px - 1)});
  has_viewport_ = true;
  move_pen(pen_x_, pen_y_);
}

void Screen::set_view(PixelRect view) {
  view_ = view;
  view_d_ = {0.0 + view.x1, 0.0 + view.y1, 0.0 + view.x2, 0.0 + view.y2};
  view_w_ = 0.0 + (view.x2 - view.x1);
  view_h_ = 0.0 + (view.y2 - view.y1);
}

void Screen::set_window(double x1, double y1, double x2, double y2) {
  assert(x1 != x2 && y1 != y2 && "a window needs an extent in x and y");
  if (!(finite(x1, y1) && finite(x2, y2)) || x1 == x2 || y1 == y2) return;
  win_x1_ = std::min(x1, x2);
  win_x2_ = std::max(x1, x2);
  win_y1_ = std::min(y1, y2);
  win_y2_ = std::max(y1, y2);
  has_window_ = true;
  move_pen(pen_x_, pen_y_);
}

// The pen's pixel position is kept with it, so a joined line converts only its end.
void Screen::move_pen(double x, double y) {
  pen_x_ = x;
  pen_y_ = y;
  pen_px_x_ = to_pixel_x(x);
  pen_px_y_ = to_pixel_y(y);
}

void Screen::set_pixel_clipped(int x, int y, std::uint8_t colour) {
  const PixelRect view = viewport();
  if (x < view.x1 || x > view.x2 || y < view.y1 || y > view.y2) return;
  mark_cells_overdrawn(x, y, x, y);
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(info().width_px) +
          static_cast<std::size_t>(x)] = colour;
}

void Screen::dot(double x, double y) {
  dot(x, y, info().default_foreground);
}

void Screen::dot(double x, double y, std::uint8_t colour) {
  move_pen(x, y);
  if (!is_graphics()) return;
  const double px = nearest(pen_px_x_);
  const double py = nearest(pen_px_y_);
  const PixelRect view = viewport();
  if (!(px >= view.x1 && px <= view.x2 && py >= view.y1 && py <= view.y2)) return;  // NaN too
  set_pixel_clipped(static_cast<int>(px), static_cast<int>(py), colour);
  touch();
}

void Screen::line_to(double x, double y, std::uint8_t colour) {
  const double from_px = pen_px_x_;
  const double from_py = pen_px_y_;
  move_pen(x, y);
  if (!is_graphics()) return;
  draw_clipped_segment(from_px, from_py, pen_px_x_, pen_px_y_, colour);
}

// The segment's end pixels, as every line takes them. Inlined into both kinds of line: the
// faithful one is the track's, drawn in every cycle.
[[gnu::always_inline]] inline bool Screen::clip_to_pixels(double x0, double y0, double x1,
                                                          double y1, PixelSegment& out) const {
  const PixelRect view = view_;
  // Pixel n covers [n - 0.5, n + 0.5): these bounds take in every pixel of the viewport.
  const double left = view_d_.x1 - kHalfPixel;
  const double top = view_d_.y1 - kHalfPixel;
  const double right = view_d_.x2 + kHalfPixel;
  const double bottom = view_d_.y2 + kHalfPixel;
  const auto inside = [&](double x, double y) {
    return x >= left && x <= right && y >= top && y <= bottom;  // false for NaN
  };
  if (inside(x0, y0) && inside(x1, y1)) {
    // Most track lines. A coordinate here is at least -0.5, so truncating v + 0.5 rounds
    // it; only the far edge n + 0.5, which belongs to pixel n, needs taking back.
    out.ax = std::min(static_cast<int>(x0 + kHalfPixel), view.x2);
    out.ay = std::min(static_cast<int>(y0 + kHalfPixel), view.y2);
    out.bx = std::min(static_cast<int>(x1 + kHalfPixel), view.x2);
    out.by = std::min(static_cast<int>(y1 + kHalfPixel), view.y2);
    return true;
  }
  if (!(finite(x0, y0) && finite(x1, y1))) return false;
  if (!clip_segment(x0, y0, x1, y1, left, top, right, bottom)) return false;
  // The far edge n + 0.5 rounds into the next pixel; it belongs to pixel n here.
  const auto to_x = [&](double v) {
    return static_cast<int>(std::clamp(nearest_on_screen(v), view_d_.x1, view_d_.x2));
  };
  const auto to_y = [&](double v) {
    return static_cast<int>(std::clamp(nearest_on_screen(v), view_d_.y1, view_d_.y2));
  };
  out.ax = to_x(x0);
  out.ay = to_y(y0);
  out.bx = to_x(x1);
  out.by = to_y(y1);
  return true;
}

// Pixel coordinates in double in, Bresenham over the part inside the viewport.
void Screen::draw_clipped_segment(double x0, double y0, double x1, double y1, std::uint8_t colour) {
  PixelSegment ends{};
  if (!clip_to_pixels(x0, y0, x1, y1, ends)) return;
  const auto [ax, ay, bx, by] = ends;
  mark_cells_overdrawn(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));

  std::uint8_t* const first = pixels_.data() + static_cast<std::ptrdiff_t>(ay) * width_px() + ax;
  const int dx = bx - ax;
  const int dy = by - ay;
  if (std::abs(dx) <= kPatternReach && std::abs(dy) <= kPatternReach) {
    // A track line: a fixed run of stores, the same for every such line.
    const LinePattern& pattern = tables_->line_patterns[pattern_index(dx, dy)];
    const std::int32_t* offset = pattern.offsets.data();
    for (std::size_t group = 0; group < pattern.groups; ++group, offset += kPatternGroup) {
      first[offset[0]] = colour;
      first[offset[1]] = colour;
      first[offset[2]] = colour;
      first[offset[3]] = colour;
    }
  } else {
    walk_line(dx, dy, width_px(), [&](std::ptrdiff_t offset) { first[offset] = colour; });
  }
  touch();
}

void Screen::overlay_line(double x0, double y0, double x1, double y1, std::uint8_t colour) {
  assert(is_graphics() && "the overlay is drawn over graphics");
  if (!is_graphics()) return;
  PixelSegment ends{};
  if (!clip_to_pixels(to_pixel_x(x0), to_pixel_y(y0), to_pixel_x(x1), to_pixel_y(y1), ends)) {
    return;
  }
  touch_overlay_pixels();
  std::uint8_t* const first =
      overlay_.pixels_.data() + static_cast<std::ptrdiff_t>(ends.ay) * width_px() + ends.ax;
  walk_line(ends.bx - ends.ax, ends.by - ends.ay, width_px(),
            [&](std::ptrdiff_t offset) { first[offset] = colour; });
}

Screen::ModeTables Screen::build_mode_tables(VideoMode mode) {
  const VideoModeInfo& info = mode_info(mode);
  ModeTables t;
  t.text_row_of_y.resize(static_cast<std::size_t>(info.height_px));
  for (int y = 0; y < info.height_px; ++y) {
    t.text_row_of_y[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(y / info.cell_h);
  }
  if (mode == VideoMode::text80x25) return t;  // nothing is drawn in text mode
  t.line_patterns.resize(kPatternSide * kPatternSide);
  for (int dy = -kPatternReach; dy <= kPatternReach; ++dy) {
    for (int dx = -kPatternReach; dx <= kPatternReach; ++dx) {
      LinePattern& pattern = t.line_patterns[pattern_index(dx, dy)];
      std::size_t count = 0;
      walk_line(dx, dy, info.width_px, [&](std::ptrdiff_t offset) {
        pattern.offsets[count++] = static_cast<std::int32_t>(offset);
      });
      // The rest repeat the last pixel, which stores the same colour there again.
      std::fill(pattern.offsets.begin() + static_cast<std::ptrdiff_t>(count), pattern.offsets.end(),
                pattern.offsets[count - 1]);
      pattern.groups = (count + kPatternGroup - 1) / kPatternGroup;
    }
  }
  return t;
}

template <VideoMode mode>
const Screen::ModeTables& Screen::tables_of() {
  // Kept to the end of the process, with nothing to tear down at exit.
  static const ModeTables& tables = *new ModeTables(build_mode_tables(mode));
  return tables;
}

// Each mode's tables are built when a screen first takes it: a run mostly sees text mode
// and one graphics mode.
const Screen::ModeTables& Screen::mode_tables(VideoMode mode) {
  switch (mode) {
    case VideoMode::text80x25:
      return tables_of<VideoMode::text80x25>();
    case VideoMode::ega640x350:
      return tables_of<VideoMode::ega640x350>();
    case VideoMode::vga640x480:
      return tables_of<VideoMode::vga640x480>();
    case VideoMode::cga320x200:
      return tables_of<VideoMode::cga320x200>();
  }
  assert(false && "no such video mode");
  return tables_of<VideoMode::text80x25>();
}

void Screen::filled_box(double x1, double y1, double x2, double y2, std::uint8_t colour) {
  move_pen(x2, y2);
  if (!is_graphics()) return;
  const double ax = to_pixel_x(x1);
  const double ay = to_pixel_y(y1);
  const double bx = to_pixel_x(x2);
  const double by = to_pixel_y(y2);
  if (!(finite(ax, ay) && finite(bx, by))) return;
  const PixelRect view = viewport();
  const double left = std::max(nearest(std::min(ax, bx)), 0.0 + view.x1);
  const double right = std::min(nearest(std::max(ax, bx)), 0.0 + view.x2);
  const double top = std::max(nearest(std::min(ay, by)), 0.0 + view.y1);
  const double bottom = std::min(nearest(std::max(ay, by)), 0.0 + view.y2);
  if (left > right || top > bottom) return;
  mark_cells_overdrawn(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                       static_cast<int>(bottom));
  const int width = info().width_px;
  for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width;
    std::fill(row + static_cast<int>(left), row + static_cast<int>(right) + 1, colour);
  }
  touch();
}

// Midpoint ellipse with whole-pixel radii, each point clipped on its own so a ring at the
// map's edge is cut there rather than continued on the other side.
void Screen::circle(double x, double y, double radius) {
  move_pen(x, y);
  if (!is_graphics()) return;
  const PixelRect view = viewport();
  const double scale_x = has_window_ ? (view.x2 - view.x1) / (win_x2_ - win_x1_) : 1.0;
  const double rx = nearest(radius * scale_x);
  const double ry = nearest(radius * scale_x * info().pixel_aspect);
  const double cx = nearest(pen_px_x_);
  const double cy = nearest(pen_px_y_);
  if (!(finite(rx, ry) && finite(cx, cy))) return;
  if (rx < 0 || ry < 0 || rx > kMaxRadiusPx || ry > kMaxRadiusPx) return;
  if (cx + rx < view.x1 || cx - rx > view.x2 || cy + ry < view.y1 || cy - ry > view.y2) return;

  const auto a = static_cast<std::int64_t>(rx);
  const auto b = static_cast<std::int64_t>(ry);
  const int ox = static_cast<int>(cx);
  const int oy = static_cast<int>(cy);
  const std::uint8_t colour = info().default_foreground;
  const auto plot4 = [&](std::int64_t px, std::int64_t py) {
    const int sx = static_cast<int>(px);
    const int sy = static_cast<int>(py);
    set_pixel_clipped(ox + sx, oy + sy, colour);
    set_pixel_clipped(ox - sx, oy + sy, colour);
    set_pixel_clipped(ox + sx, oy - sy, colour);
    set_pixel_clipped(ox - sx, oy - sy, colour);
  };
  touch();
  if (a == 0 || b == 0) {  // flat: a line through the centre
    for (std::int64_t i = 0; i <= a; ++i) plot4(i, 0);
    for (std::int64_t i = 0; i <= b; ++i) plot4(0, i);
    return;
  }
  // Decision values are kept four times over so they stay whole numbers.
  const std::int64_t a2 = a * a;
  const std::int64_t b2 = b * b;
  std::int64_t px = 0;
  std::int64_t py = b;
  std::int64_t dx = 0;
  std::int64_t dy = 2 * a2 * py;
  std::int64_t d = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    plot4(px, py);
    ++px;
    dx += 2 * b2;
    if (d < 0) {
      d += 4 * (dx + b2);
    } else {
      --py;
      dy -= 2 * a2;
      d += 4 * (dx - dy + b2);
    }
  }
  d = b2 * (2 * px + 1) * (2 * px + 1) + 4 * a2 * (py - 1) * (py - 1) - 4 * a2 * b2;
  while (py >= 0) {
    plot4(px, py);
    --py;
    dy -= 2 * a2;
    if (d > 0) {
      d += 4 * (a2 - dy);
    } else {
      ++px;
      dx += 2 * b2;
      d += 4 * (dx - dy + a2);
    }
  }
}

}  // namespace platform
