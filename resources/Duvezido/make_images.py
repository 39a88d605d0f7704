#!/usr/bin/env python3
"""Draws the module toolbar's pictures of the cabinet layout module and writes them as
.bmp files into images/ beside the resource script (16 x 15, 24-bit, on the light grey
that the toolbar control takes as transparent), one per command, by bitmap id:
- 301 "page_select", 302 "page_back", 303 "page_next", 304 "page_store": the circuit
  diagram module's pictures of the same commands (resources/Wirograph/make_images.py),
  so a command looks alike in every module;
- 305 "device_place", devices placed in the cabinet: a cabinet door frame with two green
  device blocks inside and the yellow arrow of placement;
- 306 "other_place", other devices placed: the cabinet with one green and one blue
  block;
- 307 "device_stamp", the device stamp: a small label with a green block and text rows;
- 308 "strip_place", terminal strips placed: the cabinet with a row of terminals on a
  rail;
- 309 "inscription_table", the inscription table: a table of rows and a column line;
- 310 "cable_gland", the cable glands: a plate with three round glands;
- 311 "terminal_stamp", the terminal stamp: a label with a terminal;
- 312 "layout_symbol", a layout symbol from the catalogue: a sheet with a green
  outline symbol;
- 313 "cabinet_symbol", a cabinet symbol from the catalogue: a sheet with a cabinet
  drawn in its front view;
- "SizeXYZ" (32 x 32, the layout list window's picture of the cabinet's sizes): a box
  drawn in perspective with the red width, green height and blue depth arrows along its
  edges.
- "EmptyBMP", "WeidmullerBMP", "WagoBMP", "PhoenixBMP" (32 x 16, the strip placement
  window's manufacturer button): three terminal blocks on a rail in a neutral grey for
  terminals of no known manufacturer, in orange, light green and blue for the three
  known manufacturers, so that the button tells whose strip editor it opens.
- "Select" (ten 16 x 16 cells side by side, on the face grey): the module's own state
  pictures; the module library's shared strip holds other modules' pictures in the same
  cells. Cell 3, a part or table not placed: a dashed grey outline of a sheet with
  nothing on it; cell 4, a device switched on in the table application list: a green
  lamp lit; cell 7, a part placed as it was built: a green tick; cell 9, a part placed
  whose data or settings differ from the current ones: a yellow warning triangle with
  its exclamation mark. The other cells are empty.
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
FACE, INK, PAPER, SHADE, DEVICE, WIRE = (circuit.FACE, circuit.INK, circuit.PAPER, circuit.SHADE, circuit.DEVICE,
                                         circuit.WIRE)
ARROW = (255, 200, 0)
OTHER = (0, 64, 192)
STEEL = (224, 224, 224)
LIT = (0, 200, 0)
WARNING = (255, 220, 0)


def cabinet():
    """The cabinet seen from the front: its frame, the mounting plate inside."""
    g = Grid(16, 15)
    g.frame(1, 0, 14, 14, INK, STEEL)
    g.frame(3, 2, 12, 12, SHADE, PAPER)
    return g


def device_place():
    g = cabinet()
    g.frame(4, 3, 7, 6, DEVICE, DEVICE)
    g.frame(8, 3, 11, 6, DEVICE, DEVICE)
    g.segment(7, 8, 7, 11, ARROW, 2)
    g.segment(5, 9, 10, 9, ARROW)
    return g


def other_place():
    g = cabinet()
    g.frame(4, 4, 7, 9, DEVICE, DEVICE)
    g.frame(8, 4, 11, 9, OTHER, OTHER)
    return g


def label():
    g = Grid(16, 15)
    g.frame(0, 3, 15, 12, INK, PAPER)
    return g


def device_stamp():
    g = label()
    g.frame(2, 5, 5, 10, DEVICE, DEVICE)
    for y in (6, 9):
        g.segment(7, y, 13, y, SHADE)
    return g


def strip_place():
    g = cabinet()
    g.segment(4, 8, 11, 8, SHADE)
    for x in (4, 6, 8, 10):
        g.frame(x, 5, x + 1, 10, INK, WIRE)
    return g


def inscription_table():
    g = Grid(16, 15)
    g.frame(1, 1, 14, 13, INK, PAPER)
    for y in (4, 7, 10):
        g.segment(1, y, 14, y, INK)
    g.segment(6, 1, 6, 13, INK)
    return g


def cable_gland():
    g = Grid(16, 15)
    g.frame(0, 4, 15, 10, INK, STEEL)
    for x in (3, 8, 12):
        g.disc(x, 7, 2, INK)
        g.put(x, 7, PAPER)
    return g


def terminal_stamp():
    g = label()
    g.frame(3, 5, 5, 10, INK, WIRE)
    for y in (6, 9):
        g.segment(7, y, 13, y, SHADE)
    return g


def layout_symbol():
    g = circuit.bar_sheet()
    g.frame(4, 4, 11, 10, DEVICE, PAPER)
    g.segment(6, 7, 9, 7, DEVICE)
    return g


def cabinet_symbol():
    g = circuit.bar_sheet()
    g.frame(4, 2, 11, 12, INK, STEEL)
    g.segment(10, 6, 10, 8, INK)
    return g


def size_xyz():
    g = Grid(32, 32)
    front = (4, 10, 21, 29)
    g.frame(*front, INK, PAPER)
    # The top and the right side in perspective.
    for i in range(0, 7):
        g.put(4 + i, 10 - i, INK)
        g.put(21 + i, 10 - i, INK)
        g.put(21 + i, 29 - i, INK)
    g.segment(10, 4, 27, 4, INK)
    g.segment(27, 4, 27, 23, INK)
    g.segment(5, 31, 20, 31, (192, 0, 0))
    g.segment(2, 11, 2, 28, (0, 128, 0))
    for i in range(0, 6):
        g.put(23 + i, 30 - i, (0, 0, 192))
    return g


def maker(colour):
    """Three terminal blocks with their screw heads on a rail, in a manufacturer's colour."""
    g = Grid(32, 16)
    g.segment(1, 12, 30, 12, SHADE)
    for x in (5, 13, 21):
        g.frame(x, 2, x + 6, 13, INK, colour)
        g.disc(x + 3, 5, 1, INK)
        g.disc(x + 3, 10, 1, INK)
    return g


MAKERS = [('EmptyBMP', STEEL), ('WeidmullerBMP', (255, 160, 0)), ('WagoBMP', (120, 200, 80)),
          ('PhoenixBMP', (0, 96, 176))]


def not_placed(g, left):
    """A sheet's outline in grey dashes: nothing of the part stands in the drawings."""
    for i in range(3, 13):
        if i % 3 != 2:
            for x, y in ((i, 2), (i, 13), (3, i), (12, i)):
                g.put(left + x, y, SHADE)
    for x, y in ((3, 2), (12, 2), (3, 13), (12, 13)):
        g.put(left + x, y, SHADE)


def switched_on(g, left):
    """A lamp lit green in a dark ring, with a light spot."""
    g.disc(left + 7, 7, 6, INK)
    g.disc(left + 7, 7, 5, LIT)
    g.put(left + 5, 5, PAPER)
    g.put(left + 6, 5, PAPER)
    g.put(left + 5, 6, PAPER)


def as_built(g, left):
    """A green tick two pixels thick: the part stands as it was built."""
    for x, y in [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5), (13, 4)]:
        g.put(left + x, y, DEVICE)
        g.put(left + x, y + 1, DEVICE)


def differs(g, left):
    """A yellow warning triangle edged in black with its exclamation mark: the part
    stands, but its data or settings are not the current ones."""
    for y in range(1, 15):
        half = (y - 1) // 2
        for x in range(7 - half, 8 + half + 1):
            edge = y == 14 or x in (7 - half, 8 + half)
            g.put(left + x, y, INK if edge else WARNING)
    for y in range(5, 10):
        g.put(left + 7, y, INK)
        g.put(left + 8, y, INK)
    for x in (7, 8):
        g.put(left + x, 11, INK)
        g.put(left + x, 12, INK)


def select_strip():
    g = Grid(160, 16)
    for cell, draw in ((3, not_placed), (4, switched_on), (7, as_built), (9, differs)):
        draw(g, 16 * cell)
    return g


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'device_place', device_place), (306, 'other_place', other_place), (307, 'device_stamp', device_stamp),
    (308, 'strip_place', strip_place), (309, 'inscription_table', inscription_table),
    (310, 'cable_gland', cable_gland), (311, 'terminal_stamp', terminal_stamp), (312, 'layout_symbol', layout_symbol),
    (313, 'cabinet_symbol', cabinet_symbol),
]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    base.write_colour_bmp('SizeXYZ.bmp', size_xyz().rows(FACE))
    for name, colour in MAKERS:
        base.write_colour_bmp(name + '.bmp', maker(colour).rows(FACE))
    base.write_colour_bmp('Select.bmp', select_strip().rows(FACE))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
