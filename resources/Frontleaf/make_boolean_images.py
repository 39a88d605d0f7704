#!/usr/bin/env python3
"""Draws the picture buttons of the Boolean editor's gate dialog into images/ beside the
resource script (24 x 20, 24-bit, on the button grey that the dialog replaces by the
button face colour):
- the inputs ("BmpPhisycalIn", "BmpGooseIn", "BmpInBoardIn"): an arrow into the logic
  from a terminal circle, a teal GOOSE envelope and a small in-board square;
- the gates ("BmpAND" ... "BmpPick"): the IEC box with its sign ("&", ">1", "1", "=1"),
  an inversion dot on the output of NOT, NAND, NOR and XNOR, a pulse for "Imp" and a
  step for "Pick", two inputs on the left (one for NOT) and the output on the right;
- the outputs ("BmpPhisycalOut", "BmpGooseOut", "BmpInBoardOut"): the inputs' pictures
  mirrored, the arrow leaving the logic;
- the box with named pins ("BmpBoak"): a box with three pins on each side and its header;
- the wire between pins ("BmpWire"): a stepped blue wire with a dot at each end.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_boolean_images.py [folder]
    python3 make_boolean_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'Drawcore32'))
import make_images as base  # noqa: E402  (the graphic base's writers)

W, H = 24, 20
GROUND, BLACK, WHITE = (192, 192, 192), (0, 0, 0), (255, 255, 255)
BLUE, RED, TEAL, YELLOW = (0, 0, 160), (208, 0, 0), (0, 128, 128), (255, 255, 160)

GLYPHS = {  # 3 x 5 pixel letters of the gate signs
    '&': ['.#.', '#.#', '.#.', '#.#', '.##'],
    '>': ['#..', '.#.', '..#', '.#.', '#..'],
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '=': ['...', '###', '...', '###', '...'],
}


def picture():
    return [[GROUND] * W for _ in range(H)]


def put(p, x, y, colour):
    if 0 <= x < W and 0 <= y < H:
        p[y][x] = colour


def hline(p, x0, x1, y, colour):
    for x in range(min(x0, x1), max(x0, x1) + 1):
        put(p, x, y, colour)


def vline(p, x, y0, y1, colour):
    for y in range(min(y0, y1), max(y0, y1) + 1):
        put(p, x, y, colour)


def frame(p, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if x in (x0, x1) or y in (y0, y1):
                put(p, x, y, colour)
            elif fill is not None:
                put(p, x, y, fill)


def text(p, x, y, letters, colour=BLACK):
    for letter in letters:
        for row, line in enumerate(GLYPHS[letter]):
            for column, c in enumerate(line):
                if c == '#':
                    put(p, x + column, y + row, colour)
        x += 4


def dot(p, x, y, colour):
    for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1), (-1, 0), (0, -1)):
        put(p, x + dx, y + dy, colour)


def arrow(p, x0, x1, y, colour):
    """A line from x0 to x1 with its head at x1."""
    hline(p, x0, x1, y, colour)
    step = 1 if x1 > x0 else -1
    for i in range(1, 4):
        put(p, x1 - step * i, y - i, colour)
        put(p, x1 - step * i, y + i, colour)


def signal_source(p, kind, x, y):
    """The origin of an input's signal centred on (x, y)."""
    if kind == 'Phisycal':
        for yy in range(y - 3, y + 4):
            for xx in range(x - 3, x + 4):
                if 5 <= (xx - x) ** 2 + (yy - y) ** 2 <= 11:
                    put(p, xx, yy, BLACK)
    elif kind == 'Goose':
        frame(p, x - 4, y - 3, x + 4, y + 3, TEAL, WHITE)
        for i in range(4):
            put(p, x - 3 + i, y - 2 + i // 2, TEAL)
            put(p, x + 3 - i, y - 2 + i // 2, TEAL)
    else:
        frame(p, x - 3, y - 3, x + 3, y + 3, BLUE, YELLOW)


def pin_picture(kind, output):
    p = picture()
    if output:
        arrow(p, 3, 15, 10, BLACK)
        signal_source(p, kind, 19, 10)
    else:
        signal_source(p, kind, 4, 10)
        arrow(p, 9, 21, 10, BLACK)
    return p


def gate_picture(sign, inverted, inputs, shape=None):
    p = picture()
    frame(p, 6, 1, 17, 18, BLACK, WHITE)
    rows = (6, 13) if inputs == 2 else (10,)
    for y in rows:
        hline(p, 1, 5, y, BLACK)
    hline(p, 18 if not inverted else 20, 22, 10, BLACK)
    if inverted:
        dot(p, 19, 10, BLACK)
    if shape == 'pulse':
        hline(p, 8, 9, 12, BLUE)
        vline(p, 10, 7, 12, BLUE)
        hline(p, 10, 13, 7, BLUE)
        vline(p, 13, 7, 12, BLUE)
        hline(p, 13, 15, 12, BLUE)
    elif shape == 'step':
        hline(p, 8, 11, 12, BLUE)
        vline(p, 11, 7, 12, BLUE)
        hline(p, 11, 15, 7, BLUE)
    else:
        text(p, 12 - 2 * len(sign), 3, sign)
    return p


def box_picture():
    p = picture()
    frame(p, 5, 1, 18, 18, BLACK, WHITE)
    frame(p, 5, 1, 18, 5, BLACK, YELLOW)
    for y in (8, 12, 16):
        hline(p, 1, 4, y, BLACK)
        hline(p, 19, 22, y, BLACK)
        hline(p, 7, 9, y, BLUE)
        hline(p, 14, 16, y, BLUE)
    return p


def wire_picture():
    p = picture()
    hline(p, 3, 11, 15, BLUE)
    vline(p, 11, 4, 15, BLUE)
    hline(p, 11, 20, 4, BLUE)
    dot(p, 3, 15, RED)
    dot(p, 20, 4, RED)
    return p


def pictures():
    yield 'BmpPhisycalIn', pin_picture('Phisycal', False)
    yield 'BmpGooseIn', pin_picture('Goose', False)
    yield 'BmpInBoardIn', pin_picture('InBoard', False)
    yield 'BmpAND', gate_picture('&', False, 2)
    yield 'BmpOR', gate_picture('>1', False, 2)
    yield 'BmpNOT', gate_picture('1', True, 1)
    yield 'BmpNAND', gate_picture('&', True, 2)
    yield 'BmpNOR', gate_picture('>1', True, 2)
    yield 'BmpXOR', gate_picture('=1', False, 2)
    yield 'BmpXNOR', gate_picture('=1', True, 2)
    yield 'BmpImp', gate_picture('', False, 2, 'pulse')
    yield 'BmpPick', gate_picture('', False, 2, 'step')
    yield 'BmpPhisycalOut', pin_picture('Phisycal', True)
    yield 'BmpGooseOut', pin_picture('Goose', True)
    yield 'BmpInBoardOut', pin_picture('InBoard', True)
    yield 'BmpBoak', box_picture()
    yield 'BmpWire', wire_picture()


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for name, p in pictures():
        base.write_colour_bmp(name + '.bmp', p)


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
