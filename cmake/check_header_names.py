#!/usr/bin/env python3
"""No two product headers share a file name: an include names a header by its folder and
its name, and a name held twice reads as the other header's in a review, in a search and
in a compiler's message.

The product headers are the tracked *.h files outside the tests/, bench/ and fuzz/
folders. cmake/header_names_known.txt names the repeats still to be parted, one name a
line; the list may only shrink: a name of it that no longer repeats fails the check
until its line goes, and a repeat it does not name fails.

Usage: check_header_names.py ROOT
"""
import os
import subprocess
import sys

from product_sources import known_list

OUTSIDE = {"tests", "bench", "fuzz"}
KNOWN = os.path.join("cmake", "header_names_known.txt")


def product_headers(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "*.h"], capture_output=True,
                            text=True, check=True).stdout
    return [path for path in listed.split("\0") if path and not OUTSIDE & set(path.split("/")[:-1])]


def repeats(paths):
    """{file name: [paths]} of the names two or more headers share."""
    by_name = {}
    for path in paths:
        by_name.setdefault(path.rsplit("/", 1)[-1], []).append(path)
    return {name: sorted(held) for name, held in by_name.items() if len(held) > 1}


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = argv[1]
    found = repeats(product_headers(root))
    kept = known_list(root, KNOWN)
    faults = [f"{name}: held by {', '.join(found[name])}" for name in sorted(set(found) - kept)]
    faults += [f"{KNOWN}: {name} no longer repeats: remove its line" for name in sorted(kept - set(found))]
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"no new repeated header name ({len(kept)} known still to be parted)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
