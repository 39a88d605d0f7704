#!/usr/bin/env python3
"""Draws the pictures of the documentation output's page selection dialogs and writes
them as .bmp files into images/ beside the resource script:
- "TervLap": the strip of four 16 x 16 state icons of a page selection, side by side:
  0 the kind has no pages (a grey dashed page outline), 1 no page selected (a white
  page), 2 some pages selected (a page whose upper half is blue), 3 every page
  selected (a blue page with a white tick);
- "ButtonDiffrence": the 16 x 16 picture of the buttons that add the changed pages
  (two stacked pages, the front one with a red change mark); its button grey is
  replaced by the button face colour when the dialog loads it.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_doc_output_images.py [folder]
    python3 make_doc_output_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

S = 16
FACE = (212, 208, 200)   # the button grey that the dialog replaces by the face colour
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
BLUE = (0, 0, 160)
LIGHT_BLUE = (96, 128, 224)
RED = (224, 0, 0)


def canvas(w=S, h=S):
    return [[FACE] * w for _ in range(h)]


def page(img, x0, fill, edge=BLACK, dashed=False, top=1, left=3, right=12, bottom=14):
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            border = y in (top, bottom) or x in (left, right)
            if border:
                if not dashed or (x + y) % 2 == 0:
                    img[y][x0 + x] = edge
            elif fill is not None:
                img[y][x0 + x] = fill


def state_strip():
    img = canvas(4 * S, S)
    page(img, 0, None, GREY, dashed=True)
    page(img, S, WHITE)
    for y in (4, 6, 8, 10, 12):
        for x in range(5, 11):
            img[y][S + x] = GREY
    page(img, 2 * S, WHITE)
    for y in range(2, 8):
        for x in range(4, 12):
            img[y][2 * S + x] = LIGHT_BLUE
    for y in (10, 12):
        for x in range(5, 11):
            img[y][2 * S + x] = GREY
    page(img, 3 * S, BLUE)
    for x, y in ((5, 8), (6, 9), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6)):
        img[y][3 * S + x] = WHITE
        img[y - 1][3 * S + x] = WHITE
    return img


def difference_picture():
    img = canvas()
    page(img, 0, WHITE, GREY, top=1, left=5, right=14, bottom=11)
    page(img, 0, WHITE, BLACK, top=4, left=1, right=10, bottom=14)
    # A small triangle: the sign of a change.
    for i in range(4):
        for x in range(5 - i, 6 + i + 1):
            img[7 + i][x] = RED
    return img


def write(folder):
    base.OUT = folder
    base.write_colour_bmp('TervLap.bmp', state_strip())
    base.write_colour_bmp('ButtonDiffrence.bmp', difference_picture())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
