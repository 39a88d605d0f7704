#!/usr/bin/env python3
"""Draws the pictures of the circuit diagram module and writes them into images/ beside
the resource script:
- the nine block icons that take over the host's toolbar slots 27-35 while the module
  runs ("AramTot" whole page, "AramArea" area, "AramLock" release, "AramSave" save,
  "AramLoad" load, "AramCopy" copy, "AramMove" stretch, "AramDel" delete, "AramMozg"
  move), 32 x 32 icons;
- "SorLec", the strip of the cost-code lists' row markers (16 pixels high, on white, as
  the markers are combined with a row's colour by AND): the 18-pixel cells of the codes
  at x 425 (new: a green plus), 250 (existing: a blue square), 268 (used: a brown
  arrow turning back), 443 (to be dismantled: a red cross), 371 (to be replaced: two
  violet arrows), the terminal mark at x 220 and the connection indicators from x 230
  and 783 (a dot every 5 pixels), and the strip editors' row marks in the cells between
  them (0 the empty list, 286, 304, 315/316, 333 and 346, 359, 389, 407, 461, 665) and
  the lanes of the terminal picture column (10-120, 693-773, 823);
- "TerminalAreaHorN", "...HorR", "...HorNh", "...VerN", "...VerR", "...VerNh", the
  numbering direction pictures of the terminal area dialog (30 x 20, on the face);
- "MultiDevice1", "MultiDevice2", "MultiDevice3" and their greyed "...N" forms, the
  pictures of the multi-part placing dialog: the frame round the parts, the mechanic
  line along them and the parts in one row (24 x 12, 24 x 24 and 24 x 24, on the face);
- "IsShift", "NoShift", the link swap marks of the terminal modify dialog (24 x 14, on
  the face);
- "DeviceAreaHorN", "...HorNh", "...VerN", "...VerNh", the walk over a page of the
  plan-mark order dialogs (30 x 20, on the face);
- the cursors of the element open command (32 x 32, monochrome): "OkCursor" (what lies
  under it opens), "BadCursor" (nothing to open) and the arrows "GoRight", "GoLeft",
  "GoUp", "GoDown" the way a connection leaves the page;
- the module toolbar's pictures (16 x 15, 24-bit, on the light grey that the toolbar
  control takes as transparent), one per command (bitmap ids of the resource script).
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_images.py [folder]
    python3 make_images.py --check     (fails when the files in images/ differ)

The file writers are the graphic base's (resources/Drawcore32/make_images.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

# Indices of the graphic base's 16-colour icon palette.
K, DRED, DGREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YEL, BLU, MAG, CYAN, WHT = range(16)

# Colours of the toolbar pictures.
FACE = (192, 192, 192)
INK = (0, 0, 0)
PAPER = (255, 255, 255)
WIRE = (0, 0, 160)
MARK = (192, 0, 0)
DEVICE = (0, 128, 0)
SHADE = (96, 96, 96)


class Grid:
    """A picture of w x h cells; None is transparent (icons) or the face (bitmaps)."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.cells = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.cells[y][x] = c

    def segment(self, x0, y0, x1, y1, c, thick=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for d in range(thick):
                self.put(x + d, y, c)

    def frame(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.put(x, y, c)
                elif fill is not None:
                    self.put(x, y, fill)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                    self.put(x, y, c)

    def rows(self, face=None):
        return [[face if p is None and face is not None else p for p in row] for row in self.cells]


# --- the block icons ------------------------------------------------------------------

def circuit_scrap(g, x, y):
    """A small piece of circuit: a contact between two leads, the content of a block."""
    g.segment(x, y + 6, x + 5, y + 6, NAVY)
    g.segment(x + 5, y + 6, x + 9, y + 2, K)
    g.segment(x + 10, y + 6, x + 15, y + 6, NAVY)
    g.put(x + 10, y + 5, K)


def dashed_frame(g, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        if (x - x0) % 3 != 2:
            g.put(x, y0, c)
            g.put(x, y1, c)
    for y in range(y0, y1 + 1):
        if (y - y0) % 3 != 2:
            g.put(x0, y, c)
            g.put(x1, y, c)


def sheet_icon():
    g = Grid(32, 32)
    g.frame(3, 2, 28, 29, K, WHT)
    g.segment(18, 24, 27, 24, GREY)
    g.segment(18, 24, 18, 28, GREY)
    return g


def block_whole_page():
    g = sheet_icon()
    dashed_frame(g, 5, 4, 26, 22, RED)
    circuit_scrap(g, 8, 8)
    return g


def block_area():
    g = sheet_icon()
    dashed_frame(g, 8, 8, 22, 20, RED)
    circuit_scrap(g, 8, 10)
    g.segment(22, 20, 26, 25, K)
    g.segment(26, 25, 23, 25, K)
    g.segment(26, 25, 26, 22, K)
    return g


def block_release():
    g = sheet_icon()
    dashed_frame(g, 6, 6, 24, 20, GREY)
    g.segment(6, 6, 24, 20, RED, 2)
    g.segment(24, 6, 6, 20, RED, 2)
    return g


def floppy(g, x, y):
    g.frame(x, y, x + 14, y + 14, K, NAVY)
    g.frame(x + 3, y, x + 11, y + 5, K, SILVER)
    g.frame(x + 3, y + 8, x + 11, y + 14, K, WHT)


def block_save():
    g = Grid(32, 32)
    dashed_frame(g, 2, 2, 18, 16, RED)
    circuit_scrap(g, 3, 4)
    floppy(g, 15, 15)
    return g


def block_load():
    g = Grid(32, 32)
    g.frame(2, 10, 22, 28, K, YEL)
    g.frame(2, 7, 10, 10, K, YEL)
    circuit_scrap(g, 5, 14)
    g.segment(26, 4, 26, 16, RED, 2)
    g.segment(22, 12, 26, 16, RED)
    g.segment(30, 12, 26, 16, RED)
    return g


def block_copy():
    g = Grid(32, 32)
    g.frame(2, 2, 19, 17, K, WHT)
    circuit_scrap(g, 3, 5)
    g.frame(12, 13, 29, 28, K, WHT)
    circuit_scrap(g, 13, 16)
    return g


def block_stretch():
    g = Grid(32, 32)
    dashed_frame(g, 3, 8, 16, 24, GREY)
    g.frame(3, 8, 26, 24, K)
    circuit_scrap(g, 5, 11)
    g.segment(17, 16, 29, 16, RED)
    g.segment(29, 16, 26, 13, RED)
    g.segment(29, 16, 26, 19, RED)
    return g


def block_delete():
    g = Grid(32, 32)
    g.frame(3, 3, 24, 22, K, WHT)
    circuit_scrap(g, 5, 7)
    g.segment(14, 14, 29, 29, RED, 2)
    g.segment(29, 14, 14, 29, RED, 2)
    return g


def block_move():
    g = Grid(32, 32)
    dashed_frame(g, 2, 2, 18, 16, GREY)
    g.frame(12, 13, 29, 28, K, WHT)
    circuit_scrap(g, 13, 16)
    g.segment(8, 17, 8, 24, RED)
    g.segment(8, 24, 12, 24, RED)
    g.segment(12, 24, 10, 22, RED)
    g.segment(12, 24, 10, 26, RED)
    return g


BLOCK_ICONS = [
    ('AramTot', block_whole_page), ('AramArea', block_area), ('AramLock', block_release),
    ('AramSave', block_save), ('AramLoad', block_load), ('AramCopy', block_copy),
    ('AramMove', block_stretch), ('AramDel', block_delete), ('AramMozg', block_move),
]


def arrows():
    # The choice buttons of the page append dialog: a blue arrow over a grey one, both
    # pointing to the right.
    g = Grid(32, 32)
    for y, colour in ((10, BLU), (21, GREY)):
        g.segment(5, y, 25, y, colour, 3)
        for d in range(7):
            g.segment(25 - d, y - d, 25 - d, y + d, colour)
    return g


OTHER_ICONS = [('ArrowsIco', arrows)]


# --- the toolbar pictures -------------------------------------------------------------

def bar_sheet():
    g = Grid(16, 15)
    g.frame(2, 0, 13, 14, INK, PAPER)
    return g


def bar_page_select():
    g = bar_sheet()
    for y in (3, 6, 9):
        g.segment(4, y, 11, y, SHADE)
    g.frame(8, 8, 15, 14, INK, (255, 255, 160))
    g.segment(10, 11, 13, 11, INK)
    return g


def bar_page_step(back):
    g = bar_sheet()
    tip = 4 if back else 11
    tail = 11 if back else 4
    g.segment(tail, 7, tip, 7, WIRE)
    step = 1 if back else -1
    for i in range(1, 4):
        g.segment(tip + i * step, 7 - i, tip + i * step, 7 + i, WIRE)
    return g


def bar_page_store():
    g = Grid(16, 15)
    g.frame(1, 0, 14, 14, INK, WIRE)
    g.frame(4, 0, 11, 5, INK, FACE)
    g.frame(4, 8, 11, 14, INK, PAPER)
    return g


def bar_symbol():
    g = bar_sheet()
    g.segment(7, 1, 7, 4, WIRE)
    g.frame(5, 5, 9, 9, INK, PAPER)
    g.segment(7, 10, 7, 13, WIRE)
    g.segment(10, 3, 12, 1, MARK)
    g.segment(12, 1, 12, 3, MARK)
    return g


def bar_new_device():
    g = Grid(16, 15)
    g.frame(2, 3, 11, 13, INK, PAPER)
    g.segment(4, 6, 9, 6, SHADE)
    g.segment(4, 9, 9, 9, SHADE)
    g.segment(13, 0, 13, 5, DEVICE)
    g.segment(11, 2, 15, 2, DEVICE)
    return g


def bar_box_device():
    g = bar_sheet()
    for x in range(4, 12):
        if x % 2 == 0:
            g.put(x, 3, INK)
            g.put(x, 11, INK)
    for y in range(3, 12):
        if y % 2 == 1:
            g.put(4, y, INK)
            g.put(11, y, INK)
    g.frame(6, 6, 9, 8, DEVICE, PAPER)
    return g


def bar_wire():
    g = bar_sheet()
    g.segment(4, 3, 4, 11, WIRE)
    g.segment(4, 11, 11, 11, WIRE)
    g.put(4, 3, MARK)
    g.put(11, 11, MARK)
    return g


def bar_circuit_wire():
    g = bar_sheet()
    g.segment(3, 4, 12, 4, WIRE)
    g.segment(3, 7, 12, 7, WIRE)
    g.segment(3, 10, 12, 10, WIRE)
    g.segment(8, 4, 8, 12, MARK)
    return g


def bar_terminal():
    g = bar_sheet()
    g.disc(7, 7, 3, INK)
    g.disc(7, 7, 1, PAPER)
    g.segment(3, 7, 4, 7, WIRE)
    g.segment(11, 7, 12, 7, WIRE)
    return g


def bar_place():
    g = bar_sheet()
    g.frame(4, 3, 11, 11, DEVICE)
    g.segment(7, 5, 7, 9, DEVICE)
    g.segment(5, 7, 9, 7, DEVICE)
    return g


def bar_modify():
    g = bar_sheet()
    g.frame(4, 4, 8, 8, INK, PAPER)
    g.segment(9, 12, 14, 3, MARK)
    g.segment(10, 12, 15, 3, MARK)
    return g


def bar_part_exchange():
    g = bar_sheet()
    g.frame(4, 2, 7, 5, INK, PAPER)
    g.frame(8, 9, 11, 12, INK, PAPER)
    g.segment(6, 7, 6, 11, MARK)
    g.segment(9, 3, 9, 7, MARK)
    return g


def bar_rotate():
    g = bar_sheet()
    g.frame(6, 5, 9, 9, INK, PAPER)
    for x, y in ((4, 3), (5, 2), (6, 2), (7, 2), (8, 2), (9, 2), (10, 3), (11, 4)):
        g.put(x, y, MARK)
    g.segment(11, 4, 11, 6, MARK)
    g.segment(11, 4, 9, 4, MARK)
    return g


BAR_PICTURES = [
    (301, 'page_select', bar_page_select), (302, 'page_back', lambda: bar_page_step(True)),
    (303, 'page_next', lambda: bar_page_step(False)), (304, 'page_store', bar_page_store),
    (305, 'symbol_position', bar_symbol), (306, 'new_device', bar_new_device),
    (307, 'box_device', bar_box_device), (308, 'wire', bar_wire),
    (309, 'circuit_wire', bar_circuit_wire), (310, 'terminal', bar_terminal),
    (311, 'mounting_place', bar_place), (312, 'element_modify', bar_modify),
    (313, 'part_exchange', bar_part_exchange), (314, 'symbol_rotate', bar_rotate),
]


# The connection display of a symbol part: its connection points drawn, or left out.
def part_connections(shown):
    g = Grid(16, 16, FACE)
    g.frame(5, 4, 10, 11, INK, PAPER)
    g.segment(7, 1, 7, 3, WIRE)
    g.segment(7, 12, 7, 14, WIRE)
    if shown:
        g.frame(6, 0, 8, 2, MARK, MARK)
        g.frame(6, 13, 8, 15, MARK, MARK)
    else:
        g.segment(1, 14, 14, 1, MARK)
    return g


PART_PICTURES = [('Connect', lambda: part_connections(True)), ('ConnectNot', lambda: part_connections(False))]


# --- the row marker strip ---------------------------------------------------------------

STRIP_W, STRIP_H = 850, 16
GREEN, BLUE, BROWN, RED_, VIOLET = (0, 150, 0), (0, 0, 200), (150, 80, 0), (220, 0, 0), (130, 0, 170)
GREY_, LIGHT, NAVY_, TEAL_ = (128, 128, 128), (192, 192, 192), (0, 0, 128), (0, 128, 128)


def strip():
    g = Grid(STRIP_W, STRIP_H, PAPER)
    # New: a plus.
    g.frame(425 + 7, 3, 425 + 10, 12, GREEN, GREEN)
    g.frame(425 + 3, 6, 425 + 14, 9, GREEN, GREEN)
    # Existing: a filled square.
    g.frame(250 + 4, 3, 250 + 13, 12, BLUE, BLUE)
    # Used: an arrow turning back to where it came from.
    g.segment(268 + 4, 4, 268 + 13, 4, BROWN)
    g.segment(268 + 13, 4, 268 + 13, 11, BROWN)
    g.segment(268 + 4, 11, 268 + 13, 11, BROWN)
    g.segment(268 + 4, 11, 268 + 7, 8, BROWN)
    g.segment(268 + 4, 11, 268 + 7, 14, BROWN)
    # To be dismantled: a cross.
    g.segment(443 + 3, 2, 443 + 14, 13, RED_, 2)
    g.segment(443 + 14, 2, 443 + 3, 13, RED_, 2)
    # To be replaced: two arrows, one each way.
    g.segment(371 + 3, 5, 371 + 14, 5, VIOLET)
    g.segment(371 + 14, 5, 371 + 11, 2, VIOLET)
    g.segment(371 + 3, 10, 371 + 14, 10, VIOLET)
    g.segment(371 + 3, 10, 371 + 6, 13, VIOLET)
    # The terminal mark: a ring.
    g.disc(220 + 4, 7, 3, INK)
    g.disc(220 + 4, 7, 1, PAPER)
    # The connection indicators.
    for start, count in ((230, 4), (783, 8)):
        for i in range(count):
            g.frame(start + 5 * i + 1, 6, start + 5 * i + 3, 8, INK, INK)
    strip_editor_glyphs(g)
    terminal_picture_glyphs(g)
    return g


def terminal_picture_glyphs(g):
    """The lanes of the terminal picture column: 10 px stripes drawn at full row height
    beside the terminal, a jumper (10 passing, 20 ending here; 753 and 763 for the outer
    lanes), the block states 30, 40, 50 (also the kinds of a junction point), the rail
    run codes 60-120, the block end pieces from 693 (5 px each), the lane mask 773
    (drawn with AND) and the multi-level mark 823 (24 px)."""
    def jumper(x, ending, c):
        g.segment(x + 4, 0, x + 4, 7 if ending else STRIP_H - 1, c, 2)
        g.frame(x + 3, 6, x + 6, 9, c, c)
    jumper(10, False, NAVY_)
    jumper(20, True, NAVY_)
    jumper(753, False, VIOLET)
    jumper(763, True, VIOLET)
    # Block states: a square, a circle, a triangle.
    g.frame(30 + 2, 4, 30 + 7, 11, BROWN, BROWN)
    g.disc(40 + 4, 8, 3, BROWN)
    for i in range(4):
        g.segment(50 + 4 - i, 4 + 2 * i, 50 + 5 + i, 4 + 2 * i, BROWN)
        g.segment(50 + 4 - i, 5 + 2 * i, 50 + 5 + i, 5 + 2 * i, BROWN)
    # Rail run codes: the rail passes (60, 80), starts (70), ends (90, 120), or runs on
    # its second kind (100, 110).
    rail = {60: (0, 15), 70: (7, 15), 80: (0, 15), 90: (0, 8), 100: (0, 15), 110: (7, 15), 120: (0, 8)}
    for x, (top, bottom) in rail.items():
        c = TEAL_ if x >= 100 else GREEN
        g.segment(x + 5, top, x + 5, bottom, c, 2)
        if top or bottom < 15:
            g.segment(x + 2, 8, x + 8, 8, c)
    # Block end pieces: corners and ends of the block frame, top and bottom.
    for k in range(12):
        x = 693 + 5 * k
        top = k % 2 == 0
        y = 1 if top else STRIP_H - 2
        g.segment(x, y, x + 4, y, BROWN)
        if k % 4 < 2:
            g.segment(x if k % 8 < 4 else x + 4, min(y, 8), x if k % 8 < 4 else x + 4, max(y, 8), BROWN)
    # The lane mask: greys what lies under it.
    g.frame(773, 0, 782, STRIP_H - 1, LIGHT, LIGHT)
    # Several levels: stacked bars.
    for i in range(3):
        g.frame(823 + 2, 3 + 4 * i, 823 + 21, 4 + 4 * i, INK, INK)


def arrow_right(g, x0, x1, y, c):
    g.segment(x0, y, x1, y, c)
    g.segment(x1, y, x1 - 3, y - 3, c)
    g.segment(x1, y, x1 - 3, y + 3, c)


def strip_editor_glyphs(g):
    """The row marks of the strip editors' lists, in the cells the code marks leave free
    (the cost-code marks at 250, 268, 371 and 425 serve the editors too: another strip,
    new types, re-slotted in its own strip, in conflict)."""
    # 0: the empty list, a dash.
    g.segment(2, 8, 7, 8, GREY_)
    # 286: replacement and new types, the square of 250 beside the plus of 425.
    g.frame(286 + 2, 4, 286 + 8, 11, BLUE, BLUE)
    g.frame(286 + 12, 4, 286 + 13, 11, GREEN, GREEN)
    g.frame(286 + 10, 7, 286 + 15, 8, GREEN, GREEN)
    # 304: drawn with AND, greys the row (the current strip, a type not on the strip).
    g.frame(304, 0, 314, STRIP_H - 1, LIGHT, LIGHT)
    # 316 (and 315 one pixel before it): terminals arrive, an arrow into a bar.
    arrow_right(g, 316 + 2, 316 + 12, 7, GREEN)
    g.segment(316 + 14, 2, 316 + 14, 12, INK)
    # 333: keep position, a padlock; 346, drawn with AND over it, strikes it through.
    g.frame(333 + 3, 7, 333 + 9, 13, INK, INK)
    g.frame(333 + 4, 3, 333 + 8, 7, INK)
    g.segment(346 + 1, 14, 346 + 11, 1, RED_, 2)
    # 359: a conflict, a red exclamation mark.
    g.frame(359 + 5, 2, 359 + 6, 9, RED_, RED_)
    g.frame(359 + 5, 12, 359 + 6, 13, RED_, RED_)
    # 389: arrival from its own strip, an arrow that turns back into the bar.
    g.segment(389 + 2, 4, 389 + 10, 4, VIOLET)
    g.segment(389 + 10, 4, 389 + 10, 10, VIOLET)
    g.segment(389 + 10, 10, 389 + 4, 10, VIOLET)
    g.segment(389 + 4, 10, 389 + 7, 7, VIOLET)
    g.segment(389 + 4, 10, 389 + 7, 13, VIOLET)
    g.segment(389 + 15, 2, 389 + 15, 13, INK)
    # 407: leaves and is re-slotted, an arrow out and one back.
    arrow_right(g, 407 + 2, 407 + 14, 4, BLUE)
    g.segment(407 + 14, 11, 407 + 4, 11, VIOLET)
    g.segment(407 + 4, 11, 407 + 7, 8, VIOLET)
    g.segment(407 + 4, 11, 407 + 7, 14, VIOLET)
    # 461: arrival in conflict, the arrow of 316 in red.
    arrow_right(g, 461 + 2, 461 + 12, 7, RED_)
    g.segment(461 + 14, 2, 461 + 14, 12, RED_)
    # 665: renumbered, two steps of a staircase.
    g.segment(665 + 2, 12, 665 + 7, 12, NAVY_)
    g.segment(665 + 7, 12, 665 + 7, 7, NAVY_)
    g.segment(665 + 7, 7, 665 + 12, 7, NAVY_)
    g.segment(665 + 12, 7, 665 + 12, 2, NAVY_)
    g.segment(665 + 12, 2, 665 + 15, 2, NAVY_)


AREA_W, AREA_H = 30, 20


def terminal_area(vertical, state):
    """The numbering direction pictures of the terminal area dialog: a block of three
    by three terminals with the path the numbers take, along the rows ("Hor") or down
    the columns ("Ver"); "N" as it stands, "Nh" chosen (the path in red), "R" not to be
    chosen (all grey)."""
    g = Grid(AREA_W, AREA_H)
    body = SHADE if state == 'R' else INK
    path = SHADE if state == 'R' else (MARK if state == 'Nh' else WIRE)
    for i in range(3):
        for j in range(3):
            x, y = 3 + 8 * i, 2 + 5 * j
            g.frame(x, y, x + 4, y + 3, body, PAPER if state != 'R' else FACE)
    for k in range(3):
        if vertical:
            x = 5 + 8 * k
            g.segment(x, 1, x, 18, path)
            g.segment(x, 18, x - 2, 16, path)
            g.segment(x, 18, x + 2, 16, path)
        else:
            y = 2 + 5 * k
            g.segment(1, y + 1, 28, y + 1, path)
            g.segment(28, y + 1, 26, y - 1, path)
            g.segment(28, y + 1, 26, y + 3, path)
    return g


AREA_PICTURES = [('TerminalArea' + ('Ver' if v else 'Hor') + state, (lambda v=v, state=state: terminal_area(v, state)))
                 for v in (False, True) for state in ('N', 'R', 'Nh')]


def link_shift(swapped):
    """The link swap marks of the terminal modify dialog: the two levels' links as two
    arrows that cross ("IsShift", the links change levels) or run side by side
    ("NoShift")."""
    g = Grid(24, 14)
    ink = MARK if swapped else SHADE
    if swapped:
        g.segment(2, 2, 21, 11, ink)
        g.segment(2, 11, 21, 2, ink)
        for x, y, dy in ((21, 11, -1), (21, 2, 1)):
            g.segment(x, y, x - 3, y, ink)
            g.segment(x, y, x, y + 3 * dy, ink)
    else:
        for y in (3, 10):
            g.segment(2, y, 21, y, ink)
            g.segment(21, y, 18, y - 2, ink)
            g.segment(21, y, 18, y + 2, ink)
    return g


SHIFT_PICTURES = [('IsShift', lambda: link_shift(True)), ('NoShift', lambda: link_shift(False))]


def multi_device(kind, on):
    """The multi-part placing pictures: three contacts side by side ("MultiDevice3"),
    framed by a dashed rectangle ("MultiDevice1", 24 x 12) or joined by the dashed
    mechanic line ("MultiDevice2"); the "N" forms greyed while the choice is off."""
    h = 12 if kind == 1 else 24
    g = Grid(24, h)
    ink = INK if on else SHADE
    accent = MARK if on else SHADE
    top = 2 if kind == 1 else 6
    for i in range(3):
        x = 4 + 7 * i
        g.segment(x, top, x, top + 2, ink)
        g.segment(x, top + 3, x + 3, top + 6, ink)
        g.segment(x, top + 7, x, h - 3 if kind != 1 else top + 8, ink)
    if kind == 1:
        for x in range(1, 23, 2):
            g.put(x, 0, accent)
            g.put(x, h - 1, accent)
        for y in range(0, h, 2):
            g.put(0, y, accent)
            g.put(23, y, accent)
    elif kind == 2:
        for x in range(2, 22, 3):
            g.segment(x, top + 5, x + 1, top + 5, accent)
    return g


MULTI_DEVICE_PICTURES = [('MultiDevice%i%s' % (k, '' if on else 'N'), (lambda k=k, on=on: multi_device(k, on)))
                         for k in (1, 2, 3) for on in (True, False)]


def device_area(vertical, chosen):
    """The walk of the plan-mark order over a page: a sheet with two rows of three
    devices and the path the numbers take, along the rows ("Hor") or down the columns
    ("Ver"); "Nh" chosen (the path in red)."""
    g = Grid(AREA_W, AREA_H)
    g.frame(0, 0, AREA_W - 1, AREA_H - 1, SHADE, PAPER)
    path = MARK if chosen else WIRE
    for i in range(3):
        for j in range(2):
            x, y = 4 + 8 * i, 4 + 8 * j
            g.frame(x, y, x + 5, y + 4, DEVICE, PAPER)
    if vertical:
        for i in range(3):
            x = 6 + 8 * i
            g.segment(x, 2, x, 17, path)
            g.segment(x, 17, x - 1, 16, path)
            g.segment(x, 17, x + 1, 16, path)
    else:
        for j in range(2):
            y = 6 + 8 * j
            g.segment(2, y, 27, y, path)
            g.segment(27, y, 26, y - 1, path)
            g.segment(27, y, 26, y + 1, path)
    return g


DEVICE_AREA_PICTURES = [('DeviceArea' + ('Ver' if v else 'Hor') + ('Nh' if chosen else 'N'),
                         (lambda v=v, chosen=chosen: device_area(v, chosen)))
                        for v in (False, True) for chosen in (False, True)]


def cursor_ok():
    """"OkCursor": the arrow with a small tick beside it: what lies under it opens."""
    c = base.canvas(32, 32)
    base.arrow(c)
    t = base.canvas(32, 32)
    for i in range(4):
        base.plot(t, 16 + i, 20 + i, '#')
        base.plot(t, 16 + i, 21 + i, '#')
    for i in range(8):
        base.plot(t, 20 + i, 23 - i, '#')
        base.plot(t, 20 + i, 24 - i, '#')
    base.overlay(c, base.outlined(t))
    return base.text_rows(c), (0, 0)


def cursor_bad():
    """"BadCursor": a ring with a bar across: nothing to open here."""
    c = base.canvas(32, 32)
    for y in range(32):
        for x in range(32):
            d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
            if 8 <= d <= 11 or (d < 11 and abs((x - 15.5) - (y - 15.5)) < 1.5):
                c[y][x] = '#'
    return base.text_rows(base.outlined(c)), (16, 16)


def cursor_go(direction):
    """"GoRight", "GoLeft", "GoUp", "GoDown": a thick arrow the way the connection
    leaves; its hot spot is its tip."""
    c = base.canvas(32, 32)
    # Drawn pointing right, then turned.
    for x in range(4, 18):
        for y in range(13, 19):
            c[y][x] = '#'
    for i in range(11):
        for y in range(5 + i, 27 - i):
            c[y][17 + i] = '#'
    rows = base.outlined(c)
    def turned(x, y):
        if direction == 'right':
            return x, y
        if direction == 'left':
            return 31 - x, y
        if direction == 'down':
            return y, x
        return y, 31 - x
    out = base.canvas(32, 32)
    for y in range(32):
        for x in range(32):
            tx, ty = turned(x, y)
            out[ty][tx] = rows[y][x]
    tips = {'right': (28, 16), 'left': (3, 16), 'down': (16, 28), 'up': (16, 3)}
    return base.text_rows(out), tips[direction]


def group_arrow(shaft, head, sign=None):
    """A 20 x 14 arrow to the right of the cable designation group change: the shaft
    and head colours tell what the change does; `sign` adds a mark above the shaft."""
    g = Grid(20, 14)
    for y in (6, 7):
        g.segment(2, y, 12, y, shaft)
    for i in range(6):
        g.segment(12 + i, 1 + i, 12 + i, 12 - i, head)
    if sign == 'same':
        g.segment(3, 3, 9, 3, SHADE)
        g.segment(3, 10, 9, 10, SHADE)
    elif sign == 'others':
        for x in (3, 6, 9):
            g.frame(x, 2, x + 1, 3, WIRE, WIRE)
    return g


# "Arrow1" the fixed arrow between a designation and what it becomes, "Arrow2" the
# current cable changes, "Arrow3" nothing changes, "Arrow4" only other cables change.
GROUP_ARROWS = [('Arrow1', lambda: group_arrow(INK, INK)),
                ('Arrow2', lambda: group_arrow(DEVICE, (0, 160, 0))),
                ('Arrow3', lambda: group_arrow(SHADE, SHADE, 'same')),
                ('Arrow4', lambda: group_arrow(SHADE, WIRE, 'others'))]


def button_submenu():
    """"ButtonSubmenu": the face of the rail button of the device dialogs, which opens
    its box beside the button: three terminals on a rail and the arrow of a submenu."""
    g = Grid(22, 12)
    g.frame(0, 5, 13, 6, SHADE, SHADE)
    for i in range(3):
        g.frame(1 + 4 * i, 2, 3 + 4 * i, 9, INK, PAPER)
    for i in range(4):
        g.segment(16 + i, 2 + i, 16 + i, 9 - i, INK)
    return g


CURSORS = [('OkCursor', cursor_ok), ('BadCursor', cursor_bad),
           ('GoRight', lambda: cursor_go('right')), ('GoLeft', lambda: cursor_go('left')),
           ('GoUp', lambda: cursor_go('up')), ('GoDown', lambda: cursor_go('down'))]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for name, draw in BLOCK_ICONS + OTHER_ICONS:
        base.write_colour_icon(name + '.ico', draw().rows())
    base.write_colour_bmp('SorLec.bmp', strip().rows())
    for _, name, draw in BAR_PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    for name, draw in PART_PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    for name, draw in GROUP_ARROWS + AREA_PICTURES + DEVICE_AREA_PICTURES + SHIFT_PICTURES + MULTI_DEVICE_PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))
    base.write_colour_bmp('ButtonSubmenu.bmp', button_submenu().rows(FACE))
    for name, draw in CURSORS:
        art, hotspot = draw()
        base.write_mono_cursor(name + '.cur', art, hotspot)


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
