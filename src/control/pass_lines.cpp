/*
 * Turns a computed pass list into finished text lines, with no drawing and no state of its own.
 * The header and the pass lines go through one cell layout, so they share their columns. Minutes
 * of the list become local clock readings only through the caller's conversion function, so the
 * time zone is decided outside. The outlook picks the main lines, and an early end of the list
 * adds its own line after them.
 */
#include "control/pass_lines.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "control/pass_times.h"
#include "platform/basic_date.h"
#include "platform/number_text.h"
#include "sky/sphere.h"

namespace control {
namespace {

// Clockwise from north in equal steps: the index times 22.5 degrees is the point's azimuth, so the
// order matters.
constexpr std::array<std::string_view, 16> kCompassPoints = {"N",  "NNE", "NE", "ENE", "E",  "ESE",
                                                             "SE", "SSE", "S",  "SSW", "SW", "WSW",
                                                             "W",  "WNW", "NW", "NNW"};

constexpr std::string_view kGap = "  ";
// With the leading space and the gaps, these widths put VISIBLE at offset 61. The passes page
// keeps that number as its own constant for the object names, so a changed width must be matched
// there.
constexpr std::size_t kDateWidth = 11;      // 21-Dec-2026
constexpr std::size_t kTimeWidth = 8;       // 14:03:22
constexpr std::size_t kDirectionWidth = 3;  // NNW
constexpr std::size_t kElevationWidth = 5;  // -10.5
constexpr std::string_view kNoTime = "--:--:--";
constexpr std::string_view kNoDirection = "--";
constexpr std::string_view kVisible = "VISIBLE";

constexpr std::string_view kNoPasses = " NO PASSES IN THE NEXT 24 HOURS";
constexpr std::string_view kNeverSets =
    " THE OBJECT NEVER SETS OVER THIS OBSERVER IN THE NEXT 24 HOURS";
constexpr std::string_view kNoOrbit = " NO ORBIT: THE OBJECT IS AT OR BELOW THE EARTH'S SURFACE";
constexpr std::string_view kDecayed = " DECAYED: THE ELEMENTS GIVE NO POSITION FROM ";
constexpr std::string_view kCutShort = " LIST CUT SHORT AT ";
constexpr std::string_view kNoPassesUntil = " NO PASSES UNTIL ";
constexpr std::string_view kCutShortThere = ", WHERE THE LIST IS CUT SHORT";

std::string elevation_text(double elevation_deg) {
  std::string text = platform::exact_fixed_text(elevation_deg, 1);
  // A value just under zero, such as -0.04, rounds to "-0.0"; the sign is dropped.
  return text == "-0.0" ? "0.0" : text;
}

std::string time_of(const LocalSecondsAt& local_at, double minute) {
  return platform::time_text(clock_reading_of(local_at(minute)));
}

std::string time_of(const LocalSecondsAt& local_at, const std::optional<sky::SkyPoint>& point) {
  return point ? time_of(local_at, point->minute) : std::string(kNoTime);
}

// "21-Dec-2026 23:30:00"
std::string moment_text(const LocalSecondsAt& local_at, double minute) {
  // One reading gives both date and time, so they agree around midnight.
  const platform::ClockReading at = clock_reading_of(local_at(minute));
  return platform::format_date(static_cast<double>(at.day_serial)) + " " + platform::time_text(at);
}

std::string direction_of(const std::optional<sky::SkyPoint>& point) {
  return point ? compass_point(point->azimuth_deg) : std::string(kNoDirection);
}

// Pads each cell to its width but never cuts one: a longer text pushes the later columns right.
// Padding after the last cell stays, for the callers to keep or strip.
std::string row(std::string_view date, std::string_view rise, std::string_view rise_direction,
                std::string_view highest, std::string_view elevation, std::string_view set,
                std::string_view set_direction) {
  struct Cell {
    std::string_view text;
    std::size_t width;
    bool to_the_right;
  };
  const Cell cells[] = {{date, kDateWidth, false},
                        {rise, kTimeWidth, false},
                        {rise_direction, kDirectionWidth, false},
                        {highest, kTimeWidth, false},
                        {elevation, kElevationWidth, true},
                        {set, kTimeWidth, false},
                        {set_direction, kDirectionWidth, false}};
  std::string line = " ";
  for (const Cell& cell : cells) {
    // Compares addresses, so the loop must go by reference: only the first cell goes without a
    // gap.
    if (&cell != cells) line += kGap;
    const std::size_t padding = cell.text.size() < cell.width ? cell.width - cell.text.size() : 0;
    if (cell.to_the_right) line.append(padding, ' ');
    line += cell.text;
    if (!cell.to_the_right) line.append(padding, ' ');
  }
  return line;
}

}  // namespace

std::string compass_point(double azimuth_deg) {
  const double step_deg = sky::kFullTurnDeg / static_cast<double>(kCompassPoints.size());
  // Half a step is added so that each point owns the sector centred on it: 350 becomes 361.25,
  // wraps to 1.25 and gives index 0, N. Without it 350 would give NNW.
  const double wrapped = sky::wrap_0_360(azimuth_deg + step_deg / 2);
  // The remainder keeps a quotient of 16 inside the table, as N.
  const auto index = static_cast<std::size_t>(wrapped / step_deg) % kCompassPoints.size();
  return std::string(kCompassPoints[index]);
}

std::string pass_columns_header() {
  std::string header = row("DATE", "RISE", "DIR", "HIGHEST", "ELEV", "SET", "DIR");
  while (header.ends_with(' ')) header.pop_back();
  return header;
}

std::string pass_line(const sky::Pass& pass, const LocalSecondsAt& local_at) {
  // A pass that rises at 23:58 and sets at 00:09 stands under the day of its rise; the set shows
  // no date.
  const double date_minute = pass.rise ? pass.rise->minute : pass.highest.minute;
  const double local_day = static_cast<double>(clock_reading_of(local_at(date_minute)).day_serial);
  std::string line =
      row(platform::format_date(local_day), time_of(local_at, pass.rise), direction_of(pass.rise),
          time_of(local_at, pass.highest.minute), elevation_text(pass.highest.elevation_deg),
          time_of(local_at, pass.set), direction_of(pass.set));
  // The padding after the set's direction is kept here so that VISIBLE lines up. The passes page
  // also relies on the line ending in that word, which it cuts off to put a name there.
  if (pass.visible) {
    line += kGap;
    line += kVisible;
  } else {
    while (line.ends_with(' ')) line.pop_back();
  }
  return line;
}

// The test for an empty list keeps the header from standing over nothing but the never-sets line.
bool has_pass_lines(const sky::PassList& list) {
  return (list.outlook == sky::PassOutlook::passes ||
          list.outlook == sky::PassOutlook::always_up) &&
         !list.passes.empty();
}

std::vector<std::string> pass_list_lines(const sky::PassList& list,
                                         const LocalSecondsAt& local_at) {
  std::vector<std::string> lines;
  switch (list.outlook) {
    case sky::PassOutlook::no_orbit:
      lines.emplace_back(kNoOrbit);
      break;
    case sky::PassOutlook::no_pass:
      if (!list.cut_min) lines.emplace_back(kNoPasses);  // the cut tells how far there are none
      break;
    case sky::PassOutlook::passes:
    case sky::PassOutlook::always_up:
      for (const sky::Pass& pass : list.passes) lines.push_back(pass_line(pass, local_at));
      if (list.outlook == sky::PassOutlook::always_up) lines.emplace_back(kNeverSets);
      break;
  }
  // Independent of the outlook: a list without passes that ends in decay gets both lines, and a
  // decay comes before a cut.
  if (list.decayed_min) {
    lines.push_back(std::string(kDecayed) + moment_text(local_at, *list.decayed_min));
  }
  if (list.cut_min) {
    const std::string at = moment_text(local_at, *list.cut_min);
    lines.push_back(list.outlook == sky::PassOutlook::no_pass
                        ? std::string(kNoPassesUntil) + at + std::string(kCutShortThere)
                        : std::string(kCutShort) + at);
  }
  return lines;
}

}  // namespace control
