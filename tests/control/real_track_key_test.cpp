// Key T for a track an element set started: the object's real track and its distance from
// the model's point over a faithful picture that stays exactly as the same run draws it
// without them; for a track typed by hand, nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/state_dump.h"
#include "display/sky_overlay.h"
#include "hosts/elements/object_start.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "platform/render.h"

namespace control_test {
namespace {

// The space station's set of 2008-09-20 12:25:40 UTC, a day and a half before the clock.
constexpr std::string_view kIssSet =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
constexpr std::string_view kNow = "2008-09-21T20:00:00";
// The display question and the start prompt: VGA.
const std::string kToTrack = "\n\n";
// The rerun's way back to the menu, then a typed on-orbit start on the same display.
const std::string kRerunTyped =
    "R" + std::string(6, '\n') + "C\n" + "7\n28,27,N\n80,42,W\nN\n\n\n40\n\n\n";

struct ObjectRun {
  std::map<std::string, platform::Screen> snaps;
  mission::MissionState state;
};

// The program with the set's answers typed first and the set given to its first track, as
// every host runs it with an element set; or, without the set, the same answers typed.
ObjectRun run(const std::string& keys, bool with_set = true) {
  const auto utc = [](const platform::ClockReading&) { return std::int32_t{0}; };
  const platform::ClockReading now = *script::parse_civil_time(kNow);
  const elements::ObjectStart start =
      elements::object_start(sky::pick_element_set(kIssSet, ""), elements::utc_moment_of(now, 0));
  EXPECT_EQ(start.error, "");
  std::vector<script::ScriptEvent> events = elements::answer_events(start);
  for (const script::ScriptEvent& event : script::parse_key_script(kToTrack + keys)) {
    events.push_back(event);
  }
  ObjectRun out;
  script::ScriptHost host(std::move(events), now,
                          [&out](const std::string& name, const platform::Screen& screen) {
                            out.snaps.insert_or_assign(name, screen);
                          });
  host.set_zone_rule(utc);
  const sky::ElementSet* set = with_set ? &*start.set : nullptr;
  script::run_scripted(host, [&] { return app::run_program(host, out.state, nullptr, set); });
  return out;
}

std::vector<std::uint8_t> faithful(const platform::Screen& screen) {
  const auto pixels = screen.pixels();
  return {pixels.begin(), pixels.end()};
}

std::string without_real_track_flag(const mission::MissionState& state) {
  mission::MissionState copy = state;
  copy.real_track_on = false;
  return app::state_dump(copy);
}

// The pixels of the overlay in a colour, as (x, y).
std::vector<std::pair<int, int>> overlay_pixels_of(const platform::Screen& screen,
                                                   std::uint8_t colour) {
  std::vector<std::pair<int, int>> found;
  const auto pixels = screen.overlay().pixels();
  const int width = screen.info().width_px;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] == colour) {
      found.emplace_back(static_cast<int>(i) % width, static_cast<int>(i) / width);
    }
  }
  return found;
}

constexpr std::uint8_t kRealTrackColour = 5;  // in the 16-colour modes

// The whole number before "KM" in the panel's distance row.
int panel_distance_km(const platform::Screen& screen) {
  const std::string row = screen.text_rows()[display::kRealRow - 1].substr(72);
  EXPECT_TRUE(row.ends_with("KM")) << row;
  return std::atoi(row.c_str());
}

TEST(RealTrackKey, ShownOverTheFaithfulPictureWithTheDistanceInThePanel) {
  // After the first step.
  const ObjectRun plain = run("x{snap s}{stop}");
  const ObjectRun shown = run("t{snap s}{stop}");
  const platform::Screen& without = plain.snaps.at("s");
  const platform::Screen& with = shown.snaps.at("s");

  EXPECT_TRUE(shown.state.real_track_on);
  EXPECT_EQ(faithful(with), faithful(without));
  EXPECT_EQ(without_real_track_flag(shown.state), app::state_dump(plain.state));
  const auto rows = with.text_rows();
  const auto plain_rows = without.text_rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (row + 1 == display::kRealLabelRow || row + 1 == display::kRealRow) continue;
    EXPECT_EQ(rows[row], plain_rows[row]) << "row " << row + 1;
  }
  EXPECT_EQ(rows[display::kRealLabelRow - 1].substr(71, 4), "REAL");
  // python3-sgp4 (Vallado's SGP4) puts the station at 8.1268 S, 67.0447 W at 20:01 UTC; the
  // model's first step is at 7.7185 S, 65.6199 W: 163.4 km apart on the 6371 km sphere.
  EXPECT_EQ(panel_distance_km(with), 163);
  const int mark_x = static_cast<int>(std::lround(with.to_pixel_x(-67.0447)));
  const int mark_y = static_cast<int>(std::lround(with.to_pixel_y(-8.1268)));
  EXPECT_EQ(
      with.overlay().pixels().at(static_cast<std::size_t>(mark_y * with.info().width_px + mark_x)),
      kRealTrackColour);

  // Two revolutions, across the whole map.
  int west = with.info().width_px;
  int east = 0;
  for (const auto& [x, y] : overlay_pixels_of(with, kRealTrackColour)) {
    west = std::min(west, x);
    east = std::max(east, x);
  }
  EXPECT_LT(west, 5);
  EXPECT_GT(east, 555);
}

TEST(RealTrackKey, TheDistanceFollowsTheModelsDrift) {
  // python3-sgp4 (Vallado's SGP4) puts the station at 1.9456 S, 62.6327 W at 20:03 UTC; the
  // model's third step is at 0.6632 S, 58.2596 W: 506.6 km apart on the 6371 km sphere.
  const ObjectRun later = run("t{cycles 3}{snap s}{stop}");
  EXPECT_EQ(panel_distance_km(later.snaps.at("s")), 507);
}

TEST(RealTrackKey, FollowsTheTrackAndOffLeavesNoTrace) {
  const ObjectRun plain = run("xq{cycles 240}x{snap s}{stop}");
  const ObjectRun later = run("tq{cycles 240}x{snap s}{stop}");
  const ObjectRun undone = run("tq{cycles 240}t{snap s}{stop}");
  EXPECT_NE(later.snaps.at("s").overlay().text(),
            run("tq{cycles 200}x{snap s}{stop}").snaps.at("s").overlay().text());
  const platform::Screen& off = undone.snaps.at("s");
  EXPECT_TRUE(off.overlay().empty());
  EXPECT_EQ(platform::render(off).rgb, platform::render(plain.snaps.at("s")).rgb);
  EXPECT_EQ(app::state_dump(undone.state), app::state_dump(plain.state));
}

TEST(RealTrackKey, NothingForATrackTypedByHand) {
  // The same answers typed without the set, and a rerun's typed track after one with it.
  const ObjectRun typed = run("t{cycles 2}{snap s}{stop}", false);
  EXPECT_FALSE(typed.state.real_track_on);
  EXPECT_TRUE(typed.snaps.at("s").overlay().empty());

  const ObjectRun rerun =
      run("t{cycles 2}" + kRerunTyped + "{cycles 2}{snap before}t{cycles 2}{snap s}{stop}");
  EXPECT_TRUE(rerun.state.real_track_on);  // kept for the next track, as F and N are
  EXPECT_TRUE(rerun.snaps.at("before").overlay().empty());
  EXPECT_TRUE(rerun.snaps.at("s").overlay().empty());
}

}  // namespace
}  // namespace control_test
