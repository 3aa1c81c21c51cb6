// The window host's frames: presenting the screen, and sleeping on the events until the
// next thing to do; hosts/pacing decides when.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "hosts/sdl/crisp_scale.h"
#include "hosts/sdl/letterbox.h"
#include "hosts/sdl/window_host.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace sdl {
namespace {

constexpr int kBytesPerTexel = 4;  // of the texture, 0x00RRGGBB

}  // namespace

pacing::FrameContent WindowHost::watch_screen(const platform::Screen& screen,
                                              Clock::time_point now) {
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
  if (frames_.due(watch_screen(screen, now), now)) {
    present(screen, now);
  } else {
    show_status(now);
  }
}

void WindowHost::show_status(Clock::time_point now) {
  if (const auto text = status_.due(now)) {
    SDL_SetWindowTitle(window_, pacing::window_title(*text).c_str());
  }
}

void WindowHost::present(const platform::Screen& screen, Clock::time_point now) {
  const pacing::FrameContent content = watch_screen(screen, now);
  const platform::RenderSize size = platform::render_size(screen);
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const Rect box = letterbox_4_3(out_w, out_h);
  const CrispScale scale = crisp_scale(size.width, size.height, box.w, box.h);
  const int width = size.width * scale.factor_x;
  const int height = size.height * scale.factor_y;
  if (texture_ == nullptr || width != texture_w_ || height != texture_h_ ||
      scale.linear != texture_linear_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // The display's own 32-bit format: the frame goes to the window without a conversion.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr)
      throw WindowError(std::string("cannot make the screen texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(texture_, scale.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    texture_w_ = width;
    texture_h_ = height;
    texture_linear_ = scale.linear;
  }
  void* texels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch_bytes) != 0)
    throw WindowError(std::string("cannot fill the screen texture: ") + SDL_GetError());
  auto* const out = static_cast<std::uint32_t*>(texels);
  const int out_pitch = pitch_bytes / kBytesPerTexel;
  if (scale.factor_x == 1 && scale.factor_y == 1) {
    platform::render_xrgb(screen, content.cursor, out, out_pitch);
  } else {
    native_.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    platform::render_xrgb(screen, content.cursor, native_.data(), size.width);
    enlarge_nearest(native_.data(), size.width, size.height, size.width, scale.factor_x,
                    scale.factor_y, out, out_pitch);
  }
  SDL_UnlockTexture(texture_);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);

  frames_.presented(content, now);
  show_status(now);
}

void WindowHost::present_blank() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

bool WindowHost::sleep_on_events(const platform::Screen& screen,
                                 std::optional<Clock::time_point> until, bool for_script) {
  const Clock::time_point now = Clock::now();
  const pacing::FrameContent content = watch_screen(screen, now);
  for (const auto also : {for_script ? script_arrival(now) : std::nullopt, status_.next_due()}) {
    if (also) until = until ? std::min(*until, *also) : *also;
  }
  const Clock::time_point wake =
      pacing::wake_time(now, until, frames_.next_frame(content), next_blink(screen, now));
  SDL_Event event;
  const int timeout_ms = pacing::sleep_timeout_ms(now, wake);
  if (x11_wait_.usable()) {
    if (SDL_PollEvent(&event) == 0) {
      x11_wait_.wait(timeout_ms);
      if (SDL_PollEvent(&event) == 0) return false;
    }
  } else if (SDL_WaitEventTimeout(&event, timeout_ms) == 0) {
    return false;
  }
  handle_event(event);
  return true;
}

}  // namespace sdl
