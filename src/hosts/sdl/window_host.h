// The window host: the program as users run it, in an SDL2 window.
//
// Frames are presented from within the keyboard calls, at most 60 a second and only when
// the screen or the cursor's blink phase has changed. While the program waits for a key
// the host sleeps on SDL's event queue, waking for the next blink or a frame held back by
// the rate limit, so a prompt costs next to no CPU. The cursor blinks for 10 s after the
// last key or screen change and then stays lit, as desktop terminals do, so a prompt left
// alone presents nothing at all. Closing the window throws HostStop{0}.
//
// Tracking: a Slow-mode wait poll that finds nothing sleeps up to 10 ms on the events.
// Quick mode shows every cycle, one per frame on a 1/60 s grid (an hour of mission time a
// second). The catch-up is not paced: it presents, and takes in events, once per 1/60 s.
//
// Drawing uses SDL's software renderer unless the user's SDL_RENDER_DRIVER asks for
// another: the screen is small, and no GL library gets loaded for it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "hosts/sdl/frame_timing.h"
#include "hosts/sdl/lock_state.h"
#include "hosts/sdl/window_events.h"
#include "platform/host.h"
#include "platform/type_ahead_buffer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sdl {

constexpr const char* kWindowTitle = "ZNQ41";
constexpr int kInitialWidth = 960;  // 4:3
constexpr int kInitialHeight = 720;
constexpr std::chrono::milliseconds kIdleSleep{10};  // longest sleep of a Slow-mode poll

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WindowHost final : public platform::Host {
 public:
  WindowHost();  // throws WindowError when no window can be opened
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  std::optional<platform::Key> poll_key(const platform::Screen& screen) override;
  platform::Key read_key(const platform::Screen& screen) override;
  bool wait_for_key(const platform::Screen& screen, double timeout_s) override;
  platform::ClockReading clock() override;
  std::uint8_t read_lock_byte() override { return locks_.read(); }
  void write_lock_byte(std::uint8_t value) override { locks_.write(value); }

  void track_started() override;
  bool shows_catch_up_cycle() override;
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override;
  void idle(const platform::Screen& screen) override;

 private:
  using Clock = FrameClock;

  void handle_waiting_events();
  void handle_event(const SDL_Event& event);
  void toggle_full_screen();

  void show_quick_cycle(const platform::Screen& screen);
  void show_catch_up(const platform::Screen& screen);
  // Takes in events, sleeping on them, until `until`.
  void wait_until(const platform::Screen& screen, Clock::time_point until);

  // The frame `screen` gives at `now`; a new screen first restarts the blink, cursor lit.
  FrameContent watch_screen(const platform::Screen& screen, Clock::time_point now);
  std::optional<Clock::time_point> next_blink(const platform::Screen& screen,
                                              Clock::time_point now) const;
  void present_if_due(const platform::Screen& screen);
  void present(const platform::Screen& screen, Clock::time_point now);
  void present_blank();
  // Sleeps until an event comes (handled, true), a frame or blink falls due, or `until`
  // is reached.
  bool sleep_on_events(const platform::Screen& screen, std::optional<Clock::time_point> until);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0;
  int texture_h_ = 0;

  platform::TypeAheadBuffer buffer_;
  LockState locks_;

  CursorBlink blink_{Clock::now()};  // a key restarts it too
  FrameGate frames_;
  FrameGrid tracking_frames_;
  bool catch_up_frame_due_ = false;  // this catch-up cycle ends with a frame
  int catch_up_cycles_unread_ = 0;   // since the catch-up last read the clock
};

}  // namespace sdl
