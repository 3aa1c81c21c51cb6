/*
 * Turns a numeric menu answer into the starting position held in the mission state. The menu is
 * redrawn until the answer reduces to a choice from 1 to 8. Choice 8 leaves at once with the state
 * untouched, 7 asks for coordinates and a direction, and 1 to 6 copy a row of the site table and
 * ask only for the heading. Both starting paths set on_orbit, which the mission-time question and
 * prepare_track read later to pick their branch.
 */
#include "app/launch_menu.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/launch_sites.h"
#include "app/short_answer.h"
#include "platform/basic_format.h"
#include "platform/constant_text.h"
#include "screens/program_version.h"

namespace app {
namespace {

constexpr std::string_view kTitleVersionLead = "                             ZNQ41 ver ";
constexpr std::string_view kTitle =
    platform::kJoinedText<kTitleVersionLead, screens::kProgramVersion>;
constexpr std::string_view kSubtitle =
    "                   Ground tracks of objects in circular orbit";
constexpr int kPromptRow = 20;
constexpr int kPromptCol = 20;
constexpr std::string_view kHeadingPrompt = "                       North or South N[S]";
constexpr char kDefaultHeading = 'S';
constexpr double kArcMinutesPerDegree = 60.0;

void show_menu_screen(platform::Console& console) {
  console.clear();
  console.print_line();
  console.print_line();
  console.print_line(kTitle);
  console.print_line(kSubtitle);
  for (int i = 0; i < 3; ++i) console.print_line();
  for (const LaunchSite& site : kLaunchSites) console.print_line(site.menu_text);
  console.print_line(kOnOrbitMenuText);
  console.print_line(kInstructionsMenuText);
}

void ask_heading(mission::MissionState& state, platform::Console& console) {
  state.heading = short_answer(console.input_text(kHeadingPrompt), kDefaultHeading);
}

void choose_launch_site(mission::MissionState& state, platform::Console& console,
                        const LaunchSite& site) {
  console.print_line();
  console.print_line(site.launch_line);
  console.print_line();
  state.site_lat_deg = site.lat_deg;
  state.site_lon_deg = site.lon_deg;
  state.orbit_number = 1;
  // A rerun can come back through the menu with the same state, so a true value left by an earlier
  // on-orbit start has to be cleared here.
  state.on_orbit = false;
  ask_heading(state, console);
}

constexpr std::string_view kCoordinateTooLarge = " TOO LARGE - TRY AGAIN";

// Degrees, minutes and a hemisphere letter on one line; the cursor stays after the answer.
// The minutes join the degrees with the sign typed; only the exact letter turns it round.
// A sum beyond the singles is asked again: no orbit starts at an infinite angle.
float ask_coordinate(platform::Console& console, std::string_view negative_letter) {
  constexpr std::array kinds{platform::FieldKind::number, platform::FieldKind::number,
                             platform::FieldKind::text};
  for (;;) {
    auto fields = console.input_fields("", kinds, {.question_mark = true, .keep_cursor = true});
    // Minutes become a fraction of a degree: 28 and 30 give 28.5, and the letter S then makes it
    // -28.5.
    const double value = double{fields[0].number} + double{fields[1].number} / kArcMinutesPerDegree;
    // The sum is made in double, so two very large singles cannot overflow it before this test; an
    // infinity or a NaN fails the comparison too.
    if (std::fabs(value) <= std::numeric_limits<float>::max()) {
      const auto single = static_cast<float>(value);
      return platform::upper_case(fields[2].text) == negative_letter ? -single : single;
    }
    console.print_line();
    console.print_line(kCoordinateTooLarge);
  }
}

void ask_on_orbit_start(mission::MissionState& state, platform::Console& console) {
  console.print_line(" ENTER INITIAL DATA");
  console.print_line();
  console.print_line(" INIT. LAT. (DEG,MIN,N/S)");
  state.site_lat_deg = ask_coordinate(console, "S");
  console.print_line();
  console.print_line(" INIT. LNG. (DEG,MIN,E/W)");
  state.site_lon_deg = ask_coordinate(console, "W");
  console.print_line();
  state.heading = platform::upper_case(console.input_text(" INIT. MOVEMENT (N/S):"));
  state.on_orbit = true;
}

}  // namespace

int menu_choice(float answer) {
  // Capping before the conversion keeps a huge answer within the range of int: 1000 becomes 8.
  if (answer > kInstructionsChoice) answer = kInstructionsChoice;
  // Only an answer of exactly 0 turns into choice 1; 0.4 stays as it is, rounds to 0 and brings
  // the menu back.
  if (answer == 0) answer = 1;
  const double rounded = platform::round_half_even(answer);
  // A negative choice has no meaning in the menu: it is shown again, like 0.
  if (rounded < 1) return 0;
  return static_cast<int>(rounded);
}

MenuOutcome run_launch_menu(mission::MissionState& state, platform::Console& console) {
  for (;;) {
    show_menu_screen(console);
    // show_menu_screen prints 15 lines, which leaves this row free for the prompt; a longer menu
    // has to end above it.
    console.locate(kPromptRow, kPromptCol);
    const float answer = console.input_number("Select Launch point by number");
    const int choice = menu_choice(answer);
    console.print_line();
    if (choice == 0) continue;
    if (choice == kInstructionsChoice) return MenuOutcome::instructions;
    if (choice == kOnOrbitChoice) {
      ask_on_orbit_start(state, console);
    } else {
      // Choices 1 to 6 map to rows 0 to 5. The values 0, 7 and 8 have been dealt with above, which
      // keeps the index inside the table.
      choose_launch_site(state, console, kLaunchSites[static_cast<std::size_t>(choice - 1)]);
    }
    return MenuOutcome::start_position_set;
  }
}

}  // namespace app
