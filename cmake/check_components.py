#!/usr/bin/env python3
"""Checks that the components of the tree depend on each other one way only.

The components, from the bottom: platform; segbase and huffman (side by side, neither
using the other); drawcore; output; the module kit (kit); volmarkmain; the module
library proper (modulelib); the subsystem libraries that several modules compile in,
each on those before it: the logical pages (logical), the settings families
(settings); the modules. A product file of a component may include
and call only what its own component and the ones below it hold.

Includes are read from the sources and headers of each component's folders and
resolved as the compiler does (the file's own folder, then the include paths of the
component's targets); a file belongs to the component whose target compiles it, a
header to the component of the source file of its name, otherwise to the component of
its folder (an exported face under include/ counts as its component). Tests, tools and
fixtures belong to no component. Calls are read from the objects: a symbol that an
object leaves undefined must not be defined only by a component above it.

The known edges file lists the edges that are still to be taken out ("include <file>
<included file>" and "symbol <file> <symbol>"): they are reported as known, and one
that no longer holds fails the check, so that the list only shrinks.

Usage: check_components.py <source root> <components.txt> <known edges file>
"""
import collections
import os
import re
import subprocess
import sys

ORDER = ["platform", ("segbase", "huffman"), "drawcore", "output", "kit", "volmarkmain",
         "modulelib", "logical", "settings", "modules"]
RANK = {}
for i, level in enumerate(ORDER):
    for name in (level if isinstance(level, tuple) else (level,)):
        RANK[name] = i
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
OUTSIDE = re.compile(r"/(tests|tools|testing|fixtures)/")
SOURCE_ENDINGS = (".cpp", ".c", ".h")


def may_use(user, used):
    """A component uses its own files and those of the levels below it."""
    return user == used or RANK[used] < RANK[user]


def read_components(path):
    folders, sources, includes, objects = [], {}, collections.defaultdict(list), []
    for line in open(path, encoding="utf-8"):
        kind, _, rest = line.rstrip("\n").partition(" ")
        if kind == "component" or not rest.strip():
            continue
        name, _, value = rest.partition(" ")
        if not value:
            continue
        if kind == "folder":
            folders.append((os.path.normpath(value), name))
        elif kind == "source":
            base, _, source = value.partition(" ")
            if source:
                sources[os.path.normpath(os.path.join(base, source))] = name
        elif kind == "include":
            includes[name].append(os.path.normpath(value))
        elif kind == "object":
            base, _, obj = value.partition(" ")
            if obj:
                objects.append((name, object_source(base, obj), obj))
    # The longest folder first, so that a sub-folder wins over its parent.
    folders.sort(key=lambda entry: -len(entry[0]))
    return folders, sources, includes, objects


def owner(path, folders, sources):
    """The component a product file belongs to, or None."""
    if OUTSIDE.search(path):
        return None
    if path in sources:
        return sources[path]
    stem, ending = os.path.splitext(path)
    if ending == ".h":
        for twin in (stem + ".cpp", stem + ".c"):
            if twin in sources:
                return sources[twin]
    for folder, name in folders:
        if path.startswith(folder + os.sep):
            return name
    return None


def product_files(folders, sources):
    seen = set(sources)
    for folder, _ in folders:
        for dirpath, _, names in os.walk(folder):
            for n in names:
                if n.endswith(SOURCE_ENDINGS):
                    seen.add(os.path.normpath(os.path.join(dirpath, n)))
    return sorted(p for p in seen if p.endswith(SOURCE_ENDINGS) and os.path.isfile(p))


def include_edges(root, folders, sources, includes):
    for path in product_files(folders, sources):
        user = owner(path, folders, sources)
        if user is None:
            continue
        text = open(path, encoding="utf-8", errors="replace").read()
        for name in INCLUDE.findall(text):
            for base in [os.path.dirname(path)] + includes.get(user, []):
                target = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(target):
                    break
            else:
                continue
            used = owner(target, folders, sources)
            if used is not None and not may_use(user, used):
                yield ("include", os.path.relpath(path, root), os.path.relpath(target, root),
                       f"{user} includes {used}")


def nm(path, *options):
    out = subprocess.run(["nm", "-C", *options, path], capture_output=True, text=True,
                         check=True).stdout
    return out.splitlines()


def object_source(base, path):
    """The source file an object was compiled from: CMake names the object after the
    source's path below the target's folder (build/x/CMakeFiles/t.dir/a/b.cpp.o), with
    "__" for a step up."""
    tail = path.partition(".dir/")[2]
    if tail.endswith(".o"):
        tail = tail[:-2]
    steps = [".." if step == "__" else step for step in tail.split("/")]
    return os.path.normpath(os.path.join(base, *steps))


def symbol_edges(root, objects):
    defined = collections.defaultdict(set)
    undefined = []
    for name, source, path in objects:
        for line in nm(path, "--defined-only"):
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1] in "TDBRVWGSu":
                defined[parts[2]].add(name)
        undefined.append((name, source, [line.strip().split(" ", 1)[1]
                                         for line in nm(path, "--undefined-only") if line.strip()]))
    for name, source, symbols in undefined:
        for symbol in symbols:
            owners = defined.get(symbol)
            if not owners or any(may_use(name, o) for o in owners):
                continue
            yield ("symbol", os.path.relpath(source, root), symbol,
                   f"{name} calls {'/'.join(sorted(owners))}")


def read_known(path):
    known = set()
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.split("#", 1)[0].strip()
            if line:
                kind, first, second = line.split(None, 2)
                known.add((kind, first, second))
    return known


def main():
    root, listing, known_file = map(os.path.abspath, sys.argv[1:4])
    folders, sources, includes, objects = read_components(listing)
    edges = list(include_edges(root, folders, sources, includes))
    edges += list(symbol_edges(root, objects))
    known = read_known(known_file)
    found = {(kind, a, b) for kind, a, b, _ in edges}
    new = sorted({(kind, a, b, why) for kind, a, b, why in edges if (kind, a, b) not in known})
    gone = sorted(known - found)
    for kind, a, b, why in new:
        print(f"{kind} against the order: {a} -> {b} ({why})")
    for kind, a, b in gone:
        print(f"known edge no longer there, take it out of {os.path.relpath(known_file, root)}: "
              f"{kind} {a} {b}")
    print(f"{len(found & known)} known edges, {len(new)} new, {len(gone)} gone")
    return 1 if new or gone else 0


if __name__ == "__main__":
    sys.exit(main())
