#!/usr/bin/env python3
"""Draws the pictures of the plate cut-out plan dialog and writes them into images/
beside the resource script: for the plate width and height and the four margins a
24 x 16 bitmap of the plate (grey outline, the usable area inside it) with the measured
distance as a double arrow, dark when the value is given by the caller ("PlateSetWidht",
"PlateSetDeep", "PlateSetLeft", "PlateSetRight", "PlateSetUp", "PlateSetDown") and green
when the user may edit it (the same names with "Green" after "PlateSet"); and the 16 x 16
icons of the attribute buttons of the cut-out numbers: "SetTextIco" (a letter A) and
"SetLineIco" (three lines of growing width). The output is the same at every run; run
it again after a change here and commit the files.

    python3 make_plate_images.py [folder]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()
base.OUT = OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, 'images')

W, H = 24, 16
FACE, PLATE, AREA = (192, 192, 192), (96, 96, 96), (160, 160, 160)
DARK, GREEN = (0, 0, 0), (0, 150, 0)
# The plate and its usable area (inclusive pixel rectangles).
PX0, PY0, PX1, PY1 = 2, 2, 21, 13
UX0, UY0, UX1, UY1 = 6, 5, 17, 10


def rect(px, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        px[y0][x] = px[y1][x] = colour
    for y in range(y0, y1 + 1):
        px[y][x0] = px[y][x1] = colour


def harrow(px, x0, x1, y, colour):
    for x in range(x0, x1 + 1):
        px[y][x] = colour
    for d in (1, 2):
        for yy in (y - d, y + d):
            if d <= x1 - x0:
                px[yy][x0 + d] = px[yy][x1 - d] = colour


def varrow(px, y0, y1, x, colour):
    for y in range(y0, y1 + 1):
        px[y][x] = colour
    for d in (1, 2):
        for xx in (x - d, x + d):
            if d <= y1 - y0:
                px[y0 + d][xx] = px[y1 - d][xx] = colour


def plate_picture(kind, colour):
    px = [[FACE] * W for _ in range(H)]
    rect(px, PX0, PY0, PX1, PY1, PLATE)
    rect(px, UX0, UY0, UX1, UY1, AREA)
    if kind == 'Widht':
        harrow(px, PX0, PX1, 8, colour)
    elif kind == 'Deep':
        varrow(px, PY0, PY1, 11, colour)
    elif kind == 'Left':
        harrow(px, PX0, UX0, 8, colour)
    elif kind == 'Right':
        harrow(px, UX1, PX1, 8, colour)
    elif kind == 'Up':
        varrow(px, PY0, UY0, 11, colour)
    else:
        varrow(px, UY1, PY1, 11, colour)
    return px


def text_icon():
    px = [[None] * 16 for _ in range(16)]
    for y in range(2, 14):
        half = (y - 2) * 5 // 11
        px[y][7 - half] = px[y][8 + half] = base.BLACK
        if half:
            px[y][7 - half + 1] = px[y][8 + half - 1] = base.BLACK
    for x in range(5, 11):
        px[9][x] = base.BLACK
    return px


def line_icon():
    px = [[None] * 16 for _ in range(16)]
    for row, width in ((3, 1), (7, 2), (11, 3)):
        for y in range(row, row + width):
            for x in range(2, 14):
                px[y][x] = base.BLACK
    return px


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    for kind in ('Widht', 'Deep', 'Left', 'Right', 'Up', 'Down'):
        base.write_colour_bmp('PlateSet%s.bmp' % kind, plate_picture(kind, DARK))
        base.write_colour_bmp('PlateSetGreen%s.bmp' % kind, plate_picture(kind, GREEN))
    base.write_colour_icon('SetTextIco.ico', text_icon(), 16)
    base.write_colour_icon('SetLineIco.ico', line_icon(), 16)
