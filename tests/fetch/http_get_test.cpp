// The limits of a fetch, which the tests may lower but nothing may raise.
#include "hosts/fetch/http_get.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fetch {
namespace {

TEST(FetchLimits, TheTestsMayLowerThemOnly) {
  const Limits plain;
  // The table below repeats these two defaults as plain numbers, so a changed limit has to be
  // changed there too.
  EXPECT_EQ(plain.timeout_s, 20);
  EXPECT_EQ(plain.max_bytes, 64U << 20);
  struct Case {
    std::optional<std::string> timeout_s;
    std::optional<std::string> max_bytes;
    long timeout_got;
    std::uint64_t max_bytes_got;
  };
  // Only a whole number from 1 up to the default is taken. Zero, signs, fractions, exponents,
  // blanks, units and numbers too large to hold give the default, as do larger values: 67108865 is
  // one byte over 64 MiB and comes back as 67108864.
  const Case cases[] = {
      {std::nullopt, std::nullopt, 20, 64U << 20},
      {"1", "1048576", 1, 1U << 20},
      {"19", "67108863", 19, (64U << 20) - 1},
      {"20", "67108864", 20, 64U << 20},
      {"21", "67108865", 20, 64U << 20},  // never more than the program's own
      {"0", "0", 20, 64U << 20},
      {"-1", "-5", 20, 64U << 20},
      {"1.5", "1e6", 20, 64U << 20},
      {"", " 5", 20, 64U << 20},
      {"3s", "99999999999999999999999", 20, 64U << 20},
  };
  for (const Case& c : cases) {
    const Limits limits = limits_for(c.timeout_s, c.max_bytes);
    EXPECT_EQ(limits.timeout_s, c.timeout_got) << c.timeout_s.value_or("(unset)");
    EXPECT_EQ(limits.max_bytes, c.max_bytes_got) << c.max_bytes.value_or("(unset)");
    // Neither setting touches the number of redirects.
    EXPECT_EQ(limits.max_redirects, plain.max_redirects);
  }
}

TEST(FetchLimits, SizesAreSaidInMiBWhereTheyAreWhole) {
  EXPECT_EQ(size_text(64U << 20), "64 MiB");
  EXPECT_EQ(size_text(1U << 20), "1 MiB");
  EXPECT_EQ(size_text(1000000), "1000000 bytes");
  // 3 << 19 is one and a half MiB, not a whole number, so it is said in bytes.
  EXPECT_EQ(size_text(3U << 19), "1572864 bytes");
  EXPECT_EQ(size_text(1), "1 byte");
}

}  // namespace
}  // namespace fetch
