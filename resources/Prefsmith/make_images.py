#!/usr/bin/env python3
"""Draws the settings program's picture (TarvoWin.bmp: a light sky over a drawing grid,
the texts are painted by the program) and its icon (TarvoWin.ico). With --check it
only compares the shipped files with what it would draw."""
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent / "images"
W, H = 480, 300


def bmp_rows(width, height, pixel):
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * ((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
    return b"".join(rows)


def picture_pixel(x, y):
    # A pale sky from top to bottom, a faint drawing grid on the left column.
    t = y / (H - 1)
    r, g, b = int(236 - 30 * t), int(244 - 24 * t), int(252 - 12 * t)
    if x < W * 0.45 and (x % 16 == 0 or y % 16 == 0):
        r, g, b = r - 18, g - 12, b - 6
    return r, g, b


def picture():
    pixels = bmp_rows(W, H, picture_pixel)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def icon_pixel(x, y):
    # A blue square with a white lightning stroke.
    if abs((31 - y) - (x * 2 - 16)) < 3 and 6 < x < 26:
        return 255, 255, 255
    return 22, 132, 198


def icon():
    size = 32
    pixels = bmp_rows(size, size, icon_pixel)
    mask = b"\0" * (4 * size)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + pixels + mask
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16)
    return head + entry + image


def main():
    files = {"TarvoWin.bmp": picture(), "TarvoWin.ico": icon()}
    check = "--check" in sys.argv
    for name, data in files.items():
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                print(f"{path} differs from what make_images.py draws")
                return 1
        else:
            tmp = path.with_suffix(path.suffix + ".tmp")
            tmp.write_bytes(data)
            tmp.replace(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
