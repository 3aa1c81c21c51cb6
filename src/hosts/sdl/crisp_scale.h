// Sharp scaling of the emulated screen to the window: whole multiples of the mode's pixels
// with nearest neighbour, so every pixel is equally wide; between whole steps the screen is
// first enlarged by the largest whole factor that fits and then filtered linearly to the
// final size, which keeps the edges sharp without uneven columns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace sdl {

constexpr int kNativeWidth = 640;  // the window's smallest size and its unit of scale
constexpr int kNativeHeight = 480;

struct CrispScale {
  int factor_x = 1;  // whole factors of the nearest-neighbour enlargement
  int factor_y = 1;
  bool linear = false;  // the enlarged screen still needs a linear filter to fill the box

  friend bool operator==(const CrispScale&, const CrispScale&) = default;
};

// How a screen of src_w x src_h fills a box of box_w x box_h.
constexpr CrispScale crisp_scale(int src_w, int src_h, int box_w, int box_h) {
  CrispScale s;
  s.factor_x = std::max(1, box_w / src_w);
  s.factor_y = std::max(1, box_h / src_h);
  s.linear = s.factor_x * src_w != box_w || s.factor_y * src_h != box_h;
  return s;
}

// A picture of 32-bit pixels (`width` x `height`, rows `pitch` words apart) enlarged by whole
// factors with nearest neighbour into `out`, whose rows lie `out_pitch` words apart.
void enlarge_nearest(const std::uint32_t* in, int width, int height, int pitch, int factor_x,
                     int factor_y, std::uint32_t* out, int out_pitch);

}  // namespace sdl
