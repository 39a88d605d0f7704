"""The graphic base's picture writer (Drawcore32/make_images.py), loaded for the picture
scripts of the other resource libraries: its file writers and drawing helpers, without
letting it read the calling script's command line."""
import importlib.util
import os
import sys

sys.dont_write_bytecode = True


def load():
    found = importlib.util.spec_from_file_location(
        'base_images', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'Drawcore32', 'make_images.py'))
    base = importlib.util.module_from_spec(found)
    argv, sys.argv = sys.argv, sys.argv[:1]
    try:
        found.loader.exec_module(base)
    finally:
        sys.argv = argv
    return base


class Picture:
    """A small picture of w x h pixels on its background colour, drawn with dots clipped
    to it, one-pixel lines and open or closed polygons; the scripts add their own
    shapes and writers."""

    def __init__(self, w, h, background):
        self.w, self.h = w, h
        self.px = [[background] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def poly(self, points, c, closed=False):
        for a, b in zip(points, points[1:] + (points[:1] if closed else [])):
            self.line(*a, *b, c)
