/*
 * Checks the look angles and the pass search for a circular track against geometry worked out by
 * hand, against a fine scan of the elevation, and against other runs of the same search. Models
 * come from an on-orbit state through track_model_of or are written out field by field as an
 * object that does not move. A pass list counts its minutes from the model's start, so moving that
 * start later lowers the minutes of the same pass. The shared default orbit is copied before a
 * test changes it.
 */
#include "sky/passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"
#include "sky/footprint.h"
#include "support/on_orbit_state.h"
#include "support/sound_passes.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const sky::Observer kKsc{28.45, -80.7};

sky::TrackModel orbit_from(float lat_deg, float lon_deg, float inclination_deg, float altitude_km) {
  return sky::track_model_of(
      test_support::on_orbit_state(lat_deg, lon_deg, inclination_deg, altitude_km));
}

// Starts right above kKsc, which the tests of the first pass rely on. It is built during static
// initialization, so the helpers it calls must not need objects that another source file
// initializes at run time.
const sky::TrackModel kDefaultOrbit = orbit_from(28.45f, -80.7f, 28.45f, 296.32f);

// The same track, its start moved by `minutes`.
sky::TrackModel moved_by(sky::TrackModel model, double minutes) {
  model.start_lon_deg += model.ground_rate_deg * minutes;
  model.start_orbit_angle_deg += model.orbit_rate_deg * minutes;
  return model;
}

// An object that stays over one point (no rates): latitude 0 at the node plus 90 degrees.
sky::TrackModel standing_over(double lon_deg, double lat_deg, double altitude_km) {
  // At 90 degrees past the node the latitude equals the inclination, so the wanted latitude goes
  // in that field, negative for south. With both rates zero the minute asked for makes no
  // difference.
  return {lon_deg, 90, 0, lat_deg, 0, 0, altitude_km};
}

TEST(LookAngles, OverheadOnTheHorizonAndThePoints) {
  const sky::Observer equator{0, 0};
  EXPECT_NEAR(sky::look_angles(standing_over(0, 0, 400), equator, 0).elevation_deg, 90, 1e-6);
  // The half angle at elevation 0 is the arc from the point below the object to the edge of its
  // view. Along the equator that arc is a difference in longitude, so an object this far east
  // stands exactly on the horizon.
  const double horizon_deg = *sky::footprint_half_angle_deg(400, 0);
  const sky::LookAngles east = sky::look_angles(standing_over(horizon_deg, 0, 400), equator, 0);
  EXPECT_NEAR(east.elevation_deg, 0, 1e-9);
  EXPECT_NEAR(east.azimuth_deg, 90, 1e-9);
  const sky::LookAngles north = sky::look_angles(standing_over(0, 10, 400), equator, 0);
  EXPECT_NEAR(north.azimuth_deg, 0, 1e-6);
  EXPECT_GT(north.elevation_deg, 0);
  EXPECT_NEAR(sky::look_angles(standing_over(0, -10, 400), equator, 0).azimuth_deg, 180, 1e-6);
  EXPECT_NEAR(sky::look_angles(standing_over(-10, 0, 400), equator, 0).azimuth_deg, 270, 1e-6);
  // At the north pole everything is south; "north" is along the observer's meridian.
  const sky::LookAngles from_pole =
      sky::look_angles(standing_over(90, 80, 400), sky::Observer{90, 0}, 0);
  // Longitude 0 still counts for an observer at the pole: the object on the meridian 90 degrees
  // east of it is seen at azimuth 90.
  EXPECT_NEAR(from_pole.azimuth_deg, 90, 1e-6);
  EXPECT_TRUE(std::isfinite(from_pole.elevation_deg));
}

TEST(FindPasses, DefaultOrbitOverTheLaunchSite) {
  const sky::PassList list = sky::find_passes(kDefaultOrbit, {kKsc, 10, 1440}, {});
  ASSERT_EQ(list.outlook, sky::PassOutlook::passes);
  ASSERT_GE(list.passes.size(), 4u);
  // Launched from the site, the object starts overhead: the first pass is under way.
  ASSERT_TRUE(list.passes[0].rise);
  EXPECT_LT(list.passes[0].rise->minute, 0);
  EXPECT_NEAR(list.passes[0].highest.elevation_deg, 90, 0.5);
  double previous_set = -1e9;
  for (const sky::Pass& pass : list.passes) {
    ASSERT_TRUE(pass.rise && pass.set);
    EXPECT_GT(pass.rise->minute, previous_set);
    EXPECT_LT(pass.rise->minute, pass.highest.minute);
    EXPECT_LT(pass.highest.minute, pass.set->minute);
    EXPECT_LT(pass.set->minute - pass.rise->minute, 12);
    EXPECT_NEAR(pass.rise->elevation_deg, 10, 1e-6);
    EXPECT_NEAR(pass.set->elevation_deg, 10, 1e-6);
    EXPECT_FALSE(pass.visible);  // no sunlight questions, never visible
    // Nothing on a fine grid of the pass stands higher than its highest point.
    const double quarter_second = 0.25 / 60;
    for (int k = 0; pass.rise->minute + k * quarter_second <= pass.set->minute; ++k) {
      const double t = pass.rise->minute + k * quarter_second;
      ASSERT_LE(sky::look_angles(kDefaultOrbit, kKsc, t).elevation_deg,
                pass.highest.elevation_deg + 1e-7);
    }
    previous_set = pass.set->minute;
  }
}

TEST(FindPasses, APassUnderWayKeepsItsRealRise) {
  const sky::PassList list = sky::find_passes(kDefaultOrbit, {kKsc, 10, 1440}, {});
  ASSERT_GE(list.passes.size(), 3u);
  const sky::Pass& later = list.passes[2];
  // Halfway up the climb. If the pass rises at minute 100 and peaks at 104, now is 102, and the
  // new list should show it rising at -2 and peaking at 2.
  const double now = (later.rise->minute + later.highest.minute) / 2;
  const sky::PassList from_now = sky::find_passes(moved_by(kDefaultOrbit, now), {kKsc, 10}, {});
  ASSERT_FALSE(from_now.passes.empty());
  const sky::Pass& first = from_now.passes[0];
  ASSERT_TRUE(first.rise && first.set);
  EXPECT_NEAR(first.rise->minute, later.rise->minute - now, 1e-6);
  // Elevation is flat around its peak, so the peak's time is less sharply fixed than a crossing's,
  // hence the wider tolerance.
  EXPECT_NEAR(first.highest.minute, later.highest.minute - now, 1e-5);
  EXPECT_NEAR(first.set->minute, later.set->minute - now, 1e-6);
}

TEST(FindPasses, AGrazingPassOfAFewSecondsIsFound) {
  const sky::PassList list = sky::find_passes(kDefaultOrbit, {kKsc, 10, 1440}, {});
  for (const sky::Pass& pass : list.passes) {
    if (pass.highest.elevation_deg > 60) continue;  // a low pass grazes for longer
    SCOPED_TRACE(pass.highest.minute);
    // With a peak at 35 degrees the search runs from 34.998, which the object exceeds for a few
    // seconds around the peak.
    const double just_below = pass.highest.elevation_deg - 0.002;
    const sky::PassList grazing = sky::find_passes(kDefaultOrbit, {kKsc, just_below, 1440}, {});
    int found = 0;
    for (const sky::Pass& g : grazing.passes) {
      // Higher passes of the day clear this minimum too, so the one under test is picked out by
      // the time of its peak.
      if (std::fabs(g.highest.minute - pass.highest.minute) > 1) continue;
      ++found;
      EXPECT_NEAR(g.highest.elevation_deg, pass.highest.elevation_deg, 1e-6);
      ASSERT_TRUE(g.rise && g.set);
      EXPECT_LT(g.set->minute - g.rise->minute, 0.25);  // under a grid step or so
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(FindPasses, VisibleWhenDarkAndSunlitTogether) {
  const sky::PassList plain = sky::find_passes(kDefaultOrbit, {kKsc, 10, 1440}, {});
  ASSERT_GE(plain.passes.size(), 3u);
  const sky::Pass& second = plain.passes[1];
  const auto always = [](double) { return true; };
  // Also checks the position handed over: its distance from the centre must be 6359 + 296.32 =
  // 6655.32 km, or the pass counts as unlit and the expectations below fail.
  const auto sunlit = [](double, const sky::EarthFixedKm& at) {
    return std::fabs(std::hypot(at.x, at.y, at.z) - (6359 + 296.32)) < 1e-3;
  };
  // Dark strictly between the second pass's rise and set, so the other passes have no dark moment.
  const auto dark_in_second = [&](double t) {
    return t > second.rise->minute && t < second.set->minute;
  };
  const sky::PassList lit = sky::find_passes(kDefaultOrbit, {kKsc, 10, 1440}, {always, sunlit});
  const sky::PassList one =
      sky::find_passes(kDefaultOrbit, {kKsc, 10, 1440}, {dark_in_second, sunlit});
  const sky::PassList shadowed =
      sky::find_passes(kDefaultOrbit, {kKsc, 10, 1440},
                       {always, [](double, const sky::EarthFixedKm&) { return false; }});
  ASSERT_EQ(lit.passes.size(), plain.passes.size());
  for (std::size_t i = 0; i < plain.passes.size(); ++i) {
    EXPECT_TRUE(lit.passes[i].visible) << i;
    EXPECT_EQ(one.passes[i].visible, i == 1) << i;
    EXPECT_FALSE(shadowed.passes[i].visible) << i;
  }
}

TEST(FindPasses, GeostationaryStaysUpOrNeverRises) {
  // At this height an object is above 10 degrees out to about 71 degrees of arc, so even a swing
  // from 28.45 north to 28.45 south, 56.9 degrees, would not take it out of the site's view.
  const sky::TrackModel geo = orbit_from(28.45f, -80.7f, 28.45f, 35785);
  const sky::PassList over_site = sky::find_passes(geo, {kKsc, 10}, {});
  ASSERT_EQ(over_site.outlook, sky::PassOutlook::always_up);
  ASSERT_EQ(over_site.passes.size(), 1u);
  EXPECT_FALSE(over_site.passes[0].rise);
  EXPECT_FALSE(over_site.passes[0].set);
  EXPECT_NEAR(over_site.passes[0].highest.elevation_deg, 90, 0.5);

  // The point opposite the site: latitude negated, longitude -80.7 + 180 = 99.3.
  const sky::PassList far_side = sky::find_passes(geo, {{-28.45, 99.3}, 10}, {});
  EXPECT_EQ(far_side.outlook, sky::PassOutlook::no_pass);
  EXPECT_TRUE(far_side.passes.empty());
}

// The list's bounded work never cuts an orbit above the surface short, however fast its
// track: at its lowest, over the poles at 180 degrees, for ten days.
TEST(FindPasses, NeverCutShortForAnOrbitAboveTheSurface) {
  const sky::Observer observers[] = {{0, 0}, {28.45, -80.7}, {64.8, -147.7}, {89.9, 0}};
  for (const float inclination : {28.45f, 90.0f, 180.0f}) {
    for (const float altitude : {1.0f, 400.0f, 35785.0f}) {
      const sky::TrackModel model = orbit_from(0, 0, inclination, altitude);
      for (const sky::Observer& observer : observers) {
        for (const double span : {sky::kPassSpanMin, sky::kMaxPassSpanMin}) {
          const sky::PassList list = sky::find_passes(model, {observer, 0, span}, {});
          // cut_min holds a minute when the search stopped before the end of its span, so empty
          // means the whole span was covered.
          EXPECT_FALSE(list.cut_min) << inclination << " deg, " << altitude << " km, over "
                                     << observer.lat_deg << ", " << span << " min";
        }
      }
    }
  }
}

// A track faster than the finest step can follow (an inclination of thousands of degrees
// or more winds its latitude round the globe many times a minute) is listed as far as the
// bounded work goes, at most kMaxPassesPerDay passes, each a sound one: finite, in time
// order, its rise and set bracketing a highest point above the minimum elevation.
TEST(FindPasses, ATrackTooFastToFollowIsCutShortSoundly) {
  // The last value is close to the largest float, so angles and rates derived from it must stay
  // finite in double.
  for (const float inclination : {1e4f, 1e8f, 1e30f, 3.4e38f}) {
    for (const double min_elevation : {0.0, 10.0, 89.9}) {
      SCOPED_TRACE(testing::Message() << inclination << " deg, from " << min_elevation << " deg");
      const sky::TrackModel model = orbit_from(28.45f, -80.7f, inclination, 400);
      const sky::PassList list = sky::find_passes(model, {kKsc, min_elevation}, {});
      ASSERT_TRUE(list.cut_min);
      EXPECT_TRUE(std::isfinite(*list.cut_min));
      EXPECT_LE(list.passes.size(), sky::kMaxPassesPerDay);
      EXPECT_NE(list.outlook, sky::PassOutlook::always_up);
      EXPECT_EQ(list.outlook == sky::PassOutlook::passes, !list.passes.empty());
      double previous = -sky::kPassSpanMin;
      for (const sky::Pass& pass : list.passes) {
        // A pass without a rise is bounded by the set before it, one without a set by the minute
        // of the cut. The azimuth of 0 given to such a point passes the range checks.
        const sky::SkyPoint rise = pass.rise.value_or(sky::SkyPoint{previous, min_elevation, 0});
        const sky::SkyPoint set = pass.set.value_or(sky::SkyPoint{*list.cut_min, min_elevation, 0});
        for (const sky::SkyPoint& point : {rise, pass.highest, set}) {
          ASSERT_TRUE(std::isfinite(point.minute) && std::isfinite(point.elevation_deg) &&
                      std::isfinite(point.azimuth_deg));
          EXPECT_GE(point.elevation_deg, min_elevation - 1e-6);
          EXPECT_GE(point.azimuth_deg, 0);
          EXPECT_LT(point.azimuth_deg, 360);
        }
        EXPECT_GE(rise.minute, previous);
        EXPECT_LE(rise.minute, pass.highest.minute);
        EXPECT_LE(pass.highest.minute, set.minute);
        EXPECT_LE(set.minute, *list.cut_min);
        previous = set.minute;
      }
    }
  }
}

TEST(FindPasses, SoundOutcomesForEveryInput) {
  struct Case {
    sky::TrackModel model;
    sky::PassQuery query;
    sky::PassOutlook outlook;
  };
  sky::TrackModel surface = kDefaultOrbit;
  surface.altitude_km = 0;
  sky::TrackModel below = kDefaultOrbit;
  below.altitude_km = -100;
  sky::TrackModel broken = kDefaultOrbit;
  broken.orbit_rate_deg = kNaN;
  // The observer at latitude 70 is out of reach: the track goes no further than 28.45 and is seen
  // above 10 degrees within about 9.8 more, acos(6359 * cos 10 / 6655.3) - 10, so up to latitude
  // 38 or so. At 800 km that arc is about 19 degrees, and a track of inclination 98, which gets
  // within 8 degrees of the pole, is seen there.
  const Case cases[] = {
      {kDefaultOrbit, {kKsc, 90}, sky::PassOutlook::no_pass},
      {kDefaultOrbit, {kKsc, 120}, sky::PassOutlook::no_pass},
      {kDefaultOrbit, {kKsc, kNaN}, sky::PassOutlook::no_pass},
      {kDefaultOrbit, {{kNaN, 0}, 10}, sky::PassOutlook::no_pass},
      {kDefaultOrbit, {{91, 0}, 10}, sky::PassOutlook::no_pass},
      {kDefaultOrbit, {kKsc, 10, 0}, sky::PassOutlook::no_pass},
      {kDefaultOrbit, {{70, 20}, 10}, sky::PassOutlook::no_pass},  // beyond the track's reach
      {kDefaultOrbit, {{90, 0}, 10}, sky::PassOutlook::no_pass},
      {kDefaultOrbit, {kKsc, -90}, sky::PassOutlook::always_up},
      {surface, {kKsc, 10}, sky::PassOutlook::no_orbit},
      {below, {kKsc, 10}, sky::PassOutlook::no_orbit},
      {broken, {kKsc, 10}, sky::PassOutlook::no_orbit},
      {orbit_from(34.6f, -120.7f, 90, 800), {{90, 0}, 10}, sky::PassOutlook::passes},
      {orbit_from(34.6f, -120.7f, 98, 800), {{-90, 0}, 10}, sky::PassOutlook::passes},
      {orbit_from(34.6f, -120.7f, 98, 800), {{-33.9, 151.2}, 10}, sky::PassOutlook::passes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.query.observer.lat_deg << ", " << c.query.observer.lon_deg << " from "
                 << c.query.min_elevation_deg << " deg, " << c.model.altitude_km << " km");
    const sky::PassList list = sky::find_passes(c.model, c.query, {});
    EXPECT_EQ(list.outlook, c.outlook);
    // Passes and always_up must come with at least one pass, the other two outlooks with none.
    EXPECT_EQ(list.passes.empty(),
              c.outlook == sky::PassOutlook::no_pass || c.outlook == sky::PassOutlook::no_orbit);
    test_support::expect_sound_passes(list);
  }
}

}  // namespace
