#!/usr/bin/env python3
"""The record layout check against small deliverables: a few sources compiled with
debug information into objects, listed as one deliverable, with the records laid out
one way or another.

Usage: check_record_layouts_test.py <C++ compiler>
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_record_layouts.py")

HEAD = "#include <cstdint>\n"
RECORD = """\
struct [[gnu::packed]] PlaceEntry {
  int32_t field;
  int16_t page;
  char name[6];
};
PlaceEntry place{};
"""
# The same bytes under other names: a second definition of one record.
RENAMED = """\
struct [[gnu::packed]] SpotEntry {
  int32_t number;
  int16_t sheet;
  char text[6];
};
SpotEntry spot{};
"""
# The same offsets over other types: another record.
OTHER_TYPES = """\
struct [[gnu::packed]] SpotEntry {
  float number;
  uint16_t sheet;
  uint8_t text[6];
};
SpotEntry spot{};
"""
# A copy that kept the names and turned one field unsigned.
DRIFTED = """\
struct [[gnu::packed]] PlaceCopy {
  uint32_t field;
  int16_t page;
  char name[6];
};
PlaceCopy copy{};
"""
RASTER = """\
namespace raster {
struct [[gnu::packed]] FitConnectEntry {
  int16_t fitting;
  char code[39];
};
FitConnectEntry entry{};
}
"""
MODULE = """\
namespace diradar_x {
struct [[gnu::packed]] FitConnectEntry {
  uint8_t kind;
  char other[40];
};
FitConnectEntry entry{};
}
"""
# One name in two namespaces, neither packed: not a record.
PLAIN = """\
namespace one { struct Options { int a; double b; }; Options options{}; }
namespace two { struct Options { char c; }; Options options{}; }
"""
NESTED = """\
struct [[gnu::packed]] Block {
  uint8_t head[3];
  struct [[gnu::packed]] {
    int32_t field;
    int16_t page;
    char name[6];
  } place;
};
Block block{};
"""
RENAMED_TWIN = "    one packed layout of 12 bytes and 3 fields under two names: PlaceEntry, SpotEntry"
COINCIDENCE = "PlaceEntry SpotEntry -- two formats that share twelve bytes by chance\n"
STALE = "record_layout_coincidences.txt: PlaceEntry SpotEntry no longer meet: take the line out"

# A fault is printed under its deliverable's line.
# (what the case shows, {source: text}, coincidences, expected exit, expected line)
CASES = [
    ("one record", {"a.cpp": RECORD}, "", 0, None),
    ("one record in two objects", {"a.cpp": RECORD, "b.cpp": RECORD.replace("place{}", "other{}")}, "", 0, None),
    ("a record renamed field by field in another object", {"a.cpp": RECORD, "b.cpp": RENAMED}, "", 1, RENAMED_TWIN),
    ("the same offsets over other types", {"a.cpp": RECORD, "b.cpp": OTHER_TYPES}, "", 0, None),
    ("a copy with one field unsigned", {"a.cpp": RECORD, "b.cpp": DRIFTED}, "", 1,
     "    one packed layout of 12 bytes and 3 fields under two names: PlaceCopy, PlaceEntry"),
    ("one name in two namespaces", {"a.cpp": RASTER, "b.cpp": MODULE}, "", 1,
     "    two packed types named FitConnectEntry: diradar_x::FitConnectEntry, raster::FitConnectEntry"),
    ("one name of two unpacked types", {"a.cpp": PLAIN}, "", 0, None),
    ("a record repeated as an unnamed member", {"a.cpp": RECORD, "b.cpp": NESTED}, "", 1,
     "    one packed layout of 12 bytes and 3 fields under two names: Block::place, PlaceEntry"),
    ("a coincidence the list gives", {"a.cpp": RECORD, "b.cpp": RENAMED}, COINCIDENCE, 0, None),
    ("a coincidence the list gives that no longer meets", {"a.cpp": RECORD}, COINCIDENCE, 1, STALE),
    ("a line of the list without its reason", {"a.cpp": RECORD}, "PlaceEntry SpotEntry\n", 1,
     'record_layout_coincidences.txt:1: not "<name> <name> -- <why>"'),
]


def run(compiler, root, sources, coincidences):
    listing = os.path.join(root, "links.txt")
    lines = ["deliverable " + os.path.join(root, "Probe.dll")]
    for name, text in sources.items():
        write(root, "src/" + name, HEAD + text)
        obj = os.path.join(root, name + ".o")
        subprocess.run([compiler, "-std=c++20", "-g", "-c", os.path.join(root, "src", name), "-o", obj],
                       check=True)
        lines.append("object " + obj)
    write(root, "links.txt", "\n".join(lines) + "\n")
    write(root, "record_layout_coincidences.txt", coincidences)
    return subprocess.run([sys.executable, CHECK, os.path.join(root, "src"), listing,
                           os.path.join(root, "record_layout_coincidences.txt")], capture_output=True, text=True)


def main():
    compiler = sys.argv[1] if len(sys.argv) > 1 else "c++"
    faults = []
    for what, sources, coincidences, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            fault = case_fault(what, run(compiler, root, sources, coincidences), code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, len(CASES), "record layout")


if __name__ == "__main__":
    sys.exit(main())
