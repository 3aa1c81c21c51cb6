// The window host's frames: presenting the screen, and sleeping on the events until the
// next thing to do; hosts/pacing decides when.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/sdl/blink_change.h"
#include "hosts/sdl/crisp_scale.h"
#include "hosts/sdl/letterbox.h"
#include "hosts/sdl/window_host.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace sdl {
namespace {

// SDL gives a locked texture's pitch in bytes, while the drawing counts in 32-bit pixels.
constexpr int kBytesPerTexel = 4;  // of the texture, 0x00RRGGBB

}  // namespace

pacing::FrameContent WindowHost::watch_screen(const platform::Screen& screen,
                                              Clock::time_point now) {
  // The blink must hear of the screen and its generation before lit() is asked, so that the phase
  // belongs to this content.
  blink_.watch(&screen, screen.generation(), now);
  // A hidden cursor gives false in both phases, so the content stays equal while the blink runs
  // on.
  return {&screen, screen.generation(), screen.cursor_visible() && blink_.lit(now)};
}

std::optional<WindowHost::Clock::time_point> WindowHost::next_blink(const platform::Screen& screen,
                                                                    Clock::time_point now) const {
  // With the cursor hidden a blink changes nothing on the window, so there is no reason to wake
  // for it.
  if (!screen.cursor_visible()) return std::nullopt;
  return blink_.next_change(now);
}

// One clock reading serves the whole decision, so the blink phase tested is the one drawn. When no
// frame is due, the title is still brought up to date.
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

// Shows the screen in one of two ways. At a prompt it uses the two kept blink frames and, when the
// window still holds the same screen, copies only the area where they differ. Otherwise, or when
// no blink frame can be made, it draws the whole frame through texture_.
void WindowHost::present(const platform::Screen& screen, Clock::time_point now) {
  const pacing::FrameContent content = watch_screen(screen, now);
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const Rect box = letterbox_4_3(out_w, out_h);
  // A screen with the cursor on is a prompt, where the cursor may blink.
  SDL_Texture* frame = screen.cursor_visible() ? blink_frame(screen, content, box) : nullptr;
  // True only if the window still holds the last frame, at the same place and of the same screen
  // generation. Then the cursor is the one thing that can differ, and a partial copy gives a
  // complete picture.
  const bool shows_other_phase = window_kept_ && box == presented_box_ && last_presented_ &&
                                 last_presented_->screen == content.screen &&
                                 last_presented_->generation == content.generation;
  const std::optional<Rect> change =
      frame != nullptr && shows_other_phase ? blink_change(box) : std::nullopt;
  if (frame == nullptr) {
    draw_frame(screen, content, box);
    frame = texture_;
  }
  if (change) {
    // The window shows the other blink frame: only the change is drawn over it.
    const SDL_Rect from{change->x, change->y, change->w, change->h};
    // The change is measured from the box's corner, and the window adds the box's own offset: with
    // the box at 240,0 a change at 100,200 goes to 340,200.
    const SDL_Rect to{box.x + change->x, box.y + change->y, change->w, change->h};
    // An empty change copies nothing, but the steps below still run, so frames_ learns that this
    // content was shown.
    if (change->w > 0 && change->h > 0) SDL_RenderCopy(renderer_, frame, &from, &to);
  } else {
    // The bars beside or above the screen, where there are any.
    if (box.w != out_w || box.h != out_h) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
      SDL_RenderClear(renderer_);
    }
    const SDL_Rect dest{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, frame, nullptr, &dest);
  }
  SDL_RenderPresent(renderer_);

  last_presented_ = content;
  presented_box_ = box;
  // Partial drawing is allowed next time only if the renderer keeps the window's picture after
  // presenting.
  window_kept_ = renderer_keeps_window_;
  frames_.presented(content, now);
  show_status(now);
}

// Fills texture_ with the screen, enlarged by whole factors; the copy to the box does the
// remaining scaling. A native size of 640 by 400 with factors 2 and 3 makes a texture of 1280 by
// 1200. It draws nothing on the window itself.
void WindowHost::draw_frame(const platform::Screen& screen, const pacing::FrameContent& content,
                            const Rect& box) {
  const platform::RenderSize size = platform::render_size(screen);
  const CrispScale scale = crisp_scale(size.width, size.height, box.w, box.h);
  const int width = size.width * scale.factor_x;
  const int height = size.height * scale.factor_y;
  if (texture_ == nullptr || width != texture_w_ || height != texture_h_ ||
      scale.linear != texture_linear_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // The display's own 32-bit format: the frame goes to the window without a conversion.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    // texture_ has already taken the new value, so after a failure it is null and no longer points
    // to the destroyed texture.
    if (texture_ == nullptr)
      throw WindowError(std::string("cannot make the screen texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(texture_, scale.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    texture_w_ = width;
    texture_h_ = height;
    texture_linear_ = scale.linear;
  }
  void* texels = nullptr;
  int pitch_bytes = 0;
  // Locked texels are for writing only and may not hold the earlier picture, so each call writes
  // the whole frame.
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch_bytes) != 0)
    throw WindowError(std::string("cannot fill the screen texture: ") + SDL_GetError());
  auto* const out = static_cast<std::uint32_t*>(texels);
  // The pitch can be larger than the width, so rows must be stepped by it.
  const int out_pitch = pitch_bytes / kBytesPerTexel;
  if (scale.factor_x == 1 && scale.factor_y == 1) {
    platform::render_xrgb(screen, content.cursor, out, out_pitch);
  } else {
    // The buffer is a member so that its memory is used again from frame to frame.
    native_.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    platform::render_xrgb(screen, content.cursor, native_.data(), size.width);
    enlarge_nearest(native_.data(), size.width, size.height, size.width, scale.factor_x,
                    scale.factor_y, out, out_pitch);
  }
  SDL_UnlockTexture(texture_);
}

// Returns the kept frame for the content's cursor phase, drawing it only when the content or the
// box size has changed. Once both phases are drawn, a blink costs no new rendering. Null means
// that the caller must draw to the window without it.
SDL_Texture* WindowHost::blink_frame(const platform::Screen& screen,
                                     const pacing::FrameContent& content, const Rect& box) {
  BlinkFrame& held = blink_frames_[content.cursor ? 1 : 0];
  const bool same_size = held.texture != nullptr && held.w == box.w && held.h == box.h;
  if (same_size && held.content == content) return held.texture;
  if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
  if (!same_size) {
    if (held.texture != nullptr) SDL_DestroyTexture(held.texture);
    held = {};
    held.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                     box.w, box.h);
    if (held.texture == nullptr) return nullptr;  // drawn straight to the window instead
    held.w = box.w;
    held.h = box.h;
  }
  draw_frame(screen, content, box);
  // Cleared before the target is drawn on: if a step below fails, the half-made frame cannot pass
  // for a finished one. The stored change goes too, as it compared the picture now being replaced.
  held.content = {};
  blink_change_.reset();
  if (SDL_SetRenderTarget(renderer_, held.texture) != 0) return nullptr;
  const bool copied = SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0;
  // Must come before either return below, or later drawing would land in this texture instead of
  // the window.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!copied) return nullptr;
  const platform::RenderSize size = platform::render_size(screen);
  // blink_change compares the two phases in native pixels, so each frame keeps its own copy;
  // native_ is not filled when both factors are 1.
  held.native.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  platform::render_xrgb(screen, content.cursor, held.native.data(), size.width);
  // Set last, since this is what marks the picture and its native pixels as belonging together.
  held.content = content;
  return held.texture;
}

std::optional<Rect> WindowHost::blink_change(const Rect& box) {
  const BlinkFrame& dark = blink_frames_[0];
  const BlinkFrame& lit = blink_frames_[1];
  // Both frames must show the same screen, generation and box size. The null test keeps two
  // cleared frames from matching each other, and guards the dereference below.
  const bool both = dark.texture != nullptr && lit.texture != nullptr &&
                    dark.content.screen == lit.content.screen && dark.content.screen != nullptr &&
                    dark.content.generation == lit.content.generation && dark.w == box.w &&
                    dark.h == box.h && lit.w == box.w && lit.h == box.h;
  if (!both) return std::nullopt;
  // Worked out once per pair of frames and kept until blink_frame redraws either of them.
  if (!blink_change_) {
    const platform::RenderSize size = platform::render_size(*dark.content.screen);
    blink_change_ = changed_area(dark.native, lit.native, size.width, size.height, box);
  }
  return blink_change_;
}

void WindowHost::forget_blink_frames() {
  for (BlinkFrame& held : blink_frames_) {
    if (held.texture != nullptr) SDL_DestroyTexture(held.texture);
    held = {};
  }
  blink_change_.reset();
  // Without this the next present could still draw a mere change; now it draws the whole frame.
  window_kept_ = false;
}

void WindowHost::present_blank() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

// Sleeps until an event or the earliest reason to wake, and handles at most one event; others stay
// queued for the next call. False means that no event came, which can be well before `until`,
// since a due frame, a blink or a status text also ends the sleep.
bool WindowHost::sleep_on_events(const platform::Screen& screen,
                                 std::optional<Clock::time_point> until, bool for_script) {
  const Clock::time_point now = Clock::now();
  const pacing::FrameContent content = watch_screen(screen, now);
  for (const auto also : {for_script ? script_arrival(now) : std::nullopt, status_.next_due()}) {
    // Keeps the earliest of the times that exist: with `until` 50 ms away and a status text due in
    // 20 ms, it becomes 20 ms. If none exists it stays empty.
    if (also) until = until ? std::min(*until, *also) : *also;
  }
  const Clock::time_point wake =
      pacing::wake_time(now, until, frames_.next_frame(content), next_blink(screen, now));
  SDL_Event event;
  const int timeout_ms = pacing::sleep_timeout_ms(now, wake);
  if (x11_wait_.usable()) {
    // An event already queued is taken before waiting, or it would lie there until the wait ended.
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
