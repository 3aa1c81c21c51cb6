// What the screen shows over its faithful picture, for presentation only: pixels drawn over
// it, a shade per pixel that darkens its colour, and text cells of its own. The faithful
// pixels and cells underneath never change for it. The screen owns one and keeps it the
// size of its mode; every edit goes through the screen, which counts it as a change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

enum class Shade : std::uint8_t { none, twilight, night };
inline constexpr std::size_t kShades = 3;
inline constexpr std::size_t kPaletteSize = 16;

// For each shade, the colour a faithful colour becomes under it (none: itself).
using ShadeColours = std::array<std::array<std::uint8_t, kPaletteSize>, kShades>;

class ScreenOverlay {
 public:
  static constexpr std::uint8_t kClear = 0xFF;  // nothing drawn over the faithful pixel
  static constexpr char kNoText = '\0';         // the faithful cell shows through

  bool empty() const { return pixels_.empty() && shades_.empty() && text_.empty(); }
  bool has_pixels() const { return !pixels_.empty(); }
  bool has_shade() const { return !shades_.empty(); }
  bool has_text() const { return !text_.empty(); }

  // Row-major like the screen's pixels and cells; empty when nothing of the kind is held.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  const std::vector<Shade>& shades() const { return shades_; }
  const ShadeColours& shade_colours() const { return shade_colours_; }
  // What the shade held was computed for, as its maker keys it.
  const std::optional<double>& shade_key() const { return shade_key_; }
  const std::vector<char>& text() const { return text_; }

 private:
  friend class Screen;  // the screen edits it, counting every edit as a change

  void clear() {
    pixels_.clear();
    shades_.clear();
    shade_key_.reset();
    text_.clear();
  }

  std::vector<std::uint8_t> pixels_;
  std::vector<Shade> shades_;
  ShadeColours shade_colours_{};
  std::optional<double> shade_key_;
  std::vector<char> text_;
};

}  // namespace platform
