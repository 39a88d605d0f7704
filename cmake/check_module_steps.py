"""The deliverables that compile in the module kit without the module library (the
electrical shell, the small programs) never install the library's steps into the
project services table: page drawings, title blocks, window title, plan data, page
toolbar and deviation overlay. This check shows that none of them can reach a kit
routine that asks for one of those steps.

The kit's sources name the routines: every top-level function of the kit's folders that
calls one of the steps, or names a routine that does (a call, or its address handed on),
is one. In each built deliverable every reference of its code to one of those routines
(a call, a jump, an address taken directly or through the offset table) and every data
word that holds one is looked up: only the routines themselves and the table's own
defaults (which install the kit's page and field routines, whose only callers are again
among the routines) may hold them.

Usage: check_module_steps.py [--reached] <modulelib source dir> <deliverable>...
With --reached the check is turned round: it passes only when every deliverable named
does reach such a routine (a module, whose start installs the steps), which shows that
the check sees the routes it is there to find."""
import os
import re
import subprocess
import sys
from collections import defaultdict

KIT_FOLDERS = ("frame", "stores", "plandata", "docfiles")
# The module library's steps; the two kit routines in the table reach steps in turn.
STEPS = ("releasePageLock", "stampFileLoad", "stampFileSave", "stampMemoryFree", "setMainWindowTitle",
         "loadPlanDataList", "loadPageDrawing", "savePageDrawing", "fillStampVariables", "stampFieldsDraw",
         "drawDifferenceOverlay", "setPageToolbarButtons", "pageNumberRegister", "currentFieldChange")
# The table's defaults: they hold the kit's routines without calling them.
TABLE = {"ProjectServices", "ProjectServicesReset", "ProjectServicesDefaultsExtend", "DefaultProcs"}
DEFINITION = re.compile(r"^(?!namespace|struct|class|enum|union|using|typedef|static_assert|template|extern|#|//)"
                        r"[A-Za-z_][\w:<>,*&\s]*?\b([A-Za-z_]\w*)\s*\([^;]*$")


def kit_functions(source_dir):
    """{name: body} of the top-level functions of the kit's sources."""
    functions = defaultdict(str)
    for folder in KIT_FOLDERS:
        root = os.path.join(source_dir, folder)
        for dirpath, dirnames, files in os.walk(root):
            dirnames[:] = [d for d in dirnames if d != "tests"]
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                current = None
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                    for line in f:
                        match = DEFINITION.match(line)
                        if match:
                            current = match.group(1)
                            continue
                        if line.startswith("}"):
                            current = None
                        elif current:
                            functions[current] += line
    return functions


def step_routines(functions):
    """The kit's routines that reach a step, directly or through another such routine."""
    # A step's entry read in any way but to be set: called, or taken to be called.
    step_call = re.compile(r"\.(%s)\b(?!\s*=[^=])" % "|".join(STEPS))
    found = {name for name, body in functions.items() if step_call.search(body) and name not in TABLE}
    while True:
        mention = re.compile(r"(?<![.\w])(%s)\b" % "|".join(sorted(found)))
        more = {name for name, body in functions.items()
                if name not in found and name not in TABLE and mention.search(body)}
        if not more:
            return found
        found |= more


def base_name(symbol):
    """"CurrentPageSet" of "CurrentPageSet(int) [clone .cold]", the last part of a
    qualified name, without its arguments."""
    name = re.sub(r"\s*\[clone [^\]]*\]", "", symbol)
    depth = 0
    for i in range(len(name) - 1, -1, -1):
        if name[i] == ")":
            depth += 1
        elif name[i] == "(":
            depth -= 1
            if depth == 0:
                name = name[:i]
                break
    name = re.sub(r"<.*>$", "", name)
    return name.rsplit("::", 1)[-1].split(".")[0]


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return dict(zip(names, out.splitlines()))


def references(path):
    """(functions by address, [(referring function, referred address, how)])."""
    nm = subprocess.run(["nm", "--defined-only", path], capture_output=True, text=True, check=True).stdout
    symbols = {}
    for line in nm.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwW":
            symbols.setdefault(int(parts[0], 16), parts[2])
    relocations = {}
    readelf = subprocess.run(["readelf", "-rW", path], capture_output=True, text=True, check=True).stdout
    for line in readelf.splitlines():
        parts = line.split()
        if len(parts) >= 4 and parts[2] == "R_X86_64_RELATIVE":
            relocations[int(parts[0], 16)] = int(parts[3], 16)
    found = []
    current = None
    header = re.compile(r"^([0-9a-f]+) <(.+)>:$")
    target = re.compile(r"\b([0-9a-f]+) <[^>]+>")
    dump = subprocess.Popen(["objdump", "-d", "--no-show-raw-insn", path], stdout=subprocess.PIPE, text=True)
    taken_in_code = set()
    for line in dump.stdout:
        match = header.match(line)
        if match:
            current = match.group(2)
            continue
        if current is None or "\t" not in line:
            continue
        for address in target.findall(line.split("\t", 1)[1]):
            value = int(address, 16)
            if value in relocations:
                taken_in_code.add(value)
                found.append((current, relocations[value], "through the offset table"))
            else:
                found.append((current, value, "by call or address"))
    dump.wait()
    # A function's address in any other data word (a table of pointers, a hook record's
    # initial value) may be called from anywhere.
    for location, value in relocations.items():
        if location not in taken_in_code:
            found.append((None, value, "from a data word at %x" % location))
    return symbols, found


def check(source_dir, deliverable):
    routines = step_routines(kit_functions(source_dir))
    symbols, found = references(deliverable)
    names = demangle(sorted(set(symbols.values()) | {r for r, _, _ in found if r}))
    failures = []
    for referrer, address, how in found:
        if address not in symbols:
            continue
        callee = base_name(names.get(symbols[address], symbols[address]))
        if callee not in routines:
            continue
        if referrer is not None:
            caller = base_name(names.get(referrer, referrer))
            if caller in routines or caller in TABLE or caller == callee:
                continue
            failures.append("%s: %s reaches %s %s" % (deliverable, names.get(referrer, referrer), callee, how))
        else:
            failures.append("%s: %s is held %s" % (deliverable, callee, how))
    return routines, failures


def main():
    arguments = sys.argv[1:]
    reached = arguments[:1] == ["--reached"]
    if reached:
        arguments = arguments[1:]
    source_dir, deliverables = arguments[0], arguments[1:]
    failures = []
    for deliverable in deliverables:
        routines, found = check(source_dir, deliverable)
        if reached:
            print("\n".join(found))
            found = [] if found else ["%s: reaches no kit routine of the steps" % deliverable]
        failures += found
    if not routines:
        failures.append("no kit routine calls a step of the module library: the scan of the kit found nothing")
    print("kit routines that reach a step of the module library: " + ", ".join(sorted(routines)))
    for failure in sorted(set(failures)):
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
