#!/usr/bin/env python3
"""Draws the pictures of the documentation module's page text search and writes them as
.bmp files into images/ beside the resource script: the 25 pictures of the search's
result tree ("TreeProject" to "TreeNoGroupOpen", 16 x 16 on the white of the tree):
the project, a field, a plan, a mounting place and a general plan, closed and opened,
their "Ch" forms, the empty and the unread field, the field groups and the fields of no
group. They are the pictures of the project manager's page tree
(resources/VolmarkMain/make_tree_images.py), so a designer sees one project drawn alike
in both trees. The page selection's pictures are the documentation output's
(resources/ModuleCommon/make_doc_output_images.py).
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


def load_tree_pictures():
    path = os.path.join(HERE, '..', 'VolmarkMain', 'make_tree_images.py')
    found = importlib.util.spec_from_file_location('tree_images', path)
    module = importlib.util.module_from_spec(found)
    argv, sys.argv = sys.argv, sys.argv[:1]
    try:
        found.loader.exec_module(module)
    finally:
        sys.argv = argv
    return module


tree = load_tree_pictures()

# The image list of the result tree, in the order of its indexes 0-24.
TREE_NAMES = [
    'TreeProject', 'TreeMezo', 'TreeMezoOpen', 'TreeTerv', 'TreeTervOpen', 'TreeHely', 'TreeHelyOpen',
    'TreeVuderav', 'TreeVuderavOpen', 'TreeProjectCh', 'TreeMezoCh', 'TreeMezoOpenCh', 'TreeTervCh',
    'TreeTervOpenCh', 'TreeHelyCh', 'TreeHelyOpenCh', 'TreeVuderavCh', 'TreeVuderavOpenCh', 'TreeEmptyMezo',
    'TreeEmptyMezoQu', 'TreeEmptyMezoQuCh', 'TreeGroup', 'TreeGroupOpen', 'TreeNoGroup', 'TreeNoGroupOpen']
assert len(TREE_NAMES) == len(tree.IMAGES) == 25

def write(folder):
    base.OUT = folder
    for name, (_, draw) in zip(TREE_NAMES, tree.IMAGES):
        base.write_colour_bmp(name + '.bmp', draw())


if __name__ == '__main__':
    sys.exit(base.generator_main(write, os.path.join(HERE, 'images')))
