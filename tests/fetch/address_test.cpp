// What --elements takes for an address, and the addresses refused before any fetch.
#include "hosts/fetch/address.h"

#include <gtest/gtest.h>

#include <string>

namespace fetch {
namespace {

// An address needs the scheme at the very start and both slashes after it. Other schemes, ftp and
// file among them, count as file names, so they never reach the fetch.
TEST(Address, HttpAndHttpsInAnyCaseAreAddressesAndTheRestFiles) {
  for (const char* address :
       {"https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle",
        "http://127.0.0.1:8080/sets.tle", "HTTPS://example.org/x", "Http://example.org/"}) {
    EXPECT_TRUE(is_address(address)) << address;
  }
  for (const char* file : {"sets.tle", "/tmp/http://x", "http:/x", "https:", "ftp://example.org/x",
                           "file:///etc/passwd", "./https://x", ""}) {
    EXPECT_FALSE(is_address(file)) << file;
  }
}

TEST(Address, OneThatCannotBeSentAsWrittenIsRefused) {
  struct Case {
    std::string address;
    const char* fault;  // empty: none
  };
  const Case cases[] = {
      {"https://celestrak.org/NORAD/elements/gp.php?GROUP=visual&FORMAT=tle", ""},
      {"http://[::1]:8080/x", ""},
      {"http://example.org/a b", "an address holds no blanks or control characters"},
      {"http://example.org/a\tb", "an address holds no blanks or control characters"},
      {"http://example.org/\n1 25544U", "an address holds no blanks or control characters"},
      {"http://example.org/\x7F", "an address holds no blanks or control characters"},
      {"http://", "the address names no host"},
      {"https:///sets.tle", "the address names no host"},
      {"http://?q", "the address names no host"},
      {"http://example.org/" + std::string(kLongestAddress, 'x'),
       "an address of more than 2000 characters"},
  };
  for (const Case& c : cases) {
    // No fault comes back as an empty optional, which value_or turns into the empty text of the
    // table.
    const auto fault = address_fault(c.address);
    EXPECT_EQ(fault.value_or(""), c.fault) << c.address;
  }
}

}  // namespace
}  // namespace fetch
