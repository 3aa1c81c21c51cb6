// Keys F and N: what they change in the state (their flag, nothing else), and what the
// screen shows: the footprint and the night over a faithful picture that stays exactly as
// the same run draws it without them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/state_dump.h"
#include "control/key_poll.h"
#include "display/sky_overlay.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "platform/render.h"
#include "support/scripted_host.h"

namespace control_test {
namespace {

constexpr std::string_view kStartTime = "2026-12-20T03:00:00";
// The defaults with a launch at midnight: 172 minutes caught up, then Slow mode.
const std::string kToTrack = "1" + std::string(11, '\n');

struct TrackRun {
  std::map<std::string, platform::Screen> snaps;
  mission::MissionState state;
};

TrackRun run(const std::string& keys) {
  TrackRun out;
  script::ScriptHost host(script::parse_key_script(kToTrack + keys),
                          *script::parse_civil_time(kStartTime),
                          [&out](const std::string& name, const platform::Screen& screen) {
                            out.snaps.insert_or_assign(name, screen);
                          });
  script::run_scripted(host, [&] { return app::run_program(host, out.state); });
  return out;
}

std::vector<std::uint8_t> faithful(const platform::Screen& screen) {
  const auto pixels = screen.pixels();
  return {pixels.begin(), pixels.end()};
}

// The state dump without the lines of the given fields.
std::string dump_without(const mission::MissionState& state,
                         std::initializer_list<std::string_view> fields) {
  std::string kept;
  const std::string dump = app::state_dump(state);
  std::size_t start = 0;
  while (start < dump.size()) {
    const std::size_t end = dump.find('\n', start);
    const std::string line = dump.substr(start, end - start + 1);
    bool skip = false;
    for (const std::string_view field : fields) {
      skip = skip || line.rfind(std::string(field) + "=", 0) == 0;
    }
    if (!skip) kept += line;
    start = end == std::string::npos ? dump.size() : end + 1;
  }
  return kept;
}

TEST(SkyOverlayKeys, FAndNToggleTheirFlagAndNothingElse) {
  struct Case {
    char key;
    bool mission::MissionState::*flag;
  };
  for (const Case c :
       {Case{'F', &mission::MissionState::footprint_on},
        Case{'f', &mission::MissionState::footprint_on},
        Case{'N', &mission::MissionState::night_on}, Case{'n', &mission::MissionState::night_on}}) {
    mission::MissionState state;
    state.working_altitude_km = state.altitude_km = 300;
    state.last_key = "stale";
    platform::Screen screen;
    auto host =
        test_support::ScriptedHost::typing({platform::char_key(c.key), platform::char_key(c.key)});
    platform::Console console(screen, host);
    mission::MissionState expected = state;
    expected.last_key.clear();
    EXPECT_EQ(control::key_poll(state, console), control::PollOutcome::poll_continue) << c.key;
    EXPECT_TRUE(state.*c.flag) << c.key;
    expected.*c.flag = true;
    EXPECT_EQ(app::state_dump(state), app::state_dump(expected)) << c.key;
    control::key_poll(state, console);
    EXPECT_FALSE(state.*c.flag) << c.key;
  }
}

TEST(SkyOverlayKeys, ShownOverThePictureAndGoneWithoutATraceWhenOff) {
  // X, which no test matches, stands in for F and N where the runs keep the same timing.
  const TrackRun plain = run("xx{cycles 2}xx{cycles 3}{snap s}{stop}");
  const TrackRun shown = run("fn{cycles 2}xx{cycles 3}{snap s}{stop}");
  const TrackRun undone = run("fn{cycles 2}nf{cycles 3}{snap s}{stop}");
  const platform::Screen& without = plain.snaps.at("s");
  const platform::Screen& with = shown.snaps.at("s");

  // The same faithful picture and state; only what is shown differs.
  EXPECT_EQ(faithful(with), faithful(without));
  EXPECT_EQ(dump_without(shown.state, {"footprint_on", "night_on"}),
            dump_without(plain.state, {"footprint_on", "night_on"}));
  EXPECT_NE(platform::render(with).rgb, platform::render(without).rgb);
  const auto rows = with.text_rows();
  const auto plain_rows = without.text_rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (row + 1 == display::kCoverLabelRow || row + 1 == display::kCoverRow) continue;
    EXPECT_EQ(rows[row], plain_rows[row]) << "row " << row + 1;
  }
  EXPECT_EQ(rows[display::kCoverLabelRow - 1].substr(71), "COVER");

  // Switched off again: exactly the picture, the text and the state of the run without.
  const platform::Screen& off = undone.snaps.at("s");
  EXPECT_TRUE(off.overlay().empty());
  EXPECT_EQ(platform::render(off).rgb, platform::render(without).rgb);
  EXPECT_EQ(off.text_rows(), without.text_rows());
  EXPECT_EQ(app::state_dump(undone.state), app::state_dump(plain.state));
}

// Through Quick mode, where the scripted host leaves unseen cycles undrawn, a C rebuild and
// altitude steps, the overlay is the one for the point last plotted (the pen; a snapshot at
// the step poll comes after the step) and the mission's moment, whichever cycles the host
// left undrawn.
TEST(SkyOverlayKeys, FollowTheObjectToEveryPanelThatCanBeSeen) {
  for (const std::string keys : {"fnq{cycles 37}{snap s}{stop}", "fn{cycles 2}c{snap s}{stop}",
                                 "fnq{cycles 20}{up}{up}{cycles 15}{snap s}{stop}"}) {
    const TrackRun shown = run(keys);
    const platform::Screen& seen = shown.snaps.at("s");
    mission::MissionState drawn = shown.state;
    drawn.sub_lon_deg = static_cast<float>(seen.pen_x());
    drawn.sub_lat_deg = static_cast<float>(seen.pen_y());
    platform::Screen fresh = seen;
    fresh.clear_overlay();
    display::update_sky_overlay(drawn, fresh);
    EXPECT_EQ(seen.overlay().pixels(), fresh.overlay().pixels()) << keys;
    EXPECT_EQ(seen.overlay().text(), fresh.overlay().text()) << keys;
    EXPECT_TRUE(seen.overlay().has_shade()) << keys;
    EXPECT_EQ(seen.overlay().shades(), fresh.overlay().shades()) << keys;
  }
}

}  // namespace
}  // namespace control_test
