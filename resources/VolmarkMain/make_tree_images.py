#!/usr/bin/env python3
"""Draws the pictures of the project tree pages window and writes them into images/
beside the resource script.

The 25 bitmaps of the tree's image list, 16 x 16, 24-bit, on the white of the tree:
the project (a substation: a bus bar over a transformer), a field (a closed cabinet)
and an opened field (its door open), a plan (a sheet with a title block) and an opened
plan (the sheet lifted off a second one), a mounting place (a mounting plate with two
rails) and its opened form (the plate with devices), a technical plan (a sheet with a
drawn outline and a set square) and its opened form; each of these again with a red
corner ("...Ch": a page under it has a difference or marker bits); a field that has no
pages (a cabinet drawn in grey dashes), a field whose data could not be read (the
grey cabinet with a question mark, plain and with the red corner), a field group (two
cabinets side by side, closed and one of them open) and the fields without a group (a
cabinet with a crossed circle, closed and open).

The animation 1001 (the loader at work): a cabinet on the left hands sheets over to a
list on the right, one row a frame, the rows filling the list from the top; an
uncompressed 8-bit AVI clip written by the print add-on's clip writer.

The output is the same at every run; run it again after a change here and commit the
files. With --check it writes nothing and fails unless the files in the folder are what
it would write.

    python3 make_tree_images.py [--check] [folder]
"""
import filecmp
import importlib.util
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name, path):
    found = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(found)
    argv, sys.argv = sys.argv, sys.argv[:1]
    found.loader.exec_module(module)
    sys.argv = argv
    return module


base = load('base_images', os.path.join(HERE, '..', 'Drawcore32', 'make_images.py'))
clip = load('print_clip', os.path.join(HERE, '..', 'Qv_Print', 'make_print_animation.py'))

S = 16
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
PALE = (224, 224, 224)
CABINET = (96, 112, 160)
DOOR = (160, 176, 220)
SHEET = (255, 255, 240)
INK = (0, 0, 128)
PLATE = (176, 144, 96)
RAIL = (96, 96, 96)
DEVICE = (0, 128, 0)
COPPER = (200, 100, 0)
YELLOW = (240, 200, 0)
RED = (220, 0, 0)
BLUE = (0, 64, 192)


def canvas():
    return [[WHITE] * S for _ in range(S)]


def fill(p, x0, y0, x1, y1, c):
    for y in range(max(y0, 0), min(y1, S - 1) + 1):
        for x in range(max(x0, 0), min(x1, S - 1) + 1):
            p[y][x] = c


def frame(p, x0, y0, x1, y1, c, dashed=False):
    for x in range(x0, x1 + 1):
        if not dashed or x % 2 == 0:
            p[y0][x] = p[y1][x] = c
    for y in range(y0, y1 + 1):
        if not dashed or y % 2 == 0:
            p[y][x0] = p[y][x1] = c


def hline(p, x0, x1, y, c):
    for x in range(x0, x1 + 1):
        p[y][x] = c


def vline(p, x, y0, y1, c):
    for y in range(y0, y1 + 1):
        p[y][x] = c


def flagged(p):
    """The red corner of a branch with differences or marker bits."""
    for y in range(10, 16):
        for x in range(25 - y, 16):
            p[y][x] = RED
    return p


def project():
    p = canvas()
    hline(p, 1, 14, 2, COPPER)
    hline(p, 1, 14, 3, COPPER)
    for x in (4, 11):
        vline(p, x, 4, 6, BLACK)
    # The transformer: two rings one over the other.
    for cx, cy in ((7, 8), (7, 11)):
        for x, y in ((cx - 1, cy - 2), (cx, cy - 2), (cx + 1, cy - 2), (cx - 2, cy - 1), (cx + 2, cy - 1),
                     (cx - 2, cy), (cx + 2, cy), (cx - 2, cy + 1), (cx + 2, cy + 1), (cx - 1, cy + 2),
                     (cx, cy + 2), (cx + 1, cy + 2)):
            p[y][x] = BLUE
    vline(p, 7, 4, 5, BLACK)
    vline(p, 7, 14, 15, BLACK)
    fill(p, 11, 7, 13, 13, LIGHT)
    frame(p, 11, 7, 13, 13, BLACK)
    return p


def cabinet(p, x0, open_door=False, colour=CABINET, dashed=False):
    x1 = x0 + 7
    if dashed:
        frame(p, x0, 1, x1, 14, GREY, dashed=True)
        return p
    fill(p, x0, 1, x1, 14, colour)
    frame(p, x0, 1, x1, 14, BLACK)
    if open_door:
        fill(p, x0 + 1, 2, x1 - 1, 13, PALE)
        for y in (4, 7, 10):
            hline(p, x0 + 2, x1 - 2, y, RAIL)
        # The door swung to the right, seen edge-on.
        vline(p, x1 + 1, 2, 13, DOOR)
        vline(p, x1 + 2, 3, 12, DOOR)
    else:
        vline(p, x0 + 4, 2, 13, DOOR)
        p[8][x0 + 5] = YELLOW
    return p


def field(open_door=False):
    return cabinet(canvas(), 3, open_door)


def sheet(p, x0, y0, x1, y1):
    fill(p, x0, y0, x1, y1, SHEET)
    frame(p, x0, y0, x1, y1, BLACK)


def plan(opened=False):
    p = canvas()
    if opened:
        sheet(p, 4, 1, 14, 14)
        sheet(p, 1, 3, 11, 15)
        x0, y0, x1, y1 = 1, 3, 11, 15
    else:
        sheet(p, 2, 1, 13, 14)
        x0, y0, x1, y1 = 2, 1, 13, 14
    for y in range(y0 + 2, y1 - 4, 2):
        hline(p, x0 + 2, x1 - 3, y, INK)
    # The title block in the lower right corner.
    frame(p, x1 - 5, y1 - 3, x1, y1, INK)
    return p


def place(opened=False):
    p = canvas()
    fill(p, 1, 1, 14, 14, PLATE)
    frame(p, 1, 1, 14, 14, BLACK)
    for y in (4, 10):
        hline(p, 2, 13, y, RAIL)
        hline(p, 2, 13, y + 1, RAIL)
    if opened:
        for x in (3, 7, 11):
            fill(p, x, 2, x + 2, 6, DEVICE)
            fill(p, x, 8, x + 2, 12, DEVICE)
    return p


def technical(opened=False):
    p = plan(opened)
    # A set square over the sheet.
    for i in range(7):
        p[14 - i][8 + i] = BLUE
        p[14][8 + i] = BLUE
        p[8 + i][14] = BLUE
    return p


def question(p):
    for x, y in ((6, 4), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 10)):
        p[y][x] = BLACK
    return p


def empty_field():
    return cabinet(canvas(), 3, dashed=True)


def unread_field():
    p = cabinet(canvas(), 3, colour=LIGHT)
    return question(p)


def group(opened=False):
    p = canvas()
    for x0, door in ((0, False), (8, opened)):
        fill(p, x0, 3, x0 + 6, 14, CABINET)
        frame(p, x0, 3, x0 + 6, 14, BLACK)
        if door:
            fill(p, x0 + 1, 4, x0 + 5, 13, PALE)
            for y in (6, 9, 12):
                hline(p, x0 + 2, x0 + 4, y, RAIL)
        else:
            vline(p, x0 + 3, 4, 13, DOOR)
    hline(p, 0, 14, 1, BLACK)
    return p


def no_group(opened=False):
    p = cabinet(canvas(), 0, opened)
    # A crossed circle beside the cabinet: it belongs to no group.
    ring = ((12, 9), (13, 9), (14, 10), (14, 11), (14, 12), (13, 13), (12, 13), (11, 13), (10, 12), (10, 11),
            (10, 10), (11, 9))
    for x, y in ring:
        p[y][x] = RED
    for i in range(3):
        p[10 + i][11 + i] = RED
    return p


IMAGES = [
    ('TreeProject', project), ('TreeMezo', lambda: field()), ('TreeMezoOpen', lambda: field(True)),
    ('TreeTerv', lambda: plan()), ('TreeTervOpen', lambda: plan(True)), ('TreeHely', lambda: place()),
    ('TreeHelyOpen', lambda: place(True)), ('TreeVuderav', lambda: technical()),
    ('TreeVuderavOpen', lambda: technical(True)), ('TreeProjectCh', lambda: flagged(project())),
    ('TreeMezoCh', lambda: flagged(field())), ('TreeMezoOpenCh', lambda: flagged(field(True))),
    ('TreeTervCh', lambda: flagged(plan())), ('TreeTervOpenCh', lambda: flagged(plan(True))),
    ('TreeHelyCh', lambda: flagged(place())), ('TreeHelyOpenCh', lambda: flagged(place(True))),
    ('TreeVuderavCh', lambda: flagged(technical())), ('TreeVuderavOpenCh', lambda: flagged(technical(True))),
    ('TreeEmptyMezo', empty_field), ('TreeEmptyMezoQu', unread_field),
    ('TreeEmptyMezoQuCh', lambda: flagged(unread_field())), ('TreeGroup', lambda: group()),
    ('TreeGroupOpen', lambda: group(True)), ('TreeNoGroup', lambda: no_group()),
    ('TreeNoGroupO', lambda: no_group(True)),
]

# The loader's animation.
AW, AH, FRAMES = 80, 32, 8
APALETTE = [
    (192, 192, 192),  # 0 background (dialog grey, transparent)
    (0, 0, 0),        # 1 outline
    (96, 112, 160),   # 2 cabinet
    (160, 176, 220),  # 3 door
    (255, 255, 240),  # 4 sheet
    (0, 0, 128),      # 5 ink
    (255, 255, 255),  # 6 list
    (0, 0, 127),      # 7 list row
]


def animation_frame(n):
    canvas = clip.Canvas(AW, AH)
    px, box, outline = canvas.px, canvas.box, canvas.outline

    box(2, 2, 18, 30, 2)
    outline(2, 2, 18, 30)
    box(4, 4, 16, 28, 3)
    box(52, 2, 78, 30, 6)
    outline(52, 2, 78, 30)
    # The rows listed so far, one more each frame.
    for row in range(n):
        box(55, 5 + 3 * row, 75, 7 + 3 * row, 7)
    # The sheet on its way from the cabinet to the list.
    x = 20 + n * 4
    box(x, 10, x + 10, 22, 4)
    outline(x, 10, x + 10, 22)
    for y in (13, 16, 19):
        box(x + 2, y, x + 8, y + 1, 5)
    return px


def write_all(folder):
    base.OUT = folder
    for name, draw in IMAGES:
        base.write_colour_bmp(name + '.bmp', draw())
    clip.WIDTH, clip.HEIGHT, clip.FRAMES, clip.PALETTE = AW, AH, FRAMES, APALETTE
    clip.frame = animation_frame
    with open(os.path.join(folder, 'TreeLoad.avi'), 'wb') as f:
        f.write(clip.clip())


def names():
    return [name + '.bmp' for name, _ in IMAGES] + ['TreeLoad.avi']


def main(argv):
    check = '--check' in argv
    rest = [a for a in argv[1:] if a != '--check']
    folder = rest[0] if rest else os.path.join(HERE, 'images')
    if not check:
        write_all(folder)
        return 0
    with tempfile.TemporaryDirectory() as fresh:
        write_all(fresh)
        differing = [n for n in names()
                     if not os.path.exists(os.path.join(folder, n))
                     or not filecmp.cmp(os.path.join(fresh, n), os.path.join(folder, n), shallow=False)]
    for n in differing:
        print(n + ' differs from what make_tree_images.py writes', file=sys.stderr)
    return 1 if differing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
