// The browser host's keyboard calls, frames and tracking hooks.
#include "hosts/web/page_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/screen.h"

namespace web {
namespace {

using std::chrono::duration;
using std::chrono::duration_cast;

double to_ms(pacing::HostClock::duration d) {
  return duration<double, std::milli>(d).count();
}

}  // namespace

PageHost::PageHost(Page& page) : page_(page), blink_(now()) {}

pacing::TimePoint PageHost::now() {
  return pacing::TimePoint{pacing::HostClock::duration{std::llround(page_.now_ms() * 1000.0)}};
}

KeyAction PageHost::key_down(const KeyEvent& event) {
  const KeyMeaning meaning = key_meaning(event);
  if (meaning.action == KeyAction::none) return meaning.action;
  locks_ = static_cast<std::uint8_t>((locks_ & ~kLockBits) | lock_bits(event));
  blink_.restart(now());
  if (meaning.action == KeyAction::insert && !event.repeat) locks_ ^= kInsertBit;
  if (meaning.action == KeyAction::type) {
    if (typed_ < typed_first_.size()) {
      typed_first_.push_back(meaning.key);
    } else {
      buffer_.push(meaning.key);
    }
  }
  return meaning.action;
}

void PageHost::type_first(std::vector<platform::Key> keys, std::string object_line) {
  typed_first_ = std::move(keys);
  typed_ = 0;
  status_.set_object(std::move(object_line));
}

void PageHost::type_ahead() {
  while (typed_ < typed_first_.size() && !buffer_.full()) buffer_.push(typed_first_[typed_++]);
}

// A poll shows nothing: the browser would paint it only at its next turn, by when the
// program may have drawn more (the catch-up's end, then Slow mode's first step at once).
std::optional<platform::Key> PageHost::poll_key(const platform::Screen&) {
  type_ahead();
  return buffer_.pop();
}

platform::Key PageHost::read_key(const platform::Screen& screen) {
  for (;;) {
    type_ahead();
    if (const auto key = buffer_.pop()) return *key;
    sleep_until(screen, now() + pacing::kFrameInterval);
  }
}

bool PageHost::wait_for_key(const platform::Screen& screen, double timeout_s) {
  const pacing::TimePoint until = now() + duration_cast<pacing::HostClock::duration>(
                                              duration<double>(std::max(0.0, timeout_s)));
  for (;;) {
    type_ahead();
    if (!buffer_.empty()) return true;
    if (now() >= until) return false;
    sleep_until(screen, until);
  }
}

// The status tells of the catch-up at once: a short one may show no frame before its end.
void PageHost::catch_up_started(double minutes) {
  status_.catch_up_started(minutes);
  const pacing::TimePoint t = now();
  frames_.start_catch_up(t, status_.catch_up_cycles_left());
  show_status(t);
}

// The cycle learns first whether it ends with a frame, so that only the cycles a frame
// shows write the clock rows.
platform::CatchUpSight PageHost::catch_up_sight() {
  catch_up_frame_due_ = frames_.catch_up_due(now(), status_.catch_up_cycles_left());
  return catch_up_frame_due_ ? platform::CatchUpSight::shown : platform::CatchUpSight::unshown;
}

void PageHost::phase_changed(platform::ProgramPhase phase) {
  status_.phase_changed(phase);
  page_.show_phase(phase);
  show_status(now());
}

void PageHost::tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) {
  status_.cycle_done(pace);
  switch (pace) {
    case platform::CyclePace::catch_up: {
      if (!catch_up_frame_due_) return;
      catch_up_frame_due_ = false;
      const pacing::TimePoint started = now();
      present(screen, started);
      // The browser's turn includes painting the canvas, which may take longer than the
      // cycles of a frame: the frames keep to a share of the time.
      page_.sleep_ms(0);
      frames_.catch_up_presented(started, now());
      break;
    }
    case platform::CyclePace::quick: {
      const pacing::TimePoint shown = now();
      present(screen, shown);
      page_.sleep_ms(to_ms(frames_.next_quick_slot(shown) - shown));
      break;
    }
    case platform::CyclePace::slow:
      break;  // its waits present
  }
}

void PageHost::slow_wait(const platform::Screen& screen, double seconds_to_step) {
  status_.slow_wait(seconds_to_step);
  if (!buffer_.empty()) return;
  const pacing::TimePoint t = now();
  sleep_until(screen, t + duration_cast<pacing::HostClock::duration>(
                              duration<double>(std::max(0.0, seconds_to_step))));
}

void PageHost::program_ended(const platform::Screen& screen) {
  // Nothing more is typed: the last frame shows no cursor.
  page_.show(screen, false);
}

pacing::FrameContent PageHost::watch(const platform::Screen& screen, pacing::TimePoint t) {
  blink_.watch(&screen, screen.generation(), t);
  return {&screen, screen.generation(), screen.cursor_visible() && blink_.lit(t)};
}

void PageHost::present_if_due(const platform::Screen& screen) {
  const pacing::TimePoint t = now();
  if (gate_.due(watch(screen, t), t)) {
    present(screen, t);
  } else {
    show_status(t);
  }
}

void PageHost::present(const platform::Screen& screen, pacing::TimePoint t) {
  const pacing::FrameContent frame = watch(screen, t);
  page_.show(screen, frame.cursor);
  gate_.presented(frame, t);
  show_status(t);
}

void PageHost::show_status(pacing::TimePoint t) {
  if (const auto text = status_.due(t)) page_.show_status(*text);
}

// What is due goes out first, for the browser to paint in its turn. A key ends the sleep, as
// it ends the window's wait for events; so does a frame held back by the rate limit, which
// goes out as soon as it may.
void PageHost::sleep_until(const platform::Screen& screen, pacing::TimePoint until) {
  present_if_due(screen);
  const pacing::TimePoint t = now();
  pacing::TimePoint wake = std::min(until, t + pacing::kFrameInterval);
  if (const auto frame = gate_.next_frame(watch(screen, t))) wake = std::min(wake, *frame);
  page_.sleep_ms_or_key(to_ms(std::max(wake - t, pacing::HostClock::duration{0})));
}

}  // namespace web
