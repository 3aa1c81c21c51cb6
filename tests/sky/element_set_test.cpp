/*
 * Checks the reading of two-line element sets and the picking of one by name or number. Most tests
 * hand a whole text to pick_element_set, which returns a set or an error; others feed an
 * ElementSetPicker piece by piece and ask finish() for the same kind of result. edited() changes a
 * field while keeping the line's checksum right, and set_text() joins lines into a set. Refusals
 * are compared by their messages, whose line numbers count from 1 across the whole text.
 */
#include "sky/element_set.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/basic_date.h"

namespace {

const std::string kIssName = "ISS (ZARYA)";
// A set line is 69 characters with its checksum in the last, and fields are found by column, so a
// change here must keep the width. Columns 19 and 20 are the epoch's year, 21 to 32 its day.
const std::string kIss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
const std::string kPolar1 = "1 28057U 03049A   06177.78615833  .00000060  00000-0  35940-4 0  1836";
const std::string kPolar2 = "2 28057  98.4283 247.6961 0000884  88.1964 271.9322 14.35478080140550";
const std::string kIss = kIssName + "\n" + kIss1 + "\n" + kIss2 + "\n";

// A line with `replacement` written from `column` (from 1) and its checksum made right, so
// that a test reaches the check after the checksum's.
std::string edited(std::string line, std::size_t column, const std::string& replacement) {
  // Overwrites as many characters as it writes, so the line keeps its 69 columns. The replacement
  // must end before the checksum, which is rewritten below.
  line.replace(column - 1, replacement.size(), replacement);
  int sum = 0;
  // Every character but the last counts: a digit as its value, a minus as 1, anything else as
  // nothing. The digits of kIss2 before its last add up to 197, so its checksum is 7.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
    if (line[i] == '-') ++sum;
  }
  line.back() = static_cast<char>('0' + sum % 10);
  return line;
}

std::string set_text(const std::string& name, const std::string& line1, const std::string& line2) {
  return name + "\n" + line1 + "\n" + line2 + "\n";
}

TEST(ElementSet, ReadsEveryValueOfASet) {
  const sky::PickedElementSet picked = sky::pick_element_set(kIss, "");
  ASSERT_TRUE(picked.set) << picked.error;
  const sky::ElementSet& set = *picked.set;
  EXPECT_EQ(set.name, kIssName);
  EXPECT_EQ(set.catalogue_number, 25544);
  EXPECT_EQ(set.first_line, 1);
  EXPECT_EQ(set.epoch_year, 2008);
  EXPECT_DOUBLE_EQ(set.epoch_day_of_year, 264.51782528);
  // Day 264 of the leap year 2008 is 20 September.
  EXPECT_NEAR(set.epoch.serial_days, platform::serial_from_date(2008, 9, 20) + 0.51782528, 1e-9);
  // The field reads -11606-4: the decimal point before the digits is understood, and the last two
  // characters are the power of ten.
  EXPECT_DOUBLE_EQ(set.bstar_per_earth_radius, -0.11606e-4);
  EXPECT_DOUBLE_EQ(set.inclination_deg, 51.6416);
  EXPECT_DOUBLE_EQ(set.ascending_node_deg, 247.4627);
  EXPECT_DOUBLE_EQ(set.eccentricity, 0.0006703);
  EXPECT_DOUBLE_EQ(set.argument_of_perigee_deg, 130.5360);
  EXPECT_DOUBLE_EQ(set.mean_anomaly_deg, 325.0288);
  // Five more digits and the checksum follow the value with no blank between, so the reader has to
  // stop at column 63.
  EXPECT_DOUBLE_EQ(set.mean_motion_rev_per_day, 15.72125391);
}

TEST(ElementSet, TwoDigitYearsRunFrom1957To2056) {
  struct Case {
    const char* digits;
    int year;
  };
  for (const Case& c : {Case{"57", 1957}, Case{"99", 1999}, Case{"00", 2000}, Case{"56", 2056}}) {
    const sky::PickedElementSet picked =
        sky::pick_element_set(set_text("X", edited(kIss1, 19, c.digits), kIss2), "");
    ASSERT_TRUE(picked.set) << picked.error;
    EXPECT_EQ(picked.set->epoch_year, c.year);
    // Day 1 is 1 January, so day 264.51782528 lies 263.51782528 days after it. Only the year was
    // edited; the day is still that of kIss1.
    EXPECT_NEAR(picked.set->epoch.serial_days,
                platform::serial_from_date(c.year, 1, 1) + 263.51782528, 1e-9);
  }
}

TEST(ElementSet, ReadsTheCommonLayoutsOfAFile) {
  struct Case {
    const char* what;
    std::string text;
    std::string name;
  };
  // All hold the same set, so only the name differs. A leading "0 " and padding are dropped from a
  // name, and a set without a name line gets an empty one. Blanks at a line's end must go before
  // its length is checked: the last text's first line is 71 characters with them.
  const Case cases[] = {
      {"without a name line", kIss1 + "\n" + kIss2 + "\n", ""},
      {"a name with a leading zero", "0 ISS (ZARYA)\n" + kIss1 + "\n" + kIss2 + "\n", kIssName},
      {"CR LF, padded name, no last line end",
       "ISS (ZARYA)             \r\n" + kIss1 + "\r\n" + kIss2, kIssName},
      {"CR alone, as old Mac files end lines", kIssName + "\r" + kIss1 + "\r" + kIss2 + "\r",
       kIssName},
      {"a byte-order mark first", "\xEF\xBB\xBF" + kIss1 + "\n" + kIss2 + "\n", ""},
      {"blank lines and trailing blanks",
       "\n\n" + kIssName + "\n" + kIss1 + "  \n" + kIss2 + "\n\n", kIssName},
  };
  for (const Case& c : cases) {
    const sky::PickedElementSet picked = sky::pick_element_set(c.text, "");
    ASSERT_TRUE(picked.set) << c.what << ": " << picked.error;
    EXPECT_EQ(picked.set->name, c.name) << c.what;
    EXPECT_EQ(picked.set->catalogue_number, 25544) << c.what;
  }
}

TEST(ElementSet, PiecesOfAnySizeReadAsTheWhole) {
  // Pieces of one byte part every CR LF between two pieces.
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const std::string text =
        kIssName + end + kIss1 + end + kIss2 + end + end + kPolar1 + end + kPolar2 + end;
    // 69 and 70 are a set line's length without and with a one-character end; 7 cuts inside
    // fields.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{69}, std::size_t{70}}) {
      sky::ElementSetPicker picker("28057");
      for (std::size_t at = 0; at < text.size(); at += piece) {
        ASSERT_TRUE(picker.feed(std::string_view(text).substr(at, piece)));
      }
      const sky::PickedElementSet picked = picker.finish();
      ASSERT_TRUE(picked.set) << picked.error;
      EXPECT_EQ(picked.set->catalogue_number, 28057);
      // The first set's three lines and a blank one come before. A CR LF cut in two must still
      // count as one line end, or the number would come out higher.
      EXPECT_EQ(picked.set->first_line, 5) << "pieces of " << piece;
      EXPECT_DOUBLE_EQ(picked.set->inclination_deg, 98.4283);
    }
  }
}

TEST(ElementSet, CountsEveryLineOfARunOfBlankLines) {
  for (const int blank : {1, 7, 8, 255, 256, 257, 1000}) {
    // The faulty line has no line end, so it can only be judged once the text is known to be over;
    // its number shows how many blank lines were counted.
    const std::string text = std::string(static_cast<std::size_t>(blank), '\n') + kIss2;
    EXPECT_EQ(
        sky::pick_element_set(text, "").error,
        "line " + std::to_string(blank + 1) + ": a second line without the first line of its set");
  }
  // 2^31 + 2^24 empty lines, given as a host gives a file, then a fault on the next line.
  const std::string empty_lines(std::size_t{1} << 24, '\n');
  sky::ElementSetPicker picker("");
  // 129 pieces of 2^24 line ends are 2164260864 lines, more than a signed 32-bit integer holds
  // (2147483647), so a counter of that width would fail here. Feeding one string again and again
  // keeps the text in memory at 16 MiB.
  for (int piece = 0; piece < 129; ++piece) ASSERT_TRUE(picker.feed(empty_lines));
  EXPECT_FALSE(picker.feed(kIss2 + "\n"));
  EXPECT_EQ(picker.finish().error,
            "line 2164260865: a second line without the first line of its set");
}

TEST(ElementSet, PicksBySomeNameOrNumber) {
  // The number stands in both lines of a set and has to agree, so it is edited in each. The epoch
  // is moved to 2021 as well, which makes this the newest set of the text.
  const std::string iss_nauka1 = edited(edited(kIss1, 3, "49044"), 19, "21");
  const std::string iss_nauka2 = edited(kIss2, 3, "49044");
  const std::string iss1 = edited(kIss1, 3, "11111");
  const std::string iss2 = edited(kIss2, 3, "11111");
  // Four sets in this order: 25544, 49044, 28057, 11111. The messages list their matches in the
  // same order.
  const std::string text = kIss + set_text("ISS (NAUKA)", iss_nauka1, iss_nauka2) +
                           set_text("NOAA 15", kPolar1, kPolar2) + set_text("ISS", iss1, iss2);
  struct Case {
    const char* choice;
    int number;  // 0: refused
    const char* error;
  };
  // An empty choice takes the first set, not the newest, which is 49044. Blanks around a choice
  // and the case of its letters do not matter. As a part, iss would match three names; being the
  // whole of one, it picks 11111.
  const Case cases[] = {
      {"", 25544, ""},
      {"  28057 ", 28057, ""},
      {"49044", 49044, ""},
      {"noaa 15", 28057, ""},
      {"zarya", 25544, ""},
      {"Nauka", 49044, ""},
      {"iss", 11111, ""},  // the whole name wins over the parts
      {"ISS (", 0, "\"ISS (\" matches 2 objects: ISS (ZARYA) (25544), ISS (NAUKA) (49044)"},
      {"A", 0,
       "\"A\" matches 3 objects: ISS (ZARYA) (25544), ISS (NAUKA) (49044), NOAA 15 (28057)"},
      {"hubble", 0, "no object named \"hubble\" among the 4 element sets"},
      {"12345", 0, "no object numbered or named \"12345\" among the 4 element sets"},
  };
  for (const Case& c : cases) {
    const sky::PickedElementSet picked = sky::pick_element_set(text, c.choice);
    if (c.number == 0) {
      EXPECT_FALSE(picked.set) << c.choice;
      EXPECT_EQ(picked.error, c.error);
    } else {
      ASSERT_TRUE(picked.set) << c.choice << ": " << picked.error;
      EXPECT_EQ(picked.set->catalogue_number, c.number) << c.choice;
    }
  }
}

TEST(ElementSet, TakesTheNewestSetOfAnObjectGivenTwice) {
  // Two days' catalogues joined: the same object by number or by its whole name is the set of
  // the later epoch, wherever it stands in the text.
  const std::string older = set_text("ISS (ZARYA)", edited(kIss1, 19, "07"), kIss2);
  // older has an epoch in 2007, kIss in 2008. With both orders tried, a picker that took the first
  // or the last match would fail one of them.
  for (const std::string& text : {older + kIss, kIss + older}) {
    for (const char* choice : {"25544", "iss (zarya)"}) {
      const sky::PickedElementSet picked = sky::pick_element_set(text, choice);
      ASSERT_TRUE(picked.set) << choice << ": " << picked.error;
      EXPECT_EQ(picked.set->epoch_year, 2008) << choice;
    }
  }
}

TEST(ElementSet, ListsAFewOfManyMatches) {
  std::string text;
  // All nine carry the number 25544 and one epoch but different names, and a part of a name counts
  // each of them as a match.
  for (int i = 0; i < 9; ++i) text += set_text("STARLINK-" + std::to_string(i), kIss1, kIss2);
  const sky::PickedElementSet picked = sky::pick_element_set(text, "starlink");
  EXPECT_FALSE(picked.set);
  EXPECT_NE(picked.error.find("matches 9 objects: STARLINK-0 (25544), "), std::string::npos);
  // Six are listed, 0 to 5, and the remaining 9 - 6 = 3 are only counted.
  EXPECT_NE(picked.error.find("STARLINK-5 (25544) and 3 more"), std::string::npos);
}

TEST(ElementSet, ReadsAlphaFiveCatalogueNumbers) {
  struct Case {
    const char* field;
    int number;
  };
  for (const Case& c : {Case{"A0001", 100001}, Case{"H9999", 179999}, Case{"J0000", 180000},
                        Case{"P1234", 231234}, Case{"Z9999", 339999}}) {
    // Both lines take the field, as a set whose lines disagree is refused; the letter adds nothing
    // to the checksum.
    const std::string text = set_text("X", edited(kIss1, 3, c.field), edited(kIss2, 3, c.field));
    const sky::PickedElementSet picked = sky::pick_element_set(text, "");
    ASSERT_TRUE(picked.set) << c.field << ": " << picked.error;
    EXPECT_EQ(picked.set->catalogue_number, c.number) << c.field;
  }
}

TEST(ElementSet, AnEccentricOrbitIsAnElementSetAllTheSame) {
  // The program cannot draw it, but that is for the caller to say.
  const sky::PickedElementSet picked =
      sky::pick_element_set(set_text("X", kIss1, edited(kIss2, 27, "5000000")), "");
  ASSERT_TRUE(picked.set) << picked.error;
  // 5000000 in columns 27 to 33 is 0.5, the decimal point being understood.
  EXPECT_DOUBLE_EQ(picked.set->eccentricity, 0.5);
}

TEST(ElementSet, RefusesFaultyTextNamingTheLine) {
  // Spoiled by hand, since edited() would put the checksum right; both lines should end in 7.
  std::string broken_checksum_1 = kIss1;
  broken_checksum_1.back() = '8';
  std::string broken_checksum_2 = kIss2;
  broken_checksum_2.back() = '0';
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"nothing", "", "the text holds no element set"},
      {"blank lines only", "\n  \r\n\n", "the text holds no element set"},
      {"checksum of line 1", set_text("ISS", broken_checksum_1, kIss2),
       "line 2: the checksum (column 69) is 8, the line's digits give 7"},
      {"checksum of line 2", set_text("ISS", kIss1, broken_checksum_2),
       "line 3: the checksum (column 69) is 0, the line's digits give 7"},
      {"checksum not a digit", set_text("ISS", kIss1, kIss2.substr(0, 68) + "x"),
       "line 3: the checksum (column 69) is \"x\""},
      {"short line", set_text("ISS", kIss1.substr(0, 68), kIss2),
       "line 2: the first line has 68 characters, not 69"},
      {"long line", set_text("ISS", kIss1, kIss2 + "0"),
       "line 3: the second line has 70 characters, not 69"},
      {"second line first", kIss2 + "\n" + kIss1 + "\n",
       "line 1: a second line without the first line of its set"},
      {"two first lines", kIss1 + "\n" + kIss1 + "\n" + kIss2 + "\n",
       "line 2: the second line of the set on line 1 should follow, \"2 ...\", not \"1 25544U "
       "98067A   "
       "08264....\""},
      {"a blank inside a set", kIssName + "\n" + kIss1 + "\n\n" + kIss2 + "\n",
       "line 3: the second line of the set on line 2 should follow, \"2 ...\", not a blank line"},
      {"two names", "ISS\nZARYA\n" + kIss1 + "\n" + kIss2 + "\n",
       "line 2: the first line of the set named on line 1 should follow, \"1 ...\", not \"ZARYA\""},
      {"a web page, which its DOCTYPE tells for XML",
       "<!DOCTYPE html>\n<html><body>Not found</body></html>\n",
       "line 1: an XML DOCTYPE declaration: refused, never read (an OMM document needs none)"},
      {"a text of a few words", "Not found\n<html><body>Not found</body></html>\n",
       "line 2: the first line of the set named on line 1 should follow, \"1 ...\", not "
       "\"<html><body>Not found</b...\""},
      {"a binary file",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "line 1: holds a control character: not an element set"},
      {"a huge line", std::string(100000, 'x') + "\n" + kIss1 + "\n" + kIss2 + "\n",
       "line 1: longer than 160 characters: not an element set"},
      {"the second line missing", kIssName + "\n" + kIss1 + "\n",
       "the text ends after line 2, the first line of a set: its second line is missing"},
      {"truncated in the second line", kIssName + "\n" + kIss1 + "\n" + kIss2.substr(0, 30),
       "line 3: the second line has 30 characters, not 69"},
      {"a name alone", "ISS (ZARYA)\n",
       "the text ends after the name on line 1: its set's two lines are missing"},
      {"a letter in the inclination", set_text("X", kIss1, edited(kIss2, 14, "a")),
       "line 3: the inclination (columns 9-16) is \" 51.6a16\", not a number"},
      {"a letter in the epoch", set_text("X", edited(kIss1, 25, "O"), kIss2),
       "line 2: the epoch's day (columns 21-32) is \"264.O1782528\", not a number"},
      {"two points in the mean motion", set_text("X", kIss1, edited(kIss2, 60, ".")),
       "line 3: the mean motion (columns 53-63) is \"15.7212.391\", not a number"},
      {"a sign in the eccentricity", set_text("X", kIss1, edited(kIss2, 27, "-006703")),
       "line 3: the eccentricity (columns 27-33) is \"-006703\", not a number"},
      {"a drag term without its exponent", set_text("X", edited(kIss1, 60, " 4"), kIss2),
       "line 2: the drag term (columns 54-61) is \"-11606 4\", not a number"},
      {"fields out of place", set_text("X", kIss1, edited(kIss2, 8, "5 ")),
       "line 3: column 8 must be blank, not \"5\" (the fields are out of place)"},
      {"a wrong line digit", set_text("X", kIss1, edited(kIss2, 1, "3")),
       "line 3: the second line of the set on line 2 should follow, \"2 ...\", not"},
      {"another object's second line", set_text("X", kIss1, kPolar2),
       "line 3: the catalogue number 28057 is not the first line's 25544"},
      {"no mean motion", set_text("X", kIss1, edited(kIss2, 53, "00.00000000")),
       "line 3: the mean motion (columns 53-63) is 0: no orbit"},
      {"inclination beyond 180", set_text("X", kIss1, edited(kIss2, 9, "180.0001")),
       "line 3: the inclination (columns 9-16) is \"180.0001\", beyond 180 degrees"},
      {"node beyond 360", set_text("X", kIss1, edited(kIss2, 18, "360.5000")),
       "line 3: the ascending node (columns 18-25) is \"360.5000\", beyond 360 degrees"},
      {"day 366 of a common year", set_text("X", edited(kIss1, 19, "07366.5"), kIss2),
       "line 2: the epoch's day (columns 21-32) is \"366.51782528\", not a day of 2007"},
      {"day 0", set_text("X", edited(kIss1, 21, "000.5"), kIss2),
       "line 2: the epoch's day (columns 21-32) is \"000.51782528\", not a day of 2008"},
      {"a fault after a good set", kIss + set_text("X", kPolar1, kIss2),
       "line 6: the catalogue number 25544 is not the first line's 28057"},
      {"CR LF, CR and CR LF: three lines", "\r\n\r\r\n" + kIss2 + "\r\n",
       "line 4: a second line without the first line of its set"},
      {"CR CR: a blank line inside a set", kIssName + "\r\r" + kIss1 + "\r" + kIss2 + "\r",
       "line 2: the first line of the set named on line 1 should follow, \"1 ...\", not a blank "
       "line"},
  };
  for (const Case& c : cases) {
    const sky::PickedElementSet picked = sky::pick_element_set(c.text, "");
    EXPECT_FALSE(picked.set) << c.what;
    // Only the beginning is compared, so the case of the wrong line digit can stop before the
    // quoted line.
    EXPECT_EQ(picked.error.substr(0, c.error.size()), c.error) << c.what;
  }
}

TEST(ElementSet, NamesAreShownWithoutTheirControlCharacters) {
  // Names reach a terminal, a window's title and a page: a control character or a byte that
  // is not UTF-8 is shown as '?', each well-formed character as itself.
  const std::string csi = "\xC2\x9B";  // C1's control sequence introducer
  // Two, three and four bytes: E acute, the no-break space just past C1, the euro, a satellite.
  const std::string well_formed = "M\xC3\x89T\xC3\x89OR \xC2\xA0\xE2\x82\xAC \xF0\x9F\x9B\xB0";
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"ISS (ZARYA)", "ISS (ZARYA)"},
      {"NOAA\t15", "NOAA?15"},
      {"\x1B[2J\x7F", "?[2J?"},
      {"CSI " + csi + "2J, NEL \xC2\x85, APC \xC2\x9F", "CSI ?2J, NEL ?, APC ?"},
      {well_formed, well_formed},
      {"Latin-1 \xC9T\xC9", "Latin-1 ?T?"},
      {"cut \xC3", "cut ?"},
      {"cut \xE2\x82 x", "cut ?? x"},
      {"stray \x80\xBF", "stray ??"},
      {"overlong \xC0\xAF \xE0\x80\xAF", "overlong ?? ???"},
      {"surrogate \xED\xA0\x80", "surrogate ???"},
      {"beyond U+10FFFF \xF4\x90\x80\x80 \xF5\x80\x80\x80", "beyond U+10FFFF ???? ????"},
      {"\xFF\xFE", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(sky::printable_text(c.text), c.shown) << c.shown;
  // The messages that quote a name show it the same way, and cut it between characters.
  const std::string text =
      set_text("STAR" + csi + "1", kIss1, kIss2) +
      set_text("STAR" + csi + "2", edited(kIss1, 3, "11111"), edited(kIss2, 3, "11111"));
  EXPECT_EQ(sky::pick_element_set(text, "star").error,
            "\"star\" matches 2 objects: STAR?1 (25544), STAR?2 (11111)");
  // One x and eleven two-byte characters are 23 bytes. The x makes the count odd, so that a cut
  // after 24 bytes falls inside a character; the quoted name has to end before it.
  std::string e_acutes = "x";
  for (int i = 0; i < 11; ++i) e_acutes += "\xC3\x89";
  // 25 bytes: the 24th is the first half of the twelfth.
  EXPECT_EQ(sky::pick_element_set(text, e_acutes + "\xC3\x89").error,
            "no object named \"" + e_acutes + "...\" among the 2 element sets");
}

TEST(ElementSet, StopsTakingTextAtTheFirstFault) {
  sky::ElementSetPicker picker("");
  EXPECT_TRUE(picker.feed(kIss));
  EXPECT_FALSE(picker.feed(kIss2 + "\n"));
  // A good set after the fault is not taken up again, and finish() keeps the message of the first
  // fault, so a host can stop reading at the first false.
  EXPECT_FALSE(picker.feed(kIss));
  EXPECT_EQ(picker.finish().error, "line 4: a second line without the first line of its set");
}

}  // namespace
