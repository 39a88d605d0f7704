#!/usr/bin/env python3
"""The command id check against small trees: a script naming its ids from the header it
includes, a bare number in a menu and in an accelerator table, a name no header defines,
and a known list that holds, is stale or misses a script; and one number under two
names in the headers one deliverable's objects or scripts include, a line that says
which name it is not (rightly and wrongly), and a module header's copy of a shared id;
and a number an id header names written bare in code where it means the command (a
constant, an enum entry, a comparison, a case), apart from where it means something
else, with its known list; and the run without the build's record, reported skipped.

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
# A header of a library's own, outside its face: the one-name rule over a deliverable
# only; LIB_FACE is a library's face header, which a module header may not copy.
LIB = "modulelib/lists/lists_command_ids.h"
LIB_FACE = "modulelib/lists/include/lists/list_face_command_ids.h"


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
    ("a module header's copy of a number a library's face names",
     linked([[]], extra={LIB_FACE: "#define IDM_LISTS_SORT 2003\n"}, own="#define IDM_LISTER_SORT 2003\n"), 1,
     f"{OWN}: IDM_LISTER_SORT defines 2003 again, which {LIB_FACE} names IDM_LISTS_SORT: take the shared "
     "name, or say on the line which name it is not"),
    ("a module's own command on a number a library's face names, saying so",
     linked([[]], extra={LIB_FACE: "#define IDM_LISTS_SORT 2003\n"},
            own="#define IDM_LISTER_SORT 2003  // not IDM_LISTS_SORT: the module's own order\n"), 0, None),
]


LIB_CODE = "modulelib/lists/list_commands.cpp"
KNOWN_NUMBERS = "cmake/command_numbers_known.txt"


def code(text, known_text=None):
    """A tree of the list library's header and one source of it holding `text`."""
    files = {LIB: "#define IDM_LISTS_OPEN 2001\n#define IDM_LISTS_END 2002\n", BASE: SHARED[BASE],
             LIB_CODE: '#include "lists/lists_command_ids.h"\n' + text}
    if known_text is not None:
        files[KNOWN_NUMBERS] = known_text
    return files


def bare(line, number, names):
    return (f"{LIB_CODE}:{line}: command {number} is written bare: take its name, {names}, from the id "
            "header, or say on the line which command it is not")


SWITCH = "int Run(int command) {\n  switch (command) {\n    case 2002:\n      return 1;\n  }\n  return 0;\n}\n"
MESSAGE_SWITCH = SWITCH.replace("switch (command)", "switch (message)").replace("int command", "int message")
# (what the case shows, files, expected exit, expected line)
CODE_CASES = [
    ("a command constant that takes the header's name",
     code("constexpr int32_t kOpenCommand = IDM_LISTS_OPEN;\n"), 0, None),
    ("a command constant with a bare number", code("constexpr int32_t kOpenCommand = 2001;\n"), 1,
     bare(2, 2001, "IDM_LISTS_OPEN")),
    ("the second of two constants on a line", code("constexpr int kPrompt = 585, kEndCommand = 2002;\n"), 1,
     bare(2, 2002, "IDM_LISTS_END")),
    ("an entry of a command enum",
     code("enum ListCommandId : int32_t {\n  kListOpen = IDM_LISTS_OPEN,\n  kListEnd = 2002,\n};\n"), 1,
     bare(4, 2002, "IDM_LISTS_END")),
    ("a comparison of a command", code("bool Ends(int command) { return command == 2002; }\n"), 1,
     bare(2, 2002, "IDM_LISTS_END")),
    ("a case of a switch over a command", code(SWITCH), 1, bare(4, 2002, "IDM_LISTS_END")),
    ("a case of a switch over something else", code(MESSAGE_SWITCH), 0, None),
    ("a number named after no command, and one no header names",
     code("constexpr int kOpenPrompt = 2001, kShowCommand = 2051;\n"), 0, None),
    ("a number that means another command, saying so",
     code("constexpr int kWidthsCommand = 2002;  // not IDM_LISTS_END: the menu's column widths\n"), 0, None),
    ("a line that names another number's command",
     code("constexpr int kWidthsCommand = 2002;  // not IDM_LISTS_OPEN\n"), 1,
     f"{LIB_CODE}:2: says 2002 is not IDM_LISTS_OPEN, which does not define 2002"),
    ("a row of a module's command table",
     code("const ModuleCommand kCommands[] = {\n    {IDM_LISTS_OPEN, IDM_LISTS_OPEN, 0},\n    {2002, 2002, 0},\n};\n"),
     1, bare(4, 2002, "IDM_LISTS_END")),
    ("a tool bar button, whose second number is its picture",
     code("constexpr ListToolButton kButtons[] = {\n    {2001, 305}, {IDM_LISTS_END, 2002}};\n"), 1,
     bare(3, 2001, "IDM_LISTS_OPEN")),
    ("a table of other rows", code("constexpr Range kRanges[] = {\n    {2001, 2002}};\n"), 0, None),
    ("a listed source still to convert",
     code("constexpr int32_t kOpenCommand = 2001;\n", f"# to convert\n{LIB_CODE}\n"), 0, None),
    ("a listed source already converted",
     code("constexpr int32_t kOpenCommand = IDM_LISTS_OPEN;\n", f"{LIB_CODE}\n"), 1,
     f"{KNOWN_NUMBERS}: {LIB_CODE} has no bare command numbers: remove its line"),
]


def run(files, known_text, linked_run, extra=()):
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
        return subprocess.run(args + list(extra), capture_output=True, text=True)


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
    for what, files, code_, line in CODE_CASES:
        fault = case_fault(what, run(files, None, False), code_, line)
        if fault:
            faults.append(fault)
    # Without the build's record the other rules still run; the run says what it left out.
    reason = "the check reads the dependency record of Ninja, not of Unix Makefiles"
    unread = [("no record, the other rules holding", tree(), 77,
               f"skipped: one name per deliverable not checked: {reason}"),
              ("no record, a bare number in a menu", tree(open_id="101"), 1,
               f"{SCRIPT}:6: command id 101 is a bare number: name it in the module's command id header")]
    for what, files, code_, line in unread:
        fault = case_fault(what, run(files, None, False, ["--no-closure", reason]), code_, line)
        if fault:
            faults.append(fault)
    return verdict(faults, len(CASES) + len(LINKED_CASES) + len(CODE_CASES) + len(unread), "command id")


if __name__ == "__main__":
    sys.exit(main())
