#!/usr/bin/env python3
"""Draws the glyph strip of the logical-node data catalogue, "IEClNODEMap", into images/
beside the resource script: eighteen square cells of 16 x 16 side by side (24-bit); the
list's row height is the strip's height. Every glyph has a white ground, so that on the
highlighted row it is laid with the AND operation over cell 17:
  0 data-object group (a yellow folder)      1 the logical node (a teal disc with a bar)
  2 data object (a blue sheet)               3 attribute group (a green folder)
  4 attribute (a small blue diamond)
  5, 6 open (minus) and closed (plus) box with the tree line going on below it
  7, 8 open and closed box of the last sibling (the line ends at the box)
  9 vertical tree line                       10, 11 attribute branch: more follow, last
  12 not chosen (an empty box)               13 chosen (a green tick)
  14 chosen attribute of a data object that is neither chosen nor present (a grey tick)
  15 present (a blue tick on a grey box)     16 present attribute of a data object that
     is neither chosen nor present (a light tick on a grey box)
  17 the ground of a cell on the highlighted row (light blue, framed).
The box lies at x 1..10, y 4..13 of its cell and the check box at x 1..13, y 2..14,
where a click finds them. The output is the same at every run; run it again after a
change here and commit the file with the script.

    python3 make_lnode_images.py [folder]
    python3 make_lnode_images.py --check     (fails when the file in images/ differs)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'Drawcore32'))
import make_images as base  # noqa: E402  (the graphic base's writers)

SIDE = 16
CELLS = 18
WHITE, BLACK, GREY, DARK = (255, 255, 255), (0, 0, 0), (128, 128, 128), (96, 96, 96)
LIGHT, PALE = (224, 224, 224), (176, 176, 176)
GREEN, BLUE, TEAL = (0, 144, 0), (0, 64, 192), (0, 128, 128)
YELLOW, FOLDER, LEAF = (255, 216, 64), (176, 128, 0), (96, 176, 96)
HIGHLIGHT, HIGHLIGHT_EDGE = (200, 220, 255), (120, 150, 220)
LINE = (128, 128, 128)
TREE_X = 5          # the tree lines run through the box's middle


def cell(ground=WHITE):
    return [[ground] * SIDE for _ in range(SIDE)]


def frame(p, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if x in (x0, x1) or y in (y0, y1):
                p[y][x] = colour
            elif fill is not None:
                p[y][x] = fill


def vline(p, x, y0, y1, colour=LINE):
    for y in range(y0, y1 + 1):
        p[y][x] = colour


def hline(p, y, x0, x1, colour=LINE):
    for x in range(x0, x1 + 1):
        p[y][x] = colour


def folder(p, edge, fill):
    frame(p, 1, 5, 14, 13, edge, fill)
    frame(p, 1, 3, 6, 5, edge, fill)


def box(p, opened, more):
    vline(p, TREE_X, 0, 3)
    if more:
        vline(p, TREE_X, 13, SIDE - 1)
    frame(p, 1, 4, 9, 12, DARK, WHITE)
    hline(p, 8, 3, 7, BLACK)
    if not opened:
        vline(p, TREE_X, 6, 10, BLACK)
    hline(p, 8, 10, SIDE - 1)


def tick(p, colour):
    for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)):
        p[y][x] = colour
        p[y + 1][x] = colour


def check(p, edge, fill, mark=None):
    frame(p, 1, 2, 13, 14, edge, fill)
    if mark:
        tick(p, mark)


def strip():
    cells = [cell() for _ in range(CELLS)]
    folder(cells[0], FOLDER, YELLOW)
    for y in range(SIDE):                        # the logical node: a disc and its bar
        for x in range(SIDE):
            if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 42:
                cells[1][y][x] = TEAL
    for y in (7, 8):
        hline(cells[1], y, 4, 11, WHITE)
    frame(cells[2], 3, 1, 12, 14, BLUE, WHITE)   # a sheet with its lines
    for y in (4, 7, 10):
        hline(cells[2], y, 5, 10, BLUE)
    folder(cells[3], GREEN, LEAF)
    for d in range(4):                           # a diamond
        hline(cells[4], 4 + d, 7 - d, 8 + d, BLUE)
        hline(cells[4], 11 - d, 7 - d, 8 + d, BLUE)
    box(cells[5], True, True)
    box(cells[6], False, True)
    box(cells[7], True, False)
    box(cells[8], False, False)
    vline(cells[9], TREE_X, 0, SIDE - 1)
    vline(cells[10], TREE_X, 0, SIDE - 1)
    hline(cells[10], 8, TREE_X, SIDE - 1)
    vline(cells[11], TREE_X, 0, 8)
    hline(cells[11], 8, TREE_X, SIDE - 1)
    check(cells[12], DARK, WHITE)
    check(cells[13], DARK, WHITE, GREEN)
    check(cells[14], GREY, WHITE, PALE)
    check(cells[15], DARK, LIGHT, BLUE)
    check(cells[16], GREY, LIGHT, PALE)
    frame(cells[17], 0, 0, SIDE - 1, SIDE - 1, HIGHLIGHT_EDGE, HIGHLIGHT)
    return [sum((c[y] for c in cells), []) for y in range(SIDE)]


def write(folder_path):
    os.makedirs(folder_path, exist_ok=True)
    base.OUT = folder_path
    base.write_colour_bmp('IEClNODEMap.bmp', strip())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
