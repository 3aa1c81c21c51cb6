// The type-ahead buffer keeps 15 keys in order and drops the rest until keys are taken.
#include "platform/type_ahead_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(TypeAheadBuffer, HoldsFifteenKeysInOrderAndDropsTheSixteenth) {
  TypeAheadBuffer buffer;
  const std::string typed = "ABCDEFGHIJKLMNOP";  // sixteen
  for (char c : typed) buffer.push(char_key(c));
  EXPECT_EQ(buffer.size(), 15u);
  std::string taken;
  while (const auto key = buffer.pop()) taken += static_cast<char>(key->ascii);
  EXPECT_EQ(taken, typed.substr(0, 15));
  EXPECT_TRUE(buffer.empty());
  // Room again once keys are taken.
  buffer.push(kKeyUp);
  EXPECT_EQ(buffer.pop(), kKeyUp);
}

}  // namespace
}  // namespace platform
