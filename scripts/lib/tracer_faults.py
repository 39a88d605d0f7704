#!/usr/bin/env python3
"""Names the failed tests of a CTest run whose only fault was the leak checker's own:
its tracer, which stops the program's threads at exit to look for leaks, now and then
dies of a signal ("LeakSanitizer has encountered a fatal error") whatever the program
did, so that a whole run of some thousand programs rarely passes without one. Such a
test holds no report of the sanitizers (no error of the address checker, no leak, no
undefined behaviour): it is named here, one regular expression of CTest per line, to be
run once more. A test with a report is never named: it fails the run.

Usage: tracer_faults.py <CTest's LastTest.log>
"""
import re
import sys

TRACER = "LeakSanitizer has encountered a fatal error"
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer: detected", "runtime error:",
           "SUMMARY: UndefinedBehaviorSanitizer")


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        text = log.read()
    # Each test's block opens with "<n>/<m> Testing: <name>" and closes with its verdict.
    blocks = re.split(r"^\d+/\d+ Testing: ", text, flags=re.M)[1:]
    for block in blocks:
        name = block.split("\n", 1)[0].strip()
        if "Test Failed." not in block or TRACER not in block:
            continue
        if any(report in block for report in REPORTS):
            continue
        print("^" + re.escape(name) + "$")
    return 0


if __name__ == "__main__":
    sys.exit(main())
