// The keyboard's type-ahead buffer, as the hosts fill it and the program empties it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/key.h"

namespace platform {

// The PC keyboard buffer: it holds kTypeAheadKeys keys; a key pressed when it is full is
// dropped (the PC beeped).
class TypeAheadBuffer {
 public:
  void push(Key key) {
    if (!full()) keys_.push_back(key);
  }
  std::optional<Key> pop() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool empty() const { return keys_.empty(); }
  bool full() const { return keys_.size() >= kTypeAheadKeys; }
  std::size_t size() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace platform
