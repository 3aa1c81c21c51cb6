/*
 * Checks how the collector reads a text of element sets in pieces and keeps the newest set of each
 * chosen object. collected() feeds a text and returns what finish() gives, and objects_of()
 * reduces that to numbers and nodes a case can list. The refusals must carry the same words as
 * pick_element_set's. The last test reads a CSV file and a two-line file and compares what they
 * give.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sky/element_set.h"

namespace {

const std::string kIssOld =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
const std::string kIssNewest =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08265.51782528 -.00002182  00000-0 -11606-4 0  2928\n"
    "2 25544  51.6416 243.4627 0006703 130.5360 325.0288 15.72125391563544\n";
const std::string kIssOldest =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08263.51782528 -.00002182  00000-0 -11606-4 0  2926\n"
    "2 25544  51.6416 251.4627 0006703 130.5360 325.0288 15.72125391563521\n";
const std::string kPolar =
    "CBERS 2\n"
    "1 28057U 03049A   06177.78615833  .00000060  00000-0  35940-4 0  1836\n"
    "2 28057  98.4283 247.6961 0000884  88.1964 271.9322 14.35478080140550\n";
// The same object three times, its newest set in the middle, another between.
const std::string kCatalogue = kIssOld + kPolar + kIssNewest + kIssOldest;

sky::CollectedElementSets collected(const std::string& text,
                                    const std::vector<std::string>& choices,
                                    std::size_t piece = std::string::npos) {
  sky::ElementSetCollector collector(choices);
  // With the default piece, npos, substr takes the whole text and the step carries at to npos, so
  // one feed is made. An empty text is never fed, and finish() alone has to refuse it.
  for (std::size_t at = 0; at < text.size(); at += piece) {
    if (!collector.feed(std::string_view(text).substr(at, piece))) break;
  }
  return collector.finish();
}

// The catalogue numbers and the ascending nodes (which tell the ISS's sets apart).
std::vector<std::pair<int, double>> objects_of(const sky::CollectedElementSets& sets) {
  std::vector<std::pair<int, double>> objects;
  for (const sky::ElementSet& set : sets.sets) {
    objects.emplace_back(set.catalogue_number, set.ascending_node_deg);
  }
  return objects;
}

struct CollectCase {
  const char* what;
  std::vector<std::string> choices;
  std::vector<std::pair<int, double>> objects;
};

class CollectorChoices : public testing::TestWithParam<CollectCase> {};

TEST_P(CollectorChoices, KeepsEachChosenObjectsNewestSetInTheTextsOrder) {
  const CollectCase& c = GetParam();
  for (const std::size_t piece : {std::string::npos, std::size_t{1}, std::size_t{7}}) {
    const sky::CollectedElementSets sets = collected(kCatalogue, c.choices, piece);
    EXPECT_EQ(sets.error, "") << c.what;
    EXPECT_EQ(objects_of(sets), c.objects) << c.what << ", pieces of " << piece;
  }
}

// Order follows where an object first appears: the ISS leads although its kept set stands after
// CBERS 2 in the text, and although one case names cbers 2 first. Letter case does not matter in a
// choice, and two choices of one object give it once.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CollectorChoices,
    testing::Values(CollectCase{"every object", {}, {{25544, 243.4627}, {28057, 247.6961}}},
                    CollectCase{"by number", {"28057"}, {{28057, 247.6961}}},
                    CollectCase{"by part of a name", {"cber"}, {{28057, 247.6961}}},
                    // A whole name picks the object's newest set, as the picker does.
                    CollectCase{"by whole name", {"iss (zarya)"}, {{25544, 243.4627}}},
                    CollectCase{"two, in the text's order",
                                {"cbers 2", "25544"},
                                {{25544, 243.4627}, {28057, 247.6961}}},
                    CollectCase{
                        "one object twice", {"25544", "ISS (ZARYA)"}, {{25544, 243.4627}}}));

struct RefusalCase {
  const char* what;
  std::string text;
  std::vector<std::string> choices;
  std::string error;
};

class CollectorRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(CollectorRefusals, GivesThePickersMessageAndNoSets) {
  const RefusalCase& c = GetParam();
  const sky::CollectedElementSets sets = collected(c.text, c.choices);
  EXPECT_TRUE(sets.sets.empty()) << c.what;
  EXPECT_EQ(sets.error, c.error) << c.what;
  // The picker takes a single choice, so a refusal case puts the choice at fault last: hubble,
  // after 25544, which is found.
  if (!c.choices.empty()) {
    EXPECT_EQ(sets.error, sky::pick_element_set(c.text, c.choices.back()).error) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CollectorRefusals,
    testing::Values(
        RefusalCase{"no text", "", {}, "the text holds no element set"},
        RefusalCase{"blank lines", "\n\n", {}, "the text holds no element set"},
        RefusalCase{"a choice of none",
                    kCatalogue,
                    {"25544", "hubble"},
                    "no object named \"hubble\" among the 4 element sets"},
        RefusalCase{"a set cut short",
                    kPolar + "ISS\n",
                    {},
                    "the text ends after the name on line 4: its set's two lines are missing"}));

TEST(ElementSetCollector, ReadsOmmCsvAsTheTwoLineSetsOfTheSameObjects) {
  const auto read = [](const char* name) {
    std::ifstream file(std::string(ZNQ_SOURCE_DIR) + "/tests/sky/data/omm/" + name,
                       std::ios::binary);
    // A file that cannot be opened leaves this text empty, which collected() reports as an error,
    // so the checks of error below catch it.
    std::ostringstream text;
    text << file.rdbuf();
    return collected(text.str(), {});
  };
  const sky::CollectedElementSets csv = read("sets.csv");
  const sky::CollectedElementSets tle = read("sets.tle");
  ASSERT_EQ(csv.error, "");
  ASSERT_EQ(tle.error, "");
  ASSERT_EQ(csv.sets.size(), 5u);
  EXPECT_EQ(objects_of(csv), objects_of(tle));
  for (std::size_t i = 0; i < csv.sets.size(); ++i) {
    EXPECT_EQ(csv.sets[i].name, tle.sets[i].name);
    // Exact equality: both forms of an epoch must come to the same double, not merely a near one.
    EXPECT_EQ(csv.sets[i].epoch.serial_days, tle.sets[i].epoch.serial_days);
  }
}

}  // namespace
