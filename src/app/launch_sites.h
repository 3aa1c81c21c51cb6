// The six launch sites of the menu.
#pragma once

#include <array>
#include <string_view>

namespace app {

// One launch choice: its menu line, the line printed once it is chosen, and the position copied
// into the mission state. A row's place in the table is its choice number less one, so the number
// written inside menu_text has to agree with that place.
struct LaunchSite {
  std::string_view menu_text;
  std::string_view launch_line;
  // North positive, matching the on-orbit question, which negates a latitude answered with S.
  float lat_deg;
  float lon_deg;  // east positive
};

// clang-format off
inline constexpr std::array<LaunchSite, 6> kLaunchSites{{
  {"                            [1]- KSC",          "                      LAUNCH FROM KSC HEADING ",          28.45f,  -80.7f},
  {"                             2 - Vandenberg",   "                   LAUNCH FROM Vandenberg HEADING ",    34.6f,  -120.7f},
  {"                             3 - Tyurtam",      "                      LAUNCH FROM Tyurtam HEADING ",      45.9f,    63.3f},
  {"                             4 - Plesetsk",     "                      LAUNCH FROM Plesetsk HEADING ",     62.88f,   40.55f},
  {"                             5 - Kapustin Yar", "                      LAUNCH FROM Kapustin Yar HEADING ", 48.0f,    46.0f},
  {"                             6 - Kourou",       "                      LAUNCH FROM Kourou HEADING ",        5.13f,  -52.43f},
}};
// clang-format on

constexpr std::string_view kOnOrbitMenuText = "                             7 - On orbit";
constexpr std::string_view kInstructionsMenuText = "                             8 - Instructions";
// Has to stay one above the number of sites, since the choices from 1 up to it index the table.
constexpr int kOnOrbitChoice = 7;
constexpr int kInstructionsChoice = 8;

}  // namespace app
