#!/usr/bin/env python3
"""Writes an old plotter drawing (".PLO") of every record kind the conversion reads.

A file is one ignored byte, then blocks: a length byte (1..128 data bytes ending the
record, 129 for 128 bytes with the record going on in the next block, 130 the end of
the file), the data bytes and a trailer byte. Numbers are little-endian int16 and
single-precision reals.

    make_plo_fixture.py <output.Plo>

The drawing (what the tests expect of its conversion):
  header      window (10, 5) - (210, 105)
  polyline    pen 25 (line type 0, colour and width 1), 20 points: its record runs over a
              continued block
  arc         pen 31 (line type 1, colour and width 0), radius 5 around (50, 50), 0-90 degrees
  text        size 4, height factor 1.5, "Régi rajz szövege 20" (20 bytes) at (10, 80)
  polygon     pen 12, the square (60, 10) (80, 10) (80, 30) (60, 30)
  type 10     skipped with its data record
  type 7      unknown: no data record follows
  coordinates plotter window 0..100 x 0..50: x and y scaled by 2, no offset
  polyline    pen 20, (10, 10) (20, 20) in plotter units
  end mark
"""
import struct
import sys

TRAILER = 0


def block_chain(data):
    out = bytearray()
    while len(data) > 128:
        out += bytes([129]) + data[:128] + bytes([TRAILER])
        data = data[128:]
    out += bytes([len(data)]) + data + bytes([TRAILER])
    return bytes(out)


def i16(*values):
    return b"".join(struct.pack("<h", v) for v in values)


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def typed(code, data=None):
    out = block_chain(i16(code))
    if data is not None:
        out += block_chain(data)
    return out


def drawing():
    out = bytearray([0])
    out += block_chain(f32(10, 5, 210, 105, 0, 0))
    xs = [float(i * 5) for i in range(20)]
    ys = [float((i % 2) * 10) for i in range(20)]
    out += typed(1, i16(25, 20) + f32(*xs) + f32(*ys))
    out += typed(2, i16(31) + f32(5, 0, 0, 90, 50, 50))
    text = "Régi rajz szövege 20".encode("cp1250")
    assert len(text) == 20
    out += typed(3, i16(4, 0) + f32(0, 1.5) + i16(len(text)) + f32(10, 80) + text)
    out += typed(4, i16(12, 4, 0) + f32(60, 80, 80, 60) + f32(10, 10, 30, 30))
    out += typed(10, i16(0))
    out += typed(7)
    out += typed(6, f32(0, 0, 100, 50, 0, 0, 0))
    out += typed(1, i16(20, 2) + f32(10, 20) + f32(10, 20))
    out += bytes([130])
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    target = sys.argv[1]
    temporary = target + ".tmp"
    with open(temporary, "wb") as f:
        f.write(drawing())
    import os
    os.replace(temporary, target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
