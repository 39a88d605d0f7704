#!/usr/bin/env python3
"""Draws the pictures of the terminal strip editor and writes them as .bmp files into
images/ beside the resource script:
- "SorLec" (images/StripSorLec.bmp, 800 x 16, on white): the strip of pictures that
  both the strip editor's list and the catalogue browser's function rows cut out by
  their x position. The browser's four function pictures (x 479 to 665) are the ones
  resources/Catpicker/make_function_pictures.py draws, taken from it; the strip list's
  own are the placeholder arrow (x 0, 10 wide), the device on the rail (x 130, 30),
  the strip part: separator, end plate, end bracket, empty part (x 160, 30), the end
  of a strip part, whose two top-left 3 x 3 squares are also the rows' marks 1 and 2
  (x 190, 30), the warning triangle (x 304, 11) and the extra mark (x 773, 10);
- "Audit" (24 x 16, button grey): the check buttons' picture, a strip of terminals with
  a green tick over them;
- "MakerLogo0" to "MakerLogo7" (64 x 24): the makers' badges shown beside the strip,
  each a frame in the maker's colour with its own mark (0 any other maker: a grey
  question mark; 1 orange bars; 2 a blue wave; 3 a red square pattern; 4 green steps;
  5 to 7, the makers not named yet: their number in purple, cyan or brown).
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_strip_images.py [folder]
    python3 make_strip_images.py --check     (fails when the files in images/ differ)
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()


def _function_pictures():
    found = importlib.util.spec_from_file_location(
        'function_pictures', os.path.join(HERE, '..', 'Catpicker', 'make_function_pictures.py'))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (96, 96, 96)
FACE = (212, 208, 200)
RED, GREEN, BLUE, ORANGE, YELLOW = (200, 0, 0), (0, 150, 0), (0, 64, 192), (240, 128, 0), (255, 220, 0)
PURPLE, CYAN, BROWN = (128, 0, 160), (0, 140, 150), (130, 80, 20)
# The digits 5 to 7 on a 3 x 5 grid, one string a row.
DIGITS = {5: ('###', '#..', '###', '..#', '###'),
          6: ('###', '#..', '###', '#.#', '###'),
          7: ('###', '..#', '.#.', '.#.', '.#.')}
STRIP_WIDTH, STRIP_HEIGHT = 800, 16


class Picture:
    def __init__(self, w, h, fill):
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= y < len(self.px) and 0 <= x < len(self.px[0]):
            self.px[y][x] = c

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.put(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.put(x, y, c)

    def box(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if x in (x0, x1) or y in (y0, y1):
                    self.put(x, y, c)
                elif fill is not None:
                    self.put(x, y, fill)


def strip():
    p = Picture(STRIP_WIDTH, STRIP_HEIGHT, WHITE)
    catalogue = _function_pictures().picture()
    for y in range(STRIP_HEIGHT):
        for x in range(len(catalogue[0])):
            if x >= 470:
                p.px[y][x] = catalogue[y][x]
    # The placeholder row: an arrow pointing into the empty list.
    for i in range(4):
        p.vline(2 + i, 4 + i, 11 - i, GREY)
    p.hline(0, 2, 7, GREY)
    p.hline(0, 2, 8, GREY)
    # A device on the rail: a block on the rail's line.
    p.hline(130, 159, 12, GREY)
    p.box(136, 2, 153, 11, BLUE, (200, 220, 255))
    p.vline(144, 4, 9, BLUE)
    # A strip part (separator, end plate, end bracket, empty part): a plate on the rail.
    p.hline(160, 189, 12, GREY)
    p.box(172, 1, 177, 13, BLACK, (230, 230, 230))
    # The end of a strip part: two mark squares at the top left, the cut of the rail.
    p.box(190, 0, 192, 2, RED, RED)
    p.box(190, 5, 192, 7, BLUE, BLUE)
    p.hline(196, 203, 12, GREY)
    p.hline(212, 219, 12, GREY)
    for y in range(2, 15, 2):
        p.put(207, y, BLACK)
        p.put(208, y + 1, BLACK)
    # The warning triangle with its exclamation mark.
    for y in range(2, 14):
        half = (y - 2) // 2
        p.hline(309 - half, 309 + half, y, YELLOW)
        p.put(309 - half, y, BLACK)
        p.put(309 + half, y, BLACK)
    p.hline(304, 314, 13, BLACK)
    p.vline(309, 5, 9, BLACK)
    p.put(309, 11, BLACK)
    # The extra mark: a small filled diamond.
    for y in range(4, 12):
        half = 3 - abs(y - 7.5) // 1
        p.hline(777 - int(half), 778 + int(half), y, RED)
    return p.px


def audit():
    p = Picture(24, 16, FACE)
    p.hline(1, 22, 13, GREY)
    for x0 in (3, 9, 15):
        p.box(x0, 6, x0 + 4, 13, BLACK, WHITE)
    for i in range(4):
        p.put(5 + i, 2 + i, GREEN)
        p.put(5 + i, 3 + i, GREEN)
    for i in range(10):
        p.put(9 + i, 5 - i // 2, GREEN)
        p.put(9 + i, 6 - i // 2, GREEN)
    return p.px


def logo(maker):
    colour = [GREY, ORANGE, BLUE, RED, GREEN, PURPLE, CYAN, BROWN][maker]
    p = Picture(64, 24, WHITE)
    p.box(0, 0, 63, 23, colour)
    p.box(1, 1, 62, 22, colour)
    if maker == 0:
        p.hline(28, 35, 5, colour)
        p.vline(36, 6, 10, colour)
        p.hline(32, 35, 11, colour)
        p.vline(32, 12, 14, colour)
        p.box(31, 17, 33, 19, colour, colour)
    elif maker == 1:
        for x0 in range(8, 56, 8):
            p.box(x0, 6, x0 + 4, 17, colour, colour)
    elif maker == 2:
        for x in range(6, 58):
            y = 12 + ((x // 4) % 4 - 1 if (x // 8) % 2 == 0 else 2 - (x // 4) % 4)
            p.vline(x, y - 1, y + 1, colour)
    elif maker == 3:
        for y0 in (5, 12):
            for x0 in range(8 + (y0 // 12) * 4, 56, 8):
                p.box(x0, y0, x0 + 3, y0 + 5, colour, colour)
    elif maker == 4:
        for i in range(5):
            p.box(8 + 10 * i, 17 - 3 * i, 16 + 10 * i, 19, colour, colour)
    else:  # the digit, each grid cell 3 x 3 pixels, in the middle
        for row, cells in enumerate(DIGITS[maker]):
            for col, cell in enumerate(cells):
                if cell == '#':
                    x0, y0 = 27 + 3 * col, 5 + 3 * row
                    p.box(x0, y0, x0 + 2, y0 + 2, colour, colour)
    return p.px


def pictures():
    out = {'StripSorLec.bmp': strip(), 'Audit.bmp': audit()}
    for maker in range(8):
        out['MakerLogo%d.bmp' % maker] = logo(maker)
    return out


def write(folder):
    base.OUT = folder
    os.makedirs(folder, exist_ok=True)
    for name, img in sorted(pictures().items()):
        base.write_colour_bmp(name, img)


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
