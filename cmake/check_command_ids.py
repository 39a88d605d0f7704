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

And a command has one name: a number that two command id headers define under two names
fails where one deliverable meets both, in the headers its objects and the static
libraries it compiles in include (the build's dependency record, "ninja -t deps") and in
those its resource scripts (resources/<its name>/) include; so does a module's header
that defines again a number the shared headers define (the page modules' commands in
modulelib/moduleframe/include/moduleframe/page_module_command_ids.h, the graphic base's
in drawcore/include/base_command_ids.h, and the id header in the face of each library
that carries out commands for the modules). Where a menu truly gives a number a command of
its own, the define line says so with the name it differs from:
    #define IDM_PAGE_NEW 1001  // not IDM_BASE_NEW_DRAWING: ...
and that name must define the same number.

And the code takes a command's number from its name: a number that a command id header
names is not written bare in product code outside the id headers where the code means
the command: the value of a constant or an enum entry named after a command
(kPlaceCommand = 13601, an entry of an enum ...CommandId), a comparison of such a
name (command == 13005) or a case of a switch over one. A number that means another
command there says so on its line as the id headers do (// not IDM_BASE_REDO: ...);
cmake/command_numbers_known.txt names the files still to convert, a list that only
shrinks as the script list does.

Without the build's dependency record (a generator other than Ninja) the one-name rule
over a deliverable cannot be read: --no-closure REASON runs the other rules and, when
they hold, ends with exit code 77 and the reason, which the test reports as skipped.

Usage: check_command_ids.py ROOT [--links LISTING --build BUILD [--ninja PROGRAM] [--deps FILE]]
                                 [--no-closure REASON]
  LISTING is build/deliverable_links.txt; FILE, when given, stands for the output of
  "ninja -C BUILD -t deps" (paths in it relative to BUILD).
"""
import os
import re
import subprocess
import sys

import symbol_tables
from product_sources import product_sources

KNOWN = os.path.join("cmake", "command_ids_known.txt")
KNOWN_NUMBERS = os.path.join("cmake", "command_numbers_known.txt")
SKIPPED = 77
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)")
MENUITEM = re.compile(r'^\s*MENUITEM\s+"(?:[^"]|"")*"\s*,\s*([^,\s]+)')
ACCELERATORS = re.compile(r"^\s*\w+\s+ACCELERATORS\b")
# event, id, ...: the event is a quoted character or a key name or number
ACCELERATOR = re.compile(r'^\s*(?:"(?:[^"]|"")*"|[A-Za-z_]\w*|\d+)\s*,\s*([^,\s]+)')
NUMBER = re.compile(r"^(?:0[xX][0-9A-Fa-f]+|\d+)[lL]?$")
ID_DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)\s+(\d+)\s*(?://(.*))?$")
OWN = re.compile(r"\bnot ([A-Z_][A-Z0-9_]*(?:,\s*[A-Z_][A-Z0-9_]*)*)")
SHARED = ("modulelib/moduleframe/include/moduleframe/page_module_command_ids.h",
          "drawcore/include/base_command_ids.h")
MODULE_FOLDERS = ("modules/", "addons/")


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


def known(root, listing=KNOWN):
    path = os.path.join(root, listing)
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


def is_id_header(path):
    return path.endswith("command_ids.h")


def is_shared(header):
    """A library's id header, in its face: the commands it carries out for the modules."""
    return header in SHARED or ("/include/" in header and not header.startswith(MODULE_FOLDERS))


def id_defines(root, header):
    """[(number, name, [the names its line says it is not])] of an id header."""
    found = []
    for line in lines_of(os.path.join(root, header)):
        m = ID_DEFINE.match(line)
        if not m or m.group(1).endswith("_H"):
            continue
        own = OWN.search(m.group(3) or "")
        others = [n.strip() for n in own.group(1).split(",")] if own else []
        found.append((int(m.group(2)), m.group(1), others))
    return found


def script_headers(root, script, seen=None):
    """The id headers a script includes, with the scripts and headers it includes."""
    seen = set() if seen is None else seen
    path = os.path.normpath(os.path.join(root, script))
    if path in seen or not os.path.isfile(path):
        return set()
    seen.add(path)
    found = set()
    rel = os.path.relpath(path, root).replace(os.sep, "/")
    if is_id_header(rel):
        found.add(rel)
    for line in lines_of(path):
        m = INCLUDE.match(line)
        if m:
            found |= script_headers(root, os.path.relpath(os.path.join(os.path.dirname(path), m.group(1)), root), seen)
    return found


NINJA = ["ninja"]


def ninja(build, *args):
    done = subprocess.run([*NINJA, "-C", build, "-t", *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"ninja -t {args[0]} in {build} failed: {done.stderr.strip()}")
    return done.stdout


def object_headers(root, build, deps_text):
    """{object, relative to the build: the id headers it includes, relative to ROOT}."""
    found = {}
    current = None
    for line in deps_text.splitlines():
        if not line.startswith(" ") and ": #deps" in line:
            current = found.setdefault(line.split(": #deps")[0], set())
        elif current is not None and line.strip():
            path = line.strip()
            full = os.path.normpath(os.path.join(build, path))
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            if is_id_header(rel) and not rel.startswith(".."):
                current.add(rel)
    return found


def archive_objects(build, archives):
    """{archive, relative to the build: its objects}, from the build's record."""
    found = {}
    if not archives:
        return found
    current = None
    for line in ninja(build, "query", *sorted(archives)).splitlines():
        if line and not line.startswith(" ") and line.endswith(":"):
            current = found.setdefault(line[:-1], [])
        elif current is not None and line.startswith("    "):
            current.append(line.strip())
    return found


def deliverable_closures(root, links, build, deps_file):
    """{deliverable name: the id headers that its code and its resource scripts include}."""
    # The listing names the build's files by their real paths.
    real_build = os.path.realpath(build)
    listing = [(deliverable, [("archive" if p.endswith(".a") else "object",
                               os.path.relpath(os.path.realpath(p), real_build)) for p in parts])
               for deliverable, parts in symbol_tables.read_link_listing(links)]
    if deps_file:
        with open(deps_file, encoding="utf-8") as f:
            deps_text = f.read()
    else:
        deps_text = ninja(build, "deps")
    headers = object_headers(root, build, deps_text)
    archives = archive_objects(build, {p for _, parts in listing for k, p in parts if k == "archive"})
    closures = {}
    for deliverable, parts in listing:
        name = os.path.splitext(os.path.basename(deliverable))[0]
        found = set()
        for kind, path in parts:
            for obj in archives.get(path, []) if kind == "archive" else [path]:
                found |= headers.get(obj, set())
        for script in scripts(root):
            if script.split("/")[1] == name:
                found |= script_headers(root, script)
        closures[name] = found
    return closures


def one_name_faults(root, closures):
    """A number under two names in two headers of one deliverable, and a module header's
    copy of a number the shared headers define, unless a line says which it is not."""
    faults = []
    headers = sorted({h for found in closures.values() for h in found} | set(tree_id_headers(root)))
    defines = {h: id_defines(root, h) for h in headers}
    numbers = {}
    for h in headers:
        for number, name, _ in defines[h]:
            numbers.setdefault(number, set()).add(name)
    for h in headers:
        for number, name, others in defines[h]:
            for other in others:
                if other not in numbers.get(number, ()) or other == name:
                    faults.append(f"{h}: {name} says it is not {other}, which does not define {number}")

    def apart(a, b):
        return b[1] in a[2] or a[1] in b[2]

    reported = set()
    for deliverable, found in sorted(closures.items()):
        by_number = {}
        for h in sorted(found):
            for d in defines.get(h, []):
                by_number.setdefault(d[0], []).append((h,) + d[1:])
        for number, named in sorted(by_number.items()):
            for i, a in enumerate(named):
                for b in named[i + 1:]:
                    if a[0] == b[0] or a[1] == b[1] or apart(a, b):
                        continue
                    key = (number, a[0], b[0])
                    if key in reported:
                        continue
                    reported.add(key)
                    faults.append(f"{deliverable}: command {number} is {a[1]} in {a[0]} and {b[1]} in "
                                  f"{b[0]}: name it once, or say on the line of a command of its own "
                                  "which name it is not")
    shared = [(h, d) for h in headers if is_shared(h) for d in defines.get(h, [])]
    for h in headers:
        if is_shared(h) or not h.startswith(MODULE_FOLDERS):
            continue
        for d in defines[h]:
            for s_header, s in shared:
                if s[0] == d[0] and not apart(d, s):
                    faults.append(f"{h}: {d[1]} defines {d[0]} again, which {s_header} names {s[1]}: "
                                  "take the shared name, or say on the line which name it is not")
    return faults


# A name that says it holds a command: kPlaceCommand, kCommandButton, command, cmdId.
COMMAND_NAME = r"\w*(?:[Cc]ommand|[Cc]md)\w*"
NAMED_VALUE = re.compile(r"\b(" + COMMAND_NAME + r")\s*=\s*(\d+)\b(?!\s*[.\w])")
COMPARED = re.compile(r"\b(" + COMMAND_NAME + r")(?:\(\))?\s*[=!]=\s*(\d+)\b(?!\s*[.\w])")
ENTRY = re.compile(r"\b(k\w*)\s*=\s*(\d+)\b(?!\s*[.\w])")
CASE = re.compile(r"\bcase\s+(\d+)\s*:")
SWITCH = re.compile(r"\bswitch\s*\((.*)\)")
COMMAND_ENUM = re.compile(r"\benum\b(?:\s+class)?\s+\w*Command(?:Id)?\b[^;]*$")
COMMAND_WORD = re.compile(r"[Cc]ommand|[Cc]md")
# A table of command rows: a module's commands (first and last number of each row) or a
# tool bar's buttons (the command first, its picture after it).
COMMAND_TABLE = re.compile(r"\b(?:const|constexpr)\s+(?:\w+::)*(ModuleCommand|\w*ToolButton)\b[^;=]*\[\w*\]\s*=")
ROW = re.compile(r"\{\s*(\d+)\s*,\s*(\d+)?")


def code_numbers(path):
    """(line number, number, the names its line says it is not) of each command number
    written bare in the file's code."""
    found = []
    in_enum = False
    table = None  # the kind of command table the lines are in, and its brace depth
    switch_depth = []  # brace depths of the switches over a command
    depth = 0
    for number, line in enumerate(lines_of(path), 1):
        code, _, comment = line.partition("//")
        own = OWN.search(comment)
        others = [n.strip() for n in own.group(1).split(",")] if own else []
        values = []
        if COMMAND_ENUM.search(code):
            in_enum = True
        if in_enum:
            values += [int(m.group(2)) for m in ENTRY.finditer(code)]
            if "}" in code:
                in_enum = False
        if re.search(r"\bconst(?:expr)?\b", code) or in_enum:
            values += [int(m.group(2)) for m in NAMED_VALUE.finditer(code)]
        values += [int(m.group(2)) for m in COMPARED.finditer(code)]
        t = COMMAND_TABLE.search(code)
        if t and table is None:
            table = (t.group(1), depth)
        if table is not None:
            for row in ROW.finditer(code[t.end():] if t else code):
                values.append(int(row.group(1)))
                if table[0] == "ModuleCommand" and row.group(2):
                    values.append(int(row.group(2)))
        m = SWITCH.search(code)
        if m and COMMAND_WORD.search(m.group(1)):
            switch_depth.append(depth)
        if switch_depth:
            values += [int(c.group(1)) for c in CASE.finditer(code)]
        depth += code.count("{") - code.count("}")
        if table is not None and depth <= table[1] and ";" in code:
            table = None
        while switch_depth and depth <= switch_depth[-1] and "}" in code:
            switch_depth.pop()
        for value in dict.fromkeys(values):
            found.append((number, value, others))
    return found


def bare_number_faults(root):
    """A number an id header names, written bare where the code means a command."""
    names = {}
    for h in tree_id_headers(root):
        for number, name, _ in id_defines(root, h):
            names.setdefault(number, []).append(name)
    listed = known(root, KNOWN_NUMBERS)
    faults = []
    bare_files = set()
    for path in sorted(product_sources(root)):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if is_id_header(rel):
            continue
        for number, value, others in code_numbers(path):
            if value not in names:
                continue
            wrong = [o for o in others if o not in names[value]]
            if others and not wrong:
                continue
            for other in wrong:
                faults.append(f"{rel}:{number}: says {value} is not {other}, which does not define {value}")
            if wrong:
                continue
            bare_files.add(rel)
            if rel not in listed:
                faults.append(f"{rel}:{number}: command {value} is written bare: take its name, "
                              f"{' or '.join(sorted(set(names[value])))}, from the id header, or say on "
                              "the line which command it is not")
    for rel in listed:
        if rel not in bare_files:
            faults.append(f"{KNOWN_NUMBERS}: {rel} has no bare command numbers: remove its line")
    return faults


def tree_id_headers(root):
    for path in product_sources(root):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if is_id_header(rel):
            yield rel


def main(root, links=None, build=None, deps_file=None, no_closure=None):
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
    faults += one_name_faults(root, deliverable_closures(root, links, build, deps_file) if links else {})
    faults += bare_number_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    if no_closure:
        print(f"skipped: one name per deliverable not checked: {no_closure}")
        return SKIPPED
    return 0


def arguments(argv):
    if not argv:
        return None
    root, options = argv[0], {"--links": None, "--build": None, "--deps": None, "--ninja": None,
                              "--no-closure": None}
    rest = argv[1:]
    while rest:
        if rest[0] not in options or len(rest) < 2:
            return None
        options[rest[0]] = rest[1]
        rest = rest[2:]
    if bool(options["--links"]) != bool(options["--build"]):
        return None
    if options["--links"] and options["--no-closure"]:
        return None
    if options["--ninja"]:
        NINJA[0] = options["--ninja"]
    return root, options["--links"], options["--build"], options["--deps"], options["--no-closure"]


if __name__ == "__main__":
    parsed = arguments(sys.argv[1:])
    if parsed is None:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(*parsed))
