// The built-in fonts: code page 437 order in all three cell heights.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace platform {
namespace {

constexpr int kHeights[] = {8, 14, 16};
constexpr unsigned char kFullBlock = 0xDB;

// True when no pixel is set in any row; an empty span counts as blank too.
bool blank(std::span<const std::uint8_t> rows) {
  return std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; });
}

TEST(Font, PrintableAsciiIsCompleteAndDistinct) {
  for (const int h : kHeights) {
    SCOPED_TRACE(h);
    EXPECT_TRUE(blank(glyph(h, ' ')));
    // A set drops duplicates, so two characters drawn with the same rows leave it short of the 94
    // codes from 0x21 to 0x7E.
    std::set<std::vector<std::uint8_t>> shapes;
    for (unsigned char c = 0x21; c < 0x7F; ++c) {
      const auto rows = glyph(h, c);
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(h));
      EXPECT_FALSE(blank(rows)) << c;
      shapes.emplace(rows.begin(), rows.end());
    }
    EXPECT_EQ(shapes.size(), 0x7Fu - 0x21u);
  }
}

TEST(Font, UpperHalfFollowsCodePage437) {
  for (const int h : kHeights) {
    SCOPED_TRACE(h);
    const auto block = glyph(h, kFullBlock);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](std::uint8_t r) { return r == 0xFF; }));
    // The single horizontal box line: one full-width row, nothing else.
    const auto line = glyph(h, 0xC4);
    EXPECT_EQ(std::count(line.begin(), line.end(), 0xFF), 1);
    // With one row of 0xFF, the other h - 1 must be zero, 15 of them at height 16, so a partly
    // filled row fails the test.
    EXPECT_EQ(std::count(line.begin(), line.end(), 0x00), h - 1);
  }
}

}  // namespace
}  // namespace platform
