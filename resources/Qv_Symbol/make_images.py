#!/usr/bin/env python3
"""Draws the symbol window's pictures: its icon "TarvoWin" and the 16 x 16 toolbar and
menu pictures of its commands (24-bit, on the light grey that the toolbar takes as
transparent), written into images/ beside the resource script or the folder given. The
output is the same at every run; run it again after a change here and commit the files
with the script. With --check it only compares the shipped files with what it draws.

    python3 make_images.py [folder | --check]
"""
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

W = H = 16
GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 160)
RED = (192, 0, 0)
GREEN = (0, 128, 0)
YELLOW = (224, 192, 64)


class Picture(base_images.Picture):
    def __init__(self):
        super().__init__(W, H, GREY)

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def circle(self, cx, cy, r, c, start=0, end=360, filled=None):
        if filled:
            for y in range(cy - r, cy + r + 1):
                for x in range(cx - r, cx + r + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
                        if start <= a <= end:
                            self.dot(x, y, filled)
        prev = None
        for i in range(65):
            a = math.radians(start + (end - start) * i / 64)
            p = (round(cx + r * math.cos(a)), round(cy - r * math.sin(a)))
            if prev:
                self.line(*prev, *p, c)
            prev = p

    def write(self, name):
        base.write_colour_bmp(name, self.px)


def symbol(p, x=0):
    """The little point symbol of the window: a circle with a cross."""
    p.circle(5 + x, 10, 4, BLACK)
    p.line(1 + x, 10, 9 + x, 10, BLACK)
    p.line(5 + x, 6, 5 + x, 14, BLACK)


def folder(p):
    p.poly([(1, 4), (5, 4), (6, 5), (12, 5), (12, 13), (1, 13)], BLACK, True)
    p.fill(2, 6, 11, 12, YELLOW)


def grip(p, x, y):
    """A construction point the command asks for: a small red square."""
    p.fill(x - 1, y - 1, x + 1, y + 1, RED)


def cross_out(p):
    """The red cross over what a delete command removes."""
    for d in (0, 1):
        p.line(8 + d, 8, 14 + d, 14, RED)
        p.line(14 + d, 8, 8 + d, 14, RED)


ZIGZAG = [(1, 13), (5, 3), (9, 11), (14, 3)]


def filled_shape(p):
    """A closed polygon filled with the fill colour."""
    outline = [(2, 12), (2, 5), (7, 2), (12, 5), (12, 12)]
    for y in range(3, 12):
        for x in range(3, 12):
            if y >= 5 or abs(x - 7) <= (y - 2) * 5 // 3:
                p.dot(x, y, BLUE)
    p.poly(outline, BLACK, True)


def pictures():
    """The picture of each toolbar button and menu row, by file name; the comment names
    the command it shows."""
    out = {}
    p = Picture(); folder(p); p.circle(11, 5, 3, BLUE); out['open.bmp'] = p                     # 29203
    p = Picture(); symbol(p); p.line(10, 3, 14, 3, RED); p.line(12, 1, 14, 3, RED); p.line(12, 5, 14, 3, RED)
    out['replace.bmp'] = p                                                                     # 29204
    p = Picture(); symbol(p); p.line(11, 3, 15, 3, GREEN); p.line(13, 1, 13, 5, GREEN); out['add.bmp'] = p  # 29207
    p = Picture(); p.fill(2, 2, 13, 13, BLUE); p.fill(4, 2, 11, 6, WHITE); p.fill(5, 9, 10, 13, GREY)
    out['save.bmp'] = p                                                                        # 29205
    p = Picture(); p.poly(ZIGZAG, BLACK)
    for x, y in ZIGZAG:
        p.dot(x, y, RED)
    out['polyline.bmp'] = p                                                                    # 303
    p = Picture(); p.poly([(2, 4), (13, 4), (13, 12), (2, 12)], BLACK, True); grip(p, 2, 4); grip(p, 13, 12)
    out['rectangle.bmp'] = p                                                                   # 309
    p = Picture(); p.circle(8, 8, 6, BLACK); p.line(8, 8, 14, 8, BLACK); grip(p, 8, 8); grip(p, 14, 8)
    out['circle_centre.bmp'] = p                                                               # 304
    p = Picture(); p.circle(8, 8, 6, BLACK)
    for x in range(4, 13, 2):
        p.dot(x, 8, BLACK)
    grip(p, 2, 8); grip(p, 14, 8)
    out['circle_two_points.bmp'] = p                                                           # 316
    p = Picture(); p.circle(8, 8, 6, BLACK); grip(p, 2, 8); grip(p, 8, 2); grip(p, 12, 12)
    out['circle_three_points.bmp'] = p                                                         # 318
    p = Picture(); p.circle(8, 12, 6, BLACK, 0, 135); p.line(8, 12, 14, 12, BLACK); p.line(8, 12, 4, 8, BLACK)
    grip(p, 8, 12)
    out['arc_centre.bmp'] = p                                                                  # 315
    p = Picture(); p.circle(8, 12, 6, BLACK, 0, 180); grip(p, 2, 12); grip(p, 8, 6); grip(p, 14, 12)
    out['arc_three_points.bmp'] = p                                                            # 319
    p = Picture(); filled_shape(p); p.line(15, 15, 9, 9, BLACK); p.line(9, 9, 9, 12, BLACK); p.line(9, 9, 12, 9, BLACK)
    out['fill.bmp'] = p                                                                        # 313
    p = Picture(); p.poly(ZIGZAG, BLACK); cross_out(p); out['polyline_delete.bmp'] = p          # 334
    p = Picture(); p.circle(7, 12, 6, BLACK, 0, 180); cross_out(p); out['arc_delete.bmp'] = p  # 335
    p = Picture(); filled_shape(p); cross_out(p); out['fill_delete.bmp'] = p                    # 338
    p = Picture(); p.poly([(2, 1), (9, 1), (12, 4), (12, 14), (2, 14)], BLACK, True); p.fill(3, 2, 8, 13, WHITE)
    p.fill(9, 4, 11, 13, WHITE); p.poly([(9, 1), (9, 4), (12, 4)], BLACK); cross_out(p)
    out['clear.bmp'] = p                                                                       # 340
    p = Picture(); p.circle(9, 9, 5, BLUE, 0, 200); p.line(3, 9, 3, 5, BLUE); p.line(3, 9, 7, 9, BLUE)
    out['undo.bmp'] = p                                                                        # 1005
    p = Picture(); p.circle(7, 9, 5, BLUE, -20, 180); p.line(13, 9, 13, 5, BLUE); p.line(13, 9, 9, 9, BLUE)
    out['redo.bmp'] = p                                                                        # 1006
    p = Picture(); p.poly([(1, 1), (14, 1), (14, 14), (1, 14)], BLACK, True); symbol(p, 3)
    out['fit.bmp'] = p                                                                         # 29206
    return out


def icon():
    p = [[None] * 32 for _ in range(32)]
    for a in range(0, 360, 2):
        x = 16 + round(12 * math.cos(math.radians(a)))
        y = 16 + round(12 * math.sin(math.radians(a)))
        p[y][x] = base.BLUE
    for i in range(4, 29):
        p[16][i] = base.BLACK
        p[i][16] = base.BLACK
    base.write_colour_icon('TarvoWin.ico', p)


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for name, picture in pictures().items():
        picture.write(name)
    icon()


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
