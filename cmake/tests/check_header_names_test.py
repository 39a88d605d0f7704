#!/usr/bin/env python3
"""The header name check against small tracked trees: two libraries, a module and the
folders left out, with a known list that matches, is stale or misses a repeat.

Usage: check_header_names_test.py
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_header_names.py")

BASE = {
    "modulelib/plans/include/plans/bus_wire_editing.h": "",
    "modulelib/raster/include/raster/wires/bus_wires.h": "",
    "modulelib/raster/tests/bus_wires.h": "",
    "bench/raster/bus_wires.h": "",
    "fuzz/bus_wires.h": "",
}
REPEAT = {"modules/Lister/commands.h": "", "modules/Drawer/commands.h": ""}
KNOWN = "cmake/header_names_known.txt"

# (what the case shows, tracked files, known list or None, expected exit, expected line,
#  files left untracked)
CASES = [
    ("names shared only with tests, benchmarks and fuzz targets", BASE, None, 0, None, {}),
    ("a new repeat", {**BASE, **REPEAT}, None, 1,
     "commands.h: held by modules/Drawer/commands.h, modules/Lister/commands.h", {}),
    ("a known repeat", {**BASE, **REPEAT}, "# still to part\ncommands.h\n", 0, None, {}),
    ("a known name that no longer repeats", BASE, "commands.h\n", 1,
     f"{KNOWN}: commands.h no longer repeats: remove its line", {}),
    ("a header left untracked is not a product header", BASE, None, 0, None,
     {"modules/Lister/bus_wires.h": ""}),
]


def git(root, *args):
    subprocess.run(["git", "-C", root, *args], check=True, capture_output=True)


def main():
    faults = []
    for what, files, kept, code, line, untracked in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                write(root, path, text)
            if kept is not None:
                write(root, KNOWN, kept)
            git(root, "init", "-q")
            git(root, "add", "-A")
            for path, text in untracked.items():
                write(root, path, text)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, len(CASES), "header name")


if __name__ == "__main__":
    sys.exit(main())
