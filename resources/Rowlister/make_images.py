#!/usr/bin/env python3
"""Draws the module toolbar's pictures of the database lists module and writes them as
.bmp files into images/ beside the resource script (16 x 15, 24-bit, on the light grey
that the toolbar control takes as transparent), one per command, by bitmap id:
- 301-304 "page_select", "page_back", "page_next", "page_store": the circuit diagram
  module's pictures of the same commands (resources/Wirograph/make_images.py);
- 305 "database_lists", the database lists dialog: a green catalogue drum beside a
  sheet of list rows;
- 306 "graphic_view", the drawn lists' view: a sheet with a grid of four cells, a
  symbol in each;
- 307 "list_print", the list page printing: a printer with a sheet coming out of it;
- 308 "text_view", the text lists' view: a sheet of text rows under a magnifier;
- 309-311 "text_replace", "text_find", "text_translate": the plan register module's
  pictures of the texts of all pages (resources/Plans/make_images.py).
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


circuit = _script('circuit_images', 'Wirograph')
plans = _script('plans_images', 'Plans')
Grid = circuit.Grid
FACE, INK, PAPER, SHADE, DEVICE, WIRE = circuit.FACE, circuit.INK, circuit.PAPER, circuit.SHADE, circuit.DEVICE, circuit.WIRE


def database_lists():
    g = Grid(16, 15)
    g.frame(6, 0, 15, 14, INK, PAPER)
    for y in (3, 6, 9, 12):
        g.segment(8, y, 13, y, SHADE)
    g.frame(0, 3, 5, 13, DEVICE, DEVICE)
    for y in (5, 8, 11):
        g.segment(1, y, 4, y, PAPER)
    return g


def graphic_view():
    g = circuit.bar_sheet()
    for x0, y0 in ((3, 2), (8, 2), (3, 8), (8, 8)):
        g.frame(x0, y0, x0 + 4, y0 + 4, SHADE)
        g.put(x0 + 2, y0 + 2, WIRE)
    return g


def list_print():
    g = Grid(16, 15)
    g.frame(4, 0, 11, 5, INK, PAPER)
    g.frame(1, 5, 14, 11, INK, SHADE)
    g.segment(3, 8, 4, 8, DEVICE)
    g.frame(4, 10, 11, 14, INK, PAPER)
    g.segment(6, 12, 9, 12, SHADE)
    return g


def text_view():
    g = circuit.bar_sheet()
    for y in (3, 5, 7):
        g.segment(4, y, 11, y, SHADE)
    g.disc(9, 10, 3, INK)
    g.disc(9, 10, 2, PAPER)
    g.segment(11, 12, 13, 14, INK, 2)
    return g


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'database_lists', database_lists), (306, 'graphic_view', graphic_view),
    (307, 'list_print', list_print), (308, 'text_view', text_view),
    (309, 'text_replace', plans.text_replace), (310, 'text_find', plans.text_find),
    (311, 'text_translate', plans.text_translate),
]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
