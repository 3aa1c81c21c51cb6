# Turns the window icon's PNG file into a C++ source holding its bytes, so the window sets
# its icon without reading a file at run time.
# Run as: cmake -DINPUT=<png file> -DOUTPUT=<generated .cpp> -P embed_icon.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT}: empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from data/icons by cmake/embed_icon.cmake; redraw with tools/icon/draw_icon.py.
#include \"hosts/sdl/window_icon.h\"

namespace sdl {
namespace {

// clang-format off
constexpr std::uint8_t kIconPng[] = {
    ${bytes}};
// clang-format on

}  // namespace

std::span<const std::uint8_t> window_icon_png() {
  return kIconPng;
}

}  // namespace sdl
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
