// The keyboard's type-ahead buffer, as the hosts fill it and the program empties it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/key.h"

namespace platform {

// The PC keyboard buffer: it holds kTypeAheadKeys keys; a key pressed when it is full is
// dropped (the PC beeped).
class TypeAheadBuffer {
 public:
  void push(Key key) {
    if (full()) return;
    keys_[(first_ + count_) % kTypeAheadKeys] = key;
    ++count_;
  }
  std::optional<Key> pop() {
    if (empty()) return std::nullopt;
    const Key key = keys_[first_];
    first_ = (first_ + 1) % kTypeAheadKeys;
    --count_;
    return key;
  }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ >= kTypeAheadKeys; }
  std::size_t size() const { return count_; }

 private:
  // A ring, as the BIOS keeps it: the keys stay where they were stored.
  std::array<Key, kTypeAheadKeys> keys_{};
  std::size_t first_ = 0;  // the oldest key
  std::size_t count_ = 0;
};

}  // namespace platform
