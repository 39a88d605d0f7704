#!/usr/bin/env python3
"""Draws the module toolbar's pictures of the cable laying module and writes them as .bmp
files into images/ beside the resource script (16 x 15, 24-bit, on the light grey that
the toolbar control takes as transparent), one per command, by bitmap id:
- 301 "page_select", 302 "page_back", 303 "page_next", 304 "page_store" (choose, step
  back, step on, save the page): the circuit diagram module's pictures of the same
  commands (resources/Wirograph/make_images.py), and 305 "technical_plans" (the list of
  the field's technical plans) the station-bus module's (resources/Baylogic/
  make_images.py), so a command looks alike in every module;
- 306 "channel_draw", a cable channel drawn: a channel seen from above, two walls with
  the grey cables inside, turning a corner, ending at the tip of the yellow pen;
- 307 "comb_place", a cable comb placed: a straight channel with the comb standing over
  it, its arm and three teeth;
- 308 "element_pick", a channel element picked: a channel piece with the arrow cursor on
  its wall;
- 309 "element_delete", channel elements deleted: the channel piece with a red cross;
- 310 "cable_list", the cable list: a sheet of rows, each a grey name and a black cable
  with its end marks;
- 311 "cable_analysis", the cable ways analysed: two places joined through a channel
  net, a magnifying glass over the joint;
- 312 "place_list", the list of the mounting places: a sheet of rows, each led by a
  small green frame, the circuit module's mounting-place picture in little.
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


# The circuit diagram module's and the station-bus module's picture scripts: the drawing
# grid, the colours and the pictures of the commands the modules share.
circuit = _script('circuit_images', 'Wirograph')
station = _script('station_images', 'Baylogic')

Grid = circuit.Grid
FACE, INK, PAPER, WIRE, MARK, SHADE = (circuit.FACE, circuit.INK, circuit.PAPER, circuit.WIRE, circuit.MARK,
                                       circuit.SHADE)
art = station.art
CABLE = (128, 128, 128)
TRAY = (224, 224, 224)


def channel(g, x0, y0, x1, y1):
    """A straight channel piece from above, (x0, y0) to (x1, y1) its outline: the tray
    between two walls, a grey cable along its middle."""
    g.frame(x0, y0, x1, y1, INK, TRAY)
    if x1 - x0 >= y1 - y0:
        g.segment(x0 + 1, (y0 + y1) // 2, x1 - 1, (y0 + y1) // 2, CABLE)
    else:
        g.segment((x0 + x1) // 2, y0 + 1, (x0 + x1) // 2, y1 - 1, CABLE)


def channel_draw():
    g = Grid(16, 15)
    channel(g, 0, 9, 10, 13)
    channel(g, 6, 4, 10, 13)
    g.segment(7, 9, 9, 9, TRAY)
    g.segment(7, 10, 9, 10, TRAY)
    g.segment(1, 11, 8, 11, CABLE)
    g.segment(8, 5, 8, 11, CABLE)
    # The pen, from its end in the corner down to the lead on the channel's end.
    art(g, 9, 0, [
        '.....KK',
        '....KYK',
        '...KYK.',
        '..KYK..',
        '.KYK...',
        '.WK....',
        'K......'], {'K': INK, 'Y': station.PEN, 'W': station.WOOD})
    return g


def comb_place():
    g = Grid(16, 15)
    channel(g, 0, 9, 15, 13)
    # The comb: its foot on the channel wall, the arm up and the teeth to the right.
    g.segment(4, 3, 4, 9, INK, 2)
    for y in (3, 5, 7):
        g.segment(6, y, 11, y, INK)
    g.segment(3, 9, 6, 9, INK)
    return g


def element_pick():
    g = Grid(16, 15)
    channel(g, 0, 2, 9, 6)
    art(g, 6, 5, [
        'K.......',
        'KK......',
        'KPK.....',
        'KPPK....',
        'KPPPK...',
        'KPPPPK..',
        'KPPKKK..',
        'KKKPK...',
        'K..KPK..',
        '....KK..'], {'K': INK, 'P': PAPER})
    return g


def element_delete():
    g = Grid(16, 15)
    channel(g, 0, 6, 11, 10)
    station.cross(g, 9, 1)
    return g


def cable_list():
    g = circuit.bar_sheet()
    for y in (3, 7, 11):
        g.segment(4, y, 5, y, SHADE)
        g.segment(7, y, 11, y, INK)
        g.put(7, y - 1, INK)
        g.put(11, y - 1, INK)
    return g


def cable_analysis():
    g = Grid(16, 15)
    g.frame(0, 0, 3, 3, INK, PAPER)
    g.frame(12, 11, 15, 14, INK, PAPER)
    g.segment(2, 4, 2, 12, CABLE)
    g.segment(2, 12, 11, 12, CABLE)
    g.segment(4, 2, 13, 2, CABLE)
    g.segment(13, 2, 13, 10, CABLE)
    # The glass over the net.
    g.disc(8, 7, 3, INK)
    g.disc(8, 7, 2, WIRE)
    g.put(7, 6, PAPER)
    g.segment(10, 9, 12, 11, INK, 2)
    return g


def place_list():
    g = circuit.bar_sheet()
    for y in (3, 7, 11):
        g.frame(3, y - 1, 5, y + 1, circuit.DEVICE)
        g.segment(7, y, 11, y, SHADE)
    return g


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'technical_plans', station.technical_plans), (306, 'channel_draw', channel_draw),
    (307, 'comb_place', comb_place), (308, 'element_pick', element_pick), (309, 'element_delete', element_delete),
    (310, 'cable_list', cable_list), (311, 'cable_analysis', cable_analysis), (312, 'place_list', place_list),
]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
