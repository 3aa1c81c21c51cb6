// How often the hosts that show frames present them, as every such host keeps to it.
#pragma once

namespace platform {

// The tracking display: at most one frame per 1/60 s, Quick mode one cycle per frame.
inline constexpr int kFramesPerSecond = 60;
// During a catch-up, time spent catching up per unit of time spent presenting: frames
// come less often where presenting is slow (a large or full-screen window), so that the
// catch-up keeps nine tenths of the time.
inline constexpr double kCatchUpWorkPerFrame = 9.0;

}  // namespace platform
