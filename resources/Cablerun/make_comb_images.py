#!/usr/bin/env python3
"""Draws the pictures of the cable comb dialog and writes them as .bmp files into images/
beside the resource script (24-bit, light grey background, which the dialog replaces by
the button face):
- "CombSet", 64 x 40: a channel seen from above with a comb on it: the tick on the
  channel, the leader up to the comb point, the spine with three teeth and the code
  bubble at the end of the top line;
- "CombSet1" .. "CombSet3", 32 x 24, the three shape parts the check boxes switch: the
  cable table (spine and teeth with their text rows), the round code bubble, the wide
  code bubble (a stadium).
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_comb_images.py [folder]
    python3 make_comb_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

BACK = (192, 192, 192)
INK = (0, 0, 0)
TEXT = (0, 0, 160)
CHANNEL = (255, 255, 255)
BUBBLE = (200, 0, 0)


def blank(w, h):
    return [[BACK] * w for _ in range(h)]


def line(px, x0, y0, x1, y1, ink):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        if 0 <= y < len(px) and 0 <= x < len(px[0]):
            px[y][x] = ink


def circle(px, cx, cy, r, ink, start=0, end=360):
    for a in range(start, end + 1, 3):
        t = math.radians(a)
        x, y = round(cx + r * math.cos(t)), round(cy - r * math.sin(t))
        if 0 <= y < len(px) and 0 <= x < len(px[0]):
            px[y][x] = ink


def table(px, x, top, width, rows, row):
    """The spine at x, the top line and the teeth to the left, a text dash in each row."""
    line(px, x, top, x, top + rows * row, INK)
    line(px, x, top, x - width, top, INK)
    for k in range(1, rows + 1):
        y = top + k * row
        line(px, x, y, x - width, y, INK)
        line(px, x - width + 2, y - row // 2, x - 3, y - row // 2, TEXT)


def overview():
    px = blank(64, 40)
    for y in range(30, 37):
        line(px, 2, y, 61, y, CHANNEL)
    line(px, 2, 30, 61, 30, INK)
    line(px, 2, 36, 61, 36, INK)
    line(px, 44, 27, 44, 36, INK)          # the tick on the channel point
    line(px, 44, 33, 44, 6, INK)           # the leader up to the comb
    table(px, 44, 6, 26, 3, 6)
    circle(px, 13, 6, 4, BUBBLE)
    return px


def shape_table():
    px = blank(32, 24)
    table(px, 26, 3, 20, 3, 6)
    return px


def shape_bubble():
    px = blank(32, 24)
    line(px, 24, 12, 30, 12, INK)
    circle(px, 16, 12, 7, BUBBLE)
    return px


def shape_wide_bubble():
    px = blank(32, 24)
    line(px, 26, 12, 31, 12, INK)
    circle(px, 20, 12, 6, BUBBLE, -90, 90)
    circle(px, 10, 12, 6, BUBBLE, 90, 270)
    line(px, 10, 6, 20, 6, BUBBLE)
    line(px, 10, 18, 20, 18, BUBBLE)
    return px


def pictures():
    return {'CombSet': overview(), 'CombSet1': shape_table(), 'CombSet2': shape_bubble(),
            'CombSet3': shape_wide_bubble()}


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for name, px in sorted(pictures().items()):
        base.write_colour_bmp('comb_' + name + '.bmp', px)


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
