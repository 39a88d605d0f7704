#!/usr/bin/env python3
"""Draws the electrical shell's own pictures and writes them into images/ beside the
resource script: the bitmap "PageChanged" (the 10 x 10 mark of a page whose drawing
differs from its earlier state: a red triangle with a white "!", a 24-bit .bmp) and the
10 x 10 sort icons of list column titles (no order: a small grey diamond; ascending: a
dark triangle pointing up; descending: pointing down). The cursors and
the icons of the message box are the graphic base's (resources/Drawcore32/images). The
output is the same at every run; run it again after a change here and commit the file.

    python3 make_images.py [folder]
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    'base_images', os.path.join(HERE, '..', 'Drawcore32', 'make_images.py'))
base = importlib.util.module_from_spec(_spec)
_argv, sys.argv = sys.argv, sys.argv[:1]
_spec.loader.exec_module(base)
sys.argv = _argv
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


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    base.write_colour_bmp('PageChanged.bmp', page_changed())
    for kind, name in enumerate(('ButtonNoSortIco', 'ButtonUpIco', 'ButtonDownIco')):
        base.write_colour_icon(name + '.ico', sort_icon(kind), W)
