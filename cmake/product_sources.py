"""The product's own source and header files below a root: test, build, benchmark and
third-party folders left out. Shared by the checks that read product code."""
import os

SKIPPED_FOLDERS = {"tests", "build", ".git", "bench", "third_party"}
SOURCE_ENDINGS = (".c", ".cc", ".cpp", ".h", ".hpp")


def product_sources(root, skipped=SKIPPED_FOLDERS):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [s for s in subfolders if s not in skipped and not s.startswith("build")]
        for name in files:
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(folder, name)


def known_list(root, listed):
    """The entries of a check's list of what is known still to convert (a file of the
    repository, one entry a line, # for a comment); empty when the list is not there."""
    path = os.path.join(root, listed)
    if not os.path.isfile(path):
        return set()
    with open(path, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}
