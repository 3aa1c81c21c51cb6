// Where the emulated screen goes in the window: the largest 4:3 rectangle, centred.
#pragma once

namespace sdl {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A PC monitor showed every mode at 4:3, so 640x350 and 320x200 are stretched to it.
constexpr Rect letterbox_4_3(int out_w, int out_h) {
  Rect r;
  if (out_w * 3 > out_h * 4) {
    r.h = out_h;
    r.w = out_h * 4 / 3;
  } else {
    r.w = out_w;
    r.h = out_w * 3 / 4;
  }
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

static_assert(letterbox_4_3(960, 720).w == 960 && letterbox_4_3(960, 720).y == 0);
static_assert(letterbox_4_3(1920, 1080).w == 1440 && letterbox_4_3(1920, 1080).x == 240);
static_assert(letterbox_4_3(800, 1000).h == 600 && letterbox_4_3(800, 1000).y == 200);

}  // namespace sdl
