#!/usr/bin/env python3
"""No text the designer reads says that a function is missing from this version of the
system ("... ezen változatában még nem érhető el", "not in this version"): every command
and button does its work. Reads every text literal of the product's sources and resource
scripts in every deliverable folder, the help and page texts of resources/, the desktop
files of host/, and every file of the installation root, the data files' texts too (the
tests are left out: they may look for such a text to prove it gone).

Usage: check_no_missing_features.py <source root>
Prints each offending text with its file and line; exit status 1 when there is one.
"""
import pathlib
import re
import sys

SAYINGS = re.compile(
    r"változatá?ban\b[^.!?]*\bnem\b|\bnem\b[^.!?]*\bváltozatá?ban|ebben a változatban|ezen a változaton|"
    r"még nem érhető el|még nem elérhető|"
    r"not (available )?in this (version|build)|not yet (available|implemented)",
    re.IGNORECASE)
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
# Every deliverable folder whose sources hold texts the designer reads.
SOURCES = ["addons", "drawcore", "host", "huffman", "modulelib", "modules", "output", "platform", "printdialog",
           "resources", "segbase", "tools", "volmarkmain"]
SOURCE_SUFFIXES = (".c", ".cpp", ".h", ".rc")
# Files outside the installation root read whole, line by line: help and page texts, the
# desktop's entries, manual page and launcher.
TEXT_SUFFIXES = (".txt", ".htm", ".html", ".desktop", ".xml", ".1")
# A data file's texts are its runs of printable characters (CP1250) between control bytes.
DATA_RUN = re.compile(rb"[^\x00-\x08\x0a-\x1f]{4,}")


def decoded(data):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1250", errors="replace")


def literals_of(path):
    for number, line in enumerate(decoded(path.read_bytes()).splitlines(), 1):
        if line.lstrip().startswith("//"):
            continue
        for text in QUOTED.findall(line):
            yield number, text


def lines_of(path):
    data = path.read_bytes()
    if b"\0" not in data:
        yield from enumerate(decoded(data).splitlines(), 1)
        return
    for run in DATA_RUN.finditer(data):
        yield data.count(b"\n", 0, run.start()) + 1, decoded(run.group())


def launcher(path):
    """A script the designer starts by its name (the desktop's launcher)."""
    if path.suffix:
        return False
    with open(path, "rb") as f:
        return f.read(2) == b"#!"


def product_files(root):
    """Each file the check reads, with the reader of its texts."""
    for folder in SOURCES:
        for path in sorted((root / folder).rglob("*")):
            if not path.is_file() or "tests" in path.relative_to(root).parts:
                continue
            if path.suffix in SOURCE_SUFFIXES:
                yield path, literals_of
            elif path.suffix in TEXT_SUFFIXES and path.name != "CMakeLists.txt" or launcher(path):
                yield path, lines_of
    for path in sorted((root / "root").rglob("*")):
        if path.is_file():
            yield path, lines_of


def check(root):
    found = []
    for path, texts in product_files(root):
        for number, text in texts(path):
            if SAYINGS.search(text):
                found.append("%s:%d: %s" % (path.relative_to(root), number, text.strip()))
    return found


def main():
    found = check(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
