/*
 * Checks the text of one CSV row built from an observer's query, a pass, three times already
 * formatted by the caller, and an optional element set. Without a set the row's source is the
 * model and its last two columns are empty; with one, they hold the object's name and number.
 */
#include "hosts/pass_csv/pass_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(PassCsvRow, NumbersWithTwoDecimalsAndTheCallersTimes) {
  const sky::PassQuery query{{28.45, -80.7}, 10};
  sky::Pass pass;
  pass.rise = sky::SkyPoint{1.5, 10, 212.3449};
  pass.highest = {4.2, 63.456, 359.996};
  pass.set = sky::SkyPoint{8.9, 10, 45.005};
  pass.visible = true;
  // The pass's own times (1.5, 4.2, 8.9) don't appear, only the caller's strings. Azimuth 359.996
  // would round to 360.00, so it wraps to 0.00.
  EXPECT_EQ(pass_csv::pass_csv_row(
                query, pass,
                {"2026-12-21T13:01:30Z", "2026-12-21T13:04:12Z", "2026-12-21T13:08:54Z"}, {}),
            "28.45,-80.70,10.00,2026-12-21T13:01:30Z,212.34,2026-12-21T13:04:12Z,63.46,0.00,"
            "2026-12-21T13:08:54Z,45.01,1,model,,");
}

TEST(PassCsvRow, EmptyWhereThereIsNoRiseOrSet) {
  sky::Pass pass;
  pass.highest = {0, 89.999, 0.001};
  // Latitude -0.001 rounds to 0.00 without a minus sign. The missing rise and set leave their time
  // and azimuth columns empty, so later columns keep their places.
  EXPECT_EQ(pass_csv::pass_csv_row({{-0.001, 180}, 0}, pass, {"", "2026-12-21T13:00:00Z", ""}, {}),
            "0.00,180.00,0.00,,,2026-12-21T13:00:00Z,90.00,0.00,,,0,model,,");
}

TEST(PassCsvRow, AnElementSetsObjectNamedAndQuotedWhereItMustBe) {
  sky::Pass pass;
  pass.highest = {0, 45, 90};
  const struct {
    const char* name;
    const char* columns;
  } cases[] = {
      {"ISS (ZARYA)", "elements,ISS (ZARYA),25544"},
      {"", "elements,,25544"},
      {"COSMOS 2251 DEB, A", "elements,\"COSMOS 2251 DEB, A\",25544"},
      {"THE \"BIRD\"", "elements,\"THE \"\"BIRD\"\"\",25544"},
  };
  // A comma or a quote in the name puts it in quotes, with inner quotes doubled; blanks and
  // brackets alone don't.
  for (const auto& c : cases) {
    sky::ElementSet set;
    set.name = c.name;
    set.catalogue_number = 25544;
    EXPECT_EQ(pass_csv::pass_csv_row({{0, 0}, 10}, pass, {"", "t", ""}, {&set}),
              std::string("0.00,0.00,10.00,,,t,45.00,90.00,,,0,") + c.columns)
        << c.name;
  }
}

}  // namespace
