// printf's "%.9g" and "%.0f" as the program writes them against the C library's own: random
// singles and doubles of every magnitude, whole doubles, the exact halves and the numbers
// nearest to halves of the ninth digit, and the edges of the format.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "platform/printf_format.h"

namespace {

#ifdef NDEBUG
constexpr int kScale = 1;
#else
constexpr int kScale = 20;  // unoptimised and sanitized builds check a twentieth
#endif
constexpr int kRandomNumbers = 1'000'000 / kScale;  // of each format
constexpr int kRandomShards = 4;
constexpr int kWholeNumbers = 200'000 / kScale;
constexpr int kHalves = 50'000 / kScale;
constexpr int kNeighbours = 2;        // numbers either side of a half
constexpr int kEdgeNeighbours = 64;   // numbers either side of a power of ten or an edge
constexpr int kSubnormalEdge = 4096;  // the smallest and largest subnormals taken
constexpr int kTraceDigits = 9;
constexpr int kMostDigits = 17;  // enough to tell every double apart
constexpr std::uint32_t kSeed = 20261221;
constexpr int kShownFailures = 10;

class PrintfCheck {
 public:
  void general(double value, int significant = kTraceDigits) {
    char expected[512];
    std::snprintf(expected, sizeof expected, "%.*g", significant, value);
    std::string got;
    platform::append_general_format(got, value, significant);
    compare(value, "%." + std::to_string(significant) + "g", got, expected);
  }

  // A whole number below 2^53, in both of the forms the trace may give it.
  void whole(double value) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.0f", value);
    std::string got;
    platform::append_whole_number(got, value);
    compare(value, "%.0f", got, expected);
    general(value);
  }

  template <class Binary>
  void around(Binary value, int neighbours, int significant = kTraceDigits) {
    Binary below = value;
    Binary above = value;
    general(value, significant);
    for (int i = 0; i < neighbours; ++i) {
      below = std::nextafter(below, -std::numeric_limits<Binary>::infinity());
      above = std::nextafter(above, std::numeric_limits<Binary>::infinity());
      general(below, significant);
      general(above, significant);
    }
  }

  void expect_no_mismatch() const {
    EXPECT_EQ(mismatches_, 0) << "of " << checked_ << " numbers checked";
    EXPECT_GT(checked_, 0);
  }

 private:
  void compare(double value, const std::string& what, const std::string& got,
               std::string_view expected) {
    ++checked_;
    if (got == expected || ++mismatches_ > kShownFailures) return;
    ADD_FAILURE() << what << " of the double with bits 0x" << std::hex
                  << std::bit_cast<std::uint64_t>(value) << std::dec << ": \"" << got
                  << "\", expected \"" << expected << '"';
  }

  long checked_ = 0;
  long mismatches_ = 0;
};

// Shards of random bit patterns, each a test of its own so that they run side by side.
class RandomBits : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomBits, SinglesAndDoublesOfEveryMagnitude) {
  PrintfCheck check;
  std::mt19937_64 random(kSeed + GetParam());
  for (int i = 0; i < kRandomNumbers / kRandomShards; ++i) {
    const std::uint64_t bits = random();
    check.general(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits))));
    check.general(std::bit_cast<double>(bits));
  }
  check.expect_no_mismatch();
}

INSTANTIATE_TEST_SUITE_P(PrintfFormatExact, RandomBits,
                         testing::Range(std::uint32_t{0}, std::uint32_t{kRandomShards}));

TEST(PrintfFormatExact, WholeDoublesOfEveryLength) {
  PrintfCheck check;
  std::mt19937_64 random(kSeed);
  std::uniform_int_distribution<int> shift(11, 63);  // below 2^53
  for (int i = 0; i < kWholeNumbers; ++i) {
    const auto magnitude = static_cast<double>(random() >> shift(random));
    check.whole(magnitude);
    check.whole(-magnitude);
  }
  for (const double edge : {0.0, -0.0, 1.0, 999999999.0, 1e9, 9007199254740991.0}) {
    check.whole(edge);
  }
  check.expect_no_mismatch();
}

// Numbers whose exact value ends in a 5 right after the kept digits, at every count of
// digits: an odd number of 2^-places has a 5 in its last decimal place. With their
// neighbours, whose digits after that 5 are all nines or zeros for a long way.
TEST(PrintfFormatExact, ExactHalvesRoundToEven) {
  PrintfCheck check;
  std::mt19937_64 random(kSeed);
  std::uniform_int_distribution<int> places(1, 40);
  std::uniform_int_distribution<int> bits(1, 53);
  for (int i = 0; i < kHalves / kMostDigits; ++i) {
    const std::uint64_t odd = (random() >> (64 - bits(random))) | 1;
    const double half = std::ldexp(static_cast<double>(odd), -places(random));
    const auto single_half =
        static_cast<float>(std::ldexp(static_cast<double>(odd & 0xffffff), -places(random)));
    for (int digits = 1; digits <= kMostDigits; ++digits) {
      check.around(half, 1, digits);
      check.around(single_half, 1, digits);
    }
  }
  // Ten-digit whole numbers that end in 5, and such numbers times powers of ten.
  std::uniform_int_distribution<std::uint64_t> nine_digits(100000000, 999999999);
  for (int i = 0; i < kHalves; ++i) {
    check.general(static_cast<double>(nine_digits(random) * 10 + 5) * std::pow(10.0, i % 7));
  }
  check.expect_no_mismatch();
}

// The doubles and singles nearest to halves of the ninth digit at every magnitude, where a
// wrong digit far down would round the other way, and nines that round up to a new
// leading digit (and from fixed to exponent form at 10^9, from exponent to fixed at 10^-4).
TEST(PrintfFormatExact, NearestToHalvesOfTheNinthDigit) {
  PrintfCheck check;
  std::mt19937_64 random(kSeed);
  std::uniform_int_distribution<int> nine_digits(100000000, 999999999);
  std::uniform_int_distribution<int> power(-323, 307);
  std::uniform_int_distribution<int> single_power(-45, 38);
  for (int i = 0; i < kHalves; ++i) {
    const double digits = (nine_digits(random) + 0.5) / 1e8;  // 1.000000005 to 9.999999995
    check.around(digits * std::pow(10.0, power(random)), kNeighbours);
    check.around(static_cast<float>(digits * std::pow(10.0, single_power(random))), kNeighbours);
  }
  for (int p = -323; p <= 307; ++p) {
    const double nines = 9.999999995 * std::pow(10.0, p);
    check.around(nines, kNeighbours);
    if (p >= -45 && p <= 38) check.around(static_cast<float>(nines), kNeighbours);
  }
  check.expect_no_mismatch();
}

TEST(PrintfFormatExact, EdgesOfTheFormat) {
  PrintfCheck check;
  for (const double edge :
       {0.0, -0.0, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::signaling_NaN(),
        std::bit_cast<double>(std::uint64_t{0xfff0000000000001})}) {
    check.general(edge);
    check.general(static_cast<double>(static_cast<float>(edge)));
  }
  for (const double edge :
       {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        static_cast<double>(std::numeric_limits<float>::max()),
        static_cast<double>(std::numeric_limits<float>::min()), platform::kExactWholeLimit, 0.5}) {
    check.around(edge, kEdgeNeighbours);
    check.around(-edge, kEdgeNeighbours);
  }
  for (std::uint64_t bits = 1; bits <= kSubnormalEdge; ++bits) {
    check.general(std::bit_cast<double>(bits));
    check.general(-std::bit_cast<double>(
        std::bit_cast<std::uint64_t>(std::numeric_limits<double>::min()) - bits));
    check.general(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits))));
  }
  for (int p = -323; p <= 308; ++p) {
    const double power = std::pow(10.0, p);
    check.around(power, kEdgeNeighbours);
    check.around(-power, kEdgeNeighbours);
    if (p >= -45 && p <= 38) check.around(static_cast<float>(power), kEdgeNeighbours);
  }
  for (int digits = 1; digits < 112; digits += 11) {
    check.around(0.1, 1, digits);
    check.around(std::numeric_limits<double>::denorm_min(), 1, digits);
  }
  check.expect_no_mismatch();
}

}  // namespace
