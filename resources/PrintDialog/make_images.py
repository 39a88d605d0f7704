#!/usr/bin/env python3
"""Draws the pictures of the print dialog's preview toolbar that are its own and writes
them as .bmp files into images/ beside the resource script (16 x 15, 24-bit, on the
light grey that the toolbar control takes as transparent), by bitmap id:
- 1001 "paper_place", the mouse places the paper: a sheet with a four-way arrow on it;
- 1002 "view_move", the mouse moves the view: a magnifying glass over a sheet;
- 1003 "old_size", the view and the values the dialog started with: a sheet with a
  small frame drawn with dashes in its corner;
- 1004 "work_size", the drawing window's view: a window frame with its blue title bar
  around a sheet.
The zoom and pan pictures are the module library's view pictures (ModuleCommon).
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

found = importlib.util.spec_from_file_location('circuit_images', os.path.join(HERE, '..', 'Wirograph', 'make_images.py'))
circuit = importlib.util.module_from_spec(found)
found.loader.exec_module(circuit)

Grid = circuit.Grid
FACE, INK, PAPER = circuit.FACE, circuit.INK, circuit.PAPER
RED = (200, 0, 0)
BLUE = (0, 0, 160)
GLASS = (160, 200, 255)


def sheet(g, x0=2, y0=1, x1=13, y1=13):
    g.frame(x0, y0, x1, y1, INK, PAPER)


def paper_place():
    g = Grid(16, 15)
    sheet(g)
    g.segment(4, 7, 11, 7, RED)
    g.segment(7, 3, 7, 11, RED)
    for d in (1, 2):
        g.segment(4 + d, 7 - d, 4 + d, 7 + d, RED)
        g.segment(11 - d, 7 - d, 11 - d, 7 + d, RED)
        g.segment(7 - d, 3 + d, 7 + d, 3 + d, RED)
        g.segment(7 - d, 11 - d, 7 + d, 11 - d, RED)
    return g


def view_move():
    g = Grid(16, 15)
    sheet(g, 0, 0, 10, 11)
    g.disc(6, 6, 4, INK)
    g.disc(6, 6, 3, GLASS)
    g.segment(9, 9, 14, 14, INK, 2)
    return g


def old_size():
    g = Grid(16, 15)
    sheet(g)
    for x in range(4, 10, 2):
        g.put(x, 4, RED)
        g.put(x, 10, RED)
    for y in range(4, 11, 2):
        g.put(4, y, RED)
        g.put(9, y, RED)
    return g


def work_size():
    g = Grid(16, 15)
    g.frame(0, 0, 15, 14, INK, FACE)
    g.segment(1, 1, 14, 1, BLUE)
    g.segment(1, 2, 14, 2, BLUE)
    sheet(g, 3, 4, 12, 12)
    return g


PICTURES = [(1001, 'paper_place', paper_place), (1002, 'view_move', view_move), (1003, 'old_size', old_size),
            (1004, 'work_size', work_size)]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    base.OUT = folder
    for _, name, draw in PICTURES:
        base.write_colour_bmp(name + '.bmp', draw().rows(FACE))


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
