#!/usr/bin/env python3
"""Draws the module toolbar's pictures of the station bus module and writes them as .bmp
files into images/ beside the resource script (16 x 15, 24-bit, on the light grey that
the toolbar control takes as transparent), one per command, by bitmap id:
- 301 "page_select", 302 "page_back", 303 "page_next", 304 "page_store" (choose, step
  back, step on, save the page) and 317 "mounting_place" (choose the mounting place):
  the circuit diagram module's pictures of the same commands
  (resources/Wirograph/make_images.py), so a command looks alike in both modules;
- 305 "technical_plans", the list of the field's technical plans: a stack of three
  sheets, the front one a list of rows with bullets;
- 306 "iec_refresh", the communication data read again from the circuit diagrams: two
  blue arrows chasing each other round a circle over a small device box;
- 307 "wire_list", the list of the named communication wires: a sheet of rows, each a
  grey name and a blue dashed wire;
- 308 "wire_draw", a communication wire drawn: a blue dashed wire turning a corner,
  ending at the tip of a yellow pen;
- 309 "wire_change", a communication wire changed: the dashed wire with the red edit
  stroke of the circuit module's element modify picture;
- 310 "wire_delete", a communication wire deleted: the dashed wire with a red cross;
- 311 "devices", the communication devices: a device box with two green status lights
  and a network jack;
- 312 "device_new", 313 "device_attributes", 314 "device_delete": a smaller device box
  with its jack and a green plus (where the circuit module's new device has it), a
  blue "i" disc, or a red cross in the upper right corner;
- 315 "ssd_export", the substation model written as an SSD file: a bus bar with two
  feeders, a green arrow and a document with the folded corner;
- 316 "connection_table", the communication connection table: a grid of three columns
  under a blue header row;
- 318 "plan_signs", the plan sign lists: a sheet of rows led by "=", "+" and "-", with
  a yellow label tag hanging over its corner.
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

# The circuit diagram module's picture script: its drawing grid, colours and the
# pictures of the commands both modules have.
_found = importlib.util.spec_from_file_location(
    'circuit_images', os.path.join(HERE, '..', 'Wirograph', 'make_images.py'))
circuit = importlib.util.module_from_spec(_found)
_found.loader.exec_module(circuit)

Grid = circuit.Grid
FACE, INK, PAPER, WIRE, MARK, DEVICE, SHADE = (circuit.FACE, circuit.INK, circuit.PAPER, circuit.WIRE,
                                               circuit.MARK, circuit.DEVICE, circuit.SHADE)
TAG = (255, 255, 160)
PEN = (232, 176, 0)
WOOD = (240, 208, 160)
JACK = (64, 64, 64)
PIN = (208, 176, 64)
LIGHT = (0, 224, 0)


def art(g, x, y, rows, colours):
    """Rows of characters drawn from (x, y): each character a key of `colours`, '.'
    left as it is."""
    for j, row in enumerate(rows):
        for i, key in enumerate(row):
            if key != '.':
                g.put(x + i, y + j, colours[key])


def dashed(g, points, c):
    """A dashed polyline: two pixels drawn, one left out, the pattern running on over
    the corners."""
    step = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n if (x1, y1) != points[-1] else n + 1):
            if step % 3 != 2:
                g.put(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n, c)
            step += 1


def cross(g, x, y):
    """The red cross of a deletion, 6 x 5 from (x, y), its strokes two pixels wide."""
    g.segment(x, y, x + 4, y + 4, MARK, 2)
    g.segment(x + 4, y, x, y + 4, MARK, 2)


def jack(g, x, y):
    """A network jack, 5 x 5 from (x, y): a dark socket with its two contacts and the
    latch notch below."""
    g.frame(x, y, x + 4, y + 3, INK, JACK)
    for i in (1, 3):
        g.put(x + i, y + 1, PIN)
    g.frame(x + 1, y + 3, x + 3, y + 4, INK, JACK)


def small_device():
    """The device box of the device commands, lower left, with its jack."""
    g = Grid(16, 15)
    g.frame(0, 4, 11, 14, INK, PAPER)
    g.segment(2, 6, 5, 6, SHADE)
    jack(g, 4, 8)
    return g


def technical_plans():
    g = Grid(16, 15)
    g.frame(6, 0, 15, 10, INK, PAPER)
    g.frame(3, 2, 12, 12, INK, PAPER)
    g.frame(0, 4, 9, 14, INK, PAPER)
    for y in (7, 9, 11):
        g.put(2, y, WIRE)
        g.segment(4, y, 7, y, SHADE)
    return g


def iec_refresh():
    g = Grid(16, 15)
    # Two arrows round a circle, each ending in a head beside the other's tail: over
    # the top and down on the right, under the bottom and up on the left.
    art(g, 1, 0, [
        '.....BBBB.....',
        '...BB....BB...',
        '...........B..',
        '..B........B..',
        '.BBB.....BBBBB',
        'BBBBB.....BBB.',
        '..B........B..',
        '..B...........',
        '...BB....BB...',
        '.....BBBB.....'], {'B': WIRE})
    g.frame(4, 10, 11, 14, INK, PAPER)
    g.put(6, 12, DEVICE)
    g.put(8, 12, LIGHT)
    return g


def wire_list():
    g = circuit.bar_sheet()
    for y in (3, 7, 11):
        g.segment(4, y, 5, y, SHADE)
        dashed(g, [(7, y), (11, y)], WIRE)
    return g


def wire_draw():
    g = circuit.bar_sheet()
    dashed(g, [(4, 12), (4, 7), (8, 7)], WIRE)
    # The pen, from its end in the corner down to the lead where the wire stops.
    art(g, 9, 0, [
        '.....KK',
        '....KYK',
        '...KYK.',
        '..KYK..',
        '.KYK...',
        '.WK....',
        'K......'], {'K': INK, 'Y': PEN, 'W': WOOD})
    return g


def wire_change():
    g = circuit.bar_sheet()
    dashed(g, [(4, 3), (4, 10), (8, 10)], WIRE)
    g.segment(9, 12, 14, 3, MARK)
    g.segment(10, 12, 15, 3, MARK)
    return g


def wire_delete():
    g = circuit.bar_sheet()
    dashed(g, [(4, 3), (4, 11), (11, 11)], WIRE)
    cross(g, 7, 3)
    return g


def devices():
    g = Grid(16, 15)
    g.frame(1, 1, 14, 13, INK, PAPER)
    g.put(3, 3, DEVICE)
    g.put(5, 3, LIGHT)
    g.segment(8, 3, 12, 3, SHADE)
    g.frame(5, 6, 10, 10, INK, JACK)
    for x in (6, 7, 8, 9):
        g.put(x, 7, PIN if x % 2 == 0 else JACK)
    g.frame(6, 10, 9, 12, INK, JACK)
    return g


def device_new():
    g = small_device()
    g.segment(13, 0, 13, 5, DEVICE)
    g.segment(11, 2, 15, 2, DEVICE)
    g.segment(14, 0, 14, 5, DEVICE)
    g.segment(11, 3, 15, 3, DEVICE)
    return g


def device_attributes():
    g = small_device()
    g.disc(12, 3, 3, WIRE)
    g.put(12, 1, PAPER)
    g.segment(12, 3, 12, 5, PAPER)
    return g


def device_delete():
    g = small_device()
    cross(g, 10, 0)
    return g


def ssd_export():
    g = Grid(16, 15)
    g.segment(0, 1, 8, 1, INK)
    g.segment(0, 2, 8, 2, INK)
    for x in (2, 6):
        g.segment(x, 3, x, 8, INK)
        g.frame(x - 1, 4, x + 1, 6, INK, PAPER)
        g.segment(x - 1, 8, x + 1, 8, INK)
    # The document, its corner folded.
    g.frame(9, 5, 15, 14, INK, PAPER)
    g.segment(13, 5, 15, 7, INK)
    g.put(14, 5, FACE)
    g.put(15, 5, FACE)
    g.put(15, 6, FACE)
    g.put(13, 6, INK)
    g.put(13, 7, INK)
    g.put(14, 7, INK)
    for y in (9, 11):
        g.segment(11, y, 13, y, SHADE)
    # The arrow from the model into the document.
    g.segment(1, 11, 7, 11, DEVICE)
    g.segment(6, 9, 6, 13, DEVICE)
    g.segment(7, 10, 7, 12, DEVICE)
    g.put(8, 11, DEVICE)
    return g


def connection_table():
    g = Grid(16, 15)
    g.frame(0, 1, 15, 13, INK, PAPER)
    g.frame(0, 1, 15, 4, INK, WIRE)
    for y in (7, 10):
        g.segment(1, y, 14, y, SHADE)
    for x in (5, 10):
        g.segment(x, 2, x, 12, INK)
    return g


def plan_signs():
    g = Grid(16, 15)
    g.frame(0, 0, 11, 14, INK, PAPER)
    # "=", "+" and "-", each leading its row.
    art(g, 2, 2, [
        'KKK', '...', 'KKK', '...', '.K.', 'KKK', '.K.', '...', '...', 'KKK'], {'K': INK})
    for y, end in ((3, 9), (7, 9), (11, 6)):
        g.segment(6, y, end, y, SHADE)
    # The label tag over the corner, its point to the left and the hole in it.
    art(g, 7, 8, [
        '..KKKKKKK',
        '.KTTTTTTK',
        'KTKTTTTTK',
        'KTTTSSSTK',
        '.KTTTTTTK',
        '..KKKKKKK'], {'K': INK, 'T': TAG, 'S': SHADE})
    return g


PICTURES = [
    (301, 'page_select', circuit.bar_page_select), (302, 'page_back', lambda: circuit.bar_page_step(True)),
    (303, 'page_next', lambda: circuit.bar_page_step(False)), (304, 'page_store', circuit.bar_page_store),
    (305, 'technical_plans', technical_plans), (306, 'iec_refresh', iec_refresh),
    (307, 'wire_list', wire_list), (308, 'wire_draw', wire_draw), (309, 'wire_change', wire_change),
    (310, 'wire_delete', wire_delete), (311, 'devices', devices), (312, 'device_new', device_new),
    (313, 'device_attributes', device_attributes), (314, 'device_delete', device_delete),
    (315, 'ssd_export', ssd_export), (316, 'connection_table', connection_table),
    (317, 'mounting_place', circuit.bar_place), (318, 'plan_signs', plan_signs),
]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
