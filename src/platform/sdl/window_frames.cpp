// The window host's frames: when one is due, the cursor's blink, presenting, and sleeping
// on the events until the next thing to do.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/render.h"
#include "platform/screen.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/window_host.h"

namespace sdl {
namespace {

// Decides when the screen needs a new frame, draws it, and sets how long the host may sleep until
// the next one. The blink answers and frame_changed rest on the blink start that watch_screen
// keeps, so it runs first on each path here. present draws and then records what it drew, and
// frame_changed compares the screen with that record. sleep_on_events turns the frame limit, the
// next blink and the caller's deadline into one wait.
constexpr int kBytesPerPixel = 3;

}  // namespace

void WindowHost::watch_screen(const platform::Screen& screen, Clock::time_point now) {
  if (&screen == watched_screen_ && screen.generation() == watched_generation_) return;
  watched_screen_ = &screen;
  watched_generation_ = screen.generation();
  // Restarting the blink at each change puts the cursor in its first, visible phase, so it stays
  // lit while text keeps arriving.
  blink_epoch_ = now;
}

bool WindowHost::cursor_shown(const platform::Screen& screen, Clock::time_point now) const {
  if (!screen.cursor_visible()) return false;
  const Clock::duration since = now - blink_epoch_;
  // Even phases show the cursor: if the half period were 250 ms, 600 ms would give phase 2,
  // visible. From kBlinkTime on it stays lit.
  return since >= kBlinkTime || (since / kBlinkHalfPeriod) % 2 == 0;
}

std::optional<WindowHost::Clock::time_point> WindowHost::next_blink(const platform::Screen& screen,
                                                                    Clock::time_point now) const {
  const Clock::time_point steady = blink_epoch_ + kBlinkTime;
  if (!screen.cursor_visible() || now >= steady) return std::nullopt;
  const auto phases = (now - blink_epoch_) / kBlinkHalfPeriod;
  // On the same figures the next change is at 750 ms. The cap at steady matters because the cursor
  // turns solid there, even partway through a hidden phase.
  return std::min(blink_epoch_ + (phases + 1) * kBlinkHalfPeriod, steady);
}

bool WindowHost::frame_changed(const platform::Screen& screen, Clock::time_point now) const {
  return !presented_ || window_dirty_ || &screen != presented_screen_ ||
         screen.generation() != presented_generation_ ||
         cursor_shown(screen, now) != presented_cursor_;
}

void WindowHost::present_if_due(const platform::Screen& screen) {
  const Clock::time_point now = Clock::now();
  watch_screen(screen, now);
  if (!frame_changed(screen, now)) return;
  // A frame held back here is not lost: the record is unchanged, so frame_changed stays true and
  // sleep_on_events wakes when the interval ends.
  if (presented_ && now - last_present_ < kFrameInterval) return;
  present(screen, now);
}

void WindowHost::present(const platform::Screen& screen, Clock::time_point now) {
  watch_screen(screen, now);
  const bool cursor = cursor_shown(screen, now);
  const platform::RgbImage image = platform::render(screen, cursor);
  if (texture_ == nullptr || image.width != texture_w_ || image.height != texture_h_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 image.width, image.height);
    if (texture_ == nullptr)
      throw WindowError(std::string("cannot make the screen texture: ") + SDL_GetError());
    texture_w_ = image.width;
    texture_h_ = image.height;
  }
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * kBytesPerPixel);
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const Rect box = letterbox_4_3(out_w, out_h);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);

  // Recorded only after the drawing, so a throw from the texture step leaves the old record in
  // place.
  presented_ = true;
  presented_screen_ = &screen;
  presented_generation_ = screen.generation();
  presented_cursor_ = cursor;
  last_present_ = now;
  window_dirty_ = false;
}

void WindowHost::present_blank() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

bool WindowHost::sleep_on_events(const platform::Screen& screen,
                                 std::optional<Clock::time_point> until) {
  const Clock::time_point now = Clock::now();
  watch_screen(screen, now);
  Clock::time_point wake = std::min(until.value_or(now + kLongestSleep), now + kLongestSleep);
  if (frame_changed(screen, now)) wake = std::min(wake, last_present_ + kFrameInterval);
  if (const auto blink = next_blink(screen, now)) wake = std::min(wake, *blink);
  // Rounded up, so that a wake-up never comes before its deadline and spins.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
  SDL_Event event;
  // An overdue wake gives zero or less; the floor of 1 keeps that a short wait, as SDL takes -1 to
  // mean no time limit.
  if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(ms, 1))) == 0) {
    return false;
  }
  handle_event(event);
  return true;
}

}  // namespace sdl
