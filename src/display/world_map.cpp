// Reading the built-in world map: its items become single-precision numbers once, and the
// map reader walks them in line order.
#include "display/world_map.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/decimal_text.h"

namespace display {

namespace {

bool is_skipped(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Digits, then an optional point with optional digits; at least one digit in all.
bool is_unsigned_decimal(std::string_view text) {
  std::size_t at = 0;
  std::size_t digits = 0;
  while (at < text.size() && is_digit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && is_digit(text[at])) ++at, ++digits;
  }
  return at == text.size() && digits > 0;
}

[[noreturn]] void bad_item(const MapLine& line, std::size_t item_no, std::string_view item) {
  throw std::invalid_argument("world map line " + std::to_string(line.number) + ", item " +
                              std::to_string(item_no) + ": \"" + std::string(item) +
                              "\" is not a number");
}

}  // namespace

// Works on a copy with the blanks taken out and the sign split off, so "- 155.85" becomes the flag
// and "155.85". The sign is put back on the converted value at the end.
std::optional<float> read_map_item(std::string_view item) {
  std::string packed;
  packed.reserve(item.size());
  for (char c : item) {
    if (!is_skipped(c)) packed.push_back(c);
  }
  bool negative = false;
  std::string_view number = packed;
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  // An empty item, a lone sign, "." and "1e5" all stop here, so the conversion below is given
  // digits and at most one point.
  if (!is_unsigned_decimal(number)) return std::nullopt;
  // The decimal value rounded to the nearest float, as the map stores it.
  const float value = platform::decimal_to_float(number);
  // Keeps infinities out of the map data: a value that does not come out finite counts as no
  // number.
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

MapData parse_map_data(std::span<const MapLine> lines) {
  MapData data;
  data.lines.assign(lines.begin(), lines.end());
  data.line_starts.reserve(lines.size());
  for (const MapLine& line : lines) {
    // Taken before the line's own numbers are added, which keeps line_starts parallel to lines:
    // two lines of 4 and 6 numbers start at 0 and 4.
    data.line_starts.push_back(data.items.size());
    std::string_view rest = line.text;
    // Leaves only after the piece behind the last comma has been read, so "1,2," has an empty
    // third item and is refused, as is a line with no text.
    for (std::size_t item_no = 1;; ++item_no) {
      const std::size_t comma = rest.find(',');
      const std::string_view item = rest.substr(0, comma);
      const std::optional<float> value = read_map_item(item);
      if (!value) bad_item(line, item_no, item);
      data.items.push_back(*value);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return data;
}

const MapData& world_map() {
  // The map lives until the program ends, so a reader can keep a pointer to it. If parsing throws,
  // nothing is stored and the next call parses again.
  static const MapData map = parse_map_data(world_map_lines());
  return map;
}

void reset_map_reader(MapReader& reader, const MapData& data, std::uint16_t line_number) {
  const auto line = std::find_if(data.lines.begin(), data.lines.end(),
                                 [&](const MapLine& l) { return l.number == line_number; });
  assert(line != data.lines.end() && "no such map line");
  reader.data = &data;
  // With asserts compiled out, an unknown line number puts the reader at the end of the data,
  // where each read gives a pen-up.
  reader.next_item = line == data.lines.end()
                         ? data.items.size()
                         : data.line_starts[static_cast<std::size_t>(line - data.lines.begin())];
}

MapPair read_map_pair(MapReader& reader) {
  assert(reader.data != nullptr);
  const std::vector<float>& items = reader.data->items;
  assert(reader.next_item + 2 <= items.size() && "map data read past its end");
  // The position does not move here, so further reads give the same pen-up; a single number left
  // over is never handed out.
  if (reader.next_item + 2 > items.size()) return {kMapMarker, kMapMarker};
  const MapPair pair{items[reader.next_item], items[reader.next_item + 1]};
  reader.next_item += 2;
  return pair;
}

}  // namespace display
