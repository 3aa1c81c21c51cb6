// The status line a host shows outside the emulated screen (the window's title, a line
// under the page's screen), so that a program waiting a minute for its next step never
// looks frozen: what the program is doing, and for a few seconds a note such as where a
// screenshot went. The wording lives here alone; the hosts only write the text out.
//
// The tracking hooks feed it every cycle, which costs a store or an addition; the text is
// made at most kStatusInterval apart, and offered only when it has changed. A change of
// phase or a new note is offered at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/pacing/frame_pacing.h"
#include "platform/host.h"

namespace pacing {

constexpr std::chrono::milliseconds kStatusInterval{250};
constexpr std::chrono::seconds kNoteTime{5};

// What the status line says the program is doing.
enum class StatusMode { dialogue, help, closing, quick, slow, catch_up, passes };

struct Status {
  StatusMode mode = StatusMode::dialogue;
  double seconds_to_step = 0;  // Slow mode's wait for its next step
  std::int64_t caught_up = 0;  // catch-up minutes done
  std::int64_t catch_up = 0;   // catch-up minutes in all
  bool real_track = false;     // an element set started the track: T shows its real track
};

// "Quick · F N P", "Slow: next step in 42 s · F N P T", "Catching up: 12,345 of 525,600
// minutes", … While the track takes keys, the keys the original never had follow, where a
// user looks: the screen's own texts stay as they were.
std::string status_text(const Status& status);
// The status with a note after it, if there is one.
std::string with_note(std::string_view status, std::string_view note);
// The window's title: the program's name, then the status, in ASCII.
std::string window_title(std::string_view status);
// "Saved NAME in FOLDER", a folder within the home folder written from "~".
std::string saved_note(const std::filesystem::path& file,
                       const std::optional<std::filesystem::path>& home);

class StatusLine {
 public:
  void phase_changed(platform::ProgramPhase phase);
  void catch_up_started(double minutes);
  void cycle_done(platform::CyclePace pace) {
    if (pace == platform::CyclePace::catch_up) {
      ++status_.caught_up;
    } else if (status_.mode == StatusMode::passes) {
      back_from_passes(pace);
    } else {
      status_.mode = pace == platform::CyclePace::quick ? StatusMode::quick : StatusMode::slow;
    }
  }
  void catch_up_cycles_done(int count) { status_.caught_up += count; }
  std::int64_t catch_up_cycles_left() const { return status_.catch_up - status_.caught_up; }
  void slow_wait(double seconds_to_step) {
    if (status_.mode == StatusMode::passes) urgent_ = true;
    status_.mode = StatusMode::slow;
    status_.seconds_to_step = seconds_to_step;
  }
  // Shows `text` after the status for kNoteTime from `now`.
  void note(std::string text, TimePoint now);
  // Shows `line` before the status from now on (the object of an element set, and its age).
  // The next track to start is the one the set starts.
  void set_object(std::string line) {
    object_ = std::move(line);
    urgent_ = true;
    next_track_real_ = true;
  }
  // A track begins; only the first after set_object has the set (a rerun's is typed by hand).
  void track_started() {
    status_.real_track = next_track_real_;
    next_track_real_ = false;
  }

  // The text to write out now, if it is due: changed since the last one written, and made
  // kStatusInterval after the last look, or at once after a change of phase or a note.
  std::optional<std::string> due(TimePoint now);
  // When the text next changes by itself (a note runs out), or a change held back is due.
  std::optional<TimePoint> next_due() const;

 private:
  void back_from_passes(platform::CyclePace pace);

  Status status_;
  std::string object_;
  bool next_track_real_ = false;
  std::string note_;
  std::optional<TimePoint> note_until_;
  bool urgent_ = true;
  bool held_back_ = false;
  std::optional<TimePoint> looked_at_;  // the text was last made then
  std::string written_;
};

}  // namespace pacing
