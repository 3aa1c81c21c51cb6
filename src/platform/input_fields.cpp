// Splitting a typed line into the answer fields of one line input, as BASIC's INPUT does.
#include "platform/input_fields.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/basic_format.h"

namespace platform {
namespace {

constexpr char kSeparator = ',';
constexpr char kQuote = '"';
constexpr char kBlank = ' ';
constexpr std::string_view kNumberBlanks = " \t\n";
// The smallest magnitude that rounds to infinity as a single: the largest single plus half
// of its last step.
constexpr double kSingleOverflow = 0x1.ffffffp127;

std::string_view trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::size_t skip_blanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && line[pos] == kBlank) ++pos;
  return pos;
}

struct RawField {
  std::string_view text;
  bool quoted = false;  // a text between double quotes, taken as it stands
};

// The raw text of each field, or nothing when the line holds more or fewer fields than
// asked for. Quotes are honoured only where a text field is expected.
std::optional<std::vector<RawField>> split_fields(std::string_view line,
                                                  std::span<const FieldKind> kinds) {
  std::vector<RawField> fields;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) {
      if (pos >= line.size()) return std::nullopt;
      ++pos;  // the separator
    }
    const std::size_t start = skip_blanks(line, pos);
    if (kinds[i] == FieldKind::text && start < line.size() && line[start] == kQuote) {
      const std::size_t close = line.find(kQuote, start + 1);
      if (close == std::string_view::npos) {
        // An open quote runs to the end of the line.
        fields.push_back({line.substr(start + 1), true});
        pos = line.size();
        continue;
      }
      fields.push_back({line.substr(start + 1, close - start - 1), true});
      pos = skip_blanks(line, close + 1);
      if (pos < line.size() && line[pos] != kSeparator) return std::nullopt;
      continue;
    }
    const std::size_t end = std::min(line.find(kSeparator, pos), line.size());
    fields.push_back({line.substr(pos, end - pos)});
    pos = end;
  }
  if (pos < line.size()) return std::nullopt;
  return fields;
}

ParsedFields failed(FieldError error) {
  return {error, {}};
}

}  // namespace

ParsedFields parse_fields(std::string_view line, std::span<const FieldKind> kinds) {
  const std::optional<std::vector<RawField>> fields = split_fields(line, kinds);
  if (!fields) return failed(FieldError::redo);

  ParsedFields parsed;
  parsed.values.resize(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string_view field = (*fields)[i].text;
    FieldValue& value = parsed.values[i];
    if (kinds[i] == FieldKind::text) {
      value.text = (*fields)[i].quoted ? field : trim_blanks(field);
      continue;
    }
    if (field.find_first_not_of(kNumberBlanks) == std::string_view::npos) continue;  // 0
    const NumberScan scan = scan_number(field);
    if (!scan.has_mantissa || scan.length != field.size()) return failed(FieldError::redo);
    if (std::fabs(scan.value) >= kSingleOverflow) return failed(FieldError::overflow);
    value.number = static_cast<float>(scan.value);
  }
  return parsed;
}

}  // namespace platform
