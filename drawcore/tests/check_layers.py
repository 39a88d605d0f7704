#!/usr/bin/env python3
"""Checks that the layers of Drawcore32 depend on each other one way only.

The layers, from the bottom: base, database, render, command, text, shell. A source
file of a layer may include and call only what its own layer and the layers below it
hold; the record buffer's internals (the *_internal.h headers of database/) stay
inside database/. Includes are read from the sources; calls from the objects: a symbol
that an object of a layer leaves undefined must not be defined by an object of a layer
above it.

A header of include/ (the exported face) belongs to the highest layer that defines one
of the exports it declares, or, without exports, to the layer whose folder holds the
source file of its name; a face header without either holds shared records and
layouts, which every layer may include.

A hook only tells of an event: every hook slot of the layers (drawbase::Hook<...>) has
a void signature, so that no lower layer asks a higher one for an answer.

Usage: check_layers.py <drawcore folder> <file listing the objects of Drawcore32>
"""
import os
import re
import subprocess
import sys

LAYERS = ["base", "database", "render", "command", "text", "shell"]
RANK = {name: i for i, name in enumerate(LAYERS)}
PRIVATE_TO_DATABASE = re.compile(r"(^|/)(db_internal|[a-z_]+_internal)\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_sources(root):
    """Product sources of each layer (tests and tools are not part of the layers)."""
    for layer in LAYERS:
        folder = os.path.join(root, layer)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if name.endswith((".cpp", ".h")):
                yield layer, os.path.join(folder, name)


EXPORT = re.compile(r"TARVO_EXPORT[^;{]*?\b(\w+)\s*\(")


def face_layers(root, definer):
    """The layer each exported face header belongs to (None: shared records)."""
    stems = {}
    for layer, path in layer_sources(root):
        if path.endswith(".cpp"):
            stems[os.path.basename(path)[:-4]] = layer
    face = {}
    include = os.path.join(root, "include")
    for name in os.listdir(include):
        if not name.endswith(".h"):
            continue
        with open(os.path.join(include, name), encoding="utf-8") as f:
            exports = EXPORT.findall(f.read())
        layers = [definer[e][0] for e in exports if e in definer]
        face[name] = max(layers, key=RANK.get) if layers else stems.get(name[:-2])
    return face


def include_faults(root, definer):
    faults = []
    face = face_layers(root, definer)
    files = list(layer_sources(root))
    files += [(face[name], os.path.join(root, "include", name))
              for name in sorted(face) if face[name]]
    for layer, path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        here = os.path.dirname(path)
        for target in INCLUDE.findall(text):
            resolved = os.path.normpath(os.path.join(here, target))
            rel = os.path.relpath(resolved, root)
            owner = None
            if os.path.exists(resolved) and not rel.startswith(".."):
                top = rel.split(os.sep)[0]
                if top in RANK:
                    owner = top
                    if top == "database" and layer != "database" and PRIVATE_TO_DATABASE.search(rel):
                        faults.append(f"{os.path.relpath(path, root)} includes {rel}, "
                                      "which is private to database/")
                elif top == "include":
                    owner = face.get(os.path.basename(rel))
            elif os.path.exists(os.path.join(root, "include", target)):
                owner = face.get(os.path.basename(target))
            if owner and RANK[owner] > RANK[layer]:
                faults.append(f"{os.path.relpath(path, root)} ({layer}) includes {target} "
                              f"({owner})")
    return faults


def symbols(obj):
    out = subprocess.run(["nm", "--defined-only", obj], capture_output=True, text=True,
                         check=True).stdout
    defined = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "TDBRVWGS":
            defined.add(parts[2])
    out = subprocess.run(["nm", "--undefined-only", obj], capture_output=True, text=True,
                         check=True).stdout
    undefined = {line.split()[-1] for line in out.splitlines() if line.strip()}
    return defined, undefined


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                         text=True).stdout
    return out.splitlines()


def definitions(objects):
    """Where each symbol is defined, and what each object leaves undefined."""
    definer = {}
    undefined = []
    for obj in objects:
        parts = obj.replace("\\", "/").split("/")
        layer = next((p for p in reversed(parts[:-1]) if p in RANK), None)
        if layer is None:
            continue
        defined, wanted = symbols(obj)
        for name in defined:
            # An inline function is defined in every object that uses it: the lowest
            # layer that defines it is where it lives.
            if name not in definer or RANK[layer] < RANK[definer[name][0]]:
                definer[name] = (layer, os.path.basename(obj))
        undefined.append((layer, os.path.basename(obj), wanted))
    return definer, undefined


def call_faults(definer, undefined):
    faults = []
    for layer, name, wanted in undefined:
        above = sorted(s for s in wanted if s in definer and RANK[definer[s][0]] > RANK[layer])
        for symbol, readable in zip(above, demangle(above)):
            owner, where = definer[symbol]
            faults.append(f"{layer}/{name[:-2]} calls {readable} of {owner}/{where[:-2]}")
    return faults


HOOK = re.compile(r"\bHook<\s*([^(>]*)\(")


def hook_faults(root):
    faults = []
    for _, path in layer_sources(root):
        if os.path.basename(path) == "hook.h":
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for result in HOOK.findall(text):
            if result.strip() != "void":
                faults.append(f"{os.path.relpath(path, root)} has a hook that answers {result.strip()}")
    return faults


def main():
    root, listing = sys.argv[1], sys.argv[2]
    with open(listing, encoding="utf-8") as f:
        objects = [line.strip() for line in f if line.strip()]
    definer, undefined = definitions(objects)
    faults = include_faults(root, definer) + call_faults(definer, undefined) + hook_faults(root)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} dependencies against the order of the layers "
          f"({' < '.join(LAYERS)}) or hooks that answer")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
