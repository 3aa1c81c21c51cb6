/*
 * Turns the texts of one object's OMM fields into an ElementSet or a one-line fault. The values
 * are gathered through start(), begin() and append() and stay text until read(), so that a fault
 * can quote a value and name its line. read() takes the name, the catalogue number, the epoch and
 * the bounded values in that order, then checks the optional ones, and stops at the first fault.
 * The number and date parsers below it take a text whole or refuse it.
 */
#include "sky/omm.h"

#include <cmath>
#include <utility>

#include "platform/decimal_text.h"
#include "platform/number_text.h"
#include "sky/element_text.h"

namespace sky::omm {

namespace {

using platform::joined;

// In the order of Field, whose values index this table in both directions: a field added or moved
// there needs the same change here.
constexpr std::array<std::string_view, kFieldCount> kFieldNames{
    "OBJECT_NAME",     "OBJECT_ID",           "EPOCH",
    "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
    "RA_OF_ASC_NODE",  "ARG_OF_PERICENTER",   "MEAN_ANOMALY",
    "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO",  "REV_AT_EPOCH",        "BSTAR",
    "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"};

constexpr int kSecondsPerDay = 86400;
// Digits of a second's fraction taken exactly: with the seconds of a year before them they
// stay below 2^53. Further digits, below 10 ns, are left out.
constexpr int kExactFractionDigits = 8;
// A catalogue number has at most nine digits, as a choice by number does.
constexpr std::size_t kMaxCatalogueDigits = 9;
constexpr std::size_t kMaxCountDigits = 9;
constexpr double kMaxMeanMotionRevPerDay = 100.0;  // two digits before the point, as a set's
constexpr double kMaxBstarSize = 1e9;              // a set's five digits and exponent digit

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;  // the blanks before it were never kept
}

// Digits, at least one and at most `max_digits`.
std::optional<std::int64_t> whole_value(std::string_view text, std::size_t max_digits) {
  // The length is tested before the digits are added up, leading zeros included; with nine allowed
  // the value is at most 999999999, which fits an int as well.
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A sign, digits with at most one point among them (at least one digit), an exponent: the
// forms "-.11606E-4" and JSON's numbers alike. Finite values only.
std::optional<double> number_value(std::string_view text) {
  std::size_t at = 0;
  // Moves `at` past a run of digits and gives the run's length, so that zero tells a missing
  // mantissa or exponent.
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return at - from;
  };
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::size_t mantissa_digits = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    mantissa_digits += digits();
  }
  // ".5" and "5." have a digit and pass; "." and "-" have none.
  if (mantissa_digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (digits() == 0) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  const double value = platform::decimal_to_double(text);
  // A text of the right form can still be too large for a double, as 1e999 is.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Exactly `count` digits from `at`, no sign or blank among them. None when the text ends too soon,
// so a caller need not test the length first.
std::optional<int> fixed_digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!is_digit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool holds_control(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A tab passes, and so do bytes from 0x80 up, which UTF-8 names may hold.
    if ((byte < ' ' && c != '\t') || byte == 0x7f) return true;
  }
  return false;
}

}  // namespace

std::optional<Field> field_named(std::string_view key) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (kFieldNames[i] == key) return static_cast<Field>(i);
  }
  return std::nullopt;
}

std::string_view field_name(Field field) {
  return kFieldNames[static_cast<std::size_t>(field)];
}

std::optional<EpochDay> epoch_day(std::string_view text) {
  static constexpr std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (text.ends_with('Z')) text.remove_suffix(1);
  const std::optional<int> year = fixed_digits(text, 0, 4);
  if (!year || text.size() < 5 || text[4] != '-') return std::nullopt;
  // The full Gregorian rule (2000 is a leap year, 1900 is not), since any four-digit year comes
  // through here; read() limits the years afterwards.
  const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
  const auto days_in_month = [leap](int month) {
    return kMonthDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
  };
  int day = 0;
  std::size_t at = 5;
  // The ninth character tells the two forms apart: in 2024-06-28T12:00:00 it is the first digit of
  // the day of the month.
  if (text.size() > 8 && text[8] == 'T') {  // 2024-180T...
    const std::optional<int> ordinal = fixed_digits(text, 5, 3);
    if (!ordinal || *ordinal < 1 || *ordinal > (leap ? 366 : 365)) return std::nullopt;
    day = *ordinal;
    at = 8;
  } else {
    const std::optional<int> month = fixed_digits(text, 5, 2);
    const std::optional<int> month_day = fixed_digits(text, 8, 2);
    // A month_day that was read means the text has at least ten characters, so text[7] may be
    // looked at; keep that test after the first two.
    if (!month || !month_day || text[7] != '-' || *month < 1 || *month > 12) return std::nullopt;
    if (*month_day < 1 || *month_day > days_in_month(*month)) return std::nullopt;
    // For 2024-06-28 the months before June give 31 + 29 + 31 + 30 + 31 = 152, and the 28 days
    // make it day 180.
    for (int earlier = 1; earlier < *month; ++earlier) day += days_in_month(earlier);
    day += *month_day;
    at = 10;
  }
  // "T12:00:00" is nine characters, so once the size has passed, the separators can be read.
  if (text.size() < at + 9 || text[at] != 'T' || text[at + 3] != ':' || text[at + 6] != ':') {
    return std::nullopt;
  }
  const std::optional<int> hours = fixed_digits(text, at + 1, 2);
  const std::optional<int> minutes = fixed_digits(text, at + 4, 2);
  const std::optional<int> seconds = fixed_digits(text, at + 7, 2);
  // A leap second, written as 60, is refused too.
  if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) {
    return std::nullopt;
  }
  at += 9;
  std::int64_t fraction = 0;
  std::int64_t scale = 1;
  if (at < text.size()) {
    if (text[at] != '.' || at + 1 == text.size()) return std::nullopt;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
      if (!is_digit(text[i])) return std::nullopt;
      // Digits after the eighth must still be digits, but they are cut off without rounding.
      if (i - at <= kExactFractionDigits) {
        fraction = fraction * 10 + (text[i] - '0');
        scale *= 10;
      }
    }
  }
  // The day and its fraction as one quotient of exact values: rounded once, as a set's
  // decimal day is read.
  const std::int64_t second_of_year =
      std::int64_t{day} * kSecondsPerDay + *hours * 3600 + *minutes * 60 + *seconds;
  // The day counts from 1 and is not reduced: noon on 28 June 2024 is 180 * 86400 + 43200 =
  // 15595200 seconds, which over 86400 gives 180.5. Adding a separately rounded fraction to the
  // day could differ in the last bit.
  const double day_of_year = static_cast<double>(second_of_year * scale + fraction) /
                             static_cast<double>(std::int64_t{kSecondsPerDay} * scale);
  return EpochDay{*year, day_of_year};
}

// Resetting current_ makes text that comes before the first begin() go nowhere. A value keeps its
// old line number, which is not used until the value has begun again.
void Object::start(std::int64_t line) {
  for (Value& value : values_) {
    value.text.clear();
    value.given = false;
    value.too_long = false;
  }
  current_ = nullptr;
  line_ = line;
}

// A field begun twice in one object keeps the last value and its line; the earlier text is
// dropped.
void Object::begin(Field field, std::int64_t line) {
  current_ = &values_[static_cast<std::size_t>(field)];
  current_->text.clear();
  current_->line = line;
  current_->given = true;
  current_->too_long = false;
}

void Object::append(std::string_view text) {
  if (current_ == nullptr) return;
  // A value may come in several pieces, so blanks are dropped at the front until a first character
  // is kept. Later blanks stay, and count towards the limit, until trimmed() takes the trailing
  // ones off at reading.
  if (current_->text.empty()) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  }
  // With 150 characters held the room is 10: a piece of 12 adds its first 10 and marks the value
  // too long.
  const std::size_t room = kMaxValue - std::min(kMaxValue, current_->text.size());
  if (text.size() > room) current_->too_long = true;
  current_->text.append(text.substr(0, room));
}

// `set` is complete only when the returned text is empty; after a fault it holds whatever was read
// before it.
std::string Object::read(ElementSet& set) const {
  set = ElementSet{};
  set.first_line = line_;
  // What messages call the object. It becomes the quoted name, or without one "object 5" once the
  // number 5 is read, so a fault in the number itself can still say "the object".
  std::string label = "the object";
  // "line N: FIELD of OBJECT is ..." on the value's line, or the object's when it has none.
  const auto fault = [&](Field field, std::string_view what) {
    const Value& v = value(field);
    return joined({"line ", v.given ? v.line : line_, ": ", field_name(field), " of ", label,
                   " is ", quoted_text(trimmed(v.text)), what});
  };
  // The value, or a fault when it is missing or too long.
  std::string missing;
  // When it gives none it has put the message in `missing`, which the caller then returns.
  const auto text_of = [&](Field field) -> std::optional<std::string_view> {
    const Value& v = value(field);
    const std::string_view text = trimmed(v.text);
    if (text.empty()) {
      missing = joined({"line ", line_, ": ", label, " has no ", field_name(field)});
      return std::nullopt;
    }
    if (v.too_long) {
      missing = joined({"line ", v.line, ": ", field_name(field), " of ", label, " is longer than ",
                        kMaxValue, " characters"});
      return std::nullopt;
    }
    return text;
  };

  // The name may be absent, so it does not go through text_of(). It comes first because the later
  // messages use it.
  const Value& name = value(Field::object_name);
  if (name.too_long) {
    return joined({"line ", name.line, ": OBJECT_NAME is longer than ", kMaxValue, " characters"});
  }
  if (holds_control(name.text)) {
    return joined({"line ", name.line, ": OBJECT_NAME holds a control character"});
  }
  set.name = trimmed(name.text);
  if (!set.name.empty()) label = quoted_text(set.name);

  const std::optional<std::string_view> number = text_of(Field::norad_cat_id);
  if (!number) return missing;
  const std::optional<std::int64_t> catalogue = whole_value(*number, kMaxCatalogueDigits);
  if (!catalogue) return fault(Field::norad_cat_id, ", not a catalogue number");
  set.catalogue_number = static_cast<int>(*catalogue);
  if (set.name.empty()) label = joined({"object ", set.catalogue_number});

  const std::optional<std::string_view> epoch = text_of(Field::epoch);
  if (!epoch) return missing;
  const std::optional<EpochDay> day = epoch_day(*epoch);
  if (!day) return fault(Field::epoch, ", not a moment (2024-06-28T12:00:00.123456)");
  if (day->year < kFirstEpochYear || day->year > kLastEpochYear) {
    return fault(Field::epoch,
                 joined({", not a moment from ", kFirstEpochYear, " to ", kLastEpochYear}));
  }
  set.epoch_year = day->year;
  set.epoch_day_of_year = day->day_of_year;
  set.epoch = epoch_moment(day->year, day->day_of_year);

  // The values SGP4 takes, each within what a two-line set can hold.
  struct Bounded {
    Field field;
    double ElementSet::*value;
    double low, high;
    bool high_included;
    const char* beyond;
  };
  // The order here decides which of several faulty values is reported. The low ends are included;
  // high_included lets 180 and 360 degrees pass, while an eccentricity of 1 is refused.
  const Bounded bounded[] = {
      {Field::mean_motion, &ElementSet::mean_motion_rev_per_day, 0.0, kMaxMeanMotionRevPerDay,
       false, ", not within 0 to 100 revolutions a day"},
      {Field::eccentricity, &ElementSet::eccentricity, 0.0, 1.0, false,
       ", not within 0 to 1 (1 excluded)"},
      {Field::inclination, &ElementSet::inclination_deg, 0.0, 180.0, true,
       ", not within 0 to 180 degrees"},
      {Field::ra_of_asc_node, &ElementSet::ascending_node_deg, 0.0, 360.0, true,
       ", not within 0 to 360 degrees"},
      {Field::arg_of_pericenter, &ElementSet::argument_of_perigee_deg, 0.0, 360.0, true,
       ", not within 0 to 360 degrees"},
      {Field::mean_anomaly, &ElementSet::mean_anomaly_deg, 0.0, 360.0, true,
       ", not within 0 to 360 degrees"},
      {Field::bstar, &ElementSet::bstar_per_earth_radius, -kMaxBstarSize, kMaxBstarSize, false,
       ", beyond 1e9 in size"},
  };
  for (const Bounded& b : bounded) {
    const std::optional<std::string_view> text = text_of(b.field);
    if (!text) return missing;
    const std::optional<double> read = number_value(*text);
    if (!read) return fault(b.field, ", not a number");
    // Zero would pass the table's low bound, so it is refused before that test; a negative motion
    // gets this message too.
    if (b.field == Field::mean_motion && *read <= 0.0) return fault(b.field, ": no orbit");
    const bool within = *read >= b.low && (b.high_included ? *read <= b.high : *read < b.high);
    if (!within) return fault(b.field, b.beyond);
    set.*b.value = *read;
  }

  // The rest need not be given, but what is given must be of its kind.
  for (const Field field : {Field::ephemeris_type, Field::element_set_no, Field::rev_at_epoch,
                            Field::mean_motion_dot, Field::mean_motion_ddot}) {
    // Absent or blank is no fault here, so text_of() below can fail only on a value that is too
    // long.
    if (trimmed(value(field).text).empty()) continue;
    const std::optional<std::string_view> text = text_of(field);
    if (!text) return missing;
    const bool derivative = field == Field::mean_motion_dot || field == Field::mean_motion_ddot;
    if (derivative && !number_value(*text)) return fault(field, ", not a number");
    // These are checked and then dropped, as ElementSet has no place for them. A sign is not
    // taken: "999" passes, "-1" does not.
    if (!derivative && !whole_value(*text, kMaxCountDigits)) {
      return fault(field, ", not a whole number");
    }
  }
  return {};
}

}  // namespace sky::omm
