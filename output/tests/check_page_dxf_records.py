#!/usr/bin/env python3
"""Reads a page's drawing file (its "<Grafik_Data>" records) and the DXF export of the
page with ezdxf, and prints for each record kind the page holds how many of its records
the export carries: "kind NAME page N exported M". A record counts as exported when an
entity of its kind stands at its place: a polyline as a POLYLINE through the same
points, a full circle as a CIRCLE of the same centre and radius (an arc as an ARC), a
text as a TEXT of the same characters at its point (its alignment point when it is
centred or right-aligned), a filled arc or polyline as a HATCH or SOLID whose outline
lies within its box, a symbol as one of the lines, circles or fills it is drawn with,
within its box. Each entity counts for one record; the export's other entities (the
title block's) are not counted. Usage: check_page_dxf_records.py <page.Grf> <page.Dxf>"""
import struct
import sys

import ezdxf

KINDS = {1: "point-symbol", 2: "polyline", 3: "arc", 4: "symbol", 5: "text", 6: "filled-polyline",
         7: "filled-arc", 8: "picture", 21: "ellipse", 22: "filled-ellipse"}
EPS = 1e-3


def page_records(path):
    data = open(path, "rb").read()
    tag = data.find(b"<Grafik_Data>\0")
    if tag < 0:
        sys.exit("no records in " + path)
    (length,) = struct.unpack_from("<i", data, tag + 14)
    at = tag + 14 + 4 + 6
    end = min(len(data), at + length)
    while at + 11 <= end:
        size, _layer, kind, _graphic, live, stamp = struct.unpack_from("<hBBiBh", data, at)
        if kind == 0 or size < 13 or at + size > end:
            break
        if live == 1 and kind in KINDS:
            yield kind, data[at + 11 + stamp:at + size - 2]
        at += size


def near(a, b):
    return abs(a - b) < EPS


def inside(extent_box, box):
    return (extent_box[0] >= box[0] and extent_box[1] >= box[1] and extent_box[2] <= box[2] and
            extent_box[3] <= box[3])


def extent(points):
    return (min(q[0] for q in points), min(q[1] for q in points), max(q[0] for q in points),
            max(q[1] for q in points))


def points_of(entity):
    return [tuple(v.dxf.location)[:2] for v in entity.vertices]


def main():
    msp = ezdxf.readfile(sys.argv[2]).modelspace()
    polylines = [points_of(e) for e in msp.query("POLYLINE")]
    circles = [(tuple(e.dxf.center)[:2], e.dxf.radius) for e in msp.query("CIRCLE")]
    arcs = [(tuple(e.dxf.center)[:2], e.dxf.radius) for e in msp.query("ARC")]
    # A centred or right-aligned text stands at its alignment point.
    texts = [(e.dxf.text, tuple(e.dxf.align_point if e.dxf.halign and e.dxf.hasattr("align_point") else e.dxf.insert)[:2])
             for e in msp.query("TEXT")]
    fills = []
    for e in msp.query("HATCH"):
        xs, ys = [], []
        for path in e.paths:
            for edge in getattr(path, "edges", []):
                for name in ("start", "end"):
                    if hasattr(edge, name):
                        xs.append(getattr(edge, name)[0])
                        ys.append(getattr(edge, name)[1])
            for v in getattr(path, "vertices", []):
                xs.append(v[0])
                ys.append(v[1])
        if xs:
            fills.append((min(xs), min(ys), max(xs), max(ys)))
    for e in msp.query("SOLID"):
        corners = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        fills.append((min(c[0] for c in corners), min(c[1] for c in corners),
                      max(c[0] for c in corners), max(c[1] for c in corners)))

    def take(pool, match):
        for i, item in enumerate(pool):
            if match(item):
                del pool[i]
                return True
        return False

    counts = {}
    for kind, p in page_records(sys.argv[1]):
        found = False
        if kind == 2:
            n = p[0]
            pts = [struct.unpack_from("<dd", p, 4 + 16 * k) for k in range(n)]
            found = take(polylines, lambda q: len(q) == n and all(near(a[0], b[0]) and near(a[1], b[1])
                                                                  for a, b in zip(q, pts)))
        elif kind == 3:
            x1, y1, x2, y2, sx, sy, ex, ey = struct.unpack_from("<8d", p, 3)
            centre = ((x1 + x2) / 2, (y1 + y2) / 2)
            radius = (abs(x2 - x1) + abs(y2 - y1)) / 4
            pool = circles if near(sx, ex) and near(sy, ey) else arcs
            found = take(pool, lambda c: near(c[0][0], centre[0]) and near(c[0][1], centre[1]) and near(c[1], radius))
        elif kind == 5:
            n = p[0]
            x, y = struct.unpack_from("<dd", p, 30)
            text = p[46:46 + n].decode("cp1250")
            found = take(texts, lambda t: t[0] == text and near(t[1][0], x) and near(t[1][1], y))
        elif kind in (6, 7):
            if kind == 7:
                x1, y1, x2, y2 = struct.unpack_from("<4d", p, 4)
            else:
                pts = [struct.unpack_from("<dd", p, 4 + 16 * k) for k in range(p[0])]
                x1, y1 = min(q[0] for q in pts), min(q[1] for q in pts)
                x2, y2 = max(q[0] for q in pts), max(q[1] for q in pts)
            box = (min(x1, x2) - EPS, min(y1, y2) - EPS, max(x1, x2) + EPS, max(y1, y2) + EPS)
            found = take(fills, lambda f: inside(f, box))
        elif kind in (1, 4):
            # A symbol is written as the lines and circles it is drawn with: one of them
            # lies within the symbol's box about its point.
            size_x, size_y, _angle, x, y = struct.unpack_from("<5d", p, 5)
            half = max(abs(size_x), abs(size_y)) / 2 + EPS
            box = (x - half, y - half, x + half, y + half)
            found = (take(polylines, lambda q: inside(extent(q), box)) or
                     take(circles, lambda c: inside((c[0][0] - c[1], c[0][1] - c[1], c[0][0] + c[1], c[0][1] + c[1]), box)) or
                     take(fills, lambda f: inside(f, box)))
        page, exported = counts.get(kind, (0, 0))
        counts[kind] = (page + 1, exported + (1 if found else 0))
    for kind, (page, exported) in sorted(counts.items()):
        print("kind", KINDS[kind], "page", page, "exported", exported)


main()
