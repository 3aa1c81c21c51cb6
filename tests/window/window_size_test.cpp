// The window's first size on the desktops people have, --scale cut to the desktop, and a
// remembered place brought back onto the displays there are now.
#include "hosts/sdl/window_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdl {
namespace {

std::string text(Size s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h);
}

TEST(WindowSize, FirstSizeIsTheLargestWholeStepElseTheLargest43ThatFits) {
  struct Case {
    Size usable, first;
  };
  // clang-format off
  const Case cases[] = {
      {{3840, 2160}, {2560, 1920}},  // 4x
      {{2560, 1440}, {1280, 960}},   // 2x: 3x leaves no room for the frame
      {{1920, 1080}, {1280, 960}},
      {{1920, 1040}, {1280, 960}},   // with a panel
      {{1366, 768},  {936, 702}},    // 1x whole, but 1.5x fits: the largest 4:3
      {{1366, 741},  {900, 675}},    // the same laptop with a top bar
      {{1024, 768},  {936, 702}},
      {{1440, 900},  {1112, 834}},
      {{800, 600},   {640, 480}},    // 1.5x does not fit: 1x
      {{640, 480},   {640, 480}},
      {{320, 200},   {640, 480}},    // smaller than the window can be
      {{0, 0},       {640, 480}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Size first = first_window_size(c.usable);
    EXPECT_EQ(first, c.first) << text(c.usable) << " gave " << text(first);
    EXPECT_EQ(first.w * 3, first.h * 4) << text(c.usable);
  }
}

TEST(WindowSize, AScaleBeyondTheDesktopIsCutToTheFirstSize) {
  struct Case {
    int scale;
    Size usable;
    ScaledSize sized;
  };
  // clang-format off
  const Case cases[] = {
      {2,  {1920, 1080}, {{1280, 960}, false}},
      {3,  {1920, 1080}, {{1280, 960}, true}},   // 1440 + frame is taller than 1080
      {16, {1366, 768},  {{936, 702}, true}},
      {16, {3840, 2160}, {{2560, 1920}, true}},
      {1,  {320, 200},   {{640, 480}, false}},   // the smallest size is never cut
  };
  // clang-format on
  for (const Case& c : cases) {
    const ScaledSize sized = scaled_window_size(c.scale, c.usable);
    EXPECT_EQ(sized.size, c.sized.size) << c.scale << " on " << text(c.usable);
    EXPECT_EQ(sized.cut, c.sized.cut) << c.scale << " on " << text(c.usable);
  }
}

TEST(WindowSize, ARememberedPlaceComesBackWhollyOnADisplayThatExists) {
  // A laptop with a second monitor to its right whose panel takes its top 30 pixels.
  const std::vector<Rect> two = {{0, 0, 1366, 768}, {1366, 30, 1920, 1050}};
  const std::vector<Rect> tiny = {{0, 0, 320, 200}};
  struct Case {
    const char* what;
    const std::vector<Rect>* displays;
    Rect remembered, placed;
  };
  const Case cases[] = {
      {"on the laptop, as it was", &two, {100, 40, 800, 650}, {100, 40, 800, 650}},
      {"on the monitor, as it was", &two, {2000, 100, 1280, 960}, {2000, 100, 1280, 960}},
      {"across both: onto the one it is mostly on",
       &two,
       {1000, 50, 800, 600},
       {1366, 50, 800, 600}},
      {"the monitor is gone: onto the laptop", &two, {4000, 100, 1280, 960}, {86, 0, 1280, 768}},
      {"far off every screen", &two, {-900000, 900000, 800, 600}, {0, 168, 800, 600}},
      {"too small", &two, {10, 10, 20, 30}, {10, 10, 640, 480}},
      {"larger than the display", &two, {1400, 0, 9999, 9999}, {1366, 30, 1920, 1050}},
      {"a desktop smaller than the window", &tiny, {500, 500, 800, 600}, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    const Rect placed = onto_displays(c.remembered, *c.displays);
    EXPECT_EQ(placed, c.placed) << c.what << ": " << placed.x << "," << placed.y << " " << placed.w
                                << "x" << placed.h;
  }
}

}  // namespace
}  // namespace sdl
