#!/usr/bin/env python3
"""The README map check against small trees: one subsystem library, one folder of the
module library proper, one module and one tool, with the rows and the text of their
READMEs naming files that are there or that went away, and READMEs that lost their place
to start or are not there.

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
README = "# A part\n\n## What it holds\n\n| files | what |\n|---|---|\nROWS\n## Where to start\n\nSTART\n"
FILES = {
    "modulelib/partlists/part_list.cpp": "",
    "modulelib/partlists/include/partlists/part_list.h": "",
    "modulelib/partlists/pages/list_pages.cpp": "",
    "modules/Lister/lister_main.cpp": "",
    "modules/Lister/pages/lister_pages.cpp": "",
    "modulelib/partpages/part_pages.cpp": "",
    "tools/Shaper/CMakeLists.txt": "",
    "tools/Shaper/shaper_main.cpp": "",
}
PAGES_README = "# Part pages\n\nThe pages of a part list.\n\n## Where to start\n\n`part_pages.cpp`\n"
TOOL_README = "# Shaper\n\nA program.\n\n## Where to start\n\n`shaper_main.cpp`\n"


def readme(rows, start="`part_list.h`"):
    return README.replace("ROWS", "".join(f"| {row} | what it holds |\n" for row in rows)).replace("START", start)


GONE = "%s:7: the row names `%s`, which is not under %s/"
NAMES = "modules/Lister/README.md:10: names `%s`, which is not in the tree"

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

# (what the case shows, the module README's "Where to start" text, expected exit, expected line)
START_CASES = [
    ("paths from the folder, from the root and above, a bare name, a folder under it",
     "`lister_main.cpp`, `modulelib/partlists/pages/list_pages.cpp`, `modulelib/partlists/pages/`, `part_list.h`, `pages/`", 0, None),
    ("an include spelling, a placeholder, what the build and an installation make",
     '`"partlists/part_list.h"`, `"<lib>/x.h"`, `build/out/list.png`, `TarvoWin32/TarvoWin.log`', 0, None),
    ("an include spelling given as a path", "`partlists/part_list.h`", 1, NAMES % "partlists/part_list.h"),
    ("a file of a folder that does not exist", "`listers/lister_frame.cpp`", 1, NAMES % "listers/lister_frame.cpp"),
    ("a folder that does not exist", "`terminals/`", 1, NAMES % "terminals/"),
    ("a path that went away from a folder that is there", "`modulelib/partlists/part_rows`", 1,
     NAMES % "modulelib/partlists/part_rows"),
    ("a bare file name nowhere in the tree", "`lister_frame.h`", 1, NAMES % "lister_frame.h"),
]

# (what the case shows, the README of the library's folder, the tool's README (None: no
# README), expected exit, expected line)
FOLDER_CASES = [
    ("a folder of the library and a tool, each with its place to start", PAGES_README, TOOL_README, 0, None),
    ("a folder of the library whose README lost its place to start",
     PAGES_README.replace("Where to start", "Where to begin"), TOOL_README, 1,
     'modulelib/partpages/README.md: no "Where to start"'),
    ("a folder of the library without a README", None, TOOL_README, 1, "modulelib/partpages/: no README"),
    ("a tool whose README lost its place to start", PAGES_README,
     TOOL_README.replace("## Where to start", "## Files"), 1, 'tools/Shaper/README.md: no "Where to start"'),
    ("a tool without a README", PAGES_README, None, 1, "tools/Shaper/: no README"),
]


def run_case(library_rows, module_rows, start="`part_list.h`", pages_readme=PAGES_README, tool_readme=TOOL_README):
    with tempfile.TemporaryDirectory() as root:
        write(root, "cmake/component_ranks.txt", RANKS)
        write(root, "README.md", TOP)
        write(root, "modulelib/README.md", LIBRARIES)
        write(root, "modulelib/partlists/README.md", readme(library_rows))
        write(root, "modules/Lister/CMakeLists.txt", "")
        write(root, "modules/Lister/README.md", readme(module_rows, start))
        for path, text in FILES.items():
            write(root, path, text)
        if pages_readme is not None:
            write(root, "modulelib/partpages/README.md", pages_readme)
        if tool_readme is not None:
            write(root, "tools/Shaper/README.md", tool_readme)
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def main():
    faults = []
    for what, library_rows, module_rows, code, line in CASES:
        fault = case_fault(what, run_case(library_rows, module_rows), code, line)
        if fault:
            faults.append(fault)
    for what, start, code, line in START_CASES:
        fault = case_fault(what, run_case([], [], start), code, line)
        if fault:
            faults.append(fault)
    for what, pages_readme, tool_readme, code, line in FOLDER_CASES:
        fault = case_fault(what, run_case([], [], pages_readme=pages_readme, tool_readme=tool_readme), code, line)
        if fault:
            faults.append(fault)
    return verdict(faults, len(CASES) + len(START_CASES) + len(FOLDER_CASES), "README map")


if __name__ == "__main__":
    sys.exit(main())
