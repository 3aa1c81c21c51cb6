// The window host's event handling, frame pacing and presentation.
#include "platform/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/render.h"
#include "platform/screen.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/local_clock.h"
#include "platform/sdl/pc_keys.h"

namespace sdl {
namespace {

// Runs the window: opens it, turns SDL events into buffered keys, and redraws the screen while the
// program waits for input. poll_key, read_key and wait_for_key share one cycle of handling the
// waiting events, presenting if due and then looking in the buffer; the latter two sleep between
// rounds. After construction, events are taken in and frames drawn only as these calls run.
// Closing the window leaves by an exception thrown from handle_event.
constexpr int kBytesPerPixel = 3;

[[noreturn]] void fail(const std::string& what) {
  throw WindowError(what + ": " + SDL_GetError());
}

}  // namespace

WindowHost::WindowHost() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
  // Smooth scaling: the stretch to 4:3 is rarely a whole multiple of the mode's pixels.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kInitialWidth, kInitialHeight, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    // The destructor does not run for a constructor that throws, so each failure undoes the
    // earlier steps by hand.
    SDL_Quit();
    fail("cannot open the window");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    fail("cannot draw in the window");
  }
  SDL_StartTextInput();
  // This does not set presented_, so the first real screen is drawn without waiting for the frame
  // interval.
  present_blank();
  // Takes in the first focus event, which tells SDL the lock state the program reads first.
  handle_waiting_events();
}

WindowHost::~WindowHost() {
  // The texture goes before its renderer, since SDL_DestroyRenderer frees the textures it still
  // holds and a later destroy would use a dead pointer.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::optional<platform::Key> WindowHost::poll_key(const platform::Screen& screen) {
  handle_waiting_events();
  present_if_due(screen);
  if (buffer_.empty()) return std::nullopt;
  const platform::Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

platform::Key WindowHost::read_key(const platform::Screen& screen) {
  for (;;) {
    handle_waiting_events();
    present_if_due(screen);
    if (!buffer_.empty()) break;
    sleep_on_events(screen, std::nullopt);
  }
  const platform::Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

bool WindowHost::wait_for_key(const platform::Screen& screen, double timeout_s) {
  // A negative timeout counts as zero, which still gives one round of events, drawing and looking
  // in the buffer.
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, timeout_s)));
  for (;;) {
    handle_waiting_events();
    present_if_due(screen);
    if (!buffer_.empty()) return true;
    // Tested after the buffer, so a key that arrives right at the deadline still counts. The key
    // stays in the buffer for poll_key or read_key to take.
    if (Clock::now() >= until) return false;
    sleep_on_events(screen, until);
  }
}

platform::ClockReading WindowHost::clock() {
  return local_clock_now();
}

void WindowHost::handle_waiting_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle_event(event);
}

void WindowHost::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Thrown through whichever call was handling events, so read_key ends without a key.
      throw platform::HostStop{0};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The screen's generation has not moved, so this flag is what makes frame_changed ask for
        // a redraw.
        window_dirty_ = true;
      }
      break;
    case SDL_TEXTINPUT:
      for (const platform::Key key : keys_from_text(event.text.text)) push_key(key);
      break;
    case SDL_KEYDOWN:
      if (is_full_screen_toggle(event.key.keysym)) {
        // Holding the key down sends repeats; acting on the first press alone stops the window
        // flipping back and forth. The repeats end here and do not reach key_from_keydown.
        if (event.key.repeat == 0) toggle_full_screen();
      } else if (event.key.keysym.sym == SDLK_INSERT) {
        if (event.key.repeat == 0) locks_.toggle_insert();
      } else if (const auto key = key_from_keydown(event.key.keysym)) {
        push_key(*key);
      }
      break;
    default:
      break;
  }
}

void WindowHost::push_key(platform::Key key) {
  // When full, the newest key is dropped and the older ones keep their places.
  if (buffer_.size() < kTypeAheadKeys) buffer_.push_back(key);
}

void WindowHost::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  window_dirty_ = true;
}

bool WindowHost::cursor_shown(const platform::Screen& screen, Clock::time_point now) const {
  // Whole half periods since the epoch are counted, and even counts show the cursor: if the half
  // period were 250 ms, 300 ms would give 1, hidden, and 600 ms would give 2, shown.
  return screen.cursor_visible() && ((now - blink_epoch_) / kBlinkHalfPeriod) % 2 == 0;
}

bool WindowHost::frame_changed(const platform::Screen& screen, Clock::time_point now) const {
  return !presented_ || window_dirty_ || &screen != presented_screen_ ||
         screen.generation() != presented_generation_ ||
         cursor_shown(screen, now) != presented_cursor_;
}

void WindowHost::present_if_due(const platform::Screen& screen) {
  const Clock::time_point now = Clock::now();
  if (!frame_changed(screen, now)) return;
  if (presented_ && now - last_present_ < kFrameInterval) return;
  present(screen, cursor_shown(screen, now));
  last_present_ = now;
}

void WindowHost::present(const platform::Screen& screen, bool cursor) {
  const platform::RgbImage image = platform::render(screen, cursor);
  if (texture_ == nullptr || image.width != texture_w_ || image.height != texture_h_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 image.width, image.height);
    if (texture_ == nullptr) fail("cannot make the screen texture");
    texture_w_ = image.width;
    texture_h_ = image.height;
  }
  // The pitch is the byte length of one row: a 640-pixel image has 1920.
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * kBytesPerPixel);
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const Rect box = letterbox_4_3(out_w, out_h);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  // Black goes over the whole output first, so the area outside the letterbox holds no old pixels.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);

  presented_ = true;
  presented_screen_ = &screen;
  presented_generation_ = screen.generation();
  presented_cursor_ = cursor;
  window_dirty_ = false;
}

void WindowHost::present_blank() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

void WindowHost::sleep_on_events(const platform::Screen& screen,
                                 std::optional<Clock::time_point> until) {
  const Clock::time_point now = Clock::now();
  Clock::time_point wake = until.value_or(now + kLongestSleep);
  if (frame_changed(screen, now)) wake = std::min(wake, last_present_ + kFrameInterval);
  if (screen.cursor_visible()) {
    const auto phases = (now - blink_epoch_) / kBlinkHalfPeriod;
    // The next change is the end of the current half period: at 600 ms with 250 ms halves, that is
    // 750 ms.
    wake = std::min(wake, blink_epoch_ + (phases + 1) * kBlinkHalfPeriod);
  }
  wake = std::min(wake, now + kLongestSleep);
  // Rounded up, so that a wake-up never comes before its deadline and spins.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(ms, 1))) != 0) {
    handle_event(event);
  }
}

}  // namespace sdl
