#!/usr/bin/env python3
"""Draws the pictures of the base toolbar's buttons (16 x 15 pixels, 24-bit, on the
light grey that the toolbar control takes as transparent) and writes them as .bmp files
into images/ beside the resource script. The output is the same at every run; run it
again after a change here and commit the files with the script.

    python3 make_images.py [folder]
"""
import math
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import base_images  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'images')
W, H = 16, 15
GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 160)
RED = (192, 0, 0)
GREEN = (0, 128, 0)
YELLOW = (224, 192, 64)
DARK = (96, 96, 96)


class Picture(base_images.Picture):
    def __init__(self):
        super().__init__(W, H, GREY)

    def box(self, x0, y0, x1, y1, c, fill=None):
        if fill:
            for y in range(y0 + 1, y1):
                for x in range(x0 + 1, x1):
                    self.dot(x, y, fill)
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], c, True)

    def ellipse(self, cx, cy, rx, ry, c, start=0, end=360):
        steps = 96
        prev = None
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            p = (round(cx + rx * math.cos(a)), round(cy - ry * math.sin(a)))
            if prev:
                self.line(*prev, *p, c)
            prev = p

    def write(self, name):
        stride = (W * 3 + 3) // 4 * 4
        bits = bytearray()
        for row in reversed(self.px):
            line = bytearray()
            for r, g, b in row:
                line += bytes([b, g, r])
            bits += line + bytes(stride - len(line))
        info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(bits), 3780, 3780, 0, 0)
        offset = 14 + len(info)
        header = b'BM' + struct.pack('<IHHI', offset + len(bits), 0, 0, offset)
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(header + info + bits)


def page(p):
    p.poly([(3, 1), (10, 1), (13, 4), (13, 14), (3, 14)], BLACK, True)
    for y in range(2, 14):
        for x in range(4, 13):
            if not (y < 4 and x > 9):
                p.dot(x, y, WHITE)
    p.poly([(10, 1), (10, 4), (13, 4)], BLACK)


def arrow_head(p, x, y, dx, c):
    for i in range(3):
        p.line(x - dx * i, y - i, x - dx * i, y + i, c)


def picture_new():
    p = Picture()
    page(p)
    p.line(6, 7, 10, 7, GREEN)
    p.line(8, 5, 8, 9, GREEN)
    return p


def picture_open():
    p = Picture()
    p.poly([(1, 4), (5, 4), (6, 5), (12, 5), (12, 13), (1, 13)], BLACK, True)
    for y in range(6, 13):
        for x in range(2, 12):
            p.dot(x, y, YELLOW)
    p.poly([(3, 8), (15, 8), (12, 13), (1, 13)], BLACK, True)
    p.line(10, 1, 13, 1, BLACK)
    p.line(13, 1, 13, 4, BLACK)
    arrow_head(p, 13, 4, 0, BLACK)
    return p


def picture_save():
    p = Picture()
    p.box(1, 1, 14, 13, BLACK, BLUE)
    p.box(4, 1, 11, 6, BLACK, WHITE)
    p.box(4, 9, 11, 13, BLACK, DARK)
    p.line(9, 2, 9, 5, BLACK)
    return p


def picture_print():
    p = Picture()
    p.box(4, 1, 11, 6, BLACK, WHITE)
    p.box(1, 6, 14, 11, BLACK, (160, 160, 160))
    p.box(4, 10, 11, 14, BLACK, WHITE)
    p.dot(12, 8, GREEN)
    return p


def picture_turn(back):
    p = Picture()
    sign = -1 if back else 1
    cx = 8
    p.ellipse(cx, 9, 5, 4, BLUE, 0, 180)
    tip = cx + 5 * sign
    p.line(tip, 9, tip, 12, BLUE)
    for i in range(4):
        p.line(tip - 3 + i, 10 + i, tip + 3 - i, 10 + i, BLUE)
    return p


def picture_paste():
    p = Picture()
    p.box(2, 2, 11, 13, BLACK, (160, 112, 48))
    p.box(5, 1, 8, 3, BLACK, DARK)
    p.box(7, 6, 14, 14, BLACK, WHITE)
    p.line(9, 9, 12, 9, DARK)
    p.line(9, 11, 12, 11, DARK)
    return p


def picture_polyline():
    p = Picture()
    p.poly([(1, 13), (5, 3), (10, 10), (14, 2)], BLACK)
    for x, y in [(1, 13), (5, 3), (10, 10), (14, 2)]:
        p.box(x - 1, y - 1, x + 1, y + 1, RED)
    return p


def picture_circle():
    p = Picture()
    p.ellipse(7, 7, 6, 6, BLACK)
    p.line(7, 7, 12, 4, RED)
    p.dot(7, 7, RED)
    return p


def picture_rectangle():
    p = Picture()
    p.box(1, 3, 14, 12, BLACK)
    p.box(0, 2, 2, 4, RED)
    p.box(13, 11, 15, 13, RED)
    return p


def picture_ellipse():
    p = Picture()
    p.ellipse(7, 7, 7, 4, BLACK)
    p.line(0, 7, 14, 7, RED)
    return p


def picture_text():
    p = Picture()
    # A capital A with its bar, and the insertion line under it.
    p.line(2, 12, 7, 1, BLACK)
    p.line(3, 12, 8, 1, BLACK)
    p.line(8, 1, 13, 12, BLACK)
    p.line(4, 8, 11, 8, BLACK)
    p.line(0, 14, 15, 14, RED)
    return p


def picture_symbol():
    p = Picture()
    # The earthing mark of the symbol library.
    p.line(7, 1, 7, 6, BLACK)
    p.line(2, 7, 12, 7, BLACK)
    p.line(4, 10, 10, 10, BLACK)
    p.line(6, 13, 8, 13, BLACK)
    return p


def picture_clear():
    p = Picture()
    page(p)
    p.line(4, 5, 12, 13, RED)
    p.line(12, 5, 4, 13, RED)
    p.line(5, 5, 13, 13, RED)
    p.line(13, 5, 5, 13, RED)
    return p


def picture_translate():
    p = Picture()
    p.box(0, 1, 9, 8, BLACK, WHITE)
    # "H" for the drawing's own language, "E" for the translation.
    p.line(2, 3, 2, 6, BLUE)
    p.line(6, 3, 6, 6, BLUE)
    p.line(2, 4, 6, 4, BLUE)
    p.box(6, 7, 15, 14, BLACK, YELLOW)
    p.line(9, 9, 9, 12, RED)
    p.line(9, 9, 12, 9, RED)
    p.line(9, 10, 11, 10, RED)
    p.line(9, 12, 12, 12, RED)
    return p


PICTURES = [
    ('new.bmp', picture_new), ('open.bmp', picture_open), ('save.bmp', picture_save),
    ('print.bmp', picture_print), ('undo.bmp', lambda: picture_turn(True)),
    ('redo.bmp', lambda: picture_turn(False)), ('paste.bmp', picture_paste),
    ('polyline.bmp', picture_polyline), ('circle.bmp', picture_circle),
    ('rectangle.bmp', picture_rectangle), ('ellipse.bmp', picture_ellipse),
    ('text.bmp', picture_text), ('symbol.bmp', picture_symbol), ('clear.bmp', picture_clear),
    ('translate.bmp', picture_translate),
]

if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    for name, make in PICTURES:
        make().write(name)
