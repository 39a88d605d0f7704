#!/usr/bin/env python3
"""Draws the pictures of the electrical toolbars' buttons (16 x 15 pixels, 24-bit, on
the light grey that the toolbar control takes as transparent) and writes them as .bmp
files into images/ beside the resource script. The file, print and undo pictures are
the base toolbar's (resources/ToolBars/make_images.py); the module pictures are drawn
here. The output is the same at every run; run it again after a change here and commit
the files with the script.

    python3 make_images.py [folder]
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    'base_toolbar_images', os.path.join(HERE, '..', 'ToolBars', 'make_images.py'))
base = importlib.util.module_from_spec(_spec)
_argv, sys.argv = sys.argv, sys.argv[:1]
_spec.loader.exec_module(base)
sys.argv = _argv
base.OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, 'images')

Picture = base.Picture
BLACK, WHITE, BLUE, RED, GREEN, YELLOW, DARK = (base.BLACK, base.WHITE, base.BLUE, base.RED,
                                                base.GREEN, base.YELLOW, base.DARK)


def sheet():
    """A drawing sheet with its title block, the ground of the plan modules."""
    p = Picture()
    p.box(1, 0, 14, 14, BLACK, WHITE)
    p.line(9, 11, 13, 11, DARK)
    p.line(9, 11, 9, 13, DARK)
    return p


def project():        # 32100: a folder of projects
    p = Picture()
    p.box(0, 4, 15, 14, BLACK, YELLOW)
    p.box(1, 2, 6, 4, BLACK, YELLOW)
    p.line(2, 7, 13, 7, DARK)
    return p


def settings():       # 32101: a spanner over a slider
    p = Picture()
    p.line(1, 12, 14, 12, DARK)
    p.box(9, 10, 11, 14, BLACK, BLUE)
    p.line(2, 9, 8, 3, BLACK)
    p.line(3, 9, 9, 3, BLACK)
    p.ellipse(10, 3, 2, 2, BLACK)
    return p


def documentation():  # 32102: a printed stack
    p = Picture()
    p.box(3, 0, 14, 10, BLACK, WHITE)
    p.box(1, 3, 12, 14, BLACK, WHITE)
    for y in (6, 8, 10, 12):
        p.line(3, y, 10, y, BLUE)
    return p


def analysis():       # 32103: a magnifier over a sheet
    p = sheet()
    p.ellipse(6, 6, 3, 3, BLUE)
    p.line(8, 9, 12, 13, BLACK)
    p.line(9, 9, 13, 13, BLACK)
    return p


def register():       # 32104: a list of plans
    p = sheet()
    for y in (2, 4, 6, 8):
        p.line(3, y, 4, y, RED)
        p.line(6, y, 12, y, BLACK)
    return p


def cover():          # 32105: a cover page with a device frame
    p = sheet()
    p.box(3, 2, 12, 8, BLUE)
    p.line(5, 5, 10, 5, BLUE)
    return p


def circuit():        # 32106: a contact and a coil between two rails
    p = sheet()
    p.line(3, 2, 3, 10, BLACK)
    p.line(12, 2, 12, 10, BLACK)
    p.line(3, 4, 6, 4, BLACK)
    p.line(6, 4, 8, 2, RED)
    p.line(8, 4, 12, 4, BLACK)
    p.line(3, 8, 6, 8, BLACK)
    p.box(6, 7, 9, 9, RED)
    p.line(9, 8, 12, 8, BLACK)
    return p


def chart():          # 32107: bars of a chart
    p = sheet()
    p.box(3, 6, 4, 10, BLUE, BLUE)
    p.box(6, 3, 7, 10, RED, RED)
    p.box(9, 5, 10, 10, GREEN, GREEN)
    return p


def cabinet():        # 32108: a cabinet with two doors
    p = Picture()
    p.box(2, 0, 13, 14, BLACK, (200, 200, 210))
    p.line(7, 1, 7, 13, BLACK)
    p.line(5, 6, 5, 8, BLACK)
    p.line(9, 6, 9, 8, BLACK)
    return p


def fitting():        # 32109: a floor plan with a socket
    p = sheet()
    p.box(3, 2, 12, 9, BLACK)
    p.ellipse(7, 5, 2, 2, RED)
    return p


def single_line():    # 32110: a bus bar with a transformer below
    p = sheet()
    p.line(2, 2, 13, 2, RED)
    p.line(7, 2, 7, 4, BLACK)
    p.ellipse(7, 6, 2, 2, BLACK)
    p.ellipse(7, 8, 2, 2, BLACK)
    return p


def general():        # 32111: a pencil over a sheet
    p = sheet()
    p.line(3, 10, 11, 2, BLACK)
    p.line(4, 10, 12, 2, YELLOW)
    p.dot(3, 11, RED)
    return p


def cable_list():     # 32112: a cable drum
    p = Picture()
    p.ellipse(7, 7, 6, 6, BLACK)
    p.ellipse(7, 7, 2, 2, DARK)
    p.line(13, 7, 15, 12, BLUE)
    return p


def materials():      # 32113: a list with a coin
    p = sheet()
    for y in (2, 4, 6):
        p.line(3, y, 11, y, BLACK)
    p.ellipse(6, 9, 2, 2, YELLOW)
    return p


def dbase():          # 32114: a table
    p = Picture()
    p.box(0, 1, 15, 13, BLACK, WHITE)
    p.line(1, 4, 14, 4, BLUE)
    for x in (5, 10):
        p.line(x, 2, x, 12, DARK)
    for y in (7, 10):
        p.line(1, y, 14, y, DARK)
    return p


def database_list():  # 32115: a data cylinder
    p = Picture()
    p.box(3, 3, 12, 12, BLACK, (180, 200, 240))
    p.ellipse(7, 3, 4, 1, BLACK)
    p.ellipse(7, 12, 4, 1, BLACK)
    return p


def stamp():          # 32116: a title block
    p = Picture()
    p.box(0, 4, 15, 13, BLACK, WHITE)
    p.line(1, 7, 14, 7, BLACK)
    p.line(1, 10, 14, 10, BLACK)
    p.line(6, 5, 6, 12, BLACK)
    return p


def catalogue():      # 32117: a book
    p = Picture()
    p.box(2, 1, 13, 14, BLACK, (40, 90, 160))
    p.line(4, 1, 4, 14, WHITE)
    p.line(7, 5, 11, 5, WHITE)
    return p


def cable_run():      # 32119: a cable along a tray
    p = sheet()
    p.line(2, 9, 13, 9, DARK)
    p.line(3, 3, 6, 8, BLUE)
    p.line(6, 8, 12, 8, BLUE)
    return p


def station_bus():    # 32120: devices on a ring
    p = Picture()
    p.ellipse(7, 7, 5, 5, GREEN)
    for x, y in ((7, 2), (2, 7), (12, 7), (7, 12)):
        p.box(x - 1, y - 1, x + 1, y + 1, BLACK, BLUE)
    return p


PICTURES = [
    ('project.bmp', project), ('settings.bmp', settings), ('documentation.bmp', documentation),
    ('analysis.bmp', analysis), ('register.bmp', register), ('cover.bmp', cover),
    ('circuit.bmp', circuit), ('chart.bmp', chart), ('cabinet.bmp', cabinet),
    ('fitting.bmp', fitting), ('single_line.bmp', single_line), ('general.bmp', general),
    ('cable_list.bmp', cable_list), ('materials.bmp', materials), ('dbase.bmp', dbase),
    ('database_list.bmp', database_list), ('stamp.bmp', stamp), ('catalogue.bmp', catalogue),
    ('cable_run.bmp', cable_run), ('station_bus.bmp', station_bus),
    ('open.bmp', base.picture_open), ('save.bmp', base.picture_save),
    ('print.bmp', base.picture_print), ('undo.bmp', lambda: base.picture_turn(True)),
    ('redo.bmp', lambda: base.picture_turn(False)),
]

if __name__ == '__main__':
    os.makedirs(base.OUT, exist_ok=True)
    for name, make in PICTURES:
        make().write(name)
