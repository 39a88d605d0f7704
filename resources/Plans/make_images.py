#!/usr/bin/env python3
"""Draws the module toolbar's pictures of the plan register module and writes them as
.bmp files into images/ beside the resource script (16 x 15, 24-bit, on the light grey
that the toolbar control takes as transparent), one per command, by bitmap id:
- 301 "page_select", 302 "page_back", 303 "page_next", 304 "page_store" (choose, step
  back, step on, save the page): the circuit diagram module's pictures of the same
  commands (resources/Wirograph/make_images.py), so a command looks alike in every
  module;
- 305 "plan_list", the plan list: a sheet of rows, each a red plan number and a grey
  name;
- 306 "plan_register", the register drawn onto its pages: two sheets, the front one
  with a blue title over its framed rows;
- 307 "attached_documents", the attached documents: two sheets held by a paper clip;
- 308 "text_replace", 309 "text_find", 310 "text_translate", the texts of all pages:
  a sheet with an A turned into a B, a magnifying glass, and an A and a B with the red
  language mark.
For the attached document list: the icons "NoExist" (the sheet of a missing file,
crossed out in red) and "NoIndent" (the bare sheet of a file that no program opens).
For the settings sheet's column and plan kind lists: the strip "Select" of two 16 x 16
check boxes side by side, empty (a column hidden, a kind left out) and ticked; its
height is the lists' row height.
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
FACE, INK, PAPER, WIRE, MARK, SHADE = (circuit.FACE, circuit.INK, circuit.PAPER, circuit.WIRE, circuit.MARK,
                                       circuit.SHADE)
CLIP = (128, 128, 128)


def plan_list():
    g = circuit.bar_sheet()
    for y in (3, 6, 9, 12):
        g.segment(4, y, 5, y, MARK)
        g.segment(7, y, 11, y, SHADE)
    return g


def plan_register():
    g = Grid(16, 15)
    g.frame(5, 0, 15, 11, INK, PAPER)
    g.frame(1, 3, 11, 14, INK, PAPER)
    g.segment(3, 5, 9, 5, WIRE)
    g.frame(3, 7, 9, 12, SHADE)
    g.segment(3, 9, 9, 9, SHADE)
    g.segment(5, 7, 5, 12, SHADE)
    return g


def attached_documents():
    g = Grid(16, 15)
    g.frame(5, 1, 14, 13, INK, PAPER)
    g.frame(2, 3, 11, 14, INK, PAPER)
    for y in (7, 9, 11):
        g.segment(4, y, 9, y, SHADE)
    g.frame(6, 0, 8, 5, CLIP)
    g.segment(7, 1, 7, 4, CLIP)
    return g


def letter_a(g, x, y, c):
    g.segment(x, y + 4, x + 1, y, c)
    g.segment(x + 2, y + 4, x + 1, y, c)
    g.put(x + 1, y + 3, c)


def letter_b(g, x, y, c):
    g.segment(x, y, x, y + 4, c)
    for row in (y, y + 2, y + 4):
        g.put(x + 1, row, c)
    g.put(x + 2, y + 1, c)
    g.put(x + 2, y + 3, c)


def text_replace():
    g = circuit.bar_sheet()
    letter_a(g, 3, 2, INK)
    g.segment(6, 7, 8, 7, MARK)
    letter_b(g, 9, 8, WIRE)
    return g


def text_find():
    g = circuit.bar_sheet()
    g.disc(7, 6, 3, INK)
    g.disc(7, 6, 2, PAPER)
    g.segment(9, 8, 12, 11, INK, 2)
    return g


def text_translate():
    g = circuit.bar_sheet()
    letter_a(g, 3, 2, INK)
    letter_b(g, 9, 8, WIRE)
    g.segment(4, 10, 7, 10, MARK)
    g.segment(9, 3, 12, 3, MARK)
    return g


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'plan_list', plan_list), (306, 'plan_register', plan_register),
    (307, 'attached_documents', attached_documents), (308, 'text_replace', text_replace),
    (309, 'text_find', text_find), (310, 'text_translate', text_translate),
]


def check_strip():
    size = 16
    px = [[(255, 255, 255)] * (2 * size) for _ in range(size)]
    for image in range(2):
        left = image * size
        for i in range(2, 14):
            for x, y in ((i, 2), (i, 13), (2, i), (13, i)):
                px[y][left + x] = (128, 128, 128)
    for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)):
        for dy in (0, 1):
            px[y + dy - 1][size + x] = (0, 0, 0)
    return px


def document_sheet():
    """The attached document list's sheet with a folded corner (32 x 32, palette
    indices of the icon writer, None transparent)."""
    p = [[None] * 32 for _ in range(32)]
    for y in range(3, 29):
        for x in range(7, 25):
            if x - 18 > y - 3:  # the folded corner
                continue
            edge = x in (7, 24) or y in (3, 28) or x - 18 == y - 3
            p[y][x] = base.BLACK if edge else base.WHITE
    for i in range(7):
        p[3 + i][18] = base.BLACK
        p[9][18 + i] = base.BLACK
    return p


def no_exist():
    """A document whose file is missing: the sheet crossed out in red."""
    p = document_sheet()
    for i in range(4, 28):
        for w in (0, 1):
            x1, x2 = 5 + i + w - 4, 27 - i + w + 4 - 1
            if 0 <= x1 < 32:
                p[i][x1] = base.RED
            if 0 <= x2 < 32:
                p[i][x2] = base.RED
    return p


def no_indent():
    """A document of a type that no program opens: the bare sheet with grey lines."""
    p = document_sheet()
    for y in (13, 17, 21, 25):
        for x in range(10, 22):
            p[y][x] = base.GREY
    return p


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    base.write_colour_bmp('Select.bmp', check_strip())
    base.write_colour_icon('NoExist.ico', no_exist())
    base.write_colour_icon('NoIndent.ico', no_indent())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
