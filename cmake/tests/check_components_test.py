#!/usr/bin/env python3
"""The component check's module rule against a small tree: a module with a routine of its
own, and a file outside it that includes its header and calls the routine. From another
folder that is against the order; from a benchmark (bench/, which stands outside the
layers) it is not.

Usage: check_components_test.py <C++ compiler>
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_components.py")

MODULE = {
    "modules/Alpha/alpha.h": "#pragma once\nint AlphaWork();\n",
    "modules/Alpha/alpha.cpp": '#include "alpha.h"\nint AlphaWork() { return 1; }\n',
}
USER = '#include "alpha.h"\nint Measure() { return AlphaWork(); }\n'

# (what the case shows, the user's folder, expected exit, expected line)
CASES = [
    ("a benchmark measures the module's routine", "bench", 0, None),
    ("a program of another folder calls it", "host", 1,
     "symbol against the order: host/user.cpp -> AlphaWork() "
     "(a file outside the modules calls what only modules/Alpha defines)"),
    ("a program of another folder includes its header", "host", 1,
     "include against the order: host/user.cpp -> modules/Alpha/alpha.h "
     "(a file outside the modules includes a file of modules/Alpha)"),
]


def run_case(compiler, folder):
    with tempfile.TemporaryDirectory() as root:
        root = os.path.realpath(root)
        for path, text in MODULE.items():
            write(root, path, text)
        write(root, f"{folder}/user.cpp", USER)
        lines = []
        for target, source_dir, source in (("alpha", "modules/Alpha", "alpha.cpp"), ("user", folder, "user.cpp")):
            base = os.path.join(root, source_dir)
            obj = os.path.join(root, "out", "CMakeFiles", f"{target}.dir", source + ".o")
            os.makedirs(os.path.dirname(obj), exist_ok=True)
            subprocess.run([compiler, "-c", "-I", os.path.join(root, "modules/Alpha"), os.path.join(base, source),
                            "-o", obj], check=True)
            lines += [f"target {target} {base}", f"tsource {target} {base} {source}",
                      f"tinclude {target} {os.path.join(root, 'modules/Alpha')}", f"tobject {target} {base} {obj}"]
        listing = os.path.join(root, "out", "components.txt")
        write(root, "out/components.txt", "\n".join(lines) + "\n")
        return subprocess.run([sys.executable, CHECK, root, listing, os.path.join(root, "known.txt")],
                              capture_output=True, text=True)


def main():
    compiler = sys.argv[1]
    faults = []
    for what, folder, code, line in CASES:
        fault = case_fault(what, run_case(compiler, folder), code, line)
        if fault:
            faults.append(fault)
    return verdict(faults, len(CASES), "component")


if __name__ == "__main__":
    sys.exit(main())
