// Splitting a typed line into the answer fields of one line input.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FieldKind { number, text };

struct FieldValue {
  float number = 0;
  std::string text;
};

enum class FieldError {
  none,
  redo,      // a number field is not a number, or too many or too few fields
  overflow,  // a number too large for a single
};

struct ParsedFields {
  FieldError error = FieldError::none;
  std::vector<FieldValue> values;  // one per kind when error is none
};

// Fields split at commas. A text field is trimmed of blanks; one that begins with a double
// quote runs to the next double quote, commas included. A number field ignores blanks and
// an empty one gives 0.
ParsedFields parse_fields(std::string_view line, std::span<const FieldKind> kinds);

}  // namespace platform
