#!/usr/bin/env python3
"""Draws the module toolbar's pictures of the materials module and writes them as .bmp
files into images/ beside the resource script (16 x 15, 24-bit, on the light grey that
the toolbar control takes as transparent), one per command, by bitmap id:
- 301 "page_select", 302 "page_back", 303 "page_next", 304 "page_store": the circuit
  diagram module's pictures of the same commands (resources/Wirograph/make_images.py),
  so a command looks alike in every module;
- 305 "materials_list", the materials list editor: a sheet with item rows, a green
  device block at the head of the first rows and a quantity column on the right;
- 306 "materials_general", the general materials dialog: the list sheet with the yellow
  cogwheel of the settings in its corner;
- "TervLap" (16 x 16, the field list's picture of a plan page): a white sheet with a
  folded corner and its frame.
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
Grid = circuit.Grid
FACE, INK, PAPER, SHADE, DEVICE = circuit.FACE, circuit.INK, circuit.PAPER, circuit.SHADE, circuit.DEVICE
COG = (255, 200, 0)


def list_sheet():
    """A sheet of list rows: a green block at the head of the first rows, the quantity
    column on the right."""
    g = Grid(16, 15)
    g.frame(1, 0, 14, 14, INK, PAPER)
    for y in (3, 6, 9, 12):
        g.segment(6, y, 10, y, SHADE)
        g.segment(12, y, 13, y, INK)
    for y in (3, 6):
        g.frame(3, y - 1, 4, y, DEVICE, DEVICE)
    return g


def materials_list():
    return list_sheet()


def materials_general():
    g = list_sheet()
    g.disc(11, 11, 3, COG)
    g.put(11, 11, INK)
    for x, y in ((11, 7), (15, 11), (11, 14), (7, 11)):
        g.put(x, y, COG)
    return g


def plan_page():
    g = Grid(16, 16)
    g.frame(2, 0, 13, 15, INK, PAPER)
    g.segment(10, 0, 13, 3, INK)
    g.frame(4, 9, 11, 13, SHADE)
    return g


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'materials_list', materials_list), (306, 'materials_general', materials_general),
]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    base.write_colour_bmp('TervLap.bmp', plan_page().rows(FACE))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
