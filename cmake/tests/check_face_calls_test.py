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

FACE = """\
extern "C" TARVO_EXPORT int32_t SetSzimbol(HWND owner, int32_t kind, int32_t* view);
TARVO_EXPORT int32_t SetTorzsMain(ApplDllVezMu* host, Ell* ell);
typedef int32_t (*SetSzimbolFaceProc)(HWND owner, int32_t kind, int32_t* view);
"""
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
CAST = "modules/Caller/caller.cpp:%d: an address from GetProcAddress cast to %s, not to its face's declaration"
BOUND = ("modules/Caller/caller.cpp:%d: an address from GetProcAddress cast by Entry to %s, "
         "not to its face's declaration")
# The entry's name comes from a table and the address is cast statements later.
TABLE = """\
namespace {
%s
struct Driver { const char* initName; };
}
int32_t Run(HMODULE library, const Driver& d) {
  FARPROC init = GetProcAddress(library, d.initName);
  if (!init) {
    return 1;
  }
  int32_t view = 0;
  return reinterpret_cast<SetSzimbolProc>(init)(nullptr, 4, &view);
}
"""
HELPER = """\
namespace {
using SetSzimbolProc = int32_t (*)(HWND, int32_t, intptr_t);
FARPROC Found(HMODULE library, const char* name) { return GetProcAddress(library, name); }
}
int32_t Pick(HMODULE library) {
  const char* name = "SetSzimbol";
  if (!library)
    return 0;
  auto pick = reinterpret_cast<%s>(Found(library, name));
  return pick ? 1 : 0;
}
"""
BINDER = """\
namespace {
using SetSzimbolProc = int32_t (*)(HWND, int32_t, intptr_t);
template <typename Proc>
Proc Entry(HMODULE library, const char* name) {
  return reinterpret_cast<Proc>(GetProcAddress(library, name));
}
}
int32_t Pick(HMODULE library) {
  auto pick = Entry<%s>(library, "Set" "Szimbol");
  return pick ? 1 : 0;
}
"""
DLSYM = """\
namespace {
using SetSzimbolProc = int32_t (*)(HWND, int32_t, intptr_t);
}
int32_t Pick(void* library) {
  void* found = dlsym(library, "SetSzimbol");
  auto pick = (SetSzimbolProc)found;
  return pick ? 1 : 0;
}
"""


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
    ("an entry no face declares, by a type of its own",
     caller(OWN_TYPEDEF, "SetSzimbolProc").replace('"SetSzimbol"', '"Other"'), 1, CAST % (6, "SetSzimbolProc")),
    ("a type the face gives", caller("", "SetSzimbolFaceProc"), 0, None),
    ("the decltype of an entry the face marks TARVO_EXPORT alone", caller("", "decltype(&SetTorzsMain)"), 0, None),
    ("the decltype of a function of the caller's own", caller("int32_t Mine(HWND, int32_t, intptr_t);", "decltype(&Mine)"),
     1, CAST % (6, "decltype(&Mine), not of a face's entry")),
    ("looked up by a name from a table, cast in another statement", TABLE % OWN_USING, 1,
     CAST % (11, "SetSzimbolProc")),
    ("looked up by a name from a table, cast to the face's type", TABLE % FROM_FACE, 0, None),
    ("an address from a helper that returns FARPROC", HELPER % "SetSzimbolProc", 1, CAST % (9, "SetSzimbolProc")),
    ("a helper's address cast to the face's type", HELPER % "decltype(&SetSzimbol)", 0, None),
    ("a template given a type of its own", BINDER % "SetSzimbolProc", 1, BOUND % (9, "SetSzimbolProc")),
    ("a template given the face's type", BINDER % "decltype(&SetSzimbol)", 0, None),
    ("dlsym into a void pointer, then a C cast", DLSYM, 1, CAST % (6, "SetSzimbolProc")),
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
