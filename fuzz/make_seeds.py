#!/usr/bin/env python3
"""Writes seed files for the fuzz targets of the module readers into the folder given as
the first argument, one folder per target: small files of the layouts the readers take,
built from the layout tables (the targets that read golden files of the tests take those
instead, see README.md)."""
import os
import struct
import sys


def cp(text):
    return text.encode("cp1250")


def wire_types():
    # WireTypeEntry, 177 bytes: the name (33), then the editor's bytes; the marking at 44.
    def entry(name):
        b = bytearray(177)
        b[0:len(name)] = name
        b[44] = 3
        return bytes(b)
    return {"few.seed": entry(b"Vezetek1") + entry(b"Vezetek2") + entry(b"Harmadik"),
            "more_than_the_slots.seed": b"".join(entry(b"T%d" % i) for i in range(140))}


def communication_wires():
    # CommunicationWireEntry, 141 bytes: position, name (64), line attribute, reserved.
    def entry(name, position):
        b = bytearray(141)
        b[0] = position
        b[1:1 + len(name)] = name
        b[65:77] = struct.pack("<iii", 1, 2, 3)
        return bytes(b)
    return {"wires.seed": entry(b"Ethernet", 1) + entry(b"Uj vezetek", 2) + entry(b"", 3)}


def logical_clipboard(block_file):
    # Block file, graphics and layer table sizes, the layer names, the graphics (here only
    # the 13-byte end record) and the block file.
    end = struct.pack("<h", 13) + bytes(9) + struct.pack("<h", 13)
    layer = b"Fal".ljust(32, b"\0")
    seeds = {"graphics.seed": struct.pack("<iii", 0, 13, 1) + layer + end}
    if block_file:
        seeds["with_block_file.seed"] = struct.pack("<iii", len(block_file), 13, 1) + layer + end + block_file
    return seeds


def csv_templates():
    return {
        "box.seed": cp('Név;Magyarázat\r\nTartalom;Első sor\r\nTartalom;"Második; sor"\r\n'
                       'X1;Bemenet\r\nX2;"Ki""menet"\r\n'),
        "cable_table.seed": cp("FromManufacturer;FromType;FromConstruct;FromTypeId;FromConstructId;FromCore;"
                               "ToManufacturer;ToType;ToConstruct;ToTypeId;ToConstructId;ToCore\r\n"
                               "Gyarto;NYY;3x1,5;12;3;barna;Gyarto;NYM;3x2,5;14;2;kék\r\n"),
        "device_table.seed": cp("FromManufacturer;FromType;FromNominal1;FromNominal2;FromNominal3;FromTypeId;"
                                "FromNominalId;ToManufacturer;ToType;ToNominal1;ToNominal2;ToNominal3;ToTypeId;"
                                "ToNominalId\r\nGyarto;DIL 00M;4 kW;;;12;3;Gyarto;DIL 0M;5 kW;;;13;1\r\n"),
    }


def state_records():
    # The settings record saved whole: 15423 bytes, its version at 1, the frame kind at 12.
    seeds = {}
    for version, name in ((b"V10.0", "v100"), (b"V7.00", "v700"), (b"V8.40", "v840")):
        b = bytearray(15423)
        b[1:1 + len(version)] = version
        b[12] = 2
        seeds[name + ".seed"] = bytes(b)
    seeds["short.seed"] = b"\0\1\2"
    return seeds


def point_files(fixtures):
    # A first byte choosing the connection point layout (bit 0: the V6.0 file) and the
    # apparatus's table sizes, then a stored table of the golden files.
    seeds = {}
    for name, first in (("connection_points_v100", 2), ("connection_points_v900", 2), ("connection_points_v60", 3),
                        ("connection_wires_v800", 2), ("place_aparats_old", 2), ("aparat_groups_v800", 2)):
        path = os.path.join(fixtures, name + ".tbl")
        if os.path.exists(path):
            with open(path, "rb") as f:
                seeds[name + ".seed"] = bytes([first]) + f.read()
    return seeds


def current_cable_list():
    # The current cable list file: the 427-byte header (the version text, the row count at
    # 39), then the 813-byte rows, here two of them with a cable name each.
    header = bytearray(427)
    header[0:39] = b"TarvoCAD VOLMARK V10.0 Kabellist file!\0"
    header[39:43] = struct.pack("<i", 2)
    rows = b"".join(b"W%d" % i + bytes(811) for i in (1, 2))
    return {"v100_rows.Kab": bytes(header) + rows, "v100_header_only.Kab": bytes(header)}


def ied_library():
    return {"ref615.Lib": cp(
        '<?xml version="1.0" encoding="windows-1250" standalone="yes" ?>\r\n'
        "<!-- TarvoCAD VOLMARK: Logical IED: V8.50.120320 -->\r\n"
        '<VOLMARK-Ied>\r\n\t<PDevice name="REF615">\r\n\t\t<LDevice ldInst="LD0" desc="Védelem">\r\n'
        '\t\t\t<LNode lnClass="LLN0">\r\n'
        '\t\t\t\t<GSEControl name="Gcb01" lnClass="LLN0" lnInst="0" doName="DS1"/>\r\n'
        '\t\t\t\t<DataSet name="DS1">\r\n'
        '\t\t\t\t\t<FCDA lnClass="PTOC" lnInst="1" doName="Op" daName="general"/>\r\n'
        "\t\t\t\t</DataSet>\r\n\t\t\t</LNode>\r\n"
        '\t\t\t<LNode lnClass="PTOC" lnInst="1">\r\n\t\t\t\t<DOI name="Op" desc="Működés">\r\n'
        '\t\t\t\t\t<DAI name="general"/>\r\n\t\t\t\t</DOI>\r\n\t\t\t</LNode>\r\n'
        "\t\t</LDevice>\r\n\t</PDevice>\r\n"
        "\t<Function>\r\n\t\t<ANSICode>50</ANSICode>\r\n\t\t<ANSIText>I&gt;</ANSIText>\r\n"
        '\t\t<Text>Túláram</Text>\r\n\t\t<IECLNode lnClass="PTOC" ldInst="LD0" lnInst="1"/>\r\n'
        "\t</Function>\r\n\t<Function>\r\n\t\t<ANSICode></ANSICode>\r\n\t</Function>\r\n"
        "</VOLMARK-Ied>")}


def function_catalogue():
    return {"three.Msf": cp(
        '<?xml version="1.0" encoding="windows-1250" standalone="yes" ?>\r\n'
        "<!--TarvoCAD VOLMARK +Planwise system: Function types list: V8.50.101010-->\r\n"
        "<FunctionTypes>\r\n"
        "\t<Function>\r\n\t\t<ANSICode>50</ANSICode>\r\n\t\t<ANSIText>I&gt;</ANSIText>\r\n"
        "\t\t<Text>Túláramvédelem, amelynek a leírása hosszabb, mint a mező hetvenkét karakteres helye</Text>\r\n"
        "\t\t<IEClNode>PTOCX</IEClNode>\r\n\t\t<Remark>kept out</Remark>\r\n\t</Function>\r\n"
        "\t<Function>\r\n\t\t<ANSIText>nincs kód</ANSIText>\r\n\t</Function>\r\n"
        "\t<Function>\r\n\t\t<ANSICode>52</ANSICode>\r\n\t\t<IEClNode>XCBR</IEClNode>\r\n\t</Function>\r\n"
        "</FunctionTypes>\r\n")}


def redirect_templates():
    declaration = b'<?xml version="1.0" encoding="windows-1250" standalone="yes" ?>'
    return {
        "devices.Block": declaration + b"\r\n<!-- TarvoCAD VOLMARK: Block Devices ReDirect: V9.04.150401 -->"
        b'\r\n<Devices>\r\n\t<Device N="12">\r\n\t\t<To N="40"/>\r\n\t</Device>\r\n</Devices>'
        b'\r\n<Datas>\r\n\t<Data N="3">\r\n\t\t<To N="7"/>\r\n\t</Data>\r\n</Datas>',
        "symbols.Block": declaration + b"\r\n<!-- TarvoCAD VOLMARK: Block Symbols ReDirect: V9.04.150401 -->"
        b'\r\n<Symbols>\r\n\t<Symbol N="2000">\r\n\t\t<To N="9999"/>\r\n\t</Symbol>\r\n</Symbols>',
    }


def strip_logs():
    # A strip's findings log: the ten header lines of the error log, then its findings.
    header = ["Sorkapocsléc ellenőrzése", "", "Mező: E1", "Szerelési hely: +H01", "", "", "", "", "",
              "Sorkapocsléc: -X1"]
    log = "".join(line + "\r\n" for line in header) + "".join("-X1:%d hiba\r\n" % i for i in (1, 2))
    return {"x1.Txt": cp(log), "no_line_break.Txt": cp("X4: nincs sortörés")}


# The targets that read files of the tests' fixtures, which their own generators make.
FIXTURES = {
    "modulelib_raster_page_wire_fuzz": ("modules/Wirograph/tests/fixtures/page_wire", ".Inf"),
    "wirograph_field_connect_cables_fuzz": ("modules/Wirograph/tests/fixtures/field_connect", ".000"),
    "wirograph_block_file_fuzz": ("modules/Wirograph/tests/fixtures/blocks", ".Lbk"),
    "cablerun_channel_state_fuzz": ("modules/Cablerun/tests/fixtures", ".Sta"),
    "modulelib_cablelists_file_fuzz": ("modulelib/cablelists/tests/fixtures", ".Kab"),
    "modulelib_cablelists_channel_reports_fuzz": ("modulelib/cablelists/tests/fixtures", ".Chn"),
}


def fixture_seeds(source, folder, extension):
    seeds = {}
    path = os.path.join(source, folder)
    for name in sorted(os.listdir(path)) if os.path.isdir(path) else []:
        if name.endswith(extension):
            with open(os.path.join(path, name), "rb") as f:
                seeds[name] = f.read()
    return seeds


def main():
    out = sys.argv[1]
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    block = os.path.join(source, "modules/Wirograph/tests/fixtures/blocks/cells.Lbk")
    block_file = open(block, "rb").read() if os.path.exists(block) else b""
    targets = {
        "modulelib_raster_wire_template_fuzz": wire_types(),
        "baylogic_communication_wire_template_fuzz": communication_wires(),
        "wirograph_logical_clipboard_fuzz": logical_clipboard(block_file),
        "wirograph_csv_templates_fuzz": csv_templates(),
        "modulelib_state_records_fuzz": state_records(),
        "modulelib_point_files_fuzz": point_files(os.path.join(source, "modulelib/docfiles/tests/fixtures")),
        "frontleaf_ied_library_fuzz": ied_library(),
        "frontleaf_function_catalogue_fuzz": function_catalogue(),
        "wirograph_redirect_templates_fuzz": redirect_templates(),
        "modulelib_terminalcatalogue_strip_logs_fuzz": strip_logs(),
    }
    for target, (folder, extension) in FIXTURES.items():
        targets.setdefault(target, {}).update(fixture_seeds(source, folder, extension))
    targets["modulelib_cablelists_file_fuzz"].update(current_cable_list())
    for target, seeds in targets.items():
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
