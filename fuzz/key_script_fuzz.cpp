// Key scripts of arbitrary bytes: read whole or in pieces they give the same events or the
// same fault, and a scripted host driven by them neither overflows nor leaves the calendar.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "platform/basic_date.h"
#include "platform/screen.h"

namespace {

constexpr int kHostCalls = 200;

void require(bool condition) {
  if (!condition) std::abort();
}

struct Reading {
  std::vector<script::ScriptEvent> events;
  std::optional<std::string> fault;
};

Reading read_in_pieces(std::string_view text, std::size_t piece) {
  Reading reading;
  script::KeyScriptParser parser;
  try {
    for (std::size_t at = 0; at < text.size(); at += piece) {
      parser.feed(text.substr(at, piece), reading.events);
    }
    parser.finish();
  } catch (const script::KeyScriptError& error) {
    reading.fault = error.what();
  }
  return reading;
}

// Reads, polls, timed waits and cycles in a pattern the first byte picks.
void drive(script::ScriptHost& host, unsigned pattern) {
  const platform::Screen screen;
  const std::int32_t last_day = platform::serial_from_date(platform::kLastYear, 12, 31);
  for (int call = 0; call < kHostCalls; ++call) {
    try {
      switch ((pattern >> (call % 8)) & 3u) {
        case 0:
          host.read_key(screen);
          break;
        case 1:
          host.poll_key(screen);
          break;
        case 2:
          host.wait_for_key(screen, 15);
          break;
        default:
          host.tracking_cycle_done(screen, platform::CyclePace::quick);
          break;
      }
    } catch (const platform::HostStop&) {
      break;
    }
    require(host.clock().day_serial <= last_day);
    require(host.keys_waiting() <= platform::kTypeAheadKeys);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pattern = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Reading whole = read_in_pieces(text, text.size() + 1);
  const Reading pieces = read_in_pieces(text, 1 + pattern % 7);
  require(whole.fault == pieces.fault);
  require(whole.events == pieces.events);
  if (whole.fault) return 0;

  // Near the calendar's end, so that waits and polls reach it.
  const platform::ClockReading start{platform::serial_from_date(platform::kLastYear, 12, 31),
                                     platform::kCentisecondsPerDay - 6000};
  script::ScriptHost host(whole.events, start);
  drive(host, pattern);
  return 0;
}
