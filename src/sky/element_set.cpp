#include "sky/element_set.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/basic_date.h"

namespace sky {

namespace {

constexpr std::size_t kElementLineLength = 69;
// A name line is short; anything this long that starts with a line's digit is an element line.
constexpr std::size_t kElementLineAtLeast = 60;
// The two-digit epoch year: 57 to 99 are 1957 to 1999, 00 to 56 are 2000 to 2056.
constexpr int kFirstEpochYearOfCentury = 57;
constexpr double kMaxInclinationDeg = 180.0;
constexpr double kMaxAngleDeg = 360.0;
constexpr std::size_t kQuotedChars = 24;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Columns from 1, both ends included, as the format's description counts them.
struct Columns {
  std::size_t first, last;
  const char* what;
};

// Line 1.
constexpr Columns kCatalogueNumber{3, 7, "the catalogue number"};
constexpr Columns kClassification{8, 8, "the classification"};
constexpr Columns kEpochYear{19, 20, "the epoch's year"};
constexpr Columns kEpochDay{21, 32, "the epoch's day"};
constexpr Columns kMeanMotionDot{34, 43, "the mean motion's first derivative"};
constexpr Columns kMeanMotionDotDot{45, 52, "the mean motion's second derivative"};
constexpr Columns kBstar{54, 61, "the drag term"};
constexpr Columns kEphemerisType{63, 63, "the ephemeris type"};
constexpr Columns kElementNumber{65, 68, "the element set number"};
constexpr std::array<std::size_t, 8> kLine1Blanks{2, 9, 18, 33, 44, 53, 62, 64};
// Line 2.
constexpr Columns kInclination{9, 16, "the inclination"};
constexpr Columns kAscendingNode{18, 25, "the ascending node"};
constexpr Columns kEccentricity{27, 33, "the eccentricity"};
constexpr Columns kArgumentOfPerigee{35, 42, "the argument of perigee"};
constexpr Columns kMeanAnomaly{44, 51, "the mean anomaly"};
constexpr Columns kMeanMotion{53, 63, "the mean motion"};
constexpr Columns kRevolutionNumber{64, 68, "the revolution number"};
constexpr std::array<std::size_t, 7> kLine2Blanks{2, 8, 17, 26, 34, 43, 52};

constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kBstarMantissaDigits = 5;
constexpr int kEccentricityDigits = 7;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
int digit_value(char c) {
  return c - '0';
}
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upper(c);
  return result;
}

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view field(std::string_view line, Columns columns) {
  return line.substr(columns.first - 1, columns.last - columns.first + 1);
}

// A piece of a user's line for a message: printable, short.
std::string quoted(std::string_view text) {
  std::string result = "\"";
  for (char c : text.substr(0, kQuotedChars)) {
    result += (c >= ' ' && c <= '~') ? c : '?';
  }
  if (text.size() > kQuotedChars) result += "...";
  return result + "\"";
}

std::string line_text(int line) {
  return "line " + std::to_string(line) + ": ";
}

std::string columns_text(Columns columns) {
  std::string text = columns.first == columns.last ? "column " + std::to_string(columns.first)
                                                   : "columns " + std::to_string(columns.first) +
                                                         "-" + std::to_string(columns.last);
  return std::string(columns.what) + " (" + text + ")";
}

// Blanks, then digits (at least one).
std::optional<int> whole_number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + digit_value(c);  // at most 7 digits
  }
  return value;
}

// Blanks, a sign where allowed, digits with at most one point among them (at least one
// digit). Every field has few enough digits for the integer and the power of ten to be
// exact, so the quotient is the correctly rounded decimal.
std::optional<double> decimal(std::string_view text, bool sign_allowed) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (sign_allowed && !text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t mantissa = 0;
  int digits = 0;
  int fraction_digits = 0;
  bool point = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (is_digit(c)) {
      mantissa = mantissa * 10 + digit_value(c);
      ++digits;
      if (point) ++fraction_digits;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  const double value =
      static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fraction_digits)];
  return negative ? -value : value;
}

// The format's "-11606-4": a sign or blank, five digits after an implied point (blanks may
// stand before them), the exponent's sign and digit: -0.11606e-4.
std::optional<double> implied_point_exponent(std::string_view text) {
  const char sign = text[0];
  const char exponent_sign = text[6];
  const char exponent_digit = text[7];
  if (sign != ' ' && sign != '-' && sign != '+') return std::nullopt;
  if (exponent_sign != '-' && exponent_sign != '+') return std::nullopt;
  if (!is_digit(exponent_digit)) return std::nullopt;
  const std::optional<int> mantissa = whole_number(text.substr(1, kBstarMantissaDigits));
  if (!mantissa) return std::nullopt;
  // 10^(exponent - 5) as a quotient or a product of exact values.
  const int exponent = (exponent_sign == '-' ? -1 : 1) * digit_value(exponent_digit);
  const int shift = kBstarMantissaDigits - exponent;
  const double magnitude = shift >= 0 ? *mantissa / kPowersOfTen[static_cast<std::size_t>(shift)]
                                      : *mantissa * kPowersOfTen[static_cast<std::size_t>(-shift)];
  return sign == '-' ? -magnitude : magnitude;
}

// Five digits, or the "Alpha-5" form of numbers from 100000: a letter (I and O left out)
// for the ten-thousands from 10, then four digits.
std::optional<int> catalogue_number(std::string_view text) {
  const char lead = text[0];
  if (lead >= 'A' && lead <= 'Z' && lead != 'I' && lead != 'O') {
    const std::optional<int> rest = whole_number(text.substr(1));
    if (!rest || text[1] == ' ') return std::nullopt;
    int letter = 10 + (lead - 'A');
    if (lead > 'I') --letter;
    if (lead > 'O') --letter;
    return letter * 10000 + *rest;
  }
  return whole_number(text);
}

// The digits of columns 1 to 68 with each minus sign as 1, modulo 10.
int checksum_of(std::string_view line) {
  int sum = 0;
  for (char c : line.substr(0, kElementLineLength - 1)) {
    if (is_digit(c)) sum += digit_value(c);
    if (c == '-') ++sum;
  }
  return sum % 10;
}

// The checks every element line shares: its length, its line digit, the blank columns
// between fields and the checksum. Empty when they pass.
template <std::size_t N>
std::string line_shape_fault(std::string_view line, char line_digit,
                             const std::array<std::size_t, N>& blanks) {
  const std::string which = line_digit == '1' ? "the first line" : "the second line";
  if (line.size() != kElementLineLength) {
    return which + " has " + std::to_string(line.size()) + " characters, not " +
           std::to_string(kElementLineLength);
  }
  if (line[0] != line_digit || line[1] != ' ') {
    return which + " must start with \"" + line_digit + " \"";
  }
  for (std::size_t column : blanks) {
    if (line[column - 1] != ' ') {
      return "column " + std::to_string(column) + " must be blank, not " +
             quoted(line.substr(column - 1, 1)) + " (the fields are out of place)";
    }
  }
  return {};
}

std::string checksum_fault(std::string_view line) {
  const char written = line[kElementLineLength - 1];
  if (!is_digit(written)) return "the checksum (column 69) is " + quoted({&written, 1});
  const int computed = checksum_of(line);
  if (digit_value(written) == computed) return {};
  return "the checksum (column 69) is " + std::string(1, written) + ", the line's digits give " +
         std::to_string(computed);
}

std::string not_a_number(std::string_view line, Columns columns) {
  return columns_text(columns) + " is " + quoted(field(line, columns)) + ", not a number";
}

// Empty when the first line is sound; its values go into `set`.
std::string read_line_1(std::string_view line, ElementSet& set) {
  if (std::string fault = line_shape_fault(line, '1', kLine1Blanks); !fault.empty()) return fault;
  const std::optional<int> number = catalogue_number(field(line, kCatalogueNumber));
  if (!number) return not_a_number(line, kCatalogueNumber);
  const char classification = line[kClassification.first - 1];
  if (classification != ' ' && !(upper(classification) >= 'A' && upper(classification) <= 'Z')) {
    return columns_text(kClassification) + " is " + quoted({&classification, 1}) + ", not a letter";
  }
  const std::string_view year_text = field(line, kEpochYear);
  if (!is_digit(year_text[0]) || !is_digit(year_text[1])) return not_a_number(line, kEpochYear);
  const std::optional<double> day = decimal(field(line, kEpochDay), false);
  if (!day) return not_a_number(line, kEpochDay);
  if (!decimal(field(line, kMeanMotionDot), true)) return not_a_number(line, kMeanMotionDot);
  if (!implied_point_exponent(field(line, kMeanMotionDotDot))) {
    return not_a_number(line, kMeanMotionDotDot);
  }
  const std::optional<double> bstar = implied_point_exponent(field(line, kBstar));
  if (!bstar) return not_a_number(line, kBstar);
  const char ephemeris = line[kEphemerisType.first - 1];
  if (ephemeris != ' ' && !is_digit(ephemeris)) return not_a_number(line, kEphemerisType);
  if (trim(field(line, kElementNumber)).size() > 0 && !whole_number(field(line, kElementNumber))) {
    return not_a_number(line, kElementNumber);
  }
  if (std::string fault = checksum_fault(line); !fault.empty()) return fault;

  const int two_digit_year = digit_value(year_text[0]) * 10 + digit_value(year_text[1]);
  const int year =
      two_digit_year >= kFirstEpochYearOfCentury ? 1900 + two_digit_year : 2000 + two_digit_year;
  const std::int32_t new_year = platform::serial_from_date(year, 1, 1);
  const std::int32_t days_in_year = platform::serial_from_date(year + 1, 1, 1) - new_year;
  if (*day < 1.0 || *day >= days_in_year + 1.0) {
    return columns_text(kEpochDay) + " is " + quoted(trim(field(line, kEpochDay))) +
           ", not a day of " + std::to_string(year);
  }
  set.catalogue_number = *number;
  set.epoch_year = year;
  set.epoch_day_of_year = *day;
  set.epoch = UtcMoment{new_year + (*day - 1.0)};
  set.bstar_per_earth_radius = *bstar;
  return {};
}

std::string read_line_2(std::string_view line, ElementSet& set) {
  if (std::string fault = line_shape_fault(line, '2', kLine2Blanks); !fault.empty()) return fault;
  const std::optional<int> number = catalogue_number(field(line, kCatalogueNumber));
  if (!number) return not_a_number(line, kCatalogueNumber);
  struct Angle {
    Columns columns;
    double max_deg;
    double* value;
  };
  const std::array angles{Angle{kInclination, kMaxInclinationDeg, &set.inclination_deg},
                          Angle{kAscendingNode, kMaxAngleDeg, &set.ascending_node_deg},
                          Angle{kArgumentOfPerigee, kMaxAngleDeg, &set.argument_of_perigee_deg},
                          Angle{kMeanAnomaly, kMaxAngleDeg, &set.mean_anomaly_deg}};
  for (const Angle& angle : angles) {
    const std::optional<double> value = decimal(field(line, angle.columns), false);
    if (!value) return not_a_number(line, angle.columns);
    *angle.value = *value;
  }
  const std::string_view eccentricity = field(line, kEccentricity);
  for (char c : eccentricity) {
    if (!is_digit(c)) return not_a_number(line, kEccentricity);
  }
  const std::optional<double> mean_motion = decimal(field(line, kMeanMotion), false);
  if (!mean_motion) return not_a_number(line, kMeanMotion);
  if (trim(field(line, kRevolutionNumber)).size() > 0 &&
      !whole_number(field(line, kRevolutionNumber))) {
    return not_a_number(line, kRevolutionNumber);
  }
  if (std::string fault = checksum_fault(line); !fault.empty()) return fault;

  if (*number != set.catalogue_number) {
    return "the catalogue number " + std::to_string(*number) + " is not the first line's " +
           std::to_string(set.catalogue_number);
  }
  for (const Angle& angle : angles) {
    if (*angle.value > angle.max_deg) {
      return columns_text(angle.columns) + " is " + quoted(trim(field(line, angle.columns))) +
             ", beyond " + std::to_string(static_cast<int>(angle.max_deg)) + " degrees";
    }
  }
  if (*mean_motion <= 0.0) return columns_text(kMeanMotion) + " is 0: no orbit";
  set.eccentricity = *whole_number(eccentricity) / kPowersOfTen[kEccentricityDigits];
  set.mean_motion_rev_per_day = *mean_motion;
  return {};
}

bool starts_element_line(std::string_view line, char line_digit) {
  return !line.empty() && line[0] == line_digit &&
         (line.size() == 1 || line[1] == ' ' || line.size() >= kElementLineAtLeast);
}

std::optional<int> number_choice(std::string_view choice) {
  constexpr std::size_t kMaxDigits = 9;
  if (choice.empty() || choice.size() > kMaxDigits) return std::nullopt;
  for (char c : choice) {
    if (!is_digit(c)) return std::nullopt;
  }
  return whole_number(choice);
}

}  // namespace

ElementSetPicker::ElementSetPicker(std::string_view choice)
    : choice_(trim(choice)), choice_key_(upper(choice_)), choice_number_(number_choice(choice_)) {}

bool ElementSetPicker::feed(std::string_view text) {
  while (error_.empty() && !text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view piece = text.substr(0, end);
    const std::size_t room = kMaxElementTextLine - line_.size();
    line_.append(piece.substr(0, room));
    if (piece.size() > room) line_too_long_ = true;
    if (end == std::string_view::npos) break;
    take_line(line_);
    line_.clear();
    line_too_long_ = false;
    text.remove_prefix(end + 1);
  }
  return error_.empty();
}

void ElementSetPicker::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

void ElementSetPicker::take_line(std::string_view raw) {
  ++line_number_;
  if (line_too_long_) {
    return fail(line_text(line_number_) + "longer than " + std::to_string(kMaxElementTextLine) +
                " characters: not an element set");
  }
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < ' ' && c != '\t' && c != '\r') || byte == 0x7f) {
      return fail(line_text(line_number_) + "holds a control character: not an element set");
    }
  }
  std::string_view line = raw;
  // A byte-order mark, as some editors write at the start of a text file.
  if (line_number_ == 1 && line.starts_with(kByteOrderMark))
    line.remove_prefix(kByteOrderMark.size());
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  const bool blank = trim(line).empty();
  switch (expect_) {
    case Expect::name_or_first:
      if (blank) return;
      if (starts_element_line(line, '2')) {
        return fail(line_text(line_number_) + "a second line without the first line of its set");
      }
      pending_ = ElementSet{};
      pending_.first_line = line_number_;
      if (starts_element_line(line, '1')) return take_element_line(line);
      if (line.substr(0, 2) == "0 ") line.remove_prefix(2);
      pending_.name = trim(line);
      expect_ = Expect::first_after_name;
      return;
    case Expect::first_after_name:
      if (starts_element_line(line, '1')) return take_element_line(line);
      return fail(line_text(line_number_) + "the first line of the set named on line " +
                  std::to_string(pending_.first_line) + " should follow, \"1 ...\", not " +
                  (blank ? std::string("a blank line") : quoted(line)));
    case Expect::second:
      if (starts_element_line(line, '2')) return take_element_line(line);
      return fail(line_text(line_number_) + "the second line of the set on line " +
                  std::to_string(pending_line_1_) + " should follow, \"2 ...\", not " +
                  (blank ? std::string("a blank line") : quoted(line)));
  }
}

void ElementSetPicker::take_element_line(std::string_view line) {
  if (expect_ != Expect::second) {
    pending_line_1_ = line_number_;
    if (std::string fault = read_line_1(line, pending_); !fault.empty()) {
      return fail(line_text(line_number_) + fault);
    }
    expect_ = Expect::second;
    return;
  }
  if (std::string fault = read_line_2(line, pending_); !fault.empty()) {
    return fail(line_text(line_number_) + fault);
  }
  expect_ = Expect::name_or_first;
  take_set(std::move(pending_));
}

void ElementSetPicker::take_set(ElementSet set) {
  ++sets_read_;
  if (!first_) first_ = set;
  if (choice_number_ && set.catalogue_number == *choice_number_ && !by_number_) by_number_ = set;
  if (choice_key_.empty()) return;
  const std::string key = upper(set.name);
  if (key == choice_key_) {
    if (!by_whole_name_) by_whole_name_ = set;
  } else if (key.find(choice_key_) != std::string::npos) {
    ++part_matches_;
    if (part_matches_ <= static_cast<int>(kListedMatches)) {
      if (!listed_matches_.empty()) listed_matches_ += ", ";
      listed_matches_ += set.name + " (" + std::to_string(set.catalogue_number) + ")";
    }
    if (!by_part_of_name_) by_part_of_name_ = std::move(set);
  }
}

PickedElementSet ElementSetPicker::finish() {
  if (error_.empty() && (!line_.empty() || line_too_long_)) {
    take_line(line_);
    line_.clear();
  }
  if (error_.empty() && expect_ == Expect::first_after_name) {
    fail("the text ends after the name on line " + std::to_string(pending_.first_line) +
         ": its set's two lines are missing");
  }
  if (error_.empty() && expect_ == Expect::second) {
    fail("the text ends after line " + std::to_string(pending_line_1_) +
         ", the first line of a set: its second line is missing");
  }
  if (!error_.empty()) return {std::nullopt, error_};
  if (sets_read_ == 0) return {std::nullopt, "the text holds no element set"};
  if (choice_.empty()) return {first_, {}};
  if (by_number_) return {by_number_, {}};
  if (by_whole_name_) return {by_whole_name_, {}};
  if (part_matches_ == 1) return {by_part_of_name_, {}};
  if (part_matches_ > 1) {
    const int unlisted = part_matches_ - static_cast<int>(kListedMatches);
    return {std::nullopt, quoted(choice_) + " matches " + std::to_string(part_matches_) +
                              " objects: " + listed_matches_ +
                              (unlisted > 0 ? " and " + std::to_string(unlisted) + " more" : "")};
  }
  return {std::nullopt, "no object " + std::string(choice_number_ ? "numbered or " : "") +
                            "named " + quoted(choice_) + " among the " +
                            std::to_string(sets_read_) + " element sets"};
}

PickedElementSet pick_element_set(std::string_view text, std::string_view choice) {
  ElementSetPicker picker(choice);
  picker.feed(text);
  return picker.finish();
}

}  // namespace sky
