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
