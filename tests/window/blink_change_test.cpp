// A blink redraws only the part of the window where its two pictures differ: that part holds
// every pixel in which they differ once SDL's software renderer has scaled them as the
// window does (whole factors, then the linear filter), at sizes that need the filter and at
// whole multiples, in text and graphics modes, with the cursor anywhere.
#include "hosts/sdl/blink_change.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/sdl/crisp_scale.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace {

// The size of one std::uint32_t pixel, for the places where SDL and memcpy count in bytes; the
// other row lengths here are in pixels.
constexpr int kBytesPerPixel = 4;

// Pixels row by row with no padding: the one at (x, y) is pixels[y * width + x].
struct Picture {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

Picture native_picture(const platform::Screen& screen, bool cursor) {
  const platform::RenderSize size = platform::render_size(screen);
  Picture picture{std::vector<std::uint32_t>(static_cast<std::size_t>(size.width * size.height)),
                  size.width, size.height};
  // The last argument is the row length in pixels; the picture's own width keeps the rows packed.
  platform::render_xrgb(screen, cursor, picture.pixels.data(), size.width);
  return picture;
}

// The picture as the window shows it in a box of w x h.
Picture shown(const Picture& native, int w, int h) {
  // Scaling goes in two steps: whole factors enlarge the native picture here, then SDL stretches
  // the result to the box.
  const sdl::CrispScale scale = sdl::crisp_scale(native.width, native.height, w, h);
  const int enlarged_w = native.width * scale.factor_x;
  const int enlarged_h = native.height * scale.factor_y;
  std::vector<std::uint32_t> enlarged(static_cast<std::size_t>(enlarged_w * enlarged_h));
  sdl::enlarge_nearest(native.pixels.data(), native.width, native.height, native.width,
                       scale.factor_x, scale.factor_y, enlarged.data(), enlarged_w);
  // The software renderer draws straight into this surface, so the result can be read from memory
  // without opening a window.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, enlarged_w, enlarged_h);
  EXPECT_NE(texture, nullptr) << SDL_GetError();
  SDL_SetTextureScaleMode(texture, scale.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture, nullptr, enlarged.data(), enlarged_w * kBytesPerPixel);
  // With both rectangles null, the whole texture fills the whole target.
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  // SDL may queue drawing commands; without the flush the surface could be read before the copy
  // has been drawn.
  SDL_RenderFlush(renderer);
  Picture out{std::vector<std::uint32_t>(static_cast<std::size_t>(w * h)), w, h};
  // Copied row by row, since the surface's pitch may be longer than w * kBytesPerPixel.
  for (int y = 0; y < h; ++y) {
    std::memcpy(&out.pixels[static_cast<std::size_t>(y * w)],
                static_cast<const char*>(target->pixels) + y * target->pitch,
                static_cast<std::size_t>(w * kBytesPerPixel));
  }
  // The texture goes before its renderer, and the renderer before the surface it draws into.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return out;
}

struct Place {
  int row, col;
};

// Works out the area from the native pictures, then scales both in full and compares them pixel by
// pixel, for each mode, cursor place and box size.
TEST(BlinkChange, HoldsEveryPixelTheBlinkChanges) {
  const struct {
    int w, h;
  } boxes[] = {{640, 480}, {700, 525}, {960, 720}, {1280, 960}, {1440, 1080}, {1920, 1440}};
  for (const platform::VideoMode mode :
       {platform::VideoMode::text80x25, platform::VideoMode::ega640x350,
        platform::VideoMode::cga320x200}) {
    platform::Screen screen;
    screen.set_mode(mode);
    screen.set_cursor_visible(true);
    const int rows = screen.info().text_rows;
    const int cols = screen.info().text_cols;
    // Rows and columns count from 1. The four corners put the cursor against the picture's edges,
    // where an area widened for the filter has to stop at the box; the fifth place has neighbours
    // all round.
    for (const Place place : {Place{1, 1}, Place{rows, cols}, Place{1, cols}, Place{rows, 1},
                              Place{rows / 2, cols / 2}}) {
      screen.locate(place.row, place.col);
      // Both pictures come from the same screen and differ only in the cursor argument, so any
      // difference is the blink's.
      const Picture lit = native_picture(screen, true);
      const Picture dark = native_picture(screen, false);
      for (const auto& box : boxes) {
        // The pictures are in native pixels but the area is in the box's. With the box at 0, 0 it
        // can be compared directly with positions in what shown() returns.
        const sdl::Rect change =
            sdl::changed_area(lit.pixels, dark.pixels, lit.width, lit.height, {0, 0, box.w, box.h});
        const std::string where = "mode " + std::to_string(static_cast<int>(mode)) + ", row " +
                                  std::to_string(place.row) + " col " + std::to_string(place.col) +
                                  ", " + std::to_string(box.w) + "x" + std::to_string(box.h);
        ASSERT_TRUE(change.w > 0 && change.h > 0) << where;
        EXPECT_TRUE(change.x >= 0 && change.y >= 0 && change.x + change.w <= box.w &&
                    change.y + change.h <= box.h)
            << where;
        const Picture shown_lit = shown(lit, box.w, box.h);
        const Picture shown_dark = shown(dark, box.w, box.h);
        int outside = 0;
        int inside = 0;
        for (int y = 0; y < box.h; ++y) {
          for (int x = 0; x < box.w; ++x) {
            const auto at = static_cast<std::size_t>(y * box.w + x);
            if (shown_lit.pixels[at] == shown_dark.pixels[at]) continue;
            // The right and bottom edges are exclusive: x = 10 with w = 4 covers columns 10 to 13.
            const bool in = x >= change.x && x < change.x + change.w && y >= change.y &&
                            y < change.y + change.h;
            ++(in ? inside : outside);
          }
        }
        // A changed pixel outside the area would be left stale by a redraw of that area alone.
        EXPECT_EQ(outside, 0) << where;
        // Guards the check above: if scaling gave two equal pictures, outside would be 0 without
        // proving anything.
        EXPECT_GT(inside, 0) << where;
      }
    }
  }
}

TEST(BlinkChange, NoneBetweenTheSamePictures) {
  platform::Screen screen;
  screen.set_cursor_visible(true);
  const Picture lit = native_picture(screen, true);
  const sdl::Rect change =
      sdl::changed_area(lit.pixels, lit.pixels, lit.width, lit.height, {0, 0, 1280, 960});
  // The product is 0 as soon as either side is, so an empty area need not have both at 0.
  EXPECT_EQ(change.w * change.h, 0);
}

}  // namespace
