#!/usr/bin/env python3
"""Draws the toolbar pictures of the single-line module and writes them as 16-colour
.bmp files (16 x 15, 4 bits a pixel, the standard 16-colour palette, on the light grey
that the toolbar control takes as transparent) into images/ beside the resource script,
one per button, by bitmap id and by the toolbar that holds the button:
- the page work (301-304): choose, step back, step on and store the page, drawn as the
  circuit diagram module draws them (resources/Wirograph/make_images.py) in the colours
  of the palette, so that a command looks alike in every module;
- the single-line elements (305-317): a symbol from the catalogue placed (a breaker
  between two leads, the red arrow of the catalogue), the device list (a sheet of rows,
  each led by a small breaker), an element picked and modified (the breaker and the
  red pen), an element deleted (the breaker crossed out), a bus bar drawn (the thick
  navy bar with its feeders), a bus bar given to another bus wire (the bar, half of it
  red, and the turning arrow), a connecting line (a polyline between two dots), the
  junction points (two lines meeting in a filled dot), a field boundary with its name
  (the dashed frame and "=" in it), the field name alone ("=" and the name's line),
  the bus wire list (a sheet of rows, each a thick navy bar), the mounting place (the
  green frame with its cross) and the plan sign list (a sheet with the plan sign's
  green square and two rows);
- the translation and the search over the pages (318-321): the page translated (a sheet
  with "A" turning into a blue "B"), the texts replaced over all pages, searched over
  all pages (the magnifier on the stack of sheets) and translated over all pages;
- the IEC 61850 single-line dialog (322): a bay's breaker with the teal station bus;
- the PELO base single-line dialog (323): the single-line sheet with the yellow
  settings row; the BELIX export (324): the sheet and the green arrow out of it; the
  BELIX enclosed devices (325): the dashed enclosure round two breakers.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_images.py [folder]
    python3 make_images.py --check     (fails when the files in images/ differ)

The drawing grid is the circuit diagram module's, the command line the graphic base's."""
import importlib.util
import os
import struct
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

# The standard 16-colour palette, by index.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
K, DRED, DGREEN, OLIVE, NAVY, PURPLE, TEAL, FACE, GREY, RED, LIME, YEL, BLU, MAG, CYAN, WHT = range(16)


def write_16_colour_bmp(folder, name, cells):
    """A 4-bit bitmap from rows of palette indices (None is the face), bottom row first,
    two pixels a byte, the high nibble first, each row padded to 4 bytes."""
    h, w = len(cells), len(cells[0])
    stride = ((w * 4 + 31) // 32) * 4
    bits = bytearray()
    for row in reversed(cells):
        line = bytearray(stride)
        for x, p in enumerate(row):
            index = FACE if p is None else p
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        bits += line
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(bits), 3780, 3780, 16, 16)
    palette = b''.join(bytes([b, g, r, 0]) for r, g, b in PALETTE)
    offset = 14 + len(info) + len(palette)
    header = b'BM' + struct.pack('<IHHI', offset + len(bits), 0, 0, offset)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(header + info + palette + bits)


# --- shared pieces ---------------------------------------------------------------------

def sheet():
    g = Grid(16, 15)
    g.frame(2, 0, 13, 14, K, WHT)
    return g


def breaker(g, x, y, c=K):
    """A small single-line breaker: a square with its two leads, (x, y) its top lead."""
    g.segment(x + 2, y, x + 2, y + 1, NAVY)
    g.frame(x, y + 2, x + 4, y + 6, c, WHT)
    g.segment(x + 1, y + 3, x + 3, y + 5, c)
    g.segment(x + 3, y + 3, x + 1, y + 5, c)
    g.segment(x + 2, y + 7, x + 2, y + 8, NAVY)


def rows_sheet(lead):
    g = sheet()
    for y in (3, 7, 11):
        lead(g, y)
        g.segment(8, y, 11, y, GREY)
    return g


# --- the page work ---------------------------------------------------------------------

def page_select():
    g = sheet()
    for y in (3, 6, 9):
        g.segment(4, y, 11, y, GREY)
    g.frame(8, 8, 15, 14, K, YEL)
    g.segment(10, 11, 13, 11, K)
    return g


def page_step(back):
    g = sheet()
    tip, tail, step = (4, 11, 1) if back else (11, 4, -1)
    g.segment(tail, 7, tip, 7, NAVY)
    for i in range(1, 4):
        g.segment(tip + i * step, 7 - i, tip + i * step, 7 + i, NAVY)
    return g


def page_store():
    g = Grid(16, 15)
    g.frame(1, 0, 14, 14, K, NAVY)
    g.frame(4, 0, 11, 5, K, FACE)
    g.frame(4, 8, 11, 14, K, WHT)
    return g


# --- the single-line elements ----------------------------------------------------------

def symbol_place():
    g = sheet()
    breaker(g, 4, 2)
    g.segment(10, 4, 12, 2, RED)
    g.segment(12, 2, 12, 4, RED)
    g.segment(12, 2, 10, 2, RED)
    return g


def device_list():
    def lead(g, y):
        g.frame(4, y - 1, 6, y + 1, K, WHT)
    return rows_sheet(lead)


def element_modify():
    g = sheet()
    breaker(g, 3, 2)
    g.segment(9, 12, 14, 3, RED)
    g.segment(10, 12, 15, 3, DRED)
    return g


def element_delete():
    g = sheet()
    breaker(g, 5, 2)
    for d in range(9):
        g.put(3 + d, 3 + d, RED)
        g.put(4 + d, 3 + d, RED)
        g.put(11 - d, 3 + d, RED)
        g.put(12 - d, 3 + d, RED)
    return g


def bus_bar():
    g = sheet()
    g.segment(3, 5, 12, 5, NAVY)
    g.segment(3, 6, 12, 6, NAVY)
    for x in (5, 10):
        g.segment(x, 7, x, 12, K)
    return g


def bus_bar_reassign():
    g = sheet()
    g.segment(3, 3, 7, 3, NAVY)
    g.segment(3, 4, 7, 4, NAVY)
    g.segment(8, 3, 12, 3, RED)
    g.segment(8, 4, 12, 4, RED)
    for x, y in ((5, 11), (6, 12), (7, 12), (8, 12), (9, 12), (10, 11), (11, 10), (11, 9), (11, 8)):
        g.put(x, y, K)
    g.segment(10, 7, 12, 7, K)
    g.segment(9, 8, 13, 8, K)
    return g


def connecting_line():
    g = sheet()
    g.segment(4, 3, 4, 8, K)
    g.segment(4, 8, 11, 8, K)
    g.segment(11, 8, 11, 12, K)
    g.disc(4, 3, 1, NAVY)
    g.disc(11, 12, 1, NAVY)
    return g


def junction_point():
    g = sheet()
    g.segment(3, 7, 12, 7, K)
    g.segment(7, 2, 7, 7, K)
    g.disc(7, 7, 1, RED)
    return g


def equals(g, x, y, c=K):
    g.segment(x, y, x + 3, y, c)
    g.segment(x, y + 2, x + 3, y + 2, c)


def field_boundary():
    g = sheet()
    circuit.dashed_frame(g, 3, 2, 12, 12, DGREEN)
    equals(g, 5, 5)
    g.segment(5, 9, 10, 9, GREY)
    return g


def field_name():
    g = sheet()
    equals(g, 4, 5, DGREEN)
    g.segment(9, 5, 11, 5, K)
    g.segment(9, 7, 11, 7, K)
    g.segment(9, 5, 9, 7, K)
    g.segment(4, 10, 11, 10, GREY)
    return g


def bus_wire_list():
    def lead(g, y):
        g.segment(4, y, 6, y, NAVY)
        g.segment(4, y + 1, 6, y + 1, NAVY)
    return rows_sheet(lead)


def mounting_place():
    g = sheet()
    g.frame(4, 3, 11, 11, DGREEN)
    g.segment(7, 5, 7, 9, DGREEN)
    g.segment(5, 7, 9, 7, DGREEN)
    return g


def plan_sign_list():
    g = sheet()
    g.frame(4, 2, 7, 5, DGREEN, LIME)
    g.segment(9, 3, 11, 3, GREY)
    for y in (8, 11):
        g.segment(4, y, 11, y, GREY)
    return g


# --- translation and search ------------------------------------------------------------

def letter(g, x, y, c, which):
    """A 4 x 5 letter A or B."""
    if which == 'A':
        g.segment(x, y + 4, x + 1, y, c)
        g.segment(x + 1, y, x + 3, y + 4, c)
        g.segment(x + 1, y + 3, x + 2, y + 3, c)
    else:
        g.segment(x, y, x, y + 4, c)
        g.segment(x, y, x + 2, y, c)
        g.segment(x, y + 2, x + 2, y + 2, c)
        g.segment(x, y + 4, x + 2, y + 4, c)
        g.put(x + 3, y + 1, c)
        g.put(x + 3, y + 3, c)


def stack():
    g = Grid(16, 15)
    g.frame(5, 0, 14, 10, K, WHT)
    g.frame(3, 2, 12, 12, K, WHT)
    g.frame(1, 4, 10, 14, K, WHT)
    return g


def page_translate():
    g = sheet()
    letter(g, 3, 2, K, 'A')
    g.segment(7, 7, 9, 7, RED)
    g.put(8, 6, RED)
    g.put(8, 8, RED)
    letter(g, 9, 8, BLU, 'B')
    return g


def text_replace():
    g = stack()
    letter(g, 2, 6, K, 'A')
    g.segment(6, 10, 7, 10, RED)
    letter(g, 6, 8, BLU, 'B')
    return g


def text_search():
    g = stack()
    g.disc(6, 8, 3, K)
    g.disc(6, 8, 2, CYAN)
    g.segment(8, 10, 11, 13, K, 2)
    return g


def text_translate():
    g = stack()
    letter(g, 2, 6, K, 'A')
    g.put(6, 9, RED)
    g.put(7, 9, RED)
    letter(g, 6, 8, BLU, 'B')
    g.segment(11, 0, 14, 0, RED)
    return g


# --- the utility and IEC 61850 dialogs -------------------------------------------------

def iec_single_line():
    g = sheet()
    g.segment(3, 2, 12, 2, TEAL)
    g.segment(3, 3, 12, 3, TEAL)
    g.segment(7, 4, 7, 5, TEAL)
    breaker(g, 5, 5)
    return g


def pelo_base():
    g = sheet()
    g.frame(3, 2, 12, 4, K, YEL)
    breaker(g, 5, 5)
    return g


def belix_export():
    g = sheet()
    breaker(g, 3, 3)
    g.segment(9, 7, 15, 7, DGREEN)
    g.segment(13, 5, 15, 7, DGREEN)
    g.segment(13, 9, 15, 7, DGREEN)
    return g


def belix_enclosed():
    g = Grid(16, 15)
    circuit.dashed_frame(g, 0, 1, 15, 13, PURPLE)
    breaker(g, 2, 3)
    breaker(g, 9, 3)
    return g


PICTURES = [
    (301, 'page_select', page_select), (302, 'page_back', lambda: page_step(True)),
    (303, 'page_next', lambda: page_step(False)), (304, 'page_store', page_store),
    (305, 'symbol_place', symbol_place), (306, 'device_list', device_list),
    (307, 'element_modify', element_modify), (308, 'element_delete', element_delete),
    (309, 'bus_bar', bus_bar), (310, 'bus_bar_reassign', bus_bar_reassign),
    (311, 'connecting_line', connecting_line), (312, 'junction_point', junction_point),
    (313, 'field_boundary', field_boundary), (314, 'field_name', field_name),
    (315, 'bus_wire_list', bus_wire_list), (316, 'mounting_place', mounting_place),
    (317, 'plan_sign_list', plan_sign_list), (318, 'page_translate', page_translate),
    (319, 'text_replace', text_replace), (320, 'text_search', text_search),
    (321, 'text_translate', text_translate), (322, 'iec_single_line', iec_single_line),
    (323, 'pelo_base', pelo_base), (324, 'belix_export', belix_export),
    (325, 'belix_enclosed', belix_enclosed),
]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    for _, name, draw in PICTURES:
        write_16_colour_bmp(folder, 'bar_' + name + '.bmp', draw().rows())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
