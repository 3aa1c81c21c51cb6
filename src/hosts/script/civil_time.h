// Local civil time: the virtual clock's start, given as text or the real one now, and the
// system's offset from UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace script {

// "YYYY-MM-DDTHH:MM:SS", a real date in the years the program's calendar knows; nothing
// when the text is not one.
std::optional<platform::ClockReading> parse_civil_time(std::string_view text);
// The one line that refuses a time parse_civil_time does not take, after the time as it was
// given ("--now 2024-02-30T12:00:00", the page's "now=2024-02-30T12:00:00"): what it expects,
// the years included.
std::string civil_time_refusal(std::string_view given);

// `start` moved on by `elapsed_cs` hundredths of a second, but never past the last hundredth
// of the calendar's last day.
platform::ClockReading clock_after(const platform::ClockReading& start, std::int64_t elapsed_cs);

// The machine's local time now, with hundredths.
platform::ClockReading local_time_now();

// How far local time is ahead of UTC at a local moment, in seconds, by the system's time-zone
// rules (TZ, daylight saving included); 0 where the rules have no answer.
std::int32_t system_utc_offset_s(const platform::ClockReading& local);

}  // namespace script
