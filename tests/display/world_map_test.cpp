// Reading map items and lines, and the shape of the built-in map data.
#include "display/world_map.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Checks the map data from the smallest part up: one item's text, then lines parsed into a single
// flat list of numbers, then the program's own table. A reader is set to a line by its number and
// from there takes two items at a time, whatever line they stand on. The last two tests take the
// table from display::world_map(): one compares it with its data file, the other reads it in order
// up to its end.
struct ItemCase {
  const char* item;
  float value;
};

TEST(MapItem, ReadsTheNumberFormsOfTheData) {
  const ItemCase cases[] = {
      {"- 155.85", -155.85f}, {".2", 0.2f},        {"-.5", -0.5f},  {" 99", 99.0f},
      {"99 ", 99.0f},         {"\t1\r\n", 1.0f},   {"+3", 3.0f},    {"12.", 12.0f},
      {"1 8 0", 180.0f},      {"-177.5", -177.5f}, {"0.05", 0.05f},
  };
  for (const ItemCase& c : cases) {
    const std::optional<float> value = display::read_map_item(c.item);
    ASSERT_TRUE(value.has_value()) << '"' << c.item << '"';
    EXPECT_EQ(*value, c.value) << '"' << c.item << '"';  // exact: the nearest float
  }
}

TEST(MapItem, RejectsWhatIsNoNumber) {
  // A lone sign or point has no digit, and a sign may stand only once and in front, so "1-2" is
  // not taken for two numbers. Exponents are refused too.
  for (const char* item : {"", " ", "-", ".", "-.", "1.2.3", "1e5", "abc", "--1", "1-2", "+-1"}) {
    EXPECT_FALSE(display::read_map_item(item).has_value()) << '"' << item << '"';
  }
}

TEST(MapData, ItemsRunAcrossLinesAndTheReaderResetsToALine) {
  constexpr std::array<display::MapLine, 3> lines{{
      {10, " 1,2,3"},  // an odd count: the next pair takes the next line's first item
      {11, "4, 5,6 "},
      {12, " 7,8"},
  }};
  const display::MapData data = display::parse_map_data(lines);
  ASSERT_EQ(data.items.size(), 8u);
  display::MapReader reader;
  display::reset_map_reader(reader, data, 10);
  display::read_map_pair(reader);
  const display::MapPair across = display::read_map_pair(reader);
  EXPECT_EQ(across.x, 3.0f);
  EXPECT_EQ(across.y, 4.0f);

  display::reset_map_reader(reader, data, 12);
  const display::MapPair last = display::read_map_pair(reader);
  EXPECT_EQ(last.x, 7.0f);
  EXPECT_EQ(last.y, 8.0f);
}

TEST(MapData, BadItemIsNamedByLineAndPosition) {
  constexpr std::array<display::MapLine, 2> lines{{{10, " 1,2"}, {11, " 3,x4,5,6"}}};
  try {
    display::parse_map_data(lines);
    FAIL() << "no error for a bad item";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "world map line 11, item 2: \"x4\" is not a number");
  }
  // The text after the last comma counts as a third, empty item, which is no number.
  constexpr std::array<display::MapLine, 1> trailing_comma{{{10, " 1,2,"}}};
  EXPECT_THROW(display::parse_map_data(trailing_comma), std::invalid_argument);
}

// --- the built-in data ---

// The numbering and the rows of the data file are world_map_data_test's; here only that
// the program's table holds the file line for line, split into whole pairs.
TEST(WorldMapData, BuiltInTableHoldsTheDataFileLineForLine) {
  const display::MapData& map = display::world_map();
  std::ifstream in(std::string(ZNQ_SOURCE_DIR) + "/src/display/world_map_data");
  ASSERT_TRUE(in);
  std::string raw;
  // Declared outside the loop because the count is needed after it: the check inside catches a
  // file longer than the table, the one after the loop a table longer than the file.
  std::size_t i = 0;
  for (; std::getline(in, raw); ++i) {
    ASSERT_LT(i, map.lines.size()) << raw;
    const std::size_t blank = raw.find(' ');
    EXPECT_EQ(std::to_string(map.lines[i].number), raw.substr(0, blank));
    EXPECT_EQ(map.lines[i].text, raw.substr(blank + 1)) << map.lines[i].number;
    // The last line has no next start to end at, so its items run to the end of the list.
    const std::size_t end = i + 1 < map.lines.size() ? map.line_starts[i + 1] : map.items.size();
    EXPECT_EQ((end - map.line_starts[i]) % 2, 0u) << map.lines[i].number << " splits a pair";
  }
  EXPECT_EQ(i, map.lines.size());
  EXPECT_EQ(map.lines.front().number, display::kFirstMapLine);
}

// Walks the data as the drawing does and notes the line of each section end.
TEST(WorldMapData, FiveSectionsEndingBeforeTheEndMarker) {
  const display::MapData& map = display::world_map();
  display::MapReader reader;
  display::reset_map_reader(reader, map, display::kFirstMapLine);
  // Finds the last line starting at or before the item. With starts 0, 3 and 6, item 4 belongs to
  // the second line.
  const auto line_of_item = [&](std::size_t item) {
    std::size_t i = 0;
    while (i + 1 < map.line_starts.size() && map.line_starts[i + 1] <= item) ++i;
    return map.lines[i].number;
  };
  std::vector<std::uint16_t> section_end_lines;
  for (int section = 0; section < 5; ++section) {
    // True while coordinates have been read since the last pair of markers. The first such pair
    // closes a line; a second with no coordinates between ends the section.
    bool open = false;
    for (;;) {
      const display::MapPair p = display::read_map_pair(reader);
      ASSERT_NE(p.x, display::kMapEndMarker) << "end marker inside section " << section + 1;
      if (p.x != display::kMapMarker) {
        open = true;
      } else if (p.y == display::kMapMarker) {
        if (!open) break;
        open = false;
      }
    }
    // The reader already stands behind the closing pair, so two items back is that pair's x.
    section_end_lines.push_back(line_of_item(reader.next_item - 2));
  }
  EXPECT_EQ(section_end_lines, (std::vector<std::uint16_t>{9949, 10005, 10026, 10077, 10084}));
  ASSERT_EQ(reader.next_item + 2, map.items.size()) << "only the end marker is left";
  EXPECT_EQ(map.items[reader.next_item], display::kMapEndMarker);
  EXPECT_EQ(map.items[reader.next_item + 1], display::kMapEndMarker);
}

}  // namespace
