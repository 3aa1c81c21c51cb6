// The scripted host: a virtual clock, a type-ahead buffer that the key script fills, and a
// virtual lock byte. Nothing here waits for real time or reads the machine's keyboard, so a
// run is fixed by its script and its start time alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/civil_time.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_player.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "platform/type_ahead_buffer.h"

namespace script {

constexpr std::int64_t kEmptyPollMs = 10;  // virtual time an empty keyboard poll takes

struct SnapshotText {
  std::string name;
  std::string text;  // as NAME.txt holds it
};

// One line per text row of the current mode, trailing blanks cut, each ended by "\n".
std::string snapshot_text(const platform::Screen& screen);

// The script is played as script_player.h says, on a virtual clock; a snapshot is taken at
// the program's next keyboard call, which has the screen.
//
// Virtual time moves only here: an empty poll takes 10 ms, a blocking read jumps to the
// next key's arrival, a timed wait to that arrival or its time-out, whichever comes first.
//
// The run ends (HostStop thrown) at {stop}, when the program reads or polls the keyboard
// after the script is used up, or when it blocks for a key that cannot come: the script is
// used up, or only a {cycles N} gate is left. A timed wait is not such a read: with nothing
// more to come it simply times out.
//
// The virtual clock stays within the program's calendar: time that would take it past the
// last hundredth of 31 December 2078 ends the run there instead (ended_by_calendar()).
// The script is taken from its source only as far as the run has come; a source that reads
// on may throw KeyScriptError from any keyboard call.
class ScriptHost final : public platform::Host {
 public:
  // Called at every {snap NAME} with the screen, after its text is kept (the headless
  // runner writes the files there).
  using SnapshotSink = std::function<void(const std::string& name, const platform::Screen&)>;

  ScriptHost(std::vector<ScriptEvent> script, platform::ClockReading start,
             SnapshotSink on_snapshot = nullptr);
  // The script from `source`, which must outlive the host.
  ScriptHost(ScriptSource& source, platform::ClockReading start,
             SnapshotSink on_snapshot = nullptr);

  std::optional<platform::Key> poll_key(const platform::Screen& screen) override;
  platform::Key read_key(const platform::Screen& screen) override;
  bool wait_for_key(const platform::Screen& screen, double timeout_s) override;
  platform::ClockReading clock() override;
  std::int32_t utc_offset_s(const platform::ClockReading& local) override {
    return zone_rule_(local);
  }
  std::uint8_t read_lock_byte() override;
  void write_lock_byte(std::uint8_t value) override;
  // No snapshot can be taken during a catch-up: it makes no keyboard call.
  platform::CatchUpSight catch_up_sight() override { return platform::CatchUpSight::none; }
  // Only a keyboard call or the run's end can look, and between two panels those look only
  // where a key is waiting, the script's gate may open or the calendar's end is near.
  bool may_look_before_next_panel() override;
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override;
  void catch_up_cycles_done(const platform::Screen&, int count) override {
    player_.cycles_done(count);
    if (turn_) turn_(player_.cycles());
  }
  void program_ended(const platform::Screen& screen) override { final_screen_ = screen; }

  // Called now and then as the run goes on, with the cycles so far: at every notice of a
  // catch-up's unseen cycles (a few thousand of them) and at every 64th keyboard call or
  // cycle's end; never from within a catch-up's batch. A host that shares its thread (the
  // page) hands it on there.
  using TurnHook = void (*)(std::int64_t cycles);
  void set_turn_hook(TurnHook hook) { turn_ = hook; }

  // The time-zone rules the virtual clock keeps: the system's unless told otherwise (the
  // page gives the browser's).
  using ZoneRule = std::int32_t (*)(const platform::ClockReading& local);
  void set_zone_rule(ZoneRule rule) { zone_rule_ = rule; }

  bool ended_by_script() const { return ended_by_script_; }
  bool ended_by_calendar() const { return ended_by_calendar_; }
  std::int64_t cycles() const { return player_.cycles(); }
  std::uint8_t lock_byte() const { return lock_; }
  std::int64_t elapsed_ms() const { return elapsed_ms_; }
  std::size_t keys_waiting() const { return buffer_.size(); }
  const std::vector<SnapshotText>& snapshots() const { return snapshots_; }
  // The screen as the program last showed it: where the script ended the run, at its end,
  // or as the program left it (blank when the program never showed one).
  const platform::Screen& final_screen() const { return final_screen_; }

 private:
  ScriptHost(std::unique_ptr<ScriptSource> owned, ScriptSource* source,
             platform::ClockReading start, SnapshotSink on_snapshot);

  // What the script does besides typing, done to this host.
  struct Actions final : ScriptActions {
    explicit Actions(ScriptHost& host) : host_(host) {}
    void set_locks(std::uint8_t locks) override { host_.lock_ = locks; }
    void snap(const std::string& name) override { host_.snap(name); }
    ScriptHost& host_;
  };
  void snap(const std::string& name);

  // Moves the script on as far as it can go now; a snapshot needs the screen.
  void advance(const platform::Screen* screen);
  void begin_keyboard_call(const platform::Screen& screen);
  [[noreturn]] void end_by_script(const platform::Screen& screen);
  [[noreturn]] void end_by_calendar(const platform::Screen& screen);
  // Moves the virtual clock forward to `ms` after the start, if the calendar lets it.
  void move_clock_to(std::int64_t ms, const platform::Screen& screen);
  platform::Key take_key();
  void now_and_then() {
    if (++calls_since_turn_ < kCallsPerTurn || !turn_) return;
    calls_since_turn_ = 0;
    turn_(player_.cycles());
  }
  void keep_frame(const platform::Screen& screen);
  bool at_stop() { return player_.at_stop(elapsed_ms_, buffer_.empty()); }
  bool script_used_up() { return player_.used_up(elapsed_ms_, buffer_.empty()); }

  std::unique_ptr<ScriptSource> owned_source_;
  std::int64_t start_cs_ = 0;  // centiseconds since day 0 at the start
  std::int64_t elapsed_ms_ = 0;
  std::int64_t last_ms_ = 0;  // the latest elapsed time the calendar allows
  ScriptPlayer player_;
  Actions actions_{*this};
  platform::TypeAheadBuffer buffer_;
  SnapshotSink on_snapshot_;
  std::vector<SnapshotText> snapshots_;
  platform::Screen final_screen_;
  const platform::Screen* snap_screen_ = nullptr;  // during advance()
  const platform::Screen* kept_screen_ = nullptr;
  std::uint64_t kept_generation_ = 0;
  std::uint8_t lock_ = 0;
  static constexpr int kCallsPerTurn = 64;
  TurnHook turn_ = nullptr;
  int calls_since_turn_ = 0;
  ZoneRule zone_rule_ = system_utc_offset_s;

  bool stopped_ = false;
  bool ended_by_script_ = false;
  bool ended_by_calendar_ = false;
};

}  // namespace script
