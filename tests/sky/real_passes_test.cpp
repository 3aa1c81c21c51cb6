/*
 * Checks the pass search on SGP4 element sets against the model itself: the elevation is computed
 * moment by moment and compared with the listed passes, and lists for different spans of the same
 * sky are compared with each other. Element sets are parsed from text or made by altering the
 * space station's, then turned into an Sgp4, and the search is given that, a starting moment and a
 * query. Listed minutes count from the starting moment, so at_minute brings them back to moments
 * the model can be asked about. A list may end early with the minute of decay.
 */
#include "sky/real_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sky/earth_models.h"
#include "sky/element_set.h"
#include "sky/sgp4.h"
#include "sky/sub_satellite.h"
#include "sky/sun.h"
#include "support/sound_passes.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kMinutesPerDay = 1440;
const sky::Observer kLondon{51.5074, -0.1278};

sky::ElementSet element_set(const char* text) {
  const sky::PickedElementSet picked = sky::pick_element_set(text, "");
  EXPECT_TRUE(picked.set) << picked.error;
  return *picked.set;
}

// The space station's set of 9 December 2019.
const sky::ElementSet kIss = element_set(
    "ISS (ZARYA)\n"
    "1 25544U 98067A   19343.69339541  .00001764  00000-0  38792-4 0  9991\n"
    "2 25544  51.6439 211.2001 0007417  17.6667  85.6398 15.50103472202482\n");
// Its 1.00271 revolutions a day match the Earth's turning against the stars, so the object stays
// close to one longitude.
const sky::ElementSet kGeostationary = element_set(
    "GEOSTATIONARY\n"
    "1 99915U 25040A   25075.50000000 -.00000250  00000-0  00000-0 0  9996\n"
    "2 99915   0.0300  80.0000 0002000 250.0000 200.0000  1.00271000  4013\n");
// Low and with a great deal of drag: SGP4 gives up about nine hours after the epoch.
const sky::ElementSet kDecaying = element_set(
    "DECAYING\n"
    "1 99916U 25050A   25180.50000000  .05000000  00000-0  10000-1 0  9994\n"
    "2 99916  51.6300 140.0000 0005000  90.0000 270.0000 16.30000000 56718\n");

sky::UtcMoment days_after_epoch(const sky::ElementSet& set, double days) {
  return {set.epoch.serial_days + days};
}

sky::UtcMoment at_minute(sky::UtcMoment from, double minute) {
  return {from.serial_days + minute / kMinutesPerDay};
}

// Without a position the result is minus infinity, which is above no minimum, so a scan treats the
// object as down.
double elevation_at(const sky::Sgp4& model, const sky::Observer& observer, sky::UtcMoment from,
                    double minute) {
  const std::optional<sky::LookAngles> look =
      sky::look_angles(model, observer, at_minute(from, minute));
  return look ? look->elevation_deg : -kInfinity;
}

// Only the first pass may have risen out of reach, only the last set out of it; each rises
// after the one before has set.
void expect_in_order(const sky::PassList& list) {
  for (std::size_t i = 0; i < list.passes.size(); ++i) {
    const sky::Pass& pass = list.passes[i];
    if (i > 0) {
      ASSERT_TRUE(pass.rise);
      ASSERT_TRUE(list.passes[i - 1].set);
      EXPECT_GT(pass.rise->minute, list.passes[i - 1].set->minute);
    }
    EXPECT_LE(pass.rise.value_or(pass.highest).minute, pass.highest.minute);
    EXPECT_LE(pass.highest.minute, pass.set.value_or(pass.highest).minute);
  }
}

// Every moment of a fine scan stands above the minimum elevation exactly when it lies within
// a pass, and never higher than the pass's highest point; the points are where they say.
TEST(RealPasses, AgreeWithAFineScanOfTheSky) {
  const sky::Sgp4 model(kIss);
  struct Case {
    sky::Observer observer;
    double min_elevation_deg;
    double days_after_epoch;
    double span_min = kMinutesPerDay;
  };
  // The last case ends 721.5 - 720 = 1.5 minutes after the epoch and the one before it starts at
  // the epoch, so both turn on the sky just after the epoch, once at the start of the span and
  // once at its end.
  const Case cases[] = {
      {kLondon, 10, 0.5},
      {{-33.87, 151.21}, 0, 1.2},
      {{69.65, 18.96}, 0, 2.0},
      {{-0.18, -78.47}, 0, 0.3},
      // A pass of a minute just after the start, and one just before the end, each within
      // the first or last step of the search's grid.
      {kLondon, 45, 0.0},
      {kLondon, 45, -0.5, 721.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.observer.lat_deg << ", " << c.observer.lon_deg << " above "
                                    << c.min_elevation_deg);
    const sky::UtcMoment from = days_after_epoch(kIss, c.days_after_epoch);
    const sky::PassQuery query{c.observer, c.min_elevation_deg, c.span_min};
    const sky::PassList list = sky::find_real_passes(model, from, query);
    ASSERT_EQ(list.outlook, sky::PassOutlook::passes);
    EXPECT_FALSE(list.decayed_min);
    test_support::expect_sound_passes(list);
    expect_in_order(list);
    for (const sky::Pass& pass : list.passes) {
      // An end that is missing becomes infinite, so the limit of 15 minutes below also demands
      // that these passes have both a rise and a set.
      const double rise = pass.rise ? pass.rise->minute : -kInfinity;
      const double set = pass.set ? pass.set->minute : kInfinity;
      EXPECT_LT(set - rise, 15);
      // A listed pass need not lie within the span, but it has to overlap it: it sets after the
      // start and rises before the end.
      EXPECT_GT(set, 0);
      EXPECT_LT(rise, c.span_min);
      for (const std::optional<sky::SkyPoint>& point : {pass.rise, pass.set}) {
        if (!point) continue;
        EXPECT_NEAR(point->elevation_deg, c.min_elevation_deg, 1e-3);
        const sky::LookAngles look =
            *sky::look_angles(model, c.observer, at_minute(from, point->minute));
        EXPECT_NEAR(point->azimuth_deg, look.azimuth_deg, 1e-6);
      }
    }
    // Index of the first pass that has not set by the scan's current moment. It moves forward and
    // never back, which relies on the order checked by expect_in_order.
    std::size_t next = 0;
    // Every two seconds from ten minutes before the start to ten after the end.
    for (long k = -300; k <= std::lround(c.span_min * 30) + 300; ++k) {
      const double t = static_cast<double>(k) / 30;
      const double elevation = elevation_at(model, c.observer, from, t);
      while (next < list.passes.size() && list.passes[next].set &&
             list.passes[next].set->minute < t) {
        ++next;
      }
      const sky::Pass* pass = next < list.passes.size() ? &list.passes[next] : nullptr;
      const bool inside = pass && (!pass->rise || pass->rise->minute <= t) &&
                          (!pass->set || t <= pass->set->minute);
      const bool within_span = t >= 0 && t <= c.span_min;
      // Outside the span the object may be up without a listed pass, since a pass that does not
      // reach into the span is left out; there just the opposite direction is checked.
      if (within_span && elevation > c.min_elevation_deg + 1e-6) {
        ASSERT_TRUE(inside) << "above at minute " << t;
      }
      if (inside) {
        // Within 0.06 seconds of a rise or set the elevation may fall on either side of the
        // minimum, so such a sample is not compared with it.
        const bool near_end = (pass->rise && t - pass->rise->minute < 1e-3) ||
                              (pass->set && pass->set->minute - t < 1e-3);
        if (!near_end) {
          ASSERT_GE(elevation, c.min_elevation_deg) << "below at minute " << t;
        }
        ASSERT_LE(elevation, pass->highest.elevation_deg + 1e-6) << t;
      }
    }
  }
}

TEST(RealPasses, APassUnderWayKeepsItsRiseAndItsSet) {
  const sky::Sgp4 model(kIss);
  const sky::UtcMoment from = days_after_epoch(kIss, 0.5);
  const sky::PassList day = sky::find_real_passes(model, from, {kLondon, 10, kMinutesPerDay});
  ASSERT_GE(day.passes.size(), 4u);
  const sky::Pass& first = day.passes[1];
  const sky::Pass& last = day.passes[3];
  // From the middle of one pass to the middle of another.
  const double start = (first.rise->minute + first.highest.minute) / 2;
  // If the first pass rises at 100 and peaks at 104, start is 102; if the last peaks at 300 and
  // sets at 304, end is 302. The new search then spans 200 minutes, and its first pass rises at -2
  // and its last sets at 202.
  const double end = (last.highest.minute + last.set->minute) / 2;
  const sky::PassList seen_from_middle =
      sky::find_real_passes(model, at_minute(from, start), {kLondon, 10, end - start});
  ASSERT_EQ(seen_from_middle.passes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const sky::Pass& whole = day.passes[i + 1];
    const sky::Pass& seen = seen_from_middle.passes[i];
    ASSERT_TRUE(seen.rise && seen.set);
    EXPECT_NEAR(seen.rise->minute + start, whole.rise->minute, 1e-5);
    EXPECT_NEAR(seen.set->minute + start, whole.set->minute, 1e-5);
    // Elevation hardly changes around the peak, so its value agrees to 1e-6 while its minute, and
    // the azimuth that moves with it, are held less tightly.
    EXPECT_NEAR(seen.highest.minute + start, whole.highest.minute, 1e-2);
    EXPECT_NEAR(seen.highest.elevation_deg, whole.highest.elevation_deg, 1e-6);
    EXPECT_NEAR(seen.highest.azimuth_deg, whole.highest.azimuth_deg, 1e-2);
    // The first pass lies partly before the start and the last partly after the end, yet
    // visibility has to match that of the whole pass.
    EXPECT_EQ(seen.visible, whole.visible);
  }
  EXPECT_LT(seen_from_middle.passes[0].rise->minute, 0);
  EXPECT_GT(seen_from_middle.passes[2].set->minute, end - start);
}

// A pass of a few seconds, well within one step of the search's grid.
TEST(RealPasses, AGrazingPassIsFound) {
  const sky::Sgp4 model(kIss);
  const sky::UtcMoment from = days_after_epoch(kIss, 0.5);
  const sky::PassList day = sky::find_real_passes(model, from, {kLondon, 0, kMinutesPerDay});
  int tried = 0;
  for (const sky::Pass& pass : day.passes) {
    if (pass.highest.elevation_deg > 60 || !pass.rise || !pass.set) continue;
    SCOPED_TRACE(pass.highest.minute);
    ++tried;
    const double just_below = pass.highest.elevation_deg - 0.003;
    const sky::PassList grazing =
        sky::find_real_passes(model, from, {kLondon, just_below, kMinutesPerDay});
    int found = 0;
    for (const sky::Pass& g : grazing.passes) {
      if (std::fabs(g.highest.minute - pass.highest.minute) > 1) continue;
      ++found;
      EXPECT_NEAR(g.highest.elevation_deg, pass.highest.elevation_deg, 1e-5);
      ASSERT_TRUE(g.rise && g.set);
      EXPECT_LT(g.set->minute - g.rise->minute, 0.25);
    }
    EXPECT_EQ(found, 1);
  }
  // Guards against a day in which nearly all passes were skipped and little was checked.
  EXPECT_GE(tried, 3);
}

TEST(RealPasses, AGeostationaryObjectStaysUpOrNeverRises) {
  const sky::Sgp4 model(kGeostationary);
  const sky::UtcMoment from = days_after_epoch(kGeostationary, 0.1);
  // The observers are placed relative to the point below the object, whatever its longitude. The
  // sums are left unwrapped, which the search has to accept, just as it does 540 degrees in a
  // later test.
  const double below_lon = sky::on_orbit_start(kGeostationary, from).below.lon_deg;
  struct Case {
    sky::Observer observer;
    double azimuth_deg;  // about where it stands
    double within_deg;
  };
  // For an observer at latitude 40, 20 degrees west of the object, the direction is atan(tan 20 /
  // sin 40), about 29.5 degrees, east of south: 180 - 29.5 = 150.5. The eastern observer has the
  // mirror image, 209.5.
  const Case up[] = {
      {{10, below_lon}, 180, 1},        // north of it: due south
      {{40, below_lon - 20}, 150, 30},  // west of it: south-east
      {{40, below_lon + 20}, 210, 30},  // east of it: south-west
      {{-40, below_lon}, 0, 1},         // south of it: due north, by either end of the range
  };
  for (const Case& c : up) {
    SCOPED_TRACE(testing::Message() << c.observer.lat_deg << ", " << c.observer.lon_deg);
    const sky::PassList list = sky::find_real_passes(model, from, {c.observer, 10, 1440});
    ASSERT_EQ(list.outlook, sky::PassOutlook::always_up);
    ASSERT_EQ(list.passes.size(), 1u);
    test_support::expect_sound_passes(list);
    const sky::Pass& pass = list.passes[0];
    EXPECT_FALSE(pass.rise);
    EXPECT_FALSE(pass.set);
    EXPECT_GT(pass.highest.elevation_deg, 10);
    // remainder brings the difference into -180..180, so 359.8 against an expected 0 counts as 0.2
    // degrees and not 359.8.
    EXPECT_LT(std::fabs(std::remainder(pass.highest.azimuth_deg - c.azimuth_deg, 360.0)),
              c.within_deg);
    EXPECT_TRUE(pass.visible);  // a night comes within the day, and the object is lit
  }
  const sky::PassList far_side =
      sky::find_real_passes(model, from, {{0, below_lon + 180}, 10, 1440});
  EXPECT_EQ(far_side.outlook, sky::PassOutlook::no_pass);
  EXPECT_TRUE(far_side.passes.empty());
}

TEST(RealPasses, TheListEndsWhereTheObjectDecays) {
  const sky::Sgp4 model(kDecaying);
  // 0.1 day is 144 minutes, so a model that gives up some 540 minutes after the epoch decays about
  // 396 minutes into this search.
  const sky::UtcMoment from = days_after_epoch(kDecaying, 0.1);
  const sky::PassList list = sky::find_real_passes(model, from, {kLondon, 0, kMinutesPerDay});
  ASSERT_TRUE(list.decayed_min);
  const double decay = *list.decayed_min;
  EXPECT_GT(decay, 0);
  EXPECT_LT(decay, kMinutesPerDay);
  // The first minute without a position, to well under a second.
  EXPECT_NE(model.at(at_minute(from, decay)).fault, sky::Sgp4Fault::none);
  // 1e-4 minutes, or 6 milliseconds, earlier there is still a position, so the two checks bracket
  // the decay.
  EXPECT_EQ(model.at(at_minute(from, decay - 1e-4)).fault, sky::Sgp4Fault::none);
  ASSERT_EQ(list.outlook, sky::PassOutlook::passes);
  test_support::expect_sound_passes(list);
  for (const sky::Pass& pass : list.passes) {
    ASSERT_TRUE(pass.set);
    EXPECT_LT(pass.set->minute, decay);
  }

  // Always above: the one pass is under way when the object decays, and never sets.
  const sky::PassList up = sky::find_real_passes(model, from, {kLondon, -90, kMinutesPerDay});
  // An object that is up from the start but decays within the span is not called always_up.
  EXPECT_EQ(up.outlook, sky::PassOutlook::passes);
  ASSERT_TRUE(up.decayed_min);
  EXPECT_NEAR(*up.decayed_min, decay, 1e-5);
  ASSERT_EQ(up.passes.size(), 1u);
  EXPECT_FALSE(up.passes[0].set);
  EXPECT_LT(up.passes[0].highest.minute, decay);
  test_support::expect_sound_passes(up);

  // Over before the decay: nothing to say about it.
  const sky::PassList before = sky::find_real_passes(model, from, {kLondon, 0, decay - 1});
  EXPECT_FALSE(before.decayed_min);

  const sky::PassList after =
      sky::find_real_passes(model, at_minute(from, decay + 1), {kLondon, 0, kMinutesPerDay});
  EXPECT_EQ(after.outlook, sky::PassOutlook::no_orbit);
  // An orbit already gone at the start reports minute 0, not a negative minute. An empty optional
  // would not equal 0.0 and would fail.
  EXPECT_EQ(after.decayed_min, 0.0);
  EXPECT_TRUE(after.passes.empty());
}

TEST(RealPasses, SoundOutcomesForEveryQuery) {
  const sky::Sgp4 model(kIss);
  const sky::UtcMoment from = days_after_epoch(kIss, 0.5);
  struct Case {
    sky::UtcMoment from;
    sky::PassQuery query;
    sky::PassOutlook outlook;
  };
  // At about 420 km the station is on the horizon some 20 degrees of arc away. Its track reaches
  // latitude 51.6, so it can be seen up to about 72: an observer at 68 has passes, one at a pole
  // has none. Longitude 540 means 180. A NaN in the query gives no pass, while a NaN start gives
  // no orbit.
  const Case cases[] = {
      {from, {{kNaN, 0}, 10}, sky::PassOutlook::no_pass},
      {from, {{91, 0}, 10}, sky::PassOutlook::no_pass},
      {from, {{-90.5, 0}, 10}, sky::PassOutlook::no_pass},
      {from, {{50, kNaN}, 10}, sky::PassOutlook::no_pass},
      {from, {{50, kInfinity}, 10}, sky::PassOutlook::no_pass},
      {from, {kLondon, kNaN}, sky::PassOutlook::no_pass},
      {from, {kLondon, 10, 0}, sky::PassOutlook::no_pass},
      {from, {kLondon, 10, -60}, sky::PassOutlook::no_pass},
      {from, {kLondon, 10, kNaN}, sky::PassOutlook::no_pass},
      {{kNaN}, {kLondon, 10}, sky::PassOutlook::no_orbit},
      {from, {kLondon, 90}, sky::PassOutlook::no_pass},
      {from, {kLondon, 120}, sky::PassOutlook::no_pass},
      {from, {kLondon, kInfinity}, sky::PassOutlook::no_pass},
      {from, {{90, 0}, 10}, sky::PassOutlook::no_pass},  // beyond the orbit's reach
      {from, {{-90, 45}, 0}, sky::PassOutlook::no_pass},
      {from, {{68, 20}, 0}, sky::PassOutlook::passes},  // near its edge
      {from, {kLondon, -90}, sky::PassOutlook::always_up},
      {from, {kLondon, -400}, sky::PassOutlook::always_up},
      {from, {kLondon, -kInfinity}, sky::PassOutlook::always_up},
      {from, {{0, 540}, 10}, sky::PassOutlook::passes},
      {from, {kLondon, 10, kInfinity}, sky::PassOutlook::passes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.query.observer.lat_deg << ", " << c.query.observer.lon_deg
                                    << " above " << c.query.min_elevation_deg << " for "
                                    << c.query.span_min << " from " << c.from.serial_days);
    const sky::PassList list = sky::find_real_passes(model, c.from, c.query);
    EXPECT_EQ(list.outlook, c.outlook);
    EXPECT_EQ(list.passes.empty(),
              c.outlook == sky::PassOutlook::no_pass || c.outlook == sky::PassOutlook::no_orbit);
    EXPECT_FALSE(list.decayed_min);
    test_support::expect_sound_passes(list);
    for (const sky::Pass& pass : list.passes) {
      EXPECT_LE(pass.rise.value_or(pass.highest).minute, sky::kMaxPassSpanMin);
    }
  }
}

// Whatever the orbit, every point is a number, every azimuth within 0..360, and the passes
// come in order, each rising before it sets.
TEST(RealPasses, SoundForEveryKindOfOrbit) {
  struct Orbit {
    const char* what;
    double inclination_deg, eccentricity, mean_motion_rev_per_day, bstar;
  };
  // SGP4 uses its deep-space equations for periods of 225 minutes or more. At 2.006, 0.8 and
  // 1.0027 revolutions a day the last three orbits, with periods from about 718 to 1800 minutes,
  // fall under them; the first three, at about 133 minutes or less, do not.
  const Orbit orbits[] = {
      {"retrograde", 142.9, 0.015, 15.2, 7.5e-5}, {"polar, low", 90, 0.001, 16.0, 2e-3},
      {"eccentric", 34.3, 0.186, 10.8, 2.8e-5},   {"Molniya", 63.4, 0.74, 2.006, 0},
      {"nearly parabolic", 20, 0.97, 0.8, 0},     {"equatorial, a day", 0, 0.1, 1.0027, 0},
  };
  const sky::Observer observers[] = {kLondon, {-33.87, 151.21}, {0, 0}, {89.9, 10}, {-90, 0}};
  for (const Orbit& orbit : orbits) {
    // Node, perigee, anomaly and epoch stay the station's; the four elements below make the
    // difference.
    sky::ElementSet set = kIss;
    set.inclination_deg = orbit.inclination_deg;
    set.eccentricity = orbit.eccentricity;
    set.mean_motion_rev_per_day = orbit.mean_motion_rev_per_day;
    set.bstar_per_earth_radius = orbit.bstar;
    const sky::Sgp4 model(set);
    for (const sky::Observer& observer : observers) {
      for (double min_elevation : {-30.0, 0.0, 20.0}) {
        SCOPED_TRACE(testing::Message() << orbit.what << " from " << observer.lat_deg << ", "
                                        << observer.lon_deg << " above " << min_elevation);
        // Some of these combinations may have no passes, and an empty list is accepted: what is
        // listed must be sound, but nothing has to be listed.
        const sky::PassList list = sky::find_real_passes(model, days_after_epoch(set, 0.5),
                                                         {observer, min_elevation, 1440});
        test_support::expect_sound_passes(list);
        expect_in_order(list);
        for (const sky::Pass& pass : list.passes) {
          EXPECT_GE(pass.highest.elevation_deg, min_elevation - 1e-6);
        }
      }
    }
  }
}

// Against the shadows of two cylinders, one of the poles' radius and one of the equator's,
// between which the ellipsoid's lies, with twilight's end half a degree either way: a pass
// seen in both is visible, one seen in neither is not.
TEST(RealPasses, VisibleWhileDarkWithTheObjectInSunlight) {
  const sky::Sgp4 model(kIss);
  int visible = 0, not_visible = 0;
  for (const sky::Observer& observer : {kLondon, sky::Observer{40, -105}}) {
    for (double days : {0.0, 3.0, 6.0}) {
      const sky::UtcMoment from = days_after_epoch(kIss, days);
      const sky::PassList list = sky::find_real_passes(model, from, {observer, 10, 1440});
      for (const sky::Pass& pass : list.passes) {
        SCOPED_TRACE(testing::Message() << days << " " << pass.highest.minute);
        // surely is met under the stricter limits and maybe under the looser. A moment that
        // satisfies the first satisfies the second, so a pass with maybe but not surely lies in
        // the uncertain band and is not judged.
        bool surely = false, maybe = false;
        const double low = pass.rise ? pass.rise->minute : 0;
        const double high = pass.set ? pass.set->minute : 1440;
        for (long k = 0; low + static_cast<double>(k) / 60 <= high; ++k) {
          const double t = low + static_cast<double>(k) / 60;
          const sky::UtcMoment moment = at_minute(from, t);
          const double sun_deg = sky::sun_elevation_deg(moment, observer.lat_deg, observer.lon_deg);
          const sky::Sgp4Position at = model.at(moment);
          const sky::EarthFixedKm object = sky::earth_fixed_of(at.state, moment);
          // Darkness and sunlight have to hold at the same second; a pass dark at one end and lit
          // at the other does not count. The larger radius casts the wider shadow, so it is the
          // stricter test, paired with the lower sun.
          surely |= sun_deg <= -6.5 && sky::sunlit(moment, object, sky::kWgs84EquatorKm + 20);
          maybe |= sun_deg <= -5.5 && sky::sunlit(moment, object, sky::kWgs84PoleKm - 20);
        }
        if (surely) {
          EXPECT_TRUE(pass.visible);
        }
        if (!maybe) {
          EXPECT_FALSE(pass.visible);
        }
        visible += surely;
        not_visible += !maybe;
      }
    }
  }
  // With no pass of one kind, half of the test would have checked nothing.
  EXPECT_GT(visible, 0);
  EXPECT_GT(not_visible, 0);
}

}  // namespace
