// The browser host's keyboard calls, frames and tracking hooks.
#include "hosts/web/page_host.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace web {

PageHost::PageHost(Page& page) : page_(page), blink_epoch_ms_(page.now_ms()) {}

KeyAction PageHost::key_down(const KeyEvent& event) {
  const KeyMeaning meaning = key_meaning(event);
  if (meaning.action == KeyAction::none) return meaning.action;
  locks_ = static_cast<std::uint8_t>((locks_ & ~kLockBits) | lock_bits(event));
  blink_epoch_ms_ = page_.now_ms();
  if (meaning.action == KeyAction::insert && !event.repeat) locks_ ^= kInsertBit;
  if (meaning.action == KeyAction::type) buffer_.push(meaning.key);
  return meaning.action;
}

std::optional<platform::Key> PageHost::poll_key(const platform::Screen& screen) {
  present_if_due(screen);
  return buffer_.pop();
}

platform::Key PageHost::read_key(const platform::Screen& screen) {
  for (;;) {
    present_if_due(screen);
    if (const auto key = buffer_.pop()) return *key;
    sleep_until(screen, page_.now_ms() + kFrameIntervalMs);
  }
}

bool PageHost::wait_for_key(const platform::Screen& screen, double timeout_s) {
  const double until_ms = page_.now_ms() + std::max(0.0, timeout_s) * 1000.0;
  for (;;) {
    present_if_due(screen);
    if (!buffer_.empty()) return true;
    const double now_ms = page_.now_ms();
    if (now_ms >= until_ms) return false;
    sleep_until(screen, std::min(until_ms, now_ms + kFrameIntervalMs));
  }
}

// The cycle learns first whether it ends with a frame, so that only the cycles a frame
// shows write the clock rows. A catch-up cycle takes about a microsecond: reading the
// page's clock at each one would cost a good part of that.
bool PageHost::shows_catch_up_cycle() {
  catch_up_frame_due_ = ++catch_up_cycles_ % kCatchUpClockStride == 0 && page_.now_ms() >= slot_ms_;
  return catch_up_frame_due_;
}

void PageHost::tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) {
  if (pace == platform::CyclePace::catch_up) {
    if (!catch_up_frame_due_) return;
    catch_up_frame_due_ = false;
  }
  const double now_ms = page_.now_ms();
  switch (pace) {
    case platform::CyclePace::catch_up: {
      present(screen, now_ms);
      page_.sleep_ms(0);
      // The browser's turn includes painting the canvas, which may take longer than the
      // cycles of a frame: the frames keep to a share of the time.
      const double done_ms = page_.now_ms();
      slot_ms_ =
          done_ms + std::max(kFrameIntervalMs, (done_ms - now_ms) * platform::kCatchUpWorkPerFrame);
      break;
    }
    case platform::CyclePace::quick:
      // A steady 60 a second; after a slow frame the grid starts again from now rather
      // than rushing frames out to make up for it.
      present(screen, now_ms);
      slot_ms_ = std::max(slot_ms_ + kFrameIntervalMs, now_ms);
      page_.sleep_ms(slot_ms_ - now_ms);
      break;
    case platform::CyclePace::slow:
      break;  // its wait polls present
  }
}

void PageHost::idle(const platform::Screen& screen) {
  if (!buffer_.empty()) return;
  page_.sleep_ms(kIdleSleepMs);
  present_if_due(screen);
}

void PageHost::program_ended(const platform::Screen& screen) {
  // Nothing more is typed: the last frame shows no cursor.
  page_.show(screen, false);
}

PageHost::Shown PageHost::watch(const platform::Screen& screen, double now_ms) {
  if (!shown_ || shown_->screen != &screen || shown_->generation != screen.generation()) {
    blink_epoch_ms_ = now_ms;
  }
  const double since_ms = now_ms - blink_epoch_ms_;
  const bool lit =
      since_ms >= kBlinkTimeMs || std::fmod(std::floor(since_ms / kBlinkHalfPeriodMs), 2.0) == 0.0;
  return {&screen, screen.generation(), screen.cursor_visible() && lit};
}

void PageHost::present_if_due(const platform::Screen& screen) {
  const double now_ms = page_.now_ms();
  const Shown frame = watch(screen, now_ms);
  if (shown_ && frame == *shown_) return;
  if (shown_ && now_ms - last_present_ms_ < kFrameIntervalMs) return;
  present(screen, now_ms);
}

void PageHost::present(const platform::Screen& screen, double now_ms) {
  const Shown frame = watch(screen, now_ms);
  page_.show(screen, frame.cursor);
  shown_ = frame;
  last_present_ms_ = now_ms;
}

void PageHost::sleep_until(const platform::Screen& screen, double until_ms) {
  page_.sleep_ms(std::max(0.0, until_ms - page_.now_ms()));
  present_if_due(screen);
}

}  // namespace web
