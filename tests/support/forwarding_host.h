// A host that hands every call on to another, for test hosts that watch or answer a few
// calls themselves and leave the rest to the scripted host.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host.h"

namespace test_support {

// Each override passes its arguments on unchanged and returns what the inner host answers. A
// derived host overrides the calls it cares about, and such an override replaces the forward: the
// inner host hears of the call only if the override passes it on through inner(). A virtual with a
// default body added to the base needs a forward here too, or calls to it stop at that default.
class ForwardingHost : public platform::Host {
 public:
  // Keeps a reference only, so the inner host must outlive this one.
  explicit ForwardingHost(platform::Host& inner) : inner_(inner) {}

  // The forwards are independent: a derived host that answers this call itself still leaves
  // read_key and wait_for_key to the inner host.
  std::optional<platform::Key> poll_key(const platform::Screen& s) override {
    return inner_.poll_key(s);
  }
  platform::Key read_key(const platform::Screen& s) override { return inner_.read_key(s); }
  bool wait_for_key(const platform::Screen& s, double t) override {
    return inner_.wait_for_key(s, t);
  }
  platform::ClockReading clock() override { return inner_.clock(); }
  std::uint8_t read_lock_byte() override { return inner_.read_lock_byte(); }
  void write_lock_byte(std::uint8_t value) override { inner_.write_lock_byte(value); }
  bool sets_keyboard_locks() const override { return inner_.sets_keyboard_locks(); }
  void phase_changed(platform::ProgramPhase phase) override { inner_.phase_changed(phase); }
  void track_started() override { inner_.track_started(); }
  void catch_up_started(double minutes) override { inner_.catch_up_started(minutes); }
  platform::CatchUpSight catch_up_sight() override { return inner_.catch_up_sight(); }
  int catch_up_unshown_run() override { return inner_.catch_up_unshown_run(); }
  bool may_look_before_next_panel() override { return inner_.may_look_before_next_panel(); }
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override {
    inner_.tracking_cycle_done(screen, pace);
  }
  void catch_up_cycles_done(const platform::Screen& screen, int count) override {
    inner_.catch_up_cycles_done(screen, count);
  }
  void slow_wait(const platform::Screen& screen, double seconds) override {
    inner_.slow_wait(screen, seconds);
  }
  void program_ended(const platform::Screen& screen) override { inner_.program_ended(screen); }

 protected:
  // Lets a derived host reach the wrapped one, to pass on a call it has overridden.
  platform::Host& inner() { return inner_; }

 private:
  platform::Host& inner_;
};

}  // namespace test_support
