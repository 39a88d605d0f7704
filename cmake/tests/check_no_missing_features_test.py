#!/usr/bin/env python3
"""The check for texts that say a function is missing, against small trees: a saying in a
literal of any deliverable's source, in the launcher, in a help text, in an ini or a data
file of the installation root fails it; the same saying in a test, in a comment or in a
build list does not, nor does a sentence that names a variant of the product.

Usage: check_no_missing_features_test.py
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_no_missing_features.py")

SAYING = "A funkció a program ezen változatában még nem érhető el."
VARIANT = "Az IEC 61850 változatban a készülékek a csomópontokhoz kapcsolódnak."
LITERAL = f'static const char* const text = "{SAYING}";\n'

# (what the case shows, files of the tree, expected exit, expected line)
CASES = [
    ("a literal of the host", {"host/frame/about.cpp": LITERAL}, 1, f"host/frame/about.cpp:1: {SAYING}"),
    ("a literal of the print dialog", {"printdialog/src/pages.h": "\n" + LITERAL}, 1,
     f"printdialog/src/pages.h:2: {SAYING}"),
    ("the desktop's launcher", {"host/desktop/tarvocad-volmark": f"#!/bin/bash\necho '{SAYING}' >&2\n"}, 1,
     f"host/desktop/tarvocad-volmark:2: echo '{SAYING}' >&2"),
    ("a resource script", {"resources/Plans/Plans.rc": f'IDS_X "{SAYING}"\n'}, 1,
     f"resources/Plans/Plans.rc:1: {SAYING}"),
    ("a help text", {"resources/Help/books.txt": f"Kábelek\n{SAYING}\n"}, 1,
     f"resources/Help/books.txt:2: {SAYING}"),
    ("a help page", {"resources/Duvezido/help/1.htm": f"<p>{SAYING}</p>\n"}, 1,
     f"resources/Duvezido/help/1.htm:1: <p>{SAYING}</p>"),
    ("an ini file of the root", {"root/TarvoWin32/ToolTip.Ini": f"[Menu]\n13864={SAYING}\n"}, 1,
     f"root/TarvoWin32/ToolTip.Ini:2: 13864={SAYING}"),
    ("the tests, a comment, a build list and a variant's sentence",
     {"host/tests/about_test.cpp": LITERAL, "modules/Plans/plans.cpp": f'// "{SAYING}"\n',
      "resources/Plans/CMakeLists.txt": f"# {SAYING}\n", "resources/Help/books.txt": VARIANT + "\n"},
     0, None),
]


def main():
    faults = []
    for what, files, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                write(root, path, text)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)
    # A data file of the root keeps its texts in CP1250 between binary fields.
    with tempfile.TemporaryDirectory() as root:
        path = os.path.join(root, "root", "TarvoWin32", "Data", "Kabelek.Msf")
        os.makedirs(os.path.dirname(path))
        with open(path, "wb") as f:
            f.write(b"\x00\x01\x02\n\x00" + SAYING.encode("cp1250") + b"\x00\xff\x10")
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        fault = case_fault("a data file of the root", done, 1, f"root/TarvoWin32/Data/Kabelek.Msf:2: {SAYING}")
        if fault:
            faults.append(fault)
    return verdict(faults, len(CASES) + 1, "missing function")


if __name__ == "__main__":
    sys.exit(main())
