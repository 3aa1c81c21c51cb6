#include "app/mission_time_questions.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/identity.h"
#include "app/mission_zero.h"
#include "control/pass_times.h"
#include "mission/minute_count.h"
#include "orbit/orbit_constants.h"
#include "platform/basic_date.h"
#include "platform/basic_format.h"
#include "platform/constant_text.h"

namespace app {
namespace {

using orbit::kHoursPerDay;
using orbit::kMinutesPerDay;
using orbit::kMinutesPerHour;
using orbit::kTakeOffMin;
using platform::kSecondsPerMinute;
constexpr std::size_t kHourMinuteChars = 5;  // "hh:mm" of "hh:mm:ss"
constexpr std::string_view kNotADateFrom = " NOT A DATE FROM 01/01/";
constexpr std::string_view kNotADateTo = " TO 12/31/";
constexpr std::string_view kTryAgain = " - TRY AGAIN";
constexpr std::string_view kNotADate =
    platform::kJoinedText<kNotADateFrom, platform::kDecimalText<platform::kFirstYear>, kNotADateTo,
                          platform::kDecimalText<platform::kLastYear>, kTryAgain>;

// The panel's day count is a single, which counts every day up to 2^24 (about 45,900
// years); a mission time of that many days or more, either way, is asked again.
constexpr double kCountableMissionMin = mission::kSingleCountLimit * kMinutesPerDay;
// The limit itself is refused, so the message names one day less.
constexpr auto kMostCountableDays = static_cast<unsigned long long>(mission::kSingleCountLimit) - 1;
constexpr std::string_view kCountedUpTo = " MISSION TIMES ARE COUNTED UP TO ";
constexpr std::string_view kDaysTryAgain = " DAYS - TRY AGAIN";
constexpr std::string_view kMissionTimeTooLong =
    platform::kJoinedText<kCountedUpTo, platform::kDecimalText<kMostCountableDays>, kDaysTryAgain>;

void ask_typed_mission_time(mission::MissionState& state, platform::Console& console) {
  console.print_line();
  console.print_line("                     Mission Elapsed Time");
  state.met_day = console.input_number("                      DAY");
  state.met_hour = console.input_number("                      HOUR");
  state.met_minute = console.input_number("                      MIN");
  console.print_line();
}

// A typed mission time stands for a launch that long before the clock's reading, in real
// time: mission time 0 is the clock's moment in UTC less it, and the launch line shows the
// local date and time of that moment by the zone's rules (a change of summer time between
// them moves the local clock, not the mission time).
void take_implied_launch(mission::MissionState& state, platform::Console& console) {
  platform::Host& host = console.host();
  const platform::ClockReading now = host.clock();
  const double now_utc_s = local_seconds(now) - host.utc_offset_s(now);
  const double launch_utc_s = now_utc_s - answered_mission_min(state) * kSecondsPerMinute;
  state.met_zero_utc_s = std::round(launch_utc_s);
  const auto zero_s = static_cast<std::int64_t>(state.met_zero_utc_s);
  const double launch_s =
      launch_utc_s + static_cast<double>(control::local_seconds(host, zero_s) - zero_s);
  const double launch_day = std::floor(launch_s / platform::kSecondsPerDay);
  state.launch_date_serial = launch_day;
  const double minute_of_day =
      std::floor((launch_s - launch_day * platform::kSecondsPerDay) / kSecondsPerMinute);
  const platform::ClockReading launch_minute{
      0, platform::centiseconds_of_day(0, static_cast<int>(minute_of_day), 0, 0)};
  state.launch_time_text = platform::time_text(launch_minute).substr(0, kHourMinuteChars);
}

double ask_launch_day(platform::Console& console) {
  for (;;) {
    const std::string answer = console.input_text("What was the date of the Launch (MM/DD/YYYY)");
    // An empty answer means today; the floor drops the time of day from the serial.
    if (answer.empty()) return std::floor(console.now_serial());
    if (const std::optional<std::int32_t> day = platform::date_value(answer)) return *day;
    console.print_line(kNotADate);
  }
}

float leading_number(std::string_view text) {
  return static_cast<float>(platform::number_value(text));
}

void ask_launch_time(mission::MissionState& state, platform::Console& console) {
  console.print_line();
  const double launch_day = ask_launch_day(console);
  state.launch_date_serial = launch_day;
  const double today = std::floor(console.now_serial());
  state.met_day = static_cast<float>(today - launch_day);
  const bool launched_today = launch_day == today;

  const std::string launch_time = console.input_text("What time (24hr clock) hh:mm was the launch");
  state.launch_time_text = launch_time;

  const platform::ClockReading now = console.host().clock();
  const std::string clock_text = platform::time_text(now);
  float current_hour = leading_number(clock_text);
  const float current_minute = leading_number(std::string_view(clock_text).substr(3, 2));
  const std::string_view typed = launch_time;
  const float launch_hour = leading_number(typed.substr(0, 2));
  const float launch_minute =
      leading_number(typed.size() > 2 ? typed.substr(typed.size() - 2) : typed);
  // A launch "today" later in the day than the clock's hour was last night. A launch on
  // any other day has its date: the calendar already counts the days.
  const bool last_night = launched_today && current_hour < launch_hour;
  if (last_night) current_hour += kHoursPerDay;
  const double launch_s = ((launch_day - (last_night ? 1 : 0)) * kMinutesPerDay +
                           double{launch_hour} * kMinutesPerHour + double{launch_minute}) *
                          kSecondsPerMinute;
  set_mission_zero(state, launch_s, console.host());
  // The clock counts local minutes and the mission time real ones: a change of the zone's
  // offset between the launch and now (summer time) is taken out, in whole minutes.
  const double offset_change_min =
      std::round(static_cast<double>(console.host().utc_offset_s(now) -
                                     utc_offset_at(launch_s, console.host())) /
                 kSecondsPerMinute);

  const double day_min = double{state.met_day} * kMinutesPerDay;
  const double launch_mark =
      mission::count_minutes(day_min + double{launch_hour} * kMinutesPerHour + launch_minute);
  const double now_mark =
      mission::count_minutes(day_min + double{current_hour} * kMinutesPerHour + current_minute);
  const double clock_elapsed = now_mark - launch_mark;
  const double elapsed = clock_elapsed - offset_change_min;
  state.met_hour = static_cast<float>(std::floor(elapsed / kMinutesPerHour));
  state.met_minute = static_cast<float>(elapsed - double{state.met_hour} * kMinutesPerHour);
  // Days, hours 0-23 and minutes: a launch later in the day than now took a day less, and
  // the end of summer time may make the real time a whole day where the clock's is not.
  if (state.met_hour < 0 && state.met_day > 0) {
    state.met_day -= 1;
    state.met_hour += kHoursPerDay;
  } else if (state.met_day >= 0 && clock_elapsed < kMinutesPerDay && elapsed >= kMinutesPerDay) {
    state.met_day += 1;
    state.met_hour -= kHoursPerDay;
  }

  console.print("M.E.T.");
  console.print_number(state.met_day);
  console.next_zone();
  console.print_number(state.met_hour);
  console.next_zone();
  console.print_number(state.met_minute);
  console.next_zone();
  console.print(" Present time ");
  console.print_line(console.time_text());

  if (state.met_minute > kTakeOffMin) {
    state.met_minute -= kTakeOffMin;
  } else {
    state.met_hour -= 1;
    state.met_minute += kMinutesPerHour - kTakeOffMin;
  }
}

}  // namespace

// The fields are summed with their signs, so a borrowed hour of -1 beside its extra minutes still
// gives the right total.
double answered_mission_min(const mission::MissionState& state) {
  return double{state.met_day} * kMinutesPerDay + double{state.met_hour} * kMinutesPerHour +
         double{state.met_minute};
}

MissionTimeOutcome ask_mission_time(mission::MissionState& state, platform::Console& console) {
  console.print_line();
  if (state.on_orbit) {
    set_mission_zero(state, local_seconds(console.host().clock()), console.host());
    return MissionTimeOutcome::answered;
  }
  for (;;) {
    const std::string answer =
        platform::upper_case(console.input_text("Mission elapsed time or [L]aunch time"));
    if (answer == kHiddenAnswer) {
      console.print_line(state.id_text);
      return MissionTimeOutcome::hidden_answer;
    }
    const bool typed = !answer.empty() && answer.front() == 'M';
    if (typed) {
      ask_typed_mission_time(state, console);
    } else {
      ask_launch_time(state, console);
    }
    if (std::fabs(answered_mission_min(state)) < kCountableMissionMin) {
      // The launch moment is derived only after the range check, so an infinite or refused mission
      // time never reaches set_mission_zero from here.
      if (typed) take_implied_launch(state, console);
      return MissionTimeOutcome::answered;
    }
    console.print_line(kMissionTimeTooLong);
  }
}

}  // namespace app
