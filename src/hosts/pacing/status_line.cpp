#include "hosts/pacing/status_line.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/number_text.h"

namespace pacing {
namespace {

constexpr std::string_view kProgramName = "ZNQ41";
// Plain ASCII: a program that sets no locale has Xlib convert a title in the C locale,
// which mangles anything else.
constexpr std::string_view kSeparator = " - ";
// A middle dot in UTF-8, for the page's line; the window's title turns it into a dash.
constexpr std::string_view kKeysDot = "\xC2\xB7";
constexpr std::string_view kAddedKeys = "F N P";
constexpr std::string_view kRealTrackKey = " T";

void append_added_keys(std::string& text, bool real_track) {
  text.append(" ").append(kKeysDot).append(" ").append(kAddedKeys);
  if (real_track) text.append(kRealTrackKey);
}

// Whole seconds, rounded up: the wait shows 1 s until the step comes, never 0.
std::int64_t whole_seconds(double seconds) {
  // 41.2 gives 42, while zero or a negative wait gives 1.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds)));
}

}  // namespace

std::string status_text(const Status& status) {
  std::string text;
  switch (status.mode) {
    case StatusMode::dialogue:
      return "Setting up the mission";
    case StatusMode::help:
      return "Help pages";
    case StatusMode::closing:
      return "Ending";
    case StatusMode::passes:
      return "Passes page";
    case StatusMode::quick:
      text = "Quick";
      append_added_keys(text, status.real_track);
      return text;
    case StatusMode::slow:
      text = "Slow: next step in ";
      platform::append_number(text, whole_seconds(status.seconds_to_step));
      text.append(" s");
      append_added_keys(text, status.real_track);
      return text;
    case StatusMode::catch_up:
      text = "Catching up: ";
      platform::append_number(text, std::min(status.caught_up, status.catch_up), ',');
      text.append(" of ");
      platform::append_number(text, status.catch_up, ',');
      text.append(" minutes");
      return text;
  }
  assert(false && "a status mode without its text");
  return text;
}

std::string with_note(std::string_view status, std::string_view note) {
  std::string text(status);
  if (!note.empty()) text.append(kSeparator).append(note);
  return text;
}

std::string window_title(std::string_view status) {
  std::string title = with_note(kProgramName, status);
  for (std::size_t at = title.find(kKeysDot); at != std::string::npos;
       at = title.find(kKeysDot, at)) {
    title.replace(at, kKeysDot.size(), "-");
  }
  return title;
}

void StatusLine::phase_changed(platform::ProgramPhase phase) {
  switch (phase) {
    case platform::ProgramPhase::dialogue:
      status_.mode = StatusMode::dialogue;
      break;
    case platform::ProgramPhase::tracking:
      return;  // the first cycle or Slow-mode wait tells the mode, a moment later
    case platform::ProgramPhase::passes:
      status_.mode = StatusMode::passes;
      break;
    case platform::ProgramPhase::help:
      status_.mode = StatusMode::help;
      break;
    case platform::ProgramPhase::closing:
      status_.mode = StatusMode::closing;
      break;
  }
  urgent_ = true;
}

// Back on the track, its mode is told at once: Quick mode's at its next cycle, Slow mode's at
// its next wait, which knows the time to the step (a Slow cycle's end does not).
void StatusLine::back_from_passes(platform::CyclePace pace) {
  if (pace != platform::CyclePace::quick) return;
  status_.mode = StatusMode::quick;
  urgent_ = true;
}

void StatusLine::catch_up_started(double minutes) {
  // The cycle hooks only add to the count during a catch-up, so this must run before them to set
  // the mode and clear the previous count.
  status_.mode = StatusMode::catch_up;
  status_.caught_up = 0;
  status_.catch_up = std::llround(minutes);
  urgent_ = true;
}

void StatusLine::note(std::string text, TimePoint now) {
  note_ = std::move(text);
  // A newer note replaces the current one and gets the full time again.
  note_until_ = now + kNoteTime;
  urgent_ = true;
}

std::optional<std::string> StatusLine::due(TimePoint now) {
  if (!urgent_ && looked_at_ && now - *looked_at_ < kStatusInterval) {
    // Remembered so that next_due() can name the time when this refused look may be repeated.
    held_back_ = true;
    return std::nullopt;
  }
  if (note_until_ && now >= *note_until_) {
    note_.clear();
    note_until_.reset();
  }
  urgent_ = false;
  held_back_ = false;
  looked_at_ = now;
  const std::string status = status_text(status_);
  // The order is object, status, note, as in "OBJECT - Quick - NOTE"; an empty object or note
  // leaves no separator behind.
  std::string text = with_note(object_.empty() ? status : with_note(object_, status), note_);
  if (text == written_) return std::nullopt;
  // The text counts as written once returned, so the caller must write it out: the same text is
  // not offered again until another has been.
  written_ = text;
  return text;
}

std::optional<TimePoint> StatusLine::next_due() const {
  std::optional<TimePoint> next = note_until_;
  if (held_back_ && looked_at_) {
    const TimePoint held = *looked_at_ + kStatusInterval;
    next = next ? std::min(*next, held) : held;
  }
  return next;
}

}  // namespace pacing
