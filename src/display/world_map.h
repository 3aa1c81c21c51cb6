// The built-in world map: its numbered text lines of comma-separated numbers, the rule for
// reading one number, and the map reader that hands out the numbers in pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace display {

// The first line of the map data; every build of the display starts reading there.
constexpr std::uint16_t kFirstMapLine = 9852;

// Pair values with a meaning of their own.
constexpr float kMapMarker = 99;      // x of a pen-up (99,99) or colour marker (99,c)
constexpr float kMapEndMarker = 999;  // 999,999 ends the data; it is never read

struct MapLine {
  std::uint16_t number;
  std::string_view text;  // the items, comma-separated
};

// The lines of src/display/world_map_data, built into the program (generated source).
std::span<const MapLine> world_map_lines();

// One item: blanks, tabs, CR and LF are skipped anywhere in it, then an optional sign,
// digits and an optional point with digits; "- 155.85" and ".2" are numbers. Nothing for
// an item that is not one.
std::optional<float> read_map_item(std::string_view item);

// The numbers of all lines in order, with where each line's numbers begin.
struct MapData {
  std::vector<float> items;
  std::vector<MapLine> lines;            // number and text, as given
  std::vector<std::size_t> line_starts;  // index in items of each line's first number
};

// Throws std::invalid_argument naming the line and the item when an item is no number.
MapData parse_map_data(std::span<const MapLine> lines);

// The built-in map, read once at first use.
const MapData& world_map();

struct MapPair {
  float x;
  float y;
};

// A position in the map data: the next number to read.
struct MapReader {
  const MapData* data = nullptr;
  std::size_t next_item = 0;
};

// Sets the reader before the first number of the given line, which must exist.
void reset_map_reader(MapReader& reader, const MapData& data, std::uint16_t line_number);

// The next two numbers, moving on to the next line when a line's numbers are used up.
// The map never runs out before its end marker; should it, a pen-up comes back, so every
// drawing loop still ends.
MapPair read_map_pair(MapReader& reader);

}  // namespace display
