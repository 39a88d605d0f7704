#!/usr/bin/env python3
"""The menus and accelerator tables of the shipped resource scripts name their command
ids: a MENUITEM or accelerator line carries a name that a header the script includes
defines, the header the module's code takes the same number from, so a command has one
number in one place.

The scripts are the *.rc files under resources/. A name counts as defined when a #define
of the script itself or of a header it includes (and the headers those include) gives
it; a script included by another (a shared part of a menu) also has the names of the
scripts that include it. cmake/command_ids_known.txt names the scripts still to be converted, one path a
line; the list may only shrink: a listed script without a bare number fails the check
until its line goes, and a bare number in a script it does not list fails.

Usage: check_command_ids.py ROOT
"""
import os
import re
import sys

KNOWN = os.path.join("cmake", "command_ids_known.txt")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)")
MENUITEM = re.compile(r'^\s*MENUITEM\s+"(?:[^"]|"")*"\s*,\s*([^,\s]+)')
ACCELERATORS = re.compile(r"^\s*\w+\s+ACCELERATORS\b")
# event, id, ...: the event is a quoted character or a key name or number
ACCELERATOR = re.compile(r'^\s*(?:"(?:[^"]|"")*"|[A-Za-z_]\w*|\d+)\s*,\s*([^,\s]+)')
NUMBER = re.compile(r"^(?:0[xX][0-9A-Fa-f]+|\d+)[lL]?$")


def lines_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def defined_names(path, seen=None):
    """The names the #define lines of the file and of the headers it includes give."""
    seen = set() if seen is None else seen
    path = os.path.normpath(path)
    if path in seen or not os.path.isfile(path):
        return set()
    seen.add(path)
    names = set()
    for line in lines_of(path):
        m = DEFINE.match(line)
        if m:
            names.add(m.group(1))
        m = INCLUDE.match(line)
        if m and m.group(1).endswith(".h"):
            names |= defined_names(os.path.join(os.path.dirname(path), m.group(1)), seen)
    return names


def command_ids(path):
    """(line number, id text) of each menu item and accelerator of the script."""
    found = []
    in_table = False
    for number, line in enumerate(lines_of(path), 1):
        code = line.split("//")[0]
        if ACCELERATORS.match(code):
            in_table = True
            continue
        if in_table:
            word = code.strip()
            if word in ("END", "}"):
                in_table = False
                continue
            if word in ("BEGIN", "{") or not word:
                continue
            m = ACCELERATOR.match(code)
            if m:
                found.append((number, m.group(1)))
            continue
        m = MENUITEM.match(code)
        if m:
            found.append((number, m.group(1)))
    return found


def scripts(root):
    base = os.path.join(root, "resources")
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if name.endswith(".rc"):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def known(root):
    path = os.path.join(root, KNOWN)
    if not os.path.isfile(path):
        return []
    return [l.strip() for l in lines_of(path) if l.strip() and not l.strip().startswith("#")]


def includers(root, all_scripts):
    """{script: the scripts that include it}."""
    found = {}
    for script in all_scripts:
        full = os.path.join(root, script)
        for line in lines_of(full):
            m = INCLUDE.match(line)
            if m and m.group(1).endswith(".rc"):
                part = os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(full), m.group(1))), root)
                found.setdefault(part.replace(os.sep, "/"), set()).add(script)
    return found


def main(root):
    faults = []
    listed = known(root)
    bare_scripts = set()
    all_scripts = sorted(scripts(root))
    parents = includers(root, all_scripts)
    for script in all_scripts:
        full = os.path.join(root, script)
        names = defined_names(full)
        for parent in parents.get(script, ()):
            names |= defined_names(os.path.join(root, parent))
        for number, ident in command_ids(full):
            if NUMBER.match(ident):
                bare_scripts.add(script)
                if script not in listed:
                    faults.append(f"{script}:{number}: command id {ident} is a bare number: "
                                  "name it in the module's command id header")
            elif ident not in names:
                faults.append(f"{script}:{number}: command id {ident} is not defined by a "
                              "header the script includes")
    for script in listed:
        if script not in bare_scripts:
            faults.append(f"{KNOWN}: {script} has no bare command ids: remove its line")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
