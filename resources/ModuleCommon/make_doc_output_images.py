#!/usr/bin/env python3
"""Draws the pictures of the documentation output's page selection dialogs and writes
them as .bmp files into images/ beside the resource script:
- "TervLap": the strip of four 16 x 16 state icons of a page selection, side by side:
  0 the kind has no pages (a grey dashed page outline), 1 no page selected (a white
  page), 2 some pages selected (a page whose upper half is blue), 3 every page
  selected (a blue page with a white tick);
- "ButtonDiffrence": the 16 x 16 picture of the buttons that add the changed pages
  (two stacked pages, the front one with a red change mark); its button grey is
  replaced by the button face colour when the dialog loads it;
- the two 32 x 32 icons of the clean-up's confirmation: "IsRecycle" (the files go to
  the recycle bin: a bin with the green turning arrows) and "NoRecycle" (they are
  deleted for good: the bin crossed out in red).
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


# Icon palette indices of the graphic base's writer.
I_BLACK, I_GREEN, I_GREY, I_LIGHT, I_RED, I_WHITE, I_LIME = 0, 2, 8, 7, 9, 15, 10


def bin_icon(recycle):
    """A waste bin: its lid, its ribbed body; with the turning arrows or crossed out."""
    p = [[None] * 32 for _ in range(32)]
    for x in range(7, 25):                      # the lid
        p[6][x] = I_BLACK
        p[7][x] = I_GREY
    for x in range(13, 19):                     # its handle
        p[4][x] = I_BLACK
    p[5][13] = p[5][18] = I_BLACK
    for y in range(8, 28):                      # the body narrows downwards
        inset = (y - 8) // 7
        left, right = 9 + inset, 22 - inset
        for x in range(left, right + 1):
            edge = x in (left, right) or y == 27
            p[y][x] = I_BLACK if edge else (I_LIGHT if (x - left) % 4 else I_GREY)
    if recycle:
        # Three arrows chasing each other round the body's middle.
        ring = [(16, 11), (19, 12), (20, 15), (19, 18), (16, 20), (13, 18), (12, 15), (13, 12)]
        for i, (x, y) in enumerate(ring):
            colour = I_GREEN if i % 3 else I_LIME
            for dx in (0, 1):
                for dy in (0, 1):
                    p[y + dy][x + dx] = colour
        for x, y in ((17, 10), (21, 16), (12, 19)):   # the heads
            p[y][x] = I_GREEN
    else:
        for k in range(4, 29):
            for d in (0, 1):
                if k + d < 32:
                    p[k][k + d] = I_RED
                    p[k][31 - k - d] = I_RED
    return p


def write(folder):
    base.OUT = folder
    base.write_colour_bmp('TervLap.bmp', state_strip())
    base.write_colour_bmp('ButtonDiffrence.bmp', difference_picture())
    base.write_colour_icon('IsRecycle.ico', bin_icon(True))
    base.write_colour_icon('NoRecycle.ico', bin_icon(False))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
