/*
 * Writes small images and reads them back, then checks how failures surface: write_png throws
 * PngError, while read_png returns an empty result for a file that is absent or is not a PNG.
 */
#include "hosts/png/png_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "headless/temp_dir.h"

namespace png {
namespace {

TEST(PngFile, WhatIsWrittenReadsBackExactly) {
  headless_test::TempDir dir;
  platform::RgbImage image{3, 2, {}};
  // Three by two pixels of three bytes make 18 values, from 1 up to 17 * 14 + 1 = 239. All differ
  // and fit a byte, so a swapped channel, pixel or row would show.
  for (int i = 0; i < 3 * 2 * 3; ++i) image.rgb.push_back(static_cast<std::uint8_t>(i * 14 + 1));
  for (const PngCompression compression : {PngCompression::fast, PngCompression::small}) {
    write_png(dir.path() / "small.png", image, compression);
    const auto back = read_png(dir.path() / "small.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgb, image.rgb);
  }
}

TEST(PngFile, FailuresAreReported) {
  headless_test::TempDir dir;
  const platform::RgbImage image{1, 1, {1, 2, 3}};
  EXPECT_THROW(write_png(dir.path() / "missing" / "x.png", image), PngError);
  if (std::filesystem::exists("/dev/full")) {  // a full disk: seen at the flush
    EXPECT_THROW(write_png("/dev/full", image), PngError);
  }
  EXPECT_FALSE(read_png(dir.path() / "none.png"));
  std::ofstream(dir.path() / "fake.png") << "not a png";
  EXPECT_FALSE(read_png(dir.path() / "fake.png"));
}

}  // namespace
}  // namespace png
