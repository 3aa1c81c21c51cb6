// What the browser host needs from the page around it: a clock to pace by, a way to give
// the browser its turn (key events come in and the canvas is painted only then), the
// canvas, and the local civil time. The page's glue implements it; tests use a stand-in.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace web {

class Page {
 public:
  virtual ~Page() = default;

  // Milliseconds on a steady clock.
  virtual double now_ms() = 0;
  // Hands the thread to the browser for `ms` milliseconds (0: one turn of its event loop,
  // without the delay a timer adds); the page's events are handled meanwhile.
  virtual void sleep_ms(double ms) = 0;
  // As sleep_ms, but a key the page takes in for the program ends it at once.
  virtual void sleep_ms_or_key(double ms) = 0;
  // Draws the screen into the canvas at its native size, with the cursor or without.
  virtual void show(const platform::Screen& screen, bool cursor) = 0;
  virtual platform::ClockReading local_clock() = 0;
  // How far the browser's local time is ahead of UTC at a local moment, in seconds.
  virtual std::int32_t utc_offset_s(const platform::ClockReading& local) = 0;
  // Writes the status line under the screen (hosts/pacing/status_line.h).
  virtual void show_status(const std::string& text) = 0;
  // Tells the page where the program is: its key bar has the tracking keys only while the
  // track is plotted, not on the passes page, whose answers are typed as the dialogue's
  // (Enter on the bar, the digits from the device's keyboard).
  virtual void show_phase(platform::ProgramPhase phase) = 0;
};

}  // namespace web
