// The free format and the formatted print's number fields, worked out with the program's
// own digit arithmetic, against the C library's exact expansion of each single (the
// reference implementation): random singles of every magnitude, the ranges the status panel
// shows, the singles around every halfway point of its fields, and the edges of the format.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/basic_format.h"
#include "platform/basic_format_reference.h"
#include "platform/float_digits.h"

namespace {

#ifdef NDEBUG
constexpr int kScale = 1;
#else
constexpr int kScale = 20;  // unoptimised and sanitized builds check a twentieth
#endif
constexpr int kRandomSingles = 2'000'000 / kScale;
constexpr int kRandomShards = 4;
constexpr int kRangeSamples = 100'000 / kScale;
constexpr int kShortDecimals = 50'000 / kScale;
constexpr int kNeighbours = 2;        // singles either side of a halfway point
constexpr int kPowerNeighbours = 64;  // singles either side of a power of ten
constexpr int kSubnormalEdge = 4096;  // the smallest and largest subnormals taken
constexpr std::uint32_t kSeed = 20261221;
constexpr int kShownFailures = 10;

struct FieldCase {
  std::string format;
  reference::NumberField field;
};

// The panel's fields.
std::vector<FieldCase> panel_fields() {
  return {
      {"###.#", {3, 1, true, false, 5}},
      {"##.#", {2, 1, true, false, 4}},
      {"#,###", {4, 0, false, true, 5}},
      {"##,###", {5, 0, false, true, 6}},
  };
}

// Fields with fewer or more places, more commas, none before the point.
std::vector<FieldCase> other_fields() {
  return {
      {"#", {1, 0, false, false, 1}},
      {"#.##", {1, 2, true, false, 4}},
      {".###", {0, 3, true, false, 4}},
      {"####.####", {4, 4, true, false, 9}},
      {"#,###,###.##", {7, 2, true, true, 12}},
      {"#." + std::string(40, '#'), {1, 40, true, false, 42}},
  };
}

class ExactnessCheck {
 public:
  // Every field, or only the panel's where the singles are many.
  enum class Fields { all, panel };

  explicit ExactnessCheck(Fields fields = Fields::all) : fields_(panel_fields()) {
    if (fields == Fields::all) {
      for (FieldCase& c : other_fields()) fields_.push_back(std::move(c));
    }
  }

  void check(float value) {
    ++checked_;
    const float sane = reference::sane_single(value);
    const bool negative = sane < 0;
    const reference::Decimal exact = reference::exact_decimal(std::fabs(sane));

    const platform::FloatDigits digits = platform::leading_digits(std::fabs(sane), {});
    const std::string_view held(digits.digits.data(), static_cast<std::size_t>(digits.count));
    if (held != exact.digits || digits.point != exact.point) {
      fail(value, "exact digits", std::string(held) + " point " + std::to_string(digits.point),
           exact.digits + " point " + std::to_string(exact.point));
    }
    compare(value, "free format", platform::free_format(value),
            reference::free_format(negative, exact));
    for (const FieldCase& c : fields_) {
      const platform::UsingItem items[] = {value};
      compare(value, c.format, platform::format_using(c.format, items),
              reference::using_number(c.field, negative, exact));
    }
  }

  void check_around(float value, int neighbours) {
    float below = value;
    float above = value;
    check(value);
    for (int i = 0; i < neighbours; ++i) {
      below = std::nextafter(below, -std::numeric_limits<float>::infinity());
      above = std::nextafter(above, std::numeric_limits<float>::infinity());
      check(below);
      check(above);
    }
  }

  void expect_no_mismatch() const {
    EXPECT_EQ(mismatches_, 0) << "of " << checked_ << " singles checked";
    EXPECT_GT(checked_, 0);
  }

 private:
  void compare(float value, std::string_view what, const std::string& got,
               const std::string& expected) {
    if (got != expected) fail(value, what, got, expected);
  }

  void fail(float value, std::string_view what, const std::string& got,
            const std::string& expected) {
    if (++mismatches_ <= kShownFailures) {
      ADD_FAILURE() << what << " of the single with bits 0x" << std::hex
                    << std::bit_cast<std::uint32_t>(value) << std::dec << " ("
                    << static_cast<double>(value) << "): \"" << got << "\", expected \"" << expected
                    << '"';
    }
  }

  std::vector<FieldCase> fields_;
  long checked_ = 0;
  long mismatches_ = 0;
};

// Shards of the random singles, each a test of its own so that they run side by side.
class RandomSingles : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomSingles, OfEveryMagnitude) {
  ExactnessCheck check(ExactnessCheck::Fields::panel);
  std::mt19937 random(kSeed + GetParam());
  for (int i = 0; i < kRandomSingles / kRandomShards; ++i) {
    check.check(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  }
  check.expect_no_mismatch();
}

INSTANTIATE_TEST_SUITE_P(FloatFormatsExact, RandomSingles,
                         testing::Range(std::uint32_t{0}, std::uint32_t{kRandomShards}));

struct ShownRange {
  float low, high;
};

void PrintTo(const ShownRange& range, std::ostream* out) {
  *out << range.low << " to " << range.high;
}

class RangesThePanelShows : public testing::TestWithParam<ShownRange> {};

TEST_P(RangesThePanelShows, EveryField) {
  ExactnessCheck check(ExactnessCheck::Fields::panel);
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<float> uniform(GetParam().low, GetParam().high);
  for (int i = 0; i < kRangeSamples; ++i) check.check(uniform(random));
  check.expect_no_mismatch();
}

// Altitudes in each unit, velocities, degrees, the mission clock, the orbit count, the
// altitude change, small fractions.
INSTANTIATE_TEST_SUITE_P(FloatFormatsExact, RangesThePanelShows,
                         testing::Values(ShownRange{0, 60000}, ShownRange{0, 50000},
                                         ShownRange{-180, 360}, ShownRange{0, 60},
                                         ShownRange{0, 24}, ShownRange{0, 40000},
                                         ShownRange{0, 200000}, ShownRange{-100, 100},
                                         ShownRange{0, 0.001f}, ShownRange{80, 200}));

// A field rounds at its last place: the singles nearest to every half of that place, where
// a wrong digit of the exact value would round the other way.
struct FieldPlaces {
  int decimals;
  int halves;  // k + 1/2 of the place, for k below this
};

void PrintTo(const FieldPlaces& places, std::ostream* out) {
  *out << places.decimals << " decimals";
}

class HalfwayPoints : public testing::TestWithParam<FieldPlaces> {};

TEST_P(HalfwayPoints, OfTheFieldsLastPlace) {
  ExactnessCheck check;
  const double unit = std::pow(10.0, -GetParam().decimals);
  for (int k = 0; k < GetParam().halves; k += kScale) {
    check.check_around(static_cast<float>((k + 0.5) * unit), kNeighbours);
  }
  check.expect_no_mismatch();
}

INSTANTIATE_TEST_SUITE_P(FloatFormatsExact, HalfwayPoints,
                         testing::Values(FieldPlaces{0, 100000}, FieldPlaces{1, 20000},
                                         FieldPlaces{2, 20000}, FieldPlaces{3, 20000},
                                         FieldPlaces{4, 20000}));

// The free format keeps seven digits: the singles nearest to halves of the seventh digit
// at every magnitude, and to numbers of nines that round up to a new leading digit.
TEST(FloatFormatsExact, HalfwayPointsOfTheSeventhDigit) {
  ExactnessCheck check;
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> seven_digits(1000000, 9999999);
  std::uniform_int_distribution<int> power(-52, 32);
  for (int i = 0; i < kShortDecimals; ++i) {
    const double half = (seven_digits(random) + 0.5) * std::pow(10.0, power(random));
    check.check_around(static_cast<float>(half), kNeighbours);
  }
  for (int p = -45; p <= 38; ++p) {
    check.check_around(static_cast<float>(9.9999995 * std::pow(10.0, p)), kNeighbours);
  }
  check.expect_no_mismatch();
}

TEST(FloatFormatsExact, EdgesOfTheFormat) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  ExactnessCheck check;
  for (const float edge : {0.0f, -0.0f, kInf, -kInf, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(), 0.5f, 9999999.0f, 9999999.5f,
                           10000000.5f, 0.0000001f, 0.00000005f}) {
    check.check_around(edge, kPowerNeighbours);
  }
  for (std::uint32_t bits = 1; bits <= kSubnormalEdge; ++bits) {
    check.check(std::bit_cast<float>(bits));
    check.check(-std::bit_cast<float>(
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::min()) - bits));
  }
  for (int p = -45; p <= 38; ++p) {
    const auto power = static_cast<float>(std::pow(10.0, p));
    check.check_around(power, kPowerNeighbours);
    check.check_around(-power, kPowerNeighbours);
  }
  check.expect_no_mismatch();
}

}  // namespace
