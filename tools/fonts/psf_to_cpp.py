#!/usr/bin/env python3
"""Builds src/platform/font_data.cpp: the 8x8, 8x14 and 8x16 PC fonts in code page 437 order.

Rerun from the repository root with:

    python3 tools/fonts/psf_to_cpp.py

It reads the VGA console fonts of Debian's console-setup-linux package
(/usr/share/consolefonts/*-VGA8/14/16.psf.gz, PSF1 or PSF2 with a Unicode table) and
looks every code page 437 character up through its Unicode code point.

A console font lets one glyph stand in for look-alike characters (a single-line box
corner listed for the double-line one, too), so only a glyph whose first listed code
point is the character counts as exact. For each cell height the font with the most
exact glyphs is the base; characters it lacks are taken, exact, from other fonts of the
same design (identical printable ASCII glyphs); the rest stay blank. Printable ASCII
must come out complete or the run fails. Options: --font-dir DIR, --output FILE.
"""

import argparse
import codecs
import glob
import gzip
import os
import struct
import sys

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE512 = 0x01
PSF1_MODEHASTAB = 0x02
PSF1_MODESEQ = 0x04
PSF1_SEPARATOR = 0xFFFF
PSF1_STARTSEQ = 0xFFFE

PSF2_MAGIC = b"\x72\xb5\x4a\x86"
PSF2_HAS_UNICODE_TABLE = 0x01
PSF2_SEPARATOR = 0xFF
PSF2_STARTSEQ = 0xFE

HEIGHTS = (8, 14, 16)
TABLE_NAMES = {8: "kGlyphs8", 14: "kGlyphs14", 16: "kGlyphs16"}
PRINTABLE_ASCII = range(0x20, 0x7F)

# Code page 437 shows pictures for the control codes; the codec maps them to controls.
CP437_LOW = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
CP437_DEL = 0x2302  # the house glyph at 0x7F

# Equally good code points for the same picture, tried after the mapping's own.
ALTERNATES = {
    0x10: [0x25B6],  # right-pointing triangle
    0x11: [0x25C0],  # left-pointing triangle
    0xE1: [0x03B2],  # sharp s / beta
    0xE4: [0x2211],  # capital sigma / n-ary sum
    0xE6: [0x03BC],  # micro / mu
    0xEA: [0x2126],  # capital omega / ohm
    0xED: [0x03D5, 0x2205],  # phi / empty set
    0xEE: [0x2208],  # epsilon / element of
}


def cp437_code_points(code):
    if code < 0x20:
        first = CP437_LOW[code]
    elif code == 0x7F:
        first = CP437_DEL
    else:
        first = ord(codecs.decode(bytes([code]), "cp437"))
    return [first] + ALTERNATES.get(code, [])


class Font:
    def __init__(self, name, width, height, glyphs, entries):
        self.name = name
        self.width = width
        self.height = height
        self.glyphs = glyphs  # list of bytes, one per glyph
        # code point -> glyph index, only where the code point leads the glyph's list
        self.exact = {}
        for index, code_points in enumerate(entries):
            if code_points:
                self.exact.setdefault(code_points[0], index)

    def rows(self, index):
        stride = (self.width + 7) // 8
        glyph = self.glyphs[index]
        return bytes(glyph[row * stride] for row in range(self.height))  # leftmost 8 pixels

    def cp437_glyph(self, code):
        for code_point in cp437_code_points(code):
            index = self.exact.get(code_point)
            if index is not None:
                return self.rows(index)
        return None


def parse_psf1(data, name):
    mode, charsize = data[2], data[3]
    count = 512 if mode & PSF1_MODE512 else 256
    offset = 4
    glyphs = [data[offset + i * charsize: offset + (i + 1) * charsize] for i in range(count)]
    offset += count * charsize
    entries = [[] for _ in range(count)]
    if mode & (PSF1_MODEHASTAB | PSF1_MODESEQ):
        index = 0
        in_sequence = False
        while index < count and offset + 2 <= len(data):
            (value,) = struct.unpack_from("<H", data, offset)
            offset += 2
            if value == PSF1_SEPARATOR:
                index += 1
                in_sequence = False
            elif value == PSF1_STARTSEQ:
                in_sequence = True  # combining sequences: not single characters
            elif not in_sequence:
                entries[index].append(value)
    return Font(name, 8, charsize, glyphs, entries)


def parse_psf2(data, name):
    (_, _, header_size, flags, count, charsize, height, width) = struct.unpack_from(
        "<4sIIIIIII", data, 0)
    offset = header_size
    glyphs = [data[offset + i * charsize: offset + (i + 1) * charsize] for i in range(count)]
    offset += count * charsize
    entries = [[] for _ in range(count)]
    if flags & PSF2_HAS_UNICODE_TABLE:
        index = 0
        singles = bytearray()
        in_sequence = False
        while index < count and offset < len(data):
            byte = data[offset]
            offset += 1
            if byte == PSF2_SEPARATOR or byte == PSF2_STARTSEQ:
                if not in_sequence:
                    entries[index] = [ord(ch) for ch in singles.decode("utf-8", errors="ignore")]
                singles = bytearray()
                in_sequence = byte == PSF2_STARTSEQ
                if byte == PSF2_SEPARATOR:
                    index += 1
            elif not in_sequence:
                singles.append(byte)
    return Font(name, width, height, glyphs, entries)


def load_font(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    name = os.path.basename(path)
    if data[:2] == PSF1_MAGIC:
        return parse_psf1(data, name)
    if data[:4] == PSF2_MAGIC:
        return parse_psf2(data, name)
    raise ValueError(f"{path}: not a PSF font")


def exact_count(font):
    return sum(font.cp437_glyph(code) is not None for code in range(1, 256))


def build_table(font_dir, height):
    """Returns the 256 glyphs, the fonts used with their glyph counts, and the blank codes."""
    fonts = [load_font(p) for p in sorted(glob.glob(os.path.join(font_dir, f"*-VGA{height}.psf*")))]
    fonts = [f for f in fonts if f.width == 8 and f.height == height]
    if not fonts:
        raise SystemExit(f"no 8x{height} VGA font in {font_dir}")
    fonts.sort(key=lambda f: (-exact_count(f), f.name))
    base = fonts[0]
    design = [base.cp437_glyph(code) for code in PRINTABLE_ASCII]
    if None in design:
        raise SystemExit(f"{base.name}: printable ASCII incomplete")
    same_design = [base] + [f for f in fonts[1:]
                            if [f.cp437_glyph(code) for code in PRINTABLE_ASCII] == design]

    table = []
    used = {}
    blank = []
    for code in range(256):
        glyph = None
        if code != 0:  # NUL is a blank cell
            for font in same_design:
                glyph = font.cp437_glyph(code)
                if glyph is not None:
                    used[font.name] = used.get(font.name, 0) + 1
                    break
            if glyph is None:
                blank.append(code)
        table.append(glyph if glyph is not None else bytes(height))
    return table, used, blank


def emit_table(out, name, table):
    out.append("// clang-format off")
    out.append(f"constexpr std::array<std::uint8_t, 256 * {len(table[0])}> {name}{{{{")
    for code, glyph in enumerate(table):
        rows = ", ".join(f"0x{b:02X}" for b in glyph)
        out.append(f"    {rows},  // 0x{code:02X}")
    out.append("}};")
    out.append("// clang-format on")
    out.append("")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font-dir", default="/usr/share/consolefonts")
    parser.add_argument("--output", default=os.path.join("src", "platform", "font_data.cpp"))
    args = parser.parse_args()

    out = [
        "// Generated by tools/fonts/psf_to_cpp.py from the console-setup VGA fonts; do not edit,",
        "// rerun the tool. Licence: FONTS-LICENSE.txt beside this file.",
        "// Glyphs in code page 437 order, one byte per row, leftmost pixel in the top bit:",
    ]
    tables = {}
    for height in HEIGHTS:
        table, used, blank = build_table(args.font_dir, height)
        tables[height] = table
        sources = ", ".join(f"{name} ({count})" for name, count in used.items())
        out.append(f"//   8x{height}: {sources}")
        if blank:
            out.append(f"//     blank: " + " ".join(f"{c:02X}" for c in blank))
        print(f"8x{height}: {sources}; {len(blank)} blank", file=sys.stderr)
    out += [
        '#include "platform/font_data.h"',
        "",
        "namespace platform::font_data {",
        "namespace {",
        "",
    ]
    for height in HEIGHTS:
        emit_table(out, TABLE_NAMES[height], tables[height])
    out += [
        "}  // namespace",
        "",
        "std::span<const std::uint8_t> glyph_table(int cell_h) {",
        "  switch (cell_h) {",
    ]
    for height in HEIGHTS:
        out += [f"    case {height}:", f"      return {TABLE_NAMES[height]};"]
    out += [
        "    default:",
        "      return {};",
        "  }",
        "}",
        "",
        "}  // namespace platform::font_data",
        "",
    ]
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
