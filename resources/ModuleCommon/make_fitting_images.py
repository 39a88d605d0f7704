#!/usr/bin/env python3
"""Draws the pictures of the fitting plan graphics box and its wire distance boxes and
writes them as .bmp files into images/ beside the resource script:
- the three 32 x 24 button pictures of the graphics box: "MoutingWireSet" (a device
  with its wires leaving on the right), "MoutingWireBus" (a bus bar with its wires going
  down) and "MoutingWireTerm" (two terminals of a strip with their wires);
- the explanatory pictures of the three wire distance boxes: "MoutingWireSetDlg" and
  "MoutingWireSetTerm" (48 x 96: the element standing, its designation, connection
  text and wire stubs measured from its upper edge with the distances 1, 2 and 3) and
  "MoutingWireSetBus" (96 x 48: the bus bar lying, measured from its left end);
- the 24 x 24 row pictures that tell which distance a row sets: "MoutingWireSetS1" to
  "MoutingWireSetS3" (the first, second or third distance from the upper edge, marked in
  red), "MoutingWireSetS4" (a distance from the left end of a bus bar) and
  "MoutingTermSetS5" (the place of the symbol at the wire end).
Their background is the button grey that the boxes replace by the face colour of the
system. The output is the same at every run; run it again after a change here and
commit the files with the script.

    python3 make_fitting_images.py [folder]
    python3 make_fitting_images.py --check     (fails when the files in images/ differ)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

GREY = (212, 208, 200)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 160)
RED = (192, 0, 0)
DARK = (96, 96, 96)


def canvas(w, h):
    return [[GREY] * w for _ in range(h)]


def line(img, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i // steps if steps else x0
        y = y0 + (y1 - y0) * i // steps if steps else y0
        if 0 <= y < len(img) and 0 <= x < len(img[0]):
            img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if x in (x0, x1) or y in (y0, y1):
                img[y][x] = colour
            elif fill is not None:
                img[y][x] = fill


def arrow_down(img, x, y0, y1, colour):
    """A dimension from y0 to y1 with its two arrow heads."""
    line(img, x, y0, x, y1, colour)
    for d in (1, 2):
        line(img, x - d, y0 + d, x + d, y0 + d, colour)
        line(img, x - d, y1 - d, x + d, y1 - d, colour)


def arrow_right(img, y, x0, x1, colour):
    line(img, x0, y, x1, y, colour)
    for d in (1, 2):
        line(img, x0 + d, y - d, x0 + d, y + d, colour)
        line(img, x1 - d, y - d, x1 - d, y + d, colour)


# Digits 3 x 5 for the distance numbers.
DIGITS = {
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['##.', '..#', '.#.', '#..', '###'],
    '3': ['##.', '..#', '.#.', '..#', '##.'],
}


def digit(img, x, y, d, colour):
    for dy, row in enumerate(DIGITS[d]):
        for dx, c in enumerate(row):
            if c == '#':
                img[y + dy][x + dx] = colour


def standing_element(terminals):
    """The element of the device or terminal wire box, measured from its upper edge."""
    img = canvas(48, 96)
    # The strip: two verticals and the upper and lower edges.
    for x in (12, 24):
        line(img, x, 2, x, 93, BLACK)
    for y in (8, 88):
        line(img, 6, y, 34, y, BLACK)
    heights = (20, 44, 68)
    for y in heights:
        line(img, 25, y, 34, y, BLUE)  # the wire stub
    # The designation and the connection text at the first two distances.
    rect(img, 16, heights[0] - 4, 20, heights[0] + 4, BLACK, WHITE)
    rect(img, 16, heights[1] - 3, 20, heights[1] + 3, DARK, WHITE)
    if terminals:
        rect(img, 14, heights[2] - 4, 17, heights[2] + 4, BLACK, BLACK)
        rect(img, 19, heights[2] - 4, 22, heights[2] + 4, BLACK, BLACK)
    else:
        rect(img, 16, heights[2] - 2, 20, heights[2] + 2, DARK, WHITE)
    for n, y in enumerate(heights):
        arrow_down(img, 38 + 3 * n, 8, y, RED)
        digit(img, 3, y - 2, str(n + 1), RED)
    return img


def lying_bus():
    img = canvas(96, 48)
    for y in (22, 34):
        line(img, 6, y, 90, y, BLACK)
    for x in (6, 90):
        line(img, x, 14, x, 44, BLACK)
    places = (22, 46, 70)
    for x in places:
        line(img, x, 22, x, 12, BLUE)  # the wire stub going down on the drawing
    rect(img, places[0] - 5, 25, places[0] + 5, 31, BLACK, WHITE)
    rect(img, places[1] - 3, 25, places[1] + 3, 31, DARK, WHITE)
    for dx in (-8, -2, 4):
        rect(img, places[2] + dx, 24, places[2] + dx + 3, 32, BLACK, BLACK)
    for n, x in enumerate(places):
        arrow_right(img, 8 - 3 * n + 2, 6, x, RED)
        digit(img, x - 1, 38, str(n + 1), RED)
    return img


def row_picture(which):
    """Which of the three distances a row sets: the strip and its red dimension."""
    img = canvas(24, 24)
    for x in (6, 12):
        line(img, x, 1, x, 22, BLACK)
    line(img, 3, 3, 16, 3, BLACK)
    heights = (8, 13, 19)
    for n, y in enumerate(heights):
        line(img, 13, y, 17, y, RED if n == which else DARK)
    arrow_down(img, 20, 3, heights[which], RED)
    return img


def bus_row_picture():
    img = canvas(24, 24)
    for y in (12, 18):
        line(img, 2, y, 21, y, BLACK)
    line(img, 3, 8, 3, 21, BLACK)
    line(img, 15, 12, 15, 7, RED)
    arrow_right(img, 4, 3, 15, RED)
    return img


def end_symbol_picture():
    img = canvas(24, 24)
    for x in (4, 10):
        line(img, x, 1, x, 22, BLACK)
    line(img, 1, 3, 14, 3, BLACK)
    # The end symbol: a small circle on the element at its place.
    for (dx, dy) in ((-2, -1), (-2, 0), (-2, 1), (2, -1), (2, 0), (2, 1), (-1, -2), (0, -2), (1, -2),
                     (-1, 2), (0, 2), (1, 2)):
        img[17 + dy][7 + dx] = BLUE
    arrow_down(img, 18, 3, 17, RED)
    return img


def buttons():
    device = canvas(32, 24)
    rect(device, 3, 3, 14, 20, BLACK, WHITE)
    line(device, 6, 8, 11, 8, DARK)
    line(device, 6, 11, 11, 11, DARK)
    for y in (6, 12, 18):
        line(device, 15, y, 28, y, BLUE)
    bus = canvas(32, 24)
    rect(bus, 2, 3, 29, 7, BLACK, DARK)
    for x in (8, 16, 24):
        line(bus, x, 8, x, 21, BLUE)
    terminals = canvas(32, 24)
    line(terminals, 2, 12, 29, 12, BLACK)
    for x0 in (5, 17):
        rect(terminals, x0, 3, x0 + 8, 20, BLACK, WHITE)
        rect(terminals, x0 + 2, 5, x0 + 6, 8, BLACK)
        line(terminals, x0 + 4, 20, x0 + 4, 23, BLUE)
    return {'MoutingWireSet.bmp': device, 'MoutingWireBus.bmp': bus, 'MoutingWireTerm.bmp': terminals}


def pictures():
    out = buttons()
    out['MoutingWireSetDlg.bmp'] = standing_element(False)
    out['MoutingWireSetTerm.bmp'] = standing_element(True)
    out['MoutingWireSetBus.bmp'] = lying_bus()
    for n in range(3):
        out['MoutingWireSetS%d.bmp' % (n + 1)] = row_picture(n)
    out['MoutingWireSetS4.bmp'] = bus_row_picture()
    out['MoutingTermSetS5.bmp'] = end_symbol_picture()
    return out


def write(folder):
    base.OUT = folder
    os.makedirs(folder, exist_ok=True)
    for name, img in sorted(pictures().items()):
        base.write_colour_bmp(name, img)


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
