// The whole-factor enlargement of a rendered screen.
#include "hosts/sdl/crisp_scale.h"

#include <cstddef>

namespace sdl {

void enlarge_nearest(const platform::RgbImage& image, int factor_x, int factor_y,
                     std::vector<std::uint32_t>& pixels) {
  const auto out_w = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(factor_x);
  pixels.resize(out_w * static_cast<std::size_t>(image.height) *
                static_cast<std::size_t>(factor_y));
  std::uint32_t* out = pixels.data();
  const std::uint8_t* in = image.rgb.data();
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = out;
    for (int x = 0; x < image.width; ++x, in += 3) {
      const std::uint32_t pixel =
          std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]};
      for (int i = 0; i < factor_x; ++i) *out++ = pixel;
    }
    for (int i = 1; i < factor_y; ++i, out += out_w) std::copy(row, row + out_w, out);
  }
}

}  // namespace sdl
