// The passes page's texts: the compass, a pass's line, the moments in UTC and local time,
// and a list too long for one page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/pass_lines.h"
#include "control/pass_times.h"
#include "control/passes_page.h"
#include "platform/basic_date.h"
#include "platform/console.h"
#include "support/scripted_host.h"

namespace control {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Moments count in seconds from the midnight of day serial 0. The serial is widened before the
// multiplication because a date in 2026 is some 46,000 days, and 86400 times that is about 4.0e9,
// too much for a 32-bit int.
std::int64_t seconds_at(int year, int month, int day, int hour, int minute, int second) {
  return std::int64_t{platform::serial_from_date(year, month, day)} * kSecondsPerDay +
         ((hour * 60 + minute) * 60 + second);
}

// Each point owns a sector 22.5 degrees wide and centred on it, so the borders lie at 11.25 plus
// multiples of 22.5. The cases sit 0.01 either side of three of them: 11.25, 326.25 (NW at 315
// plus 11.25) and 348.75, where the sector of N begins again. An azimuth outside 0 to 360 wraps:
// -22.5 counts as 337.5, hence NNW.
TEST(PassText, CompassPointsAreTheNearestOfSixteen) {
  struct Case {
    double azimuth_deg;
    const char* point;
  };
  const Case cases[] = {{0, "N"},       {11.24, "N"},    {11.26, "NNE"},  {45, "NE"},
                        {100, "E"},     {180, "S"},      {202.5, "SSW"},  {270, "W"},
                        {326.24, "NW"}, {326.26, "NNW"}, {348.74, "NNW"}, {348.76, "N"},
                        {359.99, "N"},  {-22.5, "NNW"},  {360, "N"}};
  for (const Case& c : cases) EXPECT_EQ(compass_point(c.azimuth_deg), c.point) << c.azimuth_deg;
}

TEST(PassText, APassLineInTheHeadersColumns) {
  const std::int64_t start = seconds_at(2026, 12, 21, 23, 58, 0);
  // The list's minutes as local seconds: one hour ahead of the start's clock.
  const LocalSecondsAt local_at = [start](double minute) {
    // The start of 23:58:00 becomes 00:58:00 on the 22nd, so a line dated by the start's own day
    // would fail. The rise at minute 1.5 adds 90 seconds and gives 00:59:30; the set at 9.25 adds
    // 555 and gives 01:07:15.
    return start + 3600 + static_cast<std::int64_t>(minute * 60);
  };
  sky::Pass pass;
  pass.rise = sky::SkyPoint{1.5, 10, 335};
  // 45.25 has an exact binary value, so it is a true tie between 45.2 and 45.3; the line shows
  // 45.2. The direction of the highest point, 50, has no column.
  pass.highest = {5, 45.25, 50};
  pass.set = sky::SkyPoint{9.25, 10, 120};
  pass.visible = true;
  const std::string line = pass_line(pass, local_at);
  EXPECT_EQ(line, " 22-Dec-2026  00:59:30  NNW  01:03:00   45.2  01:07:15  ESE  VISIBLE");
  const std::string header = pass_columns_header();
  EXPECT_EQ(header, " DATE         RISE      DIR  HIGHEST    ELEV  SET       DIR");
  // Each heading must begin in the same column as its value. DIR stands twice in the header, so
  // find checks the one after RISE and rfind the one after SET.
  EXPECT_EQ(header.find("RISE"), line.find("00:59:30"));
  EXPECT_EQ(header.find("DIR"), line.find("NNW"));
  EXPECT_EQ(header.find("HIGHEST"), line.find("01:03:00"));
  EXPECT_EQ(header.find("SET"), line.find("01:07:15"));
  EXPECT_EQ(header.rfind("DIR"), line.find("ESE"));

  // Risen before the list's reach and not set within it: dashes, the highest point's date.
  sky::Pass always;
  // Minute -1500 is 25 hours back; with the clock's hour ahead that makes exactly one day before
  // the start, 20 December at 23:58:00. With no rise to take a date from, the line is dated by
  // this moment.
  always.highest = {-1500, 90, 0};
  EXPECT_EQ(pass_line(always, local_at),
            " 20-Dec-2026  --:--:--  --   23:58:00   90.0  --:--:--  --");
}

TEST(PassText, AListThatEndsWhereTheObjectDecays) {
  const std::int64_t start = seconds_at(2026, 12, 21, 22, 0, 0);
  const LocalSecondsAt local_at = [start](double minute) {
    return start + static_cast<std::int64_t>(minute * 60);
  };
  // Decay at minute 90 from 22:00:00 gives 23:30:00. This line comes last, whether passes or the
  // line that there are none stand before it.
  const std::string decayed = " DECAYED: THE ELEMENTS GIVE NO POSITION FROM 21-Dec-2026 23:30:00";
  sky::Pass pass;
  pass.rise = sky::SkyPoint{10, 10, 200};
  pass.highest = {14, 40, 250};
  sky::PassList under_way{sky::PassOutlook::passes, {pass}, 90, {}};
  sky::PassList before_any{sky::PassOutlook::no_pass, {}, 90, {}};
  // A decay at minute 0 is a value like any other and still gets its line, dated at the start
  // itself; only an empty field means no decay.
  sky::PassList at_the_start{sky::PassOutlook::no_orbit, {}, 0, {}};
  const std::vector<std::string> lines = pass_list_lines(under_way, local_at);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], pass_line(pass, local_at));
  EXPECT_EQ(lines[1], decayed);
  EXPECT_EQ(pass_list_lines(before_any, local_at),
            (std::vector<std::string>{" NO PASSES IN THE NEXT 24 HOURS", decayed}));
  EXPECT_EQ(pass_list_lines(at_the_start, local_at).back(),
            " DECAYED: THE ELEMENTS GIVE NO POSITION FROM 21-Dec-2026 22:00:00");
}

// A list cut short says where: after its passes, or in place of the line that none rise.
TEST(PassText, AListCutShortSaysWhere) {
  const std::int64_t start = seconds_at(2026, 12, 21, 22, 0, 0);
  const LocalSecondsAt local_at = [start](double minute) {
    return start + static_cast<std::int64_t>(minute * 60);
  };
  sky::Pass pass;
  pass.rise = sky::SkyPoint{10, 10, 200};
  pass.highest = {14, 40, 250};
  pass.set = sky::SkyPoint{18, 10, 300};
  // The last field is the minute of the cut: 95.5 is 5730 seconds after 22:00:00, so 23:35:30. The
  // decay field before it stays empty, and the cut's line follows the two passes as a third.
  const sky::PassList after_passes{sky::PassOutlook::passes, {pass, pass}, {}, 95.5};
  // 341.25 minutes are 5 h 41 min 15 s, which carries the cut past midnight to 03:41:15 on the
  // 22nd.
  const sky::PassList before_any{sky::PassOutlook::no_pass, {}, {}, 341.25};
  const std::vector<std::string> lines = pass_list_lines(after_passes, local_at);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], pass_line(pass, local_at));
  EXPECT_EQ(lines[2], " LIST CUT SHORT AT 21-Dec-2026 23:35:30");
  const std::vector<std::string> none = pass_list_lines(before_any, local_at);
  EXPECT_EQ(none, (std::vector<std::string>{
                      " NO PASSES UNTIL 22-Dec-2026 03:41:15, WHERE THE LIST IS CUT SHORT"}));
}

TEST(PassText, MomentsInUtcAndInLocalTime) {
  EXPECT_EQ(iso_utc_text(seconds_at(2026, 12, 21, 14, 3, 22)), "2026-12-21T14:03:22Z");
  // One second before serial 0 must fall on the day before. Division that truncates toward zero
  // would leave day 0 with a time of -1 second, so the day has to be rounded down.
  EXPECT_EQ(iso_utc_text(-1), "1899-12-29T23:59:59Z");
  EXPECT_EQ(utc_offset_text(-5 * 3600), "UTC-05:00");
  EXPECT_EQ(utc_offset_text(5 * 3600 + 45 * 60), "UTC+05:45");
  EXPECT_EQ(utc_offset_text(0), "UTC+00:00");
  // The moment is in days, and 1.5 of them are 129600 seconds. A further 0.4 s rounds down to that
  // and 0.6 s rounds up to 129601.
  EXPECT_EQ(whole_seconds(sky::UtcMoment{1.5 + 0.4 / kSecondsPerDay}), kSecondsPerDay * 3 / 2);
  EXPECT_EQ(whole_seconds(sky::UtcMoment{1.5 + 0.6 / kSecondsPerDay}), kSecondsPerDay * 3 / 2 + 1);

  // Summer time from 02:00 local on 29 March 2026 (01:00 UTC), an hour ahead of winter's.
  struct SummerTime final : test_support::ScriptedHost {
    // The host is asked with a local clock reading, not a UTC one, so the caller must already have
    // a guess at local time to learn the offset.
    std::int32_t utc_offset_s(const platform::ClockReading& local) override {
      const std::int64_t s =
          std::int64_t{local.day_serial} * kSecondsPerDay + local.centiseconds / 100;
      return s >= seconds_at(2026, 3, 29, 2, 0, 0) ? 7200 : 3600;
    }
  } host;
  EXPECT_EQ(local_seconds(host, seconds_at(2026, 3, 29, 0, 30, 0)),
            seconds_at(2026, 3, 29, 1, 30, 0));
  // Taking the UTC reading 01:30 for local time would yield the winter offset and 02:30, a time
  // the change skips. The right answer needs the offset in force after 02:00 local, two hours, and
  // so 03:30.
  EXPECT_EQ(local_seconds(host, seconds_at(2026, 3, 29, 1, 30, 0)),
            seconds_at(2026, 3, 29, 3, 30, 0));
}

TEST(PassText, ALongListIsShownAPageAtATime) {
  auto host = test_support::ScriptedHost::typing(
      {platform::kKeyEnter, platform::kKeyEnter, platform::kKeyEnter});
  platform::Screen screen;
  platform::Console console(screen, host);
  console.text_mode();
  const std::vector<std::string> head = {" HEAD 1", " HEAD 2", " HEAD 3", "", " COLUMNS"};
  std::vector<std::string> body;
  for (int i = 1; i <= 40; ++i) body.push_back(" LINE " + std::to_string(i));
  show_list_pages(console, head, body);
  // The loop below indexes three recorded screens, so a wrong count must stop the test here.
  ASSERT_EQ(host.prompts().size(), 3u);
  EXPECT_TRUE(host.script_done());
  // Of the 25 rows the head takes 5, the prompt the last, and one stays blank above it, which
  // leaves 18 for the list: 40 lines split into 18, 18 and 4.
  const int first_lines[] = {1, 19, 37};
  const int last_lines[] = {18, 36, 40};
  for (std::size_t page = 0; page < 3; ++page) {
    const std::vector<std::string> rows = host.prompts()[page].text_rows();
    ASSERT_EQ(rows.size(), 25u);
    for (std::size_t r = 0; r < head.size(); ++r) EXPECT_EQ(rows[r], head[r]);
    EXPECT_EQ(rows[5], " LINE " + std::to_string(first_lines[page]));
    const std::size_t last_row = 5 + static_cast<std::size_t>(last_lines[page] - first_lines[page]);
    EXPECT_EQ(rows[last_row], " LINE " + std::to_string(last_lines[page]));
    // On the last page this is row 9, where the page before had a line: it must have been cleared.
    EXPECT_EQ(rows[last_row + 1], "");
    EXPECT_EQ(rows[24], page < 2 ? " MORE - HIT ANY KEY" : " HIT ANY KEY TO RETURN TO THE TRACK");
  }
}

// A list of every object's passes may be left between its pages with Esc; other keys, and
// Esc on the last page, go on as any key does.
TEST(PassText, EscapeLeavesAListThatAllowsItBetweenPages) {
  struct Case {
    std::vector<platform::Key> keys;
    MorePages more;
    std::size_t pages_shown;
  };
  // In the third case Esc meets the last page, where it ends the list like any other key. In the
  // fourth it only turns pages.
  const Case cases[] = {
      {{platform::kKeyEscape}, MorePages::escape_leaves, 1},
      {{platform::kKeyEnter, platform::kKeyEscape}, MorePages::escape_leaves, 2},
      {{platform::kKeyEnter, platform::char_key('x'), platform::kKeyEscape},
       MorePages::escape_leaves,
       3},
      {{platform::kKeyEscape, platform::kKeyEscape, platform::kKeyEscape},
       MorePages::any_key_next,
       3},
  };
  const std::vector<std::string> head = {" HEAD 1", " HEAD 2", " HEAD 3", "", " COLUMNS"};
  std::vector<std::string> body;
  for (int i = 1; i <= 40; ++i) body.push_back(" LINE " + std::to_string(i));
  for (const Case& c : cases) {
    auto host = test_support::ScriptedHost::typing(c.keys);
    platform::Screen screen;
    platform::Console console(screen, host);
    console.text_mode();
    show_list_pages(console, head, body, c.more);
    // Every key taken, and the screen left on the page the last of them was read on.
    EXPECT_TRUE(host.script_done()) << c.pages_shown;
    const std::vector<std::string> rows = screen.text_rows();
    ASSERT_EQ(rows.size(), 25u);
    const int first_lines[] = {1, 19, 37};
    EXPECT_EQ(rows[5], " LINE " + std::to_string(first_lines[c.pages_shown - 1]));
    const std::string more_prompt = c.more == MorePages::escape_leaves
                                        ? " MORE - HIT ANY KEY, ESC TO RETURN TO THE TRACK"
                                        : " MORE - HIT ANY KEY";
    // The last page has the same prompt in both modes, since there is no further page to skip.
    EXPECT_EQ(rows[24], c.pages_shown < 3 ? more_prompt : " HIT ANY KEY TO RETURN TO THE TRACK");
  }
}

}  // namespace
}  // namespace control
