#!/usr/bin/env python3
"""The README map check against small trees: one subsystem library and one module, with
the rows of their READMEs naming files that are there or that went away.

Usage: check_readme_maps_test.py
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_readme_maps.py")

RANKS = "80 partlists modulelib/partlists modulelib_partlists\n"
TOP = "| `modules/<Name>/` | the modules: `Lister` |\n"
LIBRARIES = """\
## Folders

| folder | holds |
|---|---|
| `partlists/` | the part lists |

## The subsystem libraries

| folder | library |
|---|---|
| `partlists/` (the rest) | `modulelib_partlists` |
| `partjournals/` | `modulelib_partjournals` |
"""
README = "# A part\n\n## What it holds\n\n| files | what |\n|---|---|\nROWS\n## Where to start\n\n`a.h`\n"
FILES = {
    "modulelib/partlists/part_list.cpp": "",
    "modulelib/partlists/include/partlists/part_list.h": "",
    "modulelib/partlists/pages/list_pages.cpp": "",
    "modules/Lister/lister_main.cpp": "",
}


def readme(rows):
    return README.replace("ROWS", "".join(f"| {row} | what it holds |\n" for row in rows))


GONE = "%s:7: the row names `%s`, which is not under %s/"

# (what the case shows, library rows, module rows, expected exit, expected line)
CASES = [
    ("files there, by stem, by name, in a face, in a subfolder",
     ["`part_list.*`", "`part_list.h`, `.cpp`", "`pages/list_pages.cpp`", "`pages/`"],
     ["`lister_main.cpp`"], 0, None),
    ("a library row naming a file that went away", ["`part_list.*`", "`part_rows.*`"], [], 1,
     "modulelib/partlists/README.md:8: the row names `part_rows.*`, which is not under modulelib/partlists/"),
    ("a library row naming a folder that went away", ["`spectable/`"], [], 1,
     GONE % ("modulelib/partlists/README.md", "spectable/", "modulelib/partlists")),
    ("a module row naming a file that went away", [], ["`lister_frame.h`"], 1,
     GONE % ("modules/Lister/README.md", "lister_frame.h", "modules/Lister")),
    ("a phrase in backticks is not a file", ["`the rest of it`"], ["`Lister`"], 0, None),
]


def main():
    faults = []
    for what, library_rows, module_rows, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            write(root, "cmake/component_ranks.txt", RANKS)
            write(root, "README.md", TOP)
            write(root, "modulelib/README.md", LIBRARIES)
            write(root, "modulelib/partlists/README.md", readme(library_rows))
            write(root, "modules/Lister/CMakeLists.txt", "")
            write(root, "modules/Lister/README.md", readme(module_rows))
            for path, text in FILES.items():
                write(root, path, text)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, len(CASES), "README map")


if __name__ == "__main__":
    sys.exit(main())
