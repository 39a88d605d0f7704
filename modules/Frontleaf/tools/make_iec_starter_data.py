#!/usr/bin/env python3
"""Writes the installation's starter IEC 61850 data, so that a new project's device tree
can be filled from the cover page's menus before the designer has built a catalogue:

- root/TarvoWin32/Central/ANSIFunctions.Msf: the function type catalogue (ANSI code, its
  short text, the Hungarian description, the logical-node class it stands for);
- root/TarvoWin32/Template/Baylogic/*.Lib: IED libraries of three usual devices of a
  medium-voltage substation (feeder protection, transformer protection, bay controller),
  each a physical device with its logical devices, logical nodes, data and a GOOSE
  message, and the device functions bound to their nodes.

Both are the XML documents that the cover page module reads and writes (windows-1250,
CRLF lines, one element a line indented by tabs, as the module's XML writer lays them
out), so that a library saved again by the module differs only where the designer
changed it.

Usage: make_iec_starter_data.py [--check] [root folder]
Without --check the files are written (each beside its final name first); with --check
the shipped files are compared with what this script writes, and any difference fails.
"""

import os
import sys

CATALOGUE_COMMENT = "TarvoCAD VOLMARK +Planwise system: Function types list: V8.50.101010"
LIBRARY_COMMENT = "TarvoCAD VOLMARK: Logical IED: V8.50.120320"
HEADER = '<?xml version="1.0" encoding="windows-1250" standalone="yes" ?>'

# The sizes of the catalogue entry's texts (with their terminating zero).
CODE_SIZE, SHORT_SIZE, TEXT_SIZE = 7, 13, 73

# (ANSI code, short text, description, logical-node class)
FUNCTION_TYPES = [
    ("21", "Z<", "Távolsági védelem", "PDIS"),
    ("25", "Sync", "Szinkronozás-ellenőrzés", "RSYN"),
    ("27", "U<", "Feszültségcsökkenés-védelem", "PTUV"),
    ("46", "I2>", "Negatív sorrendű túláramvédelem", "PTOC"),
    ("49", "T>", "Hőmérsékleti túlterhelés-védelem", "PTTR"),
    ("50/51", "I>, I>>", "Fázis-túláramvédelem", "PTOC"),
    ("50BF", "CBF", "Megszakító-beragadási védelem", "RBRF"),
    ("51N", "Io>, Io>>", "Földzárlati túláramvédelem", "PTOC"),
    ("52", "Q", "Megszakító állásjelzése és kapcsolása", "XCBR"),
    ("59", "U>", "Túlfeszültség-védelem", "PTOV"),
    ("59N", "Uo>", "Zérus sorrendű túlfeszültség-védelem", "PTOV"),
    ("63", "Buchholz", "Gázvédelem (Buchholz-relé)", "SIML"),
    ("67", "I> ->", "Irányított túláramvédelem", "PTOC"),
    ("67N", "Io> ->", "Irányított földzárlatvédelem", "PSDE"),
    ("79", "O-I", "Visszakapcsoló automatika", "RREC"),
    ("81O", "f>", "Frekvencianövekedés-védelem", "PTOF"),
    ("81U", "f<", "Frekvenciacsökkenés-védelem", "PTUF"),
    ("86", "Lockout", "Kioldás és visszakapcsolás-tiltás (reteszelés)", "PTRC"),
    ("87L", "Id> L", "Vonali differenciálvédelem", "PDIF"),
    ("87T", "Id> T", "Transzformátor-differenciálvédelem", "PDIF"),
    ("89", "Q0", "Szakaszoló állásjelzése és kapcsolása", "XSWI"),
    ("94", "Trip", "Kioldási logika", "PTRC"),
    ("3", "Retesz", "Kapcsolási reteszfeltételek", "CILO"),
    ("CSWI", "Vezérlés", "Kapcsolókészülék vezérlése", "CSWI"),
    ("M", "Mérés", "Üzemi mérés (U, I, P, Q, f)", "MMXU"),
]

# The data of a logical node class as the libraries give it: data object -> attributes.
PROTECTION_DATA = [("Op", "Működés", ["general", "q", "t"]), ("Str", "Indulás", ["general", "dirGeneral", "q", "t"])]
DATA_OF_CLASS = {
    "PTRC": [("Tr", "Kioldás", ["general", "q", "t"]), ("Op", "Működés", ["general", "q", "t"])],
    "XCBR": [("Pos", "Állás", ["stVal", "q", "t"]), ("BlkOpn", "Kikapcsolás tiltása", ["stVal"])],
    "XSWI": [("Pos", "Állás", ["stVal", "q", "t"])],
    "CSWI": [("Pos", "Kapcsolási parancs és állás", ["stVal", "q", "t", "ctlVal"])],
    "CILO": [("EnaOpn", "Kikapcsolás engedélyezve", ["stVal"]), ("EnaCls", "Bekapcsolás engedélyezve", ["stVal"])],
    "MMXU": [("A", "Fázisáramok", ["phsA", "phsB", "phsC"]), ("PhV", "Fázisfeszültségek", ["phsA", "phsB", "phsC"]),
             ("TotW", "Hatásos teljesítmény", ["mag", "q", "t"])],
    "RREC": [("Op", "Visszakapcsolás", ["general", "q", "t"]), ("AutoRecSt", "Állapot", ["stVal"])],
    "SIML": [("InsAlm", "Gázjelzés", ["stVal", "q", "t"]), ("InsTr", "Gázkioldás", ["stVal", "q", "t"])],
    "RBRF": [("OpEx", "Külső kioldás", ["general", "q", "t"])],
}

# (library file name, device name, [(ldInst, desc, [(class, instance)])],
#  (the GOOSE message's logical device, its name, its description, the members of its
#   data set as (class, instance, data, attribute)),
#  [(ANSI code, ldInst, class, instance)])
LIBRARIES = [
    ("Leágazásvédelem", "Leágazásvédelem",
     [("LD0", "Védelem", [("LLN0", 0), ("PTOC", 1), ("PTOC", 2), ("PTUV", 1), ("PTOV", 1), ("RREC", 1),
                          ("RBRF", 1), ("PTRC", 1)]),
      ("CTRL", "Vezérlés", [("LLN0", 0), ("CSWI", 1), ("XCBR", 1)])],
     ("LD0", "Kioldas", "Kioldások és indulások",
      [("PTRC", 1, "Tr", "general"), ("PTOC", 1, "Str", "general"), ("RBRF", 1, "OpEx", "general")]),
     [("50/51", "LD0", "PTOC", 1), ("51N", "LD0", "PTOC", 2), ("27", "LD0", "PTUV", 1),
      ("59", "LD0", "PTOV", 1), ("79", "LD0", "RREC", 1), ("50BF", "LD0", "RBRF", 1), ("94", "LD0", "PTRC", 1),
      ("52", "CTRL", "XCBR", 1)]),
    ("Transzformátorvédelem", "Transzformátorvédelem",
     [("LD0", "Védelem", [("LLN0", 0), ("PDIF", 1), ("PTOC", 1), ("PTOC", 2), ("PTTR", 1), ("SIML", 1),
                          ("PTRC", 1)])],
     ("LD0", "Kioldas", "Kioldások",
      [("PTRC", 1, "Tr", "general"), ("PDIF", 1, "Op", "general"), ("SIML", 1, "InsTr", "stVal")]),
     [("87T", "LD0", "PDIF", 1), ("50/51", "LD0", "PTOC", 1), ("51N", "LD0", "PTOC", 2),
      ("49", "LD0", "PTTR", 1), ("63", "LD0", "SIML", 1), ("94", "LD0", "PTRC", 1)]),
    ("Mezővezérlő", "Mezővezérlő",
     [("CTRL", "Vezérlés", [("LLN0", 0), ("CSWI", 1), ("CSWI", 2), ("XCBR", 1), ("XSWI", 1), ("CILO", 1)]),
      ("MEAS", "Mérés", [("LLN0", 0), ("MMXU", 1)])],
     ("CTRL", "Allasok", "Kapcsolókészülékek állása", [("XCBR", 1, "Pos", "stVal"), ("XSWI", 1, "Pos", "stVal")]),
     [("CSWI", "CTRL", "CSWI", 1), ("52", "CTRL", "XCBR", 1), ("89", "CTRL", "XSWI", 1), ("3", "CTRL", "CILO", 1),
      ("M", "MEAS", "MMXU", 1)]),
]


def escaped(text, quote=False):
    """The module writer's entities: a quote only inside an attribute value."""
    text = text.replace("&", "&amp;").replace(">", "&gt;").replace("<", "&lt;").replace("'", "&apos;")
    return text.replace('"', "&quot;") if quote else text


class Document:
    """The module's XML layout: every element line begins with CRLF and its depth in tabs."""

    def __init__(self, comment):
        self.text = HEADER + "\r\n<!-- " + comment + " -->"
        self.depth = 0

    @staticmethod
    def attributes(pairs):
        return "".join(' %s="%s"' % (name, escaped(str(value), quote=True)) for name, value in pairs)

    def begin(self, name, pairs=()):
        self.text += "\r\n" + "\t" * self.depth + "<" + name + self.attributes(pairs) + ">"
        self.depth += 1

    def empty(self, name, pairs=()):
        self.text += "\r\n" + "\t" * self.depth + "<" + name + self.attributes(pairs) + "/>"

    def end(self, name, line_break=True):
        self.depth -= 1
        self.text += ("\r\n" + "\t" * self.depth if line_break else "") + "</" + name + ">"

    def text_element(self, name, text):
        self.begin(name)
        self.text += escaped(text)
        self.end(name, line_break=False)

    def bytes(self):
        return self.text.encode("cp1250")


def function_type(code):
    for entry in FUNCTION_TYPES:
        if entry[0] == code:
            return entry
    raise KeyError(code)


def catalogue():
    doc = Document(CATALOGUE_COMMENT)
    doc.begin("FunctionTypes")
    for code, short, text, node_class in FUNCTION_TYPES:
        for value, size in ((code, CODE_SIZE), (short, SHORT_SIZE), (text, TEXT_SIZE)):
            assert len(value.encode("cp1250")) < size, value
        doc.begin("Function")
        doc.text_element("ANSICode", code)
        doc.text_element("ANSIText", short)
        doc.text_element("Text", text)
        doc.text_element("IEClNode", node_class)
        doc.end("Function")
    doc.end("FunctionTypes")
    return doc.bytes()


def data_of(node_class):
    return DATA_OF_CLASS.get(node_class, PROTECTION_DATA if node_class.startswith("P") else [])


def library(device, logical_devices, goose, functions):
    doc = Document(LIBRARY_COMMENT)
    doc.begin("VOLMARK-Ied")
    doc.begin("PDevice", [("name", device)])
    goose_ld, goose_name, goose_desc, members = goose
    for ld_inst, ld_desc, nodes in logical_devices:
        doc.begin("LDevice", [("ldInst", ld_inst), ("desc", ld_desc)])
        for node_class, instance in nodes:
            pairs = [("lnClass", node_class)] + ([("lnInst", instance)] if instance > 0 else [])
            doc.begin("LNode", pairs)
            if node_class == "LLN0" and ld_inst == goose_ld:
                doc.empty("GSEControl", [("name", "GCB_" + goose_name), ("desc", goose_desc), ("lnClass", "LLN0"),
                                         ("lnInst", 0), ("doName", "DS_" + goose_name)])
                doc.begin("DataSet", [("name", "DS_" + goose_name), ("desc", goose_desc)])
                for member_class, member_instance, data, attribute in members:
                    doc.empty("FCDA", [("lnClass", member_class), ("lnInst", member_instance), ("doName", data),
                                       ("daName", attribute)])
                doc.end("DataSet")
            for data, description, attributes in data_of(node_class):
                doc.begin("DOI", [("name", data), ("desc", description)])
                for attribute in attributes:
                    doc.empty("DAI", [("name", attribute)])
                doc.end("DOI")
            doc.end("LNode")
        doc.end("LDevice")
    doc.end("PDevice")
    for code, ld_inst, node_class, instance in functions:
        _, short, text, catalogue_class = function_type(code)
        assert catalogue_class == node_class, code
        doc.begin("Function")
        doc.text_element("ANSICode", code)
        doc.text_element("ANSIText", short)
        doc.text_element("Text", text)
        doc.empty("IECLNode", [("lnClass", node_class), ("ldInst", ld_inst), ("lnInst", instance)])
        doc.end("Function")
    doc.end("VOLMARK-Ied")
    return doc.bytes()


def files(root):
    system = os.path.join(root, "TarvoWin32")
    out = {os.path.join(system, "Central", "ANSIFunctions.Msf"): catalogue()}
    for name, device, logical_devices, goose, functions in LIBRARIES:
        out[os.path.join(system, "Template", "Baylogic", name + ".Lib")] = library(device, logical_devices, goose,
                                                                                  functions)
    return out


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".new"
    with open(temporary, "wb") as out:
        out.write(data)
        out.flush()
        os.fsync(out.fileno())
    os.replace(temporary, path)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "root")
    failed = False
    for path, data in files(root).items():
        if check:
            try:
                with open(path, "rb") as shipped:
                    same = shipped.read() == data
            except OSError:
                same = False
            if not same:
                print("%s differs from what %s writes" % (path, os.path.basename(__file__)), file=sys.stderr)
                failed = True
        else:
            try:
                write(path, data)
            except OSError as error:
                print("%s could not be written: %s" % (path, error), file=sys.stderr)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
