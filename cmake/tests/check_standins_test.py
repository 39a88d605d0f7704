#!/usr/bin/env python3
"""The stand-in check against a small tree of two libraries: a module that holds the
stand-ins and the base it links. A function the stand-in waits for fails the check
only where the stand-in's callers reach it: compiled into the module beside it, or
exported by the library the entry names; a function of that name inside another
library does not count. Waiting for nothing, for its own name or for a missing test,
a heading without entries and an unregistered stand-in fail as well."""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_standins.py")

STANDINS = """\
int PageWalkStandIn(void) { return 0; }
int ColourTableStandIn(void) { return 0; }
"""
# The module's own code, and the base: it exports PageWalk, and keeps ColourTable and
# PlaceTable inside.
MODULE = ("int PageWalkStandIn(void);\nint ColourTableStandIn(void);\n"
          "int ModuleMain(void) { return PageWalkStandIn() + ColourTableStandIn(); }\n")
MODULE_WITH_COLOURS = MODULE + "int ColourTable(void) { return 1; }\n"
BASE = """\
__attribute__((visibility("default"))) int PageWalk(void) { return 1; }
__attribute__((visibility("hidden"))) int ColourTable(void) { return 1; }
__attribute__((visibility("hidden"))) int PlaceTable(void) { return 1; }
"""
TEST = "TEST(PageWalkTest, StopsAtTheLastPage) {}\n"

HEAD = "# The register.\n\n# The module's stand-ins.\n"

# (what the case shows, module source, register entries, expected exit, expected line)
CASES = [
    ("functions out of the callers' reach", MODULE,
     "mod/standins.c PageWalkStandIn PageWalk\nmod/standins.c ColourTableStandIn ColourTable,PlaceTable\n",
     0, None),
    ("a function compiled in beside the stand-in", MODULE_WITH_COLOURS,
     "mod/standins.c PageWalkStandIn PageWalk\nmod/standins.c ColourTableStandIn PlaceTable,ColourTable\n",
     1, "register line 5: ColourTable exists, but its stand-in ColourTableStandIn is still in mod/standins.c: "
        "call ColourTable and take it off the line (the stand-in goes with the last)"),
    ("another library's export", MODULE,
     "mod/standins.c PageWalkStandIn libbase:PageWalk\nmod/standins.c ColourTableStandIn libbase:ColourTable\n",
     1, "register line 4: libbase:PageWalk exists, but its stand-in PageWalkStandIn is still in mod/standins.c: "
        "call PageWalk and take it off the line (the stand-in goes with the last)"),
    ("waiting for a test there is", MODULE,
     "mod/standins.c PageWalkStandIn test:PageWalkTest.StopsAtTheLastPage\n"
     "mod/standins.c ColourTableStandIn ColourTable\n", 0, None),
    ("waiting for a test that is not there", MODULE,
     "mod/standins.c PageWalkStandIn test:PageWalkTest.NoSuchCase\nmod/standins.c ColourTableStandIn ColourTable\n",
     1, "register line 4: PageWalkStandIn waits for the test PageWalkTest.NoSuchCase, which is not there"),
    ("waiting for nothing", MODULE,
     "mod/standins.c PageWalkStandIn -\nmod/standins.c ColourTableStandIn ColourTable\n",
     1, "register line 4: PageWalkStandIn waits for nothing: name the function it waits for, "
        "or a test that fails once the work exists (test:Suite.Case)"),
    ("waiting for its own name", MODULE,
     "mod/standins.c PageWalkStandIn PageWalkStandIn\nmod/standins.c ColourTableStandIn ColourTable\n",
     1, "register line 4: the stand-in PageWalkStandIn bears the name it waits for: "
        "name it apart (its callers move to PageWalkStandIn when that is built)"),
    ("a heading left without entries", MODULE,
     "mod/standins.c PageWalkStandIn PageWalk\nmod/standins.c ColourTableStandIn ColourTable\n\n"
     "# The cable list's stand-ins.\n",
     1, "register line 7: a heading with no stand-in under it: remove it"),
    ("a stand-in not registered", MODULE, "mod/standins.c PageWalkStandIn PageWalk\n",
     1, "mod/standins.c: stand-in ColourTableStandIn is not in the register"),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def library(work, name, sources, *links):
    out = os.path.join(work, "root", name + ".so")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["cc", "-shared", "-fPIC", "-fvisibility=hidden", "-o", out, *sources, *links], check=True)
    return out


def main():
    faults = []
    for what, module, entries, code, line in CASES:
        with tempfile.TemporaryDirectory() as work:
            tree = os.path.join(work, "tree")
            write(os.path.join(tree, "mod", "standins.c"), STANDINS)
            write(os.path.join(tree, "mod", "module.c"), module)
            write(os.path.join(tree, "base", "base.c"), BASE)
            write(os.path.join(tree, "mod", "tests", "page_walk_test.cpp"), TEST)
            base = library(work, "libbase", [os.path.join(tree, "base", "base.c")])
            mod = library(work, "Module", [os.path.join(tree, "mod", "standins.c"),
                                           os.path.join(tree, "mod", "module.c")], base)
            register = os.path.join(work, "register.txt")
            write(register, HEAD + entries)
            listing = os.path.join(work, "products.txt")
            write(listing, f"{base}\n{mod}\n")
            done = subprocess.run([sys.executable, CHECK, tree, register, listing], capture_output=True, text=True)
            faults.append(case_fault(what, done, code, line))
    return verdict([f for f in faults if f], len(CASES), "stand-in")


if __name__ == "__main__":
    sys.exit(main())
