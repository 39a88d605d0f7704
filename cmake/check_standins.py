#!/usr/bin/env python3
"""Fails when a stand-in outlives the work it waits for, or escapes the register.

The register (cmake/standin_register.txt) names each stand-in, the source file that
holds it and what it waits for: one or more functions (comma-separated, as the Parts
that build them name them; "Library:Function" for an export of another library), or a
test ("test:Suite.Case") that fails once the work exists. The checks:
1. a registered stand-in one of whose awaited functions its callers can reach, while
   the stand-in is still in its file: the function is defined in a library or program
   of the installation that holds the stand-in (compiled in beside it), or, named
   "Library:Function", exported by that library. The callers should call it now, and
   it leaves the line (the stand-in goes with the last). A function of the same name
   elsewhere, out of the callers' reach (another module's internals, another library's
   export of another meaning), does not count;
2. a registered stand-in that waits for nothing ("-"), or for a function of its own
   name (the check could never tell the two apart), or for a test that is not there;
3. a registered stand-in that is no longer in its file (or a file that is gone): its
   line goes too, so that the register stays the list of what is still missing;
4. a function of product code whose name says it is a stand-in (*StandIn*) that the
   register does not list;
5. a heading of the register with no entry under it.

Usage: check_standins.py <source root> <register> <product listing>
  The product listing holds one installed file a line (build/root_products.txt).
"""
import os
import re
import subprocess
import sys

from product_sources import SKIPPED_FOLDERS, SOURCE_ENDINGS, product_sources

STANDIN_NAME = re.compile(r"\b(\w*StandIn\w*)\s*\(")
# Defined code and tables: text and data symbols, global or local (the deliverables
# hide what they do not export, and their hidden functions are real all the same). A
# Part may give a table rather than a function (a field's page number offsets).
DEFINED = set("TtWiDdBbRrVv")
TEST_PREFIX = "test:"


def register_entries(path):
    """The entries (line number, file, stand-in, awaited) and the failures of the
    register's own shape: a heading must stand right above the entries it heads."""
    entries, failures = [], []
    heading = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if line.startswith("#"):
                # Comments before the first entry are the register's own header.
                if entries and heading is None:
                    heading = number
                continue
            if not line:
                if heading is not None:
                    failures.append(f"register line {heading}: a heading with no stand-in under it: remove it")
                    heading = None
                continue
            heading = None
            parts = line.split("#", 1)[0].split()
            if len(parts) != 3:
                raise SystemExit(f"{path}:{number}: expected <file> <stand-in> <awaited function(s) or test:Suite.Case>")
            entries.append((number, *parts))
    if heading is not None:
        failures.append(f"register line {heading}: a heading with no stand-in under it: remove it")
    return entries, failures


def is_elf(path):
    try:
        with open(path, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def bare_name(symbol):
    # "ns::Name(int, char*)" and "Name" both give "Name"; so does a name of an anonymous
    # namespace, whose opening parenthesis is not its argument list.
    symbol = symbol.replace("(anonymous namespace)::", "").split("(", 1)[0]
    return symbol.rsplit("::", 1)[-1]


def symbol_names(product, *options):
    out = subprocess.run(["nm", "-C", "--defined-only", *options, product], capture_output=True,
                         text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in DEFINED:
            names.add(bare_name(parts[2]))
    return names


class Installation:
    """The libraries and programs of the installation: what each defines and exports."""

    def __init__(self, listing):
        with open(listing, encoding="utf-8") as f:
            products = [line.strip() for line in f if line.strip()]
        self.defined = {p: symbol_names(p) for p in products if is_elf(p)}
        self.exported = {}

    def library(self, name):
        """The installed library or program whose file name (without its ending) is name."""
        for product in self.defined:
            if os.path.splitext(os.path.basename(product))[0].lower() == name.lower():
                return product
        return None

    def exports(self, product):
        if product not in self.exported:
            self.exported[product] = symbol_names(product, "-D")
        return self.exported[product]

    def holders(self, standin):
        """The products the stand-in is compiled into; all of them when none is found."""
        found = [p for p, names in self.defined.items() if standin in names]
        return found or list(self.defined)


def file_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def installed(root, file, standin):
    path = os.path.join(root, file)
    if not os.path.isfile(path):
        return False
    return re.search(r"\b" + re.escape(standin) + r"\s*\(", file_text(path)) is not None


def named_standins(root):
    found = {}
    for path in product_sources(root, SKIPPED_FOLDERS | {"fuzz"}):
        for match in STANDIN_NAME.finditer(file_text(path)):
            found.setdefault(match.group(1), os.path.relpath(path, root))
    return found


def test_sources(root):
    """Every source file in a tests folder of the tree."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [s for s in subfolders if s != ".git" and not s.startswith("build")]
        if "tests" not in os.path.relpath(folder, root).split(os.sep):
            continue
        for name in files:
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(folder, name)


def test_exists(sources, test):
    suite, _, case = test.partition(".")
    if not suite or not case:
        return False
    pattern = re.compile(r"\bTEST(?:_F|_P)?\s*\(\s*" + re.escape(suite) + r"\s*,\s*" + re.escape(case) + r"\s*\)")
    return any(pattern.search(text) for text in sources)


def entry_failures(number, file, standin, awaited, installation, tests):
    if awaited == "-":
        return [f"register line {number}: {standin} waits for nothing: name the function it waits for, "
                f"or a test that fails once the work exists (test:Suite.Case)"]
    if awaited.startswith(TEST_PREFIX):
        test = awaited[len(TEST_PREFIX):]
        if not test_exists(tests(), test):
            return [f"register line {number}: {standin} waits for the test {test}, which is not there"]
        return []
    failures = []
    for name in awaited.split(","):
        library, _, function = name.rpartition(":")
        if function == standin:
            failures.append(f"register line {number}: the stand-in {standin} bears the name it waits for: "
                            f"name it apart (its callers move to {function} when that is built)")
            continue
        if library:
            product = installation.library(library)
            if product is None:
                failures.append(f"register line {number}: {standin} waits for an export of {library}, "
                                f"which is not in the installation")
                continue
            built = function in installation.exports(product)
        else:
            built = any(function in installation.defined[p] for p in installation.holders(standin))
        if built:
            failures.append(f"register line {number}: {name} exists, but its stand-in {standin} is still in "
                            f"{file}: call {function} and take it off the line (the stand-in goes with the last)")
    return failures


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    root, register, listing = sys.argv[1:]
    entries, failures = register_entries(register)
    installation = Installation(listing)
    cached = []

    def tests():
        if not cached:
            cached.append([file_text(path) for path in test_sources(root)])
        return cached[0]

    for number, file, standin, awaited in entries:
        if not installed(root, file, standin):
            failures.append(f"register line {number}: {standin} is no longer in {file}: remove the line")
        else:
            failures += entry_failures(number, file, standin, awaited, installation, tests)
    registered = {standin for _, _, standin, _ in entries}
    for standin, file in sorted(named_standins(root).items()):
        if standin not in registered:
            failures.append(f"{file}: stand-in {standin} is not in the register")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
