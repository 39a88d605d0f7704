#!/usr/bin/env python3
"""Draws the pictures of the generation settings pages of the cable analysis dialog and
writes them into images/ beside the resource script:
- "Metszet" (32 x 24, 24-bit), beside each cross-section element: a walled channel in
  section, its floor and walls, two cables lying in it;
- "WaySetBmp" (96 x 48), the route page's table: a header row, number and cell columns
  and the route line running under the table;
- "Connect" and "ConnectNot" (48 x 24): the route lines of two tables joined across the
  pages, or the two tables standing apart;
- "SetFillIco" (16 x 16 icon): a hatched square, the fill button of a section element.
The text and line buttons use the main program's "SetTextIco" and "SetLineIco".
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_settings_images.py [folder]
    python3 make_settings_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

BACK = (192, 192, 192)
INK = (0, 0, 0)
WALL = (96, 96, 96)
CABLE = (0, 0, 200)
PAPER = (255, 255, 255)
ROUTE = (220, 0, 0)


def blank(w, h, colour=BACK):
    return [[colour] * w for _ in range(h)]


def hline(px, x0, x1, y, colour):
    for x in range(x0, x1 + 1):
        px[y][x] = colour


def vline(px, x, y0, y1, colour):
    for y in range(y0, y1 + 1):
        px[y][x] = colour


def disc(px, cx, cy, r, colour):
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                px[y][x] = colour


def section():
    px = blank(32, 24)
    for w in range(2):
        vline(px, 3 + w, 4, 20, WALL)
        vline(px, 27 + w, 4, 20, WALL)
        hline(px, 3, 28, 19 + w, WALL)
    disc(px, 11, 15, 3, CABLE)
    disc(px, 20, 15, 3, CABLE)
    return px


def table(px, x0, y0, x1, y1, rows):
    for y in range(y0, y1 + 1):
        hline(px, x0, x1, y, PAPER)
    for y in [y0 + (y1 - y0) * k // rows for k in range(rows + 1)]:
        hline(px, x0, x1, y, INK)
    for x in (x0, x0 + 10, x1):
        vline(px, x, y0, y1, INK)


def way_settings():
    px = blank(96, 48)
    table(px, 4, 4, 91, 32, 4)
    hline(px, 5, 90, 5, WALL)
    hline(px, 14, 80, 40, ROUTE)
    hline(px, 14, 80, 41, ROUTE)
    vline(px, 14, 33, 41, ROUTE)
    vline(px, 80, 33, 41, ROUTE)
    return px


def connect(joined):
    px = blank(48, 24)
    table(px, 2, 2, 20, 16, 3)
    table(px, 27, 2, 45, 16, 3)
    if joined:
        hline(px, 11, 36, 20, ROUTE)
        vline(px, 11, 17, 20, ROUTE)
        vline(px, 36, 17, 20, ROUTE)
    else:
        vline(px, 11, 17, 20, ROUTE)
        vline(px, 36, 17, 20, ROUTE)
    return px


def fill_icon():
    px = [[None] * 16 for _ in range(16)]
    for y in range(2, 14):
        for x in range(2, 14):
            edge = x in (2, 13) or y in (2, 13)
            if edge or (x + y) % 3 == 0:
                px[y][x] = base.BLACK
    return px


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    base.write_colour_bmp('settings_Metszet.bmp', section())
    base.write_colour_bmp('settings_WaySetBmp.bmp', way_settings())
    base.write_colour_bmp('settings_Connect.bmp', connect(True))
    base.write_colour_bmp('settings_ConnectNot.bmp', connect(False))
    base.write_colour_icon('settings_SetFillIco.ico', fill_icon(), 16)


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
