// The freshly built tracking display of each kind, with map and panel, against its golden
// picture.
#include <gtest/gtest.h>

#include <string>

#include "display/tracking_display.h"
#include "display_rig.h"
#include "support/golden_image.h"

namespace {

// A fixed mission a little after launch, so the panel shows the same text every time.
void fill_mission(mission::MissionState& state) {
  state.on_orbit = true;
  state.site_lat_deg = 28.5f;
  state.site_lon_deg = -80.55f;
  state.sub_lat_deg = 28.5f;
  state.sub_lon_deg = -80.55f;
  state.inclination_deg = 28.45f;
  state.orbit_number = 1;
  state.period_min = 90.5f;
  state.altitude_km = 296.32f;
  state.working_altitude_km = 296.32f;
  state.shown_altitude_km = 296.32f;
  state.velocity_kmh = 27740;
  state.met_day = 0;
  state.met_hour = 1;
  state.met_minute = 25;
  state.launch_date_serial = 46376;  // 20 December 2026
  state.launch_time_text = "00:00:00";
}

class GoldenDisplay : public testing::TestWithParam<const char*> {};

TEST_P(GoldenDisplay, FreshBuildMatchesItsPicture) {
  display_test::Rig rig(GetParam());
  fill_mission(rig.state);
  display::open_tracking_display(rig.state, rig.console);
  EXPECT_TRUE(test_support::matches_golden_picture(
      rig.screen, std::string("tests/display/golden/display_") + GetParam() + ".png"));
}

INSTANTIATE_TEST_SUITE_P(EachDisplayType, GoldenDisplay, testing::Values("V", "E", "C", "X"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                           return std::string(param_info.param);
                         });

}  // namespace
