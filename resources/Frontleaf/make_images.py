#!/usr/bin/env python3
"""Draws the tool bar pictures of the cover page module and writes them as .bmp files
into images/ beside the resource script (16 x 15, 24-bit, on the light grey that the
toolbar control takes as transparent), one per button, by bitmap id:
- the page work (301-304): choose, step back, step on and store the page, the circuit
  diagram module's pictures of the same commands (resources/Wirograph/make_images.py);
- the cover page's elements (305-315): a breaker symbol placed (the red arrow), modified
  (the yellow pen), deleted (the red cross), the device list (rows led by a breaker),
  a connecting line, a bus bar (the thick navy bar and its feeders), a field boundary
  (the dashed frame), the field's name ("=" and its line), a junction point, the wire
  table (a sheet of navy rows) and a single-line block moved (the dashed frame and the
  arrow);
- the Planwise elements (316-318): a framed block with its function cells, placed,
  modified and deleted;
- the GOOSE messages (319-322): the teal message envelope placed, modified, deleted and
  listed;
- the copy areas (323-324): a dashed area copied onto the sheet, refreshed (the green
  turning arrow); the copy dialog's area tools (602-605): a rectangle and a polygon
  marked on the sheet, the reference point (the red dot) and the area discarded;
- the function wires (325-330): the dashed teal wire drawn, modified, deleted, turned,
  picked and listed; the logical nodes (331-333): a node box placed, its table and the
  operation table; the logic editor (334-336): the window, a gate and an input;
- the texts of the pages (337-343): the contents table, a page title placed and picked,
  the drawing translated, and the texts of all pages replaced, searched and translated;
- the IEC 61850 trees (IecTree00-IecTree13, 16 x 16 on white): a pair per level, the
  second on the yellow of a chosen item: the field (the frame of a bay), the physical
  device (the IED's case with its display), the logical device (a case with its
  inner frame), the logical node (the node box), the GOOSE control block (the teal
  envelope), the data set (three rows in a frame) and the data (one row with its dot).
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
station = _script('station_images', 'Baylogic')
Grid = circuit.Grid
FACE, INK, PAPER, WIRE, MARK, SHADE, DEVICE = (circuit.FACE, circuit.INK, circuit.PAPER, circuit.WIRE,
                                               circuit.MARK, circuit.SHADE, circuit.DEVICE)
art = station.art
TEAL = (0, 128, 128)
TAG = station.TAG


def breaker(g, x, y):
    """A breaker symbol, 5 x 9 from (x, y): the square with its cross, the leads."""
    g.segment(x + 2, y, x + 2, y + 2, INK)
    g.frame(x, y + 2, x + 4, y + 6, INK, PAPER)
    g.put(x + 1, y + 3, INK)
    g.put(x + 3, y + 5, INK)
    g.put(x + 3, y + 3, INK)
    g.put(x + 1, y + 5, INK)
    g.segment(x + 2, y + 6, x + 2, y + 8, INK)


def planwise_block(g, x, y):
    """A Planwise element, 10 x 8 from (x, y): the header and two function cells."""
    g.frame(x, y, x + 9, y + 7, INK, PAPER)
    g.segment(x + 1, y + 2, x + 8, y + 2, INK)
    g.frame(x + 1, y + 4, x + 4, y + 6, WIRE)
    g.frame(x + 5, y + 4, x + 8, y + 6, WIRE)


def envelope(g, x, y):
    """The GOOSE message, 10 x 7 from (x, y): a teal envelope."""
    g.frame(x, y, x + 9, y + 6, TEAL, PAPER)
    g.segment(x, y, x + 4, y + 3, TEAL)
    g.segment(x + 9, y, x + 5, y + 3, TEAL)


def dashed_area(g, x0, y0, x1, y1, c=INK):
    station.dashed(g, [(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)], c)


def function_wire(g):
    station.dashed(g, [(1, 12), (6, 12), (6, 4), (12, 4)], TEAL)
    g.disc(1, 12, 1, TEAL)
    g.disc(12, 4, 1, TEAL)


def node_box(g, x, y):
    g.frame(x, y, x + 7, y + 5, DEVICE, PAPER)
    g.segment(x + 2, y + 2, x + 2, y + 3, DEVICE)
    g.segment(x + 4, y + 2, x + 5, y + 3, DEVICE)


def gate(g, x, y):
    """A logic gate, 7 x 8 from (x, y), its two inputs and the output."""
    g.frame(x + 2, y, x + 7, y + 7, INK, TAG)
    g.segment(x, y + 2, x + 1, y + 2, INK)
    g.segment(x, y + 5, x + 1, y + 5, INK)
    g.segment(x + 8, y + 3, x + 9, y + 3, INK)
    g.put(x + 4, y + 3, INK)
    g.put(x + 5, y + 4, INK)


def placed(draw):
    def picture():
        g = Grid(16, 15)
        draw(g)
        station.art(g, 10, 8, ['...K..', '...KK.', 'KKKKMK', '...KK.', '...K..'], {'K': MARK, 'M': MARK})
        return g
    return picture


def modified(draw):
    def picture():
        g = Grid(16, 15)
        draw(g)
        art(g, 9, 7, ['.....KK', '....KYK', '...KYK.', '..KYK..', '.KYK...', '.WK....', 'K......'],
            {'K': INK, 'Y': station.PEN, 'W': station.WOOD})
        return g
    return picture


def deleted(draw):
    def picture():
        g = Grid(16, 15)
        draw(g)
        station.cross(g, 10, 9)
        return g
    return picture


def listed(lead):
    def picture():
        g = circuit.bar_sheet()
        for y in (3, 7, 11):
            g.put(4, y, lead)
            g.put(5, y, lead)
            g.segment(7, y, 11, y, SHADE)
        return g
    return picture


def on_sheet(draw):
    def picture():
        g = circuit.bar_sheet()
        draw(g)
        return g
    return picture


def picked(draw):
    def picture():
        g = Grid(16, 15)
        draw(g)
        art(g, 8, 5, ['K.....', 'KK....', 'KPK...', 'KPPK..', 'KPPPK.', 'KPKKK.', 'KK.KK.', '....K.'],
            {'K': INK, 'P': PAPER})
        return g
    return picture


def refreshed(draw):
    def picture():
        g = Grid(16, 15)
        draw(g)
        art(g, 9, 8, ['.KKK..', 'K...K.', 'K...KK', 'K..KKK', '.KK...'], {'K': DEVICE})
        return g
    return picture


def text_lines(g, colour=SHADE):
    for y in (3, 6, 9, 12):
        g.segment(4, y, 11, y, colour)


def letters(g, colour, first, second):
    g.segment(4, 4, 4, 10, colour)
    g.segment(4, 4, 7, 4, colour)
    g.segment(4, 7, 6, 7, colour)
    if second:
        g.segment(9, 6, 12, 12, WIRE)
        g.segment(12, 6, 9, 12, WIRE)


def elements(g):
    breaker(g, 2, 1)


def pw(g):
    planwise_block(g, 0, 1)


def goose(g):
    envelope(g, 0, 1)


def area(g):
    g.frame(2, 0, 13, 14, INK, PAPER)
    dashed_area(g, 4, 2, 11, 8, WIRE)


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'symbol_place', placed(elements)), (306, 'element_modify', modified(elements)),
    (307, 'element_delete', deleted(elements)), (308, 'device_list', listed(INK)),
    (309, 'connecting_line', on_sheet(lambda g: (g.segment(4, 3, 4, 10, INK), g.segment(4, 10, 11, 10, INK),
                                                 g.disc(4, 3, 1, INK), g.disc(11, 10, 1, INK)))),
    (310, 'bus_bar', on_sheet(lambda g: (g.segment(3, 4, 12, 4, WIRE, 2), g.segment(5, 5, 5, 11, INK),
                                         g.segment(10, 5, 10, 11, INK)))),
    (311, 'field_boundary', on_sheet(lambda g: (dashed_area(g, 4, 2, 11, 12), g.segment(6, 6, 9, 6, INK),
                                                g.segment(6, 8, 9, 8, INK)))),
    (312, 'field_name', on_sheet(lambda g: (g.segment(4, 5, 7, 5, INK), g.segment(4, 7, 7, 7, INK),
                                            g.segment(8, 9, 11, 9, SHADE)))),
    (313, 'junction_point', on_sheet(lambda g: (g.segment(4, 7, 11, 7, INK), g.segment(8, 2, 8, 7, INK),
                                                g.disc(8, 7, 1, INK)))),
    (314, 'wire_table', listed(WIRE)),
    (315, 'block_move', on_sheet(lambda g: (dashed_area(g, 4, 2, 9, 7), g.segment(8, 9, 12, 13, MARK),
                                            g.segment(12, 10, 12, 13, MARK), g.segment(9, 13, 12, 13, MARK)))),
    (316, 'planwise_place', placed(pw)), (317, 'planwise_modify', modified(pw)), (318, 'planwise_delete', deleted(pw)),
    (319, 'goose_place', placed(goose)), (320, 'goose_modify', modified(goose)), (321, 'goose_delete', deleted(goose)),
    (322, 'goose_list', listed(TEAL)),
    (323, 'area_copy', placed(area)), (324, 'area_refresh', refreshed(area)),
    # The area tools of the copy dialog's tool bar: a rectangle and a polygon marked, the
    # reference point set, the marked area discarded.
    (602, 'area_rectangle', on_sheet(lambda g: dashed_area(g, 4, 3, 11, 10, WIRE))),
    (603, 'area_polygon', on_sheet(lambda g: station.dashed(g, [(4, 10), (4, 4), (8, 2), (11, 6), (9, 10), (4, 10)],
                                                             WIRE))),
    (604, 'area_reference', on_sheet(lambda g: (dashed_area(g, 4, 3, 11, 10, SHADE), g.disc(4, 10, 1, MARK)))),
    (605, 'area_discard', deleted(lambda g: dashed_area(g, 2, 2, 9, 9, WIRE))),
    (325, 'wire_draw', placed(function_wire)), (326, 'wire_modify', modified(function_wire)),
    (327, 'wire_delete', deleted(function_wire)),
    (328, 'wire_turn', refreshed(function_wire)),
    (329, 'wire_pick', picked(function_wire)),
    (330, 'wire_list', listed(TEAL)),
    (331, 'node_place', placed(lambda g: node_box(g, 1, 2))), (332, 'node_table', listed(DEVICE)),
    (333, 'operation_table', on_sheet(lambda g: (node_box(g, 4, 2), text_lines(g, TEAL)))),
    (334, 'logic_window', on_sheet(lambda g: gate(g, 3, 3))), (335, 'gate_place', placed(lambda g: gate(g, 0, 1))),
    (336, 'input_place', placed(lambda g: (g.segment(0, 4, 6, 4, INK), g.frame(6, 2, 9, 6, INK, TAG)))),
    (337, 'contents_table', on_sheet(text_lines)),
    (338, 'page_title_place', placed(lambda g: (g.frame(0, 1, 9, 5, INK, PAPER), g.segment(2, 3, 7, 3, SHADE)))),
    (339, 'page_title_pick', modified(lambda g: (g.frame(0, 1, 9, 5, INK, PAPER), g.segment(2, 3, 7, 3, SHADE)))),
    (340, 'page_translate', on_sheet(lambda g: letters(g, INK, True, True))),
    (341, 'all_replace', on_sheet(lambda g: (text_lines(g), g.segment(4, 6, 11, 6, MARK)))),
    (342, 'all_search', on_sheet(lambda g: (text_lines(g), g.disc(9, 8, 2, WIRE), g.segment(11, 10, 13, 12, INK)))),
    (343, 'all_translate', on_sheet(lambda g: (letters(g, SHADE, True, True), g.segment(4, 12, 11, 12, INK)))),
]


def tree_field(g):
    g.frame(2, 2, 13, 13, INK)
    g.segment(5, 6, 10, 6, INK)
    g.segment(5, 9, 10, 9, INK)


def tree_ied(g):
    g.frame(2, 2, 13, 13, INK, SHADE)
    g.frame(4, 4, 11, 8, INK, PAPER)
    g.put(5, 11, MARK)
    g.put(7, 11, DEVICE)


def tree_logical_device(g):
    g.frame(2, 3, 13, 12, WIRE, PAPER)
    g.frame(5, 6, 10, 9, WIRE)


def tree_data_set(g):
    g.frame(2, 2, 13, 13, INK, PAPER)
    for y in (5, 8, 11):
        g.segment(4, y, 11, y, WIRE)


def tree_data(g):
    g.disc(4, 8, 2, DEVICE)
    g.segment(7, 8, 13, 8, INK)


TREE_LEVELS = [tree_field, tree_ied, tree_logical_device, lambda g: node_box(g, 4, 5),
               lambda g: envelope(g, 3, 4), tree_data_set, tree_data]


def tree_picture(draw, chosen):
    def picture():
        g = Grid(16, 16, TAG if chosen else PAPER)
        draw(g)
        return g
    return picture


TREE_PICTURES = [('IecTree%02i' % (2 * level + chosen), tree_picture(draw, chosen))
                 for level, draw in enumerate(TREE_LEVELS) for chosen in (0, 1)]


def wire_used():
    """The mark of a function wire kind drawn on a page: a wire with a dot on it."""
    g = Grid(16, 16, PAPER)
    g.segment(1, 8, 14, 8, WIRE)
    g.disc(8, 8, 3, MARK)
    return g


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    for name, draw in TREE_PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows())
    base.write_colour_bmp('wire_used.bmp', wire_used().rows())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
