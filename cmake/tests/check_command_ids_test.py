#!/usr/bin/env python3
"""The command id check against small trees: a script naming its ids from the header it
includes, a bare number in a menu and in an accelerator table, a name no header defines,
and a known list that holds, is stale or misses a script.

Usage: check_command_ids_test.py
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_command_ids.py")
KNOWN = "cmake/command_ids_known.txt"
SCRIPT = "resources/Lister/Lister.rc"

HEADER = {"modules/Lister/lister_command_ids.h":
          "#ifndef LISTER_COMMAND_IDS_H\n#define LISTER_COMMAND_IDS_H 1\n"
          "#define IDM_LISTER_OPEN 101\n#define IDM_LISTER_END 102\n#endif\n"}
INCLUDE = '#include "../../modules/Lister/lister_command_ids.h"\n'
MENU = ('Lister MENU\nBEGIN\n  POPUP "&Fájl"\n  BEGIN\n    MENUITEM "&Megnyitás", {open}\n'
        '    MENUITEM SEPARATOR\n    MENUITEM "&Vége", IDM_LISTER_END, GRAYED\n  END\nEND\n')
KEYS = 'Lister ACCELERATORS\nBEGIN\n  "O", {key}, VIRTKEY, CONTROL\n  VK_F4, IDM_LISTER_END, VIRTKEY, ALT\nEND\n'


def tree(open_id="IDM_LISTER_OPEN", key_id="IDM_LISTER_OPEN", include=INCLUDE):
    return {**HEADER, SCRIPT: include + MENU.format(open=open_id) + KEYS.format(key=key_id)}


PART = "resources/Lister/parts/menu_part.rc"
WHOLE = {**HEADER, PART: '  MENUITEM "&Vége", IDM_LISTER_END\n',
         SCRIPT: INCLUDE + 'Lister MENU\nBEGIN\n#include "parts/menu_part.rc"\nEND\n'}

# (what the case shows, files, known list or None, expected exit, expected line)
CASES = [
    ("names from the included header", tree(), None, 0, None),
    ("a bare number in a menu", tree(open_id="101"), None, 1,
     f"{SCRIPT}:6: command id 101 is a bare number: name it in the module's command id header"),
    ("a bare number in an accelerator table", tree(key_id="0x65"), None, 1,
     f"{SCRIPT}:13: command id 0x65 is a bare number: name it in the module's command id header"),
    ("a name no included header defines", tree(open_id="IDM_LISTER_SAVE"), None, 1,
     f"{SCRIPT}:6: command id IDM_LISTER_SAVE is not defined by a header the script includes"),
    ("the header not included", tree(include=""), None, 1,
     f"{SCRIPT}:5: command id IDM_LISTER_OPEN is not defined by a header the script includes"),
    ("a part of a menu named from its including script's header", WHOLE, None, 0, None),
    ("a part of a menu no script includes", {**HEADER, PART: WHOLE[PART]}, None, 1,
     f"{PART}:1: command id IDM_LISTER_END is not defined by a header the script includes"),
    ("a listed script still to convert", tree(open_id="101"), f"# to convert\n{SCRIPT}\n", 0, None),
    ("a listed script already converted", tree(), f"{SCRIPT}\n", 1,
     f"{KNOWN}: {SCRIPT} has no bare command ids: remove its line"),
]


def main():
    faults = []
    for what, files, kept, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                write(root, path, text)
            if kept is not None:
                write(root, KNOWN, kept)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, len(CASES), "command id")


if __name__ == "__main__":
    sys.exit(main())
