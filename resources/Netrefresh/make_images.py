#!/usr/bin/env python3
"""Draws the updater's pictures: UserProtect.bmp, the padlock beside the proxy's user
name and password; TarvoEarth.ico, the globe of the program and of its icon in the
notification area; IconQuest.ico, the question sign of the search dialog's link block; the tray menu's entry pictures (Download, Last, SetUp, UserGiude,
Stop), whose light gray the menu makes its own colour; and the search dialog's three
clips (searching, downloading, installing) in the uncompressed 8-bit AVI form of the
print wait box's clip. With --check it only compares the shipped files with what it
draws."""
import math
import os
import struct
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written beside the print add-on's script
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Qv_Print"))
import make_print_animation as container  # noqa: E402

HERE = Path(__file__).resolve().parent
SKY = (186, 218, 254)  # the updater's dialog background
MENU_GRAY = (192, 192, 192)


def bmp(width, height, pixel):
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * ((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def padlock(x, y):
    body = 4 <= x < 20 and 11 <= y < 22
    shackle = 7 <= x < 17 and 3 <= y < 12 and not (10 <= x < 14 and 6 <= y < 12)
    hole = 11 <= x < 13 and 14 <= y < 19
    if hole:
        return 40, 40, 40
    if body:
        return 210, 160, 40
    if shackle:
        return 150, 150, 160
    return SKY


def globe(size):
    """A blue globe with green land and two meridians; outside it None (transparent)."""
    c = (size - 1) / 2
    radius = size / 2 - 0.5

    def pixel(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy)
        if d > radius:
            return None
        if d > radius - 1:
            return 20, 60, 120
        u, v = dx / radius, dy / radius
        land = (u + 0.25) ** 2 * 3 + (v + 0.35) ** 2 * 5 < 0.5 or (u - 0.35) ** 2 * 4 + (v - 0.3) ** 2 * 2 < 0.35
        meridian = abs(abs(u) - 0.5 * math.sqrt(max(0.0, 1 - v * v))) < 1.2 / size or abs(v) < 0.6 / size * 2
        if meridian:
            return 230, 240, 255
        return (60, 160, 70) if land else (40, 110, 210)

    return pixel


def icon_image(size, picture=None):
    pixel = (picture or globe)(size)
    rows, mask_rows = [], []
    mask_stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        row = bytearray()
        mask = bytearray(mask_stride)
        for x in range(size):
            p = pixel(x, y)
            if p is None:
                row += bytes((0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                row += bytes((p[2], p[1], p[0]))
        row += b"\0" * ((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    pixels, masks = b"".join(rows), b"".join(mask_rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(pixels) + len(masks), 0, 0, 0, 0)
    return info + pixels + masks


def quest(size):
    """The search dialog's sign beside the link: a white question mark on a blue disc."""
    c = (size - 1) / 2
    unit = size / 32

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if d >= size / 2 - 0.5:
            return None
        if d >= size / 2 - 2 * unit - 0.5:
            return 20, 60, 140
        u, v = (x - c) / unit, (y - c) / unit
        hook = 3.5 <= math.hypot(u, v + 4) < 7.5 and not (u < 0 and v > -4)
        stem = -2 <= u < 2 and -1 <= v < 4
        dot = math.hypot(u, v - 8) < 2.2
        if hook or stem or dot:
            return 255, 255, 255
        return 45, 125, 200

    return pixel


def icon(picture=None):
    images = [icon_image(32, picture), icon_image(16, picture)]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in zip((32, 16), images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), offset)
        offset += len(image)
    return head + entries + b"".join(images)


def entry_picture(draw):
    """A 16 x 16 menu picture on the light gray that the menu replaces by its colour."""
    return bmp(16, 16, lambda x, y: draw(x, y) or MENU_GRAY)


def download(x, y):  # a green arrow down into a tray
    if 2 <= x < 14 and 12 <= y < 15 and (y == 14 or x in (2, 13)):
        return 90, 90, 90
    if 6 <= x < 10 and 1 <= y < 7:
        return 0, 150, 60
    if 7 <= y < 11 and abs(x - 7.5) < 11 - y:
        return 0, 150, 60
    return None


def last(x, y):  # a clock: the history of the runs
    d = math.hypot(x - 7.5, y - 7.5)
    if 6 <= d < 7.2:
        return 40, 60, 120
    if d < 6:
        if (x in (7, 8) and 3 <= y <= 8) or (y in (7, 8) and 8 <= x <= 11):
            return 0, 0, 0
        return 255, 255, 255
    return None


def setup(x, y):  # a gear wheel
    d = math.hypot(x - 7.5, y - 7.5)
    angle = math.atan2(y - 7.5, x - 7.5)
    tooth = math.cos(angle * 8) > 0.3
    if d < 2:
        return None
    if d < 5 or (d < 7 and tooth):
        return 110, 110, 120
    return None


def guide(x, y):  # an open book
    if 1 <= x < 15 and 3 <= y < 13:
        if x in (7, 8):
            return 80, 50, 20
        if y in (3, 12) or x in (1, 14):
            return 20, 60, 140
        if y % 3 == 0 and x not in (2, 13):
            return 120, 120, 120
        return 255, 255, 240
    return None


def stop(x, y):  # a red stop sign with a white bar
    cx = cy = 7.5
    if max(abs(x - cx), abs(y - cy)) + 0.45 * min(abs(x - cx), abs(y - cy)) < 8.5:
        if 3 <= x < 13 and 7 <= y < 9:
            return 255, 255, 255
        return 200, 20, 20
    return None


# ---- The search dialog's clips: 1001 searching, 1002 downloading, 1003 installing ----
CLIP_WIDTH, CLIP_HEIGHT, CLIP_FRAMES = 120, 40, 12
CLIP_PALETTE = [
    SKY,              # 0 background, the dialog's colour (the control's transparent colour)
    (0, 0, 0),        # 1 outline
    (40, 110, 210),   # 2 sea
    (60, 160, 70),    # 3 land
    (255, 255, 255),  # 4 paper, glass
    (200, 160, 90),   # 5 parcel, handle
    (240, 210, 80),   # 6 folder
    (0, 150, 60),     # 7 arrow
]


def disc(canvas, cx, cy, r, c):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            if 0 <= x < canvas.width and 0 <= y < canvas.height and math.hypot(x - cx, y - cy) <= r:
                canvas.px[y][x] = c


def ring(canvas, cx, cy, r, c):
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            if 0 <= x < canvas.width and 0 <= y < canvas.height and abs(math.hypot(x - cx, y - cy) - r) < 0.8:
                canvas.px[y][x] = c


def earth(canvas, cx, cy, r):
    disc(canvas, cx, cy, r, 2)
    disc(canvas, cx - r * 0.3, cy - r * 0.2, r * 0.45, 3)
    disc(canvas, cx + r * 0.35, cy + r * 0.35, r * 0.3, 3)
    ring(canvas, cx, cy, r, 1)


def searching(n):
    canvas = container.Canvas(CLIP_WIDTH, CLIP_HEIGHT)
    earth(canvas, 60, 20, 15)
    # The magnifier circles the globe.
    angle = 2 * math.pi * n / CLIP_FRAMES
    gx, gy = 60 + 16 * math.cos(angle), 20 + 9 * math.sin(angle)
    for t in range(6, 13):
        hx, hy = int(gx + t * 0.7), int(gy + t * 0.7)
        canvas.box(hx, hy, hx + 2, hy + 2, 5)
    disc(canvas, gx, gy, 6, 4)
    ring(canvas, gx, gy, 6, 1)
    return canvas.px


def downloading(n):
    canvas = container.Canvas(CLIP_WIDTH, CLIP_HEIGHT)
    earth(canvas, 18, 20, 14)
    canvas.box(88, 22, 116, 36, 5)  # the update store on the right
    canvas.outline(88, 22, 116, 36)
    # A sheet travels from the globe down into the store.
    x = 30 + n * 5
    y = 6 + n
    canvas.box(x, y, x + 10, y + 12, 4)
    canvas.outline(x, y, x + 10, y + 12)
    canvas.box(x + 3, y + 13, x + 7, y + 15, 7)
    return canvas.px


def installing(n):
    canvas = container.Canvas(CLIP_WIDTH, CLIP_HEIGHT)
    canvas.box(4, 14, 32, 36, 5)  # the update store
    canvas.outline(4, 14, 32, 36)
    canvas.box(88, 14, 116, 36, 6)  # the installation folder
    canvas.outline(88, 14, 116, 36)
    canvas.box(88, 10, 100, 14, 6)
    canvas.outline(88, 10, 100, 14)
    x = 12 + n * 7
    lift = min(n, CLIP_FRAMES - 1 - n) * 2
    y = 16 - lift
    canvas.box(x, y, x + 14, y + 18, 4)
    canvas.box(x + 2, y + 3, x + 12, y + 5, 7)
    canvas.outline(x, y, x + 14, y + 18)
    return canvas.px


def clip_of(frame):
    container.WIDTH, container.HEIGHT, container.FRAMES = CLIP_WIDTH, CLIP_HEIGHT, CLIP_FRAMES
    container.FRAME_MICROSECONDS = 110000
    container.PALETTE = CLIP_PALETTE
    container.frame = frame
    return container.clip()


def files():
    return {
        "images/UserProtect.bmp": bmp(24, 24, padlock),
        "images/TarvoEarth.ico": icon(),
        "images/IconQuest.ico": icon(quest),
        "images/Download.bmp": entry_picture(download),
        "images/Last.bmp": entry_picture(last),
        "images/SetUp.bmp": entry_picture(setup),
        "images/UserGiude.bmp": entry_picture(guide),
        "images/Stop.bmp": entry_picture(stop),
        "animations/Kereses.avi": clip_of(searching),
        "animations/Letoltes.avi": clip_of(downloading),
        "animations/Telepites.avi": clip_of(installing),
    }


def main():
    check = "--check" in sys.argv
    for name, data in files().items():
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                print(f"{path} differs from what make_images.py draws", file=sys.stderr)
                return 1
            continue
        path.parent.mkdir(exist_ok=True)
        tmp = path.with_suffix(path.suffix + ".tmp")
        tmp.write_bytes(data)
        tmp.replace(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
