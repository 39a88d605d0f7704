#!/usr/bin/env python3
"""The base state read check against small tracked trees: the in-place spellings of the
read, the two accessors, the field named in comments, texts and test folders, the kit's
accessor spelled again, and a known list that holds or is stale.

Usage: check_base_state_reads_test.py
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_base_state_reads.py")
KNOWN = "cmake/base_state_reads_known.txt"

BASE = {
    "drawcore/include/appl_dll_vez_mu.h": "struct ApplDllVezMu {\n  BaseState* BaseStateRecord;\n};\n",
    "drawcore/include/host_base_state.h":
        "inline BaseState* HostBaseState(const ApplDllVezMu* host) { return host ? host->BaseStateRecord : nullptr; }\n",
    "drawcore/database/host_record.cpp": "void Publish() {\n  Host()->BaseStateRecord = &State();\n}\n",
    "modulelib/frame/module_globals.cpp":
        "BaseState* ModuleBaseState() { return HostBaseState(ModuleHost()); }\n",
    "modules/Lister/list.cpp": "void Draw() {\n  BaseState* s = ModuleBaseState();\n}\n",
    "output/device_lines.cpp": "BaseState& State() { return *HostBaseState(&Host()); }\n",
    "modules/Lister/tests/list_test.cpp": "TEST(List, Base) { host.BaseStateRecord = &base; }\n",
    "bench/list_bench.cpp": "BaseState& s = *b->host.BaseStateRecord;\n",
    "fuzz/list_fuzz.cpp": "Started().host.BaseStateRecord->Picture = p;\n",
}
OLD = "void Draw() {\n  ApplDllVezMu* host = ModuleHost();\n  BaseState* s = host ? host->BaseStateRecord : nullptr;\n}\n"
GUARD = "void Keep() {\n  if (ApplDllVezMu* host = ModuleHost(); host && host->BaseStateRecord) {\n  }\n}\n"
BELOW = "void Paint() {\n  const BaseState& s = *g_Record.BaseStateRecord;\n}\n"
WORDS = ("// The state once lived behind BaseStateRecord.\n/* BaseStateRecord\n */\n"
         "const char* kName = \"BaseStateRecord\";\n")

# (what the case shows, files over the base tree, known list or None, expected exit,
#  expected line)
CASES = [
    ("the accessors, the record's owners and the folders left out", {}, None, 0, None),
    ("the read with a local host, the old spelling", {"modules/Lister/list.cpp": OLD}, None, 1,
     "modules/Lister/list.cpp:3: reads the host's BaseStateRecord in place: take ModuleBaseState()"),
    ("a guard on the field", {"modulelib/cableentry/gland_table.cpp": GUARD}, None, 1,
     "modulelib/cableentry/gland_table.cpp:2: reads the host's BaseStateRecord in place: take ModuleBaseState()"),
    ("a read below the module kit", {"host/tarvo_win.cpp": BELOW}, None, 1,
     "host/tarvo_win.cpp:2: reads the host's BaseStateRecord in place: take HostBaseState(host) "
     "(drawcore/include/host_base_state.h)"),
    ("the name in comments and texts only", {"modules/Lister/words.cpp": WORDS}, None, 0, None),
    ("the kit's accessor spelled again in a module",
     {"modules/Lister/list.cpp": "BaseState* s = HostBaseState(modulekit::ModuleHost());\n"}, None, 1,
     "modules/Lister/list.cpp:1: spells the kit's accessor again: take ModuleBaseState()"),
    ("the lower accessor below the kit", {"volmarkmain/view.cpp": "BaseState* s = HostBaseState(ShellHost());\n"},
     None, 0, None),
    ("a known file still to convert", {"modules/Lister/list.cpp": OLD}, "# still to convert\nmodules/Lister/list.cpp\n",
     0, None),
    ("a known file that no longer reads the field", {}, "modules/Lister/list.cpp\n", 1,
     f"{KNOWN}: modules/Lister/list.cpp no longer reads BaseStateRecord: remove its line"),
]


def git(root, *args):
    subprocess.run(["git", "-C", root, *args], check=True, capture_output=True)


def main():
    faults = []
    for what, files, kept, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**BASE, **files}.items():
                write(root, path, text)
            if kept is not None:
                write(root, KNOWN, kept)
            git(root, "init", "-q")
            git(root, "add", "-A")
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, len(CASES), "base state read")


if __name__ == "__main__":
    sys.exit(main())
