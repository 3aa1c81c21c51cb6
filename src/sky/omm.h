// The Orbit Mean-Elements Message (CCSDS 502.0-B) as the catalogues publish their general
// perturbations sets in it: the fields an object's values come in, by the names the CSV,
// JSON and XML forms all give them, and one object's values read into an element set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sky/element_set.h"

namespace sky::omm {

enum class Field : std::uint8_t {
  object_name,
  object_id,
  epoch,
  mean_motion,
  eccentricity,
  inclination,
  ra_of_asc_node,
  arg_of_pericenter,
  mean_anomaly,
  ephemeris_type,
  classification_type,
  norad_cat_id,
  element_set_no,
  rev_at_epoch,
  bstar,
  mean_motion_dot,
  mean_motion_ddot,
};
inline constexpr std::size_t kFieldCount = 17;

// The field a key names ("MEAN_MOTION"), exactly as written; none for any other key.
std::optional<Field> field_named(std::string_view key);
std::string_view field_name(Field field);

// The longest value taken, as the longest line of a two-line set.
inline constexpr std::size_t kMaxValue = kMaxElementTextLine;

// One object's values as its text gives them, each with the line it stands on, gathered
// between the object's start and its end. Blanks around a value do not count.
class Object {
 public:
  // A new object, from `line`: every value of the last one is dropped.
  void start(std::int64_t line);
  std::int64_t line() const { return line_; }
  // The field's value begins on `line`; text appended goes to it until the next begin.
  void begin(Field field, std::int64_t line);
  // What lies beyond the longest value is only noted.
  void append(std::string_view text);
  // No value takes text until the next begin.
  void end() { current_ = nullptr; }

  // The values as an element set, or the fault: "line N: ..." naming the field and, where
  // it can, the object.
  std::string read(ElementSet& set) const;

 private:
  struct Value {
    std::string text;  // blanks before it left out
    std::int64_t line = 0;
    bool given = false;
    bool too_long = false;
  };
  const Value& value(Field field) const { return values_[static_cast<std::size_t>(field)]; }

  std::array<Value, kFieldCount> values_;
  Value* current_ = nullptr;
  std::int64_t line_ = 0;
};

// An epoch as ISO 8601 writes it: 2024-06-28T12:00:00.123456 (or the day of the year,
// 2024-180T12:00:00), the seconds' fraction of any length, perhaps a Z. The day of the year
// is the one a two-line set of the same moment gives: the same double. None for any other
// text; any year of four digits is taken.
struct EpochDay {
  int year = 0;
  double day_of_year = 0.0;  // 1.0 is 1 January 00:00 UTC
};
std::optional<EpochDay> epoch_day(std::string_view text);

}  // namespace sky::omm
