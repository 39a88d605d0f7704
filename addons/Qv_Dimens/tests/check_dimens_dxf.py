#!/usr/bin/python3
"""Checks the DXF file the dimensioning end-to-end run exported, with ezdxf and with
geometry computed here from the drawn elements the file holds:

  the two drawn lines, the arc, three circles and the small array circle are found by
  where they were drawn; the section dimension's text is the distance of the lines'
  vertical parts, the radius text the arc's radius, the angle text the angle between the
  vertical line and the slanted segment; one circle touches the three from outside within
  1e-6; the radius text stands where its grip moved it; twelve copies of the array circle lie on a 3 x 4 grid at the given spacings.

Usage: check_dimens_dxf.py FILE SPACING_X SPACING_Y. Prints one line per check and exits
with 1 when any failed."""
import math
import sys

import ezdxf

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def near(a, b, tol):
    return abs(a - b) <= tol


def main():
    path, sx, sy = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    check(len(auditor.errors) == 0, "ezdxf audit: %d errors" % len(auditor.errors))
    msp = doc.modelspace()
    polylines = []
    for e in msp:
        if e.dxftype() == "POLYLINE":
            polylines.append([(v.dxf.location.x, v.dxf.location.y) for v in e.vertices])
        elif e.dxftype() == "LWPOLYLINE":
            polylines.append([(p[0], p[1]) for p in e.get_points()])
        elif e.dxftype() == "LINE":
            polylines.append([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)])
    text_entities = [e for e in msp if e.dxftype() == "TEXT"]
    texts = [e.dxf.text.strip() for e in text_entities]
    circles = [(e.dxf.center.x, e.dxf.center.y, e.dxf.radius) for e in msp if e.dxftype() == "CIRCLE"]
    arcs = [(e.dxf.center.x, e.dxf.center.y, e.dxf.radius) for e in msp if e.dxftype() == "ARC"]
    print("texts:", texts)

    def drawn(points, tol=1.0):
        for p in polylines:
            if len(p) == len(points) and all(near(a[0], b[0], tol) and near(a[1], b[1], tol) for a, b in zip(p, points)):
                return p
        return None

    line_a = drawn([(100, 50), (100, 150)])
    line_b = drawn([(180, 40), (180, 120), (260, 200)])
    check(line_a is not None and line_b is not None, "the two drawn lines are in the file")
    if line_a and line_b:
        distance = abs(line_b[0][0] - line_a[0][0])
        want = "%.2f" % distance
        check(want in texts, "section dimension text %s" % want)
        ax, ay = line_a[1][0] - line_a[0][0], line_a[1][1] - line_a[0][1]
        bx, by = line_b[2][0] - line_b[1][0], line_b[2][1] - line_b[1][1]
        angle = math.degrees(math.acos((ax * bx + ay * by) / (math.hypot(ax, ay) * math.hypot(bx, by))))
        want = "%.2f" % angle
        check(want in texts, "angle dimension text %s" % want)
    arc = [a for a in arcs if near(a[0], 50, 1.5) and near(a[1], 180, 1.5)]
    check(len(arc) == 1, "the drawn arc is in the file")
    if arc:
        want = "R=%.2f" % arc[0][2]
        check(texts.count(want) == 1, "one radius dimension text %s" % want)
        # The edit moved the text to the left of the centre, where the first placing
        # had it to the right.
        at = [e.dxf.insert.x for e in text_entities if e.dxf.text.strip() == want]
        check(bool(at) and at[0] < arc[0][0], "the radius text moved through its grip")

    def found(cx, cy, r):
        for c in circles:
            if near(c[0], cx, 1.5) and near(c[1], cy, 1.5) and near(c[2], r, 1.5):
                return c
        return None

    picked = [found(300, 60, 15), found(340, 120, 10), found(280, 140, 20)]
    check(all(picked), "the three drawn circles are in the file")
    if all(picked):
        touching = [c for c in circles if c not in picked and all(
            abs(math.hypot(c[0] - p[0], c[1] - p[1]) - (c[2] + p[2])) < 1e-6 for p in picked)]
        check(len(touching) >= 1, "a circle touches the three from outside within 1e-6")
    small = [c for c in circles if near(c[2], 5, 1.0)]
    original = found(20, 20, 5)
    # The rectangular array's copies lie left of the drawing's elements, below y 150.
    copies = sorted([c for c in small if c is not original and c[0] < 60],
                    key=lambda c: (round(c[1], 3), round(c[0], 3)))
    check(len(copies) == 12, "twelve array copies (found %d)" % len(copies))
    if len(copies) == 12 and original:
        x0, y0 = copies[0][0], copies[0][1]
        grid = all(near(c[0], x0 + (k % 3) * sx, 1e-6) and near(c[1], y0 + (k // 3) * sy, 1e-6) and
                   near(c[2], original[2], 1e-6) for k, c in enumerate(copies))
        check(grid, "the copies lie on a 3 x 4 grid at %g and %g" % (sx, sy))
        # The polar array: four more copies, 40 from their centre, every 90 degrees; the
        # array turns degrees into radians by the system's factor (pi in single
        # precision over 180), which moves a copy by a few 1e-5 at this radius.
        polar = [c for c in small if c is not original and c not in copies]
        check(len(polar) == 4, "four polar copies (found %d)" % len(polar))
        if len(polar) == 4:
            cx, cy = sum(c[0] for c in polar) / 4, sum(c[1] for c in polar) / 4
            at = sorted(math.degrees(math.atan2(c[1] - cy, c[0] - cx)) % 360 for c in polar)
            check(all(near(math.hypot(c[0] - cx, c[1] - cy), 40, 1e-4) for c in polar) and
                  all(near(at[k + 1] - at[k], 90, 1e-4) for k in range(3)),
                  "the polar copies lie 40 from their centre every 90 degrees")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
