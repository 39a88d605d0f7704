#!/usr/bin/env python3
"""Checks that the features of VolmarkMain keep their internals to themselves.

Each folder of the shell that holds sources is a feature (records, log, menus, start,
...). A feature's internal header (`<name>_internal.h`) is included only by the
feature's own files; another feature reaches it through the feature's other headers
(`<feature>/<feature>.h` and the unit headers). Includes are resolved as the compiler
resolves them: beside the including file first, then from the shell's folder.

Also no global bag comes back: no source reaches state through a one-letter accessor
(`G().host`).

Usage: check_features.py <volmarkmain folder>
"""
import os
import re
import sys

NOT_FEATURES = {"include", "tests", "test_module"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
INTERNAL = re.compile(r"_internal\.h$")
BAG = re.compile(r"\b[A-Z]\(\)\s*\.")


def feature_files(root):
    for feature in sorted(os.listdir(root)):
        folder = os.path.join(root, feature)
        if feature in NOT_FEATURES or not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if name.endswith((".cpp", ".h")):
                yield feature, os.path.join(folder, name)


def resolve(root, here, target):
    for base in (here, root):
        path = os.path.normpath(os.path.join(base, target))
        if os.path.exists(path):
            return path
    return None


def faults_of(root):
    faults = []
    for feature, path in feature_files(root):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        where = os.path.relpath(path, root)
        for target in INCLUDE.findall(text):
            resolved = resolve(root, os.path.dirname(path), target)
            if not resolved or not INTERNAL.search(resolved):
                continue
            rel = os.path.relpath(resolved, root)
            owner = rel.split(os.sep)[0]
            if owner != feature and not rel.startswith(".."):
                faults.append(f"{where} ({feature}) includes {rel}, which is internal to {owner}/")
        for line_number, line in enumerate(text.splitlines(), 1):
            if BAG.search(line.split("//")[0]):
                faults.append(f"{where}:{line_number} reaches shared state through a one-letter accessor")
    return faults


def main():
    root = os.path.abspath(sys.argv[1])
    faults = faults_of(root)
    for fault in faults:
        print(fault)
    features = sorted({feature for feature, _ in feature_files(root)})
    print(f"{len(faults)} faults among the features of VolmarkMain ({', '.join(features)})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
