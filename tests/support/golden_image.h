// Golden pictures: a screen is compared, pixel for pixel and by palette index, with a PNG
// snapshot kept in the tree (as the headless runner writes them). On a mismatch
// NAME-ACTUAL.png is written next to the golden one. With ZNQ_UPDATE_GOLDEN=1 in the
// environment (make golden) the golden file is rewritten instead.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "hosts/png/png_file.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/video_modes.h"
#include "support/golden_text.h"

namespace test_support {

// The palette index an RGB pixel of the mode stands for; -1 when it is none of its colours.
inline int palette_index(platform::VideoMode mode, const std::uint8_t* rgb) {
  const int colours = platform::mode_info(mode).colours;
  for (int i = 0; i < colours; ++i) {
    const platform::Rgb c = platform::palette_colour(mode, static_cast<std::uint8_t>(i));
    if (c.r == rgb[0] && c.g == rgb[1] && c.b == rgb[2]) return i;
  }
  return -1;
}

inline testing::AssertionResult compare_to_golden(const platform::Screen& screen,
                                                  const std::filesystem::path& golden,
                                                  const std::filesystem::path& actual) {
  const std::optional<platform::RgbImage> expected = png::read_png(golden);
  if (!expected) {
    png::write_png(actual, platform::render(screen));
    return testing::AssertionFailure()
           << "no golden picture " << golden << "; wrote " << actual
           << ". Look at it, then run the tests with ZNQ_UPDATE_GOLDEN=1 to make it golden.";
  }
  const platform::VideoModeInfo& info = screen.info();
  if (expected->width != info.width_px || expected->height != info.height_px) {
    png::write_png(actual, platform::render(screen));
    return testing::AssertionFailure()
           << golden << " is " << expected->width << "x" << expected->height << ", the screen "
           << info.width_px << "x" << info.height_px << "; wrote " << actual;
  }
  long differing = 0;
  std::ostringstream first;
  for (int y = 0; y < info.height_px; ++y) {
    for (int x = 0; x < info.width_px; ++x) {
      const std::size_t at =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(info.width_px) +
           static_cast<std::size_t>(x)) *
          3;
      const int want = palette_index(screen.mode(), &expected->rgb[at]);
      const int got = screen.pixel(x, y);
      if (want == got) continue;
      if (differing++ == 0) {
        first << "first at (" << x << "," << y << "): golden " << want << ", drawn " << got;
      }
    }
  }
  if (differing == 0) {
    std::filesystem::remove(actual);
    return testing::AssertionSuccess();
  }
  png::write_png(actual, platform::render(screen));
  return testing::AssertionFailure() << differing << " pixels differ from " << golden << ", "
                                     << first.str() << "; wrote " << actual;
}

// `golden` is a path under the source folder, e.g. "tests/display/golden/display_V.png". A
// picture that still matches is left as it is, so that make golden rewrites only what a
// change really moved.
inline testing::AssertionResult matches_golden_picture(const platform::Screen& screen,
                                                       const std::string& golden) {
  const std::filesystem::path path = source_path(golden);
  std::filesystem::path actual = path;
  actual.replace_filename(path.stem().string() + "-ACTUAL" + path.extension().string());
  testing::AssertionResult same = compare_to_golden(screen, path, actual);
  if (same || !updating_golden()) return same;
  png::write_png(path, platform::render(screen));
  std::filesystem::remove(actual);
  return testing::AssertionSuccess() << "rewrote " << path;
}

}  // namespace test_support
