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

// Taking and typing keys by turns goes round the end of its store many times over.
TEST(TypeAheadBuffer, KeepsTheOrderAsItFillsAndEmptiesByTurns) {
  TypeAheadBuffer buffer;
  std::string typed;
  std::string taken;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 11; ++i) {
      const char c = static_cast<char>('A' + (round * 11 + i) % 26);
      if (!buffer.full()) typed += c;
      buffer.push(char_key(c));
    }
    for (int i = 0; i < 7; ++i) {
      if (const auto key = buffer.pop()) taken += static_cast<char>(key->ascii);
    }
  }
  while (const auto key = buffer.pop()) taken += static_cast<char>(key->ascii);
  EXPECT_EQ(taken, typed);
  EXPECT_GT(typed.size(), 3 * kTypeAheadKeys);
}

}  // namespace
}  // namespace platform
