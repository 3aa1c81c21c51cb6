// The window host's frames: presenting the screen, and sleeping on the events until the
// next thing to do; frame_timing.h decides when.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "hosts/sdl/letterbox.h"
#include "hosts/sdl/window_host.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace sdl {
namespace {

constexpr int kBytesPerTexel = 4;

}  // namespace

FrameContent WindowHost::watch_screen(const platform::Screen& screen, Clock::time_point now) {
  blink_.watch(&screen, screen.generation(), now);
  return {&screen, screen.generation(), screen.cursor_visible() && blink_.lit(now)};
}

std::optional<WindowHost::Clock::time_point> WindowHost::next_blink(const platform::Screen& screen,
                                                                    Clock::time_point now) const {
  if (!screen.cursor_visible()) return std::nullopt;
  return blink_.next_change(now);
}

void WindowHost::present_if_due(const platform::Screen& screen) {
  const Clock::time_point now = Clock::now();
  if (frames_.due(watch_screen(screen, now), now)) present(screen, now);
}

void WindowHost::present(const platform::Screen& screen, Clock::time_point now) {
  const FrameContent content = watch_screen(screen, now);
  const platform::RenderSize size = platform::render_size(screen);
  if (texture_ == nullptr || size.width != texture_w_ || size.height != texture_h_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // The display's own 32-bit format: the frame goes to the window without a conversion.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 size.width, size.height);
    if (texture_ == nullptr)
      throw WindowError(std::string("cannot make the screen texture: ") + SDL_GetError());
    texture_w_ = size.width;
    texture_h_ = size.height;
  }
  void* texels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch_bytes) != 0)
    throw WindowError(std::string("cannot fill the screen texture: ") + SDL_GetError());
  platform::render_xrgb(screen, content.cursor, static_cast<std::uint32_t*>(texels),
                        pitch_bytes / kBytesPerTexel);
  SDL_UnlockTexture(texture_);
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const Rect box = letterbox_4_3(out_w, out_h);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);

  frames_.presented(content, now);
}

void WindowHost::present_blank() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

bool WindowHost::sleep_on_events(const platform::Screen& screen,
                                 std::optional<Clock::time_point> until) {
  const Clock::time_point now = Clock::now();
  const FrameContent content = watch_screen(screen, now);
  const Clock::time_point wake =
      wake_time(now, until, frames_.next_frame(content), next_blink(screen, now));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, sleep_timeout_ms(now, wake)) == 0) return false;
  handle_event(event);
  return true;
}

}  // namespace sdl
