#!/usr/bin/env python3
"""Draws the pictures of the shared module library's dialogs and writes them into
images/ beside the resource script: the six 16 x 16 bitmaps "FieldGroup0" to
"FieldGroup5" of the field group window's rows. 0 and 1: every field group of the
project (three stacked blue folders; 1 on the selection colour of its row); 2 and 3: one
field group (a yellow folder; 3 on the selection colour); 4 and 5: the fields without a
group (three loose red field boxes; 5 on the selection colour). The output is the same at
every run; run it again after a change here and commit the files.

    python3 make_images.py [folder]
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    'base_images', os.path.join(HERE, '..', 'Drawcore32', 'make_images.py'))
base = importlib.util.module_from_spec(_spec)
_argv, sys.argv = sys.argv, sys.argv[:1]
_spec.loader.exec_module(base)
sys.argv = _argv
base.OUT = OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, 'images')
S = 16
WINDOW = (255, 255, 255)
# The selection backgrounds of the rows (Windows colours 0xFF7800 and 0x7F0000 as RGB).
ORANGE_ROW = (0x00, 0x78, 0xFF)
BLUE_ROW = (0x00, 0x00, 0x7F)
BLUE, BLUE_EDGE = (70, 120, 220), (20, 40, 120)
YELLOW, YELLOW_EDGE = (250, 210, 90), (150, 110, 20)
RED, RED_EDGE = (230, 70, 60), (120, 20, 20)


def folder(px, x0, y0, w, h, fill, edge):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            border = y in (y0, y0 + h - 1) or x in (x0, x0 + w - 1)
            px[y][x] = edge if border else fill
    # The tab on the top left.
    for x in range(x0, x0 + w // 2):
        px[y0 - 1][x] = edge


def box(px, x0, y0, w, h, fill, edge):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            px[y][x] = edge if y in (y0, y0 + h - 1) or x in (x0, x0 + w - 1) else fill


def all_groups(back):
    px = [[back] * S for _ in range(S)]
    for i in range(3):
        folder(px, 1 + 2 * i, 3 + 3 * i, 10, 6, BLUE, BLUE_EDGE)
    return px


def one_group(back):
    px = [[back] * S for _ in range(S)]
    folder(px, 1, 4, 14, 10, YELLOW, YELLOW_EDGE)
    return px


def without_group(back):
    px = [[back] * S for _ in range(S)]
    for x0, y0 in ((1, 2), (8, 5), (3, 9)):
        box(px, x0, y0, 6, 5, RED, RED_EDGE)
    return px


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    pictures = (all_groups(WINDOW), all_groups(ORANGE_ROW), one_group(WINDOW), one_group(BLUE_ROW),
                without_group(WINDOW), without_group(ORANGE_ROW))
    for number, picture in enumerate(pictures):
        base.write_colour_bmp('FieldGroup%i.bmp' % number, picture)
