#!/usr/bin/env python3
"""Draws the two icons of the entry template buttons of the single-line device dialogs
and writes them into images/ beside the resource scripts:
- LoadSablonIco (button 4006, the current text settings stored as a template): a white
  template card with a designation text "A" and a red arrow going down into it;
- SaveSablonIco (button 4007, a stored template applied): the same card with a green
  arrow coming out of it to the left, towards the device's text.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_io_images.py [folder]
    python3 make_io_images.py --check     (fails when the shipped icons differ)
"""
import filecmp
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()

NAMES = ['LoadSablonIco.ico', 'SaveSablonIco.ico']



def card(p):
    """The template card: a white sheet with a black edge and the letter A on it."""
    for y in range(10, 30):
        for x in range(8, 28):
            p[y][x] = base.WHITE
    base.pen_poly(p, [(8, 10), (27, 10), (27, 29), (8, 29)], base.BLACK, closed=True)
    base.letter_a(p, 12, 14, 11, base.DARKBLUE)
    base.pen_line(p, 12, 27, 24, 27, base.GREY)


def write(folder):
    base.OUT = folder
    p = base.icon_canvas()
    card(p)
    base.arrow_line(p, 22, 1, 22, 12, base.RED, 2)
    base.write_colour_icon(NAMES[0], p)
    p = base.icon_canvas()
    card(p)
    base.arrow_line(p, 18, 20, 2, 20, base.GREEN, 2)
    base.write_colour_icon(NAMES[1], p)


def main(argv):
    shipped = os.path.join(HERE, 'images')
    if argv and argv[0] == '--check':
        with tempfile.TemporaryDirectory() as fresh:
            write(fresh)
            match, mismatch, errors = filecmp.cmpfiles(fresh, shipped, NAMES, shallow=False)
            if mismatch or errors:
                print('differ from their generator:', mismatch + errors)
                return 1
        return 0
    folder = argv[0] if argv else shipped
    os.makedirs(folder, exist_ok=True)
    write(folder)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
