/*
 * Checks text built at compile time: whole numbers written as decimal digits, and pieces joined in
 * argument order.
 */
#include "platform/constant_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

constexpr std::string_view kBefore = " UP TO ";
constexpr std::string_view kAfter = " DAYS";
constexpr std::string_view kEmpty;

TEST(ConstantText, DecimalDigits) {
  EXPECT_EQ(platform::kDecimalText<0>, "0");
  EXPECT_EQ(platform::kDecimalText<9>, "9");
  EXPECT_EQ(platform::kDecimalText<10>, "10");
  EXPECT_EQ(platform::kDecimalText<1753>, "1753");
  EXPECT_EQ(platform::kDecimalText<16777215>, "16777215");
  // The largest 64-bit unsigned value, 2^64 - 1, which takes 20 digits.
  EXPECT_EQ(platform::kDecimalText<18446744073709551615ull>, "18446744073709551615");
}

TEST(ConstantText, JoinedInOrder) {
  constexpr std::string_view joined =
      platform::kJoinedText<kBefore, platform::kDecimalText<2078>, kEmpty, kAfter>;
  // 7 + 4 + 0 + 5 characters: the empty piece adds nothing, and no separator or terminator is
  // counted.
  static_assert(joined.size() == 16);
  EXPECT_EQ(joined, " UP TO 2078 DAYS");
  EXPECT_EQ((platform::kJoinedText<kAfter>), kAfter);
}

}  // namespace
