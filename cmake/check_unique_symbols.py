#!/usr/bin/env python3
"""Fails when a deliverable defines a symbol of the binding STB_GNU_UNIQUE.

The loader keeps one definition of such a symbol for the whole process, and a library
loaded at run time whose definition it takes is marked NODELETE: FreeLibrary would then
leave that library in memory, and its globals would not start fresh at the next load as
the system expects. GCC
gives that binding to the statics of inline functions and templates of default
visibility unless the code is compiled with -fno-gnu-unique (tarvo_plugin_code() in
cmake/Tarvo.cmake sets it for every library a deliverable compiles in).

A thread-local object with a destructor has the same effect: its constructor registers
the destructor with __cxa_thread_atexit, and glibc then keeps the library loaded until
that thread ends, which for the main thread is never. A deliverable that calls it fails
too.

Usage: check_unique_symbols.py <list file> (one built library a line)
"""
import subprocess
import sys


def unique_definitions(library):
    """The names of the unique symbols the library defines (readelf's dynamic table)."""
    out = subprocess.run(["readelf", "--dyn-syms", "--wide", library], check=True,
                         capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        fields = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(fields) >= 8 and fields[4] == "UNIQUE" and fields[6] != "UND":
            found.append(fields[7])
    return found


def thread_destructor_imports(library):
    """Whether the library registers destructors of thread-local objects."""
    out = subprocess.run(["readelf", "--dyn-syms", "--wide", library], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[6] == "UND" and fields[7].startswith("__cxa_thread_atexit"):
            return True
    return False


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        libraries = [line.strip() for line in f if line.strip()]
    if not libraries:
        sys.exit("no libraries listed in " + sys.argv[1])
    failures = 0
    for library in libraries:
        names = unique_definitions(library)
        if names:
            failures += 1
            print(f"{library}: unique symbols, which can keep it loaded after FreeLibrary:")
            for name in names[:10]:
                print("    " + name)
        if thread_destructor_imports(library):
            failures += 1
            print(f"{library}: destructors of thread-local objects, which keep it loaded after FreeLibrary")
    if failures:
        sys.exit(f"{failures} findings in {len(libraries)} libraries")
    print(f"{len(libraries)} libraries, none defines a unique symbol or a thread-local destructor")


if __name__ == "__main__":
    main()
