// The window host's start-up, keyboard calls, events and tracking hooks.
#include "hosts/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "hosts/script/civil_time.h"

namespace sdl {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw WindowError(what + ": " + SDL_GetError());
}

bool is_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software";
}

}  // namespace

WindowHost::WindowHost() {
  // Defaults only, so the user's SDL_RENDER_DRIVER (and the rest) still win. The software
  // renderer draws into the window's own surface; without the second hint SDL would show
  // that surface through a GL texture, and load the whole GL stack for it.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kInitialWidth, kInitialHeight, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    SDL_Quit();
    fail("cannot open the window");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    fail("cannot draw in the window");
  }
  // The stretch to 4:3 is rarely a whole multiple of the mode's pixels: a GPU smooths it
  // for free; in software, nearest keeps the frame cheap and the glyphs sharp.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY,
                          is_software(renderer_) ? "nearest" : "linear", SDL_HINT_DEFAULT);
  SDL_StartTextInput();
  present_blank();
  // Takes in the first focus event, which tells SDL the lock state the program reads first.
  handle_waiting_events();
}

WindowHost::~WindowHost() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::optional<platform::Key> WindowHost::poll_key(const platform::Screen& screen) {
  handle_waiting_events();
  present_if_due(screen);
  return buffer_.pop();
}

platform::Key WindowHost::read_key(const platform::Screen& screen) {
  for (;;) {
    handle_waiting_events();
    present_if_due(screen);
    if (const auto key = buffer_.pop()) return *key;
    sleep_on_events(screen, std::nullopt);
  }
}

bool WindowHost::wait_for_key(const platform::Screen& screen, double timeout_s) {
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, timeout_s)));
  for (;;) {
    handle_waiting_events();
    present_if_due(screen);
    if (!buffer_.empty()) return true;
    if (Clock::now() >= until) return false;
    sleep_on_events(screen, until);
  }
}

platform::ClockReading WindowHost::clock() {
  return script::local_time_now();
}

void WindowHost::track_started() {
  tracking_frames_.start(Clock::now());
}

void WindowHost::tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) {
  switch (pace) {
    case platform::CyclePace::catch_up:
      show_catch_up(screen);
      break;
    case platform::CyclePace::quick:
      show_quick_cycle(screen);
      break;
    case platform::CyclePace::slow:
      break;  // its wait polls present
  }
}

void WindowHost::idle(const platform::Screen& screen) {
  if (!buffer_.empty()) return;
  if (sleep_on_events(screen, Clock::now() + kIdleSleep)) handle_waiting_events();
  present_if_due(screen);
}

void WindowHost::show_quick_cycle(const platform::Screen& screen) {
  handle_waiting_events();
  const Clock::time_point now = Clock::now();
  present(screen, now);
  wait_until(screen, tracking_frames_.next_quick_slot(now));
}

// Only the clock is read, and that every 16th cycle; events and frames come once per
// 1/60 s, so the catch-up keeps the machine's pace. The cycle learns first whether it ends
// with a frame.
bool WindowHost::shows_catch_up_cycle() {
  if (++catch_up_cycles_unread_ < kCatchUpCyclesPerClockRead) return false;
  catch_up_cycles_unread_ = 0;
  catch_up_frame_due_ = tracking_frames_.catch_up_due(Clock::now());
  return catch_up_frame_due_;
}

void WindowHost::show_catch_up(const platform::Screen& screen) {
  if (!catch_up_frame_due_) return;
  catch_up_frame_due_ = false;
  handle_waiting_events();
  present(screen, Clock::now());
}

void WindowHost::wait_until(const platform::Screen& screen, Clock::time_point until) {
  while (Clock::now() < until) {
    if (sleep_on_events(screen, until)) handle_waiting_events();
  }
}

void WindowHost::handle_waiting_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle_event(event);
}

void WindowHost::handle_event(const SDL_Event& event) {
  const EventEffect effect = effect_of(event);
  if (effect.quit) throw platform::HostStop{0};
  if (effect.window_dirty) frames_.mark_window_dirty();
  if (effect.key_activity) blink_.restart(Clock::now());
  if (effect.toggle_full_screen) toggle_full_screen();
  if (effect.toggle_insert) locks_.toggle_insert();
  for (const platform::Key key : effect.keys) buffer_.push(key);
}

void WindowHost::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  frames_.mark_window_dirty();
}

}  // namespace sdl
