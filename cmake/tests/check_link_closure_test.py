#!/usr/bin/env python3
"""The checks over what a deliverable compiles in, against small libraries built for
each case with the project's compiler: a strong symbol defined twice
(check_strong_symbols.py), a record defined twice (check_record_layouts.py), a name
exported beyond a plug-in's list (check_export_lists.py), and a call from a layer up to
one above it that no include shows (check_layer_symbols.py).

Usage: check_link_closure_test.py <compiler>
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict

HERE = os.path.dirname(os.path.abspath(__file__))
CMAKE = os.path.join(HERE, "..")

# The records of one file format, as the lower library writes them.
RECORD = """\
#include <cstdint>
#pragma pack(push, 1)
struct [[gnu::packed]] ScrewPoint {
  uint8_t place;
  uint8_t rail;
  uint8_t potential;
  int16_t page;
};
#pragma pack(pop)
"""
# A second struct over the same bytes: one field signed, one under another name.
SECOND_RECORD = RECORD.replace("struct [[gnu::packed]] ScrewPoint", "struct [[gnu::packed]] PointRecord") \
    .replace("uint8_t potential", "int8_t busWire")
# The same name over another layout.
SAME_NAME = RECORD.replace("  int16_t page;\n", "  int32_t page;\n")
# The same bytes again as an unnamed struct of a member inside a bigger record.
NESTED_RECORD = """\
#include <cstdint>
#pragma pack(push, 1)
struct [[gnu::packed]] StripEnd {
  int32_t strip;
  struct [[gnu::packed]] {
    uint8_t place;
    uint8_t rail;
    uint8_t potential;
    int16_t page;
  } point;
};
#pragma pack(pop)
"""
# A small record of the same offsets by chance, over other types.
OTHER_RECORD = """\
#include <cstdint>
#pragma pack(push, 1)
struct [[gnu::packed]] Colour {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint16_t alpha;
};
#pragma pack(pop)
"""


def use(header, record, function):
    """A source of the header with a function that uses its record."""
    return f"{header}\nint {function}() {{ {record} r{{}}; return sizeof r; }}\n"


def build(compiler, folder, name, files, kind):
    """An archive or a shared library of the given sources; returns its path."""
    objects = []
    for i, (source_name, text) in enumerate(files):
        source = os.path.join(folder, f"{name}_{source_name}")
        with open(source, "w") as f:
            f.write(text)
        obj = source + ".o"
        subprocess.run([compiler, "-std=c++20", "-g", "-fPIC", "-c", source, "-o", obj], check=True,
                       cwd=folder)
        objects.append(obj)
    if kind == "archive":
        out = os.path.join(folder, f"lib{name}.a")
        subprocess.run(["ar", "rcs", out, *objects], check=True)
    else:
        out = os.path.join(folder, f"{name}.so")
        subprocess.run([compiler, "-shared", "-o", out, *objects, *kind], check=True)
    return out


def run(script, *args):
    return subprocess.run([sys.executable, os.path.join(CMAKE, script), *args], capture_output=True,
                          text=True)


def link_cases(compiler, folder):
    """(what, script, listing lines, expected exit, expected line)."""
    lower = build(compiler, folder, "lower", [("frame.cpp", "int Frame() { return 1; }\n"),
                                                ("point.cpp", use(RECORD, "ScrewPoint", "Point"))], "archive")
    twice = build(compiler, folder, "twice", [("frame.cpp", "int Frame() { return 2; }\n")], "archive")
    apart = build(compiler, folder, "apart", [("other.cpp", "int Other() { return 3; }\n")], "archive")
    second = build(compiler, folder, "second", [("point.cpp", use(SECOND_RECORD, "PointRecord", "Second"))],
                   "archive")
    same = build(compiler, folder, "same", [("point.cpp", use(SAME_NAME, "ScrewPoint", "Same"))], "archive")
    colour = build(compiler, folder, "colour", [("colour.cpp", use(OTHER_RECORD, "Colour", "Paint"))],
                   "archive")
    nested = build(compiler, folder, "nested", [("end.cpp", use(NESTED_RECORD, "StripEnd", "End"))], "archive")

    def listing(*archives):
        return ["deliverable /fixture/Module.Dll"] + [f"archive {a}" for a in archives]

    return [
        ("each strong symbol defined once", "check_strong_symbols.py", listing(lower, apart), 0, None),
        ("a function defined in two libraries of one deliverable", "check_strong_symbols.py",
         listing(lower, twice), 1, "Module.Dll: strong symbols defined twice:"),
        ("each record defined once", "check_record_layouts.py", listing(lower, apart, colour), 0, None),
        ("a second struct over one file layout", "check_record_layouts.py", listing(lower, second), 1,
         "    one packed layout of 5 bytes and 4 fields under two names: PointRecord, ScrewPoint"),
        ("a member's unnamed struct over one file layout", "check_record_layouts.py", listing(lower, nested), 1,
         "    one packed layout of 5 bytes and 4 fields under two names: ScrewPoint, StripEnd::point"),
        ("one name over two layouts", "check_record_layouts.py", listing(lower, same), 1,
         "    two types named ScrewPoint: 5 bytes with 4 members, 7 bytes with 4 members"),
    ]


def export_cases(compiler, folder):
    source = [("entry.cpp", 'extern "C" __attribute__((visibility("default"))) int EllApplMain() { return 0; }\n'
               '#include <string>\n'
               'extern "C" __attribute__((visibility("default"))) int Length(const char* t) '
               '{ return std::string(t).size(); }\n')]
    script = os.path.join(folder, "entry.exports")
    with open(script, "w") as f:
        f.write("{\n  global:\n    EllApplMain;\n    Length;\n  local:\n    *;\n};\n")
    listed = build(compiler, folder, "listed", source, ["-Wl,--version-script=" + script])
    open_lib = build(compiler, folder, "open", source, [])
    return [
        ("a plug-in that exports its entries", "check_export_lists.py", [f"{listed} EllApplMain Length"], 0,
         None),
        ("an entry missing from the exports", "check_export_lists.py", [f"{listed} EllApplMain Length Gone"], 1,
         "    listed, not exported: Gone"),
        ("a name exported beyond the list", "check_export_lists.py", [f"{open_lib} EllApplMain"], 1,
         "    exported, not listed: Length"),
    ]


def compile_object(compiler, path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path[:-2], "w") as f:
        f.write(text)
    subprocess.run([compiler, "-std=c++20", "-c", path[:-2], "-o", path], check=True)
    return path


def layer_cases(compiler, folder):
    """A model folder below a frame folder: the frame calls the model, and the model calls
    the frame through a declaration of its own."""
    objects = os.path.join(folder, "CMakeFiles", "module_core.dir")
    frame = compile_object(compiler, os.path.join(objects, "frame", "frame.cpp.o"),
                           "int Page();\nint MainWindow() { return Page(); }\n")
    model = compile_object(compiler, os.path.join(objects, "model", "page.cpp.o"), "int Page() { return 1; }\n")
    upward = compile_object(compiler, os.path.join(objects, "model", "title.cpp.o"),
                            "int MainWindow();\nint Title() { return MainWindow(); }\n")
    layers = ["layer 0 model", "layer 1 frame"]
    return [
        ("the frame calls the model below it", "check_layer_symbols.py",
         layers + [f"object module_core {frame}", f"object module_core {model}"], 0, None),
        ("the model calls the frame above it", "check_layer_symbols.py",
         layers + [f"object module_core {o}" for o in (frame, model, upward)], 1,
         "model/title.cpp.o: calls MainWindow(), defined only in frame/ above it"),
    ]


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults, count = [], 0
    with tempfile.TemporaryDirectory() as folder:
        root = os.path.join(folder, "tree")
        os.makedirs(root)
        for what, script, lines, code, line in (link_cases(argv[1], root) + export_cases(argv[1], root)
                                               + layer_cases(argv[1], root)):
            count += 1
            listing = os.path.join(folder, "listing.txt")
            with open(listing, "w") as f:
                f.write("\n".join(lines) + "\n")
            # The tree's list of layouts shared by chance is not the small trees'.
            args = [root, listing, os.devnull] if script == "check_record_layouts.py" else [listing]
            fault = case_fault(what, run(script, *args), code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, count, "link closure")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
