#!/usr/bin/env python3
"""Draws the program's icon: a ground track over a world map in the PC's colours.

The picture is 16 x 16 cells, so every size is a whole multiple of it and stays sharp.
Writes data/icons/znq41.svg and data/icons/znq41-N.png for the sizes below; the window
program embeds the 64-pixel one. Run from anywhere: python3 tools/icon/draw_icon.py
"""
import math
import pathlib
import struct
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
CELLS = 16

# The standard 16-colour PC palette entries the icon uses.
BLUE = (0, 0, 170)
GREEN = (0, 170, 0)
GREY = (170, 170, 170)
YELLOW = (255, 255, 85)
WHITE = (255, 255, 255)
LIGHT_RED = (255, 85, 85)

# Land masses, one string per row ("#" land), loosely a world map in plate carree.
LAND = [
    "................",
    "..####....###...",
    ".######..######.",
    "..#####.#######.",
    "...###..######..",
    "....##...####...",
    ".....#...###....",
    "......##..##....",
    "......###..#..#.",
    "......###.....##",
    ".......#......#.",
    "................",
    "................",
    "....#########...",
    "................",
    "................",
]


def cells():
    grid = [[BLUE] * CELLS for _ in range(CELLS)]
    for y, row in enumerate(LAND):
        for x, mark in enumerate(row):
            if mark == "#":
                grid[y][x] = GREEN
    for x in range(CELLS):  # the frame's top and bottom rows
        grid[0][x] = GREY
        grid[CELLS - 1][x] = GREY
    for y in range(CELLS):
        grid[y][0] = GREY
        grid[y][CELLS - 1] = GREY
    # One orbit's track: a sinusoid in latitude, joined column to column.
    previous = None
    for x in range(1, CELLS - 1):
        y = round(7.5 - 4.6 * math.sin(2 * math.pi * (x - 1) / (CELLS - 2)))
        if previous is not None:
            for between in range(min(previous, y) + 1, max(previous, y)):
                grid[between][x] = YELLOW
        grid[y][x] = YELLOW
        previous = y
    grid[4][11] = WHITE  # the object, ringed by its locate circle
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        grid[4 + dy][11 + dx] = LIGHT_RED
    return grid


def png_bytes(grid, size):
    scale = size // CELLS
    rows = b""
    for row in grid:
        line = b"\x00" + b"".join(bytes(colour) * scale for colour in row)
        rows += line * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def svg_text(grid):
    rects = []
    for y, row in enumerate(grid):
        for x, colour in enumerate(row):
            rects.append('<rect x="%d" y="%d" width="1" height="1" fill="#%02x%02x%02x"/>' %
                         ((x, y) + colour))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n%s\n</svg>\n' %
            (CELLS, CELLS, "\n".join(rects)))


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "data" / "icons"
    out.mkdir(parents=True, exist_ok=True)
    grid = cells()
    for size in SIZES:
        (out / ("znq41-%d.png" % size)).write_bytes(png_bytes(grid, size))
    (out / "znq41.svg").write_text(svg_text(grid))


if __name__ == "__main__":
    main()
