#!/usr/bin/env python3
"""Writes the picker's busy animation, played while a list gathers the catalogues'
items: a stack of catalogue cards with a magnifying glass sweeping over their lines,
in the same uncompressed 8-bit AVI form as the print wait box's clip (whose container
writer it uses).

  make_busy_animation.py OUT.avi      write the clip
  make_busy_animation.py --check FILE exit 1 unless FILE is what this script writes
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the print add-on's script
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Qv_Print"))
import make_print_animation as container  # noqa: E402

WIDTH, HEIGHT, FRAMES = 96, 36, 12
FRAME_MICROSECONDS = 125000

# Palette index 0 is the upper-left pixel: the control's transparent colour.
PALETTE = [
    (192, 192, 192),  # 0 background (dialog grey)
    (0, 0, 0),        # 1 outline
    (255, 255, 255),  # 2 card
    (224, 224, 224),  # 3 cards behind
    (0, 0, 128),      # 4 text line
    (160, 200, 255),  # 5 glass
    (128, 64, 0),     # 6 handle
    (255, 0, 0),      # 7 line found
]


def frame(n):
    canvas = container.Canvas(WIDTH, HEIGHT)
    px, box, outline = canvas.px, canvas.box, canvas.outline

    # Two cards behind, the front card with its lines.
    for shift, colour in ((6, 3), (3, 3), (0, 2)):
        box(20 + shift, 4 - shift // 3, 76 + shift, 32 - shift // 3, colour)
        outline(20 + shift, 4 - shift // 3, 76 + shift, 32 - shift // 3)
    lines = [(8, 44), (12, 36), (16, 48), (20, 30), (24, 40), (28, 34)]
    # The glass goes right over the card and back, reading the line it is over.
    step = n if n < FRAMES // 2 else FRAMES - n
    cx = 30 + step * 7
    cy = 8 + (n % 6) * 4
    for y, length in lines:
        colour = 7 if abs(y - cy) < 2 and 24 <= cx <= 24 + length + 4 else 4
        box(24, y, 24 + length, y + 1, colour)
    radius = 6
    for y in range(cy - radius, cy + radius + 1):
        for x in range(cx - radius, cx + radius + 1):
            if 0 <= y < HEIGHT and 0 <= x < WIDTH:
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= (radius - 1) ** 2 and px[y][x] in (2, 3):
                    px[y][x] = 5
                elif (radius - 1) ** 2 < d <= radius ** 2:
                    px[y][x] = 1
    for i in range(5):  # the handle, down to the right
        for w in range(2):
            x, y = cx + radius - 1 + i + w, cy + radius - 1 + i
            if 0 <= y < HEIGHT and 0 <= x < WIDTH:
                px[y][x] = 6
    return px


def clip():
    container.WIDTH, container.HEIGHT, container.FRAMES = WIDTH, HEIGHT, FRAMES
    container.FRAME_MICROSECONDS = FRAME_MICROSECONDS
    container.PALETTE = PALETTE
    container.frame = frame
    return container.clip()


def main(argv):
    return container.clip_main(argv, clip, "make_busy_animation.py", __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
