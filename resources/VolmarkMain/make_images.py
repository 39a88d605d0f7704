#!/usr/bin/env python3
"""Draws the electrical shell's own pictures and writes them into images/ beside the
resource script: the bitmap "PageChanged" (the 10 x 10 mark of a page whose drawing
differs from its earlier state: a red triangle with a white "!", a 24-bit .bmp) and the
10 x 10 sort icons of list column titles (no order: a small grey diamond; ascending: a
dark triangle pointing up; descending: pointing down). For the log viewer: the 22 x 22
toolbar bitmaps 2001-2007 (to the first row, page up, towards the end, page down, the
previous and the next finding), the 16 x 16 page markers "Marker_First" (a red flag on
white, the marks of the last request) and "Marker_Second" (a blue flag), whose white
the viewer turns into the drawing's background, and the icon "IconOk" of the status
field (a green tick). For the page tool: the 16 x 16 icons of its buttons: "ProjectPages"
(a stack of sheets with a tree), "PageDownIco" and "PageUpIco" (double arrows back and
forward one visible width), "PageMinusIco" and "PagePlusIco" (single arrows one tab).
For the choice buttons that open a pick list: the 16 x 16 icon "DownButtonIco" (a filled
triangle pointing down under a short bar, the sign of a list that drops open). For the
start window: the 400 x 250 picture "TarvoWin" (a light blue field fading to
white at the bottom, with a single-line sketch of a substation at the top left: a bus
bar, a transformer and three feeders with their breakers; the shell paints its texts
over the rest) and the 40 x 24 corner mark "TarvoBas" (a stylised lightning bolt in a
frame, white where the picture shows through, since it is combined with AND).
For the marker lists: the strip "Select" of four 16 x 16 images (an empty and a chosen
round button, a ticked and an empty check box; the lists show images 2 and 3 for a
kind's outline switched on and off).
The cursors and
the icons of the message box are the graphic base's (resources/Drawcore32/images). The
output is the same at every run; run it again after a change here and commit the file.

    python3 make_images.py [folder]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()
base.OUT = OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, 'images')
W = H = 10
GREY, RED, WHITE, DARK = (192, 192, 192), (200, 0, 0), (255, 255, 255), (96, 0, 0)


def page_changed():
    px = [[GREY] * W for _ in range(H)]
    for y in range(H):
        half = (y + 1) // 2
        for x in range(W // 2 - half, W // 2 + half):
            px[y][x] = DARK if y == H - 1 else RED
    for y in (2, 3, 4, 5, 7):
        px[y][4] = px[y][5] = WHITE
    return px


def sort_icon(kind):
    """kind 0 none, 1 up, 2 down; None is transparent."""
    px = [[None] * W for _ in range(H)]
    if kind == 0:
        for y in range(3, 7):
            half = 2 - abs(y - 4.5) + 0.5
            for x in range(int(5 - half), int(5 + half)):
                px[y][x] = base.GREY
        return px
    for step in range(5):
        y = 2 + step if kind == 2 else 7 - step
        for x in range(1 + step, 9 - step):
            px[y][x] = base.BLACK if step == 0 else base.GREY if x in (1 + step, 8 - step) else base.BLACK
    return px


TB = 22
FACE = (192, 192, 192)
INK, FINDING, FLAG_BLUE = (0, 0, 128), (200, 0, 0), (0, 64, 200)


def toolbar_arrow(up, bar=False, double=False):
    """A filled triangle on the button face, with a bar at its tip or a second one."""
    px = [[FACE] * TB for _ in range(TB)]
    tips = (5, 11) if double else (7,)
    for tip in tips:
        for step in range(6):
            y = tip + step if up else TB - 1 - tip - step
            for x in range(11 - step - 1, 11 + step + 1):
                px[y][x] = INK
    if bar:
        y0 = 4 if up else TB - 6
        for y in (y0, y0 + 1):
            for x in range(4, 18):
                px[y][x] = INK
    return px


def toolbar_step(forward):
    """A red "!" with an arrow to the left (previous) or to the right (next)."""
    px = [[FACE] * TB for _ in range(TB)]
    for y in list(range(3, 13)) + [15, 16]:
        for x in (10, 11):
            px[y][x] = FINDING
    for step in range(5):
        x = 16 + step if forward else 5 - step
        for y in range(18 - (4 - step), 18 + (4 - step) + 1):
            if 0 <= y < TB:
                px[y][x] = INK
    for x in (range(11, 17) if forward else range(6, 12)):
        px[18][x] = INK
    return px


def marker(colour):
    """A flag whose pole foot is the lower left corner: the finding's point."""
    size = 16
    px = [[(255, 255, 255)] * size for _ in range(size)]
    for y in range(size):
        px[y][0] = px[y][1] = (0, 0, 0)
    for y in range(1, 9):
        for x in range(2, 2 + 13 - abs(y - 5) * 2):
            px[y][x] = colour
    return px


def marker_select_strip():
    size = 16
    px = [[(255, 255, 255)] * (4 * size) for _ in range(size)]
    grey, dark = (128, 128, 128), (0, 0, 0)
    for image in range(4):
        left = image * size
        for y in range(size):
            for x in range(size):
                if image < 2:
                    d = (x - 7.5) ** 2 + (y - 7.5) ** 2
                    if 36 <= d <= 56:
                        px[y][left + x] = grey
                    if image == 1 and d <= 9:
                        px[y][left + x] = dark
                elif x in (2, 13) and 2 <= y <= 13 or y in (2, 13) and 2 <= x <= 13:
                    px[y][left + x] = grey
        if image == 2:
            for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)):
                for dy in (0, 1):
                    px[y + dy - 1][left + x] = dark
    return px


def tick_icon():
    px = [[None] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 15 ** 2:
                px[y][x] = base.WHITE
    points = [(8, 16), (13, 22), (24, 9)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            for dy in range(-1, 3):
                for dx in range(-1, 2):
                    px[y + dy][x + dx] = base.GREEN if hasattr(base, 'GREEN') else 10
    return px


def project_pages_icon():
    """Three sheets one behind the other, the front one with a small tree of lines."""
    px = [[None] * 16 for _ in range(16)]
    for k, (x0, y0) in enumerate(((6, 1), (4, 3), (2, 5))):
        for y in range(y0, y0 + 10):
            for x in range(x0, x0 + 8):
                edge = y in (y0, y0 + 9) or x in (x0, x0 + 7)
                px[y][x] = base.BLACK if edge else base.WHITE
    for y in range(7, 13):
        px[y][4] = base.BLUE
    for y in (8, 10, 12):
        for x in range(5, 8):
            px[y][x] = base.BLUE
    return px


def page_arrow_icon(forward, double):
    """Filled triangles pointing back (left) or forward (right), one or two of them."""
    px = [[None] * 16 for _ in range(16)]
    tips = (3, 9) if double else (5,)
    for tip in tips:
        for step in range(5):
            x = tip + step if not forward else 15 - tip - step
            for y in range(8 - step - 1, 8 + step + 1):
                if 0 <= y < 16:
                    px[y][x] = base.BLACK
    return px


def down_button_icon():
    """A filled triangle pointing down, under a short bar."""
    px = [[None] * 16 for _ in range(16)]
    for x in range(4, 12):
        px[4][x] = base.BLACK
    for step in range(4):
        for x in range(4 + step, 12 - step):
            px[7 + step][x] = base.BLACK
    return px


SPLASH_W, SPLASH_H = 400, 250
SKETCH = (40, 70, 110)


def splash_picture():
    px = []
    for y in range(SPLASH_H):
        t = y / (SPLASH_H - 1)
        top, bottom = (186, 212, 228), (250, 252, 253)
        px.append([tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))] * SPLASH_W)
        px[-1] = list(px[-1])

    def hline(x0, x1, y, w=1):
        for yy in range(y, y + w):
            for x in range(x0, x1 + 1):
                px[yy][x] = SKETCH

    def vline(x, y0, y1, w=1):
        for xx in range(x, x + w):
            for y in range(y0, y1 + 1):
                px[y][xx] = SKETCH

    def box(x0, y0, x1, y1):
        hline(x0, x1, y0)
        hline(x0, x1, y1)
        vline(x0, y0, y1)
        vline(x1, y0, y1)

    def circle(cx, cy, r):
        for a in range(360):
            import math
            x = int(round(cx + r * math.cos(math.radians(a))))
            y = int(round(cy + r * math.sin(math.radians(a))))
            px[y][x] = SKETCH

    # The incoming line and its transformer above the bus bar.
    vline(90, 8, 20, 2)
    circle(91, 28, 8)
    circle(91, 40, 8)
    vline(90, 48, 60, 2)
    box(85, 60, 96, 70)
    vline(90, 70, 78, 2)
    hline(20, 170, 78, 3)
    for x in (40, 90, 140):
        vline(x, 81, 95, 2)
        box(x - 5, 95, x + 6, 106)
        vline(x, 106, 118, 2)
        for step in range(4):
            hline(x - 3 + step, x + 4 - step, 118 + 2 * step)
    return px


def corner_mark():
    w, h = 40, 24
    px = [[(255, 255, 255)] * w for _ in range(h)]
    for x in range(w):
        px[0][x] = px[h - 1][x] = SKETCH
    for y in range(h):
        px[y][0] = px[y][w - 1] = SKETCH
    bolt = [(22, 3), (15, 12), (21, 12), (16, 21), (26, 9), (20, 9), (25, 3)]
    for (x0, y0), (x1, y1) in zip(bolt, bolt[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            px[y][x] = px[y][x + 1] = (22, 133, 198)
    return px


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    base.write_colour_bmp('PageChanged.bmp', page_changed())
    for kind, name in enumerate(('ButtonNoSortIco', 'ButtonUpIco', 'ButtonDownIco')):
        base.write_colour_icon(name + '.ico', sort_icon(kind), W)
    for number, picture in ((2001, toolbar_arrow(True, bar=True)), (2002, toolbar_arrow(True, double=True)),
                            (2003, toolbar_arrow(False, bar=True)), (2005, toolbar_arrow(False, double=True)),
                            (2006, toolbar_step(False)), (2007, toolbar_step(True))):
        base.write_colour_bmp('Viewer%i.bmp' % number, picture)
    base.write_colour_bmp('Marker_First.bmp', marker(FINDING))
    base.write_colour_bmp('Marker_Second.bmp', marker(FLAG_BLUE))
    base.write_colour_icon('IconOk.ico', tick_icon(), 32)
    base.write_colour_icon('ProjectPages.ico', project_pages_icon(), 16)
    for name, forward, double in (('PageDownIco', False, True), ('PageUpIco', True, True),
                                  ('PageMinusIco', False, False), ('PagePlusIco', True, False)):
        base.write_colour_icon(name + '.ico', page_arrow_icon(forward, double), 16)
    base.write_colour_icon('DownButtonIco.ico', down_button_icon(), 16)
    base.write_colour_bmp('TarvoWin.bmp', splash_picture())
    base.write_colour_bmp('TarvoBas.bmp', corner_mark())
    base.write_colour_bmp('Select.bmp', marker_select_strip())
