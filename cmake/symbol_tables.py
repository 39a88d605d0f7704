"""What the checks of built objects and libraries share: the symbols of many files read
by a few nm runs at once (one run per file costs more than the reading), names made
readable, and the listing of what each deliverable links."""
import concurrent.futures
import os
import subprocess

BATCH = 100
# The linker marks the ends of the sections of every shared object with these.
LINKER_MARKS = {"__bss_start", "_edata", "_end", "_init", "_fini"}


def nm_symbols(paths, args=()):
    """(file, kind, name) of every symbol nm lists for the files; file is "path" or, for
    a member of an archive, "path:member"."""
    batches = [paths[i:i + BATCH] for i in range(0, len(paths), BATCH)]

    def read(batch):
        return subprocess.run(["nm", "-A", *args, *batch], capture_output=True, text=True,
                              check=True).stdout.splitlines()

    found = []
    with concurrent.futures.ThreadPoolExecutor(min(4, os.cpu_count() or 1)) as pool:
        for lines in pool.map(read, batches):
            for line in lines:
                # "<file>:<value> <kind> <name>", the value blank when undefined
                head, _, rest = line.partition(" ")
                parts = rest.split()
                if len(parts) >= 2:
                    found.append((head.rsplit(":", 1)[0], parts[-2], parts[-1]))
    return found


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return out.splitlines()


def read_link_listing(path):
    """[(deliverable, [its objects and archives])] of build/deliverable_links.txt."""
    deliverables = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, _, value = line.strip().partition(" ")
            if kind == "deliverable":
                deliverables.append((value, []))
            elif kind in ("object", "archive") and value and deliverables:
                deliverables[-1][1].append(value)
    return deliverables
