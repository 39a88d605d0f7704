#!/usr/bin/env python3
"""Every message box a shipped module or subsystem library can show has its text.

The module's boxes read their text by string id from the module's own resource
library, so an id that its resource script lacks shows an empty box with only the
icon. This walks the ids the modules pass to their message-box helpers, as literals
or as constants named in the same file or in a header of the same folder, and looks
each up in the string tables of the module's resource script and the scripts it
includes.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]

# The helper, and the position of the string id among its arguments.
HELPERS = {
    "ModuleErrorBox": 0,
    "ModuleQuestionBox": 0,
    "ModuleQuestionBox3": 0,
    "ModuleMessageBox": 1,
}
# VolmarkBoxQuestion reads the id from the instance it is given: only the calls
# that give the module's own resources are the module's.
VOLMARK_BOX = "VolmarkBoxQuestion"

CONSTANT = re.compile(r"\b(k[A-Z]\w*)\s*=\s*(\d+)\b")
INCLUDE = re.compile(r'^\s*#include\s+"([^"]+)"', re.M)
STRINGTABLE = re.compile(r"^STRINGTABLE\b.*?^BEGIN\b(.*?)^END\b", re.M | re.S)
ENTRY = re.compile(r"^\s*(\d+)\s*,", re.M)


def arguments(text, start):
    """The top-level arguments of the call whose '(' is at `start`."""
    depth, args, current, i = 0, [], "", start
    in_string = False
    while i < len(text):
        c = text[i]
        if in_string:
            current += c
            if c == "\\":
                current += text[i + 1]
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            current += c
        elif c == "(":
            depth += 1
            if depth > 1:
                current += c
        elif c == ")":
            depth -= 1
            if depth == 0:
                args.append(current.strip())
                return args
            current += c
        elif c == "," and depth == 1:
            args.append(current.strip())
            current = ""
        else:
            current += c
        i += 1
    return args


def constants_of(path):
    """The named ids the file sees: its own, over those of its folder's headers."""
    names = {}
    for source in sorted(path.parent.glob("*.h")) + [path]:
        for name, value in CONSTANT.findall(source.read_text(encoding="utf-8", errors="replace")):
            names[name] = int(value)
    return names


def message_ids(path):
    """(line, id) of every box the file shows with a string id it names."""
    text = path.read_text(encoding="utf-8", errors="replace")
    names = None
    found = []
    pattern = re.compile(r"\b(%s|%s)\s*\(" % ("|".join(HELPERS), VOLMARK_BOX))
    for call in pattern.finditer(text):
        before = text[max(0, call.start() - 12):call.start()]
        if re.search(r"(int|void|BOOL)\s+$", before):
            continue  # a definition or declaration, not a call
        args = arguments(text, call.end() - 1)
        helper = call.group(1)
        if helper == VOLMARK_BOX:
            if len(args) < 3 or args[1] != "ModuleResourceInstance()":
                continue
            arg = args[2]
        else:
            position = HELPERS[helper]
            if len(args) <= position:
                continue
            arg = args[position]
        if re.fullmatch(r"\d+", arg):
            value = int(arg)
        elif re.fullmatch(r"k[A-Z]\w*", arg):
            if names is None:
                names = constants_of(path)
            if arg not in names:
                continue
            value = names[arg]
        else:
            continue  # chosen at run time: not decidable here
        if value <= 0:
            continue  # the argument is the text itself
        found.append((text.count("\n", 0, call.start()) + 1, value))
    return found


def string_ids(script, seen=None):
    seen = set() if seen is None else seen
    if script in seen or not script.exists():
        return set()
    seen.add(script)
    text = script.read_text(encoding="utf-8", errors="replace")
    ids = set()
    for table in STRINGTABLE.findall(text):
        ids.update(int(n) for n in ENTRY.findall(table))
    for included in INCLUDE.findall(text):
        ids |= string_ids((script.parent / included).resolve(), seen)
    return ids


# A function of the module library that, when its caller asks for messages, refuses
# with a box of the caller's strings: the ids of its Refuse calls, and the position
# of its messages flag.
SHOWING = re.compile(r"^int\s+(\w+)\(([^)]*\bint\s+showMessages\b[^)]*)\)\s*\{(.*?)^\}", re.M | re.S)
REFUSAL = re.compile(r"\bRefuse\(\s*[^,]+,\s*(?:[^,?]+\?\s*(\d+)\s*:\s*)?(\d+)\s*,")


def library_refusals():
    """name -> (flag position, ids) of the module library's showing openers."""
    openers = {}
    for source in sorted((ROOT / "modulelib").rglob("*.cpp")):
        if "tests" in source.relative_to(ROOT).parts:
            continue
        for name, params, body in SHOWING.findall(source.read_text(encoding="utf-8", errors="replace")):
            position = [p.split()[-1] for p in params.split(",")].index("showMessages")
            ids = {int(n) for pair in REFUSAL.findall(body) for n in pair if n}
            if ids:
                openers[name] = (position, ids)
    return openers


def library_message_ids(path, openers):
    """(line, id) of the refusals of library openers the file calls with messages on."""
    text = path.read_text(encoding="utf-8", errors="replace")
    found = []
    for name, (position, ids) in openers.items():
        for call in re.finditer(r"\b%s\s*\(" % name, text):
            args = arguments(text, call.end() - 1)
            if len(args) > position and re.fullmatch(r"\d+", args[position]) and int(args[position]) != 0:
                line = text.count("\n", 0, call.start()) + 1
                found.extend((line, value) for value in sorted(ids))
    return found


# A subsystem library's boxes read the strings of the module that compiles it in, whose
# script takes in the library's part of the shared script: the library is checked
# against the script that holds that part.
LIBRARY_SCRIPTS = {
    "modulelib/docoutput": "resources/ModuleCommon/DocOutputRc.rc",
}


def main():
    missing = []
    openers = library_refusals()
    modules = sorted(p for p in (ROOT / "modules").iterdir() if (ROOT / "resources" / p.name / (p.name + ".rc")).exists())
    folders = [(module, ROOT / "resources" / module.name / (module.name + ".rc")) for module in modules]
    folders += [(ROOT / folder, ROOT / script) for folder, script in LIBRARY_SCRIPTS.items()]
    for folder, script in folders:
        ids = string_ids(script)
        for source in sorted(folder.rglob("*.cpp")):
            if "tests" in source.relative_to(folder).parts:
                continue
            for line, value in message_ids(source) + library_message_ids(source, openers):
                if value not in ids:
                    missing.append("%s:%d: string %d is not in %s" %
                                   (source.relative_to(ROOT), line, value, script.relative_to(ROOT).parent))
    for entry in missing:
        print(entry)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
