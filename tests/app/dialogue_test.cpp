// The dialogue from the launch-site menu to the start prompt, driven by key scripts: the
// starting position, the display type and the start prompt, and what carries over to the
// next run.
#include "support/dialogue.h"

#include <gtest/gtest.h>

#include "orbit/orbit_relations.h"
#include "screens/help_page_texts.h"

namespace app_test {

using namespace test_support;
namespace {

constexpr std::string_view kHeadingPrompt = "                       North or South N[S]?";
constexpr std::string_view kMissionTimePrompt = "Mission elapsed time or [L]aunch time?";
constexpr std::string_view kStartPrompt = " HIT <ENTER> TO START TRACK?";

// From the tracking display through the help pages and the exit prompt back to the menu.
std::string back_to_menu() {
  return "r" + std::string(screens::kHelpPages.size() - screens::kKeySummaryPageIndex, '\n') +
         "c\n";
}

TEST(StartPosition, LaunchSiteAndHeadingAnswer) {
  struct Case {
    const char* choice;
    const char* heading_answer;
    std::string_view launch_line;
    float lat_deg, lon_deg;
    const char* heading;
  };
  const Case cases[] = {
      {"1", "", "                      LAUNCH FROM KSC HEADING", 28.45f, -80.7f, "S"},
      {"1", "north", "                      LAUNCH FROM KSC HEADING", 28.45f, -80.7f, "N"},
      {"1", "x", "                      LAUNCH FROM KSC HEADING", 28.45f, -80.7f, "X"},
      {"2", "s", "                   LAUNCH FROM Vandenberg HEADING", 34.6f, -120.7f, "S"},
      {"3", "N", "                      LAUNCH FROM Tyurtam HEADING", 45.9f, 63.3f, "N"},
      {"4", "South", "                      LAUNCH FROM Plesetsk HEADING", 62.88f, 40.55f, "S"},
      {"5", "", "                      LAUNCH FROM Kapustin Yar HEADING", 48, 46, "S"},
      {"6", "n", "                      LAUNCH FROM Kourou HEADING", 5.13f, -52.43f, "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " heading '" + c.heading_answer + "'");
    Dialogue d;
    d.start = std::string(c.choice) + "\n" + c.heading_answer + "\n";
    const auto run = run_dialogue(d);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(
        has_rows(rows, {"", c.launch_line, "",
                        std::string(kHeadingPrompt) +
                            (*c.heading_answer ? std::string(" ") + c.heading_answer : "")}))
        << row_list(rows);
    EXPECT_EQ(run.state.site_lat_deg, c.lat_deg);
    EXPECT_EQ(run.state.site_lon_deg, c.lon_deg);
    EXPECT_EQ(run.state.heading, c.heading);
    EXPECT_FALSE(run.state.on_orbit);
    EXPECT_EQ(run.state.orbit_number, 1);
  }
}

TEST(StartPosition, OnOrbitLines) {
  struct Case {
    const char* lat_line;
    const char* lon_line;
    const char* movement;
    float lat_deg, lon_deg;
    const char* heading;
  };
  const Case cases[] = {
      {"28,27,N", "80,42,W", "s", 28.45f, -80.7f, "S"},
      {"33,30,s", "0,0,E", "north", -33.5f, 0, "NORTH"},
      {"-33,30,N", "10,30,e", "", -32.5f, 10.5f, ""},
      // Only the exact letters turn a value south or west.
      {"33,30,SOUTH", "80,42,west", "N", 33.5f, 80.7f, "N"},
      {"0,0,S", "-10,30,W", "x", 0, 9.5f, "X"},
      {"95,75,n", "200,0,w", " s ", 96.25f, -200, "S"},  // used as typed, no range test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat_line) + " / " + c.lon_line + " / '" + c.movement + "'");
    Dialogue d;
    d.start = on_orbit(c.lat_line, c.lon_line, c.movement);
    d.mission_time.clear();
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.state.site_lat_deg, c.lat_deg);
    EXPECT_EQ(run.state.site_lon_deg, c.lon_deg);
    EXPECT_EQ(run.state.heading, c.heading);
    EXPECT_TRUE(run.state.on_orbit);
    EXPECT_EQ(run.state.orbit_number, 1);
  }
}

// Degrees and minutes that add up beyond the singles give no angle: the line is asked again.
TEST(StartPosition, OnOrbitCoordinateTooLargeIsAskedAgain) {
  struct Case {
    const char* lat_lines;
    const char* lon_lines;
    const char* refused;
  };
  const Case cases[] = {
      {"3.4E38,3.4E38,N\n10,0,N", "20,0,E", "? 3.4E38,3.4E38,N"},
      {"10,0,N", "-3.4E38,-1E38,W\n20,0,E", "? -3.4E38,-1E38,W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    Dialogue d;
    d.start = on_orbit(c.lat_lines, c.lon_lines, "N");
    d.mission_time.clear();
    const auto run = run_dialogue(d);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(has_rows(rows, {c.refused, " TOO LARGE - TRY AGAIN"})) << row_list(rows);
    EXPECT_EQ(run.state.site_lat_deg, 10);
    EXPECT_EQ(run.state.site_lon_deg, 20);
    EXPECT_EQ(run.state.display_type, "V");
  }
  // At the edge of the singles the value is still taken as typed.
  Dialogue d;
  d.start = on_orbit("3.4E38,0,S", "0,0,E", "N");
  d.orbit = "\n\n\n";
  d.mission_time.clear();
  EXPECT_EQ(run_dialogue(d).state.site_lat_deg, -3.4E38f);
}

TEST(StartPosition, OnOrbitSkipsTheMissionTimeAndStartsAtZero) {
  Dialogue d;
  d.start = on_orbit("10,0,N", "20,0,E", "N");
  d.mission_time.clear();
  d.display = "e\n";  // answers the display question only if no mission time was asked
  const auto run = run_dialogue(d);
  const auto rows = screen_rows(run);
  EXPECT_FALSE(has_row(rows, kMissionTimePrompt)) << row_list(rows);
  EXPECT_EQ(run.state.display_type, "E");
  EXPECT_EQ(run.state.met_total_min, 0);
  EXPECT_FALSE(run.state.catching_up);
  EXPECT_EQ(run.state.step_count, 0);
  EXPECT_EQ(run.state.sub_lat_deg, 10);
  EXPECT_EQ(run.state.sub_lon_deg, 20);
  EXPECT_EQ(run.state.orbit_angle_deg, 20);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), kStartPrompt);
}

// Run 1 starts on the equator and crosses it northward twice in 200 quick minutes (ORB 3).
// Run 2 on orbit keeps that count; run 2 from a launch site starts at ORB 1 and is asked
// the mission time again.
TEST(StartPosition, OrbitCountCarriesOverOnlyIntoAnOnOrbitRun) {
  const std::string first_run =
      on_orbit("0,0,N", "0,0,E", "N") + "\n\n30\n\n\nq{cycles 200}" + back_to_menu();
  {
    Dialogue d;
    d.start = first_run + on_orbit("0,0,N", "0,0,E", "N");
    d.mission_time.clear();
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.state.orbit_number, 3);
    EXPECT_TRUE(run.state.on_orbit);
  }
  {
    Dialogue d;
    d.start = first_run + "1\n\n";
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.state.orbit_number, 1);
    EXPECT_FALSE(run.state.on_orbit);
    EXPECT_TRUE(has_row(screen_rows(run), "Mission elapsed time or [L]aunch time? m"));
  }
}

// A heading other than N or S leaves the node where the run before put it.
TEST(StartPosition, NodeOfThePreviousRunStaysForAnotherHeading) {
  Dialogue d;
  d.start = "2\nN\n\n\n98\nm\n\n\n\n\n\n" + back_to_menu() + on_orbit("20,0,N", "100,0,E", "NORTH");
  d.orbit = "\n\n45\n";
  d.mission_time.clear();
  const auto run = run_dialogue(d);
  EXPECT_NEAR(run.state.node_lon_deg, -141.3747, 1e-4);  // Vandenberg, north, 98 degrees
  EXPECT_EQ(run.state.heading, "NORTH");
  EXPECT_NEAR(run.state.start_phase_deg, 26.3878, 1e-4);  // arcsin(20 / 45)
}

// Run 1 catches up a day and leaves its mission time in the parts; on orbit, run 2 starts
// at zero whatever the parts hold.
TEST(StartPosition, OnOrbitRunAfterACatchUpStartsAtZero) {
  Dialogue d;
  d.start = "1\n\n\n\n\nm\n1\n0\n0\n\n\n" + back_to_menu() + on_orbit("10,0,N", "20,0,E", "N");
  d.mission_time.clear();
  const auto run = run_dialogue(d);
  EXPECT_TRUE(run.state.on_orbit);
  EXPECT_GE(run.state.met_day, 1);  // the parts still hold run 1's time
  EXPECT_EQ(run.state.met_total_min, 0);
  EXPECT_FALSE(run.state.catching_up);
}

// On orbit, the first tracking cycle brings both advances and the velocity back to the
// relations of the chosen altitude.
TEST(StartPosition, OnOrbitTrackRunsAtTheRatesOfTheAltitude) {
  for (const char* altitude : {"", "300K", "19300K", "36000K"}) {
    SCOPED_TRACE(altitude);
    Dialogue d;
    d.start = on_orbit("0,0,N", "0,0,E", "N");
    d.orbit = "\n" + std::string(altitude) + "\n30\n";
    d.mission_time.clear();
    d.after = "\n";
    const auto run = run_dialogue(d);
    const float km = run.state.altitude_km;
    const orbit::OrbitRelations r = orbit::orbit_relations_for(km);
    EXPECT_EQ(run.state.working_altitude_km, km);
    EXPECT_EQ(run.state.period_min, r.period_min);
    EXPECT_EQ(run.state.ground_period_min, r.ground_period_min);
    EXPECT_EQ(run.state.orbit_rate_deg, r.orbit_rate_deg);
    EXPECT_EQ(run.state.ground_rate_deg, r.ground_rate_deg);
    EXPECT_EQ(run.state.velocity_kmh, orbit::orbit_velocity_kmh(km, r.ground_period_min));
  }
}

TEST(DisplayQuestion, FirstLetterUpperCasedAndVWhenEmpty) {
  struct Case {
    const char* answer;
    const char* display_type;
  };
  const Case cases[] = {{"e", "E"}, {"ega", "E"}, {"EGA", "E"}, {"", "V"},   {"x", "X"},
                        {"c", "C"}, {"cga", "C"}, {"v", "V"},   {"Vga", "V"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.answer + "'");
    Dialogue d;
    d.display = std::string(c.answer) + "\n";
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.state.display_type, c.display_type);
    const auto rows = screen_rows(run);
    const std::string prompt = "  ------------> DISPLAY type [V]GA or EGA or CGA?";
    EXPECT_TRUE(has_rows(rows, {"", *c.answer ? prompt + " " + c.answer : prompt, kStartPrompt}))
        << row_list(rows);
  }
}

TEST(StartPrompt, TextIsRefusedAndAskedAgain) {
  Dialogue d;
  d.after = "abc\n";
  const auto run = run_dialogue(d);
  const auto rows = screen_rows(run);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[rows.size() - 3], std::string(kStartPrompt) + " abc");
  EXPECT_EQ(rows[rows.size() - 2], "Redo from start");
  EXPECT_EQ(rows.back(), kStartPrompt);
}

TEST(StartPrompt, EnterOrANumberStartsTheTrack) {
  for (const char* answer : {"", "5", "-1.5"}) {
    SCOPED_TRACE(std::string("'") + answer + "'");
    Dialogue d;
    d.after = std::string(answer) + "\n";
    const auto run = run_dialogue(d);
    EXPECT_FALSE(contains(run.final_text, "HIT <ENTER>")) << run.final_text;
    EXPECT_EQ(run.ended_by, headless::EndedBy::script);
  }
}

}  // namespace
}  // namespace app_test
