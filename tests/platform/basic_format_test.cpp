/*
 * Checks how numbers are printed and read in the BASIC manner. Printing has a free format, which
 * picks plain or exponent form by itself, and a field format, where a pattern of places and
 * literals consumes a list of items. Reading takes the leading number of a text and can report how
 * far it reached. Rounding to even and ASCII upper case are checked at the end, mostly through
 * tables of input and expected result.
 */
#include "platform/basic_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::UsingItem;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMaxSingle = std::numeric_limits<float>::max();

// The text includes the leading blank or minus sign and the blank that follows the number.
struct FreeCase {
  float value;
  const char* text;
};

// clang-format off
constexpr FreeCase kFreeCases[] = {
  {0.0f, " 0 "},           {12.0f, " 12 "},            {-100.0f, "-100 "},
  {28.45f, " 28.45 "},     {0.5f, " .5 "},             {-0.5f, "-.5 "},
  {0.1f, " .1 "},          {296.32f, " 296.32 "},      {90.3675f, " 90.3675 "},
  {0.05f, " .05 "},        {1234567.0f, " 1234567 "},  {123.4567f, " 123.4567 "},
  // Seven digits of the single's exact value, rounded; the carry can reach the front.
  {0.01f, " .01 "},        {1e-5f, " .00001 "},        {1234567.5f, " 1234568 "},
  // Exponent form once seven digits or seven places do not suffice.
  {12345678.0f, " 1.234568E+07 "}, {10000000.0f, " 1E+07 "}, {1e-8f, " 1E-08 "},
  {1e-7f, " .0000001 "},   {1.2e-7f, " 1.2E-07 "},     {-1.5e-8f, "-1.5E-08 "},
  {1.234567e-5f, " 1.234567E-05 "}, {1e38f, " 1E+38 "},
  {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
  // No negative zero, infinity or NaN in BASIC: they print as 0 and the largest single.
  {-0.0f, " 0 "},          {kMaxSingle, " 3.402823E+38 "},
  {kInf, " 3.402823E+38 "}, {-kInf, "-3.402823E+38 "}, {kNaN, " 0 "},
};
// clang-format on

TEST(FreeFormat, PrintsLikeBasic) {
  // Plain form needs at most seven digits before the point and seven places after it. So 1e-7
  // prints as .0000001, while 1.2e-7 would need eight places and 1.234567e-5 eleven, and both go
  // to exponent form.
  for (const FreeCase& c : kFreeCases) {
    EXPECT_EQ(platform::free_format(c.value), c.text) << "value " << c.value;
  }
}

// Whole numbers of up to seven digits read as their plain digits, also at the edge where
// exponent form takes over (in the table above: 10000000 and beyond).
TEST(FreeFormat, WholeNumbersReadAsTheirDigits) {
  // Singles hold every whole number up to 16777216 exactly, so the cast below loses nothing and a
  // mismatch can come only from the formatting.
  std::vector<long> values = {9999999, -9999999, 9999998, 1000000, -1000000};
  for (long i = -20000; i <= 20000; ++i) values.push_back(i);
  for (const long n : values) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    const std::string expected = (n < 0 ? "-" : " ") + digits + " ";
    ASSERT_EQ(platform::free_format(static_cast<float>(n)), expected) << n;
  }
}

// Items are used up from left to right, a number for a field of "#" and a text for "!", which
// prints its first character or a blank if the text is empty.
struct UsingCase {
  const char* format;
  std::vector<UsingItem> items;
  const char* text;
};

// A sign takes up a place of the field, and the zero before the point is dropped if it does not
// fit: -0.25 in "#.#" becomes -.3, as -0.3 is four characters wide. Width is judged after
// rounding, so 999.96 in "###.#" turns into 1000.0 and overflows. A format without fields is
// printed once even if items remain, since repeating it would use none of them up.
std::vector<UsingCase> using_cases() {
  // clang-format off
  return {
    {"###.#", {28.5f}, " 28.5"},           {"###.#", {-5.0f}, " -5.0"},
    {"###.#", {0.04f}, "  0.0"},           {"###.#", {-0.04f}, " -0.0"},
    {"##.#", {90.3675f}, "90.4"},          {"#,###KM", {296.32f}, "  296KM"},
    {"#,###KM", {160.0f}, "  160KM"},      {"#,###KM", {0.0f}, "    0KM"},
    {"#,###KM", {1234.0f}, "1,234KM"},     {"#,###NM", {296.32f / 1.852f}, "  160NM"},
    {"#,###M", {296.32f / 1.6094f}, "  184M"},
    {"VEL  ##,### K/H", {26098.0f}, "VEL  26,098 K/H"},
    {"VEL  ##,### K/H", {2637.0f}, "VEL   2,637 K/H"},
    {"##,###", {28387.0f}, "28,387"},      {"##,###", {2637.0f}, " 2,637"},
    {"###.", {12.3f}, " 12."},             {".##", {0.5f}, ".50"},
    // Halves of the exact single go away from zero; 0.35f lies below 0.35.
    {"#,###KM", {62.5f}, "   63KM"},       {"#", {2.5f}, "3"},
    {"#.#", {0.25f}, "0.3"},               {"#.#", {0.15f}, "0.2"},
    {"#.#", {0.35f}, "0.3"},               {"#.#", {-0.25f}, "-.3"},
    // Too wide: in full, after a "%".
    {"###.#", {1234.5f}, "%1234.5"},       {"###.#", {999.96f}, "%1000.0"},
    {"##.#", {99.96f}, "%100.0"},          {"#,###KM", {35785.0f}, "%35,785KM"},
    {"#", {-2.5f}, "%-3"},                 {".##", {1.5f}, "%1.50"},
    {"VEL  ##,### K/H", {123456.0f}, "VEL  %123,456 K/H"},
    {"#,###KM", {kInf}, "%340,282,346,638,528,859,811,704,183,484,516,925,440KM"},
    {"#,###KM", {kNaN}, "    0KM"},
    // Text fields, and the format reused while items remain.
    {"###.# ! ", {28.5f, "N "}, " 28.5 N "},
    {"###.# ! ", {28.5f, "N ", 80.6f, "W "}, " 28.5 N  80.6 W "},
    {"! !", {"", "x"}, "  x"},
    // Literals up to the first field that finds no item left.
    {"A#B#C", {1.0f}, "A1B"},              {"X#", {}, "X"},
    {"TEXT", {1.0f}, "TEXT"},              {"1,2.x", {}, "1,2.x"},
    {"#,", {5.0f}, "5,"},
  };
  // clang-format on
}

TEST(FormatUsing, FieldsAndLiterals) {
  for (const UsingCase& c : using_cases()) {
    EXPECT_EQ(platform::format_using(c.format, c.items), c.text) << "format " << c.format;
  }
}

// Blanks, tabs and line feeds are skipped even between digits, so "1 60N" reads as 160. D works
// like E, and an exponent letter without digits after it is ignored. A text with no number gives
// 0.
struct ValueCase {
  const char* text;
  double value;
};

// clang-format off
constexpr ValueCase kValueCases[] = {
  {"160N", 160},        {"14:37:05", 14},      {"1 60N", 160},       {" 1.5E2 km", 150},
  {"", 0},              {"-.5", -0.5},         {"- 155.85", -155.85}, {"+7", 7},
  {"1.5D2", 150},       {"1e-2", 0.01},        {"\t\n 4 2", 42},     {"00012", 12},
  {"5.", 5},            {".", 0},              {"abc", 0},           {"--5", 0},
  {"E5", 0},            {"1.2.3", 1.2},        {"1E", 1},            {"1E+x", 1},
  {":5", 0},            {"1E-400", 0},         {"1E-99999999999", 0}, {"0E99999", 0},
};
// clang-format on

TEST(NumberValue, ReadsTheLeadingNumber) {
  for (const ValueCase& c : kValueCases) {
    EXPECT_DOUBLE_EQ(platform::number_value(c.text), c.value) << "text \"" << c.text << '"';
  }
}

// Too large a value becomes infinite with its sign, whereas the table above has too small a value
// become 0. An exponent too long for a 32-bit integer must saturate rather than wrap. Digits and
// exponent have to be combined before scaling: 400 zeros and 25 after the point are 0.25E-400,
// which alone would vanish, yet with E401 they make 2.5.
TEST(NumberValue, BeyondDoubleRangeIsInfinite) {
  EXPECT_EQ(platform::number_value("1E400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(platform::number_value("-1E99999999999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(platform::number_value("1" + std::string(400, '0')),
            std::numeric_limits<double>::infinity());
  // Many digits that the exponent brings back into range.
  EXPECT_DOUBLE_EQ(platform::number_value("." + std::string(400, '0') + "25E401"), 2.5);
}

// The length counts the blanks before, within and after the number, so a caller can check whether
// the whole text was used. has_mantissa tells a real 0 from no number at all; a lone point counts
// as a mantissa, a lone sign does not.
TEST(NumberValue, ScanTellsHowFarTheNumberReaches) {
  const platform::NumberScan partial = platform::scan_number("12abc");
  EXPECT_EQ(partial.length, 2u);
  EXPECT_TRUE(partial.has_mantissa);
  const platform::NumberScan spaced = platform::scan_number(" 1 60 ");
  EXPECT_EQ(spaced.length, 6u);
  EXPECT_DOUBLE_EQ(spaced.value, 160);
  EXPECT_FALSE(platform::scan_number(" - ").has_mantissa);
  EXPECT_TRUE(platform::scan_number("-.").has_mantissa);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // The last two rows defeat the shortcut of adding 0.5 and taking the floor. For
  // 0.49999999999999994 the sum already rounds to 1, and 4503599627370497 is odd and so large that
  // adding a half would round to the next even number.
  constexpr struct {
    double value, rounded;
  } kCases[] = {{0.5, 0},
                {1.5, 2},
                {2.5, 2},
                {6.5, 6},
                {7.5, 8},
                {-0.5, 0},
                {-1.5, -2},
                {-2.5, -2},
                {0.4, 0},
                {8.3, 8},
                {-0.6, -1},
                {0.49999999999999994, 0},
                {4503599627370497.0, 4503599627370497.0}};
  for (const auto& c : kCases) {
    // Equality holds between 0 and -0, so the sign of a zero result is left open for -0.5.
    EXPECT_EQ(platform::round_half_even(c.value), c.rounded) << "value " << c.value;
  }
  EXPECT_TRUE(std::isinf(platform::round_half_even(std::numeric_limits<double>::infinity())));
  // NaN differs from itself, so a comparison with EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(platform::round_half_even(std::nan(""))));
}

TEST(UpperCase, OnlyAsciiLettersChange) {
  EXPECT_EQ(platform::upper_case("north"), "NORTH");
  // These marks are the direct neighbours of the letter ranges in ASCII, where a bound that is off
  // by one would show.
  EXPECT_EQ(platform::upper_case("aZz{`@[1 "), "AZZ{`@[1 ");
  // The length is given because a string built from the bare literal would end at its zero byte.
  EXPECT_EQ(platform::upper_case(std::string("\0H", 2)), std::string("\0H", 2));
  EXPECT_EQ(platform::upper_case("\xe9t\xe9"), "\xe9T\xe9");
  EXPECT_EQ(platform::upper_case(""), "");
}

}  // namespace
