#!/usr/bin/env python3
"""Draws the graphic base's cursors, icons and bitmaps and writes them as .cur, .ico
and .bmp files into images/ beside the resource script. The output is the same at every run; run
it again after a change here and commit the files with the script.

    python3 make_images.py [folder]
"""
import math
import os
import struct
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'images')


# --- files ---------------------------------------------------------------------------

def mono_rows(pixels, width):
    """1-bit rows, bottom row first, each padded to 4 bytes; pixels[y][x] is 0 or 1."""
    stride = ((width + 31) // 32) * 4
    out = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, bit in enumerate(row):
            if bit:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def write_mono_bmp(name, ink):
    """A 1-bit bitmap: palette 0 black (ink), 1 white (background)."""
    h, w = len(ink), len(ink[0])
    bits = mono_rows([[0 if p else 1 for p in row] for row in ink], w)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 1, 0, len(bits), 3780, 3780, 2, 2)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + len(info) + len(palette)
    header = b'BM' + struct.pack('<IHHI', offset + len(bits), 0, 0, offset)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(header + info + palette + bits)


def write_colour_bmp(name, rgb):
    """A 24-bit bitmap from rows of (r, g, b)."""
    h, w = len(rgb), len(rgb[0])
    stride = (w * 3 + 3) // 4 * 4
    bits = bytearray()
    for row in reversed(rgb):
        line = bytearray()
        for r, g, b in row:
            line += bytes([b, g, r])
        bits += line + bytes(stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(bits), 3780, 3780, 0, 0)
    offset = 14 + len(info)
    header = b'BM' + struct.pack('<IHHI', offset + len(bits), 0, 0, offset)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(header + info + bits)


def write_mono_cursor(name, art, hotspot, icon=False):
    """A 32x32 monochrome cursor or icon from art rows: '#' black, 'o' white,
    '~' inverted screen, anything else transparent."""
    size = 32
    rows = [line.ljust(size)[:size] for line in art] + [''.ljust(size)] * (size - len(art))
    xor = [[1 if c in 'o~' else 0 for c in row] for row in rows]
    andm = [[0 if c in '#o' else 1 for c in row] for row in rows]
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 2)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = info + palette + mono_rows(xor, size) + mono_rows(andm, size)
    kind = 1 if icon else 2
    x, y = (1, 1) if icon else hotspot
    entry = struct.pack('<BBBBHHII', size, size, 2, 0, x, y, len(image), 6 + 16)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(struct.pack('<HHH', 0, kind, 1) + entry + image)


def write_colour_icon(name, pixels, size=32):
    """A square 4-bit icon (32x32 unless told): pixels[y][x] is an index into
    ICON_PALETTE or None (transparent)."""
    stride = ((size * 4 + 31) // 32) * 4
    colour = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, p in enumerate(row):
            line[x // 2] |= (p or 0) << (4 if x % 2 == 0 else 0)
        colour += line
    mask = mono_rows([[1 if p is None else 0 for p in row] for row in pixels], size)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 16)
    palette = b''.join(bytes([b, g, r, 0]) for r, g, b in ICON_PALETTE)
    image = info + palette + bytes(colour) + mask
    entry = struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, 1) + entry + image)


# --- drawing helpers -----------------------------------------------------------------

def rnd(v):
    """Halves away from zero upwards, the same on every side of a shape."""
    return int(math.floor(v + 0.5))


def canvas(w, h, fill=' '):
    return [[fill] * w for _ in range(h)]


def plot(c, x, y, ch):
    if 0 <= y < len(c) and 0 <= x < len(c[0]):
        c[y][x] = ch


def line(c, x0, y0, x1, y1, ch):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        plot(c, rnd(x0 + (x1 - x0) * i / n), rnd(y0 + (y1 - y0) * i / n), ch)


def outlined(c, ch='#', edge='o'):
    """Gives every ink pixel a one-pixel edge so the shape shows on any background."""
    out = [row[:] for row in c]
    for y, row in enumerate(c):
        for x, p in enumerate(row):
            if p != ch:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                ny, nx = y + dy, x + dx
                if 0 <= ny < len(c) and 0 <= nx < len(row) and c[ny][nx] == ' ':
                    out[ny][nx] = edge
    return out


def overlay(c, top):
    """Puts the drawn pixels of top over c."""
    for y, row in enumerate(top):
        for x, p in enumerate(row):
            if p != ' ':
                c[y][x] = p


def arrow(c, x=0, y=0):
    """The usual pointer arrow, tip at (x, y)."""
    shape = [
        'o', 'oo', 'o#o', 'o##o', 'o###o', 'o####o', 'o#####o', 'o######o',
        'o#######o', 'o########o', 'o#####oooo', 'o##o##o', 'o#o o##o', 'oo  o##o',
        'o    o##o', '     o##o', '      oo']
    for dy, row in enumerate(shape):
        for dx, p in enumerate(row):
            if p != ' ':
                plot(c, x + dx, y + dy, p)


def text_rows(c):
    return [''.join(r) for r in c]


# --- cursors -------------------------------------------------------------------------

def cursors():
    # The drawing cursor: a thin inverting cross with a gap at the point itself.
    c = canvas(32, 32)
    for i in range(3, 29):
        if abs(i - 16) > 2:
            plot(c, i, 16, '~')
            plot(c, 16, i, '~')
    plot(c, 16, 16, '~')
    write_mono_cursor('TarvoWin.cur', text_rows(c), (16, 16))

    # Nothing shown: the base draws its own cross while a rubber band runs.
    write_mono_cursor('NullCursor.cur', [], (16, 16))

    # The rubber band's point: a small cross in a square.
    c = canvas(32, 32)
    for i in range(10, 23):
        plot(c, i, 16, '~')
        plot(c, 16, i, '~')
    for i in range(13, 20):
        plot(c, i, 13, '~')
        plot(c, i, 19, '~')
        plot(c, 13, i, '~')
        plot(c, 19, i, '~')
    write_mono_cursor('PointRubber.cur', text_rows(c), (16, 16))

    # Delete: the arrow with a cross beside it.
    c = canvas(32, 32)
    arrow(c)
    x = canvas(32, 32)
    for i in range(9):
        for w in (0, 1):
            plot(x, 16 + i + w, 14 + i, '#')
            plot(x, 24 - i + w, 14 + i, '#')
    overlay(c, outlined(x))
    write_mono_cursor('CursorDel.cur', text_rows(c), (0, 0))

    # Not allowed: a ring with a bar across.
    c = canvas(32, 32)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 15.5, y - 15.5)
            if 9 <= d <= 12:
                c[y][x] = '#'
    for i in range(-8, 9):
        for w in (-1, 0, 1):
            plot(c, rnd(15.5 + i * 0.707) + w, rnd(15.5 + i * 0.707), '#')
    write_mono_cursor('CursorNot.cur', text_rows(outlined(c)), (16, 16))

    # Moving a row of a list: the arrow with a row mark and up and down arrows.
    c = canvas(32, 32)
    arrow(c)
    m = canvas(32, 32)
    for x in range(12, 26):
        plot(m, x, 21, '#')
        plot(m, x, 22, '#')
    for i in range(4):
        for x in range(18 - i, 19 + i + 1):
            plot(m, x, 14 + i, '#')
            plot(m, x, 29 - i, '#')
    overlay(c, outlined(m))
    write_mono_cursor('CursorSort.cur', text_rows(c), (0, 0))

    # Dragging the view: four arrows out of the centre.
    c = canvas(32, 32)
    for i in range(4, 28):
        plot(c, i, 16, '#')
        plot(c, 16, i, '#')
    for i in range(1, 5):
        for j in range(-i, i + 1):
            plot(c, 16 + j, 3 + i, '#')
            plot(c, 16 + j, 28 - i, '#')
            plot(c, 3 + i, 16 + j, '#')
            plot(c, 28 - i, 16 + j, '#')
    write_mono_cursor('DragCursor.cur', text_rows(outlined(c)), (16, 16))

    # Stretching: a diagonal double arrow.
    c = canvas(32, 32)
    for i in range(7, 25):
        plot(c, i, i, '#')
        plot(c, i + 1, i, '#')
    for i in range(6):
        plot(c, 6 + i, 6, '#')
        plot(c, 6, 6 + i, '#')
        plot(c, 25 - i, 25, '#')
        plot(c, 25, 25 - i, '#')
    write_mono_cursor('StrechCursor.cur', text_rows(outlined(c)), (16, 16))

    # Window zoom: a cross with a dashed frame below right.
    c = canvas(32, 32)
    for i in range(2, 15):
        if abs(i - 8) > 1:
            plot(c, i, 8, '~')
            plot(c, 8, i, '~')
    for i in range(12, 31):
        if (i // 2) % 2 == 0:
            plot(c, i, 12, '~')
            plot(c, i, 28, '~')
        if i <= 28 and (i // 2) % 2 == 0:
            plot(c, 12, i, '~')
            plot(c, 30, i, '~')
    write_mono_cursor('WindowCursor.cur', text_rows(c), (8, 8))


# --- icons ---------------------------------------------------------------------------

ICON_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARKBLUE, GREY, RED, BLUE, WHITE, YELLOW = 0, 4, 8, 9, 12, 15, 11


def icon_canvas():
    return [[None] * 32 for _ in range(32)]


def magnifier(p, plus):
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 13, y - 13)
            if d <= 8:
                p[y][x] = WHITE
            if 8 < d <= 10.5:
                p[y][x] = BLACK
    for i in range(9):
        for w in range(-2, 3):
            p[min(31, 20 + i + w if w > 0 else 20 + i)][min(31, 20 + i - min(w, 0))] = DARKBLUE
    for i in range(8, 19):
        p[13][i] = BLACK
        p[14][i] = BLACK
        if plus:
            p[i][13] = BLACK
            p[i][14] = BLACK


def icons():
    p = icon_canvas()
    magnifier(p, True)
    write_colour_icon('NagyitIcon.ico', p)
    p = icon_canvas()
    magnifier(p, False)
    write_colour_icon('KicsinyitIcon.ico', p)

    # Point input by coordinates: axes with a marked point and its projections.
    p = icon_canvas()
    for i in range(3, 30):
        p[28][i] = BLACK
        p[i][3] = BLACK
    for i in range(3, 29, 2):
        p[10][i] = GREY
        p[i][21] = GREY
    for y in range(7, 14):
        for x in range(18, 25):
            if abs(x - 21) + abs(y - 10) <= 3:
                p[y][x] = RED
    write_colour_icon('HPointIcon.ico', p)

    # Point input by distance and angle: a ray from the origin, its arc and end point.
    p = icon_canvas()
    for i in range(3, 30):
        p[28][i] = BLACK
    for i in range(0, 23):
        x, y = 4 + i, 28 - rnd(i * 0.8)
        p[y][x] = BLUE
        p[y - 1][x] = BLUE
    for a in range(0, 39):
        x = 4 + rnd(13 * math.cos(math.radians(a)))
        y = 28 - rnd(13 * math.sin(math.radians(a)))
        p[y][x] = RED
    for y in range(7, 14):
        for x in range(23, 30):
            if abs(x - 26) + abs(y - 10) <= 3:
                p[y][x] = RED
    write_colour_icon('LeptavIcon.ico', p)

    # The message box icons: stop, question, information; and the program's own.
    glyphs = {
        'x': ['#.....#', '##...##', '.##.##.', '..###..', '.##.##.', '##...##', '#.....#'],
        '?': ['.#####.', '##...##', '.....##', '...###.', '...##..', '.......', '...##..'],
        'i': ['...##..', '.......', '..###..', '...##..', '...##..', '...##..', '..####.'],
        '!': ['...##..', '...##..', '...##..', '...##..', '...##..', '.......', '...##..'],
    }

    def disc(p, colour):
        for y in range(32):
            for x in range(32):
                d = math.hypot(x - 15.5, y - 15.5)
                if d <= 14.5:
                    p[y][x] = colour if d <= 13.5 else BLACK

    def glyph(p, name, colour, x0=5, y0=6, scale=3):
        for gy, row in enumerate(glyphs[name]):
            for gx, ch in enumerate(row):
                if ch == '#':
                    for dy in range(scale):
                        for dx in range(scale):
                            p[y0 + gy * scale + dy][x0 + gx * scale + dx] = colour

    p = icon_canvas()
    disc(p, RED)
    glyph(p, 'x', WHITE)
    write_colour_icon('IconStop.ico', p)
    p = icon_canvas()
    disc(p, BLUE)
    glyph(p, '?', WHITE)
    write_colour_icon('IconQuest.ico', p)
    p = icon_canvas()
    disc(p, BLUE)
    glyph(p, 'i', WHITE)
    write_colour_icon('IconHand.ico', p)

    # The program: a drawing sheet with its title block and a red single-line symbol.
    p = icon_canvas()
    for y in range(3, 29):
        for x in range(4, 28):
            p[y][x] = BLACK if x in (4, 27) or y in (3, 28) else WHITE
    for x in range(16, 27):
        p[23][x] = BLACK
    for y in range(23, 28):
        p[y][16] = BLACK
    for y in range(6, 20):
        p[y][11] = RED
    for y in range(10, 16):
        for x in range(8, 15):
            if abs(math.hypot(x - 11, y - 12.5) - 3) < 0.6:
                p[y][x] = RED
    for x in range(8, 15):
        p[20][x] = DARKBLUE
    write_colour_icon('tarvowin.ico', p)

    # The angle buttons of the block and paste dialogs: an arrow in the direction of
    # the angle (counter-clockwise from the right); the marked one on a yellow ground.
    for angle in (0, 90, 180, 270):
        for marked in (False, True):
            p = icon_canvas()
            for y in range(2, 30):
                for x in range(2, 30):
                    edge = x in (2, 29) or y in (2, 29)
                    p[y][x] = GREY if edge else (YELLOW if marked else WHITE)
            a = math.radians(angle)
            dx, dy = math.cos(a), -math.sin(a)
            for t in range(-9, 10):
                for w in (-1, 0, 1):
                    x = rnd(15.5 + t * dx - w * dy)
                    y = rnd(15.5 + t * dy + w * dx)
                    p[y][x] = BLACK
            for t in range(0, 6):
                for w in range(-t, t + 1):
                    x = rnd(15.5 + (11 - t) * dx - w * dy)
                    y = rnd(15.5 + (11 - t) * dy + w * dx)
                    p[y][x] = RED if marked else BLACK
            write_colour_icon('OForg_%d%s.ico' % (angle, 'M' if marked else ''), p)


# --- root icon buttons ---------------------------------------------------------------

GREEN, DARKGREEN, BROWN, CYAN = 10, 2, 3, 6


def pen_line(p, x0, y0, x1, y1, colour, width=1):
    n = max(int(math.ceil(max(abs(x1 - x0), abs(y1 - y0)))), 1)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = y0 + (y1 - y0) * i / n
        for dy in range(width):
            for dx in range(width):
                xx, yy = rnd(x - (width - 1) / 2) + dx, rnd(y - (width - 1) / 2) + dy
                if 0 <= xx < 32 and 0 <= yy < 32:
                    p[yy][xx] = colour


def pen_poly(p, points, colour, width=1, closed=False):
    pts = points + [points[0]] if closed else points
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        pen_line(p, x0, y0, x1, y1, colour, width)


def pen_dashed(p, points, colour):
    pts = points + [points[0]]
    k = 0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        n = max(int(math.ceil(max(abs(x1 - x0), abs(y1 - y0)))), 1)
        for i in range(n + 1):
            if (k // 2) % 2 == 0:
                p[rnd(y0 + (y1 - y0) * i / n)][rnd(x0 + (x1 - x0) * i / n)] = colour
            k += 1


def pen_arc(p, cx, cy, rx, ry, a0, a1, colour, width=1):
    steps = max(8, int(abs(a1 - a0) / 3))
    pts = [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
            cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        pen_line(p, x0, y0, x1, y1, colour, width)


def fill_polygon(p, points, colour):
    for y in range(32):
        for x in range(32):
            inside = False
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 > y + 0.5) != (y1 > y + 0.5):
                    if x + 0.5 < x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0):
                        inside = not inside
            if inside:
                p[y][x] = colour


def dot(p, x, y, colour, r=1):
    for yy in range(y - r, y + r + 1):
        for xx in range(x - r, x + r + 1):
            if 0 <= xx < 32 and 0 <= yy < 32:
                p[yy][xx] = colour


def arrow_head(p, x0, y0, x1, y1, colour, size=4):
    """A filled head at (x1, y1) pointing away from (x0, y0)."""
    a = math.atan2(y1 - y0, x1 - x0)
    left = (x1 - size * math.cos(a - 0.5), y1 - size * math.sin(a - 0.5))
    right = (x1 - size * math.cos(a + 0.5), y1 - size * math.sin(a + 0.5))
    fill_polygon(p, [(x1 + 0.5, y1 + 0.5), (left[0] + 0.5, left[1] + 0.5), (right[0] + 0.5, right[1] + 0.5)], colour)


def arrow_line(p, x0, y0, x1, y1, colour, width=1, both=False):
    pen_line(p, x0, y0, x1, y1, colour, width)
    arrow_head(p, x0, y0, x1, y1, colour)
    if both:
        arrow_head(p, x1, y1, x0, y0, colour)


def cross_out(p):
    pen_line(p, 17, 17, 29, 29, RED, 2)
    pen_line(p, 29, 17, 17, 29, RED, 2)


def pencil(p):
    """The modification mark: a pencil in the lower right corner."""
    for i in range(9):
        pen_line(p, 20 + i, 30 - i - 2, 22 + i, 30 - i, YELLOW)
    pen_line(p, 20, 28, 28, 20, BLACK)
    pen_line(p, 22, 30, 30, 22, BLACK)
    dot(p, 20, 30, BLACK, 0)
    dot(p, 21, 30, BLACK, 0)
    dot(p, 20, 29, BLACK, 0)


def letter_a(p, x0, y0, h, colour):
    w = h * 0.8
    pen_line(p, x0, y0 + h, x0 + w / 2, y0, colour, 2)
    pen_line(p, x0 + w / 2, y0, x0 + w, y0 + h, colour, 2)
    pen_line(p, x0 + w * 0.25, y0 + h * 0.6, x0 + w * 0.75, y0 + h * 0.6, colour, 2)


def block_frame(p, x0, y0, x1, y1, colour=BLACK):
    pen_dashed(p, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)
    pen_poly(p, [(x0 + 3, y1 - 3), (x0 + 6, y0 + 3), (x1 - 3, y1 - 3)], BLUE, closed=True)


def disk(p, x0, y0):
    for y in range(y0, y0 + 12):
        for x in range(x0, x0 + 12):
            p[y][x] = DARKBLUE
    for y in range(y0, y0 + 4):
        for x in range(x0 + 3, x0 + 9):
            p[y][x] = GREY
    for y in range(y0 + 6, y0 + 12):
        for x in range(x0 + 2, x0 + 10):
            p[y][x] = WHITE


def magnifier_small(p, cx, cy, r):
    pen_arc(p, cx, cy, r, r, 0, 360, BLACK, 2)
    pen_line(p, cx + r * 0.7, cy + r * 0.7, cx + r * 0.7 + 7, cy + r * 0.7 + 7, DARKBLUE, 3)


def dimension(p, x0, y0, x1, y1, ext):
    """A dimension line between two points with its extension lines of length ext
    (dx, dy) back to the measured element."""
    ex, ey = ext
    pen_line(p, x0, y0, x0 + ex, y0 + ey, BLACK)
    pen_line(p, x1, y1, x1 + ex, y1 + ey, BLACK)
    arrow_line(p, x0, y0, x1, y1, RED, both=True)


def root_icons():
    icons = []

    def new():
        p = icon_canvas()
        icons.append(p)
        return p

    p = new()  # line attributes
    pen_line(p, 4, 8, 27, 8, BLACK, 1)
    pen_line(p, 4, 15, 27, 15, RED, 2)
    pen_line(p, 4, 23, 27, 23, BLUE, 4)
    polyline = [(3, 26), (10, 8), (18, 20), (28, 5)]
    p = new()  # polyline
    pen_poly(p, polyline, BLUE, 2)
    for x, y in polyline:
        dot(p, x, y, BLACK)
    p = new()  # polyline modification
    pen_poly(p, polyline, BLUE, 2)
    pencil(p)
    p = new()  # triangle
    pen_poly(p, [(4, 27), (16, 4), (28, 27)], BLUE, 2, closed=True)
    p = new()  # polygon
    pen_poly(p, [(16 + 12 * math.cos(math.radians(30 + 60 * k)), 16 - 12 * math.sin(math.radians(30 + 60 * k)))
                 for k in range(6)], BLUE, 2, closed=True)
    p = new()  # rectangle
    pen_poly(p, [(4, 7), (27, 7), (27, 25), (4, 25)], BLUE, 2, closed=True)
    p = new()  # circle
    pen_arc(p, 16, 16, 12, 12, 0, 360, BLUE, 2)
    dot(p, 16, 16, BLACK, 0)
    p = new()  # arc through two points
    pen_arc(p, 16, 22, 12, 12, 0, 180, BLUE, 2)
    dot(p, 28, 22, RED)
    dot(p, 4, 22, RED)
    p = new()  # arc through three points
    pen_arc(p, 16, 22, 12, 12, 0, 180, BLUE, 2)
    dot(p, 28, 22, RED)
    dot(p, 4, 22, RED)
    dot(p, 16, 10, RED)
    p = new()  # arc about its centre
    pen_arc(p, 16, 20, 12, 12, 0, 150, BLUE, 2)
    pen_line(p, 13, 20, 19, 20, BLACK)
    pen_line(p, 16, 17, 16, 23, BLACK)
    p = new()  # arc by a point
    pen_arc(p, 10, 24, 18, 18, 0, 90, BLUE, 2)
    pen_line(p, 10, 24, 24, 13, GREY)
    dot(p, 10, 24, BLACK)
    dot(p, 24, 13, RED)
    p = new()  # arc by its data in a dialog
    pen_poly(p, [(3, 3), (28, 3), (28, 28), (3, 28)], GREY, closed=True)
    for x in range(4, 28):
        for y in range(4, 8):
            p[y][x] = DARKBLUE
    pen_arc(p, 16, 26, 10, 10, 0, 180, BLUE, 2)
    p = new()  # ellipse
    pen_arc(p, 16, 16, 13, 8, 0, 360, BLUE, 2)
    for _ in range(2):  # the same ellipse by its box, on two buttons
        p = new()
        pen_dashed(p, [(2, 7), (29, 7), (29, 25), (2, 25)], BLACK)
        pen_arc(p, 16, 16, 13, 8, 0, 360, BLUE, 2)
    p = new()  # text attributes
    letter_a(p, 3, 4, 14, BLACK)
    pen_line(p, 18, 10, 29, 10, RED, 1)
    pen_line(p, 18, 16, 29, 16, RED, 2)
    pen_line(p, 3, 25, 29, 25, BLUE, 3)
    p = new()  # text
    letter_a(p, 6, 4, 22, BLACK)
    p = new()  # text modification
    letter_a(p, 3, 3, 18, BLACK)
    pencil(p)
    p = new()  # fill attributes
    for y in range(4, 28):
        for x in range(4, 28):
            p[y][x] = RED if x < 12 else (GREEN if x < 20 else (BLUE if (x + y) % 4 == 0 else WHITE))
    pen_poly(p, [(4, 4), (27, 4), (27, 27), (4, 27)], BLACK, closed=True)
    area = [(3, 26), (7, 6), (20, 3), (28, 14), (22, 28)]
    p = new()  # filled area
    fill_polygon(p, area, CYAN)
    pen_poly(p, area, BLUE, 1, closed=True)
    p = new()  # fill modification
    fill_polygon(p, area, CYAN)
    pen_poly(p, area, BLUE, 1, closed=True)
    pencil(p)
    p = new()  # corner
    pen_line(p, 4, 26, 24, 26, BLUE, 2)
    pen_line(p, 24, 26, 24, 5, BLUE, 2)
    dot(p, 24, 26, RED)
    p = new()  # rounding
    pen_line(p, 4, 26, 15, 26, BLUE, 2)
    pen_line(p, 25, 15, 25, 5, BLUE, 2)
    pen_arc(p, 15, 15, 10, 11, 270, 360, RED, 2)
    p = new()  # line delete
    pen_line(p, 3, 12, 28, 12, BLUE, 2)
    cross_out(p)
    p = new()  # arc delete
    pen_arc(p, 16, 20, 12, 12, 0, 180, BLUE, 2)
    cross_out(p)
    p = new()  # point move
    pen_poly(p, [(3, 26), (10, 8), (18, 24)], GREY)
    pen_poly(p, [(3, 26), (22, 12), (18, 24)], BLUE, 2)
    arrow_line(p, 10, 8, 20, 11, RED)
    p = new()  # point delete
    pen_poly(p, [(3, 26), (12, 6), (26, 24)], BLUE, 2)
    pen_line(p, 8, 2, 16, 10, RED, 2)
    pen_line(p, 16, 2, 8, 10, RED, 2)
    p = new()  # distance measurement
    for x in range(3, 29):
        for y in range(19, 27):
            p[y][x] = YELLOW
    pen_poly(p, [(3, 19), (28, 19), (28, 26), (3, 26)], BLACK, closed=True)
    for x in range(6, 28, 4):
        pen_line(p, x, 19, x, 22 if x % 8 else 24, BLACK)
    arrow_line(p, 4, 10, 27, 10, RED, both=True)
    p = new()  # angle measurement
    pen_line(p, 4, 27, 28, 27, BLUE, 2)
    pen_line(p, 4, 27, 24, 6, BLUE, 2)
    pen_arc(p, 4, 27, 16, 16, 0, 46, RED, 1)
    arrow_head(p, 20, 22, 19.5, 16, RED, 3)
    p = new()  # attributes of any element
    pen_poly(p, polyline, BLUE, 2)
    for y, row in enumerate(['#', '##', '#o#', '#oo#', '#ooo#', '#oooo#', '#ooooo#', '#oo####', '#o#', '##']):
        for x, ch in enumerate(row):
            p[14 + y][16 + x] = BLACK if ch == '#' else WHITE
    p = new()  # block save
    block_frame(p, 2, 2, 18, 14)
    arrow_line(p, 10, 15, 20, 20, RED)
    disk(p, 18, 19)
    p = new()  # block load
    disk(p, 2, 2)
    arrow_line(p, 12, 12, 17, 17, RED)
    block_frame(p, 13, 17, 29, 29)
    p = new()  # block copy
    block_frame(p, 2, 2, 17, 14)
    block_frame(p, 13, 17, 28, 29)
    p = new()  # block move
    block_frame(p, 13, 17, 28, 29)
    arrow_line(p, 5, 5, 13, 13, RED, 2)
    pen_dashed(p, [(2, 2), (9, 2), (9, 9), (2, 9)], GREY)
    p = new()  # block delete
    block_frame(p, 2, 2, 20, 16)
    cross_out(p)
    p = new()  # block rotate
    block_frame(p, 6, 6, 25, 20)
    pen_arc(p, 16, 16, 13, 13, 200, 330, RED, 2)
    arrow_head(p, 25, 24, 27.5, 22.5, RED, 4)
    triangle = [(3, 14), (8, 3), (13, 14)]
    p = new()  # element copy
    pen_poly(p, triangle, BLUE, 2, closed=True)
    pen_poly(p, [(x + 15, y + 14) for x, y in triangle], BLUE, 2, closed=True)
    arrow_line(p, 12, 17, 17, 20, RED)
    p = new()  # element move
    pen_poly(p, triangle, GREY, 1, closed=True)
    pen_poly(p, [(x + 15, y + 14) for x, y in triangle], BLUE, 2, closed=True)
    arrow_line(p, 9, 10, 19, 20, RED, 2)
    p = new()  # element delete
    pen_poly(p, [(x + 2, y + 2) for x, y in triangle], BLUE, 2, closed=True)
    cross_out(p)
    p = new()  # horizontal dimension
    pen_line(p, 4, 26, 27, 26, BLUE, 2)
    dimension(p, 4, 12, 27, 12, (0, 14))
    p = new()  # vertical dimension
    pen_line(p, 26, 4, 26, 27, BLUE, 2)
    dimension(p, 12, 4, 12, 27, (14, 0))
    p = new()  # radius dimension
    pen_arc(p, 6, 26, 22, 22, 0, 90, BLUE, 2)
    arrow_line(p, 6, 26, 21, 11, RED)
    dot(p, 6, 26, BLACK)
    p = new()  # diagonal (diameter) dimension
    pen_arc(p, 16, 16, 13, 13, 0, 360, BLUE, 2)
    arrow_line(p, 8, 24, 24, 8, RED, both=True)
    p = new()  # angle of an arc
    pen_arc(p, 6, 26, 20, 20, 0, 70, BLUE, 2)
    pen_line(p, 6, 26, 27, 26, GREY)
    pen_line(p, 6, 26, 13, 7, GREY)
    pen_arc(p, 6, 26, 10, 10, 0, 70, RED)
    arrow_head(p, 15, 22, 16, 26, RED, 3)
    p = new()  # angle between two lines
    pen_line(p, 3, 27, 29, 27, BLUE, 2)
    pen_line(p, 3, 27, 22, 4, BLUE, 2)
    pen_arc(p, 3, 27, 15, 15, 0, 50, RED)
    arrow_head(p, 18, 23, 18, 27, RED, 3)
    arrow_head(p, 16, 21, 12.5, 15.5, RED, 3)
    p = new()  # whole drawing
    pen_poly(p, [(8, 8), (23, 8), (23, 23), (8, 23)], BLACK, closed=True)
    for (x0, y0, x1, y1) in ((8, 8, 2, 2), (23, 8, 29, 2), (8, 23, 2, 29), (23, 23, 29, 29)):
        arrow_line(p, x0, y0, x1, y1, RED)
    p = new()  # zoom window
    pen_dashed(p, [(2, 2), (20, 2), (20, 20), (2, 20)], BLACK)
    magnifier_small(p, 13, 13, 7)
    p = new()  # zoom about a centre
    magnifier_small(p, 12, 12, 9)
    pen_line(p, 8, 12, 16, 12, RED, 2)
    pen_line(p, 12, 8, 12, 16, RED, 2)
    pans = {48: (-1, -1), 49: (0, -1), 50: (1, -1), 51: (-1, 0), 53: (1, 0), 54: (-1, 1),
            55: (0, 1), 56: (1, 1)}
    for index in range(48, 57):
        p = new()
        if index == 52:  # back to the previous, wider view
            magnifier_small(p, 12, 12, 9)
            pen_line(p, 8, 12, 16, 12, RED, 2)
            continue
        dx, dy = pans[index]
        length = 11 if dx and dy else 13
        arrow_line(p, 16 - dx * length, 16 - dy * length, 16 + dx * length, 16 + dy * length, DARKGREEN, 3)
    assert len(icons) == 57, len(icons)
    for i, p in enumerate(icons):
        write_colour_icon('RIcon%02d.ico' % i, p)


# --- bitmaps -------------------------------------------------------------------------

def pattern(fn):
    return tuple(tuple(1 if fn(x, y) else 0 for x in range(8)) for y in range(8))


BAYER = [
    [0, 32, 8, 40, 2, 34, 10, 42], [48, 16, 56, 24, 50, 18, 58, 26],
    [12, 44, 4, 36, 14, 46, 6, 38], [60, 28, 52, 20, 62, 30, 54, 22],
    [3, 35, 11, 43, 1, 33, 9, 41], [51, 19, 59, 27, 49, 17, 57, 25],
    [15, 47, 7, 39, 13, 45, 5, 37], [63, 31, 55, 23, 61, 29, 53, 21]]


def brush_patterns():
    """112 fill patterns of 8x8 pixels, in the order a user picks them: hatches,
    crossed hatches, dots, grey shades, then the building material symbols."""
    p = []
    # Hatches: horizontal, vertical, rising, falling; every 8th, 4th and 2nd row,
    # thin and thick.
    for step in (8, 4):
        for width in (1, 2):
            p.append(pattern(lambda x, y, s=step, w=width: y % s < w))
            p.append(pattern(lambda x, y, s=step, w=width: x % s < w))
            p.append(pattern(lambda x, y, s=step, w=width: (x + y) % s < w))
            p.append(pattern(lambda x, y, s=step, w=width: (x - y) % s < w))
    p.append(pattern(lambda x, y: y % 2 == 0))
    p.append(pattern(lambda x, y: x % 2 == 0))
    # Crossed hatches.
    for step in (8, 4):
        p.append(pattern(lambda x, y, s=step: y % s == 0 or x % s == 0))
        p.append(pattern(lambda x, y, s=step: (x + y) % s == 0 or (x - y) % s == 0))
        p.append(pattern(lambda x, y, s=step: y % s < 2 or x % s < 2))
        p.append(pattern(lambda x, y, s=step: (x + y) % s < 2 or (x - y) % s < 2))
    p.append(pattern(lambda x, y: y % 8 == 0 or (x + y) % 8 == 0))
    p.append(pattern(lambda x, y: x % 8 == 0 or (x - y) % 8 == 0))
    p.append(pattern(lambda x, y: y % 4 == 0 or (x + y) % 8 == 0))
    p.append(pattern(lambda x, y: x % 4 == 0 or (x - y) % 8 == 0))
    # Dots: square grids, staggered grids, bigger dots.
    for step in (8, 4, 2):
        p.append(pattern(lambda x, y, s=step: x % s == 0 and y % s == 0))
    p.append(pattern(lambda x, y: y % 4 == 0 and (x + (y // 4) * 4) % 8 == 0))
    p.append(pattern(lambda x, y: y % 4 == 0 and (x + (y // 4) * 2) % 4 == 0))
    p.append(pattern(lambda x, y: y % 2 == 0 and (x + y) % 4 == 0))
    p.append(pattern(lambda x, y: x % 8 < 2 and y % 8 < 2))
    p.append(pattern(lambda x, y: x % 4 < 2 and y % 4 < 2))
    p.append(pattern(lambda x, y: (x % 8 < 2 and y % 8 < 2) or ((x + 4) % 8 < 2 and (y + 4) % 8 < 2)))
    p.append(pattern(lambda x, y: abs(x - 3.5) + abs(y - 3.5) <= 2))
    p.append(pattern(lambda x, y: 2.5 <= math.hypot(x - 3.5, y - 3.5) <= 3.6))
    p.append(pattern(lambda x, y: math.hypot(x - 3.5, y - 3.5) <= 2.2))
    # Grey shades, from light to dark, by ordered dithering.
    for level in range(2, 64, 2):
        p.append(pattern(lambda x, y, l=level: BAYER[y][x] < l))
    # Building materials and technical fills.
    p.append(pattern(lambda x, y: y % 4 == 0 or (x % 8 == (0 if y % 8 < 4 else 4))))  # brick
    p.append(pattern(lambda x, y: y % 4 == 0 or (x % 4 == (0 if y % 8 < 4 else 2))))  # small brick
    p.append(pattern(lambda x, y: (x + y) % 8 == 0 or (x + y) % 8 == 2))  # concrete hatch
    p.append(pattern(lambda x, y: (x + y) % 8 == 0 or (x * 5 + y * 3) % 16 == 7))  # concrete
    p.append(pattern(lambda x, y: (x * 7 + y * 13 + x * y) % 11 == 0))  # sand
    p.append(pattern(lambda x, y: (x * 3 + y * 5 + x * y * 7) % 13 == 0))  # fine sand
    p.append(pattern(lambda x, y: y % 4 == 0 and x % 8 < 6))  # earth
    p.append(pattern(lambda x, y: (y % 4 == 0 and x % 8 < 6) or (y % 4 == 2 and x % 8 == 7)))  # soil
    p.append(pattern(lambda x, y: (y + [0, 1, 2, 1, 0, 1, 2, 1][x]) % 4 == 0))  # water waves
    p.append(pattern(lambda x, y: y == [0, 1, 2, 3, 3, 2, 1, 0][x] or y == 4 + [0, 1, 2, 3, 3, 2, 1, 0][x] - 4 * (x > 7)))  # zigzag
    p.append(pattern(lambda x, y: y % 4 == abs((x % 8) - 4) % 4))  # herringbone
    p.append(pattern(lambda x, y: (x + y) % 4 == 0 if (x // 4 + y // 4) % 2 == 0 else (x - y) % 4 == 0))  # basket
    p.append(pattern(lambda x, y: (x // 4 + y // 4) % 2 == 0))  # checker large
    p.append(pattern(lambda x, y: (x // 2 + y // 2) % 2 == 0))  # checker medium
    p.append(pattern(lambda x, y: (x + y) % 2 == 0))  # checker fine (50 %)
    p.append(pattern(lambda x, y: x % 4 == 0 and y % 2 == 0 or y % 4 == 0 and x % 2 == 0))  # grid dotted
    p.append(pattern(lambda x, y: (y % 8 == 0) or (x % 8 == 0 and y % 8 < 4)))  # tiles T
    p.append(pattern(lambda x, y: y % 8 == 0 or x % 8 == 0 or (x == y)))  # tiles diagonal
    p.append(pattern(lambda x, y: (x % 8 in (0, 7) or y % 8 in (0, 7))))  # thick grid
    p.append(pattern(lambda x, y: x % 8 == 3 or x % 8 == 4))  # columns
    p.append(pattern(lambda x, y: y % 8 == 3 or y % 8 == 4))  # rows
    p.append(pattern(lambda x, y: (x + y) % 8 in (0, 1, 2)))  # wide rising
    p.append(pattern(lambda x, y: (x - y) % 8 in (0, 1, 2)))  # wide falling
    p.append(pattern(lambda x, y: (x + 2 * y) % 8 == 0))  # flat rising
    p.append(pattern(lambda x, y: (x - 2 * y) % 8 == 0))  # flat falling
    p.append(pattern(lambda x, y: (2 * x + y) % 8 == 0))  # steep rising
    p.append(pattern(lambda x, y: (2 * x - y) % 8 == 0))  # steep falling
    p.append(pattern(lambda x, y: (x + y) % 8 == 0 or (x + y) % 8 == 4 and x % 2 == 0))  # insulation
    p.append(pattern(lambda x, y: y % 8 == 0 or (y % 8 == 4 and x % 2 == 0)))  # line and dotted
    p.append(pattern(lambda x, y: x % 8 == 0 or (x % 8 == 4 and y % 2 == 0)))
    p.append(pattern(lambda x, y: (x + y) % 8 == 0 or ((x + y) % 8 == 4 and (x - y) % 2 == 0)))
    p.append(pattern(lambda x, y: (x - y) % 8 == 0 or ((x - y) % 8 == 4 and (x + y) % 4 == 0)))
    p.append(pattern(lambda x, y: (y % 8 == 0 and x % 4 != 3)))  # dashed rows
    p.append(pattern(lambda x, y: (x % 8 == 0 and y % 4 != 3)))  # dashed columns
    p.append(pattern(lambda x, y: x % 4 == 0 and y % 4 == 0 or (x + 2) % 4 == 0 and (y + 2) % 4 == 0 or y % 8 == 0))
    p.append(pattern(lambda x, y: abs(x - 3.5) + abs(y - 3.5) in (3, 4)))  # diamonds
    p.append(pattern(lambda x, y: abs(x - 3.5) + abs(y - 3.5) >= 4))  # diamond grid
    p.append(pattern(lambda x, y: math.hypot(x - 3.5, y - 3.5) >= 3.6))  # round holes
    p.append(pattern(lambda x, y: (x % 4 == 0) != (y % 4 == 0)))  # crosses
    p.append(pattern(lambda x, y: (x % 8 == 4 and 2 <= y % 8 <= 6) or (y % 8 == 4 and 2 <= x % 8 <= 6)))  # plus
    p.append(pattern(lambda x, y: (x - y) % 8 == 0 and x % 8 < 4 or (x + y) % 8 == 0 and x % 8 >= 4))  # wood
    p.append(pattern(lambda x, y: BAYER[y][x] >= 60 or y % 8 == 0))  # line on grey
    # A pattern that came out the same as an earlier one is dropped; the few left to
    # fill the table are short dashes staggered row by row.
    unique = []
    for pat in p:
        if pat not in unique:
            unique.append(pat)
    p = unique[:112]
    for shift in range(64):
        if len(p) == 112:
            break
        extra = pattern(lambda x, y, s=shift: y % 4 == s // 16 and (x + (s % 16) * (y // 4)) % 8 < 3)
        if extra not in p:
            p.append(extra)
    assert len(p) == 112, len(p)
    assert len(set(p)) == 112, 'patterns must differ'
    return p


def layer_set_bitmap():
    """The pictures of the layer lists, 14 x 14 each, side by side at these left edges:
    0 hidden, 14 background, 28 shown, 42 the active layer, (56 free), 70 holds
    elements, 84 the active layer holding elements, 98 reserved for a module and empty,
    112 reserved and holding elements."""
    white, black, grey, light, red, green, blue = (255, 255, 255), (0, 0, 0), \
        (128, 128, 128), (200, 200, 200), (192, 0, 0), (0, 128, 0), (0, 0, 160)
    strip = [[white] * 126 for _ in range(14)]

    def eye(x0, iris, lid):
        for x in range(1, 13):
            h = rnd(3.5 * math.sin(math.pi * (x - 0.5) / 12))
            for y in (7 - h, 7 + h):
                strip[y][x0 + x] = lid
        for y in range(14):
            for x in range(14):
                if math.hypot(x - 6.5, y - 7) <= 2.0:
                    strip[y][x0 + x] = iris

    def arrow(x0):
        for y in range(2, 12):
            for x in range(min(y - 1, 12 - y)):
                strip[y][x0 + 4 + x] = green

    def square(x0, frame, fill):
        for y in range(3, 11):
            for x in range(3, 11):
                edge = y in (3, 10) or x in (3, 10)
                if edge and frame:
                    strip[y][x0 + x] = frame
                elif fill:
                    strip[y][x0 + x] = fill

    eye(0, grey, grey)
    for i in range(2, 12):
        strip[i][i] = red
        strip[i][i + 1] = red
    eye(14, light, grey)
    eye(28, black, black)
    arrow(42)
    square(70, None, black)
    arrow(84)
    for y in range(9, 13):
        for x in range(93, 97):
            strip[y][x] = black
    square(98, blue, None)
    square(112, blue, black)
    return strip


def keyboard_bitmap():
    """The on-screen keyboard button: a small keyboard, 24 x 16."""
    face, key, edge, dark = (192, 192, 192), (255, 255, 255), (128, 128, 128), (0, 0, 0)
    c = [[face] * 24 for _ in range(16)]
    for x in range(24):
        c[1][x] = c[14][x] = dark
    for y in range(1, 15):
        c[y][0] = c[y][23] = dark
    rows = [(3, 2, 7), (6, 3, 6), (9, 2, 7)]
    for y0, x0, n in rows:
        for k in range(n):
            for y in range(y0, y0 + 2):
                for x in range(x0 + k * 3, x0 + k * 3 + 2):
                    c[y][x] = key
            c[y0 + 2][x0 + k * 3] = c[y0 + 2][x0 + k * 3 + 1] = edge
    for x in range(6, 18):  # the space bar
        c[12][x] = key
    return c


def translation_state_bitmaps():
    """The translation state of a text, 16 x 16 each: a box with no entry (grey), not
    translated, translated, translated before and switched off (crossed out in red), and
    switched on now (blue, with a red point)."""
    white, black, grey, dark = (255, 255, 255), (0, 0, 0), (192, 192, 192), (128, 128, 128)
    green, blue, red = (0, 128, 0), (0, 0, 200), (220, 0, 0)
    tick = [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5)]

    def box(fill, frame):
        c = [[grey] * 16 for _ in range(16)]
        for y in range(1, 15):
            for x in range(1, 15):
                c[y][x] = frame if x in (1, 14) or y in (1, 14) else fill
        return c

    def ticked(c, colour):
        for x, y in tick:
            for d in range(2):
                c[y - d][x] = colour

    pics = {'CheckedNot': box(grey, dark), 'CheckedNo': box(white, black)}
    pics['Checked'] = box(white, black)
    ticked(pics['Checked'], green)
    pics['CheckedDel'] = box(white, black)
    ticked(pics['CheckedDel'], green)
    for k in range(3, 13):
        pics['CheckedDel'][k][k] = pics['CheckedDel'][k][15 - k] = red
    pics['CheckedNew'] = box(white, black)
    ticked(pics['CheckedNew'], blue)
    for y in range(3, 6):
        for x in range(10, 13):
            pics['CheckedNew'][y][x] = red
    return pics


def replace_states_bitmap():
    """The state strip of the replace list, four 16 x 16 frames: replaced but cut to the
    longest text (red exclamation mark), replaced (green tick), replaced by the user's own
    text (olive pencil stroke) and replacing forbidden (red cross)."""
    white, black, grey = (255, 255, 255), (0, 0, 0), (192, 192, 192)
    red, green, olive = (220, 0, 0), (0, 128, 0), (128, 128, 0)
    c = [[grey] * 64 for _ in range(16)]

    def box(k):
        for y in range(1, 15):
            for x in range(1, 15):
                c[y][16 * k + x] = black if x in (1, 14) or y in (1, 14) else white

    for k in range(4):
        box(k)
    for y in range(3, 10):
        c[y][7] = c[y][8] = red
    for y in range(11, 13):
        c[y][7] = c[y][8] = red
    for x, y in [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5)]:
        c[y][16 + x] = c[y - 1][16 + x] = green
    for k in range(3, 12):
        c[14 - k][32 + k] = c[15 - k][32 + k] = olive
    for k in range(4, 12):
        c[k][48 + k] = c[k][48 + 15 - k] = red
    return c


def replace_button_bitmaps():
    """The state button of the replace dialog, one picture per state: no replacement (an
    empty box), then the four frames of the list's state strip; the grey around the box
    becomes the button face."""
    face = (212, 208, 200)
    strip = replace_states_bitmap()
    pics = {}
    for k in range(5):
        frame = [[face] * 16 for _ in range(16)]
        for y in range(16):
            for x in range(16):
                if k == 0:
                    inside = 1 <= x <= 14 and 1 <= y <= 14
                    edge = x in (1, 14) or y in (1, 14)
                    if inside:
                        frame[y][x] = (0, 0, 0) if edge else (255, 255, 255)
                elif strip[y][16 * (k - 1) + x] != (192, 192, 192):
                    frame[y][x] = strip[y][16 * (k - 1) + x]
        pics['Replace%d' % k] = frame
    return pics


def arrow_bitmap():
    """The arrow of the replace dialog pointing from the searched text down to its
    replacement: dark blue on the button face, which the dialog adapts."""
    face, ink = (212, 208, 200), (0, 0, 128)
    c = [[face] * 16 for _ in range(16)]
    for y in range(1, 9):
        for x in range(6, 10):
            c[y][x] = ink
    for k in range(6):
        for x in range(2 + k, 14 - k):
            c[9 + k][x] = ink
    return c


def text_positions_bitmap():
    """The strip of the element lists: the nine text positions (63 x 13 each, the text
    drawn as a row of letter strokes with its reference point in red), the row button
    released and pushed (20 x 13) and the check box unticked and ticked (13 x 13)."""
    white, black, face, light, dark, red, ink = (255, 255, 255), (0, 0, 0), (212, 208, 200), \
        (240, 240, 240), (128, 128, 128), (220, 0, 0), (64, 64, 64)
    strip = [[white] * 633 for _ in range(13)]
    # The letters of a short text: strokes of two heights between x 12 and x 50.
    strokes = [(12, 3), (14, 5), (17, 5), (19, 3), (22, 5), (24, 5), (27, 5), (30, 3), (32, 5),
               (35, 5), (38, 3), (40, 5), (43, 5), (45, 5), (48, 3), (50, 5)]
    for pos in range(9):
        x0 = 63 * pos
        for x, h in strokes:
            for y in range(9 - h, 9):
                strip[y + 1][x0 + x] = ink
        for x in range(10, 53):  # the frame of the text
            strip[1][x0 + x] = strip[10][x0 + x] = light
        rx = x0 + (10, 31, 52)[pos % 3]
        ry = (1, 6, 10)[pos // 3]
        for y in range(ry - 1, ry + 2):
            for x in range(rx - 1, rx + 2):
                strip[min(12, max(0, y))][x] = red

    def button(x0, pushed):
        hi, lo = (dark, white) if pushed else (white, dark)
        for y in range(13):
            for x in range(x0, x0 + 20):
                strip[y][x] = face
        for x in range(x0, x0 + 20):
            strip[0][x] = hi
            strip[12][x] = lo
        for y in range(13):
            strip[y][x0] = hi
            strip[y][x0 + 19] = lo
        shift = 1 if pushed else 0
        for i in range(4):  # a small arrow to the right
            for y in range(6 - i, 7 + i):
                strip[y + shift][x0 + 11 - i + shift] = black

    button(567, False)
    button(587, True)
    for x0, ticked in ((607, False), (620, True)):
        for y in range(13):
            for x in range(x0, x0 + 13):
                edge = y in (0, 12) or x in (x0, x0 + 12)
                strip[y][x] = dark if edge else white
        if ticked:
            for x, y in ((3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)):
                for d in range(2):
                    strip[y - d][x0 + x] = black
    return strip


def check_bitmap():
    """The menu check mark: 13 x 13."""
    c = [[0] * 13 for _ in range(13)]
    mark = [(2, 6), (3, 7), (4, 8), (5, 9), (6, 8), (7, 7), (8, 6), (9, 5), (10, 4)]
    for x, y in mark:
        for d in range(3):
            if y - d >= 0:
                c[y - d][x] = 1
    return c


# --- pictures of the floating selection menus -----------------------------------------
# 16 x 16 on the light grey that the menu turns into its own colour; numbered by the
# entry ids that load their own picture.

MG, MK, MB, MR, MN, MW = (192, 192, 192), (0, 0, 0), (0, 0, 160), (200, 0, 0), (0, 128, 0), (255, 255, 255)


class Pic:
    def __init__(self):
        self.px = [[MG] * 16 for _ in range(16)]

    def dot(self, x, y, c=MK):
        if 0 <= x < 16 and 0 <= y < 16:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=MK, dashed=False):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            if dashed and (i // 2) % 2:
                continue
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def poly(self, pts, c=MK, closed=False):
        for a, b in zip(pts, pts[1:] + (pts[:1] if closed else [])):
            self.line(a[0], a[1], b[0], b[1], c)

    def box(self, x0, y0, x1, y1, c=MK, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge or fill:
                    self.dot(x, y, c if edge else fill)

    def grip(self, x, y, c=MR):
        self.box(x - 1, y - 1, x + 1, y + 1, c, c)

    def ellipse(self, cx, cy, rx, ry, c=MK, start=0, end=360, fill=None):
        if fill:
            for y in range(16):
                for x in range(16):
                    if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
                        if start <= a <= end or end - start >= 360:
                            self.dot(x, y, fill)
        steps = 96
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            self.dot(round(cx + rx * math.cos(a)), round(cy - ry * math.sin(a)), c)

    def letter_a(self, x, y, c=MK):
        self.line(x, y + 6, x + 3, y, c)
        self.line(x + 3, y, x + 6, y + 6, c)
        self.line(x + 1, y + 4, x + 5, y + 4, c)

    def arrow(self, x0, y0, x1, y1, c=MB):
        self.line(x0, y0, x1, y1, c)
        dx, dy = x1 - x0, y1 - y0
        n = max(math.hypot(dx, dy), 1)
        ux, uy = dx / n, dy / n
        for s in (1, -1):
            self.line(x1, y1, round(x1 - 3 * ux + s * 2 * uy), round(y1 - 3 * uy - s * 2 * ux), c)

    def cross(self, x, y, r=2, c=MR):
        self.line(x - r, y - r, x + r, y + r, c)
        self.line(x - r, y + r, x + r, y - r, c)


LINE = [(1, 13), (6, 4), (10, 11), (14, 3)]


def floating_pictures():
    pics = {}

    def pic(number):
        def make(f):
            p = Pic()
            f(p)
            pics[number] = p.px
            return f
        return make

    @pic(8019)
    def _(p):
        p.box(1, 2, 14, 13, MB)
        p.ellipse(6, 8, 3, 3)
        p.line(9, 11, 13, 5)

    @pic(8020)
    def _(p):
        p.box(1, 1, 10, 10, MB)
        p.line(3, 7, 8, 3)
        p.arrow(12, 4, 12, 14, MN)

    @pic(8024)
    def _(p):
        p.poly(LINE)
        p.cross(6, 4, 2)

    @pic(8025)
    def _(p):
        p.poly([(1, 13), (4, 9), (10, 11), (14, 3)])
        p.grip(4, 9)
        p.arrow(5, 8, 8, 3)

    @pic(8026)
    def _(p):
        p.poly(LINE)
        p.grip(6, 4, MR)
        p.grip(3, 9, MN)

    @pic(8027)
    def _(p):
        p.poly(LINE)
        p.grip(6, 4, MR)
        p.grip(8, 8, MN)

    @pic(8028)
    def _(p):
        p.poly(LINE[:3])
        p.line(10, 11, 14, 5, MN, dashed=True)
        p.grip(10, 11)

    @pic(8029)
    def _(p):
        p.poly([(2, 13), (8, 2), (14, 13)])
        p.line(14, 13, 2, 13, MN)

    @pic(8030)
    def _(p):
        for y in range(3, 14):
            half = (y - 2) * 6 // 11
            p.line(8 - half, y, 8 + half, y, MB)
        p.poly([(2, 13), (8, 2), (14, 13)], closed=True)

    @pic(8031)
    def _(p):
        p.line(1, 12, 8, 12)
        p.ellipse(8, 8, 4, 4, MN, -90, 90)
        p.grip(8, 12)

    @pic(8032)
    def _(p):
        p.line(2, 14, 2, 7)
        p.line(7, 2, 14, 2)
        p.ellipse(7, 7, 5, 5, MN, 90, 180)

    for number, grip_at in ((8042, None), (8043, 0), (8044, 180)):
        @pic(number)
        def _(p, grip_at=grip_at, number=number):
            p.ellipse(8, 10, 6, 6, MK, 0, 180)
            if grip_at is None:
                p.line(8, 10, 12, 6, MR)
                p.grip(12, 6)
            else:
                p.grip(14 if grip_at == 0 else 2, 10)

    @pic(8045)
    def _(p):
        p.ellipse(8, 11, 6, 6, MK, 0, 180, fill=MB)

    @pic(8046)
    def _(p):
        p.ellipse(7, 10, 5, 5, MK, 0, 180)
        p.line(12, 14, 12, 1, MN)
        p.grip(12, 10)

    @pic(8054)
    def _(p):
        p.poly([(2, 13), (8, 2), (14, 13)], closed=True)

    @pic(8055)
    def _(p):
        p.ellipse(8, 11, 6, 6, MK, 0, 180)

    @pic(8065)
    def _(p):
        p.letter_a(4, 3)
        p.grip(4, 12)

    @pic(8066)
    def _(p):
        p.letter_a(1, 2)
        p.grip(1, 11)
        p.arrow(3, 12, 14, 12)

    @pic(8074)
    def _(p):
        p.ellipse(5, 8, 3, 3, MB)
        p.arrow(9, 8, 13, 8, MK)
        p.cross(13, 4, 1, MK)

    @pic(8081)
    def _(p):
        p.line(8, 3, 8, 13)
        p.line(3, 8, 13, 8)
        p.grip(8, 8, MB)

    @pic(8084)
    def _(p):
        p.line(3, 3, 3, 7)
        p.line(1, 5, 5, 5)
        p.arrow(6, 8, 9, 8, MK)
        p.ellipse(11, 11, 3, 3, MB)

    @pic(8102)
    def _(p):
        p.ellipse(8, 8, 7, 4)
        p.line(8, 8, 15, 8, MR)
        p.grip(14, 8)

    @pic(8103)
    def _(p):
        p.ellipse(8, 8, 7, 4)
        p.line(8, 8, 8, 4, MR)
        p.grip(8, 4)

    @pic(8104)
    def _(p):
        p.ellipse(8, 9, 7, 4, MK, 0, 200)
        p.grip(15, 9)

    @pic(8105)
    def _(p):
        p.ellipse(8, 9, 7, 4, MK, 0, 200)
        p.grip(1, 10)

    @pic(8106)
    def _(p):
        p.ellipse(8, 8, 7, 4, MK, fill=MB)

    @pic(8107)
    def _(p):
        p.ellipse(8, 8, 7, 4)

    @pic(8203)
    def _(p):
        p.box(1, 2, 12, 13, MB)
        for y in (5, 8, 11):
            p.line(3, y, 10, y)
        p.grip(12, 13)
        p.arrow(13, 14, 15, 15, MR)

    for number, mark in ((8206, 'take'), (8207, 'give'), (8208, None)):
        @pic(number)
        def _(p, mark=mark):
            p.line(1, 4, 1, 14)
            p.line(14, 4, 14, 14)
            p.arrow(7, 9, 2, 9, MK)
            p.arrow(8, 9, 13, 9, MK)
            if mark == 'take':
                p.arrow(7, 1, 7, 6, MN)
            elif mark == 'give':
                p.line(5, 3, 9, 3, MN)
                p.line(7, 1, 7, 5, MN)
            else:
                p.box(4, 1, 10, 5, MB)

    for number, on in ((8217, True), (8218, False)):
        @pic(number)
        def _(p, on=on):
            p.box(1, 3, 14, 13, MK, MW)
            p.line(1, 4, 14, 4, MB)
            p.line(1, 5, 14, 5, MB)
            if on:
                for x, y in ((4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7)):
                    p.dot(x, y, MN)
                    p.dot(x, y - 1, MN)
            else:
                p.cross(8, 9, 3)
    return pics


def generator_main(write, shipped):
    """The command line of a picture generator: write the pictures into the folder given
    (the shipped folder by default), or with --check compare a fresh set with the
    shipped one; 1 when they differ."""
    import filecmp
    import tempfile
    if len(sys.argv) > 1 and sys.argv[1] == '--check':
        with tempfile.TemporaryDirectory() as fresh:
            write(fresh)
            names = sorted(os.listdir(fresh))
            match, mismatch, errors = filecmp.cmpfiles(fresh, shipped, names, shallow=False)
            if mismatch or errors:
                print('differ from their generator:', mismatch + errors)
                return 1
        return 0
    write(sys.argv[1] if len(sys.argv) > 1 else shipped)
    return 0


def main():
    os.makedirs(OUT, exist_ok=True)
    cursors()
    icons()
    root_icons()
    for i, pat in enumerate(brush_patterns(), 1):
        write_mono_bmp('Brush%d.bmp' % i, [list(r) for r in pat])
    write_mono_bmp('Check.bmp', check_bitmap())
    write_colour_bmp('LayerSet.bmp', layer_set_bitmap())
    write_colour_bmp('KeyBoard.bmp', keyboard_bitmap())
    for name, px in sorted(translation_state_bitmaps().items()):
        write_colour_bmp(name + '.bmp', px)
    write_colour_bmp('TextPozitions.bmp', text_positions_bitmap())
    write_colour_bmp('Replace.bmp', replace_states_bitmap())
    for name, px in sorted(replace_button_bitmaps().items()):
        write_colour_bmp(name + '.bmp', px)
    write_colour_bmp('Arrow.bmp', arrow_bitmap())
    for number, px in sorted(floating_pictures().items()):
        write_colour_bmp('Menu%d.bmp' % number, px)


if __name__ == '__main__':
    main()
