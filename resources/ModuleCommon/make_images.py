#!/usr/bin/env python3
"""Draws the pictures of the shared module library's dialogs and writes them as .bmp
files into images/ beside the resource script:
- the 16 x 16 tool bar images of the technical plan dialogs' page preview (page choice,
  previous and next page, layers, whole drawing, zoom and the four view moves);
- the six 16 x 16 bitmaps "FieldGroup0" to "FieldGroup5" of the field group window's
  rows. 0 and 1: every field group of the project (three stacked blue folders; 1 on the
  selection colour of its row); 2 and 3: one field group (a yellow folder; 3 on the
  selection colour); 4 and 5: the fields without a group (three loose red field boxes;
  5 on the selection colour);
- the twelve 20 x 20 pictures of the logical terminal symbol buttons of the terminal
  selection: "LogTerminalVerN", "LogTerminalVerR", "LogTerminalHorN" and
  "LogTerminalHorR" (a terminal on a vertical or a horizontal wire, its clamp mark on
  the one side or, reversed, on the other), each pressed (blue on white), released
  (the name with its last letter doubled: black on the face) and unavailable (the name
  with "h": grey on the face);
- the two 20 x 20 pictures "LogTerminalDel" and "FitTerminalDel" of the terminal type
  editor's buttons that take a type's logical or fitting symbol away: the terminal on
  its wire, or the fitting terminal's block, crossed out in red;
- the strip "CopyMarks" of the plan copy's page rows, three 16 x 16 images side by
  side: a page not marked (an empty box), marked for the copy (a ticked box) and copied
  (a green tick in a green box).
- the strip "TableState" of the main apparatus list's rows, five 16 x 16 images side by
  side: 0 and 2 empty, 1 an apparatus of another group (a grey filled box), 3 one
  without a group (an empty box) and 4 one of the group being assigned (a box ticked
  in blue);
- the 32 x 32 icon "ArrowsIco" of the head line buttons: a line of text with a blue
  arrow pointing at it from above and one from below.
The output is the same at every run; run it again after a change here and commit the
files with the script.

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

FACE = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 160)
GREY = (128, 128, 128)
YELLOW = (255, 255, 0)
GREEN = (0, 128, 0)
RED = (192, 0, 0)
SIZE = 16


def canvas():
    return [[FACE] * SIZE for _ in range(SIZE)]


def rect(img, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                img[y][x] = colour
            elif fill is not None:
                img[y][x] = fill


def line(img, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i // steps if steps else x0
        y = y0 + (y1 - y0) * i // steps if steps else y0
        img[y][x] = colour


def page(img, x0=3, y0=1, x1=12, y1=14):
    """A sheet with a folded upper right corner."""
    rect(img, x0, y0, x1, y1, BLACK, WHITE)
    for i in range(3):
        for j in range(3 - i):
            img[y0 + i][x1 - j] = FACE
    line(img, x1 - 3, y0, x1 - 3, y0 + 3, BLACK)
    line(img, x1 - 3, y0 + 3, x1, y0 + 3, BLACK)
    img[y0][x1 - 3] = BLACK


def triangle(img, direction, colour=BLUE):
    """A filled arrow head pointing left, right, up or down in the middle of the image."""
    for i in range(6):
        for j in range(-i, i + 1):
            if direction == 'right':
                img[7 + j][5 + (5 - i)] = colour
            elif direction == 'left':
                img[7 + j][5 + i] = colour
            elif direction == 'down':
                img[5 + (5 - i)][7 + j] = colour
            else:
                img[5 + i][7 + j] = colour


def arrow(img, direction):
    """A shaft with its head, for the view moves."""
    triangle(img, direction, GREEN)
    if direction in ('left', 'right'):
        x0, x1 = (9, 14) if direction == 'left' else (1, 6)
        rect(img, x0, 6, x1, 8, GREEN, GREEN)
    else:
        y0, y1 = (9, 14) if direction == 'up' else (1, 6)
        rect(img, 6, y0, 8, y1, GREEN, GREEN)


def magnifier(img, plus):
    for y in range(SIZE):
        for x in range(SIZE):
            d = (x - 6) ** 2 + (y - 6) ** 2
            if 16 <= d <= 26:
                img[y][x] = BLACK
            elif d < 16:
                img[y][x] = WHITE
    for i in range(4):
        img[10 + i][10 + i] = BLACK
        img[11 + i][10 + i] = BLACK
        img[10 + i][11 + i] = BLACK
    line(img, 4, 6, 8, 6, RED)
    if plus:
        line(img, 6, 4, 6, 8, RED)


def images():
    out = {}
    img = canvas()
    page(img)
    for y in (5, 7, 9, 11):
        line(img, 5, y, 10, y, GREY)
    out['Page1105.bmp'] = img

    img = canvas()
    triangle(img, 'left')
    out['Page1106.bmp'] = img

    img = canvas()
    triangle(img, 'right')
    out['Page1107.bmp'] = img

    img = canvas()
    for k, colour in enumerate((YELLOW, GREEN, BLUE)):
        y = 3 + 4 * k
        for i in range(4):
            line(img, 4 - i + 2, y + i, 13 - i, y + i, colour)
        line(img, 6, y, 13, y, BLACK)
        line(img, 3, y + 3, 10, y + 3, BLACK)
    out['Page1108.bmp'] = img

    img = canvas()
    rect(img, 1, 2, 14, 13, BLACK, WHITE)
    rect(img, 4, 5, 11, 10, BLUE)
    out['View701.bmp'] = img

    img = canvas()
    magnifier(img, True)
    out['View704.bmp'] = img

    img = canvas()
    magnifier(img, False)
    out['View705.bmp'] = img

    for number, direction in ((710, 'up'), (712, 'left'), (713, 'right'), (715, 'down')):
        img = canvas()
        arrow(img, direction)
        out['View%d.bmp' % number] = img
    pictures = (all_groups(WINDOW), all_groups(ORANGE_ROW), one_group(WINDOW), one_group(BLUE_ROW),
                without_group(WINDOW), without_group(ORANGE_ROW))
    for number, picture in enumerate(pictures):
        out['FieldGroup%i.bmp' % number] = picture
    out['CopyMarks.bmp'] = copy_marks()
    out['TableState.bmp'] = table_states()
    return out


S = 16
WINDOW = (255, 255, 255)
# The selection backgrounds of the rows (Windows colours 0xFF7800 and 0x7F0000 as RGB).
ORANGE_ROW = (0x00, 0x78, 0xFF)
BLUE_ROW = (0x00, 0x00, 0x7F)
FOLDER_BLUE, BLUE_EDGE = (70, 120, 220), (20, 40, 120)
FOLDER_YELLOW, YELLOW_EDGE = (250, 210, 90), (150, 110, 20)
BOX_RED, RED_EDGE = (230, 70, 60), (120, 20, 20)


def folder(px, x0, y0, w, h, fill, edge):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            border = y in (y0, y0 + h - 1) or x in (x0, x0 + w - 1)
            px[y][x] = edge if border else fill
    # The tab on the top left.
    for x in range(x0, x0 + w // 2):
        px[y0 - 1][x] = edge


def box(px, x0, y0, w, h, fill, edge):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            px[y][x] = edge if y in (y0, y0 + h - 1) or x in (x0, x0 + w - 1) else fill


def all_groups(back):
    px = [[back] * S for _ in range(S)]
    for i in range(3):
        folder(px, 1 + 2 * i, 3 + 3 * i, 10, 6, FOLDER_BLUE, BLUE_EDGE)
    return px


def one_group(back):
    px = [[back] * S for _ in range(S)]
    folder(px, 1, 4, 14, 10, FOLDER_YELLOW, YELLOW_EDGE)
    return px


def without_group(back):
    px = [[back] * S for _ in range(S)]
    for x0, y0 in ((1, 2), (8, 5), (3, 9)):
        box(px, x0, y0, 6, 5, BOX_RED, RED_EDGE)
    return px



TICK_GREEN, GREEN_BOX = (0, 128, 0), (200, 240, 200)


def copy_marks():
    px = [[WINDOW] * (3 * S) for _ in range(S)]
    tick = [(4, 8), (5, 9), (6, 10), (7, 11), (8, 10), (9, 9), (10, 8), (11, 7), (12, 6), (13, 5)]
    for image, (fill, ink) in enumerate(((WINDOW, None), (WINDOW, BLACK), (GREEN_BOX, TICK_GREEN))):
        x0 = image * S
        for y in range(2, 14):
            for x in range(2, 14):
                px[y][x0 + x] = GREY if y in (2, 13) or x in (2, 13) else fill
        if ink:
            for x, y in tick:
                px[y][x0 + x] = ink
                px[y - 1][x0 + x] = ink
    return px


def table_states():
    px = [[WINDOW] * (5 * S) for _ in range(S)]
    tick = [(4, 8), (5, 9), (6, 10), (7, 11), (8, 10), (9, 9), (10, 8), (11, 7), (12, 6), (13, 5)]
    for image, fill, ink in ((1, (208, 208, 208), None), (3, WINDOW, None), (4, WINDOW, BLUE)):
        x0 = image * S
        for y in range(3, 13):
            for x in range(3, 13):
                px[y][x0 + x] = GREY if y in (3, 12) or x in (3, 12) else fill
        if ink:
            for x, y in tick:
                px[y][x0 + x] = ink
                px[y - 1][x0 + x] = ink
    return px


# Icon palette indices of the graphic base's writer.
I_BLACK, I_BLUE = 0, 4


def arrows_icon():
    """A line of text, a blue arrow pointing down at it from above and one up from below."""
    p = [[None] * 32 for _ in range(32)]
    for x in range(4, 28):
        for y in (15, 16):
            p[y][x] = I_BLACK
    for top, step in ((2, 1), (29, -1)):
        for k in range(9):
            y = top + step * k
            for x in (15, 16):
                p[y][x] = I_BLUE
        for k in range(5):
            y = top + step * (8 - k)
            for x in range(15 - k, 17 + k):
                p[y][x] = I_BLUE
    return p


def logical_terminal(horizontal, reversed_, ink, back):
    n = 20
    img = [[back] * n for _ in range(n)]
    c = n // 2
    if horizontal:
        line(img, 1, c, n - 2, c, ink)
    else:
        line(img, c, 1, c, n - 2, ink)
    # The terminal: a small ring on the wire.
    for y in range(c - 3, c + 4):
        for x in range(c - 3, c + 4):
            d = (x - c) ** 2 + (y - c) ** 2
            if 5 <= d <= 10:
                img[y][x] = ink
            elif d < 5:
                img[y][x] = back
    # The clamp mark beside the ring.
    side = -1 if reversed_ else 1
    for k in range(4, 8):
        if horizontal:
            img[c - side * k][c - 2] = ink
            img[c - side * k][c + 2] = ink
            if k == 7:
                line(img, c - 2, c - side * k, c + 2, c - side * k, ink)
        else:
            img[c - 2][c + side * k] = ink
            img[c + 2][c + side * k] = ink
            if k == 7:
                line(img, c + side * k, c - 2, c + side * k, c + 2, ink)
    return img


def logical_terminals():
    out = {}
    for name, horizontal, reversed_ in (('LogTerminalVerN', False, False), ('LogTerminalVerR', False, True),
                                        ('LogTerminalHorN', True, False), ('LogTerminalHorR', True, True)):
        out[name + '.bmp'] = logical_terminal(horizontal, reversed_, BLUE, WHITE)
        out[name + name[-1].lower() + '.bmp'] = logical_terminal(horizontal, reversed_, BLACK, FACE)
        out[name + 'h.bmp'] = logical_terminal(horizontal, reversed_, GREY, FACE)
    return out


def crossed(img):
    n = len(img)
    for k in range(3, n - 3):
        for d in (0, 1):
            if k + d < n - 3:
                img[k][k + d] = RED
                img[k][n - 1 - k - d] = RED
    return img


def terminal_deletes():
    fitting = [[FACE] * 20 for _ in range(20)]
    # The fitting terminal: a narrow block on its rail with its two screw heads.
    line(fitting, 1, 10, 18, 10, BLACK)
    rect(fitting, 7, 3, 12, 16, BLACK, WHITE)
    rect(fitting, 8, 5, 11, 7, BLACK)
    rect(fitting, 8, 12, 11, 14, BLACK)
    return {'LogTerminalDel.bmp': crossed(logical_terminal(False, False, BLACK, FACE)),
            'FitTerminalDel.bmp': crossed(fitting)}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, img in sorted(terminal_deletes().items()):
        base.write_colour_bmp(name, img)
    for name, img in sorted(images().items()):
        base.write_colour_bmp(name, img)
    for name, img in sorted(logical_terminals().items()):
        base.write_colour_bmp(name, img)
    base.write_colour_icon('ArrowsIco.ico', arrows_icon())


if __name__ == '__main__':
    main()
