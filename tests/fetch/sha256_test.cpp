// SHA-256 against FIPS 180's examples, and lengths about the padding's block boundaries
// (55 and 56 bytes: one block or two) against Python's hashlib.
#include "hosts/fetch/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace fetch {
namespace {

// Builds the bytes 0, 1, 2 and on up to count - 1, so first_bytes(3) is 00 01 02. Up to a count of
// 128 each value also fits a signed char. The first byte is a zero, so the message has to travel
// with its length, as std::string does, and not as a C string.
std::string first_bytes(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(Sha256, GivesTheDigestsOfKnownMessages) {
  struct Case {
    std::string message;
    const char* digest;
  };
  // Padding adds at least nine bytes, a 0x80 marker and an eight-byte length, up to a multiple of
  // 64. So 55 + 9 = 64 fits one block while 56 + 9 = 65 takes two; likewise 119 + 9 = 128 fits two
  // and 120 needs a third.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnop"
       "qrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {first_bytes(55), "463eb28e72f82e0a96c0a4cc53690c571281131f672aa229e0d45ae59b598b59"},
      {first_bytes(56), "da2ae4d6b36748f2a318f23e7ab1dfdf45acdc9d049bd80e59de82a60895f562"},
      {first_bytes(63), "29af2686fd53374a36b0846694cc342177e428d1647515f078784d69cdb9e488"},
      {first_bytes(64), "fdeab9acf3710362bd2658cdc9a29e8f9c757fcf9811603a8c447cd1d9151108"},
      {first_bytes(65), "4bfd2c8b6f1eec7a2afeb48b934ee4b2694182027e6d0fc075074f2fabb31781"},
      {first_bytes(119), "da18797ed7c3a777f0847f429724a2d8cd5138e6ed2895c3fa1a6d39d18f7ec6"},
      {first_bytes(120), "f52b23db1fbb6ded89ef42a23ce0c8922c45f25c50b568a93bf1c075420bbb7c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sha256_hex(c.message), c.digest) << c.message.size() << " bytes";
  }
}

}  // namespace
}  // namespace fetch
