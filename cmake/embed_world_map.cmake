# Turns src/display/world_map_data ("NUMBER TEXT" per line) into a C++ source holding the
# lines as a table, so the program reads no file at run time.
# Run as: cmake -DINPUT=<data file> -DOUTPUT=<generated .cpp> -P embed_world_map.cmake
file(READ "${INPUT}" content)
# Only digits, signs, points, commas and blanks belong in the data; checking that first
# also keeps CMake's list handling (";", "[", "\") away from the lines below.
if(NOT content MATCHES "^[-+0-9., \t\r\n]*$")
  message(FATAL_ERROR "${INPUT}: only numbers, commas and blanks may appear in map lines")
endif()
string(REPLACE "\r" "" content "${content}")
string(REPLACE "\n" ";" lines "${content}")

set(rows "")
set(count 0)
set(line_no 0)
foreach(line IN LISTS lines)
  math(EXPR line_no "${line_no} + 1")
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+) (.*)$")
    message(FATAL_ERROR "${INPUT}:${line_no}: expected a line number, one blank and the items")
  endif()
  set(number "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  if(number GREATER 65535)
    message(FATAL_ERROR "${INPUT}:${line_no}: line number ${number} exceeds 65535")
  endif()
  string(REPLACE "\t" "\\t" text "${text}")
  string(APPEND rows "    {${number}, \"${text}\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no map lines")
endif()

file(WRITE "${OUTPUT}.tmp"
"// Generated from src/display/world_map_data by cmake/embed_world_map.cmake; edit the data.
#include <array>

#include \"display/world_map.h\"

namespace display {

namespace {

// clang-format off
constexpr std::array<MapLine, ${count}> kWorldMapLines{{
${rows}}};
// clang-format on

}  // namespace

std::span<const MapLine> world_map_lines() {
  return kWorldMapLines;
}

}  // namespace display
")
# Rewriting only on change keeps an unchanged map from recompiling.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
