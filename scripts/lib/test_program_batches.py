#!/usr/bin/env python3
"""Cuts the build's test programs into batches of whole folders, in the order the build
declares them, each of at least <size> programs (the last may be smaller).

Prints one batch a line, three fields split by tabs: a CTest label expression that takes
the batch's cases, the programs' targets, and their files (both split by spaces).

Usage: test_program_batches.py <build>/test_program_folders.txt <size>
"""
import re
import sys


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    size = int(sys.argv[2])
    folders = {}
    with open(sys.argv[1], encoding="utf-8") as listing:
        for line in listing:
            if not line.strip():
                continue
            folder, target, path = line.split(" ", 2)
            folders.setdefault(folder, []).append((target, path.strip()))
    batch = []

    def flush():
        if not batch:
            return
        labels = "^folder:(" + "|".join(re.escape(f) for f, _ in batch) + ")$"
        targets = " ".join(t for _, programs in batch for t, _ in programs)
        paths = " ".join(p for _, programs in batch for _, p in programs)
        print(f"{labels}\t{targets}\t{paths}")
        batch.clear()

    for folder, programs in folders.items():
        batch.append((folder, programs))
        if sum(len(p) for _, p in batch) >= size:
            flush()
    flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
