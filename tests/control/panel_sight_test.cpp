// The scripted host looks only at snapshots and the run's end, so a tracking cycle whose
// panel nothing can see before the next one leaves it unwritten. Every file a run writes
// (each snapshot's text and picture, the final frame, the trace) and the state it ends with
// must be what a host that sees every panel gets, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/program.h"
#include "app/state_dump.h"
#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "support/forwarding_host.h"

namespace control_test {
namespace {

// Forwards everything to the scripted host; answers for itself that it may look after every
// panel, or passes the question on and counts the panels it says nothing can see.
class SightHost final : public test_support::ForwardingHost {
 public:
  SightHost(platform::Host& inner, bool sees_every_panel)
      : ForwardingHost(inner), sees_every_panel_(sees_every_panel) {}

  bool may_look_before_next_panel() override {
    if (sees_every_panel_) return true;
    const bool may_look = inner().may_look_before_next_panel();
    if (!may_look) ++unseen_panels_;
    return may_look;
  }

  std::int64_t unseen_panels() const { return unseen_panels_; }

 private:
  bool sees_every_panel_;
  std::int64_t unseen_panels_ = 0;
};

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a run leaves: every file by name, the state file's text and the result line.
struct RunOutput {
  std::map<std::string, std::string> files;
  std::string state;
  std::string result;
  std::int64_t unseen_panels = 0;
};

RunOutput run_with_sight(const std::string& now, const std::string& keys, bool sees_every_panel) {
  const headless_test::TempDir dir;
  headless::Options options;
  options.now = script::parse_civil_time(now);
  options.out_dir = dir.path() / "out";
  options.trace_path = dir.path() / "trace.csv";
  RunOutput output;
  const headless::HeadlessRun run = headless::run_headless_with(
      options, keys,
      [&](platform::Host& host, mission::MissionState& state, control::TrackObserver* observer,
          const sky::ElementSet*) {
        SightHost sight_host(host, sees_every_panel);
        try {
          const int status = app::run_program(sight_host, state, observer);
          output.unseen_panels = sight_host.unseen_panels();
          return status;
        } catch (const platform::HostStop&) {
          output.unseen_panels = sight_host.unseen_panels();
          throw;
        }
      });
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    output.files[entry.path().lexically_relative(dir.path()).string()] = file_bytes(entry.path());
  }
  output.state = app::state_dump(run.state);
  output.result = headless::result_line(run);
  return output;
}

// KSC, the default orbit, no mission time, then the display type and the track's keys.
std::string track_keys(const std::string& display_type, const std::string& track) {
  return "1\n\n\n\n\nM\n0\n0\n0\n" + display_type + "\n\n" + track;
}

// Snapshots right after a gate of one cycle and after longer ones, after keys that change
// the panel (the altitude-change readout grows and shrinks, the marker comes and goes)
// with and without a gate between, two in a row, and behind a wait; then a long gate.
constexpr std::string_view kQuickTrack =
    "Q{cycles 1}{snap a}{cycles 17}{snap b}{up}{cycles 5}{snap c}M{cycles 40}{up}{up}{up}"
    "{cycles 3}{snap d}{snap e}{down}{right}{snap f}{cycles 120}{snap g}M{down}{down}{down}"
    "{down}{cycles 1}{snap h}{wait 2}{snap i}{left}{cycles 230}{snap j}{cycles 2}";
// Slow mode: a cycle a minute; waits that open within a cycle and gates over a few.
constexpr std::string_view kSlowTrack =
    "{cycles 1}{snap a}{cycles 6}{snap b}{up}{wait 30}{snap c}M{cycles 4}{up}{up}{snap d}"
    "{wait 150}{snap e}{down}{cycles 9}{snap f}{cycles 1}{snap g}";

struct SightCase {
  std::string name;
  std::string now;
  std::string keys;
  bool skips_panels;  // the scripted host leaves some panel unwritten
};

TEST(PanelSight, RunsMatchAHostThatSeesEveryPanel) {
  constexpr std::string_view kNow = "2026-12-20T03:00:00";
  std::vector<SightCase> cases;
  for (const std::string type : {"V", "E", "C", "X"}) {  // X: any other, the panel on the map
    const std::string quick = track_keys(type, std::string(kQuickTrack));
    const std::string slow = track_keys(type, std::string(kSlowTrack));
    cases.push_back({type + " quick to the stop", std::string(kNow), quick + "{stop}", true});
    cases.push_back({type + " quick to the script's end", std::string(kNow), quick, true});
    cases.push_back({type + " slow", std::string(kNow), slow + "{cycles 5}{stop}", true});
  }
  // Keys typed ahead: the second is taken at the next cycle's poll, behind a gate that
  // holds what follows; the last one ends the track with the panel on the screen.
  cases.push_back({"V quick, keys typed ahead", std::string(kNow),
                   track_keys("V",
                              "Q{cycles 30}{right}M{cycles 9}{snap a}{cycles 4}{up}E"
                              "{cycles 50}{snap z}"),
                   true});
  // Near the calendar's end every panel may be the last one: the run ends there.
  cases.push_back({"V quick to the calendar's end", "2078-12-31T23:56:00",
                   track_keys("V", "Q{cycles 500}{snap a}{cycles 1000000}"), true});
  for (const SightCase& c : cases) {
    const RunOutput seen = run_with_sight(c.now, c.keys, true);
    const RunOutput lazy = run_with_sight(c.now, c.keys, false);
    EXPECT_EQ(seen.unseen_panels, 0) << c.name;
    EXPECT_EQ(lazy.unseen_panels > 0, c.skips_panels) << c.name;
    EXPECT_EQ(lazy.result, seen.result) << c.name;
    EXPECT_EQ(lazy.state, seen.state) << c.name;
    ASSERT_TRUE(seen.files.contains("trace.csv")) << c.name;
    ASSERT_TRUE(seen.files.contains("out/final.png")) << c.name;
    ASSERT_TRUE(seen.files.contains("out/a.png")) << c.name;
    ASSERT_EQ(lazy.files.size(), seen.files.size()) << c.name;
    for (const auto& [name, bytes] : seen.files) {
      const auto other = lazy.files.find(name);
      ASSERT_NE(other, lazy.files.end()) << c.name << ": " << name;
      EXPECT_TRUE(other->second == bytes) << c.name << ": " << name << " differs";
    }
  }
}

}  // namespace
}  // namespace control_test
