/*
 * Reads OMM rows in CSV, one line at a time. is_csv_header() tells whether a line can open such a
 * text, take_header() maps its columns to fields, and take_row() follows that map to put a row's
 * cells into an Object, whose set goes to the sink. The header must therefore be taken before any
 * row. Both split their line with the same cell reader, and both give back a message that is empty
 * when nothing is wrong.
 */
#include "sky/omm_csv.h"

#include "platform/number_text.h"
#include "sky/element_text.h"

namespace sky::omm {

namespace {

using platform::joined;

// The cells of a line one at a time: plain text without quotes, or text in quotes with each
// quote inside doubled.
class CsvCells {
 public:
  // Only a view is kept, so the line must outlive the cells.
  explicit CsvCells(std::string_view line) : line_(line) {}

  // The next cell into `object` (through append), or false at the line's end or a fault.
  template <typename Append>
  bool next(Append&& append) {
    // The end is told by done_, not by at_, so that an empty last cell counts: "a,b," has three
    // cells and an empty line has one.
    if (done_) return false;
    if (at_ < line_.size() && line_[at_] == '"') return quoted(append);
    const std::size_t comma = line_.find(',', at_);
    // Without a further comma the length is npos less at_, more than what remains, and substr()
    // gives the rest of the line.
    const std::string_view cell = line_.substr(at_, comma - at_);
    if (cell.find('"') != std::string_view::npos) {
      fault_ = "a quote inside a cell that does not start with one";
      return false;
    }
    append(cell);
    step_past(comma);
    return true;
  }
  // Null unless a fault stopped next(); ask it after the last cell, since next() gives false at a
  // plain end too.
  const char* fault() const { return fault_; }

 private:
  template <typename Append>
  bool quoted(Append&& append) {
    std::size_t from = at_ + 1;
    for (;;) {
      const std::size_t quote = line_.find('"', from);
      if (quote == std::string_view::npos) {
        fault_ = "a quoted cell is not closed on its line";
        return false;
      }
      // The cell goes out in pieces: "a""b" gives a, then one quote, then b. Pieces already handed
      // over are not taken back when a fault follows.
      append(line_.substr(from, quote - from));
      if (quote + 1 < line_.size() && line_[quote + 1] == '"') {
        append(line_.substr(quote, 1));
        from = quote + 2;
        continue;
      }
      if (quote + 1 < line_.size() && line_[quote + 1] != ',') {
        fault_ = "text after a quoted cell's closing quote";
        return false;
      }
      step_past(quote + 1 < line_.size() ? quote + 1 : std::string_view::npos);
      return true;
    }
  }
  void step_past(std::size_t comma) {
    if (comma == std::string_view::npos) {
      done_ = true;
    } else {
      at_ = comma + 1;
    }
  }

  std::string_view line_;
  std::size_t at_ = 0;
  bool done_ = false;
  const char* fault_ = nullptr;
};

std::string_view blanks_trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The header's names, each trimmed, or none when the line is not CSV.
std::optional<std::vector<std::string>> header_names(std::string_view line) {
  std::vector<std::string> names;
  CsvCells cells(line);
  std::string name;
  while (cells.next([&name](std::string_view piece) { name += piece; })) {
    names.emplace_back(blanks_trimmed(name));
    name.clear();
  }
  if (cells.fault() != nullptr) return std::nullopt;
  return names;
}

}  // namespace

bool is_csv_header(std::string_view line) {
  const std::optional<std::vector<std::string>> names = header_names(line);
  if (!names || names->size() < 2) return false;
  int fields = 0;
  for (const std::string& name : *names) fields += field_named(name).has_value() ? 1 : 0;
  // One known name is not enough: a line that merely holds a comma, as an object's name line may,
  // is not taken for a header.
  return fields >= 2;
}

std::string CsvRows::take_header(std::string_view line, std::int64_t line_number) {
  header_line_ = line_number;
  const std::optional<std::vector<std::string>> names = header_names(line);
  if (!names) return joined({"line ", line_number, ": not a CSV header"});
  bool named[kFieldCount] = {};
  columns_.assign(names->size(), kOtherColumn);
  for (std::size_t i = 0; i < names->size(); ++i) {
    const std::optional<Field> field = field_named((*names)[i]);
    if (!field) continue;
    const auto index = static_cast<std::size_t>(*field);
    // A second column of a field would replace the first one's value in every row. Names that are
    // no field may repeat.
    if (named[index]) {
      return joined({"line ", line_number, ": the header names ", field_name(*field), " twice"});
    }
    named[index] = true;
    columns_[i] = static_cast<std::int8_t>(index);
  }
  // The values SGP4 takes, and the number the choice looks for.
  for (const Field needed : {Field::norad_cat_id, Field::epoch, Field::mean_motion,
                             Field::eccentricity, Field::inclination, Field::ra_of_asc_node,
                             Field::arg_of_pericenter, Field::mean_anomaly, Field::bstar}) {
    if (!named[static_cast<std::size_t>(needed)]) {
      return joined({"line ", line_number, ": the header has no ", field_name(needed),
                     " column: not a set of OMM rows"});
    }
  }
  return {};
}

std::string CsvRows::take_row(std::string_view line, std::int64_t line_number) {
  object_.start(line_number);
  CsvCells cells(line);
  std::size_t column = 0;
  const auto append = [this](std::string_view piece) { object_.append(piece); };
  // The target is set before the cell is read, because next() appends as it goes. The loop breaks
  // before counting the failed call, so `column` ends as the number of cells read; cells past the
  // header's last column are counted but not kept.
  for (;; ++column) {
    if (column < columns_.size() && columns_[column] != kOtherColumn) {
      object_.begin(static_cast<Field>(columns_[column]), line_number);
    } else {
      object_.end();
    }
    if (!cells.next(append)) break;
  }
  // Asked before the count, which a fault leaves short.
  if (cells.fault() != nullptr) return joined({"line ", line_number, ": ", cells.fault()});
  if (column != columns_.size()) {
    return joined({"line ", line_number, ": ", column, " cells, where the header on line ",
                   header_line_, " has ", columns_.size()});
  }
  if (std::string fault = object_.read(set_); !fault.empty()) return fault;
  // The next row overwrites set_, so a sink that needs the set longer must copy it.
  sink_.take(set_);
  return {};
}

}  // namespace sky::omm
