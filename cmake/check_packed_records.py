#!/usr/bin/env python3
"""A field of a packed record may lie at any address (platform/include/packed_field.h).
`#pragma pack` alone lays the record out but lets a reference or a typed pointer be
bound to one of its fields without a word; a record marked [[gnu::packed]] as well is
known to the compiler as packed, which then refuses the reference and, with
-Werror=address-of-packed-member, the pointer. So every struct, union and class
defined between `#pragma pack(push, 1)` and `#pragma pack(pop)` carries the mark, and
every pack region is closed in the file that opens it.

Usage: check_packed_records.py <source root>
Prints each offending line with its file and line number; exit status 1 when there is one.
"""
import pathlib
import re
import sys

# Every folder that holds sources of ours, the tests and fuzz targets among them.
SOURCES = ["addons", "bench", "drawcore", "fuzz", "host", "huffman", "modulelib", "modules", "output",
           "platform", "segbase", "tools", "volmarkmain"]
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
PACK = re.compile(r"^\s*#\s*pragma\s+pack\s*\((.*)\)")
# The head of a class definition: its key, then a name, a base clause or the brace.
HEAD = re.compile(r"^\s*(?:typedef\s+)?(struct|union|class)\b(.*)$")
MARK = "[[gnu::packed]]"


def strip_comment(line):
    return line.split("//", 1)[0]


def is_definition(rest, following):
    """A class head is a definition when its brace comes before any semicolon, on its
    own line or at the start of the next one."""
    before_brace = rest.split("{", 1)[0]
    if "{" in rest:
        return ";" not in before_brace and "(" not in before_brace
    return ";" not in rest and "(" not in rest and following.lstrip().startswith("{")


def file_faults(path, text):
    faults = []
    lines = text.split("\n")
    depth = 0
    opened_at = 0
    for number, raw in enumerate(lines, 1):
        line = strip_comment(raw)
        pack = PACK.match(line)
        if pack:
            argument = pack.group(1).replace(" ", "")
            if argument.startswith("push"):
                if argument != "push,1":
                    faults.append(f"{path}:{number}: a pack region other than push, 1: {raw.strip()}")
                depth += 1
                opened_at = number
            elif argument == "pop":
                if depth == 0:
                    faults.append(f"{path}:{number}: #pragma pack(pop) without its push")
                depth = max(0, depth - 1)
            else:
                faults.append(f"{path}:{number}: a pack setting outside push and pop: {raw.strip()}")
            continue
        if depth == 0:
            continue
        head = HEAD.match(line)
        if not head:
            continue
        following = strip_comment(lines[number]) if number < len(lines) else ""
        if not is_definition(head.group(2), following):
            continue
        if not head.group(2).lstrip().startswith(MARK):
            faults.append(f"{path}:{number}: a record laid out packed without {MARK}: {raw.strip()}")
    if depth:
        faults.append(f"{path}:{opened_at}: #pragma pack(push, 1) not closed in this file")
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1])
    faults = []
    for folder in SOURCES:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            if "pack" not in text:
                continue
            faults += file_faults(path.relative_to(root), text)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
