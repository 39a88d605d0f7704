#!/usr/bin/env python3
"""Writes the installation's text conversion tables (".klp": text files of byte pairs,
"a b" = byte a becomes b, comments after "*" and "/", "#" ends the table) into
root/TarvoWin32, or with --check verifies that the shipped tables are what this script
writes.

Each table is a permutation: a character of the source code page that the target code
page has goes to its byte there; the bytes left over on both sides are paired in order,
so that the table of the way back undoes every byte exactly."""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2] / "root" / "TarvoWin32"
PAIRS = [("cp1250", "cp852")]


def table(source, target):
    to = [None] * 256
    taken = set()
    for b in range(256):
        try:
            c = bytes([b]).decode(source)
            t = c.encode(target)[0]
        except (UnicodeDecodeError, UnicodeEncodeError):
            continue
        if t not in taken:
            to[b] = t
            taken.add(t)
    free = iter(t for t in range(256) if t not in taken)
    for b in range(256):
        if to[b] is None:
            to[b] = next(free)
    return bytes(to)


def klp_text(source, target, to):
    """The pairs of every byte that changes, one a line."""
    lines = [f"* {source} -> {target}: byte pairs, the first becomes the second", "*"]
    for a, b in enumerate(to):
        if a == b:
            continue
        lines.append(f"{a} {b}")
    lines.append("#")
    return ("\n".join(lines) + "\n").encode("ascii")


def tables():
    out = {}
    for a, b in PAIRS:
        forward = table(a, b)
        back = bytearray(256)
        for i, t in enumerate(forward):
            back[t] = i
        out[f"{a[2:]}_{b[2:]}.klp"] = klp_text(a, b, forward)
        out[f"{b[2:]}_{a[2:]}.klp"] = klp_text(b, a, bytes(back))
    return out


def main():
    check = "--check" in sys.argv[1:]
    bad = 0
    for name, data in tables().items():
        path = ROOT / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                print(f"{path} is not what {pathlib.Path(__file__).name} writes", file=sys.stderr)
                bad = 1
        else:
            path.write_bytes(data)
    return bad


if __name__ == "__main__":
    sys.exit(main())
