#!/usr/bin/env python3
"""Draws the symbol window's pictures: its icon "TarvoWin" and the 16 x 16 toolbar and
menu pictures of its commands (24-bit, on the light grey that the toolbar takes as
transparent), written into images/ beside the resource script. The output is the same
at every run; run it again after a change here and commit the files with the script.

    python3 make_images.py
"""
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()
base.OUT = os.path.join(HERE, 'images')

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


def pictures():
    out = {}
    p = Picture(); folder(p); p.circle(11, 5, 3, BLUE); out['open.bmp'] = p                     # 29203
    p = Picture(); symbol(p); p.line(10, 3, 14, 3, RED); p.line(12, 1, 14, 3, RED); p.line(12, 5, 14, 3, RED)
    out['replace.bmp'] = p                                                                     # 29204
    p = Picture(); symbol(p); p.line(11, 3, 15, 3, GREEN); p.line(13, 1, 13, 5, GREEN); out['add.bmp'] = p  # 29207
    p = Picture(); p.fill(2, 2, 13, 13, BLUE); p.fill(4, 2, 11, 6, WHITE); p.fill(5, 9, 10, 13, GREY)
    out['save.bmp'] = p                                                                        # 29205
    p = Picture(); p.line(2, 13, 13, 2, BLACK); out['line.bmp'] = p                            # 303
    p = Picture(); p.poly([(1, 12), (5, 3), (9, 11), (14, 4)], BLACK); out['polyline.bmp'] = p  # 309
    p = Picture(); p.circle(8, 8, 6, BLACK); out['circle.bmp'] = p                             # 304
    p = Picture(); p.circle(8, 10, 6, BLACK, 0, 180); out['arc.bmp'] = p                       # 316
    p = Picture(); p.circle(8, 8, 6, BLACK, filled=BLUE); out['circle_filled.bmp'] = p         # 318
    p = Picture(); p.circle(8, 10, 6, BLACK, 0, 180, filled=BLUE); p.line(2, 10, 14, 10, BLACK)
    out['arc_filled.bmp'] = p                                                                  # 315
    p = Picture(); p.fill(3, 5, 13, 12, BLUE); p.poly([(2, 13), (2, 4), (14, 4), (14, 13)], BLACK, True)
    out['polygon_filled.bmp'] = p                                                              # 319
    p = Picture(); p.poly([(2, 2), (9, 9)], BLACK); p.poly([(9, 9), (9, 5)], BLACK); p.poly([(9, 9), (5, 9)], BLACK)
    p.fill(10, 10, 14, 14, RED); out['edit.bmp'] = p                                           # 313
    p = Picture(); p.poly([(3, 3), (13, 13)], RED); p.poly([(13, 3), (3, 13)], RED); out['delete.bmp'] = p  # 334
    p = Picture(); p.poly([(2, 2), (6, 2), (6, 6), (2, 6)], BLACK, True); p.poly([(9, 9), (13, 9), (13, 13), (9, 13)], BLUE, True)
    p.line(6, 6, 9, 9, BLUE); out['move.bmp'] = p                                               # 335
    p = Picture(); p.poly([(2, 2), (8, 2), (8, 8), (2, 8)], BLACK, True); p.poly([(7, 7), (13, 7), (13, 13), (7, 13)], BLUE, True)
    out['copy.bmp'] = p                                                                        # 338
    p = Picture(); p.circle(8, 8, 5, BLACK, 30, 330); p.line(13, 5, 13, 9, BLACK); p.line(11, 7, 13, 9, BLACK)
    out['rotate.bmp'] = p                                                                      # 340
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


def main():
    os.makedirs(base.OUT, exist_ok=True)
    for name, picture in pictures().items():
        picture.write(name)
    icon()
    return 0


if __name__ == '__main__':
    sys.exit(main())
