#!/usr/bin/env python3
"""A call across deliverables by name takes its types from the callee's face: no product
source declares a function-pointer type of its own for an entry that a face declares and
binds it to what GetProcAddress returns.

The faces are the headers under an include/ folder of the tree; their entries are the
names they declare extern "C". A product source (tests left out) binds an entry by its
own type when one statement names the entry as a text ("SetSzimbol") and also names a
function-pointer type declared outside the faces (a typedef or a using of the form
R (*)(...)) in the source itself or in a product header it includes, or writes such a
type in place. A type derived from the
face (decltype(&SetSzimbol), or an alias the face gives) passes.

Usage: check_face_calls.py <source root>
Prints each offending statement with its file and line; exit status 1 when there is one.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from product_sources import product_sources  # noqa: E402

FACE_ENTRY = re.compile(r'extern\s+"C"[^;{()]*?\b([A-Za-z_]\w*)\s*\(')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
# typedef R (CALLBACK *Name)(...);  using Name = R (*)(...);
TYPEDEF = re.compile(r"\btypedef\b[^;{}]*?\(\s*(?:[A-Z_]+\s*)?\*\s*([A-Za-z_]\w*)\s*\)\s*\(")
USING = re.compile(r"\busing\s+([A-Za-z_]\w*)\s*=\s*[^;{}]*?\(\s*(?:[A-Z_]+\s*)?\*\s*\)\s*\(")
IN_PLACE = re.compile(r"\(\s*(?:[A-Z_]+\s*)?\*\s*\)\s*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TEXT = re.compile(r'"([A-Za-z_]\w*)"')
SKIPPED = {"tests", "build", ".git", "bench", "third_party", "fuzz", "sanitizer"}


def is_face(path):
    return os.sep + "include" + os.sep in path


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def blank_comments(text):
    """Comments replaced by as many newlines as they held, so that lines still count."""
    return COMMENT.sub(lambda m: "\n" * m.group(0).count("\n") + " ", text)


def statements(text):
    """Each statement with the line it starts on: text between ;, { and }."""
    start, line = 0, 1
    for i, ch in enumerate(text):
        if ch in ";{}":
            chunk = text[start:i]
            yield line + chunk[: len(chunk) - len(chunk.lstrip())].count("\n"), chunk
            line += chunk.count("\n")
            start = i + 1


def check(root):
    sources = sorted(product_sources(root, SKIPPED))
    texts = {path: blank_comments(read(path)) for path in sources}
    entries = set()
    declared = {}
    for path, text in texts.items():
        if is_face(path):
            entries.update(FACE_ENTRY.findall(text))
        else:
            declared[path] = set(TYPEDEF.findall(text)) | set(USING.findall(text))
    headers = [p for p in declared if p.endswith((".h", ".hpp"))]
    found = []
    for path, text in texts.items():
        if is_face(path):
            continue
        # The types a file sees: its own and those of the product headers it includes.
        local_types = set(declared[path])
        for name in INCLUDE.findall(text):
            for header in headers:
                if header.endswith(os.sep + os.path.normpath(name)):
                    local_types |= declared[header]
        for line, statement in statements(text):
            named = [n for n in TEXT.findall(statement) if n in entries]
            if not named:
                continue
            words = set(re.findall(r"[A-Za-z_]\w*", statement))
            own = sorted(words & local_types)
            if own or IN_PLACE.search(statement):
                what = own[0] if own else "a function-pointer type written in place"
                found.append("%s:%d: %s bound by its own type %s, not by its face's declaration" %
                              (os.path.relpath(path, root), line, named[0], what))
    return found


def main():
    found = check(sys.argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
