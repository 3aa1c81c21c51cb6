// The help pages: each page is written from the top and waits for a line typed at its
// prompt; the answers are thrown away.
#include "screens/help_pages.h"

#include <cstdint>

#include "screens/help_page_texts.h"

namespace screens {
namespace {

constexpr std::uint8_t kNormalColour = 7;
constexpr std::uint8_t kHighlightColour = 15;

void start_page(platform::Console& console, PageStart start) {
  switch (start) {
    case PageStart::text_mode_without_legend:
      console.hide_key_legend();
      console.text_mode();
      break;
    case PageStart::text_mode:
      console.text_mode();
      break;
    case PageStart::clear:
      console.clear();
      break;
  }
}

void show_page(platform::Console& console, const HelpPage& page) {
  start_page(console, page.start);
  int line_number = 0;
  for (std::string_view line : page.lines) {
    ++line_number;
    // Every line sets its colour, so a page entered straight from a graphics display
    // does not inherit the colour the display left in force.
    const bool highlighted = line_number == page.highlighted_line;
    console.set_colour(highlighted ? kHighlightColour : kNormalColour);
    console.print_line(line);
  }
  console.set_colour(kNormalColour);
  console.input_text(page.prompt, platform::InputStyle{.question_mark = page.question_mark});
}

}  // namespace

void show_help_pages(platform::Console& console, HelpEntry entry) {
  const std::size_t first = entry == HelpEntry::first_page ? 0 : kKeySummaryPageIndex;
  for (std::size_t i = first; i < kHelpPages.size(); ++i) show_page(console, kHelpPages[i]);
  console.clear();
}

}  // namespace screens
