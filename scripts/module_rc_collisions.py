#!/usr/bin/env python3
"""Lists the resource ids that a module's own resource script and the module library's
scripts (resources/ModuleCommon/) both define.

A module's resource script takes the module library's scripts in, so both land in one
resource library with one string table: where both define an id, one of the two texts
is lost. The build refuses an id defined twice, so every such id is one that a module
pushed the library's text out of with a `MODULE_OWN_...` guard (the library's code then
shows the module's text), and the script reports those: string ids, and the names of
dialogs, menus, accelerator tables and pictures.

The scripts are read as tarvorc reads them (#include, #define, #ifdef/#ifndef/#else/
#endif); the library's entries are read once more with every guard whose name holds
"OWN" taken as not defined, which gives what the library itself brings.

  module_rc_collisions.py [--root DIR] [--fail]

--fail: exit 1 when an id collides (for a build check once the library has its own
resource library); without it the list is printed and the exit is 0.
"""
import argparse
import os
import re
import sys

# The module library's scripts: its common part, and the materials list editor's, which
# every deliverable that compiles the editor in takes in.
LIBRARY_FOLDERS = ("ModuleCommon", "MaterialsEdit")
KINDS = ("DIALOG", "DIALOGEX", "MENU", "ACCELERATORS", "BITMAP", "ICON", "CURSOR", "AVI")
ENTRY = re.compile(r'^\s*(\d+)\s*,?\s*"(.*)"')
NAMED = re.compile(r'^\s*([^\s,"]+)\s+(' + "|".join(KINDS) + r')\b', re.IGNORECASE)


def directive(line):
    m = re.match(r'\s*#\s*(\w+)\s*(.*)', line)
    return (m.group(1), m.group(2).strip()) if m else (None, None)


class Reader:
    """Reads one top-level script; `unguard` leaves every OWN guard out of the test."""

    def __init__(self, resources, unguard):
        self.resources = resources
        self.unguard = unguard
        self.defined = set()
        self.includes = set()
        # (kind, id or upper-case name) -> list of (is_library, file, line)
        self.entries = {}

    def library_of(self, path):
        """The library folder that holds `path`, or None for a module's own script."""
        folder = os.path.relpath(path, self.resources).split(os.sep)[0]
        return folder if folder in LIBRARY_FOLDERS else None

    def known(self, name):
        if self.unguard and "OWN" in name:
            return False
        return name in self.defined

    def read(self, path, depth=0):
        if depth > 8:
            raise SystemExit(f"{path}: scripts are included too deep")
        self.includes.add(os.path.normpath(path))
        library = self.library_of(path)
        shown = os.path.relpath(path, self.resources)
        conditions = []
        in_table = False
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for number, line in enumerate(lines, 1):
            word, rest = directive(line)
            if word in ("ifdef", "ifndef"):
                name = re.match(r'\w*', rest).group(0)
                conditions.append(self.known(name) if word == "ifdef" else not self.known(name))
                continue
            if word == "else":
                conditions[-1] = not conditions[-1]
                continue
            if word == "endif":
                conditions.pop()
                continue
            if not all(conditions):
                continue
            if word == "include":
                name = re.search(r'"([^"]+)"', rest).group(1)
                self.read(os.path.normpath(os.path.join(os.path.dirname(path), name)), depth + 1)
                continue
            if word == "define":
                self.defined.add(re.match(r'\w*', rest).group(0))
                continue
            code = line.split("//", 1)[0] if '"' not in line else line
            stripped = code.strip()
            if re.match(r'STRINGTABLE\b', stripped, re.IGNORECASE):
                in_table = True
                continue
            if in_table:
                if stripped.upper() in ("END", "}"):
                    in_table = False
                    continue
                m = ENTRY.match(code)
                if m:
                    self.add(("string", int(m.group(1))), library, shown, number, m.group(2))
                continue
            m = NAMED.match(code)
            if m and not stripped.startswith("//"):
                kind = m.group(2).upper()
                kind = {"DIALOGEX": "dialog", "DIALOG": "dialog"}.get(kind, kind.lower())
                name = m.group(1).strip('"').upper()
                self.add((kind, name), library, shown, number)

    def add(self, key, library, shown, number, text=None):
        self.entries.setdefault(key, []).append((library, shown, number, text))


def top_level_scripts(resources):
    """The scripts that take the library in and that no other script takes in."""
    scripts, included = [], set()
    for folder in sorted(os.listdir(resources)):
        path = os.path.join(resources, folder)
        if folder in LIBRARY_FOLDERS or not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if name.endswith(".rc"):
                scripts.append(os.path.join(path, name))
    takes_library = {}
    for script in scripts:
        reader = Reader(resources, unguard=True)
        reader.read(script)
        included |= reader.includes - {os.path.normpath(script)}
        takes_library[script] = any(reader.library_of(p) for p in reader.includes)
    return [s for s in scripts if takes_library[s] and os.path.normpath(s) not in included]


def collisions(resources, script):
    """(key, first places, second places): the module's own entries against the
    library's, or the entries of one library folder against another's."""
    built = Reader(resources, unguard=False)
    built.read(script)
    whole = Reader(resources, unguard=True)
    whole.read(script)
    found = []
    for key in sorted(set(built.entries) | set(whole.entries), key=order):
        own = [p for p in built.entries.get(key, []) if p[0] is None]
        library = [p for p in whole.entries.get(key, []) if p[0] is not None]
        folders = sorted({p[0] for p in library})
        if own and library:
            found.append((key, own, library))
        elif len(folders) > 1:
            found.append((key, [p for p in library if p[0] == folders[0]],
                          [p for p in library if p[0] != folders[0]]))
    return found


def order(key):
    kind, name = key
    return (kind != "string", kind, name if kind == "string" else 0, str(name))


def ranges(numbers):
    out, start, last = [], None, None
    for n in numbers:
        if start is not None and n == last + 1:
            last = n
            continue
        if start is not None:
            out.append(str(start) if start == last else f"{start}-{last}")
        start = last = n
    if start is not None:
        out.append(str(start) if start == last else f"{start}-{last}")
    return ", ".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the source tree")
    parser.add_argument("--fail", action="store_true", help="exit 1 on a collision")
    args = parser.parse_args()
    resources = os.path.join(args.root, "resources")
    total = 0
    for script in top_level_scripts(resources):
        found = collisions(resources, script)
        if not found:
            continue
        total += len(found)
        shown = os.path.relpath(script, resources)
        strings = [k[1] for k, _, _ in found if k[0] == "string"]
        print(f"{shown}: {len(found)} colliding ids" +
              (f"; strings {ranges(sorted(strings))}" if strings else ""))
        for (kind, name), own, library in found:
            first = ", ".join(f"{f}:{n}" for _, f, n, _ in own)
            second = ", ".join(f"{f}:{n}" for _, f, n, _ in library)
            # A string that both give the same wording loses nothing.
            texts = {t for _, _, _, t in own + library}
            same = " (same text)" if kind == "string" and len(texts) == 1 else ""
            print(f"  {kind} {name}: {first}; {second}{same}")
    print(f"{total} colliding ids in all")
    return 1 if args.fail and total else 0


if __name__ == "__main__":
    sys.exit(main())
