#!/usr/bin/env python3
"""Prints the keys that differ between two ini files, as read by configparser, one a
line: "section.key: old -> new" (a missing key is "-"), sorted."""
import configparser
import sys


def read(path):
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    with open(path, encoding="cp1250") as f:
        parser.read_file(f)
    return {(s, k): v for s in parser.sections() for k, v in parser.items(s)}


def main():
    before, after = read(sys.argv[1]), read(sys.argv[2])
    for key in sorted(set(before) | set(after)):
        old, new = before.get(key, "-"), after.get(key, "-")
        if old != new:
            print(f"{key[0]}.{key[1]}: {old} -> {new}")


if __name__ == "__main__":
    main()
