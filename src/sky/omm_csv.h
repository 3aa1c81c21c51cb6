// OMM sets as CSV: a header line naming the fields, in any order and among any others, then
// a row of values for each object. The picker hands it whole lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sky/element_set.h"
#include "sky/omm.h"

namespace sky::omm {

// The longest CSV line taken: a row of every field the main catalogues publish fits many
// times over.
inline constexpr std::size_t kMaxCsvLine = 4096;

// Whether the line heads OMM sets in CSV: two cells or more, two at least named as OMM
// fields.
bool is_csv_header(std::string_view line);

class CsvRows {
 public:
  explicit CsvRows(ElementSetSink& sink) : sink_(sink) {}

  // The header line, then each row's (not blank): empty, or the fault as "line N: ...".
  std::string take_header(std::string_view line, std::int64_t line_number);
  std::string take_row(std::string_view line, std::int64_t line_number);

 private:
  static constexpr std::int8_t kOtherColumn = -1;

  ElementSetSink& sink_;
  std::vector<std::int8_t> columns_;  // each column's field, or kOtherColumn
  std::int64_t header_line_ = 0;
  Object object_;
  ElementSet set_;
};

}  // namespace sky::omm
