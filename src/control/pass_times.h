// The moments of a pass list as texts: UTC for files, local civil time on the screen. A
// moment is held as whole seconds since 30 December 1899 00:00, of UTC or of local time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/host.h"
#include "sky/utc_moment.h"

namespace control {

// The moment rounded to the nearest second.
std::int64_t whole_seconds(sky::UtcMoment moment);

// The clock's reading at a moment in whole seconds.
platform::ClockReading clock_reading_of(std::int64_t seconds);

// "2026-12-21T14:03:22Z".
std::string iso_utc_text(std::int64_t utc_s);

// Local civil time at a UTC moment, by the host's offset for the local moment: the offset
// at the UTC reading is a first guess of that moment, and the offset there settles it.
std::int64_t local_seconds(platform::Host& host, std::int64_t utc_s);

// "UTC+01:00", "UTC-05:00", "UTC+05:45".
std::string utc_offset_text(std::int64_t offset_s);

}  // namespace control
