#!/usr/bin/env python3
"""Draws the pictures of the cable ways dialogs and writes them as .bmp files into
images/ beside the resource script (24-bit):
- the compartment pictures of the selector, 24 x 20, a channel seen in section with its
  three compartments side by side and the last compartment under them: "Peace1A" ..
  "Peace4A" the chosen compartment filled blue, "Peace1B" .. "Peace4B" the same
  compartment only outlined, "Peace2C" and "Peace3C" the second or third compartment
  chosen with the last one forbidden (the last compartment crossed in red); the dialog
  replaces their light grey background by the button face;
- "SorLec", the follow strip: 18 pixels from x = 268 show an arrow pointing to the
  followed cable.
The route-mark cells of the cable rows are those of the shared "Select" strip of the
module library's resources.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_way_images.py [folder]
    python3 make_way_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

BACK = (192, 192, 192)
INK = (0, 0, 0)
FILL = (0, 0, 200)
OPEN = (255, 255, 255)
RED = (220, 0, 0)


def blank(w, h, colour=BACK):
    return [[colour] * w for _ in range(h)]


def frame(px, x0, y0, x1, y1, ink, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                px[y][x] = ink
            elif fill is not None:
                px[y][x] = fill


# The section: compartments 1-3 on top (x 1-7, 8-14, 15-22), the last one under them.
BOXES = [(1, 1, 8, 11), (8, 1, 15, 11), (15, 1, 22, 11), (1, 11, 22, 18)]


def compartment(chosen, filled, forbidden=False):
    px = blank(24, 20)
    for k, box in enumerate(BOXES, 1):
        frame(px, *box, INK, FILL if (k == chosen and filled) else OPEN)
    if forbidden:
        x0, y0, x1, y1 = BOXES[3]
        for i in range(1, y1 - y0):
            for x in (x0 + 2 + i * 3, x1 - 2 - i * 3):
                if x0 < x < x1:
                    px[y0 + i][x] = RED
    return px


def follow_strip():
    px = blank(288, 16, (255, 255, 255))
    ox = 268
    for x in range(2, 15):
        px[8][ox + x] = RED
    for i in range(5):
        px[8 - i][ox + 14 - i] = RED
        px[8 + i][ox + 14 - i] = RED
    return px


def pictures():
    out = {}
    for k in range(1, 5):
        out['Peace%dA' % k] = compartment(k, True)
        out['Peace%dB' % k] = compartment(k, False)
    out['Peace2C'] = compartment(2, True, True)
    out['Peace3C'] = compartment(3, True, True)
    out['SorLec'] = follow_strip()
    return out


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for name, px in sorted(pictures().items()):
        base.write_colour_bmp('way_' + name + '.bmp', px)


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
