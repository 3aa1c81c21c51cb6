// The window host's start-up, keyboard calls, events and tracking hooks.
#include "hosts/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "hosts/script/civil_time.h"
#include "hosts/sdl/crisp_scale.h"
#include "hosts/sdl/pc_keys.h"
#include "hosts/sdl/stop_signals.h"
#include "hosts/sdl/video_driver.h"

namespace sdl {
namespace {

// Past the moment a Slow step is due, so that the centisecond clock shows it on waking.
constexpr std::chrono::milliseconds kStepSlack{5};
constexpr int kClosedStatus = 0;  // a window close, {stop}, SIGTERM, SIGINT, SIGHUP
// A window runs as long as its user likes: every part of the script may come.
constexpr std::int64_t kScriptHorizonMs = std::numeric_limits<std::int64_t>::max() / 4;
// How soon a script read from a pipe is looked at again when its writer has written nothing.
constexpr std::chrono::milliseconds kScriptInputLook{20};

std::unique_ptr<script::ScriptSource> or_no_script(std::unique_ptr<script::ScriptSource> s) {
  if (s) return s;
  return std::make_unique<script::ScriptEvents>(std::vector<script::ScriptEvent>{});
}

[[noreturn]] void fail(const std::string& what) {
  throw WindowError(what + ": " + SDL_GetError());
}

// SDL's drivers that open no window; it falls back to them when no display answers.
bool shows_no_window(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::optional<std::string> environment(const char* name) {
  const char* value = SDL_getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Leaves out a Wayland that could only fail, and print a line doing so (video_driver.h).
void choose_video_drivers() {
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) drivers.emplace_back(SDL_GetVideoDriver(i));
  const VideoEnvironment env{environment("SDL_VIDEODRIVER"), environment("WAYLAND_DISPLAY"),
                             environment("WAYLAND_SOCKET"), environment("XDG_RUNTIME_DIR")};
  if (const auto list = video_drivers_to_try(env, drivers)) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, list->c_str(), SDL_HINT_DEFAULT);
  }
}

}  // namespace

WindowHost::WindowHost(WindowSetup setup)
    : place_file_(std::move(setup.place_file)),
      script_(or_no_script(std::move(setup.script))),
      typed_(std::move(setup.typed_first), *script_),
      script_start_(Clock::now()),
      clock_start_(setup.clock_start),
      player_(typed_, kScriptHorizonMs) {
  player_.look_ahead();
  if (!setup.object_line.empty()) status_.set_object(std::move(setup.object_line));
  // Defaults only, so the user's SDL_RENDER_DRIVER (and the rest) still win. The software
  // renderer draws into the window's own surface; without the second hint SDL would show
  // that surface through a GL texture, and load the whole GL stack for it.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  catch_stop_signals(kClosedStatus);  // ends the program at once until the window exists
  const bool driver_asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  choose_video_drivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (driver_asked) fail("cannot start SDL video");
    throw NoDisplayError(SDL_GetError());
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!driver_asked && shows_no_window(driver)) {
    SDL_Quit();
    const bool named = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    throw NoDisplayError(named ? "SDL could use none, only its " + driver + " driver"
                               : "neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  open_window(setup);
  stop_signals_deferred();
  SDL_StartTextInput();
  present_blank();
  // Takes in the first focus event, which tells SDL the lock state the program reads first;
  // a close that comes this early ends the program at its first call.
  take_in_events();
}

void WindowHost::open_window(const WindowSetup& setup) {
  const WindowPlace place = first_place(setup);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (place.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(kWindowTitle, place.rect.x, place.rect.y, place.rect.w, place.rect.h, flags);
  if (window_ == nullptr) {
    SDL_Quit();
    fail("cannot open the window");
  }
  SDL_SetWindowMinimumSize(window_, kNativeWidth, kNativeHeight);
  x11_wait_ = X11Wait(window_);
  set_window_icon();
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    fail("cannot draw in the window");
  }
  SDL_RendererInfo info;
  renderer_keeps_window_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
}

WindowHost::~WindowHost() {
  save_place();
  forget_blink_frames();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::optional<platform::Key> WindowHost::poll_key(const platform::Screen& screen) {
  handle_keyboard_call(screen);
  present_if_due(screen);
  if (const auto key = buffer_.pop()) return take_key(*key);
  return std::nullopt;
}

platform::Key WindowHost::read_key(const platform::Screen& screen) {
  for (;;) {
    handle_keyboard_call(screen);
    present_if_due(screen);
    if (const auto key = buffer_.pop()) return take_key(*key);
    sleep_on_events(screen, std::nullopt);
  }
}

bool WindowHost::wait_for_key(const platform::Screen& screen, double timeout_s) {
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, timeout_s)));
  for (;;) {
    handle_keyboard_call(screen);
    present_if_due(screen);
    if (!buffer_.empty()) return true;
    if (Clock::now() >= until) return false;
    sleep_on_events(screen, until);
  }
}

platform::ClockReading WindowHost::clock() {
  if (!clock_start_) return script::local_time_now();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - script_start_);
  return script::clock_after(*clock_start_,
                             elapsed.count() / platform::kMillisecondsPerCentisecond);
}

// A script that begins with {locks} sets the byte the program finds at start-up.
std::uint8_t WindowHost::read_lock_byte() {
  take_in_events();
  player_.advance(script_ms(Clock::now()), buffer_, actions_, false);
  return locks_.read();
}

void WindowHost::phase_changed(platform::ProgramPhase phase) {
  status_.phase_changed(phase);
  show_status(Clock::now());
}

void WindowHost::track_started() {
  tracking_frames_.start(Clock::now());
  status_.track_started();
}

void WindowHost::catch_up_started(double minutes) {
  status_.catch_up_started(minutes);
  tracking_frames_.start_catch_up(Clock::now(), status_.catch_up_cycles_left());
}

void WindowHost::tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) {
  player_.cycles_done(1);
  status_.cycle_done(pace);
  switch (pace) {
    case platform::CyclePace::catch_up:
      show_catch_up(screen);
      break;
    case platform::CyclePace::quick:
      show_quick_cycle(screen);
      break;
    case platform::CyclePace::slow:
      break;  // its wait polls present
  }
}

// Wakes too when the title's whole seconds to the step change, to show them.
void WindowHost::slow_wait(const platform::Screen& screen, double seconds_to_step) {
  status_.slow_wait(seconds_to_step);
  const Clock::time_point now = Clock::now();
  show_status(now);
  if (!buffer_.empty()) return;
  const auto from_now = [now](double seconds) {
    return now +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  // No later than the step itself, since the whole seconds round up.
  const double to_next_second = seconds_to_step - (std::ceil(seconds_to_step) - 1.0);
  const Clock::time_point due = from_now(to_next_second) + kStepSlack;
  sleep_on_events(screen, due);
  handle_waiting_events(screen);
  present_if_due(screen);
}

void WindowHost::show_quick_cycle(const platform::Screen& screen) {
  handle_waiting_events(screen);
  const Clock::time_point now = Clock::now();
  present(screen, now);
  wait_until(screen, tracking_frames_.next_quick_slot(now));
}

// Only the clock is read, and that every few cycles; events and frames come once per
// 1/60 s, so the catch-up keeps the machine's pace. The cycle learns first whether it ends
// with a frame.
platform::CatchUpSight WindowHost::catch_up_sight() {
  catch_up_frame_due_ = tracking_frames_.catch_up_due(Clock::now(), status_.catch_up_cycles_left());
  return catch_up_frame_due_ ? platform::CatchUpSight::shown : platform::CatchUpSight::unshown;
}

void WindowHost::show_catch_up(const platform::Screen& screen) {
  if (!catch_up_frame_due_) return;
  catch_up_frame_due_ = false;
  const Clock::time_point started = Clock::now();
  handle_waiting_events(screen);
  present(screen, Clock::now());
  tracking_frames_.catch_up_presented(started, Clock::now());
}

void WindowHost::wait_until(const platform::Screen& screen, Clock::time_point until) {
  while (Clock::now() < until) {
    // The script moves on at the next keyboard call, not in a frame's wait.
    if (sleep_on_events(screen, until, false)) handle_waiting_events(screen);
  }
}

void WindowHost::handle_waiting_events(const platform::Screen& screen) {
  take_in_events();
  if (!pictures_.empty()) save_pictures(screen);
  if (stop_) throw platform::HostStop{kClosedStatus};
}

void WindowHost::handle_keyboard_call(const platform::Screen& screen) {
  take_in_events();
  play_script();
  if (!pictures_.empty()) save_pictures(screen);
  if (stop_) throw platform::HostStop{kClosedStatus};
}

void WindowHost::take_in_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle_event(event);
  if (stop_signal_noted()) stop_ = true;
}

void WindowHost::handle_event(const SDL_Event& event) {
  // Where the renderer loses what its textures held, the frames are drawn again.
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    forget_blink_frames();
  }
  const EventEffect effect = effect_of(event);
  if (effect.quit) stop_ = true;
  if (effect.window_dirty) {
    frames_.mark_window_dirty();
    window_kept_ = false;
  }
  if (effect.key_activity) blink_.restart(Clock::now());
  if (effect.toggle_full_screen) toggle_full_screen();
  if (effect.toggle_insert) locks_.toggle_insert();
  if (effect.screenshot) pictures_.emplace_back();
  for (const platform::Key key : effect.keys) {
    if (typed_.prefix_done()) {
      buffer_.push(key);
    } else {
      held_keys_.push_back(key);  // after the answers typed first
    }
  }
}

void WindowHost::play_script() {
  const std::int64_t now_ms = script_ms(Clock::now());
  player_.advance(now_ms, buffer_, actions_, true);
  if (typed_.prefix_done() && !held_keys_.empty()) {
    for (const platform::Key key : held_keys_) buffer_.push(key);
    held_keys_.clear();
  }
  if (player_.at_stop(now_ms, buffer_.empty())) stop_ = true;
}

std::optional<WindowHost::Clock::time_point> WindowHost::script_arrival(Clock::time_point now) {
  if (player_.awaiting_input()) return now + kScriptInputLook;
  // A script played to its end (or none) wakes nothing: its last hold lies in the past.
  if (player_.used_up(script_ms(now), buffer_.empty())) return std::nullopt;
  const std::optional<std::int64_t> at = player_.arrival_ms(script_ms(now), buffer_.empty());
  if (!at) return std::nullopt;
  return std::max(now, script_start_ + std::chrono::milliseconds{*at});
}

std::int64_t WindowHost::script_ms(Clock::time_point t) const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t - script_start_).count();
}

// The program took a key from the buffer: a replayed script's gates count from here.
platform::Key WindowHost::take_key(platform::Key key) {
  player_.key_taken(script_ms(Clock::now()));
  return key;
}

void WindowHost::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) note_windowed_place();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  frames_.mark_window_dirty();
  window_kept_ = false;
}

}  // namespace sdl
