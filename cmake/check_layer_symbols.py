#!/usr/bin/env python3
"""Fails when an object of a layer calls what only a layer above it defines.

The include checks of the layers read `#include` lines; a function declared where it is
called (an `extern` of its own, a declaration copied into a lower header) passes them
and still makes the lower layer depend on the higher one. Here the objects tell: a
symbol that an object of a layer leaves undefined must be defined by an object of its
own layer or of one below it, when any object of the layers defines it at all (what
comes from outside the layers, the libraries below them, is not looked at).

Usage: check_layer_symbols.py <listing>
  The listing holds "layer <rank> <folder>" (lowest rank first; a folder relative to the
  targets' source folder, "." for the sources in that folder itself) and "object <target> <path>" (the objects of the layers'
  targets, each under <target>.dir/ by its source's folder).
"""
import collections
import os
import sys

import symbol_tables

DEFINED = set("TDBRVWGSiu")
UNDEFINED = set("Uwv")


def read_listing(path):
    layers, objects = {}, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "layer":
                layers[parts[2]] = int(parts[1])
            elif len(parts) == 3 and parts[0] == "object":
                objects.append((parts[1], parts[2]))
    return layers, objects


def folder_of(target, path, layers):
    """The layer folder of an object: the longest layer folder its source lies in."""
    marker = f"/{target}.dir/"
    if marker not in path:
        return None
    source = os.path.dirname(path.split(marker, 1)[1]).replace("/./", "/")
    source = source[2:] if source.startswith("./") else source
    if source in ("", "."):  # a source of the module's own folder: the layer that names "."
        return "." if "." in layers else None
    best = None
    for folder in layers:
        if folder == ".":
            continue
        if (source == folder or source.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    if best is not None and "/tests" in source[len(best):]:
        return None
    return best


def symbols(paths):
    """{path: (defined, undefined)} of the objects."""
    found = {path: (set(), set()) for path in paths}
    for path, kind, name in symbol_tables.nm_symbols(paths):
        if path not in found:
            continue
        if kind in DEFINED:
            found[path][0].add(name)
        elif kind in UNDEFINED:
            found[path][1].add(name)
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    layers, objects = read_listing(argv[1])
    placed = [(path, folder_of(target, path, layers)) for target, path in objects]
    placed = [(path, folder) for path, folder in placed if folder is not None]
    if not placed:
        print("no objects of the layers listed in " + argv[1])
        return 2
    table = symbols([path for path, _ in placed])
    lowest = {}  # symbol: the lowest rank that defines it, and the folder
    for path, folder in placed:
        for name in table[path][0]:
            if name not in lowest or layers[folder] < lowest[name][0]:
                lowest[name] = (layers[folder], folder)
    faults = collections.defaultdict(list)
    for path, folder in placed:
        for name in table[path][1]:
            if name in lowest and lowest[name][0] > layers[folder]:
                faults[(folder, os.path.basename(path))].append((name, lowest[name][1]))
    for (folder, obj), calls in sorted(faults.items()):
        readable = symbol_tables.demangle([name for name, _ in calls])
        for text, (_, higher) in zip(readable, calls):
            where = "the module's own folder" if higher == "." else f"{higher}/"
            print(f"{folder}/{obj}: calls {text}, defined only in {where} above it")
    if faults:
        print(f"{sum(len(c) for c in faults.values())} calls against the layer order")
        return 1
    print(f"{len(placed)} objects in {len(set(layers.values()))} layers call nothing above their own")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
