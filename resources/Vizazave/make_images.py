#!/usr/bin/env python3
"""Draws the module toolbar's pictures of the fitting plan module and writes them as .bmp
files into images/ beside the resource script (16 x 15, 24-bit, on the light grey that
the toolbar control takes as transparent), one per command, by bitmap id:
- 301 "page_select", 302 "page_back", 303 "page_next", 304 "page_store" (choose, step
  back, step on, save the page): the circuit diagram module's pictures of the same
  commands (resources/Wirograph/make_images.py), so a command looks alike in every
  module;
- 305 "fitting_generate", the fitting plans generated: a sheet with two device blocks
  side by side, each a frame with its connection columns, the wires leaving below;
- 306 "fitting_settings", the fitting settings: one device block with the pen of the
  settings over its corner;
- 307 "mounting_place", the mounting place chosen: the circuit module's mounting-place
  picture;
- "Atkotes", the chain role symbols of the junction point dialog's chain rows (171 x 20,
  on the window's white): seven 20-pixel cells for the roles single, single tied, first
  tied, last tied, first, last and middle (a dot for the point, the chain's wire up or
  down, the tie to the right), then three 10-pixel marks of a terminal group's first,
  inner and last terminal from x = 141;
- the terminal editor's point cursors "OkCursor" (the point's cross in a square with a
  tick beside it: the command applies to the terminal under it) and "BadCursor" (the
  cross in a square with a barred ring beside it: it does not).
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_images.py [folder]
    python3 make_images.py --check     (fails when the files in images/ differ)

The file writer is the graphic base's (resources/Drawcore32/make_images.py)."""
import importlib.util
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()


def _script(name, folder):
    found = importlib.util.spec_from_file_location(name, os.path.join(HERE, '..', folder, 'make_images.py'))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


# The circuit diagram module's picture script: the drawing grid, the colours and the
# pictures of the commands the modules share.
circuit = _script('circuit_images', 'Wirograph')
FACE, INK, PAPER, WIRE, MARK, SHADE = (circuit.FACE, circuit.INK, circuit.PAPER, circuit.WIRE, circuit.MARK,
                                       circuit.SHADE)


def block(g, x0, y0, x1, y1):
    """A device block of the fitting plan: its frame, its connection columns and a wire
    leaving each column below."""
    g.frame(x0, y0, x1, y1, INK, PAPER)
    for x in range(x0 + 2, x1, 2):
        g.segment(x, y0 + 2, x, y1 - 1, SHADE)
        g.segment(x, y1 + 1, x, y1 + 2, WIRE)


def fitting_generate():
    g = circuit.bar_sheet()
    block(g, 4, 3, 7, 9)
    block(g, 9, 3, 12, 9)
    return g


def fitting_settings():
    g = circuit.bar_sheet()
    block(g, 4, 3, 9, 9)
    g.segment(9, 12, 14, 3, MARK)
    g.segment(10, 12, 15, 3, MARK)
    return g


def chain_roles():
    """The chain role symbols: for each cell (x, wire up, wire down, tie)."""
    g = circuit.Grid(171, 20, (255, 255, 255))
    cells = [(0, False, False, False), (20, False, False, True), (40, False, True, True), (60, True, False, True),
             (80, False, True, False), (100, True, False, False), (120, True, True, False)]
    for x, up, down, tie in cells:
        cx = x + 7
        if up:
            g.segment(cx, 0, cx, 9, WIRE, 2)
        if down:
            g.segment(cx, 10, cx, 19, WIRE, 2)
        if tie:
            g.segment(cx, 9, x + 19, 9, MARK, 2)
        g.disc(cx, 10, 3, INK)
    for x, up, down in ((141, False, True), (151, True, True), (161, True, False)):
        cx = x + 4
        if up:
            g.segment(cx, 0, cx, 10, INK)
        if down:
            g.segment(cx, 10, cx, 19, INK)
        g.disc(cx, 10, 2, INK)
    return g


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'fitting_generate', fitting_generate), (306, 'fitting_settings', fitting_settings),
    (307, 'mounting_place', circuit.bar_place), (0, 'atkotes', chain_roles),
]


def _point_square():
    c = base.canvas(32, 32)
    for i in range(6, 19):
        base.plot(c, i, 12, '~')
        base.plot(c, 12, i, '~')
    for i in range(9, 16):
        for j in (9, 15):
            base.plot(c, i, j, '~')
            base.plot(c, j, i, '~')
    return c


def editor_cursors():
    ok = _point_square()
    tick = base.canvas(32, 32)
    for i in range(4):
        for w in (0, 1):
            base.plot(tick, 19 + i, 23 + i + w, '#')
    for i in range(8):
        for w in (0, 1):
            base.plot(tick, 23 + i, 26 - i + w, '#')
    base.overlay(ok, base.outlined(tick))
    base.write_mono_cursor('ok_cursor.cur', base.text_rows(ok), (12, 12))
    bad = _point_square()
    ring = base.canvas(32, 32)
    for y in range(32):
        for x in range(32):
            if 4 <= base.math.hypot(x - 25, y - 25) <= 6:
                ring[y][x] = '#'
    for i in range(-4, 5):
        base.plot(ring, 25 + i, 25 + i, '#')
    base.overlay(bad, base.outlined(ring))
    base.write_mono_cursor('bad_cursor.cur', base.text_rows(bad), (12, 12))


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    editor_cursors()


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
