// The window's first size and place, and its place remembered when the program ends.
#include <SDL.h>

#include <iostream>
#include <vector>

#include "hosts/sdl/crisp_scale.h"
#include "hosts/sdl/window_host.h"
#include "hosts/sdl/window_place_file.h"

namespace sdl {
namespace {

// The usable area (without panels and docks) of every display that tells it.
std::vector<Rect> usable_displays() {
  std::vector<Rect> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    // SDL returns 0 for success. Displays that fail or have an empty area are left out, so the
    // list may be empty, and a position in it is not an SDL display index.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
      displays.push_back({r.x, r.y, r.w, r.h});
    }
  }
  return displays;
}

std::string size_text(Size size) {
  return std::to_string(size.w) + "x" + std::to_string(size.h);
}

}  // namespace

// Builds the place in layers: the remembered one or a centred first size, then --scale, then full
// screen, and last the move onto a display.
WindowPlace WindowHost::first_place(const WindowSetup& setup) {
  std::optional<WindowPlace> remembered;
  if (place_file_) {
    LoadedPlace loaded = load_window_place(*place_file_, std::cerr);
    // Both flags are kept for save_place, which stays silent after an earlier report and leaves
    // alone a file that is not ours.
    place_reported_ = loaded.reported;
    keep_place_file_ = loaded.keep_what_is_there;
    remembered = loaded.place;
  }
  const std::vector<Rect> displays = usable_displays();
  const int scale = setup.scale.value_or(1);
  if (displays.empty()) {  // nothing to fit to, to check a place against, or to remember
    return {{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kNativeWidth * scale,
             kNativeHeight * scale},
            setup.full_screen};
  }
  const Rect& display = remembered ? display_of(remembered->rect, displays) : displays.front();
  const Size usable{display.w, display.h};
  WindowPlace place =
      remembered.value_or(WindowPlace{centred(first_window_size(usable), display), false});
  if (setup.scale) {
    const ScaledSize scaled = scaled_window_size(scale, usable);
    if (scaled.cut) {
      std::cerr << "znq41: --scale " << scale << " ("
                << size_text({kNativeWidth * scale, kNativeHeight * scale})
                << ") does not fit the desktop (" << size_text(usable) << "): the window opens at "
                << size_text(scaled.size) << '\n';
    }
    // A remembered corner survives --scale and only the size changes. Remembered full screen is
    // dropped, since a scale asks for a window; the full-screen option can still turn it on below.
    place.rect = remembered ? Rect{place.rect.x, place.rect.y, scaled.size.w, scaled.size.h}
                            : centred(scaled.size, display);
    place.full_screen = false;
  }
  if (setup.full_screen) place.full_screen = true;
  // Must follow the scaling, as a larger size at an old corner can spill over the edge. On a
  // 1920x1080 display at 0,0, a 1280 wide window remembered at x 1500 moves to x 640.
  place.rect = onto_displays(place.rect, displays);
  windowed_ = place.rect;
  return place;
}

void WindowHost::note_windowed_place() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // In these states the size and position are not those of the normal window, so the last
  // windowed_ stands.
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return;
  Rect rect;
  SDL_GetWindowPosition(window_, &rect.x, &rect.y);
  SDL_GetWindowSize(window_, &rect.w, &rect.h);
  // SDL tells where the inside is; the window manager is asked for the frame's corner.
  int top = 0;
  int left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  // Only the position moves out to the frame; the size stays that of the inside. An inside at
  // 105,130 with a left border of 5 and a top of 30 gives 100,100.
  windowed_ = {rect.x - left, rect.y - top, rect.w, rect.h};
}

void WindowHost::save_place() {
  if (!place_file_ || keep_place_file_) return;
  // Refreshes windowed_ first; when closing in full screen it keeps the earlier rectangle, which
  // is saved along with the full-screen flag.
  note_windowed_place();
  if (!windowed_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  std::string reason;
  if (!save_window_place(*place_file_, {*windowed_, full}, reason) && !place_reported_) {
    std::cerr << "znq41: the window's size and place are not remembered: " << reason << '\n';
  }
}

}  // namespace sdl
