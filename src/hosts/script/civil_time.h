// The start of the virtual clock: a local civil time given as text, or the real one now.
#pragma once

#include <optional>
#include <string_view>

#include "platform/clock.h"

namespace script {

// "YYYY-MM-DDTHH:MM:SS", a real date in the years the program's calendar knows; nothing
// when the text is not one.
std::optional<platform::ClockReading> parse_civil_time(std::string_view text);

// The machine's local time now, with hundredths.
platform::ClockReading local_time_now();

}  // namespace script
