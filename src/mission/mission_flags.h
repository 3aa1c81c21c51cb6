// The values of the mission flags that are held as numbers.
#pragma once

namespace mission {

// quick_mode
constexpr float kQuickMode = 1.0f;
constexpr float kSlowMode = 0.0f;
// modified_mode: on is minus one, as the panel and the keys have always tested it
constexpr float kModifiedOn = -1.0f;
constexpr float kModifiedOff = 0.0f;
// locate_request
constexpr float kLocateRequested = 1.0f;
constexpr float kLocateNone = 0.0f;

}  // namespace mission
