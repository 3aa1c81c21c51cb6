// The moment of mission time 0 in UTC, from a moment of the host's local civil time.
#pragma once

#include <cstdint>

#include "mission/mission_state.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace app {

// Seconds since day 0 (30 December 1899 00:00) of a clock reading, hundredths included.
double local_seconds(const platform::ClockReading& local);

// How far local time is ahead of UTC at the local moment `local_s`, by the host's rules.
std::int32_t utc_offset_at(double local_s, platform::Host& host);

// met_zero_utc_s := the local moment `local_s` (seconds since day 0) in UTC, by the host's
// offset in force then, in whole seconds.
void set_mission_zero(mission::MissionState& state, double local_s, platform::Host& host);

}  // namespace app
