"""What the tests of the checks share: the small trees of the cases written file by file,
and a case as the check's exit code and, where the case names one, a line of its output."""
import os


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


def write(root, path, text):
    """Writes one file of a case's small tree, with its folders."""
    path = os.path.join(root, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
