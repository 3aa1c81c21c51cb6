// A real object's start from its element set, as every host gives it: the on-orbit answers
// typed for the user at the clock's reading, the line naming the object and the age of its
// elements, or the message that refuses the set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/script/key_script.h"
#include "platform/clock.h"
#include "sky/element_set.h"
#include "sky/utc_moment.h"

namespace elements {

// Above this the orbit is no circle the program can draw.
inline constexpr double kLargestEccentricity = 0.05;
// Elements older than this are used, but called old.
inline constexpr double kOldAfterDays = 30.0;

struct ObjectStart {
  std::string error;        // a one-line message; when not empty, nothing else is set
  std::string object_line;  // "ISS (ZARYA): elements 1.3 days old"
  // The answers as typed, each line ended by "\n" (Enter): the on-orbit choice, latitude,
  // longitude, movement, "P", the period and the inclination.
  std::string answers;
  // The set the answers come from, which stays with the track they start.
  std::optional<sky::ElementSet> set;
};

// A start refused with a one-line message.
ObjectStart refused(std::string message);

// The UTC moment of a local clock reading, with local time `utc_offset_s` ahead of UTC.
sky::UtcMoment utc_moment_of(const platform::ClockReading& local, std::int32_t utc_offset_s);

// The start of the set picked (or its message) at `moment`.
ObjectStart object_start(const sky::PickedElementSet& picked, sky::UtcMoment moment);

// The answers as key events, to be played ahead of any key script.
std::vector<script::ScriptEvent> answer_events(const ObjectStart& start);

}  // namespace elements
