#!/usr/bin/env python3
"""The host's base state is read through its accessor only: `ModuleBaseState()` in the
module kit and above it, `HostBaseState(host)` (drawcore/include/host_base_state.h) below
the kit, where a deliverable holds a host record of its own. The null case of the record
is answered there, once; a copy of `host ? host->BaseStateRecord : nullptr` spelled in
place is how one reader came to trust a record the others refused.

Product code is every source outside the tests/, bench/, fuzz/ and build folders; its
comments and string literals are not read. The host record's header declares the field,
the accessor's header reads it and the base's address publication fills it; nothing
else names it. In the module kit and above it, `HostBaseState(ModuleHost())` is the kit's
accessor spelled again and fails too. cmake/base_state_reads_known.txt names the files
still to convert, one path a line; the list may only shrink: a listed file that no
longer names the field fails until its line goes.

Usage: check_base_state_reads.py ROOT
"""
import os
import re
import sys

from product_sources import SKIPPED_FOLDERS, known_list, product_sources

SKIPPED = SKIPPED_FOLDERS | {"fuzz"}
KNOWN = os.path.join("cmake", "base_state_reads_known.txt")
ACCESSOR = "drawcore/include/host_base_state.h"
# The files that may name the field, each with what it does with it.
OWNERS = {
    "drawcore/include/appl_dll_vez_mu.h": "declares it",
    ACCESSOR: "reads it",
    "drawcore/database/host_record.cpp": "fills it",
}
# Where the module kit's accessor is in reach, and the kit's own file that defines it.
KIT_AND_ABOVE = ("modulelib/", "modules/")
KIT_ACCESSOR = "modulelib/frame/module_globals.cpp"

FIELD = re.compile(r"\bBaseStateRecord\b")
KIT_AGAIN = re.compile(r"\bHostBaseState\s*\(\s*(?:modulekit::)?ModuleHost\s*\(\s*\)\s*\)")
# Comments and literals, replaced by blanks of the same lines so that line numbers hold.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    return NOT_CODE.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def reads(root, path):
    """The line numbers where the file's code names the field, and where it spells the
    kit's accessor again."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        lines = code_of(f.read()).split("\n")
    field = [n for n, line in enumerate(lines, 1) if FIELD.search(line)]
    kit = path.startswith(KIT_AND_ABOVE) and path != KIT_ACCESSOR
    again = [n for n, line in enumerate(lines, 1) if KIT_AGAIN.search(line)] if kit else []
    return field, again


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = argv[1]
    kept = known_list(root, KNOWN)
    faults = []
    still = set()
    for path in sorted(os.path.relpath(p, root).replace(os.sep, "/") for p in product_sources(root, SKIPPED)):
        if path in OWNERS:
            continue
        field, again = reads(root, path)
        if field:
            still.add(path)
        if field and path not in kept:
            take = "ModuleBaseState()" if path.startswith(KIT_AND_ABOVE) else f"HostBaseState(host) ({ACCESSOR})"
            faults += [f"{path}:{n}: reads the host's BaseStateRecord in place: take {take}" for n in field]
        faults += [f"{path}:{n}: spells the kit's accessor again: take ModuleBaseState()" for n in again]
    faults += [f"{KNOWN}: {path} no longer reads BaseStateRecord: remove its line" for path in sorted(kept - still)]
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"the base state is read through its accessor ({len(kept)} files known still to convert)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
