#!/usr/bin/env python3
"""Draws the pictures of the project manager and writes them as .bmp files into
images/ beside the resource script:
- "ButtonWorkSpace": the 16 x 16 picture of the path settings button (an open yellow
  folder with a small blue gear of settings in front); its button grey is replaced by
  the button face colour when the module loads it.
- The 25 pictures of the trees of the documentation versions and of the station's
  pages ("TreeProject" to "TreeNoGroupOpen", 16 x 16 on white): the project (a
  building), a field (a cabinet), a plan (a sheet), a mounting place (a box), a general
  plan (a sheet with a ruler), each closed and open (opened: with a lighter front),
  their "Ch" forms with a red corner mark for pages with deviation entries, the empty
  field (with a question mark when it was not looked at), the open project, and the
  field groups (a stack) and the fields of no group (a dashed stack).
- "IconOk": the 32 x 32 icon of a field copy that may go ahead (a green disc with a
  white check), beside the graphic base's IconQuest, IconStop and IconHand.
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


TREE_WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (224, 224, 224)
RED = (224, 0, 0)
GREEN = (0, 128, 64)
TEAL = (0, 128, 128)
PAPER = (255, 255, 240)


def blank():
    return [[TREE_WHITE] * S for _ in range(S)]


def box(img, x0, y0, x1, y1, edge, fill):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            border = y in (y0, y1) or x in (x0, x1)
            img[y][x] = edge if border else fill


def project(opened):
    img = blank()
    # A building: the roof and the walls with windows.
    for i in range(7):
        for x in range(7 - i, 9 + i):
            img[1 + i][x] = RED if i < 6 else DARK_YELLOW
    box(img, 2, 8, 13, 14, BLACK, LIGHT if opened else YELLOW)
    for x in (4, 7, 10):
        img[10][x] = img[11][x] = BLUE
    return img


def field(opened):
    img = blank()
    box(img, 3, 1, 12, 14, BLACK, LIGHT if opened else GREY)
    for y in (4, 7, 10):
        for x in range(5, 11):
            img[y][x] = GREEN
    if opened:
        for y in range(2, 14):
            img[y][13] = GREY
    return img


def plan(opened):
    img = blank()
    box(img, 3, 1, 12, 14, BLACK, PAPER)
    for y in (4, 6, 8, 10):
        for x in range(5, 11 if not opened else 9):
            img[y][x] = BLUE
    if opened:
        box(img, 8, 9, 13, 14, BLACK, LIGHT)
    return img


def place(opened):
    img = blank()
    box(img, 1, 4, 14, 13, BLACK, LIGHT if opened else DARK_YELLOW)
    for x in range(2, 14):
        img[4][x] = YELLOW
    if opened:
        for x in range(3, 13):
            img[2][x] = BLACK
    return img


def general_plan(opened):
    img = plan(opened)
    for x in range(3, 13):
        img[12][x] = TEAL
    for x in range(3, 13, 2):
        img[11][x] = TEAL
    return img


def marked(img):
    """The "Ch" form: a red corner mark for deviation entries."""
    img = [row[:] for row in img]
    for y in range(0, 5):
        for x in range(11, 16):
            if x - 11 + y <= 4:
                img[y][x] = RED
    return img


def empty_field(question):
    img = blank()
    for y in range(1, 15):
        for x in (3, 12):
            img[y][x] = GREY
    for x in range(3, 13):
        img[1][x] = img[14][x] = GREY
    if question:
        for x, y in ((6, 4), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 11)):
            img[y][x] = BLUE
    return img


def group(opened, dashed):
    img = blank()
    for i, y0 in enumerate((2, 5, 8)):
        colour = TEAL if not dashed else GREY
        for x in range(2 + i, 12 + i):
            if not dashed or x % 2 == 0:
                img[y0][x] = colour
                img[y0 + 4][x] = colour
        for y in range(y0, y0 + 5):
            if not dashed or y % 2 == 0:
                img[y][2 + i] = colour
                img[y][11 + i] = colour
    if opened:
        for y in range(9, 13):
            for x in range(5, 13):
                img[y][x] = LIGHT
    return img


def tree_pictures():
    closed_open = [('TreeProject', project), ('TreeMezo', field), ('TreeTerv', plan), ('TreeHely', place),
                   ('TreeVuderav', general_plan)]
    pictures = [('TreeProject', project(False))]
    for name, draw in closed_open[1:]:
        pictures += [(name, draw(False)), (name + 'Open', draw(True))]
    pictures.append(('TreeProjectCh', marked(project(False))))
    for name, draw in closed_open[1:]:
        pictures += [(name + 'Ch', marked(draw(False))), (name + 'OpenCh', marked(draw(True)))]
    pictures += [('TreeEmptyMezo', empty_field(False)), ('TreeEmptyMezoQu', empty_field(True)),
                 ('TreeProjectOpen', project(True)), ('TreeGroup', group(False, False)),
                 ('TreeGroupOpen', group(True, False)), ('TreeNoGroup', group(False, True)),
                 ('TreeNoGroupOpen', group(True, True))]
    return pictures


def ok_icon():
    green, white = 2, 15
    p = [[None] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 14.5 ** 2:
                p[y][x] = green
    # The check: a short stroke down to the right, then a long one up.
    for i in range(6):
        for w in range(3):
            p[15 + i + w][8 + i] = white
    for i in range(12):
        for w in range(3):
            p[20 - i + w][13 + i] = white
    return p


def write(folder):
    base.OUT = folder
    base.write_colour_bmp('ButtonWorkSpace.bmp', workspace_picture())
    for name, img in tree_pictures():
        base.write_colour_bmp(name + '.bmp', img)
    base.write_colour_icon('IconOk.ico', ok_icon())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
