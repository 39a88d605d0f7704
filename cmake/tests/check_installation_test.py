#!/usr/bin/env python3
"""The installation check against a small tree: untouched it passes; a file changed,
removed or added after the snapshot fails it, and the fault names the file; a library
the build writes again, or the checked-in tree it copies again, is taken into the record
by the build's refresh and passes."""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict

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


def rebuilt(root):
    library = os.path.join(root, "TarvoWin32", "Volmark", "Modul.Dll")
    write(library, b"\x7fELF rebuilt")
    subprocess.run([sys.executable, CHECK, "refresh", root, record_of(root), library], check=True)


def tree_copied(root):
    tree = os.path.join(os.path.dirname(root), "tree")
    write(os.path.join(tree, "TarvoWin32", "Q_win.ini"), b"[subsystem]\r\nDefModul=Uj\r\n")
    write(os.path.join(root, "TarvoWin32", "Q_win.ini"), b"[subsystem]\r\nDefModul=Uj\r\n")
    subprocess.run([sys.executable, CHECK, "refresh", root, record_of(root), "--tree", tree], check=True)


def record_of(root):
    return os.path.join(os.path.dirname(root), "fingerprints.txt")


# (what the tests do, expected exit code, expected line)
CASES = [
    (untouched, 0, None),
    (change, 1, "changed by the tests: TarvoWin32/Q_win.ini"),
    (remove, 1, "removed by the tests: TarvoWin32/Q_win.ini"),
    (add, 1, "added by the tests: TarvoWin32/Tmp/undo_1f.tmp"),
    (rebuilt, 0, None),
    (tree_copied, 0, None),
]


def main():
    faults = []
    for action, code, line in CASES:
        with tempfile.TemporaryDirectory() as work:
            root = os.path.join(work, "root")
            record = os.path.join(work, "fingerprints.txt")
            write(os.path.join(root, "TarvoWin32", "Q_win.ini"), b"[subsystem]\r\n")
            write(os.path.join(root, "TarvoWin32", "Tmp", ".keep"), b"")
            write(os.path.join(root, "TarvoWin32", "Volmark", "Modul.Dll"), b"\x7fELF first")
            subprocess.run([sys.executable, CHECK, "snapshot", root, record], check=True,
                           stdout=subprocess.DEVNULL)
            action(root)
            done = subprocess.run([sys.executable, CHECK, "compare", root, record],
                                  capture_output=True, text=True)
            faults.append(case_fault(action.__name__, done, code, line))
    return verdict([f for f in faults if f], len(CASES), "installation")


if __name__ == "__main__":
    sys.exit(main())
