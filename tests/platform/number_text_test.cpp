// The program's own number writers against the C library's, which they replace where the
// page would otherwise carry printf: the same text for every value the callers give, ties
// and values just off a half included.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/decimal_text.h"

namespace platform {
namespace {

TEST(ExactFixedText, MatchesTheCLibraryOnHalvesNeighboursAndSigns) {
  struct Case {
    double value;
    int decimals;
  };
  const Case cases[] = {
      {0.25, 1},  {0.35, 1},   {0.15, 1},  {2.5, 0},    {3.5, 0},         {-0.04, 1},
      {-0.0, 2},  {0.0, 0},    {0.005, 2}, {1.005, 2},  {359.995, 2},     {-89.999999, 2},
      {0.125, 2}, {-0.125, 2}, {89.95, 1}, {1e-300, 3}, {4503599.6, 6},   {123456.5, 0},
      {0.049, 1}, {0.05, 1},   {-10.5, 0}, {-10.45, 1}, {1234567.891, 9}, {7.0, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exact_fixed_text(c.value, c.decimals), fixed_decimal_text(c.value, c.decimals))
        << c.value << " to " << c.decimals;
  }
}

// Only a typed answer, a single, comes beyond the scaled range: a whole number there.
TEST(ExactFixedText, WritesEveryDigitOfALargeTypedSingle) {
  const float singles[] = {-1e30f,          3.40282347e38f, 45035996273704.0f,
                           -1.09951163e12f, 1e15f,          9.5e14f};
  for (const float single : singles) {
    for (int decimals = 0; decimals <= 2; ++decimals) {
      const auto value = static_cast<double>(single);
      EXPECT_EQ(exact_fixed_text(value, decimals), fixed_decimal_text(value, decimals)) << value;
    }
  }
}

TEST(ExactFixedText, MatchesTheCLibraryOnManyDegreesAndNearHalves) {
  std::mt19937_64 random(41);
  std::uniform_real_distribution<double> degrees(-400.0, 400.0);
  std::uniform_int_distribution<int> decimals(0, 6);
  for (int i = 0; i < 200000; ++i) {
    const int places = decimals(random);
    double value = degrees(random);
    if (i % 2 == 1) {
      // A half at this many places, and the doubles either side of it.
      const double scale = std::pow(10.0, places);
      const double half = (std::floor(value * scale) + 0.5) / scale;
      value = i % 4 == 1 ? half : std::nextafter(half, i % 8 == 3 ? 1e9 : -1e9);
    }
    ASSERT_EQ(exact_fixed_text(value, places), fixed_decimal_text(value, places))
        << value << " to " << places;
  }
}

TEST(RoundedProductFixedText, RoundsTheScaledValueHalfAwayFromZero) {
  EXPECT_EQ(rounded_product_fixed_text(0.1859667, 7), "0.1859667");
  EXPECT_EQ(rounded_product_fixed_text(0.0, 1), "0.0");
  EXPECT_EQ(rounded_product_fixed_text(51.64, 2), "51.64");
  EXPECT_EQ(rounded_product_fixed_text(92.995, 2), "93.00");  // the product 9299.5 rounds up
  EXPECT_EQ(rounded_product_fixed_text(0.15, 1), "0.2");      // 1.5 as a product; printf gives 0.1
  EXPECT_EQ(rounded_product_fixed_text(3.04, 2), "3.04");     // a zero after the point kept
}

TEST(Joined, WritesWholeNumbersAndTextsInOrder) {
  EXPECT_EQ(joined({"line ", 7, ": ", std::string("x"), " ", -42, " ",
                    std::numeric_limits<std::int64_t>::min(), std::string_view(" y")}),
            "line 7: x -42 -9223372036854775808 y");
  std::string text = "n=";
  append_number(text, 0);
  append_joined(text, {" ", 1234567, " "});
  append_number(text, 1234567, ',');
  append_number(text, -1000, ',');
  EXPECT_EQ(text, "n=0 1234567 1,234,567-1,000");
}

}  // namespace
}  // namespace platform
