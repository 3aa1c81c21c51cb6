// The texts of the help pages, one table of lines per page, and the order of the pages
// with how each one starts, which line stands out and how it asks to go on.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/constant_text.h"
#include "screens/program_version.h"

namespace screens {

// Holds the wording and running order of the help pages as compile-time data. Each page is an
// array of lines, and kHelpPages pairs each array with the way its screen is prepared, a line to
// highlight and a prompt. show_page carries out one such row: it prepares the screen, prints the
// lines, then waits at the prompt. show_help_pages walks the table from an entry index to its end,
// so the table's order is the reading order. kKeySummaryPageIndex is a position in that table, so
// putting a page ahead of the key summary means changing the index too.
inline constexpr std::string_view kFirstPageVersionLead =
    "                                    ZNQ-41 ver ";

// clang-format off
// Introduction; line 1 highlighted.
inline constexpr std::array<std::string_view, 21> kFirstPage{
    platform::kJoinedText<kFirstPageVersionLead, kProgramVersion>,
    "                    An orbit tracking tutor for the PC - C++ port",
    "",
    "         This program will help you locate any object in circular orbit. ",
    "The program is NOT usable for precise positioning. It is designed",
    "to give you a fairly accurate idea of where an object is at any time. It can",
    "be used to predict when an object will be over head for possible night time",
    "viewing. It will also show how much of the earth is covered by an orbiting ",
    "body. The accuracy depends upon input data as well as how old the data is!",
    "",
    "      You will need a few pieces of information for all predictive functions",
    "      You will need to know either the Period of an orbit or the altitude",
    "that the object will be flying at. You will also need the INCLINATION",
    "for the particular flight. ",
    "",
    " Default responses are indicated by [] surrounding an answer",
    "",
    "",
    "Minimum launch INCLINATION for each launch site are provided as defaults ",
    "You can chose any ALTITUDE in KM or Nautical Miles or any PERIOD.",
    "",
};

// The commands during tracking; the R key enters here. Line 4 highlighted.
inline constexpr std::array<std::string_view, 23> kKeySummaryPage{
    "",
    " While the program runs a display of interesting data will be updated as the",
    " mission continues.  The display includes the reminder letters",
    "                           QSCRLE",
    " Q   for Quick    - compresses time",
    " S   for Slow     - near real time (Updates positions aprox once/min",
    " C   for Clear    - clear the map and tracks",
    " R   for ReRun    - starts the program over",
    " L   for Locate   - draws a circle at the SHUTTLE location",
    " E   for End      - end the program",
    "",
    "         You may press any of these keys during the display",
    "",
    "         The Slow mode only approximates real time due to the variety",
    "of system speeds available.",
    "",
    "         If you start with a mission time greater than 0,0,0 the screen",
    "will clear and the program does the calculations then starts the plot at ",
    "the proper location.",
    "",
    "         All of the following inputs have default (ie. just hit Enter)",
    "values which match the standard launch for ZNQ-41 - a basic mission",
    "    ",
};

// Entering the mission time.
inline constexpr std::array<std::string_view, 18> kMissionTimePage{
    "",
    "",
    "A new way to enter Mission Elapsed Time (M.E.T.) has been added to the",
    "opening series of questions. \"M\" for M.E.T.",
    "If you enter a\"L\", the default answer, you will",
    "be asked for the date of the launch in MM/DD/YYYY format.",
    "",
    "Just hitting ENTER is the same as 0 periods - or launch was earlier today.",
    "",
    "You will then be asked for the time of the launch in HH:MM (24 hour) form.",
    "(if the launch was before noon use clock time if after noon add 12 hours",
    "clock time) - 2:37 in the afternoon would be entered as 14:37 (2+12):37",
    "ZNQ41 will then look at your system clock and figure out the M.E.T.",
    "",
    " THIS WILL NOT WORK IF YOU DON'T HAVE A CLOCK or YOU DON'T SET THE COMPUTER",
    "TIME CORRECTLY WHEN YOU START THE COMPUTER!!!!",
    "",
    "",
};

// Changing the orbit with the cursor keys.
inline constexpr std::array<std::string_view, 22> kOrbitChangePage{
    "",
    "",
    "Now you can change orbit!",
    "",
    "At any time that the program is plotting the track you can change altitude",
    "Up   Arrow will increase the altitude 100KM per press",
    "Down Arrow will decrease the altitude 100KM per press",
    "The amount of change can be reduced to 10KM by pressing the M key before",
    "using the up or down arrow - this is MODIFIED mode",
    "The cumulative change in altitude (expressed in KM) will appear at the",
    "top of the display",
    "If you are in the MODIFIED mode the letter M will follow the change",
    "MODIFIED mode can be DE-SELECTED by pressing the M key once more",
    "",
    "",
    "To change the INCLINATION or PLANE of the orbit use the LEFT or RIGHT",
    "Arrows. Left decreases inclination .1 degree, Right increases .1 degree",
    "MODIFIED mode has no effect on this. In real flight these changes are",
    "less frequent and usually small relative to the frequency and magnitude",
    "of altitude changes",
    "",
    "",
};

// Near real time and the limits of the model.
inline constexpr std::array<std::string_view, 18> kLimitsPage{
    "If you are in the near real time mode (\"S\")",
    "you may have to wait up to one minute for your changes to show!!",
    "",
    "",
    "To maximize the fun there are no limits on altitude or inclination, ",
    "beyond those of the computer. You can fly below the surface of the ",
    "earth or at inclinations of greater than 90 degrees. This is, of",
    "course, UNREALISTIC!!!!",
    "",
    "",
    "It is up to you to learn from what is presented!",
    "By properly using this program you can successfully track space objects!",
    "By playing with this program you can learn how the various parameters",
    "affect the ground track of satellites in simple circular orbits",
    "Look for the inter-relation ships among altitude, velocity, period of",
    "orbit, and ground track",
    "",
    "",
};

// All keys on one page.
inline constexpr std::array<std::string_view, 21> kQuickReferencePage{
    "",
    "",
    "                 QUICK REFERENCE",
    "",
    "",
    " Q    for Quick    =  compresses time",
    " S    for Slow     =  near real time (Updates positions aprox once/min",
    " C    for Clear    =  clear the map and tracks",
    " R    for ReRun    =  starts the program over",
    " L    for Locate   =  draws a circle at the SHUTTLE location",
    " E    for End      =  end the program",
    " UP     arrow      =  +100KM or +10KM with M",
    " Down   arrow      =  -100KM or -10KM with M",
    " Left   arrow      =  -.1 degree",
    " Right  arrow      =  +.1 degree",
    " M                 =  toggle in or out of altitude modify mode",
    "",
    "",
    "",
    "",
    "If you have a printer on hit SHIFT and PrtSc for above",
};

// About this port.
inline constexpr std::array<std::string_view, 15> kNoticePage{
    "",
    "",
    "                          ABOUT THIS VERSION",
    "",
    "This is a faithful C++ port of the PC program. The screens, the questions",
    "and the arithmetic are kept as they were, so the tracks come out the same.",
    "",
    "The orbit model is simple: circular orbits only, the period scaled from one",
    "reference orbit, and a fixed launch profile. Use it to learn and to explore,",
    "NOT for real tracking of anything.",
    "",
    "The world map comes from Natural Earth, which is in the public domain.",
    "The screen fonts come from the Linux console fonts.",
    "",
    "",
};
// clang-format on

enum class PageStart {
  // start_page calls hide_key_legend before text_mode for this value. Only kFirstPage uses it, so
  // an entry at the key summary goes past it and makes no hide_key_legend call of its own.
  text_mode_without_legend,  // the first page frees the bottom row for good
  // The key summary needs a full mode switch because the R key enters there straight from the
  // tracking display, with no earlier help page to set text mode. Coming from the first page, text
  // mode is already set, and the switch still serves to empty the screen for the new lines.
  text_mode,                 // also leaves a graphics display behind
  // Enough from the third page onward: both ways in pass through the key summary first, so text
  // mode is already on and just the old page has to go. A page that could be entered directly from
  // graphics would need text_mode instead.
  clear,
};

// One row of kHelpPages. The rows are filled by position, so a change in the order of these fields
// has to be matched in all seven of them. Nothing here owns memory; the views point at constants
// that last for the whole program.
struct HelpPage {
  // Applied before the first line is printed, because each of its values ends in an emptied screen
  // and would wipe text already written.
  PageStart start;
  // A span lets pages of different lengths, 15 lines on the notice page and 23 on the key summary,
  // share one type without copying. Text mode has 25 rows and the prompt follows the lines, so the
  // key summary's prompt lands on row 24. An array declared longer than its list of strings would
  // print the surplus as blank rows.
  std::span<const std::string_view> lines;
  // Blank lines count. On the key summary the empty line is 1, two lines of text are 2 and 3, and
  // the letters QSCRLE are 4, so a line added above them moves the highlight off the letters
  // unless this number rises too. show_page raises its counter before comparing, which is why 0
  // matches no line.
  int highlighted_line;  // from 1, in colour 15; 0 for none
  // Written in colour 7 after the last line, whatever was highlighted, and handed to input_text.
  // The result is not used, so whatever is typed leads on to the next page.
  std::string_view prompt;
  // Passed on as the question_mark of InputStyle. Only the quick reference sets it, so its prompt
  // reads "Enter to continue ? ", the blank before the mark coming from the prompt text itself.
  bool question_mark;  // "? " after the prompt
};

// The trailing blank in this prompt and the next keeps the typed answer apart from the text.
constexpr std::string_view kPressEnter = "Press ENTER to continue ";
// Shared by the mission time, orbit change, limits and notice pages, so a new wording shows on all
// four.
constexpr std::string_view kMore = "MORE - just hit ENTER ";
// Carries no question mark of its own, since the page's question_mark flag adds it; writing it
// here as well would show it twice.
constexpr std::string_view kEnterToContinue = "Enter to continue ";

// clang-format off
inline constexpr std::array<HelpPage, 7> kHelpPages{{
  //  start                                 lines                highlighted  prompt            "? "
  {PageStart::text_mode_without_legend,  kFirstPage,          1,  kPressEnter,       false},
  {PageStart::text_mode,                 kKeySummaryPage,     4,  kPressEnter,       false},
  {PageStart::clear,                     kMissionTimePage,    0,  kMore,             false},
  {PageStart::clear,                     kOrbitChangePage,    0,  kMore,             false},
  {PageStart::clear,                     kLimitsPage,         0,  kMore,             false},
  {PageStart::clear,                     kQuickReferencePage, 0,  kEnterToContinue,  true},
  {PageStart::clear,                     kNoticePage,         0,  kMore,             false},
}};
// clang-format on

constexpr std::size_t kKeySummaryPageIndex = 1;

}  // namespace screens
