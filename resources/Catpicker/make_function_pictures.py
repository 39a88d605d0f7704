#!/usr/bin/env python3
"""Writes "SorLec", the strip of pictures that the terminal pages draw in front of a
terminal type's function rows: a breakable terminal (x 479, 20 wide), a short-circuit
bridge (x 500, 27 wide), a lamella (x 527, 69 wide) and a bus rail (x 596, 69 wide),
black lines on white, 16 pixels high, as a 24-bit uncompressed bitmap. The rows combine
it with a bitwise AND, so white leaves the row's colour and black draws.

  make_function_pictures.py OUT.bmp       write the bitmap
  make_function_pictures.py --check FILE  exit 1 unless FILE is what this script writes
"""
import struct
import sys

WIDTH, HEIGHT = 672, 16
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (96, 96, 96)


def picture():
    pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, colour=BLACK):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][x] = colour

    def hline(x0, x1, y, colour=BLACK):
        for x in range(x0, x1 + 1):
            put(x, y, colour)

    def vline(x, y0, y1, colour=BLACK):
        for y in range(y0, y1 + 1):
            put(x, y, colour)

    def box(x0, y0, x1, y1):
        hline(x0, x1, y0)
        hline(x0, x1, y1)
        vline(x0, y0, y1)
        vline(x1, y0, y1)

    # Breakable: a terminal body cut by its separating knife.
    box(481, 2, 496, 13)
    vline(488, 2, 5)
    vline(488, 10, 13)
    for y in range(6, 10):
        put(488 + (y - 6), y)
    # Short-circuit bridge: two terminals joined by a comb over their tops.
    box(502, 5, 511, 13)
    box(515, 5, 524, 13)
    hline(502, 524, 2)
    hline(502, 524, 3)
    vline(506, 3, 7)
    vline(520, 3, 7)
    # Lamella: a row of thin plates.
    hline(529, 593, 13)
    for x in range(531, 593, 6):
        vline(x, 3, 12)
        vline(x + 1, 3, 12, GREY)
    # Bus rail: the top-hat rail profile.
    hline(598, 662, 5)
    hline(598, 662, 6)
    vline(602, 6, 11)
    vline(658, 6, 11)
    hline(598, 602, 11)
    hline(658, 662, 11)
    for x in range(606, 656, 8):
        hline(x, x + 3, 8, GREY)
    return pixels


def bitmap():
    row_size = (WIDTH * 3 + 3) & ~3
    image = bytearray()
    for row in reversed(picture()):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(row_size - len(line))
        image += line
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(image), 0, 0, 14 + len(header))
    return file_header + header + bytes(image)


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], "rb") as f:
            return 0 if f.read() == bitmap() else 1
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], "wb") as f:
        f.write(bitmap())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
