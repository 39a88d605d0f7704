#!/usr/bin/env python3
"""Keeps the build's own installation out of the tests' reach.

Every test that writes runs on a drive of its own; the build's installation
(build/root) is what the README's main job and an interactive start use. Before the
suite the files of the installation are fingerprinted, after it each of them must be
there and unchanged, and no other file may have come.

Usage: check_installation.py snapshot|compare <installation root> <fingerprint file>
"""
import hashlib
import os
import sys


def fingerprints(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            digest = hashlib.sha256()
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    digest.update(block)
            found[os.path.relpath(path, root)] = digest.hexdigest()
    return found


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("snapshot", "compare"):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    mode, root, record = sys.argv[1:]
    now = fingerprints(root)
    if mode == "snapshot":
        with open(record, "w", encoding="utf-8") as f:
            for rel in sorted(now):
                f.write(f"{now[rel]} {rel}\n")
        print(f"{len(now)} files of {root} fingerprinted")
        return 0
    before = {}
    with open(record, encoding="utf-8") as f:
        for line in f:
            digest, rel = line.rstrip("\n").split(" ", 1)
            before[rel] = digest
    faults = [f"changed by the tests: {rel}" for rel in sorted(before) if rel in now and now[rel] != before[rel]]
    faults += [f"removed by the tests: {rel}" for rel in sorted(before) if rel not in now]
    faults += [f"added by the tests: {rel}" for rel in sorted(now) if rel not in before]
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"the {len(before)} files of {root} are as the suite found them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
