#!/usr/bin/env python3
"""Draws the pictures of the channel attribute dialog and its section pages and writes
them into images/ beside the resource script:
- "Chanel" (360 x 24, on white): nine 40-pixel pictures side by side, one per section
  page in tab order: walled channels with one to four compartments, one to four trays,
  the groove; the kind column of the standard lists and the dialog's tabs;
- "ChanelD1" .. "ChanelD13" (32 x 20): the dimension each field of a page gives, a red
  measure on a small section: D1 half width, D2 depth, D3 partition thickness, D4
  partition height, D5 width of compartment 1, D6 half width of a wide channel, D7 and
  D9 compartment widths, D8 and D10 the last compartment, D11 tray half width, D12 tray
  side height, D13 the gap between two trays.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_section_images.py [folder]
    python3 make_section_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

BACK = (192, 192, 192)
WALL = (96, 96, 96)
MEASURE = (220, 0, 0)
SOIL = (150, 110, 60)


def blank(w, h, back=BACK):
    return [[back] * w for _ in range(h)]


def hline(px, x0, x1, y, colour):
    for x in range(min(x0, x1), max(x0, x1) + 1):
        px[y][x] = colour


def vline(px, x, y0, y1, colour):
    for y in range(min(y0, y1), max(y0, y1) + 1):
        px[y][x] = colour


def walled(px, x0, x1, y0, y1, parts):
    """A walled channel from x0 to x1, its top at y0 and bottom at y1, with `parts`
    compartments."""
    for w in range(2):
        vline(px, x0 + w, y0, y1, WALL)
        vline(px, x1 - w, y0, y1, WALL)
        hline(px, x0, x1, y1 - w, WALL)
    for k in range(1, parts):
        x = x0 + (x1 - x0) * k // parts
        vline(px, x, y0 + (y1 - y0) // 2, y1, WALL)


def tray(px, x0, x1, y0, y1):
    vline(px, x0, y0, y1, WALL)
    vline(px, x1, y0, y1, WALL)
    hline(px, x0, x1, y1, WALL)


def groove(px, x0, x1, y0, y1):
    for y in range(y0, y1 + 1):
        hline(px, x0 - 2, x0, y, SOIL)
        hline(px, x1, x1 + 2, y, SOIL)
    hline(px, x0 - 2, x1 + 2, y1, SOIL)


def kinds():
    # White ground: the dialog ANDs the strip onto its tabs, so the tab's own colour
    # shows around the picture.
    px = blank(360, 24, (255, 255, 255))
    for k in range(4):
        walled(px, 40 * k + 4, 40 * k + 35, 3, 20, k + 1)
    for k in range(4):
        n = k + 1
        h = 18 // n
        for t in range(n):
            tray(px, 160 + 40 * k + 5, 160 + 40 * k + 34, 3 + t * h, 3 + t * h + h - 3)
    groove(px, 326, 353, 4, 20)
    return px


def arrow_h(px, x0, x1, y):
    hline(px, x0, x1, y, MEASURE)
    vline(px, x0, y - 2, y + 2, MEASURE)
    vline(px, x1, y - 2, y + 2, MEASURE)


def arrow_v(px, x, y0, y1):
    vline(px, x, y0, y1, MEASURE)
    hline(px, x - 2, x + 2, y0, MEASURE)
    hline(px, x - 2, x + 2, y1, MEASURE)


def dimension(k):
    px = blank(32, 20)
    if k <= 10:
        parts = {1: 1, 2: 1, 3: 2, 4: 2, 5: 2, 6: 3, 7: 3, 8: 3, 9: 4, 10: 4}[k]
        walled(px, 6, 27, 4, 17, parts)
        mid = (6 + 27) // 2
        if k in (1, 6):
            vline(px, mid, 1, 3, MEASURE)
            arrow_h(px, mid, 27, 1)
        elif k == 2:
            arrow_v(px, 3, 4, 15)
        elif k == 3:
            arrow_h(px, mid - 1, mid + 1, 2)
        elif k == 4:
            arrow_v(px, mid + 3, 10, 15)
        elif k in (5, 7, 9):
            arrow_h(px, 8, 6 + 21 // parts, 2)
        else:
            arrow_h(px, 27 - 21 // parts, 25, 2)
    else:
        tray(px, 6, 27, 3, 8)
        tray(px, 6, 27, 12, 17)
        if k == 11:
            arrow_h(px, 16, 27, 1)
        elif k == 12:
            arrow_v(px, 3, 3, 8)
        else:
            arrow_v(px, 3, 8, 12)
    return px


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    base.write_colour_bmp('section_Chanel.bmp', kinds())
    for k in range(1, 14):
        base.write_colour_bmp('section_ChanelD%d.bmp' % k, dimension(k))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
