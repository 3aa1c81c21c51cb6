// The nautical mile, in which the dialogue's default altitude is answered and the panel
// shows the altitude beside kilometres and miles.
#pragma once

namespace mission {

inline constexpr float kKmPerNauticalMile = 1.852f;

}  // namespace mission
