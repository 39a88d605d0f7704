#!/usr/bin/env python3
"""Draws the pictures of the GOOSE configuration's lists and trees into images/ beside
the resource script (16 x 16, 24-bit):
- "GooseSelect", the state icons of the owner-drawn lists, fourteen cells side by side:
  0 and 1 empty, 2 switched on (a green tick in a box), 3 off (an empty box), 4 already
  placed or subscribed (an orange pin), 5 and 6 empty, 7 a stored member that stays (a
  blue tick on a grey box), 8 empty, 9 over the limit of 32 (a grey box crossed), 10 a
  problem, a stored member switched off or an object missing from the database (a red
  cross), 11 empty, 12 in agreement with the database (a green tick), 13 taken from the
  database or edited (an orange arrow to the left); the modify dialogs' markers are
  drawn with the AND operation, so every cell has a white ground;
- the device tree's items, each closed and open: a field ("TreeMezo"), a physical
  device ("TreePhisycal"), a logical device ("TreeLogical"), a logical node ("TreelNode"),
  a GOOSE control block ("TreeGoose"), a data set ("TreeDataSet") and a data
  ("TreeData"); the open picture carries a light yellow ground.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_gooseconfig_images.py [folder]
    python3 make_gooseconfig_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'Drawcore32'))
import make_images as base  # noqa: E402  (the graphic base's writers)

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)
LIGHT, GREEN, BLUE = (232, 232, 232), (0, 144, 0), (0, 0, 160)
RED, ORANGE, TEAL, YELLOW = (208, 0, 0), (232, 128, 0), (0, 128, 128), (255, 255, 192)


def cell(ground=WHITE):
    return [[ground] * 16 for _ in range(16)]


def frame(p, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if x in (x0, x1) or y in (y0, y1):
                p[y][x] = colour
            elif fill is not None:
                p[y][x] = fill


def tick(p, colour):
    for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)):
        p[y][x] = colour
        p[y + 1][x] = colour


def cross(p, colour, a=3, b=12):
    for i in range(a, b + 1):
        p[i][i] = colour
        p[i][a + b - i] = colour
        if i < b:
            p[i + 1][i] = colour
            p[i][a + b - i - 1] = colour


def arrow(p, colour):
    for x in range(4, 13):
        p[7][x] = colour
        p[8][x] = colour
    for i in range(4):
        for y in (7 - i, 8 + i):
            p[y][4 + i] = colour
            p[y][5 + i] = colour


def select_strip():
    cells = [cell() for _ in range(14)]
    frame(cells[2], 2, 2, 13, 13, BLACK)
    tick(cells[2], GREEN)
    frame(cells[3], 2, 2, 13, 13, BLACK)
    frame(cells[4], 6, 2, 9, 7, ORANGE, ORANGE)      # a pin: its head and its needle
    for y in range(8, 14):
        cells[4][y][7] = BLACK
    frame(cells[7], 2, 2, 13, 13, GREY, LIGHT)
    tick(cells[7], BLUE)
    frame(cells[9], 2, 2, 13, 13, GREY, LIGHT)
    cross(cells[9], GREY)
    cross(cells[10], RED)
    tick(cells[12], GREEN)
    arrow(cells[13], ORANGE)
    return [sum((c[y] for c in cells), []) for y in range(16)]


def tree_picture(kind, opened):
    p = cell(YELLOW if opened else WHITE)
    if kind == 'Mezo':           # a field: a framed bay with its bus bar
        frame(p, 1, 3, 14, 13, BLACK)
        for x in range(2, 14):
            p[5][x] = BLUE
        for y in range(6, 12):
            p[y][8] = BLUE
    elif kind == 'Phisycal':     # a physical device: a box with its front lamps
        frame(p, 2, 2, 13, 13, BLACK, LIGHT)
        for x in (5, 8, 11):
            p[5][x] = GREEN
        for x in range(4, 12):
            p[10][x] = GREY
    elif kind == 'Logical':      # a logical device: a blue square in the box
        frame(p, 2, 2, 13, 13, GREY)
        frame(p, 5, 5, 10, 10, BLUE, BLUE)
    elif kind == 'lNode':        # a logical node: a teal circle
        for y in range(16):
            for x in range(16):
                if 16 <= (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 36:
                    p[y][x] = TEAL
    elif kind == 'Goose':        # a GOOSE control block: the envelope
        frame(p, 1, 4, 14, 12, TEAL, WHITE)
        for i in range(7):
            p[5 + i // 2][2 + i] = TEAL
            p[5 + i // 2][13 - i] = TEAL
    elif kind == 'DataSet':      # a data set: three rows in a frame
        frame(p, 2, 2, 13, 13, BLACK)
        for y in (5, 8, 11):
            for x in range(4, 12):
                p[y][x] = BLUE
    elif kind == 'Data':         # a data: one row and its dot
        p[7][3] = RED
        p[8][3] = RED
        for x in range(6, 13):
            p[7][x] = BLACK
            p[8][x] = BLACK
    return p


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    base.write_colour_bmp('GooseSelect.bmp', select_strip())
    for kind in ('Mezo', 'Phisycal', 'Logical', 'lNode', 'Goose', 'DataSet', 'Data'):
        base.write_colour_bmp('GooseTree%s.bmp' % kind, tree_picture(kind, False))
        base.write_colour_bmp('GooseTree%sOpen.bmp' % kind, tree_picture(kind, True))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
