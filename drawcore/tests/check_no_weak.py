#!/usr/bin/env python3
"""Fails when product code declares a weak symbol or a library is left with one.

Every function the base and its add-ons call is real: a call through a weak declaration
would quietly do nothing when its definition is missing. Two checks:
1. no source or header outside the test folders spells a weak attribute or pragma;
2. the given shared libraries leave no weak symbol of their own undefined (the C
   runtime's own weak references, whose names begin with "_", are not ours).

Usage: check_no_weak.py <source root> [<shared library> ...]
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
from product_sources import product_sources  # noqa: E402

WEAK = re.compile(r"__attribute__\s*\(\(\s*weak\b|\[\[\s*gnu::weak\s*\]\]|#\s*pragma\s+weak\b")


def weak_declarations(root):
    found = []
    for path in product_sources(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if WEAK.search(line):
                    found.append(f"{os.path.relpath(path, root)}:{number}: {line.strip()}")
    return found


def undefined_weak(library):
    out = subprocess.run(["nm", "-D", "--undefined-only", library], capture_output=True,
                         text=True, check=True).stdout
    names = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[-2] in ("w", "v") and not parts[-1].startswith("_"):
            names.append(parts[-1])
    return names


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    failures = weak_declarations(sys.argv[1])
    for library in sys.argv[2:]:
        failures += [f"{library}: undefined weak symbol {n}" for n in undefined_weak(library)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
