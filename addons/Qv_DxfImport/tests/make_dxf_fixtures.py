#!/usr/bin/env python3
"""Writes the DXF files the import tests read, with ezdxf (an outside writer), into
the folder given as the first argument: entities of every kind the import converts,
nested and recursive blocks, and the same drawing with CRLF and with LF line ends."""
import os
import sys

import ezdxf


def entities(out):
    doc = ezdxf.new("R2000")
    doc.header["$PDMODE"] = 0
    doc.layers.add("Falak", color=1)
    doc.layers.add("Feliratok", color=3, linetype="DASHED")
    doc.layers.add("Kikapcsolt", color=5).off()
    doc.styles.add("Magyar", font="arial.ttf")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "Falak"})
    msp.add_line((0, 0), (0, 50), dxfattribs={"layer": "Falak", "color": 5})
    # A closed outline with one half-circle bulge (bulge 1) between its 2nd and 3rd point.
    msp.add_lwpolyline([(10, 10, 0), (60, 10, 1), (60, 40, 0), (10, 40, 0)], format="xyb",
                       close=True, dxfattribs={"layer": "Falak"})
    msp.add_polyline2d([(0, 100), (20, 120), (40, 100)], dxfattribs={"layer": "Falak"})
    msp.add_arc((200, 200), 25, 0, 90)
    msp.add_circle((300, 50), 10, dxfattribs={"layer": "Falak"})
    msp.add_ellipse((400, 50), major_axis=(20, 0), ratio=0.5)
    msp.add_text("Kapcsolószekrény ŐŰőű", height=5, dxfattribs={"layer": "Feliratok", "style": "Magyar",
                                                          "insert": (20, 60)})
    msp.add_text("Középre", height=4, dxfattribs={"insert": (100, 60), "align_point": (100, 60),
                                                  "halign": 1, "valign": 2})
    msp.add_mtext("Első sor\\PMásodik sor\\PHarmadik sor", dxfattribs={"insert": (0, 300), "char_height": 3,
                                                                        "attachment_point": 7})
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(500, 0), (550, 0), (550, 30), (500, 30)], is_closed=True)
    hatch2 = msp.add_hatch(color=4)
    hatch2.set_pattern_fill("ANSI31", color=4, angle=90, scale=1)
    hatch2.paths.add_polyline_path([(600, 0), (650, 0), (650, 30)], is_closed=True)
    msp.add_solid([(700, 0), (720, 0), (700, 20), (720, 20)])
    msp.add_point((800, 800))
    doc.saveas(out)


def blocks(out, recursive=False, depth=0):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    # Block A inserts block B, which the file defines after it.
    a = doc.blocks.new("A", base_point=(10, 10))
    a.add_line((10, 10), (30, 10), dxfattribs={"color": 0})
    a.add_blockref("B", (20, 20))
    b = doc.blocks.new("B")
    b.add_circle((0, 0), 5)
    msp.add_blockref("A", (100, 100), dxfattribs={"color": 3})
    msp.add_blockref("B", (200, 0), dxfattribs={"xscale": -1, "yscale": 1})
    if recursive:
        r = doc.blocks.new("R")
        r.add_line((0, 0), (1, 1))
        r.add_blockref("R", (5, 5))
        msp.add_blockref("R", (0, 0))
    if depth:
        # A chain N0 -> N1 -> ... each defined before the block it inserts.
        for i in range(depth):
            n = doc.blocks.new(f"N{i}")
            n.add_line((0, 0), (i + 1, 0))
            if i + 1 < depth:
                n.add_blockref(f"N{i + 1}", (0, 1))
        msp.add_blockref("N0", (0, 500))
    doc.saveas(out)


def inserts(out):
    """Blocks inserted plain, turned by 90 degrees and nested (one defined before the
    block that inserts it, one after), an arc of radius 1 on its own and in a block placed
    plain and turned, and a line: the drawing the import writes must open again with each
    where it was."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    sor = doc.blocks.new("Sor")
    sor.add_line((0, 0), (10, 0))
    keret = doc.blocks.new("Keret")
    keret.add_line((0, 0), (0, 5))
    keret.add_blockref("Sor", (5, 5))
    kulso = doc.blocks.new("Kulso")
    kulso.add_blockref("Belso", (0, 20))
    kulso.add_line((0, 0), (3, 0))
    belso = doc.blocks.new("Belso")
    belso.add_line((0, 0), (0, 7))
    iv = doc.blocks.new("Iv")
    iv.add_arc((0, 0), 1, 0, 90)
    msp.add_blockref("Sor", (100, 100))
    msp.add_blockref("Sor", (100, 200), dxfattribs={"rotation": 90})
    msp.add_blockref("Keret", (200, 0))
    msp.add_blockref("Keret", (300, 0), dxfattribs={"rotation": 90})
    msp.add_blockref("Kulso", (400, 0))
    msp.add_blockref("Iv", (60, 60))
    msp.add_blockref("Iv", (70, 70), dxfattribs={"rotation": 90})
    msp.add_line((0, 0), (1, 0))
    msp.add_arc((50, 50), 1, 0, 90)
    doc.saveas(out)


def round_trip(out, version="R2000"):
    """Layers with Hungarian names and their colours, texts of every alignment, hatches
    on layers of their own, and a block drawn on layer 0 "by layer" and "by block"
    inserted on a red layer: what a round trip through the export must keep."""
    doc = ezdxf.new(version)
    doc.layers.add("Kábel", color=1)
    doc.layers.add("Kóbel", color=5)
    doc.layers.add("Kábelek", color=3)
    doc.layers.add("Szöveg", color=6)
    doc.layers.add("Sraffozás", color=4)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "Kábel"})
    msp.add_line((0, 10), (100, 10), dxfattribs={"layer": "Kóbel"})
    msp.add_line((0, 20), (100, 20), dxfattribs={"layer": "Kábelek"})
    aligns = [(0, 0), (1, 0), (2, 0), (1, 2), (0, 3), (2, 1), (2, 3), (0, 2)]
    for i, (h, v) in enumerate(aligns):
        attribs = {"layer": "Szöveg", "height": 5, "halign": h, "valign": v, "rotation": 30 if i == 3 else 0,
                   "width": 0.8 if i == 2 else 1}
        p = (20 + 40 * i, 100)
        attribs["insert"] = p
        if h or v:
            attribs["align_point"] = p
        msp.add_text(f"Felirat {i}", dxfattribs=attribs)
    msp.add_text("Gyűjtősín – 0,4 kV", dxfattribs={"layer": "Szöveg", "height": 3, "insert": (0, 150)})
    hatch = msp.add_hatch(color=2, dxfattribs={"layer": "Sraffozás"})
    hatch.paths.add_polyline_path([(500, 0), (550, 0), (550, 30), (500, 30)], is_closed=True)
    hatch2 = msp.add_hatch(dxfattribs={"layer": "Kábel"})
    hatch2.set_pattern_fill("ANSI31", angle=90, scale=1)
    hatch2.paths.add_polyline_path([(600, 0), (650, 0), (650, 30)], is_closed=True)
    block = doc.blocks.new("Jel")
    block.add_line((0, 0), (10, 0))
    block.add_circle((0, 0), 3, dxfattribs={"color": 0})
    msp.add_blockref("Jel", (300, 300), dxfattribs={"layer": "Kábel"})
    msp.add_text("Utolsó", dxfattribs={"layer": "Szöveg", "height": 2, "insert": (0, 400)})
    doc.saveas(out)


def colours_r2010(out):
    """An R2010 file (UTF-8) in millimetres, as a designer's outside program saves it: a
    red layer with a line and an arc of radius 1 mm, a layer red by its true colour
    (group 420, the index beside it white) with a line, and two cyan solid fills on a
    layer of the readers' default colour, one by its colour index and one by its true
    colour."""
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    doc.layers.add("Piros", color=1)
    doc.layers.add("Vörös").rgb = (255, 0, 0)
    doc.layers.add("Kitöltés", color=7)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "Piros"})
    msp.add_arc((50, 50), 1, 0, 90, dxfattribs={"layer": "Piros"})
    msp.add_line((0, 20), (100, 20), dxfattribs={"layer": "Vörös"})
    fill = msp.add_hatch(color=4, dxfattribs={"layer": "Kitöltés"})
    fill.paths.add_polyline_path([(10, 10), (40, 10), (40, 30), (10, 30)], is_closed=True)
    true_fill = msp.add_hatch(dxfattribs={"layer": "Kitöltés"})
    true_fill.rgb = (0, 255, 255)
    true_fill.paths.add_polyline_path([(60, 10), (90, 10), (90, 30), (60, 30)], is_closed=True)
    doc.saveas(out)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    entities(os.path.join(folder, "entities_lf.dxf"))
    with open(os.path.join(folder, "entities_lf.dxf"), "rb") as f:
        data = f.read().replace(b"\r\n", b"\n")
    with open(os.path.join(folder, "entities_lf.dxf"), "wb") as f:
        f.write(data)
    with open(os.path.join(folder, "entities_crlf.dxf"), "wb") as f:
        f.write(data.replace(b"\n", b"\r\n"))
    blocks(os.path.join(folder, "blocks.dxf"))
    blocks(os.path.join(folder, "recursive.dxf"), recursive=True)
    blocks(os.path.join(folder, "deep.dxf"), depth=12)
    inserts(os.path.join(folder, "inserts.dxf"))
    round_trip(os.path.join(folder, "round_trip.dxf"))
    round_trip(os.path.join(folder, "round_trip_utf8.dxf"), version="R2010")
    colours_r2010(os.path.join(folder, "colours_r2010.dxf"))


if __name__ == "__main__":
    main()
