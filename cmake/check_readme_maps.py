#!/usr/bin/env python3
"""Fails when a README no longer maps what the tree holds.

- Every library of the module library's folders that cmake/component_ranks.txt ranks
  (above the module library proper) has a README of its own and a row in the folder
  table of modulelib/README.md, and is not listed there as still to be built (a row of
  that table marked "(the rest)" names what of a built library is still to come).
- Every module folder (modules/<Name>/ with a CMakeLists.txt) is named in the modules
  row of the top README.
- The README of every module and of every such library says where to start, and, when
  the folder has a tests/ folder, names it (`tests/...`): where its tests are.
- Every file or folder a table row of those READMEs names in its first column
  (`list_pages.*`, `pages/list_output.h`, `spectable/`) is there, somewhere under the
  README's folder; in modulelib/README.md the table of the libraries still to be built
  names folders to come and is left out.

Usage: check_readme_maps.py <source root>
"""
import glob
import os
import re
import sys

NAMED = re.compile(r"`([^`]+)`")
ROW = re.compile(r"^\|\s*`([a-z]+)/`\s*(\(the rest\))?\s*\|", re.M)
# The module library proper; the libraries above it are the subsystem libraries.
LIBRARY_RANK = 70


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def ranked_libraries(root):
    """The folders under modulelib/ of the ranked subsystem libraries."""
    found = []
    for line in read(os.path.join(root, "cmake", "component_ranks.txt")).splitlines():
        parts = line.split()
        if len(parts) < 4 or not parts[0].isdigit() or int(parts[0]) <= LIBRARY_RANK:
            continue
        for folder in parts[2].split(","):
            if folder.startswith("modulelib/"):
                found.append(folder.split("/", 1)[1])
    return found


def sections(text):
    """{heading: body} of the "## " sections of a README."""
    found, heading = {}, ""
    for line in text.splitlines():
        if line.startswith("## "):
            heading = line[3:].strip()
            found[heading] = ""
        else:
            found[heading] = found.get(heading, "") + line + "\n"
    return found


def named_files(cell):
    """The file and folder names a row's first cell names: a name with a dot in its last
    part or a trailing slash; a bare suffix (`.cpp` after `x.h`) and a phrase are not."""
    for name in NAMED.findall(cell):
        if name.startswith(".") or " " in name:
            continue
        if name.endswith("/") or "." in name.rsplit("/", 1)[-1]:
            yield name


def row_file_faults(root, readme, skipped=()):
    """The table rows of a README that name a file no longer under its folder."""
    folder = os.path.dirname(readme)
    faults, heading = [], ""
    for number, line in enumerate(read(os.path.join(root, readme)).splitlines(), 1):
        if line.startswith("## "):
            heading = line[3:].strip()
        if not line.startswith("|") or heading in skipped:
            continue
        for name in named_files(line.split("|")[1]):
            if not glob.glob(os.path.join(root, folder, "**", name.rstrip("/")), recursive=True):
                faults.append(f"{readme}:{number}: the row names `{name}`, which is not under {folder}/")
    return faults


def library_faults(root):
    faults = row_file_faults(root, "modulelib/README.md", skipped=("The subsystem libraries",))
    text = read(os.path.join(root, "modulelib", "README.md"))
    parts = sections(text)
    listed = {m.group(1) for m in ROW.finditer(parts.get("Folders", ""))}
    to_build = {m.group(1) for m in ROW.finditer(parts.get("The subsystem libraries", "")) if not m.group(2)}
    for folder in ranked_libraries(root):
        if folder not in listed:
            faults.append(f"modulelib/README.md: no row for the library modulelib/{folder}/")
        if folder in to_build:
            faults.append(f"modulelib/README.md: the built library modulelib/{folder}/ listed as still to be built")
        faults += readme_faults(root, f"modulelib/{folder}")
    return faults


def readme_faults(root, folder):
    """A folder's README is there and says where to start."""
    readme = os.path.join(root, folder, "README.md")
    if not os.path.isfile(readme):
        return [f"{folder}/: no README"]
    text = read(readme)
    faults = []
    if "where to start" not in text.lower():
        faults.append(f"{folder}/README.md: no \"Where to start\"")
    if os.path.isdir(os.path.join(root, folder, "tests")) and "`tests/" not in text:
        faults.append(f"{folder}/README.md: does not say where its tests are (`tests/`)")
    return faults + row_file_faults(root, f"{folder}/README.md")


def module_faults(root):
    faults = []
    top = read(os.path.join(root, "README.md"))
    row = next((line for line in top.splitlines() if line.startswith("| `modules/<Name>/`")), "")
    if not row:
        return ["README.md: no row for modules/<Name>/"]
    modules = os.path.join(root, "modules")
    for name in sorted(os.listdir(modules)):
        folder = os.path.join(modules, name)
        if not os.path.isfile(os.path.join(folder, "CMakeLists.txt")):
            continue
        if f"`{name}`" not in row:
            faults.append(f"README.md: the modules row does not name modules/{name}/")
        faults += readme_faults(root, f"modules/{name}")
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = argv[1]
    faults = library_faults(root) + module_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{len(ranked_libraries(root))} libraries and the modules mapped by their READMEs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
