#!/usr/bin/env python3
"""Checks that no test stands in for a product export by defining it.

A test program that defines a symbol of the same name as an export of a product
library runs its own code where the product's would run: what the test sees is not
what the product does. Every object compiled from a test source (*_test.cpp) of a test
program must leave the exports of every product library of the installation
undefined. A fixture library (a fake module that a test installs under a product's
file name) may define the entries of the library it replaces, but no export of a
product library that it links against.

Usage: check_test_exports.py <test listing> <product listing>
  The test listing holds lines "object <path>" (objects of the test programs) and
  "fixture <path>" (fixture libraries); the product listing one installed file a line.
"""
import concurrent.futures
import os
import subprocess
import sys

# Global definitions, strong or weak: either one takes the place of the product's.
DEFINED = set("TDBRWVGSi")
# What a product library exports: its own definitions; the weak ones are inline
# functions and template instances that every object may carry.
EXPORTED = set("TDBRGSi")
# The linker marks the ends of the sections of every shared object with these.
LINKER_MARKS = {"__bss_start", "_edata", "_end", "_init", "_fini"}
NM_BATCH = 100


def nm(args, path):
    out = subprocess.run(["nm", *args, path], capture_output=True, text=True, check=True)
    return out.stdout.splitlines()


def defined(path, kinds=DEFINED, dynamic=False):
    names = set()
    for line in nm(["--defined-only", "-D"] if dynamic else ["--defined-only"], path):
        parts = line.split()
        if len(parts) == 3 and parts[1] in kinds and parts[2] not in LINKER_MARKS:
            names.add(parts[2])
    return names


def defined_in_each(paths):
    """{path: names} of the global definitions of many objects, read by a few nm runs at
    once (one nm run per object costs more than reading it)."""
    batches = [paths[i:i + NM_BATCH] for i in range(0, len(paths), NM_BATCH)]

    def read(batch):
        out = subprocess.run(["nm", "-A", "--defined-only", *batch], capture_output=True, text=True,
                             check=True).stdout
        return out.splitlines()

    found = {path: set() for path in paths}
    with concurrent.futures.ThreadPoolExecutor(min(4, os.cpu_count() or 1)) as pool:
        for lines in pool.map(read, batches):
            for line in lines:
                # "<path>:<value> <type> <name>"
                parts = line.split()
                if len(parts) == 3 and parts[1] in DEFINED and parts[2] not in LINKER_MARKS:
                    found[parts[0].rsplit(":", 1)[0]].add(parts[2])
    return found


def exports(path):
    return defined(path, EXPORTED, dynamic=True)


def is_shared_object(path):
    with open(path, "rb") as f:
        head = f.read(18)
    # An ELF file whose type (offset 16) is ET_DYN and that is no program: the products
    # are libraries by their Windows names, the platform layer by its Linux name.
    if head[:4] != b"\x7fELF" or head[16] != 3:
        return False
    name = os.path.basename(path).lower()
    return name.endswith(".dll") or ".so" in name


def needed(path):
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True,
                         check=True).stdout
    return {line.split("[", 1)[1].split("]", 1)[0] for line in out.splitlines()
            if "(NEEDED)" in line}


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                         text=True).stdout
    return out.splitlines()


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        entries = [line.split(" ", 1) for line in f.read().splitlines() if " " in line]
    with open(sys.argv[2], encoding="utf-8") as f:
        products = [p.strip() for p in f if p.strip() and os.path.isfile(p.strip())]
    libraries = {os.path.basename(p): exports(p) for p in products if is_shared_object(p)}
    if "Drawcore32.dll" not in libraries:
        print("the product libraries were not found")
        return 1

    # Only the objects compiled from test sources: a product source that a test program
    # compiles in defines its own names.
    objects = defined_in_each([path for kind, path in entries if kind == "object" and path.endswith("_test.cpp.o")])
    faults = []
    for kind, path in entries:
        if kind == "object":
            if path not in objects:
                continue
            against = libraries
            mine = objects[path]
        else:
            against = {name: libraries[name] for name in needed(path) if name in libraries}
            mine = defined(path)
        for library, names in sorted(against.items()):
            clash = sorted(mine & names)
            if not clash:
                continue
            for readable in demangle(clash):
                faults.append(f"{os.path.basename(path)} defines {readable}, "
                              f"an export of {library}")
    checked = sum(1 for kind, path in entries if kind == "fixture" or path.endswith("_test.cpp.o"))
    for fault in faults:
        print(fault)
    print(f"{len(faults)} product exports defined by {checked} test objects and fixtures "
          f"(against {len(libraries)} product libraries)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
