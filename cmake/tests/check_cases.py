"""What the tests of the checks share: a case is the check's exit code and, where the
case names one, a line of its output."""


def case_fault(what, done, code, line):
    """The fault of one run of a check (a finished subprocess), or None."""
    lines = done.stdout.splitlines()
    if done.returncode != code or (line is not None and line not in lines):
        return f"FAIL {what}: exit {done.returncode}, output {lines}"
    return None


def verdict(faults, count, check):
    """Prints the faults, or that the check told every case apart; the exit code."""
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"the {check} check tells the {count} cases apart")
    return 0
