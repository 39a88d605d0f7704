#!/usr/bin/env python3
"""Writes the print wait box's animation: a printer drawing a sheet out of its slot
line by line while its lamp blinks, as an uncompressed 8-bit AVI clip without sound
(the form the animation control plays).

  make_print_animation.py OUT.avi      write the clip
  make_print_animation.py --check FILE exit 1 unless FILE is what this script writes
"""
import struct
import sys

WIDTH, HEIGHT, FRAMES = 96, 36, 12
FRAME_MICROSECONDS = 125000  # eight frames a second: slow enough to read as paper feed

# Palette index 0 is the upper-left pixel: the control's transparent colour.
PALETTE = [
    (192, 192, 192),  # 0 background (dialog grey)
    (0, 0, 0),        # 1 outline
    (128, 128, 128),  # 2 printer body shade
    (224, 224, 224),  # 3 printer body light
    (255, 255, 255),  # 4 paper
    (0, 0, 128),      # 5 printed line
    (0, 192, 0),      # 6 lamp on
    (0, 64, 0),       # 7 lamp off
    (64, 64, 64),     # 8 paper slot
]


class Canvas:
    """One frame's palette indices, rows from the top, all background (index 0) at
    first; the other clips of the system draw with it too."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0] * width for _ in range(height)]

    def box(self, x0, y0, x1, y1, c):
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                self.px[y][x] = c

    def outline(self, x0, y0, x1, y1):
        """A frame of palette index 1 just inside the rectangle."""
        for x in range(x0, x1):
            self.px[y0][x] = self.px[y1 - 1][x] = 1
        for y in range(y0, y1):
            self.px[y][x0] = self.px[y][x1 - 1] = 1


def frame(n):
    canvas = Canvas(WIDTH, HEIGHT)
    px, box, outline = canvas.px, canvas.box, canvas.outline

    # The sheet leaves the slot a step a frame, its printed lines following it out.
    out = 1 + n  # rows of paper below the slot
    # Paper behind the printer (input tray side) first, then the body over it.
    box(30, 0, 66, 6, 4)
    outline(30, 0, 66, 7)
    box(14, 6, 82, 26, 3)
    box(14, 20, 82, 26, 2)
    outline(14, 6, 82, 26)
    box(24, 22, 72, 24, 8)  # output slot
    lamp = 6 if n % 4 < 2 else 7
    box(74, 9, 78, 12, lamp)
    outline(73, 8, 79, 13)
    # The sheet in front, from the slot down.
    top = 23
    bottom = min(top + out, HEIGHT)
    box(28, top, 68, bottom, 4)
    for y in range(top, bottom):
        px[y][28] = px[y][67] = 1
    if bottom < HEIGHT:  # the sheet's lower edge while it is still coming out
        for x in range(28, 68):
            px[bottom - 1][x] = 1
    # Printed lines: every second row of the sheet that has come out, alternately long
    # and short like the lines of a drawing's title block.
    for i, y in enumerate(range(top + 2, bottom - 1, 2)):
        length = 30 if i % 3 != 2 else 18
        for x in range(32, 32 + length):
            px[y][x] = 5
    return px


def frame_bytes(px):
    stride = (WIDTH + 3) & ~3
    rows = []
    for y in range(HEIGHT - 1, -1, -1):  # DIB rows run from the bottom
        row = bytes(px[y]) + bytes(stride - WIDTH)
        rows.append(row)
    return b"".join(rows)


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, data):
    return kind + struct.pack("<I", len(data) + 4) + fourcc + data


def clip():
    frames = [frame_bytes(frame(n)) for n in range(FRAMES)]
    size = len(frames[0])
    avih = struct.pack("<10I4I", FRAME_MICROSECONDS, size * 1000000 // FRAME_MICROSECONDS, 0,
                       0x10,  # AVIF_HASINDEX
                       FRAMES, 0, 1, size, WIDTH, HEIGHT, 0, 0, 0, 0)
    strh = (b"vids" + bytes(4) + struct.pack("<IHHIIIIIIII", 0, 0, 0, 0, 1, 1000000 // FRAME_MICROSECONDS, 0,
                                            FRAMES, size, 0xFFFFFFFF, 0)
            + struct.pack("<4h", 0, 0, WIDTH, HEIGHT))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE) + bytes(4 * (256 - len(PALETTE)))
    strf = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, size, 2835, 2835, 256, len(PALETTE)) + palette
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", strf))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi_data = b""
    index = b""
    for f in frames:
        offset = 4 + len(movi_data)  # from the 'movi' type word
        index += b"00db" + struct.pack("<III", 0x10, offset, len(f))  # AVIIF_KEYFRAME
        movi_data += chunk(b"00db", f)
    movi = riff_list(b"LIST", b"movi", movi_data)
    body = hdrl + movi + chunk(b"idx1", index)
    return riff_list(b"RIFF", b"AVI ", body)


def clip_main(argv, make, script, usage):
    """The command line of a clip generator: write the clip `make` gives, or with
    --check compare it with a file; 1 when they differ."""
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], "rb") as f:
            same = f.read() == make()
        if not same:
            print(argv[2] + " differs from what " + script + " writes", file=sys.stderr)
        return 0 if same else 1
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    with open(argv[1], "wb") as f:
        f.write(make())
    return 0


def main(argv):
    return clip_main(argv, clip, "make_print_animation.py", __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
