#!/usr/bin/env python3
"""Draws the stamp editor's toolbar pictures and writes them as .bmp files (16 x 15, on
the light grey that the toolbar control takes as transparent) into images/ beside the
resource script, one per button, by bitmap id:
- the stamp's bar: 301 "save" and 302 "print", the base toolbar's pictures of the same
  commands (resources/ToolBars/make_images.py);
- the drawing's texts: 303 "page_translate", 304 "text_replace", 305 "text_search" and
  306 "text_translate", the single-line module's pictures of the same commands
  (resources/Monoline/make_images.py), in its 16 colours;
so that a command looks alike in every module.
The output is the same at every run; run it again after a change here and commit the
files with the script.

    python3 make_images.py [folder]
    python3 make_images.py --check     (fails when the files in images/ differ)

The command line is the graphic base's (resources/Drawcore32/make_images.py)."""
import importlib.util
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import base_images  # noqa: E402
base = base_images.load()


def _script(name, folder):
    found = importlib.util.spec_from_file_location(name, os.path.join(HERE, '..', folder, 'make_images.py'))
    module = importlib.util.module_from_spec(found)
    argv, sys.argv = sys.argv, sys.argv[:1]
    try:
        found.loader.exec_module(module)
    finally:
        sys.argv = argv
    return module


toolbar = _script('base_toolbar_images', 'ToolBars')
single_line = _script('single_line_images', 'Monoline')

STAMP = [('save', toolbar.picture_save), ('print', toolbar.picture_print)]
TEXTS = [('page_translate', single_line.page_translate), ('text_replace', single_line.text_replace),
         ('text_search', single_line.text_search), ('text_translate', single_line.text_translate)]


def write(folder):
    os.makedirs(folder, exist_ok=True)
    toolbar.OUT = folder
    for name, draw in STAMP:
        draw().write(name + '.bmp')
    for name, draw in TEXTS:
        single_line.write_16_colour_bmp(folder, name + '.bmp', draw().rows())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
