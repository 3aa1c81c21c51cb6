/*
 * Checks the table kFields against the MissionState record it describes. The number of members is
 * worked out at compile time and compared with the table's size, and names and members are tested
 * for repeats. The other tests look fields up by name and compare their printed text with the
 * expected form.
 */
#include "mission/mission_state_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <set>
#include <string>

namespace {

// Converts to any member type, so that brace initialisation counts the record's members.
struct AnyValue {
  template <class T>
  operator T() const;  // NOLINT: only named in unevaluated initialisers
};

// Adds one AnyValue at a time until T can no longer be brace-initialised; the number given so far
// is the count. For a struct of two members, one and two values are accepted and three are not, so
// the answer is 2. T has to be an aggregate.
template <class T, class... Given>
constexpr std::size_t member_count() {
  if constexpr (requires { T{Given{}..., AnyValue{}}; }) {
    return member_count<T, Given..., AnyValue>();
  } else {
    return sizeof...(Given);
  }
}

TEST(FieldTable, HoldsEveryMemberOnceUnderItsOwnName) {
  // Equal sizes alone would allow one member listed twice and another left out; the loops below
  // rule that out.
  EXPECT_EQ(std::size(mission::kFields), member_count<mission::MissionState>());
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < std::size(mission::kFields); ++i) {
    const mission::Field& field = mission::kFields[i];
    EXPECT_TRUE(names.insert(field.name).second) << field.name;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(mission::kFields[j].member == field.member) << field.name;
    }
  }
}

TEST(FieldTable, FindsFieldsByName) {
  ASSERT_TRUE(mission::field_named("step_count").has_value());
  EXPECT_TRUE(mission::field_named("step_count")->member ==
              mission::FieldMember(&mission::MissionState::step_count));
  // A leading part of step_count, which shows that only a whole name matches.
  EXPECT_FALSE(mission::field_named("step").has_value());
}

TEST(FieldText, NumbersTextsAndFlags) {
  mission::MissionState s;
  s.saved_keyboard_status = 32;
  s.id_text = "A B";
  s.on_orbit = true;
  // Fractions print with nine significant digits, enough to tell any two singles apart: the single
  // nearest 296.32 shows as 296.320007.
  s.altitude_km = 296.32f;
  s.sub_lat_deg = -0.0f;
  s.met_total_min = static_cast<float>(100.1);  // a typed fraction, kept as a single
  s.step_count = 24159191039.0;                 // an exact count past 2^24
  s.catch_up_target_min = 16777217;
  s.launch_date_serial = -53688;
  s.met_zero_utc_s = 123456789012345680.0;  // whole, but past the exact digits of a double
  s.velocity_kmh = -std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"saved_keyboard_status", "32"},
      {"id_text", "A B"},
      {"on_orbit", "1"},
      {"catching_up", "0"},
      {"altitude_km", "296.320007"},
      {"sub_lat_deg", "-0"},
      {"met_total_min", "100.099998"},
      {"step_count", "24159191039"},
      {"catch_up_target_min", "16777217"},
      {"launch_date_serial", "-53688"},
      {"met_zero_utc_s", "1.23456789e+17"},
      {"velocity_kmh", "-inf"},
      {"heading", ""},
  };
  // Two rows, catching_up and heading, were not set above and show the text of a fresh record's
  // values.
  for (const auto& c : cases) {
    EXPECT_EQ(mission::field_text(s, mission::field_named(c.name).value()), c.text) << c.name;
  }
}

}  // namespace
