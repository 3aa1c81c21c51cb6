// The text cursor's blink, as every host shows it.
#pragma once

namespace platform {

// The PC's cursor is lit and dark in turn for 16 frames of its 70 Hz display each.
inline constexpr int kCursorBlinkHalfPeriodMs = 229;
// The hosts blink it for this long after a key or a change, then keep it lit, so a prompt
// left alone needs no frames at all.
inline constexpr int kCursorBlinkTimeMs = 10'000;

}  // namespace platform
