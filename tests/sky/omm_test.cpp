// Element sets in the Orbit Mean-Elements Message's CSV, JSON and XML: told apart from
// two-line sets by what the text holds, read in pieces of any size, the same sets as the
// two-line sets of the same elements, and refused with a message naming the line, the
// field and the object.
#include "sky/omm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sky/element_set.h"

namespace {

// The root comes from the build's ZNQ_SOURCE_DIR macro, so the tests find their data whatever
// directory they are run from.
const std::string kData = std::string(ZNQ_SOURCE_DIR) + "/tests/sky/data/omm/";

// Binary mode keeps the file's line ends as they are stored, which matters where line numbers and
// CR LF handling are tested. A file that cannot be opened gives an empty string and no error, so a
// caller that must tell the difference has to check for it.
std::string data_file(const std::string& name) {
  std::ifstream file(kData + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The name line is 12 characters with its line end, so kIss.substr(12) is the two element lines
// alone. Each of those is 69 characters, the last one a checksum: a test that changes a column has
// to make the checksum right again. The epoch, day 264.51782528 of 2008, is the moment iss_json()
// writes as 2008-09-20T12:25:40.104192.
const std::string kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";

// The same five objects in every file (data/omm/README.md), each starting on these lines.
struct Document {
  const char* file;
  std::int64_t first_lines[5];
};
// The line numbers are tied to the data files' layout: adding or removing a line in one of them
// means changing its row here.
const Document kDocuments[] = {
    {"sets.csv", {2, 3, 4, 5, 6}},  {"sets_other_order.csv", {2, 3, 4, 5, 6}},
    {"sets.json", {1, 1, 1, 1, 1}}, {"sets_laid_out.json", {2, 25, 48, 71, 94}},
    {"sets.xml", {3, 5, 7, 9, 11}}, {"sets_laid_out.xml", {4, 34, 41, 48, 55}},
};
// Kept as text because they are passed as the choice, just as a user would type them. The order is
// that of Document::first_lines, and the fourth, 270000, is the object the test of pieces picks by
// its name.
const char* const kNumbers[] = {"25544", "28057", "5", "270000", "339999"};

// The text with each of its line ends, LF or CR LF, as `end`.
std::string with_line_ends(const std::string& text, const std::string& end) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR directly before an LF is one line end with it, so the LF is skipped below and not
    // replaced a second time: "a\r\nb\n" with an end of "\r" becomes "a\rb\r". A CR standing alone
    // is copied as an ordinary character.
    if (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      result += end;
      if (text[i] == '\r') ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

// Feeds the picker by hand, as a caller reading a file in blocks would, to be compared with
// pick_element_set() on the whole text. The piece size must be at least 1, or the loop would not
// advance. The last piece may be shorter, since substr() stops at the end of the text.
sky::PickedElementSet picked_in_pieces(const std::string& text, const std::string& choice,
                                       std::size_t piece) {
  sky::ElementSetPicker picker(choice);
  for (std::size_t at = 0; at < text.size(); at += piece) {
    // A false return ends the feeding but not the reading: finish() is still called, because it is
    // what hands over the set or the error message.
    if (!picker.feed(std::string_view(text).substr(at, piece))) break;
  }
  return picker.finish();
}

// Every value but the line the set starts on.
void expect_same_set(const sky::ElementSet& set, const sky::ElementSet& expected,
                     const std::string& what) {
  // The numbers are compared exactly, not within a tolerance. Different spellings of one value,
  // such as .1845686 and 0.1845686, have to become the same double, or a satellite's computed
  // place would depend on the format its elements came in.
  EXPECT_EQ(set.name, expected.name) << what;
  EXPECT_EQ(set.catalogue_number, expected.catalogue_number) << what;
  EXPECT_EQ(set.epoch_year, expected.epoch_year) << what;
  EXPECT_EQ(set.epoch_day_of_year, expected.epoch_day_of_year) << what;
  EXPECT_EQ(set.epoch.serial_days, expected.epoch.serial_days) << what;
  EXPECT_EQ(set.bstar_per_earth_radius, expected.bstar_per_earth_radius) << what;
  EXPECT_EQ(set.inclination_deg, expected.inclination_deg) << what;
  EXPECT_EQ(set.ascending_node_deg, expected.ascending_node_deg) << what;
  EXPECT_EQ(set.eccentricity, expected.eccentricity) << what;
  EXPECT_EQ(set.argument_of_perigee_deg, expected.argument_of_perigee_deg) << what;
  EXPECT_EQ(set.mean_anomaly_deg, expected.mean_anomaly_deg) << what;
  EXPECT_EQ(set.mean_motion_rev_per_day, expected.mean_motion_rev_per_day) << what;
}

// The two-line file is the reference: each of the five objects is picked by number from it and
// from each of the six documents, and the two sets must agree. The starting line is checked
// separately against the table, as it differs from format to format.
TEST(OmmElementSets, AreTheTwoLineSetsOfTheSameElements) {
  const std::string two_line = data_file("sets.tle");
  for (const Document& document : kDocuments) {
    const std::string text = data_file(document.file);
    // data_file() returns an empty string for a missing file, so this names the file instead of
    // letting the picks below fail for a less obvious reason.
    ASSERT_FALSE(text.empty()) << document.file;
    for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
      const sky::PickedElementSet expected = sky::pick_element_set(two_line, kNumbers[i]);
      ASSERT_TRUE(expected.set) << expected.error;
      const sky::PickedElementSet picked = sky::pick_element_set(text, kNumbers[i]);
      ASSERT_TRUE(picked.set) << document.file << ": " << picked.error;
      expect_same_set(*picked.set, *expected.set, document.file);
      EXPECT_EQ(picked.set->first_line, document.first_lines[i]) << document.file;
    }
  }
}

TEST(OmmElementSets, PiecesOfAnySizeReadAsTheWhole) {
  // Pieces of one byte split every token, a CR LF and a byte-order mark among them.
  for (const Document& document : kDocuments) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
      // What may stand before the document without changing its format: nothing, a UTF-8
      // byte-order mark, or blank space with line ends of both kinds.
      for (const std::string lead : {"", "\xEF\xBB\xBF", "\n \t\r\n"}) {
        const std::string text = lead + with_line_ends(data_file(document.file), end);
        const std::int64_t lead_lines = lead.starts_with('\n') ? 2 : 0;
        // A choice by part of a name, which only one of the five objects may match. It is the
        // fourth, hence first_lines[3] below.
        const sky::PickedElementSet whole = sky::pick_element_set(text, "six digits");
        ASSERT_TRUE(whole.set) << document.file << ": " << whole.error;
        EXPECT_EQ(whole.set->first_line, document.first_lines[3] + lead_lines) << document.file;
        // The small sizes put the cuts at shifting places inside tokens; 64 and 4096 are nearer to
        // what a real reader would pass. The result for the whole text has been checked above, so
        // it can serve as the reference here.
        for (const std::size_t piece : {1U, 2U, 3U, 5U, 64U, 4096U}) {
          const sky::PickedElementSet picked = picked_in_pieces(text, "six digits", piece);
          ASSERT_TRUE(picked.set) << document.file << ", pieces of " << piece << ": "
                                  << picked.error;
          expect_same_set(*picked.set, *whole.set, document.file);
          EXPECT_EQ(picked.set->first_line, whole.set->first_line) << document.file;
        }
      }
    }
  }
}

// No format is passed to the picker and no file name either, so the text alone decides. The cases
// lie near the borders: one OMM field's name in a line with a comma is still the name line of a
// two-line set, while an <html> root is taken as XML and then refused as not being OMM, not tried
// as two-line text.
TEST(OmmElementSets, AreToldApartByWhatTheTextHolds) {
  struct Case {
    const char* what;
    std::string text;
    int number;  // of the first set; 0: refused with `error`
    // Only the start of the expected message, as the comparison below cuts the real one to this
    // length. Leave it empty only where a set is expected: an empty start would match whatever
    // message came.
    std::string error;
  };
  const Case cases[] = {
      {"a single JSON object", R"(  {"NORAD_CAT_ID": 5, "OBJECT_NAME": "VANGUARD 1",
          "EPOCH": "2020-10-13T04:52:48.472320", "MEAN_MOTION": 10.84869164,
          "ECCENTRICITY": 0.1845686, "INCLINATION": 34.2443, "RA_OF_ASC_NODE": 225.5254,
          "ARG_OF_PERICENTER": 162.2516, "MEAN_ANOMALY": 205.2356, "BSTAR": -2.2483e-05})",
       5, ""},
      {"a single omm as the XML root",
       "<omm><OBJECT_NAME>VANGUARD 1</OBJECT_NAME><NORAD_CAT_ID>5</NORAD_CAT_ID><EPOCH>2020-10-"
       "13T04:52:48.472320</EPOCH><MEAN_MOTION>10.84869164</MEAN_MOTION><ECCENTRICITY>.1845686"
       "</ECCENTRICITY><INCLINATION>34.2443</INCLINATION><RA_OF_ASC_NODE>225.5254</RA_OF_ASC_"
       "NODE><ARG_OF_PERICENTER>162.2516</ARG_OF_PERICENTER><MEAN_ANOMALY>205.2356</MEAN_ANOMALY>"
       "<BSTAR>-.22483E-4</BSTAR></omm>",
       5, ""},
      {"a CSV header of the fields alone, blank lines between rows",
       "\n\nNORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_"
       "PERICENTER,"
       "MEAN_ANOMALY,BSTAR\n\n5,2020-10-13T04:52:48.472320,10.84869164,.1845686,34.2443,225.5254,"
       "162.2516,205.2356,-.22483E-4\n\n",
       5, ""},
      {"a name line with a comma and one field's name: two-line sets",
       "EPOCH, A\n" + kIss.substr(12), 25544, ""},
      {"a header naming no OMM field: two-line sets", "NAME,NUMBER\n1,2\n", 0,
       "line 2: the first line of the set named on line 1 should follow"},
      {"an empty JSON list", " [ ] ", 0, "the text holds no element set"},
      {"an XML document without an omm", "<ndm><opm/></ndm>", 0, "the text holds no element set"},
      {"a web page", "<html><body>Not found</body></html>\n", 0,
       "line 1: an XML document of <html>, not of OMM (<ndm> or <omm>)"},
      {"a web page with its DOCTYPE", "<!DOCTYPE html>\n<html></html>\n", 0,
       "line 1: an XML DOCTYPE declaration: refused, never read (an OMM document needs none)"},
      {"a JSON text that is no list or object: two-line sets", "\n\"ISS\"\n", 0,
       "the text ends after the name on line 2"},
  };
  for (const Case& c : cases) {
    // An empty choice takes the first set of the text, so the cases need no name or number that
    // suits each format.
    const sky::PickedElementSet picked = sky::pick_element_set(c.text, "");
    if (c.number == 0) {
      EXPECT_FALSE(picked.set) << c.what;
      EXPECT_EQ(picked.error.substr(0, c.error.size()), c.error) << c.what << ": " << picked.error;
    } else {
      ASSERT_TRUE(picked.set) << c.what << ": " << picked.error;
      EXPECT_EQ(picked.set->catalogue_number, c.number) << c.what;
    }
  }
}

// ISS (ZARYA) as one JSON object, each member given as written; a value of "" leaves it out.
std::string iss_json(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
  std::vector<std::pair<std::string, std::string>> members = {
      {"OBJECT_NAME", "\"ISS (ZARYA)\""}, {"EPOCH", "\"2008-09-20T12:25:40.104192\""},
      {"MEAN_MOTION", "15.72125391"},     {"ECCENTRICITY", "0.0006703"},
      {"INCLINATION", "51.6416"},         {"RA_OF_ASC_NODE", "247.4627"},
      {"ARG_OF_PERICENTER", "130.536"},   {"MEAN_ANOMALY", "325.0288"},
      {"NORAD_CAT_ID", "25544"},          {"BSTAR", "-1.1606e-5"},
  };
  for (const auto& [key, value] : changes) {
    bool found = false;
    for (auto& member : members) {
      if (member.first == key) {
        member.second = value;
        found = true;
      }
    }
    if (!found) members.emplace_back(key, value);
  }
  std::string text = "[\n{";
  for (const auto& [key, value] : members) {
    if (value.empty()) continue;
    // The comma closes the line of the member before, so it is added only once a member has been
    // written. Testing the text's last character, not the member's index, keeps this right when
    // the first member is left out.
    if (text.back() != '{') text += ",";
    text += "\n\"" + key + "\": " + value;
  }
  // Other tests cut this frame by counting characters: substr(2) drops the "[\n" at the start, and
  // taking three characters off the end drops "\n]\n". A change to the layout has to be carried
  // over to them.
  return text + "\n}\n]\n";
}

TEST(OmmElementSets, SixDigitCatalogueNumbersAreTheAlphaFiveSets) {
  struct Case {
    const char* alpha_five;
    int number;
  };
  for (const Case& c : {Case{"A0001", 100001}, Case{"T0000", 270000}, Case{"Z9999", 339999}}) {
    // The two-line set's columns 3-7 of both lines, its checksums made right.
    std::string two_line = kIss;
    // Both positions are found before the loop body first runs. They stay right because five
    // characters are replaced by five and the text keeps its length.
    for (const std::size_t line_start : {two_line.find("\n1 ") + 1, two_line.find("\n2 ") + 1}) {
      two_line.replace(line_start + 2, 5, c.alpha_five);
      int sum = 0;
      for (std::size_t i = line_start; i < line_start + 68; ++i) {
        if (two_line[i] >= '0' && two_line[i] <= '9') sum += two_line[i] - '0';
        if (two_line[i] == '-') ++sum;
      }
      two_line[line_start + 68] = static_cast<char>('0' + sum % 10);
    }
    const std::string number = std::to_string(c.number);
    const sky::PickedElementSet expected = sky::pick_element_set(two_line, number);
    ASSERT_TRUE(expected.set) << expected.error;
    const std::string json =
        iss_json({{"NORAD_CAT_ID", number}, {"OBJECT_NAME", "\"OBJECT " + number + "\""}});
    // By number, by name in another case, and by number with blanks around it: the three have to
    // find the same object.
    for (const std::string& choice : {number, "object " + number, "  " + number + " "}) {
      const sky::PickedElementSet picked = sky::pick_element_set(json, choice);
      ASSERT_TRUE(picked.set) << choice << ": " << picked.error;
      EXPECT_EQ(picked.set->catalogue_number, c.number);
      EXPECT_EQ(picked.set->name, "OBJECT " + number);
      // Compared exactly, though one epoch was read from a calendar date with a time of day and
      // the other from a day of the year with a fraction.
      EXPECT_EQ(picked.set->epoch.serial_days, expected.set->epoch.serial_days);
    }
  }
  // Nine digits are as many as a choice by number takes.
  const sky::PickedElementSet largest =
      sky::pick_element_set(iss_json({{"NORAD_CAT_ID", "\"999999999\""}}), "999999999");
  // The number is given in quotes here and bare in the cases above, so a JSON string and a JSON
  // number are both taken for a catalogue number. Ten digits are refused, as the test of faulty
  // texts shows.
  ASSERT_TRUE(largest.set) << largest.error;
  EXPECT_EQ(largest.set->catalogue_number, 999999999);
}

TEST(OmmElementSets, AreChosenAsTwoLineSetsAre) {
  // Two days' catalogues joined, and objects of one name's parts.
  std::string text = "[";
  // Joins one more object to the open list. The frame that iss_json() puts around it is cut off at
  // both ends, leaving the text from "{" to "}", and a comma goes before it unless the text is
  // still only the opening bracket. The list is closed after the last call.
  const auto object = [&text](const char* name, const char* number, const char* epoch) {
    if (text.size() > 1) text += ",\n";
    text += iss_json({{"OBJECT_NAME", std::string("\"") + name + "\""},
                      {"NORAD_CAT_ID", number},
                      {"EPOCH", std::string("\"") + epoch + "\""}})
                .substr(2);
    text.resize(text.size() - 3);  // its list's end
  };
  // The three sets of 25544 are for days 263, 265 and 264 of 2008, in that order. With the newest
  // in the middle, a picker that simply took the first or the last of them would fail.
  object("ISS (ZARYA)", "25544", "2008-09-19T00:00:00");
  object("ISS (NAUKA)", "49044", "2021-07-21T00:00:00");
  object("ISS", "11111", "2008-09-20T00:00:00");
  object("ISS (ZARYA)", "25544", "2008-09-21T00:00:00");
  object("STARLINK-1007", "44713", "2024-06-28T00:00:00");
  object("ISS (ZARYA)", "25544", "2008-09-20T00:00:00");
  text += "]";
  struct Case {
    const char* choice;
    int number;  // 0: refused
    double day;  // of the epoch
    const char* error;
  };
  // The cases follow the order in which a choice is tried: nothing given takes the first set, then
  // a catalogue number, a whole name, and a part of a name. "ISS (" is part of four names,
  // belonging to two different objects, so it is refused; the message counts and lists sets, in
  // the order of the text, which is why 25544 appears three times.
  const Case cases[] = {
      {"", 25544, 263.0, ""},
      {"25544", 25544, 265.0, ""},        // the newest of three
      {"iss (zarya)", 25544, 265.0, ""},  // the same by its whole name
      {"iss", 11111, 264.0, ""},          // the whole name wins over the parts
      {"nauka", 49044, 202.0, ""},
      {"starlink", 44713, 180.0, ""},
      {"ISS (", 0, 0.0,
       "\"ISS (\" matches 4 objects: ISS (ZARYA) (25544), ISS (NAUKA) (49044), ISS (ZARYA) "
       "(25544), ISS (ZARYA) (25544)"},
      {"hubble", 0, 0.0, "no object named \"hubble\" among the 6 element sets"},
  };
  for (const Case& c : cases) {
    const sky::PickedElementSet picked = sky::pick_element_set(text, c.choice);
    if (c.number == 0) {
      EXPECT_FALSE(picked.set) << c.choice;
      EXPECT_EQ(picked.error, c.error);
    } else {
      ASSERT_TRUE(picked.set) << c.choice << ": " << picked.error;
      EXPECT_EQ(picked.set->catalogue_number, c.number) << c.choice;
      // The number alone cannot tell the three sets of 25544 apart; the day shows which one was
      // picked. The epochs are at midnight, so the days are whole numbers and can be compared
      // exactly.
      EXPECT_EQ(picked.set->epoch_day_of_year, c.day) << c.choice;
    }
  }
}

// Calls epoch_day() directly, without a document around it, so years the picker would refuse can
// be tested here: 2100 is read as a moment, and the limit of 1957 to 2056 is applied elsewhere.
TEST(OmmElementSets, EpochsAreReadAsIso8601) {
  struct Case {
    const char* text;
    int year;
    double day_of_year;  // 0: none
  };
  // The day of the year counts from 1 and the time is its fraction. 12:25:40.104192 is
  // 44740.104192 seconds, which over 86400 is 0.51782528, and 20 September 2008 is day 264, giving
  // 264.51782528. In 2024, 29 February at 06:00 is 31 + 29 days and a quarter: 60.25.
  const Case cases[] = {
      {"2008-09-20T12:25:40.104192", 2008, 264.51782528},  // the two-line set's own double
      {"2008-09-20T12:25:40.104192Z", 2008, 264.51782528},
      {"2008-264T12:25:40.104192", 2008, 264.51782528},
      {"2024-01-01T00:00:00", 2024, 1.0},
      {"2024-01-01T00:00:00.5", 2024, 1.0 + 0.5 / 86400},
      {"2024-02-29T06:00:00.000000", 2024, 60.25},
      {"2024-12-31T18:00:00Z", 2024, 366.75},
      {"2023-12-31T18:00:00", 2023, 365.75},
      {"2024-366T18:00:00", 2024, 366.75},
      // Digits beyond the eighth, below 10 ns, are left out.
      {"2024-01-01T00:00:00.123456789999", 2024, 1.0 + 0.12345678 / 86400},
      {"1957-10-04T19:28:34", 1957, 277.0 + (19 * 3600 + 28 * 60 + 34) / 86400.0},
      {"2000-02-29T00:00:00", 2000, 60.0},   // a leap year of the 400-year rule
      {"2100-12-31T00:00:00", 2100, 365.0},  // and beyond the span sets may give
      {"2100-02-29T00:00:00", 0, 0},
      {"2023-02-29T00:00:00", 0, 0},
      {"2024-02-30T00:00:00", 0, 0},
      {"2024-13-01T00:00:00", 0, 0},
      {"2024-00-10T00:00:00", 0, 0},
      {"2023-366T00:00:00", 0, 0},
      {"2024-000T00:00:00", 0, 0},
      {"2024-06-28T24:00:00", 0, 0},
      {"2024-06-28T12:60:00", 0, 0},
      {"2024-06-28T12:00:60", 0, 0},
      {"2024-06-28 12:00:00", 0, 0},
      {"2024-06-28T12:00", 0, 0},
      {"2024-06-28", 0, 0},
      {"2024-06-28T12:00:00.", 0, 0},
      {"2024-06-28T12:00:00.1x", 0, 0},
      {"2024-06-28T12:00:00+01:00", 0, 0},
      {"2024-6-28T12:00:00", 0, 0},
      {"24-06-28T12:00:00", 0, 0},
      {"2024-06-28t12:00:00", 0, 0},
      {"Z", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<sky::omm::EpochDay> day = sky::omm::epoch_day(c.text);
    // Zero can mark a refusal because 1 January is day 1, so no moment has a day of the year below
    // 1.
    if (c.day_of_year == 0) {
      EXPECT_FALSE(day) << c.text;
    } else {
      ASSERT_TRUE(day) << c.text;
      EXPECT_EQ(day->year, c.year) << c.text;
      // Allows the few last-place units by which the expected sums, such as 1.0 + 0.5 / 86400, may
      // differ in rounding. The check after the loop allows none.
      EXPECT_DOUBLE_EQ(day->day_of_year, c.day_of_year) << c.text;
    }
  }
  // The same moment to the bit as the two-line set's day.
  EXPECT_EQ(sky::omm::epoch_day("2006-06-26T18:52:04.079712")->day_of_year, 177.78615833);
}

TEST(OmmElementSets, RefusesFaultyTextNamingTheLineTheFieldAndTheObject) {
  const std::string csv_header =
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY,BSTAR\n";
  const std::string csv_row =
      "ISS (ZARYA),25544,2008-09-20T12:25:40.104192,15.72125391,.0006703,51.6416,247.4627,"
      "130.5360,325.0288,-.11606E-4\n";
  const std::string xml_head = "<ndm>\n<omm>\n<NORAD_CAT_ID>5</NORAD_CAT_ID>\n";
  std::string deep_xml = "<ndm>";
  // Twenty elements inside the root make 21 levels, past the limit of 16. None is closed, so the
  // refusal has to come from the depth as the tags open.
  for (int i = 0; i < 20; ++i) deep_xml += "<a>";
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  // Each message is the whole expected text. The values sit on or just past a limit where there is
  // one: an eccentricity of 1, a mean motion of 100 and a drag term of 1e9 are themselves refused,
  // while 180.0001 is just over the 180 degrees of an inclination. A name longer than the limit is
  // not quoted back, and neither is one with a control character.
  const Case cases[] = {
      // The values, the same in every format.
      {"a field missing", iss_json({{"MEAN_ANOMALY", ""}}),
       "line 2: \"ISS (ZARYA)\" has no MEAN_ANOMALY"},
      {"a field null", iss_json({{"BSTAR", "null"}}), "line 2: \"ISS (ZARYA)\" has no BSTAR"},
      {"a field empty", iss_json({{"EPOCH", "\"  \""}}), "line 2: \"ISS (ZARYA)\" has no EPOCH"},
      {"no name: the number names it", iss_json({{"OBJECT_NAME", ""}, {"INCLINATION", "\"x\""}}),
       "line 6: INCLINATION of object 25544 is \"x\", not a number"},
      {"no name nor number", iss_json({{"OBJECT_NAME", ""}, {"NORAD_CAT_ID", ""}}),
       "line 2: the object has no NORAD_CAT_ID"},
      {"a catalogue number with a letter", iss_json({{"NORAD_CAT_ID", "\"25544A\""}}),
       "line 11: NORAD_CAT_ID of \"ISS (ZARYA)\" is \"25544A\", not a catalogue number"},
      {"a catalogue number of ten digits", iss_json({{"NORAD_CAT_ID", "1234567890"}}),
       "line 11: NORAD_CAT_ID of \"ISS (ZARYA)\" is \"1234567890\", not a catalogue number"},
      {"a catalogue number with a fraction", iss_json({{"NORAD_CAT_ID", "25544.0"}}),
       "line 11: NORAD_CAT_ID of \"ISS (ZARYA)\" is \"25544.0\", not a catalogue number"},
      {"an epoch that is no moment", iss_json({{"EPOCH", "\"2008-09-31T00:00:00\""}}),
       "line 4: EPOCH of \"ISS (ZARYA)\" is \"2008-09-31T00:00:00\", not a moment "
       "(2024-06-28T12:00:00.123456)"},
      {"an epoch before the first object", iss_json({{"EPOCH", "\"1956-12-31T00:00:00\""}}),
       "line 4: EPOCH of \"ISS (ZARYA)\" is \"1956-12-31T00:00:00\", not a moment from 1957 to "
       "2056"},
      {"an epoch beyond 2056", iss_json({{"EPOCH", "\"2057-01-01T00:00:00\""}}),
       "line 4: EPOCH of \"ISS (ZARYA)\" is \"2057-01-01T00:00:00\", not a moment from 1957 to "
       "2056"},
      {"a mean motion that is no number", iss_json({{"MEAN_MOTION", "\"15.7 rev/day\""}}),
       "line 5: MEAN_MOTION of \"ISS (ZARYA)\" is \"15.7 rev/day\", not a number"},
      {"a mean motion of 0", iss_json({{"MEAN_MOTION", "0"}}),
       "line 5: MEAN_MOTION of \"ISS (ZARYA)\" is \"0\": no orbit"},
      {"a mean motion beyond a set's reach", iss_json({{"MEAN_MOTION", "100"}}),
       "line 5: MEAN_MOTION of \"ISS (ZARYA)\" is \"100\", not within 0 to 100 revolutions a day"},
      {"an eccentricity of 1", iss_json({{"ECCENTRICITY", "1"}}),
       "line 6: ECCENTRICITY of \"ISS (ZARYA)\" is \"1\", not within 0 to 1 (1 excluded)"},
      {"a negative eccentricity", iss_json({{"ECCENTRICITY", "-0.001"}}),
       "line 6: ECCENTRICITY of \"ISS (ZARYA)\" is \"-0.001\", not within 0 to 1 (1 excluded)"},
      {"an inclination beyond 180", iss_json({{"INCLINATION", "180.0001"}}),
       "line 7: INCLINATION of \"ISS (ZARYA)\" is \"180.0001\", not within 0 to 180 degrees"},
      {"a negative node", iss_json({{"RA_OF_ASC_NODE", "-1"}}),
       "line 8: RA_OF_ASC_NODE of \"ISS (ZARYA)\" is \"-1\", not within 0 to 360 degrees"},
      {"a mean anomaly beyond 360", iss_json({{"MEAN_ANOMALY", "\"360.5\""}}),
       "line 10: MEAN_ANOMALY of \"ISS (ZARYA)\" is \"360.5\", not within 0 to 360 degrees"},
      {"a drag term beyond a set's reach", iss_json({{"BSTAR", "1e9"}}),
       "line 12: BSTAR of \"ISS (ZARYA)\" is \"1e9\", beyond 1e9 in size"},
      {"a drag term beyond a double", iss_json({{"BSTAR", "\"1e999\""}}),
       "line 12: BSTAR of \"ISS (ZARYA)\" is \"1e999\", not a number"},
      {"a number as no format writes it", iss_json({{"BSTAR", "\"0x1p-3\""}}),
       "line 12: BSTAR of \"ISS (ZARYA)\" is \"0x1p-3\", not a number"},
      {"a derivative that is no number", iss_json({{"MEAN_MOTION_DOT", "\"-.0000x\""}}),
       "line 13: MEAN_MOTION_DOT of \"ISS (ZARYA)\" is \"-.0000x\", not a number"},
      {"an element set number with a fraction", iss_json({{"ELEMENT_SET_NO", "99.5"}}),
       "line 13: ELEMENT_SET_NO of \"ISS (ZARYA)\" is \"99.5\", not a whole number"},
      {"a name with a control character", iss_json({{"OBJECT_NAME", "\"ISS\\u001b[2J\""}}),
       "line 3: OBJECT_NAME holds a control character"},
      {"a value too long", iss_json({{"MEAN_ANOMALY", "\"" + std::string(161, '1') + "\""}}),
       "line 10: MEAN_ANOMALY of \"ISS (ZARYA)\" is longer than 160 characters"},
      {"a value given but not used, too long",
       iss_json({{"MEAN_MOTION_DOT", "\"" + std::string(170, '1') + "\""}}),
       "line 13: MEAN_MOTION_DOT of \"ISS (ZARYA)\" is longer than 160 characters"},
      {"a name too long", iss_json({{"OBJECT_NAME", "\"" + std::string(200, 'X') + "\""}}),
       "line 3: OBJECT_NAME is longer than 160 characters"},
      {"a field given twice", "[{\"NORAD_CAT_ID\": 5,\n\"NORAD_CAT_ID\": 6}]",
       "line 2: the object from line 1 gives NORAD_CAT_ID twice"},
      // JSON.
      {"a value that is a list", iss_json({{"COMMENT", "[\"a\"]"}}),
       "line 13: JSON nested deeper than a list of OMM objects: refused"},
      {"a value that is an object", iss_json({{"COMMENT", "{}"}}),
       "line 13: JSON nested deeper than a list of OMM objects: refused"},
      {"a list of lists", "[[" + iss_json().substr(2) + "]",
       "line 1: JSON nested deeper than a list of OMM objects: refused"},
      {"a list of numbers", "[1, 2]", "line 1: the JSON text needs an object here, not \"1\""},
      {"a key without quotes", "[{NORAD_CAT_ID: 5}]",
       "line 1: the JSON text needs a key in quotes here, not \"N\""},
      {"a member without its colon", "[{\"NORAD_CAT_ID\" 5}]",
       "line 1: the JSON text needs ':' here, not \"5\""},
      {"a comma too many in the list", "[" + iss_json().substr(2, iss_json().size() - 5) + ",]",
       "line 12: the JSON text needs an object here, not \"]\""},
      {"a comma too many in an object", "[{\"NORAD_CAT_ID\": 5,}]",
       "line 1: the JSON text needs a key in quotes here, not \"}\""},
      {"a number with a leading zero", iss_json({{"NORAD_CAT_ID", "025544"}}),
       "line 11: \"025544\" is not a JSON value"},
      {"a word that is no value", iss_json({{"BSTAR", "nan"}}),
       "line 12: \"nan\" is not a JSON value"},
      {"a string's escape of no kind", iss_json({{"COMMENT", "\"a\\x\""}}),
       "line 13: \"\\x\" is not an escape of a JSON string"},
      {"half of an escape pair", iss_json({{"COMMENT", "\"\\ud83d!\""}}),
       "line 13: half of a character's \\u escape pair in a JSON string"},
      {"a control character in a string", iss_json({{"COMMENT", "\"a\tb\""}}),
       "line 13: a control character inside a JSON string"},
      {"text after the list", iss_json() + "[]",
       "line 15: text after the end of the JSON document"},
      {"the text ends in an object", iss_json().substr(0, 40),
       "line 4: the text ends inside the JSON object begun on line 2"},
      {"the text ends in the list", "[\n" + iss_json().substr(2, iss_json().size() - 5),
       "line 13: the text ends inside the JSON list begun on line 1"},
      // CSV.
      {"a header without a field", "OBJECT_NAME,EPOCH,NORAD_CAT_ID\nISS,2008-09-20T00:00:00,5\n",
       "line 1: the header has no MEAN_MOTION column: not a set of OMM rows"},
      {"a header naming a field twice", "BSTAR," + csv_header + csv_row,
       "line 1: the header names BSTAR twice"},
      {"a row short of a cell", csv_header + csv_row + "X,5,2008-09-20T12:25:40,1,0,0,0,0,0\n",
       "line 3: 9 cells, where the header on line 1 has 10"},
      {"a row with a cell too many",
       csv_header + "\n" + csv_row.substr(0, csv_row.size() - 1) + ",\n",
       "line 3: 11 cells, where the header on line 1 has 10"},
      {"a cell that is no number", csv_header + csv_row + "X,5,2008-09-20T12:25:40,1,0,0,0,0,0,x\n",
       "line 3: BSTAR of \"X\" is \"x\", not a number"},
      {"an empty cell", csv_header + ",5,,1,0,0,0,0,0,0\n", "line 2: object 5 has no EPOCH"},
      {"a quoted cell not closed", csv_header + "\"ISS,5\n",
       "line 2: a quoted cell is not closed on its line"},
      {"a quote inside a cell", csv_header + "IS\"S\",5\n",
       "line 2: a quote inside a cell that does not start with one"},
      {"text after a quoted cell", csv_header + "\"ISS\" (ZARYA),5\n",
       "line 2: text after a quoted cell's closing quote"},
      {"a row too long", csv_header + std::string(5000, 'x') + "\n",
       "line 2: longer than 4096 characters: not an element set"},
      // XML.
      {"a DOCTYPE with an entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE ndm [<!ENTITY x \"y\">]>\n<ndm/>",
       "line 2: an XML DOCTYPE declaration: refused, never read (an OMM document needs none)"},
      {"an entity declared alone", "<ndm>\n<!ENTITY x \"y\">\n</ndm>",
       "line 2: an XML ENTITY declaration: refused, never read (an OMM document needs none)"},
      {"an entity's reference", xml_head + "<OBJECT_NAME>&xxe;</OBJECT_NAME></omm></ndm>",
       "line 4: the entity reference \"&xxe;\": refused, entities are never expanded"},
      {"a reference to no character", xml_head + "<OBJECT_NAME>&#0;</OBJECT_NAME>",
       "line 4: \"&#0;\" is no character"},
      {"an ampersand alone", xml_head + "<OBJECT_NAME>A & B</OBJECT_NAME>",
       "line 4: a '&' that starts no XML reference (&amp; for the character itself)"},
      {"a CDATA section", xml_head + "<OBJECT_NAME><![CDATA[ISS]]></OBJECT_NAME>",
       "line 4: the XML markup \"<![\": not read (an OMM document needs none)"},
      {"a tag closing another", xml_head + "<EPOCH>2008-09-20T00:00:00</EPOCHS>",
       "line 4: </EPOCHS> where <EPOCH> should close"},
      {"an element inside a field", xml_head + "<EPOCH><value>2008</value></EPOCH>",
       "line 4: <value> inside <EPOCH>: a value holds no elements"},
      {"a field given twice", xml_head + "<data>\n<NORAD_CAT_ID>6</NORAD_CAT_ID>",
       "line 5: the object from line 2 gives NORAD_CAT_ID twice"},
      {"a USER_DEFINED field given twice",
       xml_head + "<USER_DEFINED parameter=\"NORAD_CAT_ID\">6</USER_DEFINED>",
       "line 4: the object from line 2 gives NORAD_CAT_ID twice"},
      {"an omm inside an omm", xml_head + "<omm>", "line 4: an <omm> inside an <omm>"},
      {"text outside the root", "<ndm></ndm>\nISS\n",
       "line 2: text outside the XML document's root element"},
      {"a second root", "<ndm></ndm>\n<ndm>",
       "line 2: <ndm> after the XML document's root element"},
      {"a closing tag before any", "</ndm>", "line 1: </ndm> closes no XML element"},
      {"elements nested too deep", deep_xml,
       "line 1: XML elements nested deeper than 16: not an OMM document"},
      {"an XML name too long", "<ndm><" + std::string(65, 'a') + ">",
       "line 1: an XML name longer than 64 characters"},
      {"an attribute without a value", "<ndm version>",
       "line 1: the XML attribute \"version\" has no value"},
      {"an attribute's value without quotes", "<ndm version=2>",
       "line 1: the XML attribute \"version\"'s value is not quoted"},
      {"a '<' that opens no tag", xml_head + "<OBJECT_NAME>A < B</OBJECT_NAME>",
       "line 4: a '<' that opens no XML tag (&lt; for the character itself)"},
      {"the text ends inside an element", xml_head + "<EPOCH>2008-09-20",
       "line 4: the text ends inside the XML element <EPOCH>"},
      {"the text ends inside a tag", "<ndm></ndm><!-- x -",
       "line 1: the text ends inside XML markup"},
  };
  for (const Case& c : cases) {
    // The empty choice takes the first set, yet cases with a good row before a faulty one are
    // refused as well: a set already found does not excuse a fault further on.
    const sky::PickedElementSet picked = sky::pick_element_set(c.text, "");
    EXPECT_FALSE(picked.set) << c.what;
    EXPECT_EQ(picked.error, c.error) << c.what;
    // The message is the same however the text comes.
    EXPECT_EQ(picked_in_pieces(c.text, "", 1).error, picked.error) << c.what;
  }
}

TEST(OmmElementSets, KeepsNoMoreThanTheObjectItIsIn) {
  // Values of other keys of any length pass unkept; a CSV header and rows wider than a
  // two-line set's lines are read.
  const std::string long_text(1 << 20, 'x');
  const sky::PickedElementSet json =
      sky::pick_element_set(iss_json({{"COMMENT", "\"" + long_text + "\""}}), "");
  ASSERT_TRUE(json.set) << json.error;
  const sky::PickedElementSet xml = sky::pick_element_set(
      "<ndm><omm><COMMENT>" + long_text + "</COMMENT><!--" + long_text + "--></omm></ndm>", "");
  // The missing number is noticed only where the object ends, so this message shows that the long
  // value and the long XML comment before that point were both passed over without a fault.
  EXPECT_EQ(xml.error, "line 1: the object has no NORAD_CAT_ID");
  // Wide for a cell, but with the rest of the row still under the 4096 characters a line may have.
  // The COMMENT column put before the header makes room for it, so header and row have the same
  // count of cells.
  const std::string wide = std::string(3000, 'x') + ",";
  const std::string rows = data_file("sets.csv");
  // The position just after the header's line end. The text below is built from the header and the
  // first row alone, each with its new first cell in front.
  const std::size_t header_end = rows.find('\n') + 1;
  const sky::PickedElementSet csv = sky::pick_element_set(
      "COMMENT," + rows.substr(0, header_end) + wide +
          rows.substr(header_end, rows.find('\n', header_end) + 1 - header_end),
      "");
  EXPECT_TRUE(csv.set) << csv.error;
}

TEST(OmmElementSets, StopTakingTextAtTheFirstFault) {
  // One faulty text each for JSON, XML and CSV. The fault lies within the piece fed, so that same
  // call has to report it and not leave it to finish().
  for (const char* text : {"[{]", "<ndm><x></y>", "NORAD_CAT_ID,EPOCH\n\"5\n"}) {
    sky::ElementSetPicker picker("");
    EXPECT_FALSE(picker.feed(text)) << text;
    // A good document after the fault must not bring the picker back: it goes on returning false,
    // and finish() gives no set though five could be read from this text alone.
    EXPECT_FALSE(picker.feed(data_file("sets.json"))) << text;
    EXPECT_FALSE(picker.finish().set) << text;
  }
}

}  // namespace
