// Sharp scaling of the emulated screen to the window (hosts/pacing/crisp_scale.h has the
// rule) and the whole-factor enlargement; the window's first size is in window_size.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hosts/pacing/crisp_scale.h"
#include "platform/render.h"

namespace sdl {

constexpr int kNativeWidth = 640;  // the window's smallest size and its unit of scale
constexpr int kNativeHeight = 480;

// The rule the page follows as well.
using pacing::crisp_scale;
using pacing::CrispScale;

// A picture of 32-bit pixels (`width` x `height`, rows `pitch` words apart) enlarged by whole
// factors with nearest neighbour into `out`, whose rows lie `out_pitch` words apart.
void enlarge_nearest(const std::uint32_t* in, int width, int height, int pitch, int factor_x,
                     int factor_y, std::uint32_t* out, int out_pitch);

}  // namespace sdl
