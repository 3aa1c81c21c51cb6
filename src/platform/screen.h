// The emulated PC screen: the current video mode, its text cells and cursor, and in the
// graphics modes the pixels (palette indices) with viewport, world window and pen.
// Nothing here knows about a host; hosts read the screen to present or save it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_overlay.h"
#include "platform/video_modes.h"

namespace platform {

struct TextCell {
  char ch = ' ';
  std::uint8_t colour = 7;
};

// A pixel rectangle, both corners included, in screen pixels.
struct PixelRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class Screen {
 public:
  Screen();  // 80x25 text mode, blank, colour 7, cursor at row 1, column 1

  VideoMode mode() const { return mode_; }
  const VideoModeInfo& info() const { return mode_info(mode_); }
  // Changes whenever anything visible changes; hosts present only new generations.
  std::uint64_t generation() const { return generation_; }

  // Becomes `saved` again, a copy of this screen kept while a page took it over: every
  // cell, pixel and owed glyph, the mode with its viewport, window and pen, the cursor and
  // the overlay. It comes back as a generation this screen has never had, so that a host
  // presents it and matches it with nothing it keeps of an earlier frame.
  void restore(Screen saved);

  // --- text (rows and columns from 1) ---
  // Switching to another mode clears everything and drops viewport, window and pen;
  // setting the mode already in force keeps the screen.
  void set_mode(VideoMode mode);
  // Text mode, or no viewport: the whole screen, cursor home. With a viewport: only the
  // viewport's pixels and the text cells lying wholly inside it; the cursor stays.
  void clear();
  void set_text_colour(std::uint8_t colour);
  std::uint8_t text_colour() const { return text_colour_; }
  void locate(int row, int col);
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  // Writes one character at the cursor and advances it; past the last column the text
  // wraps to the next row. In text mode a row below the last scrolls the screen up; in a
  // graphics mode the bottom row never scrolls. In a graphics mode the character cell is
  // drawn in the default foreground colour over background 0.
  void put_char(char c);
  void write(std::string_view text);
  void new_line();
  // Moves the cursor back one cell (to the end of the row above from column 1) and blanks it.
  void erase_back();
  void set_cursor_visible(bool visible);
  bool cursor_visible() const { return cursor_visible_; }

  // --- graphics ---
  void set_viewport(int x1, int y1, int x2, int y2);  // pixels, corners included
  bool has_viewport() const { return has_viewport_; }
  PixelRect viewport() const { return view_; }  // the whole screen when none is set
  // World units with y upward mapped onto the viewport (the screen without one).
  void set_window(double x1, double y1, double x2, double y2);
  void dot(double x, double y);  // default foreground colour
  void dot(double x, double y, std::uint8_t colour);
  void line_to(double x, double y, std::uint8_t colour);
  void filled_box(double x1, double y1, double x2, double y2, std::uint8_t colour);
  // Radius in window x units; the y radius follows the mode's pixel aspect.
  void circle(double x, double y, double radius);
  double pen_x() const { return pen_x_; }
  double pen_y() const { return pen_y_; }

  // --- read-out ---
  // The pixels are those of every operation so far, glyphs included: a character's glyph is
  // drawn only when its pixels are read or drawn over (see CellPixels).
  std::uint8_t pixel(int x, int y) const;  // graphics modes only
  // Palette indices, rows top to bottom, width_px per row; empty in text mode.
  std::span<const std::uint8_t> pixels() const;
  const TextCell& cell(int row, int col) const;
  // What the screen shows: one string per text row, the overlay's text over the cells,
  // trailing blanks cut.
  std::vector<std::string> text_rows() const;

  // --- overlay (screen_overlay.h) ---
  // Drawn over the picture for presentation: render() and text_rows() compose it, while
  // pixel(), pixels() and cell() stay the faithful picture. Every edit that changes it is a
  // change of the screen; a mode change clears it. Graphics modes only.
  const ScreenOverlay& overlay() const { return overlay_; }
  // The line from (x0, y0) to (x1, y1) in window units, mapped, clipped to the viewport and
  // stepped exactly as line_to draws it; the pen stays where it is.
  void overlay_line(double x0, double y0, double x1, double y1, std::uint8_t colour);
  void overlay_pixel(int x, int y, std::uint8_t colour);  // dropped outside the viewport
  void clear_overlay_pixels();
  // A shade per pixel, row-major at the mode's size, with the colours each shade makes of
  // the faithful ones and the key of what it was computed for.
  void set_overlay_shade(std::vector<Shade> shades, const ShadeColours& colours, double key);
  void clear_overlay_shade();
  // Characters from (row, col) on, cut at the row's end; drawn like the faithful text over
  // graphics.
  void overlay_text(int row, int col, std::string_view text);
  void clear_overlay_text();
  void clear_overlay();

  // The window's mapping onto pixel coordinates as every drawing uses it (pixel n covers
  // n - 0.5 to n + 0.5), and back.
  double to_pixel_x(double x) const {
    if (!has_window_) return view_d_.x1 + x;
    return view_d_.x1 + (x - win_x1_) * view_w_ / (win_x2_ - win_x1_);
  }
  // y upward: the window's bottom falls on the viewport's bottom pixel row.
  double to_pixel_y(double y) const {
    if (!has_window_) return view_d_.y1 + y;
    return view_d_.y2 - (y - win_y1_) * view_h_ / (win_y2_ - win_y1_);
  }
  double to_window_x(double px) const {
    if (!has_window_) return px - view_d_.x1;
    return win_x1_ + (px - view_d_.x1) * (win_x2_ - win_x1_) / view_w_;
  }
  double to_window_y(double py) const {
    if (!has_window_) return py - view_d_.y1;
    return win_y1_ + (view_d_.y2 - py) * (win_y2_ - win_y1_) / view_h_;
  }

 private:
  void touch() { ++generation_; }
  bool is_graphics() const { return mode_ != VideoMode::text80x25; }
  std::size_t cell_index(int row, int col) const;
  TextCell& cell_ref(int row, int col) { return cells_[cell_index(row, col)]; }
  // What a graphics cell's pixels hold. The panel rewrites its rows in every tracking
  // cycle, mostly with the same characters, and during a catch-up its clock rows change
  // every cycle while nothing looks: a glyph is owed until its pixels are read or drawn over.
  enum class CellPixels : std::uint8_t {
    overdrawn,  // whatever was drawn there last; not (only) the character's glyph
    glyph,      // the character's glyph, as draw_cell left it
    owed,       // the character's glyph is still to be drawn
  };
  void draw_cell(std::size_t index) const;
  void draw_owed_glyphs() const;
  void put_run(std::string_view text);
  void note_glyph_at(std::size_t index);
  // Cells about to be drawn over: every pixel written other than by draw_cell passes
  // through here first, which draws their owed glyphs underneath. Pixel rectangle, corners
  // included, inside the screen (defined with the mode tables, screen_tables.h).
  void mark_cells_overdrawn(int x1, int y1, int x2, int y2);
  void mark_glyph_cells_overdrawn(int x1, int y1, int x2, int y2);
  void blank_screen();
  void advance_row();
  void scroll_up();
  void set_pixel_clipped(int x, int y, std::uint8_t colour);
  void draw_clipped_segment(double x0, double y0, double x1, double y1, std::uint8_t colour);
  // A segment in pixel coordinates clipped to the viewport and rounded to its end pixels;
  // false when nothing of it is inside.
  struct PixelSegment {
    int ax, ay, bx, by;
  };
  bool clip_to_pixels(double x0, double y0, double x1, double y1, PixelSegment& out) const;
  void touch_overlay_pixels();
  std::ptrdiff_t width_px() const { return info().width_px; }
  // What follows from a mode alone, built once for all screens when one first takes the
  // mode; only the drawing code knows it (screen_tables.h).
  struct ModeTables;
  static const ModeTables& mode_tables(VideoMode mode);
  static ModeTables build_mode_tables(VideoMode mode);
  template <VideoMode mode>
  static const ModeTables& tables_of();
  void move_pen(double x, double y);
  // The viewport in force, and its bounds and extent in double for the conversions below.
  void set_view(PixelRect view);

  VideoMode mode_ = VideoMode::text80x25;
  std::uint64_t generation_ = 1;
  std::vector<TextCell> cells_;
  // Drawing owed glyphs changes no visible state, so the const read-outs may do it.
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::vector<CellPixels> cell_pixels_;  // per cell
  mutable std::vector<std::size_t> owed_cells_;  // each owed cell once, so never longer than cells_
  // Per text row, columns from 0: no cell outside first..last holds a glyph, drawn or owed,
  // so that a line over the map need not look at its cells one by one.
  struct ColumnSpan {
    int first = 0;
    int last = -1;  // empty
  };
  std::vector<ColumnSpan> glyph_cols_;
  bool clear_left_of(const ColumnSpan& glyphs, int x) const {
    return glyphs.first > glyphs.last || x < glyphs.first * info().cell_w;
  }
  const ModeTables* tables_ = &mode_tables(mode_);
  std::uint8_t text_colour_ = 7;
  int row_ = 1, col_ = 1;
  bool wrap_pending_ = false;
  bool cursor_visible_ = false;
  bool has_viewport_ = false;
  PixelRect view_{0, 0, -1, -1};  // the viewport set, else the whole screen
  struct {
    double x1, y1, x2, y2;
  } view_d_{0, 0, -1, -1};
  double view_w_ = -1, view_h_ = -1;  // x2 - x1, y2 - y1
  bool has_window_ = false;
  double win_x1_ = 0, win_y1_ = 0, win_x2_ = 0, win_y2_ = 0;
  double pen_x_ = 0, pen_y_ = 0;
  double pen_px_x_ = 0, pen_px_y_ = 0;  // the pen in pixels, as the window maps it now
  ScreenOverlay overlay_;
};

}  // namespace platform
