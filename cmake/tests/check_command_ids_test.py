#!/usr/bin/env python3
"""The command id check against small trees: a script naming its ids from the header it
includes, a bare number in a menu and in an accelerator table, a name no header defines,
and a known list that holds, is stale or misses a script; and one number under two
names in the headers one deliverable's objects or scripts include, a line that says
which name it is not (rightly and wrongly), and a module header's copy of a shared id.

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


BASE = "drawcore/include/base_command_ids.h"
PAGE = "modulelib/moduleframe/include/moduleframe/page_module_command_ids.h"
SHARED = {BASE: "#define IDM_BASE_EXIT 101\n#define IDM_BASE_SAVE 1003\n",
          PAGE: "#define IDM_PAGE_STORE 1003  // not IDM_BASE_SAVE: the page stored\n"}
OWN = "modules/Lister/lister_command_ids.h"
LIB = "modulelib/lists/include/lists/lists_command_ids.h"


def linked(objects, own="#define IDM_LISTER_OPEN 2001\n", extra=None):
    """A tree of two deliverables: Lister, one object per header list in `objects`, with
    `own` as its header's text; and Other, whose object includes the list library's."""
    files = {**SHARED, OWN: own, LIB: "#define IDM_LISTS_OPEN 2001\n", **(extra or {})}
    links = "deliverable BUILD/root/Lister.Dll\n"
    deps = ""
    for n, headers in enumerate(objects):
        links += f"object BUILD/lister/o{n}.o\n"
        deps += f"lister/o{n}.o: #deps {len(headers)}, deps mtime 1 (VALID)\n"
        deps += "".join(f"    ../{h}\n" for h in headers)
    links += "deliverable BUILD/root/Other.Dll\nobject BUILD/other/o.o\n"
    deps += f"other/o.o: #deps 1, deps mtime 1 (VALID)\n    ../{LIB}\n"
    return {**files, "build/links.txt": links, "build/deps.txt": deps}


CLOSURE = (f"Lister: command 2001 is IDM_LISTS_OPEN in {LIB} and IDM_LISTER_OPEN in {OWN}: name it "
           "once, or say on the line of a command of its own which name it is not")
SCRIPT_INCLUDES_LIB = {"resources/Lister/Lister.rc": f'#include "../../{LIB}"\n'}
# (what the case shows, files, expected exit, expected line), run with the build's record
LINKED_CASES = [
    ("shared and own headers apart, the page's own command saying so", linked([[BASE, PAGE, OWN]]), 0, None),
    ("one number under two names in two objects of one deliverable", linked([[BASE], [LIB], [OWN]]), 1, CLOSURE),
    ("a script of the deliverable includes the other header",
     linked([[OWN]], extra=SCRIPT_INCLUDES_LIB), 1, CLOSURE),
    ("the same number in two deliverables", linked([[OWN]]), 0, None),
    ("a command of its own that says which it is not",
     linked([[LIB, OWN]], own="#define IDM_LISTER_OPEN 2001  // not IDM_LISTS_OPEN: the list's own\n"), 0, None),
    ("a line that names another number's command",
     linked([[OWN]], own="#define IDM_LISTER_OPEN 2001  // not IDM_BASE_SAVE\n"), 1,
     f"{OWN}: IDM_LISTER_OPEN says it is not IDM_BASE_SAVE, which does not define 2001"),
    ("a module header's copy of a shared number, in no deliverable",
     linked([[]], own="#define IDM_LISTER_STORE 1003\n"), 1,
     f"{OWN}: IDM_LISTER_STORE defines 1003 again, which {PAGE} names IDM_PAGE_STORE: take the shared "
     "name, or say on the line which name it is not"),
]


def run(files, known_text, linked_run):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            write(root, path, text.replace("BUILD", os.path.join(root, "build")))
        if known_text is not None:
            write(root, KNOWN, known_text)
        args = [sys.executable, CHECK, root]
        if linked_run:
            build = os.path.join(root, "build")
            args += ["--links", os.path.join(build, "links.txt"), "--build", build,
                     "--deps", os.path.join(build, "deps.txt")]
        return subprocess.run(args, capture_output=True, text=True)


def main():
    faults = []
    for what, files, kept, code, line in CASES:
        fault = case_fault(what, run(files, kept, False), code, line)
        if fault:
            faults.append(fault)
    for what, files, code, line in LINKED_CASES:
        fault = case_fault(what, run(files, None, True), code, line)
        if fault:
            faults.append(fault)
    return verdict(faults, len(CASES) + len(LINKED_CASES), "command id")


if __name__ == "__main__":
    sys.exit(main())
