// The exact decimal conversions the number formats rest on, at the places where an
// inexact libc or a shortcut would show: long expansions, halfway cases, range ends.
#include "platform/decimal_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace platform {
namespace {

TEST(FixedDecimalText, GivesEveryDigitOfTheBinaryValue) {
  EXPECT_EQ(fixed_decimal_text(static_cast<double>(0.1f), 30), "0.100000001490116119384765625000");
  EXPECT_EQ(fixed_decimal_text(static_cast<double>(16777216.0f), 2), "16777216.00");
  EXPECT_EQ(fixed_decimal_text(0.0, 3), "0.000");
  // 2^-149, the smallest float: 149 digits after the point, none rounded away.
  EXPECT_EQ(fixed_decimal_text(static_cast<double>(std::numeric_limits<float>::denorm_min()), 149),
            "0." + std::string(44, '0') +
                "1401298464324817070923729583289916131280261941876515771757068283889791082685860601"
                "48663818836212158203125");
}

TEST(DecimalToDouble, RoundsToNearestEvenAndSaturatesAtTheRangeEnds) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"150", 150.0},
      {"1.5e2", 150.0},
      {"-2.5", -2.5},
      {"0.1", 0.1},
      {"9007199254740993", 9007199254740992.0},  // halfway: to the even neighbour
      {"9007199254740995", 9007199254740996.0},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},
      {"", 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal_to_double(c.text), c.expected) << c.text;
}

TEST(DecimalToFloat, RoundsOnceToTheNearestFloat) {
  EXPECT_EQ(decimal_to_float("16777217"), 16777216.0f);  // halfway, to even
  EXPECT_EQ(decimal_to_float("16777219"), 16777220.0f);
  EXPECT_EQ(decimal_to_float("0.1"), 0.1f);
  // Just above the halfway point between two floats: rounding via double would give the
  // lower float, a single correct rounding gives the upper one.
  EXPECT_EQ(decimal_to_float("1.00000005960464477539062500001"), std::nextafter(1.0f, 2.0f));
  EXPECT_TRUE(std::isinf(decimal_to_float("1e39")));
  EXPECT_TRUE(std::signbit(decimal_to_float("-0.0")));
  // Exactly halfway with few digits: to the even float.
  EXPECT_EQ(decimal_to_float("1.000000059604644775390625"), 1.0f);
  EXPECT_EQ(decimal_to_float("0.500000029802322387695312"), 0.5f);
}

// Dialogue answers and key-script numbers, with and without an exponent, short enough to be
// read without the C library or not, give the library's double.
TEST(DecimalToDouble, ShortDecimalsGiveTheLibraryDouble) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 18);
    const int point_at = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
    std::string text = random() % 2 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point_at && d > 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2 == 0) {
      text += random() % 2 == 0 ? "e" : "E";
      text += std::to_string(static_cast<int>(random() % 61) - 30);
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(decimal_to_double(text)),
              std::bit_cast<std::uint64_t>(expected))
        << text;
  }
  EXPECT_TRUE(std::signbit(decimal_to_double("-0e5")));
  EXPECT_EQ(decimal_to_double("1e+22"), 1e22);
  EXPECT_EQ(decimal_to_double("123456789012345e-22"), 123456789012345e-22);
  EXPECT_EQ(decimal_to_double("1e99999"), std::numeric_limits<double>::infinity());
}

// Map-like decimals, of every length up to and past the short ones read without the
// C library, give the library's float.
TEST(DecimalToFloat, ShortDecimalsGiveTheLibraryFloat) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const int whole_digits = static_cast<int>(random() % 4);
    const int fraction_digits = static_cast<int>(random() % 20);
    std::string text = random() % 2 == 0 ? "-" : "";
    for (int d = 0; d < whole_digits; ++d) text += static_cast<char>('0' + random() % 10);
    if (fraction_digits > 0 || whole_digits == 0) text += '.';
    for (int d = 0; d < std::max(fraction_digits, 1 - whole_digits); ++d) {
      text += static_cast<char>('0' + random() % 10);
    }
    const float expected = std::strtof(text.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(decimal_to_float(text)),
              std::bit_cast<std::uint32_t>(expected))
        << text;
  }
}

}  // namespace
}  // namespace platform
