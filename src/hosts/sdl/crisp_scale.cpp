// The whole-factor enlargement of a rendered screen.
#include "hosts/sdl/crisp_scale.h"

#include <cstddef>

namespace sdl {

void enlarge_nearest(const std::uint32_t* in, int width, int height, int pitch, int factor_x,
                     int factor_y, std::uint32_t* out, int out_pitch) {
  const auto out_w = static_cast<std::size_t>(width) * static_cast<std::size_t>(factor_x);
  for (int y = 0; y < height; ++y, in += pitch) {
    std::uint32_t* row = out;
    std::uint32_t* at = out;
    if (factor_x == 2) {  // the usual window: a loop the compiler can widen
      for (int x = 0; x < width; ++x, at += 2) at[0] = at[1] = in[x];
    } else {
      for (int x = 0; x < width; ++x) {
        for (int i = 0; i < factor_x; ++i) *at++ = in[x];
      }
    }
    out += out_pitch;
    for (int i = 1; i < factor_y; ++i, out += out_pitch) std::copy(row, row + out_w, out);
  }
}

}  // namespace sdl
