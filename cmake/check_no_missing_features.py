#!/usr/bin/env python3
"""No text the designer reads says that a function is missing from this version of the
system ("... ezen változatában még nem érhető el", "not in this version"): every command
and button does its work. Reads every resource script and every text literal of the
product sources (the tests are left out: they may look for such a text to prove it gone).

Usage: check_no_missing_features.py <source root>
Prints each offending text with its file and line; exit status 1 when there is one.
"""
import pathlib
import re
import sys

SAYINGS = re.compile(
    r"változatá?ban|ebben a változatban|ezen a változaton|még nem érhető el|még nem elérhető|"
    r"not (available )?in this (version|build)|not yet (available|implemented)",
    re.IGNORECASE)
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
SOURCES = ["addons", "drawcore", "huffman", "modulelib", "modules", "output", "platform", "segbase", "tools",
           "volmarkmain"]


def texts_of(path):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        if line.lstrip().startswith("//"):
            continue
        for text in QUOTED.findall(line):
            yield number, text


def check(root):
    found = []
    files = sorted((root / "resources").rglob("*.rc"))
    for folder in SOURCES:
        files += [p for p in sorted((root / folder).rglob("*"))
                  if p.suffix in (".cpp", ".h", ".rc") and "tests" not in p.parts]
    for path in files:
        for number, text in texts_of(path):
            if SAYINGS.search(text):
                found.append("%s:%d: %s" % (path.relative_to(root), number, text))
    return found


def main():
    found = check(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
