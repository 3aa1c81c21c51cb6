// The mission-time question end to end at fixed clocks: the launch date and time against
// the clock and calendar, the typed mission time, the hidden answer, and the track's
// start that prepare_track leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/identity.h"
#include "control/pass_times.h"
#include "support/dialogue.h"

namespace app_test {

using namespace test_support;
namespace {

constexpr std::string_view kDatePrompt = "What was the date of the Launch (MM/DD/YYYY)?";
constexpr std::string_view kTimePrompt = "What time (24hr clock) hh:mm was the launch?";
constexpr std::string_view kNotADate = " NOT A DATE FROM 01/01/1753 TO 12/31/2078 - TRY AGAIN";
constexpr std::string_view kMissionTimePrompt = "Mission elapsed time or [L]aunch time?";
// The virtual clock's date (day serial 46376), and the day before.
constexpr int kTodaySerial = 46376;
constexpr const char* kToday = "12/20/2026";
constexpr const char* kYesterday = "12/19/2026";

std::string answered(std::string_view prompt, std::string_view answer) {
  return answer.empty() ? std::string(prompt) : std::string(prompt) + " " + std::string(answer);
}

std::string clock_at(const char* hh_mm_ss) {
  return std::string("2026-12-20T") + hh_mm_ss;
}

// A whole number as the free number format prints it: a blank or minus, digits, a blank.
std::string free_format(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

// The check line: the parts of the mission time in 14-column print zones, then the clock
// (the worked example below pins the columns one by one).
std::string check_line(int day, int hour, int minute, std::string_view clock_text) {
  auto to_next_zone = [](std::string& line) { line.append(14 - line.size() % 14, ' '); };
  std::string line = "M.E.T." + free_format(day);
  to_next_zone(line);
  line += free_format(hour);
  to_next_zone(line);
  line += free_format(minute);
  to_next_zone(line);
  return line + " Present time " + std::string(clock_text);
}

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// The start of the track that prepare_track leaves for a mission time in minutes.
void expect_track_start(const mission::MissionState& s, double met_min) {
  EXPECT_EQ(s.ascent_steps, 90);
  EXPECT_EQ(s.step_count, 0);
  EXPECT_EQ(s.sub_lat_deg, s.site_lat_deg);
  EXPECT_EQ(s.sub_lon_deg, s.site_lon_deg);
  EXPECT_EQ(s.orbit_angle_deg, s.site_lon_deg);
  if (met_min > 0) {
    EXPECT_TRUE(s.catching_up);
    EXPECT_EQ(s.catch_up_target_min, met_min);
    EXPECT_EQ(s.met_total_min, 0);
  } else {
    EXPECT_FALSE(s.catching_up);
    EXPECT_EQ(s.met_total_min, met_min);
  }
}

TEST(LaunchTime, MissionTimeFromTheClockAndCalendar) {
  struct Case {
    const char* branch;  // the mission-time answer
    const char* clock;
    const char* date;
    const char* time;
    int days_ago;
    int check_day, check_hour, check_minute;  // shown on the check line, before the take-off
    double met_min;                           // the figure worked out by hand
  };
  const std::string hidden_and_more = std::string(app::kHiddenAnswer) + "x";
  const std::string more_and_hidden = "x" + std::string(app::kHiddenAnswer);
  const Case cases[] = {
      {"", "12:34:56", "", "10:00", 0, 0, 2, 34, 146},
      // Today at a later hour than the clock's was last night.
      {"L", "03:00:00", "", "22:00", 0, 0, 5, 0, 292},
      {"x", "03:00:00", "", "02:52", 0, 0, 0, 8, 0},
      {hidden_and_more.c_str(), "03:00:00", kToday, "02:55", 0, 0, 0, 5, -3},
      {more_and_hidden.c_str(), "10:00:59", "", "9:05", 0, 0, 0, 55, 47},
      {"", "10:00:00", "", "9:5", 0, 0, 1, 0, 52},
      {"", "10:00:00", "", "09:05:30", 0, 0, 0, 30, 22},
      {"", "03:00:00", "", "", 0, 0, 3, 0, 172},
      {"", "03:00:00", "", "905", 0, 0, -64, 55, -3793},
      {"", "03:00:00", kToday, "22:00", 0, 0, 5, 0, 292},
      // Another day: the real difference, with hours 0 to 23 on the check line.
      {"l", "03:00:00", kYesterday, "22:00", 1, 0, 5, 0, 292},
      {"launch", "03:00:00", kYesterday, "02:00", 1, 1, 1, 0, 1492},
      {"", "01:22:00", kYesterday, "01:30", 1, 0, 23, 52, 1424},
      {"", "01:22:00", "11/29/2026", "22:00", 21, 20, 3, 22, 28994},
      {"", "23:59:00", "12/1/2026", "00:01", 19, 19, 23, 58, 28790},
      // Beyond 2^24 minutes the marks still count single minutes: 13389 days less 33.
      {"", "12:00:00", "04/24/1990", "12:33", 13389, 13388, 23, 27, 19280119},
      {"", "12:00:00", "7/4/90", "", 13318, 13318, 12, 0, 13318.0 * 1440 + 712},
      {"", "00:00:00", "01/01/1753", "00:00", 100064, 100064, 0, 0, 100064.0 * 1440 - 8},
      // A launch still to come: tomorrow, at the clock's hour and later in the day.
      {"", "03:00:00", "12/21/2026", "03:00", -1, -1, 0, 0, -1448},
      {"", "03:00:00", "12/21/2026", "22:00", -1, -1, -19, 0, -2588},
      {"", "03:00:00", "12/31/2078", "03:00", -19004, -19004, 0, 0, -19004.0 * 1440 - 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.branch + "' clock " + c.clock + " date '" + c.date +
                 "' time '" + c.time + "'");
    Dialogue d;
    d.mission_time = std::string(c.branch) + "\n" + c.date + "\n" + c.time + "\n";
    const auto run = run_dialogue(d, clock_at(c.clock));
    const mission::MissionState& s = run.state;

    EXPECT_EQ(s.met_day, c.check_day);
    EXPECT_EQ(double{s.met_day} * 1440 + s.met_hour * 60 + s.met_minute, c.met_min);
    expect_track_start(s, c.met_min);
    EXPECT_EQ(s.launch_date_serial, kTodaySerial - c.days_ago);
    EXPECT_EQ(s.launch_time_text, c.time);

    const auto rows = screen_rows(run);
    const std::string check = check_line(c.check_day, c.check_hour, c.check_minute, c.clock);
    EXPECT_TRUE(
        has_rows(rows, {answered(kDatePrompt, c.date), answered(kTimePrompt, c.time), check, ""}))
        << row_list(rows) << "expected |" << check;
  }
}

TEST(LaunchTime, CheckLineOfTheWorkedExample) {
  Dialogue d;
  d.mission_time = "\n\n10:00\n";
  const auto run = run_dialogue(d, clock_at("12:34:56"));
  const auto rows = screen_rows(run);
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [](const std::string& row) { return row.starts_with("M.E.T."); });
  ASSERT_NE(at, rows.end()) << row_list(rows);
  const std::string& line = *at;
  ASSERT_EQ(line.size(), 64u) << line;
  EXPECT_EQ(line.substr(0, 6), "M.E.T.");
  EXPECT_EQ(line.substr(6, 3), " 0 ");
  EXPECT_EQ(line.substr(9, 5), "     ");
  EXPECT_EQ(line.substr(14, 3), " 2 ");
  EXPECT_EQ(line.substr(28, 4), " 34 ");
  EXPECT_EQ(line.substr(42, 14), " Present time ");
  EXPECT_EQ(line.substr(56), "12:34:56");
  EXPECT_EQ(run.state.met_day, 0);
  EXPECT_EQ(run.state.met_hour, 2);
  EXPECT_EQ(run.state.met_minute, 26);
  EXPECT_TRUE(run.state.catching_up);
  EXPECT_EQ(run.state.catch_up_target_min, 146);
  EXPECT_EQ(run.state.met_total_min, 0);
}

// Launched exactly 8 minutes ago: the take-off borrows an hour and the time comes to 0.
TEST(LaunchTime, EightMinutesAgoComesToZeroWithoutCatchUp) {
  Dialogue d;
  d.mission_time = "\n\n02:52\n";
  const auto run = run_dialogue(d);
  EXPECT_EQ(run.state.met_hour, -1);
  EXPECT_EQ(run.state.met_minute, 60);
  EXPECT_EQ(run.state.met_total_min, 0);
  EXPECT_FALSE(run.state.catching_up);
}

TEST(LaunchDate, DatesFromTheCalendar) {
  struct Case {
    const char* date;
    int serial;
  };
  const Case cases[] = {
      {"7/4/90", 33058},    {"07/04/1990", 33058}, {"1/1/1753", -53688}, {"12/31/2078", 65380},
      {"2/29/2000", 36585}, {"12/30/1899", 0},     {"3/1/0", 61},        {kToday, kTodaySerial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    Dialogue d;
    d.mission_time = std::string("\n") + c.date + "\n\n";
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.state.launch_date_serial, c.serial);
    EXPECT_EQ(run.state.met_day, kTodaySerial - c.serial);
    EXPECT_FALSE(has_row(screen_rows(run), kNotADate));
  }
}

// A date the calendar does not hold is refused and the date is asked again.
TEST(LaunchDate, NotADateIsAskedAgain) {
  for (const char* date : {"13/01/2020", "02/30/2021", "1/1/1700", "abc", "2/29/1900", "12/31/2079",
                           "12/31/1752", "0/10/2000", "1/32/2000", "10:00"}) {
    SCOPED_TRACE(date);
    Dialogue d;
    d.mission_time = std::string("\n") + date + "\n" + kYesterday + "\n\n";
    const auto run = run_dialogue(d);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(has_rows(rows, {answered(kDatePrompt, date), kNotADate,
                                answered(kDatePrompt, kYesterday), kTimePrompt}))
        << row_list(rows);
    EXPECT_EQ(run.state.launch_date_serial, kTodaySerial - 1);
    EXPECT_EQ(run.state.met_day, 1);
  }
}

TEST(TypedMissionTime, DayHourMinuteAsTyped) {
  struct Case {
    const char* branch;
    const char* day;
    const char* hour;
    const char* minute;
    float met_min;
    int launch_day;           // of the launch the mission time implies, clock 03:00:00
    const char* launch_time;  // its hh:mm
  };
  const Case cases[] = {
      {"m", "0", "0", "0", 0, kTodaySerial, "03:00"},
      {"MET", "1", "2", "3", 1563, kTodaySerial - 1, "00:57"},
      {"met", "", "", "", 0, kTodaySerial, "03:00"},
      {"M", "0", "0", "-5", -5, kTodaySerial, "03:05"},
      {"m", "0", "0", "2.5", 2.5f, kTodaySerial, "02:57"},
      {"mission", "0", "25", "61", 1561, kTodaySerial - 1, "00:59"},
      {"M", "-1", "0", "30", -1410, kTodaySerial + 1, "02:30"},
      // Far beyond the calendar's years, still a day and a time.
      {"m", "16000000", "0", "0", 16000000.0f * 1440, kTodaySerial - 16000000, "03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.branch) + " " + c.day + "," + c.hour + "," + c.minute);
    Dialogue d;
    d.mission_time = std::string(c.branch) + "\n" + c.day + "\n" + c.hour + "\n" + c.minute + "\n";
    const auto run = run_dialogue(d);
    const mission::MissionState& s = run.state;
    EXPECT_EQ(s.met_day, std::atof(c.day));
    EXPECT_EQ(s.met_hour, std::atof(c.hour));
    EXPECT_EQ(s.met_minute, std::atof(c.minute));
    expect_track_start(s, c.met_min);
    EXPECT_EQ(s.launch_date_serial, c.launch_day);
    EXPECT_EQ(s.launch_time_text, c.launch_time);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(has_rows(rows, {answered(kMissionTimePrompt, c.branch), "",
                                "                     Mission Elapsed Time",
                                answered("                      DAY?", c.day),
                                answered("                      HOUR?", c.hour),
                                answered("                      MIN?", c.minute), ""}))
        << row_list(rows);
    EXPECT_FALSE(has_row(rows, kDatePrompt));
  }
}

// The day count is a single: from 2^24 days on, either way, it no longer counts every day,
// and such mission times are asked again, from the mission-time question.
TEST(MissionTime, UncountableDayCountsAreAskedAgain) {
  const std::string again = "m\n1\n2\n3\n";
  for (const std::string first :
       {"m\n3E38\n0\n0\n", "m\n-3E38\n0\n0\n", "m\n16777216\n0\n0\n", "m\n-16777216\n0\n0\n",
        "m\n16777215\n24\n0\n", "m\n0\n0\n1E38\n", "m\n0\n-1E38\n0\n"}) {
    SCOPED_TRACE(first);
    Dialogue d;
    d.mission_time = first + again;
    const auto run = run_dialogue(d);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(has_rows(rows, {" MISSION TIMES ARE COUNTED UP TO 16777215 DAYS - TRY AGAIN",
                                "Mission elapsed time or [L]aunch time? m"}))
        << row_list(rows);
    expect_track_start(run.state, 1563);
  }
}

TEST(MissionTime, DayCountsJustBelowTheLimitAreCountedToTheMinute) {
  const struct {
    const char* typed;
    double met_min;
  } cases[] = {
      {"m\n16777215\n23\n59\n", 16777216.0 * 1440 - 1},
      {"m\n-16777215\n-23\n-59\n", -(16777216.0 * 1440 - 1)},
      {"m\n11650\n20\n17\n", 16777217},  // the first minute a single cannot hold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialogue d;
    d.mission_time = c.typed;
    expect_track_start(run_dialogue(d).state, c.met_min);
  }
}

TEST(HiddenAnswer, PrintsTheIdentificationAndEndsInEitherCase) {
  const std::string hidden(app::kHiddenAnswer);
  for (const std::string& typed : {hidden, lower_case(hidden), " " + lower_case(hidden) + " "}) {
    SCOPED_TRACE(typed);
    Dialogue d;
    d.mission_time = typed + "\n";
    d.display = "\n\n\n";  // never read
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.ended_by, headless::EndedBy::program);
    EXPECT_EQ(run.exit_status, 0);
    const auto rows = screen_rows(run);
    ASSERT_GE(rows.size(), 2u);
    // The echo keeps the blanks typed; the screen row does not keep trailing ones.
    const std::string echo = std::string(kMissionTimePrompt) + " " + typed;
    EXPECT_EQ(rows[rows.size() - 2], echo.substr(0, echo.find_last_not_of(' ') + 1));
    EXPECT_EQ(rows.back(), app::kIdText);
    EXPECT_EQ(run.state.display_type, "");
  }
}

// With anything added, the hidden answer is an ordinary one, judged by its first letter.
TEST(HiddenAnswer, WithMoreAddedIsAnOrdinaryAnswer) {
  const std::string hidden(app::kHiddenAnswer);
  for (const std::string& typed : {hidden + "x", lower_case(hidden) + "!", "M" + hidden}) {
    SCOPED_TRACE(typed);
    Dialogue d;
    const bool typed_met = typed.front() == 'M';
    d.mission_time = typed + (typed_met ? "\n\n\n\n" : "\n\n\n");
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.ended_by, headless::EndedBy::script);
    const auto rows = screen_rows(run);
    EXPECT_EQ(has_row(rows, "                     Mission Elapsed Time"), typed_met)
        << row_list(rows);
    EXPECT_EQ(has_row(rows, kDatePrompt), !typed_met) << row_list(rows);
    EXPECT_FALSE(has_row(rows, app::kIdText));
  }
}

// A zone whose offset tells the day and the hour it was asked about apart: an hour ahead of
// UTC before the clock's day, two from it on, and a minute more for every hour of the day.
std::int32_t telling_offset_s(const platform::ClockReading& local) {
  const int hour =
      local.centiseconds / (platform::kCentisecondsPerSecond * platform::kSecondsPerHour);
  return (local.day_serial < kTodaySerial ? 1 : 2) * platform::kSecondsPerHour +
         hour * platform::kSecondsPerMinute;
}

// A launch's local moment is in UTC by the offset then; a typed mission time counts back in
// real time from the clock's moment in UTC, by the offset now.
TEST(MissionZero, EachBranchIsInUtcByTheOffsetAtItsLocalMoment) {
  struct Case {
    const char* label;
    std::string start;  // the launch-site answers
    std::string mission_time;
    int local_day;
    double local_s_of_day;  // the local moment put in UTC: the launch, or the clock's
    double typed_s;         // the typed mission time, counted back from that moment in UTC
  };
  constexpr double kHour = platform::kSecondsPerHour;
  constexpr double kMinute = platform::kSecondsPerMinute;
  constexpr double kClock = 3 * kHour;
  const std::string ksc = "1\n\n";
  const std::string on_orbit_start = on_orbit("10,0,N", "20,0,E", "N");
  const Case cases[] = {
      {"launch date and time", ksc, "\n12/19/2026\n22:30\n", kTodaySerial - 1, 22.5 * kHour, 0},
      {"today, later than the clock", ksc, "\n\n22:00\n", kTodaySerial - 1, 22 * kHour, 0},
      {"empty launch time", ksc, "\n\n\n", kTodaySerial, 0, 0},
      {"launch to come", ksc, "\n12/21/2026\n05:07\n", kTodaySerial + 1, 5 * kHour + 7 * kMinute,
       0},
      {"typed mission time", ksc, "m\n1\n2\n3\n", kTodaySerial, kClock, 1563 * kMinute},
      {"fractional minutes", ksc, "m\n0\n0\n2.5\n", kTodaySerial, kClock, 2.5 * kMinute},
      {"a launch to come", ksc, "m\n0\n-4\n0\n", kTodaySerial, kClock, -4 * kHour},
      {"on orbit", on_orbit_start, "", kTodaySerial, kClock, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Dialogue d;
    d.start = c.start;
    d.mission_time = c.mission_time;
    headless::Options options;
    options.now = script::parse_civil_time(clock_at("03:00:00"));
    options.zone = telling_offset_s;
    const auto run = headless::run_headless(options, d.script());
    const double local_s = c.local_day * double{platform::kSecondsPerDay} + c.local_s_of_day;
    const platform::ClockReading local{
        c.local_day,
        static_cast<std::int32_t>(c.local_s_of_day * platform::kCentisecondsPerSecond)};
    EXPECT_EQ(run.state.met_zero_utc_s, local_s - telling_offset_s(local) - c.typed_s);
  }
}

// 2026's rules of three zones, as their clocks read them: New York (EST, EDT from 8 March
// 02:00 to 1 November 02:00), Sydney (AEDT to 5 April 03:00, from 4 October 02:00) and Lord
// Howe (half an hour: +11 to 5 April 02:00 and from 4 October 02:00, +10:30 between). A
// local time that is skipped or repeated takes the summer offset.
constexpr int kMarch8 = 46089;
constexpr int kApril5 = 46117;
constexpr int kOctober4 = 46299;
constexpr int kNovember1 = 46327;

double hours_since_day_0(const platform::ClockReading& local) {
  return local.day_serial * 24.0 +
         local.centiseconds / double{platform::kCentisecondsPerSecond * platform::kSecondsPerHour};
}

std::int32_t new_york(const platform::ClockReading& local) {
  const double h = hours_since_day_0(local);
  const bool summer = h >= kMarch8 * 24 + 2 && h < kNovember1 * 24 + 2;
  return (summer ? -4 : -5) * platform::kSecondsPerHour;
}

std::int32_t sydney(const platform::ClockReading& local) {
  const double h = hours_since_day_0(local);
  const bool summer = h < kApril5 * 24 + 3 || h >= kOctober4 * 24 + 2;
  return (summer ? 11 : 10) * platform::kSecondsPerHour;
}

std::int32_t lord_howe(const platform::ClockReading& local) {
  const double h = hours_since_day_0(local);
  const bool summer = h < kApril5 * 24 + 2 || h >= kOctober4 * 24 + 2;
  return summer ? 11 * platform::kSecondsPerHour : 21 * platform::kSecondsPerHour / 2;
}

// Seconds since day 0 of a civil time "YYYY-MM-DDTHH:MM:SS".
double seconds_of(std::string_view civil) {
  const platform::ClockReading reading = script::parse_civil_time(civil).value();
  return reading.day_serial * double{platform::kSecondsPerDay} +
         reading.centiseconds / double{platform::kCentisecondsPerSecond};
}

// The real moment the state stands for, in seconds since day 0 in UTC.
double moment_s(const mission::MissionState& s) {
  return s.met_zero_utc_s + s.met_total_min * platform::kSecondsPerMinute;
}

// A moment in UTC as text, for the messages.
std::string utc_text(double seconds) {
  return control::iso_utc_text(std::llround(seconds));
}

// The panel's mission clock as "2 DAY 23 HR 0 MIN".
std::string panel_clock(const std::vector<std::string>& rows) {
  std::string clock;
  for (const std::string_view unit : {" DAY", " HR", " MIN"}) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [unit](const std::string& r) { return r.ends_with(unit); });
    if (row == rows.end()) return "no" + std::string(unit) + " row";
    const std::string_view text(*row);
    const std::string_view number = text.substr(0, text.size() - unit.size());
    clock += " " + std::string(number.substr(number.find_last_of(' ') + 1)) + std::string(unit);
  }
  return clock.substr(1);
}

// One mission-time answer in a zone: the dialogue as it leaves the state, the run stopped
// at the first key poll after the catch-up, and the screen after the first cycle past it.
struct ZoneRuns {
  headless::HeadlessRun dialogue;
  headless::HeadlessRun caught_up;
  headless::HeadlessRun next_cycle;
};

ZoneRuns run_in_zone(script::ScriptHost::ZoneRule zone, const char* clock, const std::string& start,
                     const std::string& mission_time) {
  headless::Options options;
  options.now = script::parse_civil_time(clock);
  options.zone = zone;
  Dialogue d;
  d.start = start;
  d.mission_time = mission_time;
  ZoneRuns runs;
  runs.dialogue = headless::run_headless(options, d.script());
  d.after = "\n{cycles 1}{stop}";
  runs.caught_up = headless::run_headless(options, d.script());
  const auto cycles = static_cast<long long>(runs.dialogue.state.catch_up_target_min) + 1;
  d.after = "\n{cycles " + std::to_string(cycles) + "}{stop}";
  runs.next_cycle = headless::run_headless(options, d.script());
  return runs;
}

// The mission time from a launch's date and time is the real time since, by the zone's
// rules, however many changes of offset lie between: the catch-up ends at the clock's
// moment, and the check line and the panel show the real days, hours and minutes.
TEST(ZoneChange, LaunchTimeCountsRealTimeAcrossAChangeOfOffset) {
  struct Case {
    const char* label;
    script::ScriptHost::ZoneRule zone;
    const char* clock;      // local
    const char* clock_utc;  // the same moment in UTC, worked out by hand
    const char* date;
    const char* time;
    const char* launch_utc;
    int day, hour, minute;  // the real time between
  };
  const Case cases[] = {
      {"New York, spring, days before", new_york, "2026-03-10T12:00:00", "2026-03-10T16:00:00",
       "03/07/2026", "12:00", "2026-03-07T17:00:00", 2, 23, 0},
      {"New York, spring, the day before", new_york, "2026-03-08T12:00:00", "2026-03-08T16:00:00",
       "03/07/2026", "12:00", "2026-03-07T17:00:00", 0, 23, 0},
      {"New York, spring, midnight of the change", new_york, "2026-03-08T05:00:00",
       "2026-03-08T09:00:00", "", "00:00", "2026-03-08T05:00:00", 0, 4, 0},
      {"New York, autumn, days before", new_york, "2026-11-03T12:00:00", "2026-11-03T17:00:00",
       "10/31/2026", "12:00", "2026-10-31T16:00:00", 3, 1, 0},
      {"New York, autumn, midnight of the change", new_york, "2026-11-01T05:00:00",
       "2026-11-01T10:00:00", "", "00:00", "2026-11-01T04:00:00", 0, 6, 0},
      // Last night by the clock, and more than a day in real time.
      {"New York, autumn, last night", new_york, "2026-11-01T22:30:00", "2026-11-02T03:30:00", "",
       "23:00", "2026-11-01T03:00:00", 1, 0, 30},
      {"New York, winter, no change", new_york, "2026-01-15T12:00:00", "2026-01-15T17:00:00",
       "01/14/2026", "10:00", "2026-01-14T15:00:00", 1, 2, 0},
      {"Sydney, autumn", sydney, "2026-04-06T12:00:00", "2026-04-06T02:00:00", "04/04/2026",
       "12:00", "2026-04-04T01:00:00", 2, 1, 0},
      {"Sydney, spring", sydney, "2026-10-05T12:00:00", "2026-10-05T01:00:00", "10/03/2026",
       "12:00", "2026-10-03T02:00:00", 1, 23, 0},
      {"Sydney, spring, midnight of the change", sydney, "2026-10-04T05:00:00",
       "2026-10-03T18:00:00", "", "00:00", "2026-10-03T14:00:00", 0, 4, 0},
      {"Lord Howe, autumn", lord_howe, "2026-04-06T12:00:00", "2026-04-06T01:30:00", "04/04/2026",
       "12:00", "2026-04-04T01:00:00", 2, 0, 30},
      {"Lord Howe, spring", lord_howe, "2026-10-05T12:00:00", "2026-10-05T01:00:00", "10/03/2026",
       "12:00", "2026-10-03T01:30:00", 1, 23, 30},
      {"Lord Howe, autumn, midnight of the change", lord_howe, "2026-04-05T05:00:00",
       "2026-04-04T18:30:00", "", "00:00", "2026-04-04T13:00:00", 0, 5, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ZoneRuns runs =
        run_in_zone(c.zone, c.clock, "1\n\n", std::string("\n") + c.date + "\n" + c.time + "\n");
    const mission::MissionState& start = runs.dialogue.state;
    const double met_min = c.day * 1440.0 + c.hour * 60 + c.minute;
    EXPECT_EQ(start.met_zero_utc_s, seconds_of(c.launch_utc)) << utc_text(start.met_zero_utc_s);
    expect_track_start(start, met_min - 8);
    EXPECT_EQ(start.launch_time_text, c.time);
    const auto rows = screen_rows(runs.dialogue);
    const std::string check = check_line(c.day, c.hour, c.minute, std::string(c.clock).substr(11));
    EXPECT_TRUE(has_row(rows, check)) << row_list(rows) << "expected |" << check;

    const mission::MissionState& end = runs.caught_up.state;
    EXPECT_FALSE(end.catching_up);
    EXPECT_EQ(moment_s(end), seconds_of(c.clock_utc)) << utc_text(moment_s(end));
    EXPECT_EQ(panel_clock(screen_rows(runs.next_cycle)), std::to_string(c.day) + " DAY " +
                                                             std::to_string(c.hour) + " HR " +
                                                             std::to_string(c.minute) + " MIN");
  }
}

// A typed mission time counts back in real time from the clock's moment in UTC; the launch
// line shows that moment's local date and time by the zone's rules. The catch-up ends 8
// minutes past the clock, the take-off's, as everywhere with a typed mission time.
TEST(ZoneChange, TypedMissionTimeCountsBackInRealTime) {
  struct Case {
    const char* label;
    script::ScriptHost::ZoneRule zone;
    const char* clock;
    const char* clock_utc;
    const char* typed;  // day, hour and minute
    const char* launch_utc;
    const char* launched;     // the launch line's date and time
    const char* panel_clock;  // after the catch-up: the typed time and the take-off's 8
  };
  const Case cases[] = {
      {"New York, spring", new_york, "2026-03-10T12:00:00", "2026-03-10T16:00:00", "3\n0\n0",
       "2026-03-07T16:00:00", "07-Mar-2026 at 11:00", "3 DAY 0 HR 8 MIN"},
      {"New York, spring, midnight of the change", new_york, "2026-03-08T05:00:00",
       "2026-03-08T09:00:00", "0\n4\n0", "2026-03-08T05:00:00", "08-Mar-2026 at 00:00",
       "0 DAY 4 HR 8 MIN"},
      {"New York, autumn", new_york, "2026-11-03T12:00:00", "2026-11-03T17:00:00", "3\n0\n0",
       "2026-10-31T17:00:00", "31-Oct-2026 at 13:00", "3 DAY 0 HR 8 MIN"},
      {"New York, autumn, midnight of the change", new_york, "2026-11-01T05:00:00",
       "2026-11-01T10:00:00", "0\n6\n0", "2026-11-01T04:00:00", "01-Nov-2026 at 00:00",
       "0 DAY 6 HR 8 MIN"},
      {"Sydney, autumn", sydney, "2026-04-06T12:00:00", "2026-04-06T02:00:00", "2\n0\n0",
       "2026-04-04T02:00:00", "04-Apr-2026 at 13:00", "2 DAY 0 HR 8 MIN"},
      {"Sydney, spring", sydney, "2026-10-05T12:00:00", "2026-10-05T01:00:00", "2\n0\n0",
       "2026-10-03T01:00:00", "03-Oct-2026 at 11:00", "2 DAY 0 HR 8 MIN"},
      {"Lord Howe, autumn", lord_howe, "2026-04-06T12:00:00", "2026-04-06T01:30:00", "2\n0\n0",
       "2026-04-04T01:30:00", "04-Apr-2026 at 12:30", "2 DAY 0 HR 8 MIN"},
      {"Lord Howe, spring", lord_howe, "2026-10-05T12:00:00", "2026-10-05T01:00:00", "2\n0\n0",
       "2026-10-03T01:00:00", "03-Oct-2026 at 11:30", "2 DAY 0 HR 8 MIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ZoneRuns runs =
        run_in_zone(c.zone, c.clock, "1\n\n", std::string("m\n") + c.typed + "\n");
    const mission::MissionState& start = runs.dialogue.state;
    EXPECT_EQ(start.met_zero_utc_s, seconds_of(c.launch_utc)) << utc_text(start.met_zero_utc_s);
    EXPECT_EQ(start.met_zero_utc_s + start.catch_up_target_min * 60, seconds_of(c.clock_utc));
    const mission::MissionState& end = runs.caught_up.state;
    EXPECT_FALSE(end.catching_up);
    EXPECT_EQ(moment_s(end), seconds_of(c.clock_utc) + 8 * 60) << utc_text(moment_s(end));
    EXPECT_TRUE(contains(runs.caught_up.final_text, std::string("Launched ") + c.launched))
        << runs.caught_up.final_text;
    EXPECT_EQ(panel_clock(screen_rows(runs.next_cycle)), c.panel_clock);
  }
}

// An on-orbit start has no mission time to count: it starts at the clock's moment in UTC,
// right after a change as anywhere.
TEST(ZoneChange, OnOrbitStartsAtTheClocksMoment) {
  const struct {
    script::ScriptHost::ZoneRule zone;
    const char* clock;
    const char* clock_utc;
  } cases[] = {
      {new_york, "2026-03-08T05:00:00", "2026-03-08T09:00:00"},
      {new_york, "2026-11-01T05:00:00", "2026-11-01T10:00:00"},
      {sydney, "2026-10-04T05:00:00", "2026-10-03T18:00:00"},
      {lord_howe, "2026-04-05T05:00:00", "2026-04-04T18:30:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    const ZoneRuns runs = run_in_zone(c.zone, c.clock, on_orbit("10,0,N", "20,0,E", "N"), "");
    EXPECT_FALSE(runs.dialogue.state.catching_up);
    EXPECT_EQ(moment_s(runs.dialogue.state), seconds_of(c.clock_utc))
        << utc_text(moment_s(runs.dialogue.state));
    EXPECT_EQ(panel_clock(screen_rows(runs.next_cycle)), "0 DAY 0 HR 0 MIN");
  }
}

}  // namespace
}  // namespace app_test
