#!/usr/bin/env python3
"""The installation check against a small tree: untouched it passes; a file changed,
removed or added after the snapshot fails it, and the fault names the file."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_installation.py")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def change(root):
    write(os.path.join(root, "TarvoWin32", "Q_win.ini"), b"[x]\r\n")


def remove(root):
    os.remove(os.path.join(root, "TarvoWin32", "Q_win.ini"))


def add(root):
    write(os.path.join(root, "TarvoWin32", "Tmp", "undo_1f.tmp"), b"")


def untouched(root):
    pass


# (what the tests do, expected exit code, expected line)
CASES = [
    (untouched, 0, None),
    (change, 1, "changed by the tests: TarvoWin32/Q_win.ini"),
    (remove, 1, "removed by the tests: TarvoWin32/Q_win.ini"),
    (add, 1, "added by the tests: TarvoWin32/Tmp/undo_1f.tmp"),
]


def main():
    failures = 0
    for action, code, line in CASES:
        with tempfile.TemporaryDirectory() as work:
            root = os.path.join(work, "root")
            record = os.path.join(work, "fingerprints.txt")
            write(os.path.join(root, "TarvoWin32", "Q_win.ini"), b"[subsystem]\r\n")
            write(os.path.join(root, "TarvoWin32", "Tmp", ".keep"), b"")
            subprocess.run([sys.executable, CHECK, "snapshot", root, record], check=True,
                           stdout=subprocess.DEVNULL)
            action(root)
            done = subprocess.run([sys.executable, CHECK, "compare", root, record],
                                  capture_output=True, text=True)
            lines = done.stdout.splitlines()
            if done.returncode != code or (line is not None and line not in lines):
                print(f"FAIL {action.__name__}: exit {done.returncode}, output {lines}")
                failures += 1
    if failures:
        return 1
    print(f"the installation check tells the {len(CASES)} cases apart")
    return 0


if __name__ == "__main__":
    sys.exit(main())
