// Sharp scaling of the emulated screen, the same in the window and in the page: whole
// multiples of the mode's pixels with nearest neighbour, so every pixel is equally wide;
// between whole steps the screen is first enlarged by the largest whole factor that fits and
// then filtered linearly to the final size, which keeps the edges sharp without uneven
// columns.
#pragma once

#include <algorithm>

#include "platform/video_modes.h"

namespace pacing {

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

// The widest and the tallest whole-factor enlargement of any video mode into a box of
// box_w x box_h: a canvas of that size holds every mode's without being resized, which
// costs the browser milliseconds at the first frame after a change of mode.
struct EnlargedRoom {
  int width = 0;
  int height = 0;

  friend bool operator==(const EnlargedRoom&, const EnlargedRoom&) = default;
};

constexpr EnlargedRoom enlarged_room(int box_w, int box_h) {
  EnlargedRoom room;
  for (const platform::VideoModeInfo& mode : platform::kVideoModes) {
    const CrispScale s = crisp_scale(mode.width_px, mode.height_px, box_w, box_h);
    room.width = std::max(room.width, s.factor_x * mode.width_px);
    room.height = std::max(room.height, s.factor_y * mode.height_px);
  }
  return room;
}

}  // namespace pacing
