#!/usr/bin/env python3
"""Checks that the components of the tree depend on each other one way only, and that
no module lends its files to anything outside its folder.

The components and their ranks come from cmake/component_ranks.txt (through the
listing the build writes): platform; segbase and huffman (side by side, neither using
the other); drawcore; output; the module kit (kit); volmarkmain; the module library
proper (modulelib); the subsystem libraries that several modules compile in; the
modules. A product file of a component may include and call only what its own
component and those of lower ranks hold.

Includes are read from the sources and headers of each component's folders and
resolved as the compiler does (the file's own folder, then the include paths of the
component's targets); a file belongs to the component whose target compiles it, a
header to the component of the source file of its name, otherwise to the component of
its folder (an exported face under include/ counts as its component). Tests, tools and
fixtures belong to no component. Calls are read from the objects: a symbol that an
object leaves undefined must not be defined only by a component above it.

Modules: a file of modules/<A>/ is included, and a symbol defined only by the objects
of modules/<A>/ is called, from nowhere outside modules/<A>/: not by another module, not
by a test of another folder, not by a subsystem library. The module's exported face,
modules/<A>/include/ (extern "C" exports that others reach by loading it), is open to
all; its own tests count as inside. The benchmarks (bench/, configured with
TARVO_BENCH) stand outside the layers: they measure a module's own routines from outside,
as no product file may, so their files and objects are not read here. Here every file of the tree is read, each resolved
with the include paths of the targets that compile it, and every object of every
target, tests and their support libraries included.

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

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
OUTSIDE = re.compile(r"/(tests|tools|testing|fixtures)/")
SOURCE_ENDINGS = (".cpp", ".c", ".h")
TREE_ENDINGS = (".cpp", ".cc", ".c", ".h", ".hpp")
DEFINED = set("TDBRVWGSu")
UNDEFINED = set("Uwv")
NM_BATCH = 200


class Listing:
    """What the build wrote into components.txt."""

    def __init__(self, path):
        self.ranks = {}
        self.folders, self.sources = [], {}
        self.includes = collections.defaultdict(list)
        self.objects = []
        self.target_dirs = {}
        self.target_sources = collections.defaultdict(list)
        self.target_includes = collections.defaultdict(list)
        self.target_objects = []
        for line in open(path, encoding="utf-8"):
            kind, _, rest = line.rstrip("\n").partition(" ")
            name, _, value = rest.partition(" ")
            if not name or not value.strip():
                continue
            if kind == "component":
                self.ranks[name] = int(value)
            elif kind == "folder":
                self.folders.append((os.path.normpath(value), name))
            elif kind == "source":
                base, _, source = value.partition(" ")
                if source:
                    self.sources[os.path.normpath(os.path.join(base, source))] = name
            elif kind == "include":
                self.includes[name].append(os.path.normpath(value))
            elif kind == "object":
                base, _, obj = value.partition(" ")
                if obj:
                    self.objects.append((name, object_source(base, obj), obj))
            elif kind == "target":
                self.target_dirs[name] = os.path.normpath(value)
            elif kind == "tsource":
                base, _, source = value.partition(" ")
                if source:
                    self.target_sources[name].append(os.path.normpath(os.path.join(base, source)))
            elif kind == "tinclude":
                self.target_includes[name].append(os.path.normpath(value))
            elif kind == "tobject":
                base, _, obj = value.partition(" ")
                if obj:
                    self.target_objects.append((name, object_source(base, obj), obj))
        # The longest folder first, so that a sub-folder wins over its parent.
        self.folders.sort(key=lambda entry: -len(entry[0]))

    def may_use(self, user, used):
        """A component uses its own files and those of the ranks below it."""
        return user == used or self.ranks[used] < self.ranks[user]


def owner(path, listing):
    """The component a product file belongs to, or None."""
    if OUTSIDE.search(path):
        return None
    if path in listing.sources:
        return listing.sources[path]
    stem, ending = os.path.splitext(path)
    if ending == ".h":
        for twin in (stem + ".cpp", stem + ".c"):
            if twin in listing.sources:
                return listing.sources[twin]
    for folder, name in listing.folders:
        if path.startswith(folder + os.sep):
            return name
    return None


def product_files(listing):
    seen = set(listing.sources)
    for folder, _ in listing.folders:
        for dirpath, _, names in os.walk(folder):
            for n in names:
                if n.endswith(SOURCE_ENDINGS):
                    seen.add(os.path.normpath(os.path.join(dirpath, n)))
    return sorted(p for p in seen if p.endswith(SOURCE_ENDINGS) and os.path.isfile(p))


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def resolve(path, name, bases):
    for base in [os.path.dirname(path)] + bases:
        target = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(target):
            return target
    return None


def include_edges(root, listing):
    for path in product_files(listing):
        user = owner(path, listing)
        if user is None:
            continue
        for name in INCLUDE.findall(read_text(path)):
            target = resolve(path, name, listing.includes.get(user, []))
            if target is None:
                continue
            used = owner(target, listing)
            if used is not None and not listing.may_use(user, used):
                yield ("include", os.path.relpath(path, root), os.path.relpath(target, root),
                       f"{user} includes {used}")


def object_source(base, path):
    """The source file an object was compiled from: CMake names the object after the
    source's path below the target's folder (build/x/CMakeFiles/t.dir/a/b.cpp.o), with
    "__" for a step up."""
    tail = path.partition(".dir/")[2]
    if tail.endswith(".o"):
        tail = tail[:-2]
    steps = [".." if step == "__" else step for step in tail.split("/")]
    return os.path.normpath(os.path.join(base, *steps))


class Symbols:
    """The defined and undefined symbols of objects, read with one nm run per batch."""

    def __init__(self):
        self.defined, self.undefined = {}, {}

    def load(self, paths):
        missing = sorted({p for p in paths if p not in self.defined})
        for start in range(0, len(missing), NM_BATCH):
            batch = missing[start:start + NM_BATCH]
            for p in batch:
                self.defined[p], self.undefined[p] = set(), set()
            out = subprocess.run(["nm", "-A", "-C", *batch], capture_output=True, text=True).stdout
            # "path:address type name", or "path:<blanks>U name" for a symbol left
            # undefined.
            for line in out.splitlines():
                path, _, rest = line.partition(":")
                if path not in self.defined:
                    continue
                if rest[:1].isspace():
                    parts = rest.split(None, 1)
                    if len(parts) == 2 and parts[0] in UNDEFINED:
                        self.undefined[path].add(parts[1])
                    continue
                parts = rest.split(None, 2)
                if len(parts) == 3 and parts[1] in DEFINED:
                    self.defined[path].add(parts[2])


def symbol_edges(root, listing, symbols):
    symbols.load(obj for _, _, obj in listing.objects)
    defined = collections.defaultdict(set)
    for name, _, path in listing.objects:
        for symbol in symbols.defined[path]:
            defined[symbol].add(name)
    for name, source, path in listing.objects:
        for symbol in symbols.undefined[path]:
            owners = defined.get(symbol)
            if not owners or any(listing.may_use(name, o) for o in owners):
                continue
            yield ("symbol", os.path.relpath(source, root), symbol,
                   f"{name} calls {'/'.join(sorted(owners))}")


# Modules: what modules/<A>/ keeps to itself.

def module_of(root, path):
    """The module whose folder holds path, or None."""
    rel = os.path.relpath(path, root).split(os.sep)
    return rel[1] if len(rel) > 2 and rel[0] == "modules" else None


def lent_by(root, path):
    """The module that a file outside it may not use: its own files but its exported face."""
    module = module_of(root, path)
    if module is None:
        return None
    face = os.path.join(root, "modules", module, "include") + os.sep
    return None if path.startswith(face) else module


def is_bench(root, path):
    """A file of the benchmarks, which stand outside the layers."""
    return path.startswith(os.path.join(root, "bench") + os.sep)


def tree_files(root):
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders
                         if not s.startswith(".") and not s.startswith("build") and s != "third_party"
                         and not is_bench(root, os.path.join(folder, s) + os.sep)]
        for n in names:
            if n.endswith(TREE_ENDINGS):
                yield os.path.normpath(os.path.join(folder, n))


class TargetPaths:
    """The include paths a file is compiled with: those of the targets that compile it;
    for a header, those of its source twin's targets, else of the targets that compile a
    source of its folder or, failing that, of the nearest folder above."""

    def __init__(self, listing):
        self.listing = listing
        self.by_source = collections.defaultdict(list)
        self.by_folder = collections.defaultdict(list)
        for target, sources in listing.target_sources.items():
            for source in sources:
                self.by_source[source].append(target)
                self.by_folder[os.path.dirname(source)].append(target)

    def targets(self, path):
        if path in self.by_source:
            return self.by_source[path]
        stem = os.path.splitext(path)[0]
        for twin in (stem + ".cpp", stem + ".cc", stem + ".c"):
            if twin in self.by_source:
                return self.by_source[twin]
        folder = os.path.dirname(path)
        while folder and folder != os.path.dirname(folder):
            if folder in self.by_folder:
                return self.by_folder[folder]
            folder = os.path.dirname(folder)
        return []

    def bases(self, path):
        seen, bases = set(), []
        for target in self.targets(path):
            for base in self.listing.target_includes.get(target, []):
                if base not in seen:
                    seen.add(base)
                    bases.append(base)
        return bases


def module_include_edges(root, listing):
    paths = TargetPaths(listing)
    for path in tree_files(root):
        here = module_of(root, path)
        names = INCLUDE.findall(read_text(path))
        if not names:
            continue
        bases = paths.bases(path)
        for name in names:
            target = resolve(path, name, bases)
            if target is None:
                continue
            lender = lent_by(root, target)
            if lender is not None and lender != here:
                yield ("include", os.path.relpath(path, root), os.path.relpath(target, root),
                       f"{where(here)} includes a file of modules/{lender}")


def where(module):
    return f"modules/{module}" if module else "a file outside the modules"


def module_symbol_edges(root, listing, symbols):
    objects = [(source, obj) for target, source, obj in listing.target_objects
               if source.startswith(root + os.sep) and not is_bench(root, source)]
    symbols.load(obj for _, obj in objects)
    definers = collections.defaultdict(set)
    for source, obj in objects:
        module = module_of(root, source)
        for symbol in symbols.defined[obj]:
            definers[symbol].add(module)
    seen = set()
    for source, obj in objects:
        here = module_of(root, source)
        for symbol in symbols.undefined[obj]:
            owners = definers.get(symbol)
            if not owners or len(owners) != 1:
                continue
            (lender,) = owners
            if lender is None or lender == here:
                continue
            edge = (os.path.relpath(source, root), symbol)
            if edge not in seen:
                seen.add(edge)
                yield ("symbol", *edge, f"{where(here)} calls what only modules/{lender} defines")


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
    root, listing_file, known_file = map(os.path.abspath, sys.argv[1:4])
    listing = Listing(listing_file)
    symbols = Symbols()
    edges = list(include_edges(root, listing))
    edges += list(symbol_edges(root, listing, symbols))
    edges += list(module_include_edges(root, listing))
    edges += list(module_symbol_edges(root, listing, symbols))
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
