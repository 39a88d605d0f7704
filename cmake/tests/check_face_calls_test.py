#!/usr/bin/env python3
"""The face call check against small trees: a face declaring one entry, and a caller
that binds it one way or another.

Usage: check_face_calls_test.py
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_face_calls.py")

FACE = 'extern "C" TARVO_EXPORT int32_t SetSzimbol(HWND owner, int32_t kind, int32_t* view);\n'
HEADER = "using Picker = int32_t (*)(HWND, int32_t, int32_t*);\n"
CALLER = """\
#include "picker.h"
namespace {
DECLARATION
}
int32_t Pick(HMODULE library) {
  auto pick = reinterpret_cast<TYPE>(GetProcAddress(library, "SetSzimbol"));
  return pick ? pick(nullptr, 4, nullptr) : 0;
}
"""
OWN_TYPEDEF = "typedef int32_t (*SetSzimbolProc)(HWND owner, int32_t kind, intptr_t view);"
OWN_USING = "using SetSzimbolProc = int32_t (*)(HWND, int32_t, intptr_t);"
FROM_FACE = "using SetSzimbolProc = decltype(&SetSzimbol);"
FAULT = "modules/Caller/caller.cpp:6: SetSzimbol bound by its own type %s, not by its face's declaration"


def caller(declaration, type_name):
    return CALLER.replace("DECLARATION", declaration).replace("TYPE", type_name)


# (what the case shows, caller text, expected exit, expected line)
CASES = [
    ("an alias taken from the face", caller(FROM_FACE, "SetSzimbolProc"), 0, None),
    ("the face's declaration in place", caller("", "decltype(&SetSzimbol)"), 0, None),
    ("a typedef of its own", caller(OWN_TYPEDEF, "SetSzimbolProc"), 1, FAULT % "SetSzimbolProc"),
    ("a using of its own", caller(OWN_USING, "SetSzimbolProc"), 1, FAULT % "SetSzimbolProc"),
    ("a type written in place", caller("", "int32_t (*)(HWND, int32_t, intptr_t)"), 1,
     FAULT % "a function-pointer type written in place"),
    ("a type of a product header it includes", caller("", "Picker"), 1, FAULT % "Picker"),
    ("an entry no face declares", caller(OWN_TYPEDEF, "SetSzimbolProc").replace('"SetSzimbol"', '"Other"'),
     0, None),
]


def main():
    faults = []
    for what, text, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            write(root, "modules/Picker/include/picker_face.h", FACE)
            write(root, "modules/Caller/picker.h", HEADER)
            write(root, "modules/Caller/caller.cpp", text)
            # A test may keep types of its own: it is not a product source.
            write(root, "modules/Caller/tests/caller_test.cpp", caller(OWN_TYPEDEF, "SetSzimbolProc"))
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, len(CASES), "face call")


if __name__ == "__main__":
    sys.exit(main())
