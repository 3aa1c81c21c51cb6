// Drawing costs on the emulated screen: one world-map build's worth of short lines, and
// one status panel's worth of text over graphics.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/screen.h"

namespace {

constexpr int kMapSegments = 2300;
constexpr int kPanelRows = 20;
constexpr int kPanelCol = 73;
constexpr int kBottomRow = 29;

// Drawing coordinates become degrees: 360 of longitude across 560 pixels, about 1.6 pixels a
// degree, and 180 of latitude over 445, about 2.5.
platform::Screen map_screen() {
  platform::Screen screen;
  screen.set_mode(platform::VideoMode::vga640x480);
  screen.set_viewport(0, 0, 560, 445);
  screen.set_window(-180, -90, 180, 90);
  return screen;
}

// Coast-like polylines: steps of one to two degrees, some running off the map.
std::vector<std::pair<double, double>> coast_points() {
  std::vector<std::pair<double, double>> points;
  // One point more than there are segments, since each line joins two neighbours.
  points.reserve(kMapSegments + 1);
  for (int i = 0; i <= kMapSegments; ++i) {
    const double t = i * 0.01;
    // Longitude climbs by 1.7 and wraps after 370: point 217 lies at 183.9, point 218 at -184.4,
    // so that one segment crosses the whole map. Both ends lie beyond the window's 180 degrees,
    // while latitude stays within 85.
    points.emplace_back(-185.0 + std::fmod(i * 1.7, 370.0),
                        80.0 * std::sin(t) + 5.0 * std::cos(7 * t));
  }
  return points;
}

void BM_ScreenMapLines(benchmark::State& state) {
  platform::Screen screen = map_screen();
  const auto points = coast_points();
  for (auto _ : state) {
    // Puts the pen back on the first point; without it, each pass after the first would open with
    // a line from the previous pass's last point.
    screen.dot(points[0].first, points[0].second, 0);
    for (std::size_t i = 1; i < points.size(); ++i) {
      screen.line_to(points[i].first, points[i].second, 0);
    }
    benchmark::DoNotOptimize(screen.generation());
  }
  state.SetItemsProcessed(state.iterations() * kMapSegments);
}
BENCHMARK(BM_ScreenMapLines)->Unit(benchmark::kMicrosecond);

void BM_ScreenPanelText(benchmark::State& state) {
  platform::Screen screen = map_screen();
  const std::string bottom_line(79, '-');
  for (auto _ : state) {
    for (int row = 1; row <= kPanelRows; ++row) {
      screen.locate(row, kPanelCol);
      // Seven characters from column 73 end at column 79, the same column where the bottom line
      // ends.
      screen.write("123.4 N");
    }
    screen.locate(kBottomRow, 1);
    screen.write(bottom_line);
    benchmark::DoNotOptimize(screen.generation());
  }
  // Items are characters: 20 rows of 7 and a line of 79 make 219 a pass.
  state.SetItemsProcessed(state.iterations() * (kPanelRows * 7 + 79));
}
BENCHMARK(BM_ScreenPanelText)->Unit(benchmark::kMicrosecond);

void BM_ScreenRenderVga(benchmark::State& state) {
  // The screen has its mode and map window set but nothing drawn on it, so this times the
  // conversion of an empty picture.
  const platform::Screen screen = map_screen();
  for (auto _ : state) {
    const platform::RgbImage image = platform::render(screen);
    benchmark::DoNotOptimize(image.rgb.data());
  }
}
BENCHMARK(BM_ScreenRenderVga)->Unit(benchmark::kMicrosecond);

// The window's frame: 32-bit words into a buffer kept from frame to frame.
void BM_ScreenRenderVgaXrgb(benchmark::State& state) {
  const platform::Screen screen = map_screen();
  const platform::RenderSize size = platform::render_size(screen);
  // Sized once before the loop, so no allocation is timed. It holds exactly width times height
  // words, which leaves no room for padding between rows.
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(size.width) *
                                   static_cast<std::size_t>(size.height));
  for (auto _ : state) {
    platform::render_xrgb(screen, false, frame.data(), size.width);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ScreenRenderVgaXrgb)->Unit(benchmark::kMicrosecond);

}  // namespace
