// The window host: the program as users run it, in an SDL2 window.
//
// Frames are presented from within the keyboard calls, at most 60 a second and only when
// the screen or the cursor's blink phase has changed. While the program waits for a key
// the host sleeps on the events (on X11 on the display's connection, x11_wait.h), waking
// for the next blink, a scripted key or a frame held back by the rate limit, so a prompt
// costs next to no CPU. The cursor blinks for 10 s after the last key or screen change and
// then stays lit, as desktop terminals do, so a prompt left alone presents nothing at all; a
// blink copies only the part of the window that it changes. Closing the window (or a key
// script's {stop}) ends the program with HostStop{0}, thrown only from the calls the
// program makes, never from the constructor. When the program ends so, or returns, the
// size, place and full screen are written for the next start (window_place.cpp).
//
// Tracking: a Slow-mode wait sleeps on the events until the next step is due. Quick mode
// shows every cycle, one per frame on a 1/60 s grid (an hour of mission time a second).
// The catch-up is not paced: it presents, and takes in events, once per 1/60 s.
//
// Drawing uses SDL's software renderer unless the user's SDL_RENDER_DRIVER asks for
// another: the screen is small, and no GL library gets loaded for it. The screen is scaled
// crisply (crisp_scale.h). Shift+PrtSc and F12 save it as a PNG file.
//
// The title tells what the program is doing (hosts/pacing/status_line.h), and for a few
// seconds where a screenshot went: set with the frames, and in a Slow-mode wait each time
// the seconds to the next step change.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/pacing/frame_pacing.h"
#include "hosts/pacing/status_line.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/script_player.h"
#include "hosts/sdl/letterbox.h"
#include "hosts/sdl/lock_state.h"
#include "hosts/sdl/window_events.h"
#include "hosts/sdl/window_place_file.h"
#include "hosts/sdl/x11_wait.h"
#include "platform/host.h"
#include "platform/type_ahead_buffer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sdl {

constexpr const char* kWindowTitle = "ZNQ41";

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No video driver that shows a window: the message names the cause.
class NoDisplayError : public WindowError {
 public:
  using WindowError::WindowError;
};

struct WindowSetup {
  bool full_screen = false;
  std::optional<int> scale;  // of 640x480, cut to the desktop; nothing: the remembered size
  // Where the size and place are remembered (window_place_file.h); none: not remembered.
  std::optional<std::filesystem::path> place_file;
  std::unique_ptr<script::ScriptSource> script;  // typed in real time; none: no script
  std::vector<script::ScriptEvent> typed_first;  // played before the script (an object's answers)
  std::string object_line;  // shown in the title before the status; none without an object
  // The local time the clock starts at, running at real speed from there; none: the real one.
  std::optional<platform::ClockReading> clock_start;
};

// A key script is played as the headless runner plays it (script_player.h), moved on only in
// the program's keyboard calls, as there, so that its snapshots and its stop come at the same
// points of the program; only its clock is real. Keys typed by hand share the buffer.
class WindowHost final : public platform::Host {
 public:
  // Throws NoDisplayError or WindowError when no window can be opened.
  // Reads the script's first event first: a script bad from its first byte throws
  // script::KeyScriptError before any window opens.
  explicit WindowHost(WindowSetup setup);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  std::optional<platform::Key> poll_key(const platform::Screen& screen) override;
  platform::Key read_key(const platform::Screen& screen) override;
  bool wait_for_key(const platform::Screen& screen, double timeout_s) override;
  platform::ClockReading clock() override;
  std::int32_t utc_offset_s(const platform::ClockReading& local) override {
    return script::system_utc_offset_s(local);
  }
  std::uint8_t read_lock_byte() override;
  void write_lock_byte(std::uint8_t value) override { locks_.write(value); }

  void phase_changed(platform::ProgramPhase phase) override;
  void track_started() override;
  void catch_up_started(double minutes) override;
  platform::CatchUpSight catch_up_sight() override;
  int catch_up_unshown_run() override { return pacing::kCatchUpCyclesPerClockRead; }
  void catch_up_cycles_done(const platform::Screen&, int count) override {
    player_.cycles_done(count);
    status_.catch_up_cycles_done(count);
  }
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override;
  void slow_wait(const platform::Screen& screen, double seconds_to_step) override;

 private:
  // The steady clock, in the whole microseconds that the pacing counts in.
  struct Clock {
    using duration = pacing::HostClock::duration;
    using time_point = pacing::TimePoint;
    static time_point now() {
      return time_point{std::chrono::duration_cast<duration>(
          std::chrono::steady_clock::now().time_since_epoch())};
    }
  };

  void open_window(const WindowSetup& setup);
  // The remembered place, else the first size in the middle of the first display; then
  // --scale and --fullscreen, and all kept on a display. Noted as the windowed place.
  WindowPlace first_place(const WindowSetup& setup);
  void note_windowed_place();  // unless full screen or minimized
  void save_place();
  void set_window_icon();
  // Takes in the waiting events; throws HostStop once the window was closed.
  void handle_waiting_events(const platform::Screen& screen);
  // The same at a keyboard call, where the key script moves on too.
  void handle_keyboard_call(const platform::Screen& screen);
  void take_in_events();
  void handle_event(const SDL_Event& event);
  void play_script();
  std::int64_t script_ms(Clock::time_point t) const;
  // What the script does besides typing, done to this host.
  struct Actions final : script::ScriptActions {
    explicit Actions(WindowHost& host) : host_(host) {}
    void set_locks(std::uint8_t locks) override { host_.locks_.write(locks); }
    void snap(const std::string& name) override { host_.pictures_.push_back(name); }
    WindowHost& host_;
  };
  platform::Key take_key(platform::Key key);
  void toggle_full_screen();
  void save_pictures(const platform::Screen& screen);

  void show_quick_cycle(const platform::Screen& screen);
  void show_catch_up(const platform::Screen& screen);
  // Takes in events, sleeping on them, until `until`.
  void wait_until(const platform::Screen& screen, Clock::time_point until);

  // The frame `screen` gives at `now`; a new screen first restarts the blink, cursor lit.
  pacing::FrameContent watch_screen(const platform::Screen& screen, Clock::time_point now);
  std::optional<Clock::time_point> next_blink(const platform::Screen& screen,
                                              Clock::time_point now) const;
  void present_if_due(const platform::Screen& screen);
  void present(const platform::Screen& screen, Clock::time_point now);
  // Draws the frame into texture_, enlarged by the whole factors that fill `box`.
  void draw_frame(const platform::Screen& screen, const pacing::FrameContent& content,
                  const Rect& box);
  // The frame drawn at the size of `box`, drawn only when it is not held already; none
  // where the renderer cannot draw into a texture.
  SDL_Texture* blink_frame(const platform::Screen& screen, const pacing::FrameContent& content,
                           const Rect& box);
  void forget_blink_frames();
  // Where the two blink frames of `box` differ; none unless both are held.
  std::optional<Rect> blink_change(const Rect& box);
  void present_blank();
  // The status in the title, when it is due (hosts/pacing/status_line.h).
  void show_status(Clock::time_point now);
  // Sleeps until an event comes (handled, true), a frame or a blink falls due (and with
  // `for_script`, the key script's next step), or `until` is reached.
  bool sleep_on_events(const platform::Screen& screen, std::optional<Clock::time_point> until,
                       bool for_script = true);
  // When the key script may go on, for a sleep to wake then; none when only the program can
  // move it on.
  std::optional<Clock::time_point> script_arrival(Clock::time_point now);

  SDL_Window* window_ = nullptr;
  std::optional<std::filesystem::path> place_file_;
  bool place_reported_ = false;   // the file cost its message already
  bool keep_place_file_ = false;  // what has its name is not a file to replace
  std::optional<Rect> windowed_;  // the place out of full screen, for the next run
  X11Wait x11_wait_{nullptr};     // on X11, the sleeps wait on the connection (x11_wait.h)
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0;
  int texture_h_ = 0;
  bool texture_linear_ = false;
  std::vector<std::uint32_t> native_;  // the frame at its own size, before enlarging
  // A cursor blinking on an unchanged screen alternates between two frames: at a prompt
  // each is drawn at the window's size once and then only copied, which spares the scaling
  // (most of a frame's cost) at every blink; where the window keeps what it shows (the
  // software renderer), only the part where the two differ is copied. Frames without the
  // cursor (tracking) are drawn straight to the window.
  struct BlinkFrame {
    pacing::FrameContent content;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::vector<std::uint32_t> native;  // the frame at its own size, to tell the change
  };
  std::array<BlinkFrame, 2> blink_frames_;  // cursor dark, lit
  std::optional<Rect> blink_change_;        // where they differ, in the box; none: not known
  std::optional<pacing::FrameContent> last_presented_;
  Rect presented_box_;
  bool renderer_keeps_window_ = false;  // the window shows its last frame until drawn over
  bool window_kept_ = false;            // and it shows last_presented_ still

  platform::TypeAheadBuffer buffer_;
  LockState locks_;
  std::unique_ptr<script::ScriptSource> script_;
  script::ScriptAfterPrefix typed_;       // what is typed first, then the script
  std::vector<platform::Key> held_keys_;  // typed by hand before the prefix was done
  Clock::time_point script_start_;        // also the start of a clock given by --now
  std::optional<platform::ClockReading> clock_start_;
  script::ScriptPlayer player_;
  Actions actions_{*this};
  bool stop_ = false;  // closed, or the key script's {stop}
  // Screenshots asked for: "" a print-screen key (named by the time), else a {snap NAME}.
  std::vector<std::string> pictures_;

  pacing::CursorBlink blink_{Clock::now()};  // a key restarts it too
  pacing::FrameGate frames_;
  pacing::FrameGrid tracking_frames_;
  bool catch_up_frame_due_ = false;  // this catch-up cycle ends with a frame
  pacing::StatusLine status_;
};

}  // namespace sdl
