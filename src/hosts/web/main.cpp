// znq41 in a web page: the glue between the browser and the program. With keys= (and
// now=) in the page's address the key script runs on a virtual clock, as the headless
// runner runs it; otherwise the program runs on the page's keyboard and the local clock.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "control/display_build.h"
#include "control/tracking_loop.h"
#include "hosts/elements/object_start.h"
#include "hosts/pacing/crisp_scale.h"
#include "hosts/web/page_clock.h"
#include "hosts/web/page_host.h"
#include "hosts/web/scripted_run.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/render.h"
#include "sky/element_set.h"

namespace {

constexpr int kKeyNameBytes = 32;
// The bits of the flags that the page's key listener passes with each key; the listener is
// given them, so they are written here alone.
constexpr int kCtrlFlag = 1;
constexpr int kAltFlag = 2;
constexpr int kMetaFlag = 4;
constexpr int kRepeatFlag = 8;
constexpr int kCapsFlag = 16;
constexpr int kNumFlag = 32;
constexpr int kScrollFlag = 64;

// The page's key listener tells these apart by number.
static_assert(static_cast<int>(web::KeyAction::none) == 0);
static_assert(static_cast<int>(web::KeyAction::full_screen) == 3);

// The page's style tells the phases apart by these names.
constexpr std::array<const char*, 5> kPhaseNames{"dialogue", "tracking", "passes", "help",
                                                 "closing"};
static_assert(static_cast<std::size_t>(platform::ProgramPhase::closing) + 1 == kPhaseNames.size());

char key_name[kKeyNameBytes];
web::PageHost* page_host = nullptr;

// clang-format off
// The parameter's UTF-8 bytes and their count (a NUL among them included), or null.
EM_JS(char*, page_parameter, (const char* name, int* length), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  HEAP32[length >> 2] = size - 1;
  return text;
});

// The element sets the page's box kept for this tab (page.html), as page_parameter gives a
// parameter, or null.
EM_ASYNC_JS(char*, kept_element_sets, (int* length), {
  const value = await znqKeptSets;
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  HEAP32[length >> 2] = size - 1;
  return text;
});

// The element sets page.html fetched from the address that elements= gives instead of sets,
// as page_parameter gives a parameter, or null where elements= names no address. Where
// the fetch failed, the text is the line that says why and `failed` is set.
EM_ASYNC_JS(char*, fetched_element_sets, (int* length, int* failed), {
  const got = await znqFetchedSets;
  if (got === null) return 0;
  HEAP32[failed >> 2] = got.error === undefined ? 0 : 1;
  const value = got.error ?? got.text;
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  HEAP32[length >> 2] = size - 1;
  return text;
});

// The frame at the screen's own size goes to the hidden canvas, and from there enlarged to
// the one in sight. The hidden canvas has room for the largest screen and keeps its size
// (its corner holds the frame, whose size it notes): a canvas resized takes several
// milliseconds to draw in again, as the first tracking frame would after the dialogue.
EM_JS(void, show_frame, (const void* rgba, int width, int height), {
  const canvas = document.querySelector('canvas');
  if (canvas.width < width || canvas.height < height) {
    canvas.width = Math.max(canvas.width, width);
    canvas.height = Math.max(canvas.height, height);
  }
  canvas.dataset.width = width;
  canvas.dataset.height = height;
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  // For the benchmarks: the first menu's time, and when the screen last changed.
  window.znqLastFrameMs = performance.now();
  if (window.znqFirstFrameMs === undefined) {
    window.znqFirstFrameMs = window.znqLastFrameMs;
    znqNote("");
  }
  znqPaint();
});

// The page asks the program how to enlarge a frame, so the page and the window scale alike.
EM_JS(void, give_page_the_scale_rule, (), {
  window.znqCrisp = (width, height, box_width, box_height) => {
    const factors = _znq_crisp_scale(width, height, box_width, box_height) >> 2;
    return Array.from(HEAP32.subarray(factors, factors + 5));
  };
});

// A sleep that a key the program takes ends at once (see listen_to_keys).
EM_ASYNC_JS(void, sleep_or_key, (double ms), {
  await new Promise(resolve => {
    window.znqWake = resolve;
    setTimeout(resolve, ms);
  });
  window.znqWake = null;
});

// One turn of the event loop through a message, which no timer clamp delays.
EM_ASYNC_JS(void, yield_to_browser, (), {
  await new Promise(resolve => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
});

// znqKey(key) also takes the page's touch keys, which keep the lock keys as the last
// keyboard event left them.
EM_JS(void, listen_to_keys, (char* name, int name_bytes, int ctrl_flag, int alt_flag,
                             int meta_flag, int repeat_flag, int caps_flag, int num_flag,
                             int scroll_flag), {
  let locks = 0;
  window.znqKey = (key, flags = locks) => {
    locks = flags & (caps_flag | num_flag | scroll_flag);
    stringToUTF8(key, name, name_bytes);
    const action = _znq_key_down(flags);
    if (action && window.znqWake) znqWake();
    if (action === 3) znqToggleFullScreen();
    return action;
  };
  document.addEventListener('keydown', event => {
    if (event.target.closest && event.target.closest('#sets')) return;  // into the set's form
    const flags = (event.ctrlKey ? ctrl_flag : 0) | (event.altKey ? alt_flag : 0) |
                  (event.metaKey ? meta_flag : 0) | (event.repeat ? repeat_flag : 0) |
                  (event.getModifierState('CapsLock') ? caps_flag : 0) |
                  (event.getModifierState('NumLock') ? num_flag : 0) |
                  (event.getModifierState('ScrollLock') ? scroll_flag : 0);
    if (znqKey(event.key, flags)) event.preventDefault();
  });
});

EM_JS(double, zone_offset_min, (double utc_ms), { return -new Date(utc_ms).getTimezoneOffset(); });

// Seconds local time is ahead of UTC at a local moment (its fields read as UTC's), by the
// browser's zone: the moment that local time names, as mktime finds it, against the fields.
EM_JS(double, local_zone_offset_s, (double local_ms), {
  const fields = new Date(local_ms);
  const moment = new Date(0);
  moment.setFullYear(fields.getUTCFullYear(), fields.getUTCMonth(), fields.getUTCDate());
  moment.setHours(fields.getUTCHours(), fields.getUTCMinutes(), fields.getUTCSeconds(),
                  fields.getUTCMilliseconds());
  const offset = (local_ms - moment.getTime()) / 1000;
  return Number.isFinite(offset) ? offset : 0;
});

EM_JS(void, set_title, (const char* text), { document.title = UTF8ToString(text); });

EM_JS(void, show_note, (const char* text), { znqNote(UTF8ToString(text)); });

EM_JS(void, show_status_line, (const char* text), {
  document.getElementById('status').textContent = UTF8ToString(text);
});

EM_JS(void, show_phase_name, (const char* name), { document.body.dataset.phase = UTF8ToString(name); });

// The program's error in the title, as scripts expect it, and over the screen with the way on.
EM_JS(void, show_error, (const char* text, const char* way_on), {
  document.title = UTF8ToString(text);
  znqNote(document.title + '. ' + UTF8ToString(way_on), true);
});

// How long the script ran, for the benchmarks.
EM_JS(void, note_run_time, (double ms), { document.body.dataset.runMs = ms; });

EM_JS(void, show_page_line, (const char* id), {
  document.getElementById(UTF8ToString(id)).hidden = false;
});
// clang-format on

constexpr const char* kScriptWayOn =
    "Correct the key script in the address (keys=, as the headless runner reads it), or remove "
    "keys= and now= to type into the program.";
constexpr const char* kReloadWayOn = "Reload the page to start again.";
constexpr const char* kAddressWayOn =
    "Correct the address, or serve a copy of its file beside the page and give that address.";
constexpr const char* kKeptSetsWayOn =
    "Paste them or open their file under A real object\u2026, or remove object= from the address.";

std::int32_t browser_utc_offset_s(const platform::ClockReading& local) {
  return static_cast<std::int32_t>(
      std::lround(local_zone_offset_s(web::local_ms_from_clock(local))));
}

// The screen into the canvas, rendered straight into its pixel format in one buffer kept
// from frame to frame.
void show_screen(const platform::Screen& screen, bool cursor) {
  static std::vector<std::uint32_t> rgba;
  const platform::RenderSize size = platform::render_size(screen);
  rgba.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  platform::render_rgba(screen, cursor, rgba.data(), size.width);
  show_frame(rgba.data(), size.width, size.height);
}

class BrowserPage final : public web::Page {
 public:
  double now_ms() override { return emscripten_get_now(); }
  void sleep_ms(double ms) override {
    if (ms <= 0) {
      yield_to_browser();
    } else {
      emscripten_sleep(static_cast<unsigned>(ms + 0.999));
    }
  }
  void sleep_ms_or_key(double ms) override {
    if (ms <= 0) {
      yield_to_browser();
    } else {
      sleep_or_key(ms);
    }
  }
  void show(const platform::Screen& screen, bool cursor) override { show_screen(screen, cursor); }
  platform::ClockReading local_clock() override { return clock_.at(emscripten_date_now()); }
  std::int32_t utc_offset_s(const platform::ClockReading& local) override {
    return browser_utc_offset_s(local);
  }
  void show_status(const std::string& text) override { show_status_line(text.c_str()); }
  void show_phase(platform::ProgramPhase phase) override {
    show_phase_name(kPhaseNames.at(static_cast<std::size_t>(phase)));
  }

 private:
  web::LocalClock clock_{zone_offset_min};
};

// A text the page gave (its UTF-8 bytes, or null) as a string, the page's copy freed.
std::string taken_text(char* text, int length, bool& given) {
  given = text != nullptr;
  std::string value = given ? std::string(text, static_cast<std::size_t>(length)) : "";
  std::free(text);
  return value;
}

std::string take_parameter(const char* name, bool& given) {
  int length = 0;
  char* text = page_parameter(name, &length);
  return taken_text(text, length, given);
}

std::string take_fetched_sets(bool& given, bool& failed) {
  int length = 0;
  int failure = 0;
  char* text = fetched_element_sets(&length, &failure);
  failed = failure != 0;
  return taken_text(text, length, given);
}

std::string take_kept_sets(bool& given) {
  int length = 0;
  char* text = kept_element_sets(&length);
  return taken_text(text, length, given);
}

// A long script hands the browser its turn at least this often, so the tab stays
// responsive (and can be closed), and shows how far it has come.
constexpr double kLongestScriptedWorkMs = 50.0;

double last_turn_ms = 0;

// Called now and then by the scripted host.
void take_turn_when_due(std::int64_t cycles) {
  if (emscripten_get_now() - last_turn_ms < kLongestScriptedWorkMs) return;
  const std::string progress = "running: cycles=" + std::to_string(cycles);
  set_title(progress.c_str());
  show_note(("Running the key script: " + progress).c_str());
  yield_to_browser();
  last_turn_ms = emscripten_get_now();
}

int show_page_script_run(const std::string& keys, const std::string& now,
                         std::optional<web::PageElements> elements) {
  const double start_ms = emscripten_get_now();
  last_turn_ms = start_ms;
  show_note("Running the key script…");
  const web::ScriptedOutcome outcome =
      web::run_page_script(keys, now, take_turn_when_due, browser_utc_offset_s, elements);
  note_run_time(emscripten_get_now() - start_ms);
  show_status_line(outcome.object_line.c_str());
  if (outcome.run) show_screen(outcome.run->final_screen, false);
  if (!outcome.error.empty()) {
    show_error(("error: " + outcome.error).c_str(), kScriptWayOn);
    return 2;
  }
  set_title(outcome.run->end_line.c_str());
  return 0;
}

}  // namespace

// Exported only to keep the catch-up's batch a function of its own: the link-time optimiser
// inlines a function with one caller, whatever its size, and the browser optimises a
// function's code only between its calls.
extern "C" EMSCRIPTEN_KEEPALIVE void znq_catch_up_batch(mission::MissionState* state,
                                                        platform::Console* console,
                                                        int max_cycles) {
  control::run_catch_up_cycles(*state, *console, nullptr, max_cycles);
}

// How a frame of width x height fills a box of device pixels, as the window's rule says:
// the whole factors, whether a linear filter follows, and the room every mode's enlargement
// in that box needs; five ints kept till the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const int* znq_crisp_scale(int width, int height, int box_width,
                                                           int box_height) {
  static int factors[5];
  const pacing::CrispScale scale = pacing::crisp_scale(width, height, box_width, box_height);
  const pacing::EnlargedRoom room = pacing::enlarged_room(box_width, box_height);
  factors[0] = scale.factor_x;
  factors[1] = scale.factor_y;
  factors[2] = scale.linear ? 1 : 0;
  factors[3] = room.width;
  factors[4] = room.height;
  return factors;
}

extern "C" EMSCRIPTEN_KEEPALIVE int znq_key_down(int flags) {
  if (page_host == nullptr) return 0;
  web::KeyEvent event;
  event.key = key_name;
  event.ctrl = (flags & kCtrlFlag) != 0;
  event.alt = (flags & kAltFlag) != 0;
  event.meta = (flags & kMetaFlag) != 0;
  event.repeat = (flags & kRepeatFlag) != 0;
  event.caps_lock = (flags & kCapsFlag) != 0;
  event.num_lock = (flags & kNumFlag) != 0;
  event.scroll_lock = (flags & kScrollFlag) != 0;
  return static_cast<int>(page_host->key_down(event));
}

int main() {
  give_page_the_scale_rule();
  bool scripted = false;
  bool now_given = false;
  const std::string keys = take_parameter("keys", scripted);
  const std::string now = take_parameter("now", now_given);
  bool elements_given = false;
  bool object_given = false;
  std::string elements_text = take_parameter("elements", elements_given);
  const std::string object = take_parameter("object", object_given);
  // An object named without a set: the sets the page's box kept, too long for an address.
  if (object_given && !elements_given) {
    elements_text = take_kept_sets(elements_given);
    if (!elements_given) {
      show_error("error: elements: this tab keeps no element sets", kKeptSetsWayOn);
      return 2;
    }
  }
  // An address instead of sets: the sets it sends, or why it sent none.
  std::string address;
  if (elements_given) {
    bool fetched = false;
    bool failed = false;
    std::string got = take_fetched_sets(fetched, failed);
    if (failed) {
      show_error(("error: elements: " + got).c_str(), kAddressWayOn);
      return 2;
    }
    if (fetched) {
      // Named as the page names it: without the blanks around it.
      constexpr const char* kBlanks = " \t\n\r\f\v";
      address = std::exchange(elements_text, std::move(got));
      address.erase(address.find_last_not_of(kBlanks) + 1);
      address.erase(0, address.find_first_not_of(kBlanks));
    }
  }
  std::optional<web::PageElements> elements;
  if (elements_given) elements = web::PageElements{elements_text, object, address};
  if (scripted || now_given) return show_page_script_run(keys, now, elements);

  control::prepare_tracking_displays();  // before the menu, not in the first track's frame
  BrowserPage page;
  web::PageHost host(page);
  std::optional<sky::ElementSet> set;
  std::vector<sky::ElementSet> file_sets;
  if (elements) {
    // The start for the clock's reading now, as the program's first reading finds it.
    const platform::ClockReading local = page.local_clock();
    const elements::ObjectStart start =
        elements::object_start(sky::pick_element_set(elements->text, elements->object),
                               elements::utc_moment_of(local, page.utc_offset_s(local)));
    if (!start.error.empty()) {
      show_error(("error: " + web::elements_error(*elements, start.error)).c_str(),
                 address.empty() ? kReloadWayOn : kAddressWayOn);
      return 2;
    }
    std::vector<platform::Key> keys_first;
    for (const script::ScriptEvent& event : elements::answer_events(start)) {
      keys_first.push_back(event.key);
    }
    host.type_first(std::move(keys_first), start.object_line);
    set = start.set;
    file_sets = sky::collect_element_sets(elements->text).sets;
  }
  page_host = &host;
  listen_to_keys(key_name, kKeyNameBytes, kCtrlFlag, kAltFlag, kMetaFlag, kRepeatFlag, kCapsFlag,
                 kNumFlag, kScrollFlag);
  int status = 0;
  try {
    status = app::run_program(host, set ? &*set : nullptr, file_sets);
  } catch (const std::exception& error) {
    show_error((std::string("error: ") + error.what()).c_str(), kReloadWayOn);
    status = 1;
  }
  page_host = nullptr;
  show_page_line("closed");
  return status;
}
