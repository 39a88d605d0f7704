#!/usr/bin/env python3
"""Reads a DXF file with ezdxf and prints, one a line, what a round trip must keep:
"layer NAME COLOUR" for every layer, "text LAYER|TEXT|HEIGHT|WIDTH|ANGLE|HALIGN|VALIGN|X|Y"
for every text (X, Y the alignment point, or the insertion point of a left text on
its base line), "hatch LAYER COLOUR" and "solid LAYER COLOUR" for fills, "line LAYER
COLOUR" for lines and polylines,
"arc LAYER COLOUR X Y RADIUS" for arcs and circles (the colour as the reader resolves it
by layer)."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])


def colour(e, layer):
    c = e.dxf.color
    if c == 256:
        return doc.layers.get(layer).dxf.color
    return c


for layer in doc.layers:
    print("layer", layer.dxf.name, layer.dxf.color)
for e in doc.modelspace():
    kind = e.dxftype()
    layer = e.dxf.layer
    if kind == "TEXT":
        h, v = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
        p = e.dxf.align_point if (h or v) else e.dxf.insert
        x, y = p.x, p.y
        print("text %s|%s|%.4f|%.4f|%.4f|%i|%i|%.4f|%.4f" % (layer, e.dxf.text, e.dxf.height, e.dxf.get("width", 1),
                                                          e.dxf.get("rotation", 0) % 360, h, v, x, y))
    elif kind == "HATCH":
        print("hatch", layer, colour(e, layer))
    elif kind == "SOLID":
        print("solid", layer, colour(e, layer))
    elif kind in ("LINE", "LWPOLYLINE", "POLYLINE"):
        print("line", layer, colour(e, layer))
    elif kind in ("ARC", "CIRCLE"):
        c = e.dxf.center
        print("arc %s %i %.3f %.3f %.3f" % (layer, colour(e, layer), c.x, c.y, e.dxf.radius))
