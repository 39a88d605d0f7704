#!/usr/bin/env python3
"""Draws the pictures of the project manager and writes them as .bmp files into
images/ beside the resource script:
- "ButtonWorkSpace": the 16 x 16 picture of the path settings button (an open yellow
  folder with a small blue gear of settings in front); its button grey is replaced by
  the button face colour when the module loads it.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_images.py [folder]
    python3 make_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

S = 16
FACE = (212, 208, 200)
BLACK = (0, 0, 0)
YELLOW = (240, 200, 64)
DARK_YELLOW = (176, 128, 24)
BLUE = (0, 64, 192)
WHITE = (255, 255, 255)


def workspace_picture():
    img = [[FACE] * S for _ in range(S)]
    # The folder: a tab, the back and the open front.
    for x in range(1, 6):
        img[3][x] = DARK_YELLOW
    for y in range(4, 13):
        for x in range(1, 14):
            edge = y in (4, 12) or x in (1, 13)
            img[y][x] = DARK_YELLOW if edge else YELLOW
    # The gear: a ring with four teeth.
    cx, cy = 11, 11
    for y in range(cy - 3, cy + 4):
        for x in range(cx - 3, cx + 4):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if 3 <= d <= 9 and 0 <= x < S and 0 <= y < S:
                img[y][x] = BLUE
    for x, y in ((cx, cy - 4), (cx, cy + 4), (cx - 4, cy), (cx + 4, cy)):
        if 0 <= x < S and 0 <= y < S:
            img[y][x] = BLUE
    img[cy][cx] = WHITE
    return img


def write(folder):
    base.OUT = folder
    base.write_colour_bmp('ButtonWorkSpace.bmp', workspace_picture())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
