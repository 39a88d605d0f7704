#!/usr/bin/env python3
"""Keeps the build's own installation out of the tests' reach.

Every test that writes runs on a drive of its own; the build's installation
(build/root) is what the README's main job and an interactive start use. Before the
suite the files of the installation are fingerprinted, after it each of them must be
there and unchanged, and no other file may have come.

The build keeps the record up to date: every product it writes into the installation
(a library, a program, a data file) and the copy of the checked-in tree have their
fingerprints taken again once written, when a record exists. A module rebuilt alone
between a run of the suite and a later compare is then the installation as the build
left it, not a change of the tests.

Usage: check_installation.py snapshot|compare <installation root> <fingerprint file>
       check_installation.py refresh <installation root> <fingerprint file> <file>... [--tree <folder>]
"""
import fcntl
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
            found[os.path.relpath(path, root)] = digest_of(path)
    return found


def digest_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def record_read(record):
    found = {}
    with open(record, encoding="utf-8") as f:
        for line in f:
            digest, rel = line.rstrip("\n").split(" ", 1)
            found[rel] = digest
    return found


def record_write(record, found):
    """The record written beside its name and put in its place whole; the file beside is
    this process's own, as several products of a parallel build refresh it at once."""
    beside = f"{record}.{os.getpid()}.tmp"
    with open(beside, "w", encoding="utf-8") as f:
        for rel in sorted(found):
            f.write(f"{found[rel]} {rel}\n")
    os.replace(beside, record)


def refresh(root, record, args):
    """The fingerprints of files the build has just written into the installation: the
    files named, and with --tree every file of a checked-in tree copied onto the root."""
    if not os.path.exists(record):
        return 0
    paths = []
    while args:
        arg = args.pop(0)
        if arg == "--tree" and args:
            tree = args.pop(0)
            for folder, _, names in os.walk(tree):
                for name in names:
                    paths.append(os.path.join(root, os.path.relpath(os.path.join(folder, name), tree)))
        else:
            paths.append(arg)
    digests = {}
    for path in paths:
        if os.path.isfile(path) and not os.path.islink(path):
            digests[os.path.relpath(os.path.abspath(path), os.path.abspath(root))] = digest_of(path)
    # Read, change and write the record under a lock: the post-build steps of a parallel
    # build run side by side, and none may put back a record without another's change.
    with open(record + ".lock", "w", encoding="utf-8") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(record):
            return 0
        found = record_read(record)
        found.update(digests)
        record_write(record, found)
    return 0


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "refresh":
        return refresh(sys.argv[2], sys.argv[3], sys.argv[4:])
    if len(sys.argv) != 4 or sys.argv[1] not in ("snapshot", "compare"):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    mode, root, record = sys.argv[1:]
    now = fingerprints(root)
    if mode == "snapshot":
        record_write(record, now)
        print(f"{len(now)} files of {root} fingerprinted")
        return 0
    before = record_read(record)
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
