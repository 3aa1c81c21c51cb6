// An element set's start as the hosts give it: the answers typed, the age line, and the
// shapes and moments refused, each naming the object.
#include "hosts/elements/object_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sky/element_set.h"

namespace elements {
namespace {

// A named set with drag and a prograde orbit, the plain case beside the odd ones below. Its mean
// motion of 15.72125391 revolutions a day makes a period of 1440 / 15.72125391 = 91.596 minutes,
// which the dialogue test expects typed as 91.60.
const std::string kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
// Unnamed, geostationary, inclined 0.04 degree.
const std::string kGeo =
    "1 99902U 26001A   26350.50000000 -.00000300  00000-0  00000-0 0  9993\n"
    "2 99902   0.0400 100.0000 0002000 200.0000 160.0000  1.00270000 10008\n";

// Tests place the clock relative to the set's own epoch, so they hold whatever the date today. The
// text must hold a set, as picked.set is dereferenced without a check; a negative count puts the
// clock before the epoch.
sky::UtcMoment days_after_epoch(const std::string& text, double days) {
  const sky::PickedElementSet picked = sky::pick_element_set(text, "");
  return {picked.set->epoch.serial_days + days};
}

// The text is picked twice, once for the set handed over and once for its epoch, so the moment
// always belongs to the same set.
ObjectStart start_of(const std::string& text, double days_after) {
  return object_start(sky::pick_element_set(text, ""), days_after_epoch(text, days_after));
}

TEST(ObjectStart, TheAgeLineSaysHowOldTheElementsAre) {
  struct Case {
    double days;
    std::string line;
  };
  // 30.0 days carries no warning and 30.2 does, so the limit itself still counts as fresh. At -0.4
  // the epoch lies ahead of the clock, and the line gives the distance without a minus sign.
  for (const Case& c : {
           Case{1.3, "ISS (ZARYA): elements 1.3 days old"},
           Case{0.0, "ISS (ZARYA): elements 0.0 days old"},
           Case{30.0, "ISS (ZARYA): elements 30.0 days old"},
           Case{30.2,
                "ISS (ZARYA): elements 30.2 days old (old: more than 30 days, the start "
                "may be far off)"},
           Case{-0.4, "ISS (ZARYA): elements dated 0.4 days after the clock"},
       }) {
    EXPECT_EQ(start_of(kIss, c.days).object_line, c.line) << c.days;
  }
}

TEST(ObjectStart, ARetrogradeObjectIsSaidToBeDrawnRoughly) {
  // A sun-synchronous orbit, as weather satellites fly: typed as it is, with a warning.
  const std::string polar =
      "NOAA 15\n"
      "1 28057U 03049A   06177.78615833  .00000060  00000-0  35940-4 0  1836\n"
      "2 28057  98.4283 247.6961 0000884  88.1964 271.9322 14.35478080140550\n";
  // The inclination of 98.4283 is above 90 degrees, hence retrograde. The error stays empty
  // because this is a warning, not a refusal: the answers must still be there to type.
  const ObjectStart start = start_of(polar, 1.0);
  ASSERT_EQ(start.error, "");
  EXPECT_EQ(start.object_line,
            "NOAA 15: elements 1.0 days old; retrograde (inclination 98.43): the program's "
            "model moves it east, a rough track only");
  // The inclination goes in as 98.43, not folded to 180 - 98.43 = 81.57.
  EXPECT_TRUE(start.answers.ends_with("\n98.43\n")) << start.answers;
  // The counterpart: at 51.64 degrees the same age gives no word of retrograde motion.
  EXPECT_EQ(start_of(kIss, 1.0).object_line, "ISS (ZARYA): elements 1.0 days old");
}

TEST(ObjectStart, ANamesControlCharactersAreShownAsQuestionMarks) {
  // The line goes to standard error, the window's title and the page's status line, the
  // refusal to standard error: neither carries a control a terminal would obey.
  const std::string lines =
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
  // The eccentricity field has an implied leading point, so 1859667 reads as 0.1859667. That is
  // enough to be refused, which brings the name into the error text as well.
  const std::string eccentric_lines =
      "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\n"
      "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667\n";
  struct Case {
    std::string name;
    std::string shown;
  };
  // C2 9B is the UTF-8 form of one control character, so its two bytes become one mark, while FF
  // and FE are not UTF-8 and become one each. C3 89 is a letter and stays. A hex escape swallows
  // any hex digits after it, so take care when adding a name whose next letter is A to F.
  for (const Case& c : {
           Case{"ISS \xC2\x9B[2J(ZARYA)", "ISS ?[2J(ZARYA)"},
           Case{"ISS\t(ZARYA)", "ISS?(ZARYA)"},
           Case{"ISS \xFF\xFE", "ISS ??"},
           Case{"M\xC3\x89T\xC3\x89OR", "M\xC3\x89T\xC3\x89OR"},
       }) {
    EXPECT_EQ(start_of(c.name + "\n" + lines, 1.3).object_line,
              c.shown + ": elements 1.3 days old");
    const std::string refusal = start_of(c.name + "\n" + eccentric_lines, 0.0).error;
    EXPECT_TRUE(refusal.starts_with(c.shown + ": eccentricity 0.1859667 ")) << refusal;
  }
}

TEST(ObjectStart, TheAnswersAreTheOnOrbitDialoguesInOrder) {
  const ObjectStart start = start_of(kIss, 0.0);
  ASSERT_EQ(start.error, "");
  // Seven lines: choice, latitude, longitude, movement, P, period, inclination.
  EXPECT_EQ(std::count(start.answers.begin(), start.answers.end(), '\n'), 7);
  EXPECT_TRUE(start.answers.starts_with("7\n"));
  EXPECT_TRUE(start.answers.ends_with("\nP\n91.60\n51.64\n")) << start.answers;
  // One event comes from each character, line ends included, so no answer is left without its
  // Enter.
  EXPECT_EQ(answer_events(start).size(), start.answers.size());
}

TEST(ObjectStart, AnUnnamedNearlyEquatorialSetIsNamedByItsNumberAndHeldToItsReach) {
  // There is no name line in this set, so the object line falls back on the catalogue number.
  const ObjectStart start = start_of(kGeo, 1.0);
  ASSERT_EQ(start.error, "");
  EXPECT_EQ(start.object_line, "object 99902: elements 1.0 days old");
  // 0.04 degree reaches 2.4 minutes of latitude: at most 2 are typed.
  const std::size_t latitude = start.answers.find('\n') + 1;
  // This cuts out the second answer, the text between the first and second line ends.
  const std::string typed =
      start.answers.substr(latitude, start.answers.find('\n', latitude) - latitude);
  // Where the object stands on its orbit decides the hemisphere, so both are accepted; zero
  // minutes is expected only with N.
  EXPECT_TRUE(typed == "0,0,N" || typed == "0,1,N" || typed == "0,2,N" || typed == "0,1,S" ||
              typed == "0,2,S")
      << typed;
  EXPECT_TRUE(start.answers.ends_with("\n0.04\n")) << start.answers;
}

TEST(ObjectStart, ShapesAndMomentsTheProgramCannotUseAreRefused) {
  const std::string eccentric =
      "VANGUARD 1\n"
      "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\n"
      "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667\n";
  // A large drag term on an already low orbit of 16.3 revolutions a day: five days after its epoch
  // SGP4 no longer gives a position.
  const std::string decaying =
      "DECAYING\n"
      "1 99903U 24002A   24200.50000000  .05000000  00000-0  10000-1 0  9998\n"
      "2 99903  51.6400 120.0000 0005000  90.0000 270.0000 16.30000000  5672\n";
  // Asked at the epoch itself, so the refusal comes from the orbit's shape and not from its age.
  const ObjectStart refused = start_of(eccentric, 0.0);
  EXPECT_EQ(refused.error,
            "VANGUARD 1: eccentricity 0.1859667 is above 0.05: not a circular orbit, which is "
            "all the program can draw");
  // A refusal leaves nothing to type, so a host cannot start the dialogue halfway.
  EXPECT_EQ(refused.answers, "");
  // Only the beginning is compared, since the words after the colon are the propagator's own
  // reason.
  const ObjectStart decayed = start_of(decaying, 5.0);
  EXPECT_EQ(decayed.error.rfind("DECAYING: SGP4 finds no position at the clock's moment: ", 0), 0U)
      << decayed.error;
  EXPECT_EQ(decayed.answers, "");
  // A period of 270 years: the Sun's and the Moon's terms throw its eccentricity out at once.
  const std::string flung =
      "FLUNG\n"
      "1 99906U 26001A   26350.50000000 -.00000300  00000-0  00000-0 0  9997\n"
      "2 99906   0.0400 100.0000 0400000 200.0000 160.0000  0.00001000 10005\n";
  // Its eccentricity of 0.04 is below the 0.05 limit, so the set passes the check of its shape and
  // fails only in SGP4, already at zero days.
  EXPECT_EQ(start_of(flung, 0.0).error,
            "FLUNG: SGP4 finds no position at the clock's moment: the Sun's and the Moon's pull "
            "takes its eccentricity out of 0 to 1 (SGP4 error 3)");
  // With no set there is no name to put in front, so the message stands alone.
  const ObjectStart none = object_start(sky::pick_element_set("", ""), {});
  EXPECT_EQ(none.error, "the text holds no element set");
}

TEST(ObjectStart, TheMomentIsTheClocksInUtc) {
  // 2 January 1900 06:00 local, two hours ahead of UTC: 04:00 UTC on day 3.
  const platform::ClockReading local{3, 6 * 3600 * 100};
  // The clock reading counts hundredths of a second since midnight, and the offset is seconds
  // ahead of UTC, so it is subtracted: 6 h - 2 h = 4 h. A negative offset adds: 6 h + 1 h = 7 h.
  EXPECT_DOUBLE_EQ(utc_moment_of(local, 2 * 3600).serial_days, 3.0 + 4.0 / 24.0);
  EXPECT_DOUBLE_EQ(utc_moment_of(local, -3600).serial_days, 3.0 + 7.0 / 24.0);
}

}  // namespace
}  // namespace elements
