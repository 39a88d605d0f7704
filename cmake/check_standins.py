#!/usr/bin/env python3
"""Fails when a stand-in outlives the function it waits for, or escapes the register.

The register (cmake/standin_register.txt) names each stand-in, the source file that
holds it and the function it waits for. Three checks:
1. a registered stand-in whose awaited function is defined in a library or program of
   the installation, while the stand-in is still in its file: the callers should reach
   the real function now, and the stand-in goes;
2. a registered stand-in that is no longer in its file (or a file that is gone): its
   line goes too, so that the register stays the list of what is still missing;
3. a function of product code whose name says it is a stand-in (*StandIn*) that the
   register does not list.

Usage: check_standins.py <source root> <register> <product listing>
  The product listing holds one installed file a line (build/root_products.txt).
"""
import os
import re
import subprocess
import sys

from product_sources import SKIPPED_FOLDERS, product_sources

STANDIN_NAME = re.compile(r"\b(\w*StandIn\w*)\s*\(")
# Defined code: text symbols, global or local (the deliverables hide what they do not
# export, and their hidden functions are real all the same).
CODE = set("TtWi")


def register_entries(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 3:
                raise SystemExit(f"{path}:{number}: expected <file> <stand-in> <awaited or ->")
            entries.append((number, *parts))
    return entries


def is_elf(path):
    try:
        with open(path, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def bare_name(symbol):
    # "ns::Name(int, char*)" and "Name" both give "Name".
    symbol = symbol.split("(", 1)[0]
    return symbol.rsplit("::", 1)[-1]


def defined_functions(listing):
    names = set()
    with open(listing, encoding="utf-8") as f:
        products = [line.strip() for line in f if line.strip()]
    for product in products:
        if not is_elf(product):
            continue
        out = subprocess.run(["nm", "-C", "--defined-only", product], capture_output=True,
                             text=True).stdout
        for line in out.splitlines():
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1] in CODE:
                names.add(bare_name(parts[2]))
    return names


def installed(root, file, standin):
    path = os.path.join(root, file)
    if not os.path.isfile(path):
        return False
    with open(path, encoding="utf-8", errors="replace") as f:
        return re.search(r"\b" + re.escape(standin) + r"\s*\(", f.read()) is not None


def named_standins(root):
    found = {}
    for path in product_sources(root, SKIPPED_FOLDERS | {"fuzz"}):
        with open(path, encoding="utf-8", errors="replace") as f:
            for match in STANDIN_NAME.finditer(f.read()):
                found.setdefault(match.group(1), os.path.relpath(path, root))
    return found


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    root, register, listing = sys.argv[1:]
    entries = register_entries(register)
    functions = defined_functions(listing)
    failures = []
    for number, file, standin, awaited in entries:
        if not installed(root, file, standin):
            failures.append(f"register line {number}: {standin} is no longer in {file}: remove the line")
        elif awaited != "-" and awaited in functions:
            failures.append(f"register line {number}: {awaited} exists, but its stand-in {standin} "
                            f"is still in {file}: call {awaited} and retire the stand-in")
    registered = {standin for _, _, standin, _ in entries}
    for standin, file in sorted(named_standins(root).items()):
        if standin not in registered:
            failures.append(f"{file}: stand-in {standin} is not in the register")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
