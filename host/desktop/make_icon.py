#!/usr/bin/env python3
"""Draws the program's icon as PNG files: a sheet with a blue title block, a breaker
symbol and a wire in a lightning's red, at the sizes given.

    make_icon.py <folder> <size>...   writes <folder>/tarvocad-volmark-<size>.png
"""
import struct
import sys
import zlib

PAPER = (250, 250, 245, 255)
EDGE = (40, 60, 90, 255)
BLUE = (30, 90, 170, 255)
RED = (200, 40, 30, 255)
CLEAR = (0, 0, 0, 0)


def inside_polygon(x, y, points):
    """Even-odd rule over the polygon's edges."""
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2


# The picture on a unit square, drawn from the back to the front.
SHEET = [(0.14, 0.06), (0.86, 0.06), (0.86, 0.94), (0.14, 0.94)]
TITLE = [(0.50, 0.78), (0.82, 0.78), (0.82, 0.90), (0.50, 0.90)]
WIRES = [((0.32, 0.14), (0.32, 0.34)), ((0.32, 0.56), (0.32, 0.74)), ((0.32, 0.74), (0.62, 0.74)),
         ((0.62, 0.74), (0.62, 0.20))]
BREAKER = ((0.32, 0.34), (0.44, 0.54))
CROSS = [((0.27, 0.31), (0.37, 0.37)), ((0.27, 0.37), (0.37, 0.31))]
BOLT = [(0.70, 0.10), (0.55, 0.42), (0.66, 0.42), (0.52, 0.72), (0.78, 0.34), (0.66, 0.34), (0.78, 0.10)]


def colour_at(u, v, size):
    line = 3.0 / size + 0.02
    if inside_polygon(u, v, BOLT):
        return RED
    if any(near_segment(u, v, a, b, line) for a, b in WIRES + CROSS + [BREAKER]):
        return EDGE
    if inside_polygon(u, v, TITLE):
        return BLUE
    if inside_polygon(u, v, SHEET):
        edge = min(u - 0.14, 0.86 - u, v - 0.06, 0.94 - v)
        return EDGE if edge < line / 2 else PAPER
    return CLEAR


def pixel(x, y, size, samples=3):
    """The pixel's colour averaged over samples x samples points, for smooth edges."""
    total = [0, 0, 0, 0]
    for i in range(samples):
        for j in range(samples):
            c = colour_at((x + (i + 0.5) / samples) / size, (y + (j + 0.5) / samples) / size, size)
            for k in range(4):
                total[k] += c[k]
    n = samples * samples
    return bytes(round(t / n) for t in total)


def png(size):
    rows = b"".join(b"\0" + b"".join(pixel(x, y, size) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    for size in argv[2:]:
        with open(f"{argv[1]}/tarvocad-volmark-{int(size)}.png", "wb") as out:
            out.write(png(int(size)))


if __name__ == "__main__":
    main(sys.argv)
