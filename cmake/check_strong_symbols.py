#!/usr/bin/env python3
"""Fails when a strong symbol is defined twice within what one deliverable compiles in.

A deliverable is linked from its own objects and the static libraries it compiles in,
directly or through another one. When two of their objects define one strong symbol,
the linker takes the first it meets and never looks at the second (an archive member is
pulled only for what is still undefined): which definition runs depends on the link
order and on what else the objects define, and two functions of one name with
different meanings (or return types) silently stand for each other. Every such pair is
reported, whether or not today's link pulls both objects.

Usage: check_strong_symbols.py <link listing>
  The listing holds per deliverable a line "deliverable <path>", then "object <path>"
  (its own objects) and "archive <path>" (each static library it compiles in).
"""
import collections
import os
import sys

import symbol_tables

# Strong global definitions: text, data, read-only data, zero-filled data, absolute.
STRONG = set("TDRBA")


def strong_definitions(paths):
    """{definer: {name}} for objects and archives; a definer is "file" or "file:member"."""
    found = collections.defaultdict(set)
    for where, kind, name in symbol_tables.nm_symbols(paths, ["--defined-only"]):
        if kind in STRONG:
            found[where].add(name)
    return found


def doubles(definitions):
    """{name: [definer, ...]} of the names that two definers define."""
    definers = collections.defaultdict(list)
    for where, names in definitions.items():
        for name in names:
            definers[name].append(where)
    return {name: sorted(places) for name, places in definers.items() if len(places) > 1}


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    deliverables = symbol_tables.read_link_listing(argv[1])
    if not deliverables:
        print("no deliverables listed in " + argv[1])
        return 2
    paths = sorted({p for _, inputs in deliverables for p in inputs})
    definitions = strong_definitions(paths)
    # The definers of each input, looked up once.
    known = set(paths)
    by_input = collections.defaultdict(dict)
    for where, names in definitions.items():
        file = where if where in known else where.rsplit(":", 1)[0]
        by_input[file][where] = names
    failures = 0
    for deliverable, inputs in deliverables:
        mine = {}
        for path in set(inputs):
            mine.update(by_input.get(path, {}))
        found = doubles(mine)
        if not found:
            continue
        failures += 1
        print(f"{os.path.basename(deliverable)}: strong symbols defined twice:")
        names = sorted(found)
        for name, readable in zip(names, symbol_tables.demangle(names)):
            places = ", ".join(os.path.relpath(p) if not p.startswith("/") else p for p in found[name])
            print(f"    {readable}: {places}")
    if failures:
        print(f"{failures} of {len(deliverables)} deliverables define a strong symbol twice")
        return 1
    print(f"{len(deliverables)} deliverables, each strong symbol defined once in each")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
