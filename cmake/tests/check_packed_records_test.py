#!/usr/bin/env python3
"""The packed record check against small trees of one header each, and the compiler's
guard it keeps in force: with the project's compiler and options, a reference bound
to a field of a real packed record does not compile, while the ways packed_field.h
gives do.

Usage: check_packed_records_test.py <compiler> <include folder>...
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_packed_records.py")

MARKED = """\
#pragma pack(push, 1)
struct [[gnu::packed]] Cell {
  int16_t column;
  union [[gnu::packed]] {
    int32_t number;
    double value;
  } content;
};
struct Page;  // declared, laid out elsewhere
#pragma pack(pop)
struct Loose {
  int32_t kept;
};
"""
UNMARKED_NESTED = MARKED.replace("union [[gnu::packed]] {", "union {")
UNMARKED_HEAD_ON_TWO_LINES = MARKED.replace("struct [[gnu::packed]] Cell {", "struct Cell\n{")

# (what the case shows, header text, expected exit, expected line)
CASES = [
    ("every record of the region marked", MARKED, 0, None),
    ("a record of the region unmarked", MARKED.replace("struct [[gnu::packed]] Cell", "struct Cell"), 1,
     "modulelib/cell.h:2: a record laid out packed without [[gnu::packed]]: struct Cell {"),
    ("a nested union unmarked", UNMARKED_NESTED, 1,
     "modulelib/cell.h:4: a record laid out packed without [[gnu::packed]]: union {"),
    ("a head whose brace is on the next line", UNMARKED_HEAD_ON_TWO_LINES, 1,
     "modulelib/cell.h:2: a record laid out packed without [[gnu::packed]]: struct Cell"),
    ("a region left open", MARKED.replace("#pragma pack(pop)\n", ""), 1,
     "modulelib/cell.h:1: #pragma pack(push, 1) not closed in this file"),
    ("a pack setting without push", MARKED.replace("#pragma pack(push, 1)", "#pragma pack(1)"), 1,
     "modulelib/cell.h:1: a pack setting outside push and pop: #pragma pack(1)"),
]

# A real record of the drawing engine's face; each case is one function body.
GUARD_SOURCE = """\
#include <algorithm>
#include <cstring>
#include "grafik_record.h"
#include "packed_field.h"
int32_t Case(GrafikRecord& record, DbElemHeader& group) {
  (void)record;
  (void)group;
  BODY
}
"""
# (what the case shows, body, compiles)
GUARD_CASES = [
    ("a field read and written by name", "record.grafikType = 3; return record.grafikType;", True),
    ("a field given to a call that takes a const reference", "return std::max(record.grafikType, 1);", True),
    ("a field's bytes through its address as void*",
     "int32_t type; std::memcpy(&type, &record.grafikType, sizeof type); return type;", True),
    ("a field through its member pointer", "return PackedGet(record, &GrafikRecord::grafikType);", True),
    ("a reference bound to a field", "int32_t& type = record.grafikType; return type;", False),
    ("a field given to a call that takes a reference",
     "int32_t other = 0; std::swap(record.grafikType, other); return other;", False),
    ("a field's elements walked by reference",
     "double sum = 0; for (double& v : group.frame) sum += v; return static_cast<int32_t>(sum);", False),
]


def check_cases(faults):
    for what, text, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "modulelib"))
            with open(os.path.join(root, "modulelib", "cell.h"), "w", encoding="utf-8") as f:
                f.write(text)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)


def guard_cases(faults, compiler, includes):
    with tempfile.TemporaryDirectory() as folder:
        for number, (what, body, compiles) in enumerate(GUARD_CASES):
            source = os.path.join(folder, f"case{number}.cpp")
            with open(source, "w", encoding="utf-8") as f:
                f.write(GUARD_SOURCE.replace("BODY", body))
            command = [compiler, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra",
                       "-Wno-address-of-packed-member"] + [f"-I{i}" for i in includes] + [source]
            done = subprocess.run(command, capture_output=True, text=True)
            if (done.returncode == 0) != compiles:
                faults.append(f"FAIL {what}: the compiler {'refused' if compiles else 'accepted'} it: "
                              f"{done.stderr.strip()[:400]}")


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    faults = []
    check_cases(faults)
    guard_cases(faults, argv[1], argv[2:])
    return verdict(faults, len(CASES) + len(GUARD_CASES), "packed record")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
