#!/usr/bin/env python3
"""Writes the DXF header and end templates of the installation (R12 and R14) into the
folder given: the fixed sections of each release with the keyword lines that the DXF
writer replaces. The line types L0 to L255 follow the system's pens (0 to 31) and the
special line patterns of Vminta.bin (32 up); types beyond the file's patterns are drawn
with the "Unknown line!" pattern, 30 mm dashes with 6 mm gaps."""
import struct
import sys

folder = sys.argv[1]
patterns_file = sys.argv[2]

PENS = {
    0: ("Folytonos vonal", []),
    1: ("Szaggatott vonal", [3.0, -1.5]),
    2: ("Pontozott vonal", [0.5, -1.0]),
    3: ("Pont-vonal", [6.0, -1.5, 0.5, -1.5]),
    4: ("K\u00e9t pont-vonal", [6.0, -1.5, 0.5, -1.5, 0.5, -1.5]),
    5: ("Folytonos vonal", []),
    6: ("Szaggatott vonal", [3.0, -1.5]),
    7: ("Pontozott vonal", [0.5, -1.0]),
}


def special_patterns():
    data = open(patterns_file, "rb").read()
    count = struct.unpack_from("<h", data, 0)[0]
    out = {}
    for i in range(count):
        r = 2 + 230 * i
        name = data[r:r + 36].split(b"\0")[0].decode("cp1250")
        n = struct.unpack_from("<H", data, r + 44)[0]
        offset = struct.unpack_from("<i", data, r + 46)[0]
        dashes = []
        for k in range(n):
            _, dash, gap, _ = struct.unpack_from("<4d", data, offset + 32 * k)
            dashes.append(dash)
            if gap > 0:
                dashes.append(-gap)
        if len(dashes) == 1:
            dashes = []  # a dash without a gap is a continuous line
        out[32 + i] = (name, dashes)
    return out


SPECIAL = special_patterns()


def line_type(number):
    if number in PENS:
        return PENS[number]
    if number < 32:
        return ("Folytonos vonal", [])
    if number in SPECIAL:
        return SPECIAL[number]
    return ("Ismeretlen vonal", [30.0, -6.0])


def num(v):
    text = "%.14f" % v
    return text.rstrip("0") if "." in text else text


class Out:
    def __init__(self):
        self.lines = []

    def g(self, code, value):
        self.lines.append("%3s" % code)
        self.lines.append(str(value))

    def raw(self, line):
        self.lines.append(line)

    def write(self, name):
        with open(folder + "/" + name, "wb") as f:
            f.write(("\r\n".join(self.lines) + "\r\n").encode("cp1250"))


def header_common(o, version):
    o.g(0, "SECTION")
    o.g(2, "HEADER")
    o.g(9, "$ACADVER")
    o.g(1, version)
    o.g(9, "$DWGCODEPAGE")
    o.g(3, "ANSI_1250")
    o.g(9, "$INSBASE")
    o.g(10, "0.0")
    o.g(20, "0.0")
    o.g(30, "0.0")
    o.raw("#EXT_LIM")
    o.g(9, "$ORTHOMODE")
    o.g(70, "     0")
    o.g(9, "$FILLMODE")
    o.g(70, "     1")
    o.g(9, "$LTSCALE")
    o.raw(" 40")
    o.raw("#NYUJT 1.0")
    o.g(9, "$TEXTSIZE")
    o.raw(" 40")
    o.raw("#NYUJT 3.5")
    o.g(9, "$TEXTSTYLE")
    o.g(7, "STANDARD")
    o.g(9, "$CLAYER")
    o.g(8, "0")
    o.g(9, "$CELTYPE")
    o.g(6, "BYLAYER")
    o.g(9, "$CECOLOR")
    o.g(62, "   256")
    o.g(9, "$DIMSCALE")
    o.raw(" 40")
    o.raw("#NYUJT 1.0")
    o.g(9, "$DIMTXT")
    o.raw(" 40")
    o.raw("#NYUJT 2.5")
    o.g(9, "$DIMASZ")
    o.raw(" 40")
    o.raw("#NYUJT 2.5")
    o.g(9, "$LUNITS")
    o.g(70, "     2")
    o.g(9, "$LUPREC")
    o.g(70, "     4")
    o.g(9, "$AUNITS")
    o.g(70, "     0")
    o.g(9, "$AUPREC")
    o.g(70, "     0")
    o.g(9, "$PDMODE")
    o.g(70, "     0")
    o.g(9, "$PDSIZE")
    o.g(40, "0.0")
    o.g(9, "$TILEMODE")
    o.g(70, "     1")


def vport_body(o):
    """The *ACTIVE viewport: the whole sheet in view."""
    o.g(2, "*ACTIVE")
    o.g(70, "     0")
    o.g(10, "0.0")
    o.g(20, "0.0")
    o.g(11, "1.0")
    o.g(21, "1.0")
    o.raw("#VIEWPORTSET ")
    o.g(13, "0.0")
    o.g(23, "0.0")
    o.g(14, "1.0")
    o.g(24, "1.0")
    o.g(15, "0.0")
    o.g(25, "0.0")
    o.g(16, "0.0")
    o.g(26, "0.0")
    o.g(36, "1.0")
    o.g(17, "0.0")
    o.g(27, "0.0")
    o.g(37, "0.0")
    o.g(42, "50.0")
    o.g(43, "0.0")
    o.g(44, "0.0")
    o.g(50, "0.0")
    o.g(51, "0.0")
    o.g(71, "     0")
    o.g(72, "   100")
    o.g(73, "     1")
    o.g(74, "     3")
    o.g(75, "     0")
    o.g(76, "     0")
    o.g(77, "     0")
    o.g(78, "     0")


def r12():
    o = Out()
    header_common(o, "AC1009")
    o.g(0, "ENDSEC")
    o.g(0, "SECTION")
    o.g(2, "TABLES")
    # Viewport: the whole sheet in view.
    o.g(0, "TABLE")
    o.g(2, "VPORT")
    o.g(70, "     1")
    o.g(0, "VPORT")
    vport_body(o)
    o.g(0, "ENDTAB")
    # Line types.
    o.g(0, "TABLE")
    o.g(2, "LTYPE")
    o.g(70, "   257")
    ltype_r12(o, "CONTINUOUS", "Folytonos vonal", [])
    for n in range(256):
        name, dashes = line_type(n)
        ltype_r12(o, "L%d" % n, name, dashes)
    o.g(0, "ENDTAB")
    # Layers: "0" here, the drawing's named layers from the writer.
    o.g(0, "TABLE")
    o.g(2, "LAYER")
    o.g(70, "   256")
    o.g(0, "LAYER")
    o.g(2, "0")
    o.g(70, "     0")
    o.g(62, "     7")
    o.g(6, "CONTINUOUS")
    o.raw("#LAYER_LIST")
    o.g(0, "ENDTAB")
    # Text styles: R12 texts use STANDARD.
    o.g(0, "TABLE")
    o.g(2, "STYLE")
    o.g(70, "     1")
    o.g(0, "STYLE")
    o.g(2, "STANDARD")
    o.g(70, "     0")
    o.g(40, "0.0")
    o.g(41, "1.0")
    o.g(50, "0.0")
    o.g(71, "     0")
    o.g(42, "2.5")
    o.g(3, "txt")
    o.g(4, "")
    o.g(0, "ENDTAB")
    for table in ("VIEW", "UCS"):
        o.g(0, "TABLE")
        o.g(2, table)
        o.g(70, "     0")
        o.g(0, "ENDTAB")
    o.g(0, "TABLE")
    o.g(2, "APPID")
    o.g(70, "     1")
    o.g(0, "APPID")
    o.g(2, "ACAD")
    o.g(70, "     0")
    o.g(0, "ENDTAB")
    o.g(0, "ENDSEC")
    o.g(0, "SECTION")
    o.g(2, "BLOCKS")
    o.g(0, "ENDSEC")
    o.g(0, "SECTION")
    o.g(2, "ENTITIES")
    o.raw("#HEADER_CLOSE")
    o.write("dxfhdr.ini")


def ltype_r12(o, name, text, dashes):
    o.g(0, "LTYPE")
    o.g(2, name)
    o.g(70, "     0")
    o.g(3, text)
    o.g(72, "    65")
    o.g(73, "%6d" % len(dashes))
    o.g(40, num(sum(abs(d) for d in dashes)))
    for d in dashes:
        o.g(49, num(d))


class Handles:
    def __init__(self):
        self.next = 0x100

    def take(self):
        h = self.next
        self.next += 1
        return "%X" % h


def table_head(o, h, name, count, handle=None):
    o.g(0, "TABLE")
    o.g(2, name)
    o.g(5, handle or h.take())
    o.g(100, "AcDbSymbolTable")
    o.g(70, "%6d" % count)


def r14():
    h = Handles()
    o = Out()
    header_common(o, "AC1014")
    o.g(9, "$HANDSEED")
    o.g(5, "")
    o.lines.pop()
    o.raw("#HANDSEED_________________________________")
    o.g(9, "$MEASUREMENT")
    o.g(70, "     1")
    o.g(0, "ENDSEC")
    o.g(0, "SECTION")
    o.g(2, "CLASSES")
    o.g(0, "ENDSEC")
    o.g(0, "SECTION")
    o.g(2, "TABLES")
    table_head(o, h, "VPORT", 1, "8")
    o.g(0, "VPORT")
    o.g(5, "9")
    o.g(100, "AcDbSymbolTableRecord")
    o.g(100, "AcDbViewportTableRecord")
    vport_body(o)
    o.g(0, "ENDTAB")
    table_head(o, h, "LTYPE", 259, "5")
    for name, text in (("BYBLOCK", ""), ("BYLAYER", ""), ("CONTINUOUS", "Folytonos vonal")):
        ltype_r14(o, h, name, text, [])
    for n in range(256):
        text, dashes = line_type(n)
        ltype_r14(o, h, "L%d" % n, text, dashes)
    o.g(0, "ENDTAB")
    table_head(o, h, "LAYER", 256, "2")
    o.raw("#LAYER_LIST")
    o.g(0, "ENDTAB")
    table_head(o, h, "STYLE", 9, "3")
    o.g(0, "STYLE")
    o.g(5, h.take())
    o.g(100, "AcDbSymbolTableRecord")
    o.g(100, "AcDbTextStyleTableRecord")
    o.g(2, "STANDARD")
    o.g(70, "     0")
    o.g(40, "0.0")
    o.g(41, "1.0")
    o.g(50, "0.0")
    o.g(71, "     0")
    o.g(42, "2.5")
    o.g(3, "arial.ttf")
    o.g(4, "")
    o.g(0, "")
    o.lines.pop()
    o.lines.pop()
    o.raw("  0")
    o.raw("#FONTSYLE_LIST ")
    o.raw("ENDTAB")
    for name, handle in (("VIEW", "6"), ("UCS", "7")):
        table_head(o, h, name, 0, handle)
        o.g(0, "ENDTAB")
    table_head(o, h, "APPID", 1, "A")
    o.g(0, "APPID")
    o.g(5, "B")
    o.g(100, "AcDbSymbolTableRecord")
    o.g(100, "AcDbRegAppTableRecord")
    o.g(2, "ACAD")
    o.g(70, "     0")
    o.g(0, "ENDTAB")
    table_head(o, h, "DIMSTYLE", 1, "C")
    o.g(0, "DIMSTYLE")
    o.g(105, "D")
    o.g(100, "AcDbSymbolTableRecord")
    o.g(100, "AcDbDimStyleTableRecord")
    o.g(2, "STANDARD")
    o.g(70, "     0")
    o.g(0, "ENDTAB")
    table_head(o, h, "BLOCK_RECORD", 2, "E")
    for name, handle in (("*MODEL_SPACE", "1F"), ("*PAPER_SPACE", "1B")):
        o.g(0, "BLOCK_RECORD")
        o.g(5, handle)
        o.g(100, "AcDbSymbolTableRecord")
        o.g(100, "AcDbBlockTableRecord")
        o.g(2, name)
    o.g(0, "ENDTAB")
    o.g(0, "ENDSEC")
    o.g(0, "SECTION")
    o.g(2, "BLOCKS")
    for name, block, end, owner in (("*MODEL_SPACE", "20", "21", "1F"), ("*PAPER_SPACE", "1C", "1D", "1B")):
        o.g(0, "BLOCK")
        o.g(5, block)
        o.g(330, owner)
        o.g(100, "AcDbEntity")
        o.g(8, "0")
        o.g(100, "AcDbBlockBegin")
        o.g(2, name)
        o.g(70, "     0")
        o.g(10, "0.0")
        o.g(20, "0.0")
        o.g(30, "0.0")
        o.g(3, name)
        o.g(1, "")
        o.g(0, "ENDBLK")
        o.g(5, end)
        o.g(330, owner)
        o.g(100, "AcDbEntity")
        o.g(8, "0")
        o.g(100, "AcDbBlockEnd")
    o.g(0, "ENDSEC")
    o.g(0, "SECTION")
    o.g(2, "ENTITIES")
    o.raw("#HEADER_CLOSE")
    o.write("dxfhdr_r14.ini")

    e = Out()
    e.g(0, "ENDSEC")
    e.g(0, "SECTION")
    e.g(2, "OBJECTS")
    e.g(0, "DICTIONARY")
    e.g(5, "D0")
    e.g(100, "AcDbDictionary")
    e.g(3, "ACAD_GROUP")
    e.g(350, "D1")
    e.g(0, "DICTIONARY")
    e.g(5, "D1")
    e.g(330, "D0")
    e.g(100, "AcDbDictionary")
    e.g(0, "ENDSEC")
    e.g(0, "EOF")
    e.write("dxfEnd_r14.ini")


def ltype_r14(o, h, name, text, dashes):
    o.g(0, "LTYPE")
    o.g(5, h.take())
    o.g(100, "AcDbSymbolTableRecord")
    o.g(100, "AcDbLinetypeTableRecord")
    o.g(2, name)
    o.g(70, "     0")
    o.g(3, text)
    o.g(72, "    65")
    o.g(73, "%6d" % len(dashes))
    o.g(40, num(sum(abs(d) for d in dashes)))
    for d in dashes:
        o.g(49, num(d))
        o.g(74, "     0")


r12()
r14()
