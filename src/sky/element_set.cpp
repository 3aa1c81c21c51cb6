#include "sky/element_set.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "platform/basic_date.h"
#include "platform/basic_format.h"
#include "platform/number_text.h"
#include "sky/element_text.h"
#include "sky/omm_csv.h"
#include "sky/omm_document.h"

namespace sky {

namespace {

using platform::joined;

constexpr std::size_t kElementLineLength = 69;
// A name line is short; anything this long that starts with a line's digit is an element line.
constexpr std::size_t kElementLineAtLeast = 60;
// The two-digit epoch year: 57 to 99 are 1957 to 1999, 00 to 56 are 2000 to 2056.
constexpr int kFirstEpochYearOfCentury = 57;
constexpr double kMaxInclinationDeg = 180.0;
constexpr double kMaxAngleDeg = 360.0;
// These bytes lie above 0x7f, so the control-character test in take_line() lets them through
// before they are stripped.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Columns from 1, both ends included, as the format's description counts them.
struct Columns {
  std::size_t first, last;
  // A phrase with its article, which columns_text() sets into messages: "the drag term (columns
  // 54-61)".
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
// The mean motion ends at column 63 and the revolution number starts at 64 with no blank between
// them, so the list stops at 52.
constexpr std::array<std::size_t, 7> kLine2Blanks{2, 8, 17, 26, 34, 43, 52};

// Indexed without a range check. The longest decimal field has 12 columns, so at most 11 digits
// follow its point, and the implied exponent form needs at most 5 + 9 = 14. A wider field would
// need a longer table.
constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// The mean motion's second derivative has the same eight-column form and is read with this count
// too.
constexpr int kBstarMantissaDigits = 5;
// Must equal the width of kEccentricity, columns 27 to 33, since the point before those digits is
// only implied.
constexpr int kEccentricityDigits = 7;

// Plain comparisons stay defined for bytes above 0x7f where char is signed; std::isdigit would
// need a cast to unsigned char first.
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
int digit_value(char c) {
  return c - '0';
}
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The result points into the argument's storage and must not outlive it. Text of blanks only gives
// an empty view.
std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view field(std::string_view line, Columns columns) {
  // {19, 20} becomes substr(18, 2). substr throws when the start lies past the end, so the line's
  // length must be checked before any field is taken.
  return line.substr(columns.first - 1, columns.last - columns.first + 1);
}

unsigned char byte_at(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

bool is_continuation_byte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character the text starts with, or 0: no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
std::size_t utf8_length(std::string_view text) {
  const unsigned char lead = byte_at(text, 0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte_at(text, 1) < second_low || byte_at(text, 1) > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!is_continuation_byte(byte_at(text, i))) return 0;
  }
  return length;
}

// C0, DEL, and C1 (U+0080 to U+009F, written C2 80 to C2 9F).
bool is_control(std::string_view character) {
  const unsigned char lead = byte_at(character, 0);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  return character.size() == 2 && lead == 0xC2 && byte_at(character, 1) < 0xA0;
}

std::string columns_text(Columns columns) {
  if (columns.first == columns.last) return joined({columns.what, " (column ", columns.first, ")"});
  return joined({columns.what, " (columns ", columns.first, "-", columns.last, ")"});
}

// Blanks, then digits (at least one).
std::optional<int> whole_number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Blanks alone are not a number; a field that may be blank has to be tested for that before it
  // comes here.
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    // Blanks are skipped only at the front, so "12 4" and "124 " both end here.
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
  // The sign is looked for after the blanks: "  -.5" is read, while "-  .5" fails in the loop at
  // the blank behind the sign.
  if (sign_allowed && !text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The point is left out of the number and only its place is counted: "264.51782528" gives the
  // mantissa 26451782528 with 8 fraction digits, and the value is 26451782528 / 1e8.
  std::int64_t mantissa = 0;
  int digits = 0;
  int fraction_digits = 0;
  bool point = false;
  for (char c : text) {
    // A second point fails this test, is not a digit either, and so makes the text invalid.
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
  // Blank text, a lone sign and a lone point all get here without a digit.
  if (digits == 0) return std::nullopt;
  const double value =
      static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fraction_digits)];
  return negative ? -value : value;
}

// The format's "-11606-4": a sign or blank, five digits after an implied point (blanks may
// stand before them), the exponent's sign and digit: -0.11606e-4.
std::optional<double> implied_point_exponent(std::string_view text) {
  // The positions are fixed, so the text must have eight characters, as columns 45-52 and 54-61
  // do: sign, five digits, exponent sign, exponent digit.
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
  // For "-11606-4" the exponent is -4 and the shift 9, so 11606 / 1e9 = 0.000011606 before the
  // sign. For " 12345+7" the shift is -2 and 12345 * 1e2 = 1234500.
  const int shift = kBstarMantissaDigits - exponent;
  const double magnitude = shift >= 0 ? *mantissa / kPowersOfTen[static_cast<std::size_t>(shift)]
                                      : *mantissa * kPowersOfTen[static_cast<std::size_t>(-shift)];
  return sign == '-' ? -magnitude : magnitude;
}

// Five digits, or the "Alpha-5" form of numbers from 100000: a letter (I and O left out)
// for the ten-thousands from 10, then four digits.
std::optional<int> catalogue_number(std::string_view text) {
  const char lead = text[0];
  // I, O and lower-case letters fall through to whole_number(), which refuses them.
  if (lead >= 'A' && lead <= 'Z' && lead != 'I' && lead != 'O') {
    const std::optional<int> rest = whole_number(text.substr(1));
    // whole_number() skips leading blanks and would read "A  12" as 100012, so a blank right after
    // the letter is refused here.
    if (!rest || text[1] == ' ') return std::nullopt;
    int letter = 10 + (lead - 'A');
    if (lead > 'I') --letter;
    if (lead > 'O') --letter;
    return letter * 10000 + *rest;
  }
  // Leading blanks are allowed here, so "  694" and "00694" are the same object.
  return whole_number(text);
}

// The digits of columns 1 to 68 with each minus sign as 1, modulo 10.
int checksum_of(std::string_view line) {
  int sum = 0;
  // Letters, points, blanks and plus signs add nothing. The text "-11606-4" adds 1 + 1 + 1 + 6 + 0
  // + 6 + 1 + 4 = 20.
  for (char c : line.substr(0, kElementLineLength - 1)) {
    if (is_digit(c)) sum += digit_value(c);
    if (c == '-') ++sum;
  }
  return sum % 10;
}

// How a field is read, each kind in one place.
enum class FieldKind {
  catalogue,         // five digits or the Alpha-5 form
  letter_or_blank,   // the classification
  digits,            // digits only, no blanks
  decimal,           // blanks, digits with at most one point
  signed_decimal,    // the same with a sign
  implied_exponent,  // "-11606-4"
  digit_or_blank,    // the ephemeris type
  optional_number,   // blank, or blanks and digits
};

// One row of a line's table. element_line_fault() stores the value of row i in values[i], so a
// row's place in its table is also the index of its value.
struct Field {
  Columns columns;
  FieldKind kind;
};

// Line 1's fields and line 2's, each in the order their faults are reported.
constexpr std::array kLine1Fields{
    Field{kCatalogueNumber, FieldKind::catalogue},
    Field{kClassification, FieldKind::letter_or_blank},
    Field{kEpochYear, FieldKind::digits},
    Field{kEpochDay, FieldKind::decimal},
    Field{kMeanMotionDot, FieldKind::signed_decimal},
    Field{kMeanMotionDotDot, FieldKind::implied_exponent},
    Field{kBstar, FieldKind::implied_exponent},
    Field{kEphemerisType, FieldKind::digit_or_blank},
    Field{kElementNumber, FieldKind::optional_number},
};
// These indexes follow the rows of kLine1Fields: 1 is the classification, 4 and 5 the two
// derivatives, which are checked but not kept. A row added or moved above one of them needs new
// numbers here.
enum Line1Value : std::size_t { kLine1Catalogue, kLine1Year = 2, kLine1Day, kLine1Bstar = 6 };
// The eccentricity stands between the node and the perigee in the text but comes after the mean
// anomaly here, so that the four angles have neighbouring indexes and read_line_2() can check them
// in one loop.
constexpr std::array kLine2Fields{
    Field{kCatalogueNumber, FieldKind::catalogue},
    Field{kInclination, FieldKind::decimal},
    Field{kAscendingNode, FieldKind::decimal},
    Field{kArgumentOfPerigee, FieldKind::decimal},
    Field{kMeanAnomaly, FieldKind::decimal},
    Field{kEccentricity, FieldKind::digits},
    Field{kMeanMotion, FieldKind::decimal},
    Field{kRevolutionNumber, FieldKind::optional_number},
};
// The angles after the first are reached as kLine2FirstAngle plus 1, 2 or 3, so these values must
// follow the rows of kLine2Fields.
enum Line2Value : std::size_t {
  kLine2Catalogue,
  kLine2FirstAngle,  // the inclination, the node, the argument of perigee, the mean anomaly
  kLine2Eccentricity = 5,
  kLine2MeanMotion,
};
// Paired by position with the four angle rows that start at kLine2FirstAngle.
constexpr std::array kLine2AnglesMaxDeg{kMaxInclinationDeg, kMaxAngleDeg, kMaxAngleDeg,
                                        kMaxAngleDeg};

// The field's value (0 for one that is checked only), or none when the text is not of its
// kind.
std::optional<double> field_value(std::string_view text, FieldKind kind) {
  switch (kind) {
    case FieldKind::catalogue: {
      const std::optional<int> number = catalogue_number(text);
      if (!number) return std::nullopt;
      // Each kind shares the double result. Numbers of this size are exact in a double, so the
      // cast back to int in the line readers loses nothing.
      return *number;
    }
    case FieldKind::letter_or_blank: {
      // A lower-case classification letter is accepted as well.
      const char c = upper(text[0]);
      if (c != ' ' && !(c >= 'A' && c <= 'Z')) return std::nullopt;
      return 0.0;
    }
    case FieldKind::digits:
      // The digits are tested first because whole_number() alone would skip leading blanks and let
      // an eccentricity with missing digits through. After this loop it can't fail on a field at
      // least one column wide, so its result is dereferenced without a test.
      for (char c : text) {
        if (!is_digit(c)) return std::nullopt;
      }
      return *whole_number(text);
    case FieldKind::decimal:
      return decimal(text, false);
    case FieldKind::signed_decimal:
      return decimal(text, true);
    case FieldKind::implied_exponent:
      return implied_point_exponent(text);
    case FieldKind::digit_or_blank:
      if (text[0] != ' ' && !is_digit(text[0])) return std::nullopt;
      return 0.0;
    case FieldKind::optional_number:
      // The field may be blank as a whole; otherwise its digits must run to its last column, since
      // a trailing blank makes whole_number() fail.
      if (!trim(text).empty() && !whole_number(text)) return std::nullopt;
      return 0.0;
  }
  return std::nullopt;
}

// The checks every element line shares: its length, its line digit, the blank columns
// between fields, each field's form and the checksum. Empty when they pass; the fields'
// values go into `values`, one for each field.
std::string element_line_fault(std::string_view line, const char& line_digit,
                               std::span<const std::size_t> blanks, std::span<const Field> fields,
                               std::span<double> values) {
  const std::string_view which = line_digit == '1' ? "the first line" : "the second line";
  if (line.size() != kElementLineLength) {
    return joined({which, " has ", line.size(), " characters, not ", kElementLineLength});
  }
  if (line[0] != line_digit || line[1] != ' ') {
    return joined({which, " must start with \"", std::string_view(&line_digit, 1), " \""});
  }
  for (std::size_t column : blanks) {
    if (line[column - 1] != ' ') {
      return joined({"column ", column, " must be blank, not ",
                     quoted_text(line.substr(column - 1, 1)), " (the fields are out of place)"});
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::optional<double> value = field_value(field(line, fields[i].columns), fields[i].kind);
    if (!value) {
      const bool letter = fields[i].kind == FieldKind::letter_or_blank;
      return joined({columns_text(fields[i].columns), " is ",
                     quoted_text(field(line, fields[i].columns)),
                     letter ? ", not a letter" : ", not a number"});
    }
    values[i] = *value;
  }
  const char written = line[kElementLineLength - 1];
  if (!is_digit(written)) {
    return joined({"the checksum (column 69) is ", quoted_text(std::string_view(&written, 1))});
  }
  const int computed = checksum_of(line);
  if (digit_value(written) == computed) return {};
  return joined({"the checksum (column 69) is ", std::string_view(&written, 1),
                 ", the line's digits give ", computed});
}

// Empty when the first line is sound; its values go into `set`.
std::string read_line_1(std::string_view line, ElementSet& set) {
  std::array<double, kLine1Fields.size()> values{};
  if (std::string fault = element_line_fault(line, '1', kLine1Blanks, kLine1Fields, values);
      !fault.empty()) {
    return fault;
  }
  const auto two_digit_year = static_cast<int>(values[kLine1Year]);
  const int year =
      two_digit_year >= kFirstEpochYearOfCentury ? 1900 + two_digit_year : 2000 + two_digit_year;
  const std::int32_t new_year = platform::serial_from_date(year, 1, 1);
  const std::int32_t days_in_year = platform::serial_from_date(year + 1, 1, 1) - new_year;
  const double day = values[kLine1Day];
  if (day < 1.0 || day >= days_in_year + 1.0) {
    return joined({columns_text(kEpochDay), " is ", quoted_text(trim(field(line, kEpochDay))),
                   ", not a day of ", year});
  }
  set.catalogue_number = static_cast<int>(values[kLine1Catalogue]);
  set.epoch_year = year;
  set.epoch_day_of_year = day;
  set.epoch = epoch_moment(year, day);
  set.bstar_per_earth_radius = values[kLine1Bstar];
  return {};
}

std::string read_line_2(std::string_view line, ElementSet& set) {
  std::array<double, kLine2Fields.size()> values{};
  if (std::string fault = element_line_fault(line, '2', kLine2Blanks, kLine2Fields, values);
      !fault.empty()) {
    return fault;
  }
  const auto number = static_cast<int>(values[kLine2Catalogue]);
  if (number != set.catalogue_number) {
    return joined(
        {"the catalogue number ", number, " is not the first line's ", set.catalogue_number});
  }
  for (std::size_t i = 0; i < kLine2AnglesMaxDeg.size(); ++i) {
    const Columns columns = kLine2Fields[kLine2FirstAngle + i].columns;
    if (values[kLine2FirstAngle + i] > kLine2AnglesMaxDeg[i]) {
      return joined({columns_text(columns), " is ", quoted_text(trim(field(line, columns))),
                     ", beyond ", static_cast<int>(kLine2AnglesMaxDeg[i]), " degrees"});
    }
  }
  if (values[kLine2MeanMotion] <= 0.0) return columns_text(kMeanMotion) + " is 0: no orbit";
  set.inclination_deg = values[kLine2FirstAngle];
  set.ascending_node_deg = values[kLine2FirstAngle + 1];
  set.argument_of_perigee_deg = values[kLine2FirstAngle + 2];
  set.mean_anomaly_deg = values[kLine2FirstAngle + 3];
  set.eccentricity = values[kLine2Eccentricity] / kPowersOfTen[kEccentricityDigits];
  set.mean_motion_rev_per_day = values[kLine2MeanMotion];
  return {};
}

// Tells an element line from a name that begins with the same digit. "1998 OBJECT" is a name,
// while "1 ..." or a lone "1" is an element line. The length test also catches a long line whose
// second column is wrongly filled, so that it gets a message about its columns and is not taken
// for a name.
bool starts_element_line(std::string_view line, char line_digit) {
  return !line.empty() && line[0] == line_digit &&
         (line.size() == 1 || line[1] == ' ' || line.size() >= kElementLineAtLeast);
}

// Only plain digits count as a number. The letter form isn't decoded here: object A0001 is chosen
// by number as "100001", while the choice "A0001" is compared with names alone.
std::optional<int> number_choice(std::string_view choice) {
  // 999999999 still fits the 32-bit int that whole_number() builds; a tenth digit could overflow
  // it.
  constexpr std::size_t kMaxDigits = 9;
  if (choice.empty() || choice.size() > kMaxDigits) return std::nullopt;
  for (char c : choice) {
    if (!is_digit(c)) return std::nullopt;
  }
  return whole_number(choice);
}

// Where the line ends: its CR or LF.
std::size_t line_end(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') return i;
  }
  return std::string_view::npos;
}

// How many LFs the text starts with, compared a block at a time: a run of blank lines costs
// no more than its reading.
std::size_t leading_line_feeds(std::string_view text) {
  static constexpr std::array<char, 256> kLineFeeds = [] {
    std::array<char, 256> block{};
    block.fill('\n');
    return block;
  }();
  std::size_t count = 0;
  while (text.size() - count >= kLineFeeds.size() &&
         std::memcmp(text.data() + count, kLineFeeds.data(), kLineFeeds.size()) == 0) {
    count += kLineFeeds.size();
  }
  while (count < text.size() && text[count] == '\n') ++count;
  return count;
}

}  // namespace

ElementSetChoice::ElementSetChoice(std::string_view choice)
    : choice_(trim(choice)),
      choice_key_(platform::upper_case(choice_)),
      choice_number_(number_choice(choice_)) {}

namespace {

// The first set of its kind is the one kept. One copy out of line for the four kinds, where
// each copy of a set and its name would otherwise be expanded in place.
[[gnu::noinline]] void keep_first(std::optional<ElementSet>& kept, const ElementSet& set) {
  if (!kept) kept = set;
}

// Catalogues of several days joined hold an object more than once: its newest elements are
// the ones to start from.
void keep_newest(std::optional<ElementSet>& kept, const ElementSet& set) {
  // On equal epochs the set read first stays.
  if (kept && kept->epoch.serial_days >= set.epoch.serial_days) return;
  kept = set;
}

void keep_newest_of(ElementSet& kept, const ElementSet& set) {
  if (kept.epoch.serial_days < set.epoch.serial_days) kept = set;
}

}  // namespace

void ElementSetChoice::take(const ElementSet& set) {
  ++sets_read_;
  keep_first(first_, set);
  if (choice_number_ && set.catalogue_number == *choice_number_) keep_newest(by_number_, set);
  if (choice_key_.empty()) return;
  const std::string key = platform::upper_case(set.name);
  if (key == choice_key_) {
    keep_newest(by_whole_name_, set);
  } else if (key.find(choice_key_) != std::string::npos) {
    ++part_matches_;
    if (part_matches_ <= static_cast<std::int64_t>(kListedMatches)) {
      if (!listed_matches_.empty()) listed_matches_ += ", ";
      platform::append_joined(listed_matches_,
                              {printable_text(set.name), " (", set.catalogue_number, ")"});
    }
    keep_first(by_part_of_name_, set);
  }
}

PickedElementSet ElementSetChoice::result() const {
  if (sets_read_ == 0) return {std::nullopt, "the text holds no element set"};
  if (choice_.empty()) return {first_, {}};
  if (by_number_) return {by_number_, {}};
  if (by_whole_name_) return {by_whole_name_, {}};
  if (part_matches_ == 1) return {by_part_of_name_, {}};
  if (part_matches_ > 1) {
    const std::int64_t unlisted = part_matches_ - static_cast<std::int64_t>(kListedMatches);
    std::string error =
        joined({quoted_text(choice_), " matches ", part_matches_, " objects: ", listed_matches_});
    if (unlisted > 0) platform::append_joined(error, {" and ", unlisted, " more"});
    return {std::nullopt, error};
  }
  return {std::nullopt, joined({"no object ", choice_number_ ? "numbered or " : "", "named ",
                                quoted_text(choice_), " among the ", sets_read_, " element sets"})};
}

ElementTextReader::ElementTextReader(ElementSetSink& sink) : sink_(sink) {}

ElementTextReader::~ElementTextReader() = default;

bool ElementTextReader::feed(std::string_view text) {
  if (document_) {
    if (error_.empty()) document_->feed(text);
    if (error_.empty() && !document_->error().empty()) fail(document_->error());
    return error_.empty();
  }
  while (error_.empty() && !text.empty()) {
    if (std::exchange(after_cr_, false) && text.front() == '\n') {
      text.remove_prefix(1);  // the LF of a CR LF
      continue;
    }
    if (line_.empty() && expect_ == Expect::name_or_first) {
      const std::size_t blank_lines = leading_line_feeds(text);
      line_number_ += static_cast<std::int64_t>(blank_lines);
      text.remove_prefix(blank_lines);
      if (text.empty()) break;
    }
    const std::size_t end = line_end(text);
    const std::string_view piece = text.substr(0, end);
    // Until the format is known, the first line may be a CSV header, longer than a set's.
    const std::size_t longest =
        format_ == Format::two_line ? kMaxElementTextLine : omm::kMaxCsvLine;
    const std::size_t gathered = line_.size();
    const std::size_t room = longest - std::min(longest, gathered);
    line_.append(piece.substr(0, room));
    if (piece.size() > room) line_too_long_ = true;
    if (format_ == Format::undecided && starts_document()) {
      // The document reader takes the line from its start (past a byte-order mark, which
      // may end in this piece) and the rest of the text.
      const std::size_t mark =
          line_number_ == 0 && line_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
      if (mark < gathered) document_->feed(std::string_view(line_).substr(mark, gathered - mark));
      text.remove_prefix(mark > gathered ? mark - gathered : 0);
      line_.clear();
      line_too_long_ = false;
      return feed(text);
    }
    if (end == std::string_view::npos) break;
    after_cr_ = text[end] == '\r';
    take_line(line_);
    line_.clear();
    line_too_long_ = false;
    text.remove_prefix(end + 1);
  }
  return error_.empty();
}

bool ElementTextReader::starts_document() {
  std::string_view line = line_;
  if (line_number_ == 0) {
    // A byte-order mark, as some editors write at the start of a text file, perhaps not all
    // come yet.
    if (line.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(line)) return false;
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  }
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const char opening = line[first];
  if (opening == '[' || opening == '{') {
    document_ = omm::json_reader(sink_, line_number_ + 1);
  } else if (opening == '<') {
    document_ = omm::xml_reader(sink_, line_number_ + 1);
  } else {
    format_ = Format::lines;
    return false;
  }
  format_ = Format::omm_document;
  return true;
}

void ElementTextReader::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

void ElementTextReader::fail_on_line(std::string_view fault) {
  fail(joined({"line ", line_number_, ": ", fault}));
}

void ElementTextReader::take_line(std::string_view raw) {
  ++line_number_;
  std::string_view line = raw;
  // A byte-order mark, as some editors write at the start of a text file.
  if (line_number_ == 1 && line.starts_with(kByteOrderMark))
    line.remove_prefix(kByteOrderMark.size());
  // Only a CSV file's lines may be longer than a two-line set's, its header the first.
  const bool csv = format_ == Format::omm_csv;
  if (line_too_long_ || (!csv && raw.size() > kMaxElementTextLine && !omm::is_csv_header(line))) {
    return fail_on_line(joined({"longer than ", csv ? omm::kMaxCsvLine : kMaxElementTextLine,
                                " characters: not an element set"}));
  }
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < ' ' && c != '\t') || byte == 0x7f) {
      return fail_on_line("holds a control character: not an element set");
    }
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  const bool blank = trim(line).empty();
  if (format_ == Format::undecided || format_ == Format::lines) {
    if (blank) return;
    if (!omm::is_csv_header(line)) {
      format_ = Format::two_line;
    } else {
      format_ = Format::omm_csv;
      csv_ = std::make_unique<omm::CsvRows>(sink_);
      if (std::string fault = csv_->take_header(line, line_number_); !fault.empty()) {
        return fail(std::move(fault));
      }
      return;
    }
  }
  if (format_ == Format::omm_csv) {
    if (blank) return;
    if (std::string fault = csv_->take_row(line, line_number_); !fault.empty()) {
      return fail(std::move(fault));
    }
    return;
  }
  switch (expect_) {
    case Expect::name_or_first:
      if (blank) return;
      if (starts_element_line(line, '2')) {
        return fail_on_line("a second line without the first line of its set");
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
      return fail_on_line(joined({"the first line of the set named on line ", pending_.first_line,
                                  " should follow, \"1 ...\", not ",
                                  blank ? std::string("a blank line") : quoted_text(line)}));
    case Expect::second:
      if (starts_element_line(line, '2')) return take_element_line(line);
      return fail_on_line(joined({"the second line of the set on line ", pending_line_1_,
                                  " should follow, \"2 ...\", not ",
                                  blank ? std::string("a blank line") : quoted_text(line)}));
  }
}

void ElementTextReader::take_element_line(std::string_view line) {
  if (expect_ != Expect::second) {
    pending_line_1_ = line_number_;
    if (std::string fault = read_line_1(line, pending_); !fault.empty()) {
      return fail_on_line(fault);
    }
    expect_ = Expect::second;
    return;
  }
  if (std::string fault = read_line_2(line, pending_); !fault.empty()) {
    return fail_on_line(fault);
  }
  expect_ = Expect::name_or_first;
  sink_.take(pending_);
}

std::string ElementTextReader::finish() {
  if (document_) {
    if (error_.empty()) document_->finish();
    if (error_.empty() && !document_->error().empty()) fail(document_->error());
  } else if (error_.empty() && (!line_.empty() || line_too_long_)) {
    take_line(line_);
    line_.clear();
  }
  if (error_.empty() && expect_ == Expect::first_after_name) {
    fail(joined({"the text ends after the name on line ", pending_.first_line,
                 ": its set's two lines are missing"}));
  }
  if (error_.empty() && expect_ == Expect::second) {
    fail(joined({"the text ends after line ", pending_line_1_,
                 ", the first line of a set: its second line is missing"}));
  }
  return error_;
}

PickedElementSet ElementSetPicker::finish() {
  std::string error = reader_.finish();
  if (!error.empty()) return {std::nullopt, std::move(error)};
  return choice_.result();
}

ElementSetCollector::ElementSetCollector(std::span<const std::string> choices) : reader_(*this) {
  choices_.reserve(choices.size());
  for (const std::string& choice : choices) choices_.emplace_back(choice);
}

void ElementSetCollector::take(const ElementSet& set) {
  for (ElementSetChoice& choice : choices_) choice.take(set);
  const auto at = std::lower_bound(
      index_.begin(), index_.end(), set.catalogue_number,
      [](const std::pair<int, std::size_t>& entry, int number) { return entry.first < number; });
  if (at != index_.end() && at->first == set.catalogue_number) {
    keep_newest_of(sets_[at->second], set);
    return;
  }
  index_.insert(at, {set.catalogue_number, sets_.size()});
  sets_.push_back(set);
}

CollectedElementSets ElementSetCollector::finish() {
  std::string error = reader_.finish();
  if (!error.empty()) return {{}, std::move(error)};
  if (sets_.empty()) return {{}, ElementSetChoice("").result().error};
  if (choices_.empty()) return {std::move(sets_), {}};
  std::vector<bool> chosen(sets_.size(), false);
  for (const ElementSetChoice& choice : choices_) {
    const PickedElementSet picked = choice.result();
    if (!picked.set) return {{}, picked.error};
    const auto at = std::lower_bound(
        index_.begin(), index_.end(), picked.set->catalogue_number,
        [](const std::pair<int, std::size_t>& entry, int number) { return entry.first < number; });
    chosen[at->second] = true;  // every set taken is indexed
  }
  CollectedElementSets collected;
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    if (chosen[i]) collected.sets.push_back(std::move(sets_[i]));
  }
  return collected;
}

std::string printable_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = utf8_length(text);
    const std::string_view character = text.substr(0, std::max<std::size_t>(length, 1));
    if (length == 0 || is_control(character)) {
      shown += '?';
    } else {
      shown += character;
    }
    text.remove_prefix(character.size());
  }
  return shown;
}

PickedElementSet pick_element_set(std::string_view text, std::string_view choice) {
  ElementSetPicker picker(choice);
  // The result can be ignored because finish() returns the fault that feed() stored.
  picker.feed(text);
  return picker.finish();
}

CollectedElementSets collect_element_sets(std::string_view text) {
  ElementSetCollector collector;
  collector.feed(text);
  return collector.finish();
}

}  // namespace sky
