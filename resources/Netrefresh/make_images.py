#!/usr/bin/env python3
"""Draws the updater's pictures: UserProtect.bmp, the padlock beside the proxy's user
name and password. With --check it only compares the shipped file with what it draws."""
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent / "images"
SIZE = 24


def pixel(x, y):
    body = 4 <= x < 20 and 11 <= y < 22
    shackle = 7 <= x < 17 and 3 <= y < 12 and not (10 <= x < 14 and 6 <= y < 12)
    hole = 11 <= x < 13 and 14 <= y < 19
    if hole:
        return 40, 40, 40
    if body:
        return 210, 160, 40
    if shackle:
        return 150, 150, 160
    return 186, 218, 254


def picture():
    rows = []
    for y in range(SIZE - 1, -1, -1):
        row = bytearray()
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def main():
    path = HERE / "UserProtect.bmp"
    data = picture()
    if "--check" in sys.argv:
        return 0 if path.exists() and path.read_bytes() == data else 1
    tmp = path.with_suffix(".tmp")
    tmp.write_bytes(data)
    tmp.replace(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
