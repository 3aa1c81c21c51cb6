// SGP4 against the verification published with its 2006 revision (tests/sky/data/README.md):
// every element set, near-Earth and deep space, at every time of its published run, and the
// fault at the time where a run stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sky/element_set.h"
#include "sky/sgp4.h"

namespace {

const std::string kData = std::string(ZNQ_SOURCE_DIR) + "/tests/sky/data/";
constexpr double kPositionKm = 1e-6;
// The published velocities have 9 decimals: each part rounded by up to 5e-10 km/s.
constexpr double kVelocityKmS = 1e-9;
// The published times have 8 decimals.
constexpr double kTimeMinutes = 1e-8;
constexpr std::size_t kSetColumns = 69;

struct Case {
  std::string line1, line2;
  double start = 0, stop = 0, step = 0;
};

struct PublishedRow {
  double minutes = 0;
  double position[3]{}, velocity[3]{};
};

struct PublishedRun {
  int number = 0;
  std::vector<PublishedRow> rows;
};

// Where a published run stopped: the first time of its run with no row, and the code SGP4
// gives there (python3-sgp4 gives the same; SGP4-VER.TLE's comments name the cases).
struct Stop {
  int number;
  double minutes;
  sky::Sgp4Fault fault;
};
constexpr Stop kStops[] = {
    {22312, 494.2028672, sky::Sgp4Fault::eccentricity_out_of_range},
    {28350, 1560.0, sky::Sgp4Fault::eccentricity_out_of_range},
    {28872, 55.0, sky::Sgp4Fault::decayed},  // below the surface at its epoch already
    {29141, 440.0, sky::Sgp4Fault::decayed},
    {33333, 25.0, sky::Sgp4Fault::semi_latus_rectum_negative},
    {33334, 0.0, sky::Sgp4Fault::perturbed_eccentricity_out_of_range},
    {20413, 1844345.0, sky::Sgp4Fault::decayed},
};

// The sets made up for the error codes are others with their numbers changed and their
// checksums left as they were.
constexpr int kRenumbered[] = {33333, 33334, 33335};

std::vector<std::string> lines_of(const std::string& file) {
  std::ifstream in(kData + file);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string signed_line(std::string line) {
  int sum = 0;
  for (std::size_t i = 0; i + 1 < kSetColumns; ++i) {
    const char c = line[i];
    sum += c >= '0' && c <= '9' ? c - '0' : c == '-';
  }
  line[kSetColumns - 1] = static_cast<char>('0' + sum % 10);
  return line;
}

std::vector<Case> read_cases() {
  std::vector<Case> cases;
  for (const std::string& line : lines_of("SGP4-VER.TLE")) {
    if (line.starts_with("1 ")) {
      cases.push_back({line.substr(0, kSetColumns), "", 0, 0, 0});
    } else if (line.starts_with("2 ") && !cases.empty()) {
      Case& c = cases.back();
      c.line2 = line.substr(0, kSetColumns);
      std::istringstream(line.substr(kSetColumns)) >> c.start >> c.stop >> c.step;
    }
  }
  return cases;
}

std::vector<PublishedRun> read_runs() {
  std::vector<PublishedRun> runs;
  for (const std::string& line : lines_of("tcppver.out")) {
    std::istringstream in(line);
    if (line.find("xx") != std::string::npos) {
      runs.push_back({});
      in >> runs.back().number;
    } else if (!runs.empty()) {
      PublishedRow row;
      if (in >> row.minutes >> row.position[0] >> row.position[1] >> row.position[2] >>
          row.velocity[0] >> row.velocity[1] >> row.velocity[2]) {
        runs.back().rows.push_back(row);
      }
    }
  }
  return runs;
}

// The times of a run as the verification program takes them: the epoch, then from the start
// (a step before it, when it is not 0, so that the start comes first) on to the stop.
std::vector<double> run_times(const Case& c) {
  std::vector<double> times{0.0};
  double t = std::fabs(c.start) > kTimeMinutes ? c.start - c.step : c.start;
  while (t < c.stop) {
    t += c.step;
    if (t > c.stop) t = c.stop;
    times.push_back(t);
  }
  return times;
}

sky::Sgp4 model_of(Case c) {
  for (int number : kRenumbered) {
    if (std::stoi(c.line1.substr(2, 5)) == number) {
      c.line1 = signed_line(c.line1);
      c.line2 = signed_line(c.line2);
    }
  }
  const sky::PickedElementSet picked = sky::pick_element_set(c.line1 + "\n" + c.line2 + "\n", "");
  EXPECT_TRUE(picked.set) << picked.error;
  return sky::Sgp4(picked.set.value_or(sky::ElementSet{}));
}

// The stop of a run among its times, if it has one.
const Stop* stop_of(int number, const std::vector<double>& times, std::size_t& index) {
  for (const Stop& stop : kStops) {
    for (std::size_t i = 0; i < times.size() && stop.number == number; ++i) {
      if (std::fabs(times[i] - stop.minutes) < kTimeMinutes) {
        index = i;
        return &stop;
      }
    }
  }
  return nullptr;
}

double distance(const double (&a)[3], double x, double y, double z) {
  return std::hypot(a[0] - x, a[1] - y, a[2] - z);
}

TEST(Sgp4Verification, EveryPublishedRunAgreesToTheMillimetreAndStopsWhereItStopped) {
  const std::vector<Case> cases = read_cases();
  const std::vector<PublishedRun> runs = read_runs();
  ASSERT_FALSE(cases.empty());
  ASSERT_EQ(cases.size(), runs.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const PublishedRun& run = runs[k];
    SCOPED_TRACE(c.line1);
    ASSERT_EQ(std::stoi(c.line1.substr(2, 5)), run.number);
    const sky::Sgp4 model = model_of(c);
    const std::vector<double> times = run_times(c);
    std::size_t stop_index = 0;
    const Stop* stop = stop_of(run.number, times, stop_index);
    // A run that stops at its epoch still shows the epoch's row, with the state the set
    // before it left: that row says nothing.
    const std::size_t compared = stop != nullptr ? stop_index : times.size();
    ASSERT_EQ(run.rows.size(), std::max<std::size_t>(compared, 1));
    for (std::size_t i = 0; i < compared; ++i) {
      const PublishedRow& row = run.rows[i];
      ASSERT_NEAR(row.minutes, times[i], kTimeMinutes);
      const sky::Sgp4Position at = model.at_minutes_since_epoch(row.minutes);
      ASSERT_EQ(at.fault, sky::Sgp4Fault::none) << row.minutes << " minutes";
      const sky::TemeState& s = at.state;
      EXPECT_LE(distance(row.position, s.x_km, s.y_km, s.z_km), kPositionKm)
          << row.minutes << " minutes";
      EXPECT_LE(distance(row.velocity, s.vx_km_s, s.vy_km_s, s.vz_km_s), kVelocityKmS)
          << row.minutes << " minutes";
    }
    if (stop != nullptr) {
      EXPECT_EQ(model.at_minutes_since_epoch(times[stop_index]).fault, stop->fault)
          << times[stop_index] << " minutes";
    }
  }
}

TEST(Sgp4Verification, ADeepSpacePositionDoesNotDependOnTheCallsBeforeIt) {
  // The resonance is integrated from the epoch on every call, forward or back: a model asked
  // in any order answers as a new one does.
  const double times[] = {2880.0, -1440.0, 719.0, 2880.0, 0.0, 721.0, -1440.0, 10000.0, 1.0};
  for (const Case& c : read_cases()) {
    const sky::Sgp4 model = model_of(c);
    if (!model.deep_space()) continue;
    SCOPED_TRACE(c.line1);
    for (double t : times) {
      const sky::Sgp4Position again = model.at_minutes_since_epoch(t);
      const sky::Sgp4Position fresh = model_of(c).at_minutes_since_epoch(t);
      ASSERT_EQ(again.fault, fresh.fault) << t;
      const sky::TemeState &a = again.state, &f = fresh.state;
      EXPECT_TRUE(a.x_km == f.x_km && a.y_km == f.y_km && a.z_km == f.z_km &&
                  a.vx_km_s == f.vx_km_s && a.vy_km_s == f.vy_km_s && a.vz_km_s == f.vz_km_s)
          << t;
    }
  }
}

}  // namespace
