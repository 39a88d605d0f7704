#!/usr/bin/env python3
"""Fails when a plug-in (or another library with a list) exports other than the entries
of its list.

tarvo_deliverable(... EXPORTS ...) gives a plug-in its entries and makes the version
script that hides everything else; the platform library lists the calls its headers
declare. A name exported beyond them (a weak instance of a
C++ library template, a function marked for export that the list forgot) is bound by
the libraries loaded after it, which can then keep it from unloading; a listed entry
that is not exported is one that its callers' GetProcAddress no longer finds.

A library listed with "*" (a face of C names that other deliverables link against)
exports no C++ name.

Usage: check_export_lists.py <listing> (a line per library: its path, then its entries)
"""
import os
import sys

import symbol_tables

def dynamic_definitions(library):
    return {name for _, _, name in symbol_tables.nm_symbols([library], ["-D", "--defined-only"])
            if name not in symbol_tables.LINKER_MARKS}


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        entries = [line.split() for line in f if line.strip()]
    if not entries:
        print("no libraries listed in " + argv[1])
        return 2
    failures = 0
    for library, *listed in entries:
        if not os.path.isfile(library):
            failures += 1
            print(f"{library}: not built")
            continue
        exported = dynamic_definitions(library)
        if listed == ["*"]:
            extra = sorted(name for name in exported if name.startswith("_Z"))
            missing = [] if exported else ["(any name)"]
        else:
            extra = sorted(exported - set(listed))
            missing = sorted(set(listed) - exported)
        if not extra and not missing:
            continue
        failures += 1
        print(f"{library}:")
        for name in symbol_tables.demangle(extra)[:20]:
            print(f"    exported, not listed: {name}")
        if len(extra) > 20:
            print(f"    ... {len(extra) - 20} more exported, not listed")
        for name in missing:
            print(f"    listed, not exported: {name}")
    if failures:
        print(f"{failures} of {len(entries)} plug-ins export other than their entries")
        return 1
    print(f"{len(entries)} plug-ins, each exports its entries and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
