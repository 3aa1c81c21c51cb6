// The exact decimal conversions the number formats rest on, at the places where an
// inexact libc or a shortcut would show: long expansions, halfway cases, range ends.
#include "platform/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
}

}  // namespace
}  // namespace platform
