#!/usr/bin/env python3
"""Draws the symbol and place pictures of the shared module library into images/ beside
the resource script: the four rotation buttons of the symbol position dialog
(each plain and selected) and the "Select" strip of place kinds. The output is the same
at every run; run it again after a change here and commit the files with the script.

    python3 make_symbol_images.py [folder]
    python3 make_symbol_images.py --check     (fails when the files in images/ differ)

The file writers are the graphic base's (resources/Drawcore32/make_images.py)."""
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'Drawcore32'))
import make_images as base  # noqa: E402  (the graphic base's writers)

BLACK, GREY, WHITE, YELLOW, RED, BLUE = base.BLACK, base.GREY, base.WHITE, base.YELLOW, base.RED, base.DARKBLUE


def rotation_icon(angle, selected):
    """A symbol (a box with its connection line) turned by the placement angle: 0 points
    right, 270 up, 180 left, 90 down, as the dialog shows the negated angle."""
    p = base.icon_canvas()
    for y in range(2, 30):
        for x in range(2, 30):
            edge = x in (2, 29) or y in (2, 29)
            p[y][x] = GREY if edge else (YELLOW if selected else WHITE)
    a = math.radians(-angle)
    ux, uy = math.cos(a), -math.sin(a)

    def put(u, v, colour):
        x = base.rnd(15.5 + u * ux - v * uy)
        y = base.rnd(15.5 + u * uy + v * ux)
        if 3 <= x <= 28 and 3 <= y <= 28:
            p[y][x] = colour

    # The box from -8 to +2 along the direction, 5 across, its line to the tip at 11.
    for u in range(-8, 3):
        for v in (-5, 5):
            put(u, v, BLACK)
    for v in range(-5, 6):
        put(-8, v, BLACK)
        put(2, v, BLACK)
    for u in range(2, 12):
        put(u, 0, RED if selected else BLUE)
        put(u, 1 if u < 11 else 0, RED if selected else BLUE)
    for t in range(0, 3):
        for w in range(-t, t + 1):
            put(11 - t, w, RED if selected else BLUE)
    return p


def select_strip():
    """Ten 16 x 16 images side by side: none, cabinet, panel, small panel, box, two
    empty cells, a green tick (a list kind chosen), an empty cell and a name tag (a level taken from the field's identifier)."""
    grey, face, line = (192, 192, 192), (255, 255, 255), (0, 0, 0)
    rows = [[grey] * 160 for _ in range(16)]

    def rect(i, x0, y0, x1, y1, colour, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                if border:
                    rows[y][16 * i + x] = colour
                elif fill:
                    rows[y][16 * i + x] = fill

    rect(1, 2, 1, 13, 14, line, face)            # a cabinet with its door line
    for y in range(2, 14):
        rows[y][16 + 8] = line
    rect(2, 1, 3, 14, 12, line, (0, 0, 128))     # a panel
    rect(3, 4, 5, 11, 10, line, (0, 128, 128))   # a small panel
    rect(4, 3, 4, 12, 11, line, face)            # a box
    rect(4, 5, 6, 10, 9, line)
    # A tick two pixels thick: down from (3, 8) to (6, 11), then up to (12, 4).
    tick = (0, 128, 0)
    for x, y in [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5), (13, 4)]:
        rows[y][16 * 7 + x] = tick
        rows[y + 1][16 * 7 + x] = tick
    rect(9, 1, 4, 14, 11, line, (255, 255, 160))  # a name tag with its eyelet
    rect(9, 3, 7, 4, 8, line)
    for x in range(7, 13):
        rows[7][16 * 9 + x] = line
        rows[9][16 * 9 + x] = (128, 128, 128)
    return rows


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    names = {0: 'Qvinjob', 270: 'Qvinfel', 180: 'Qvinbal', 90: 'Qvinle'}
    for angle, name in names.items():
        base.write_colour_icon(name + '.ico', rotation_icon(angle, False))
        base.write_colour_icon(name + 'M.ico', rotation_icon(angle, True))
    base.write_colour_bmp('Select.bmp', select_strip())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
