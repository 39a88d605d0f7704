#!/usr/bin/env python3
"""Writes the update assistant's clip, played while it waits to put the new updater in
place: a program file sliding from a parcel into the installation folder, in the same
uncompressed 8-bit AVI form as the print wait box's clip (whose container writer it uses).

  make_animation.py OUT.avi      write the clip
  make_animation.py --check FILE exit 1 unless FILE is what this script writes
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the print add-on's script
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Qv_Print"))
import make_print_animation as container  # noqa: E402

WIDTH, HEIGHT, FRAMES = 120, 40, 10
FRAME_MICROSECONDS = 120000

# Palette index 0 is the upper-left pixel: the control's transparent colour.
PALETTE = [
    (231, 231, 215),  # 0 background, the window's colour
    (0, 0, 0),        # 1 outline
    (200, 160, 90),   # 2 parcel
    (240, 210, 80),   # 3 folder
    (255, 255, 255),  # 4 file
    (22, 132, 198),   # 5 file's band
]


def frame(n):
    canvas = container.Canvas(WIDTH, HEIGHT)
    box, outline = canvas.box, canvas.outline
    box(4, 12, 32, 36, 2)  # the parcel on the left
    outline(4, 12, 32, 36)
    box(88, 14, 116, 36, 3)  # the folder on the right
    outline(88, 14, 116, 36)
    box(88, 10, 100, 14, 3)
    outline(88, 10, 100, 14)
    # The file travels from the parcel to the folder, higher in the middle of its way.
    x = 12 + n * 8
    lift = min(n, FRAMES - 1 - n) * 2
    y = 14 - lift
    box(x, y, x + 14, y + 18, 4)
    box(x + 2, y + 3, x + 12, y + 5, 5)
    outline(x, y, x + 14, y + 18)
    return canvas.px


def clip():
    container.WIDTH, container.HEIGHT, container.FRAMES = WIDTH, HEIGHT, FRAMES
    container.FRAME_MICROSECONDS = FRAME_MICROSECONDS
    container.PALETTE = PALETTE
    container.frame = frame
    return container.clip()


def main(argv):
    return container.clip_main(argv, clip, "make_animation.py", __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
