#!/usr/bin/env python3
"""Fails when a README no longer maps what the tree holds.

- Every library of the module library's folders that cmake/component_ranks.txt ranks
  (above the module library proper) has a README of its own and a row in the folder
  table of modulelib/README.md, and is not listed there as still to be built (a row of
  that table marked "(the rest)" names what of a built library is still to come).
- Every module folder (modules/<Name>/ with a CMakeLists.txt) is named in the modules
  row of the top README.
- Every folder of the module library (modulelib/<folder>/, the kit's and the library's
  folders as well as the ranked libraries) and every program of tools/ (tools/<Name>/
  with a CMakeLists.txt) has a README of its own.
- The README of every module, of every folder of the module library and of every tool
  says where to start, and, when
  the folder has a tests/ folder, names it (`tests/...`): where its tests are.
- Every file or folder a table row of those READMEs names in its first column
  (`list_pages.*`, `pages/list_output.h`, `spectable/`) is there, somewhere under the
  README's folder; in modulelib/README.md the table of the libraries still to be built
  names folders to come and is left out.
- Every source path any README of the tree names in backticks is there: a file ending
  in .cpp or .h, a folder ending in a slash, or a path whose first folder is one of the
  tree's. A path is read from the README's folder or one above it (`pages/x.cpp`,
  `modulelib/frame/`), a folder also anywhere under the README's folder (`tests/`), a
  bare file name anywhere in the tree (`module_shell.h`). An include spelling is not a
  path: it is written with its quotes (`"frame/module_shell.h"`), as are placeholders
  (`"<lib>/x.h"`); what the build or an installation makes (`build/out/x.png`,
  `TarvoWin32/TarvoWin.log`) does not start with a folder of the tree.

Usage: check_readme_maps.py <source root>
"""
import glob
import os
import re
import sys

NAMED = re.compile(r"`([^`]+)`")
# Characters that no source path of the tree holds: a name with one is a phrase, an
# include spelling, a pattern or a placeholder.
NOT_A_PATH = re.compile(r"[\s<>\"'*$%{}()\[\]=:;,\\|?!&#@^~+]")
SOURCE_SUFFIXES = (".cpp", ".h")
TO_BUILD_README, TO_BUILD = os.path.join("modulelib", "README.md"), "The subsystem libraries"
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


def tree_paths(root):
    """The files and folders of the tree, as paths from its root; what the build makes
    and hidden folders are not part of it."""
    files, folders = set(), set()
    for top, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not (top == root and d.startswith("build"))]
        rel = os.path.relpath(top, root)
        if rel != ".":
            folders.add(rel)
        for name in names:
            files.add(os.path.normpath(os.path.join(rel, name)))
    return files, folders


def source_path(name, first_folders):
    """Whether a backticked name is a source path the check resolves."""
    if NOT_A_PATH.search(name) or name.startswith((".", "-", "/", "build/")) or "//" in name:
        return False
    if name.endswith(SOURCE_SUFFIXES) or name.count("/") == 1 and name.endswith("/"):
        return True
    return "/" in name and name.split("/", 1)[0] in first_folders


def path_there(name, folder, files, folders, bare_names):
    path = name.rstrip("/")
    is_folder = name.endswith("/")
    base = folder
    while True:
        candidate = os.path.normpath(os.path.join(base, path)) if base else os.path.normpath(path)
        if candidate in folders or (not is_folder and candidate in files):
            return True
        if not base:
            break
        base = os.path.dirname(base)
    if is_folder:
        under = folder + "/" if folder else ""
        return any(f.startswith(under) and (f == under + path or f.endswith("/" + path)) for f in folders)
    return "/" not in path and path in bare_names


def readme_path_faults(root):
    """The source paths the READMEs of the tree name that are not there."""
    files, folders = tree_paths(root)
    bare_names = {f.rsplit("/", 1)[-1] for f in files}
    faults = []
    for readme in sorted(f for f in files if os.path.basename(f) == "README.md"):
        folder = os.path.dirname(readme)
        # A name is read from the README's folder and those above it.
        first_folders = set()
        base = folder
        while True:
            prefix = base + "/" if base else ""
            first_folders |= {f[len(prefix):].split("/", 1)[0] for f in folders if f.startswith(prefix)}
            if not base:
                break
            base = os.path.dirname(base)
        heading = ""
        for number, line in enumerate(read(os.path.join(root, readme)).splitlines(), 1):
            if line.startswith("## "):
                heading = line[3:].strip()
            # The table of the libraries still to be built names folders to come.
            if readme == TO_BUILD_README and heading == TO_BUILD and line.startswith("|"):
                continue
            for name in NAMED.findall(line):
                if source_path(name, first_folders) and not path_there(name, folder, files, folders, bare_names):
                    faults.append(f"{readme}:{number}: names `{name}`, which is not in the tree")
    return faults


def library_faults(root):
    faults = row_file_faults(root, "modulelib/README.md", skipped=(TO_BUILD,))
    text = read(os.path.join(root, "modulelib", "README.md"))
    parts = sections(text)
    listed = {m.group(1) for m in ROW.finditer(parts.get("Folders", ""))}
    to_build = {m.group(1) for m in ROW.finditer(parts.get(TO_BUILD, "")) if not m.group(2)}
    for folder in ranked_libraries(root):
        if folder not in listed:
            faults.append(f"modulelib/README.md: no row for the library modulelib/{folder}/")
        if folder in to_build:
            faults.append(f"modulelib/README.md: the built library modulelib/{folder}/ listed as still to be built")
    # The kit's and the library's folders are mapped as the ranked libraries are.
    library = os.path.join(root, "modulelib")
    for folder in sorted(os.listdir(library)):
        if os.path.isdir(os.path.join(library, folder)) and not folder.startswith("."):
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


def program_folders(root, top):
    """The folders under <top>/ that the build enters (those with a CMakeLists.txt)."""
    base = os.path.join(root, top)
    if not os.path.isdir(base):
        return []
    return [name for name in sorted(os.listdir(base)) if os.path.isfile(os.path.join(base, name, "CMakeLists.txt"))]


def tool_faults(root):
    faults = []
    for name in program_folders(root, "tools"):
        faults += readme_faults(root, f"tools/{name}")
    return faults


def module_faults(root):
    faults = []
    top = read(os.path.join(root, "README.md"))
    row = next((line for line in top.splitlines() if line.startswith("| `modules/<Name>/`")), "")
    if not row:
        return ["README.md: no row for modules/<Name>/"]
    for name in program_folders(root, "modules"):
        if f"`{name}`" not in row:
            faults.append(f"README.md: the modules row does not name modules/{name}/")
        faults += readme_faults(root, f"modules/{name}")
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = argv[1]
    faults = library_faults(root) + module_faults(root) + tool_faults(root) + readme_path_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"the module library's {len(ranked_libraries(root))} libraries and its folders, the modules and the tools mapped by their READMEs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
