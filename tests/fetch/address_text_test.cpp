// Which text an address gives without a server: a fresh copy without asking the network,
// an older one (or a fresh one with --refresh) only once the address cannot be reached,
// and nothing from a copy of another address. The address is a port on 127.0.0.1 that
// nothing listens on; the tests with a server are tests/cli/elements_address*.sh.
#include "hosts/fetch/address_text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "headless/temp_dir.h"
#include "hosts/fetch/copy_file.h"

namespace fetch {
namespace {

namespace fs = std::filesystem;

// A port that was free a moment ago: a connection to it is refused at once.
int closed_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Takes any text but "refuse", and keeps what it was given last.
class Collector : public TextReader {
 public:
  void begin() override {
    text.clear();
    ++begun;
  }
  bool feed(std::string_view piece) override {
    text += piece;
    return true;
  }
  std::optional<std::string> refusal() override {
    if (text == "refuse\n") return std::string("line 1: refused");
    return std::nullopt;
  }
  std::string text;
  int begun = 0;
};

class AddressTextTest : public ::testing::Test {
 protected:
  AddressTextTest() : address_("http://127.0.0.1:" + std::to_string(closed_port()) + "/sets.tle") {
    fetching_.cache_folder = dir_.path() / "znq41";
    fetching_.limits.timeout_s = 5;
    fetching_.now_s = 2e9;
    fs::create_directories(*fetching_.cache_folder);
  }

  fs::path copy() const { return *fetching_.cache_folder / copy_name(address_); }
  // A copy of `address` written `age_s` before the clock's reading.
  void put_copy(const std::string& address, const std::string& text, double age_s) {
    std::ofstream(copy(), std::ios::binary) << copy_header(address) << text;
    const auto written = static_cast<std::time_t>(fetching_.now_s - age_s);
    const struct timespec times[2] = {{written, 0}, {written, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, copy().c_str(), times, 0), 0);
  }

  headless_test::TempDir dir_;
  std::string address_;
  Fetching fetching_;
};

TEST_F(AddressTextTest, AFreshCopyIsTakenWithoutAskingTheNetwork) {
  put_copy(address_, "sets\n", 25 * 60);
  Collector reader;
  const AddressText text = read_address(address_, fetching_, reader);
  EXPECT_TRUE(text.taken) << text.error;
  EXPECT_EQ(reader.text, "sets\n");
  EXPECT_EQ(reader.begun, 1);  // had it fetched, the refused connection would say so
  ASSERT_EQ(text.notes.size(), 1U);
  EXPECT_EQ(text.notes[0], "using the copy of " + address_ +
                               " fetched 25 minutes ago (--refresh fetches it anew)");
}

TEST_F(AddressTextTest, AnOlderCopyOrRefreshTakesTheCopyOnlyWhenTheFetchFails) {
  struct Case {
    const char* what;
    double age_s;
    bool refresh;
    const char* age;
  };
  const Case cases[] = {
      {"two hours old", kFreshCopyS, false, "2.0 hours ago"},
      {"three days old", 3 * 86400, false, "3.0 days ago"},
      {"fresh, with --refresh", 600, true, "10 minutes ago"},
      {"from the future", -3600, false, "less than a minute ago"},
  };
  for (const Case& c : cases) {
    put_copy(address_, "sets\n", c.age_s);
    fetching_.refresh = c.refresh;
    Collector reader;
    const AddressText text = read_address(address_, fetching_, reader);
    EXPECT_TRUE(text.taken) << c.what << ": " << text.error;
    EXPECT_EQ(reader.text, "sets\n") << c.what;
    EXPECT_EQ(reader.begun, 2) << c.what;  // the fetch, then the copy
    ASSERT_EQ(text.notes.size(), 1U) << c.what;
    const std::string expected = "using the copy of " + address_ + " fetched " + c.age +
                                 ": the address cannot be reached (Failed to connect to";
    EXPECT_EQ(text.notes[0].rfind(expected, 0), 0U) << c.what << ": " << text.notes[0];
  }
}

TEST_F(AddressTextTest, WithoutAUsableCopyTheFetchsFailureIsTheAnswer) {
  struct Case {
    const char* what;
    std::optional<std::string> copy_of;  // nothing: no copy
    double age_s;
  };
  const Case cases[] = {
      {"no copy", std::nullopt, 0},
      {"another address's copy, fresh", "http://127.0.0.1:1/other.tle", 60},
      {"another address's copy, old", "http://127.0.0.1:1/other.tle", 86400},
  };
  for (const Case& c : cases) {
    fs::remove(copy());
    if (c.copy_of) put_copy(*c.copy_of, "sets\n", c.age_s);
    Collector reader;
    const AddressText text = read_address(address_, fetching_, reader);
    EXPECT_FALSE(text.taken) << c.what;
    EXPECT_EQ(text.error.rfind("cannot be fetched: Failed to connect to 127.0.0.1", 0), 0U)
        << c.what << ": " << text.error;
    EXPECT_TRUE(text.notes.empty()) << c.what;
    EXPECT_EQ(fs::exists(copy()), c.copy_of.has_value()) << c.what;  // left as it was
  }
}

TEST_F(AddressTextTest, ACopyTheReaderRefusesIsRefusedWithItsWords) {
  put_copy(address_, "refuse\n", 60);
  Collector reader;
  const AddressText text = read_address(address_, fetching_, reader);
  EXPECT_FALSE(text.taken);
  EXPECT_EQ(text.error, "line 1: refused");
  EXPECT_EQ(text.notes.size(), 1U);  // which copy it was
}

TEST_F(AddressTextTest, AnAddressThatCannotBeSentIsRefusedBeforeAnything) {
  Collector reader;
  const AddressText text = read_address("http://127.0.0.1/a b", fetching_, reader);
  EXPECT_FALSE(text.taken);
  EXPECT_EQ(text.error, "an address holds no blanks or control characters");
  EXPECT_EQ(reader.begun, 0);
}

}  // namespace
}  // namespace fetch
