// Bringing a longitude or orbit angle into -180..180.
#pragma once

namespace orbit {

// Steps of 360 until the angle lies in -180..180, both ends kept: 180.5 gives -179.5, 540
// gives 180, -540 gives -180. Angles many turns out are reduced in one go to the same
// result. A NaN stays NaN and an infinity becomes NaN: callers keep such values out.
float normalize_longitude(float angle_deg);

}  // namespace orbit
