#!/usr/bin/env python3
"""One face per subsystem library: the exported headers of modulelib/<lib>/ stand under
modulelib/<lib>/include/<lib>/, the library's target puts modulelib/<lib>/include and
nothing else of it on its users' path, and no file outside the library includes one of
its other headers, a face header none either; a face header is included by a file
outside the library or by another of its face headers, else it is private; every header of a library declares its
names in one namespace of the library's own, which no file outside the library declares
names in.

The libraries are those of cmake/component_ranks.txt with a folder modulelib/<lib> and
the target modulelib_<lib>. cmake/library_faces_known.txt names the libraries whose face
or namespace is still to come; the lists may only shrink: a library of them that holds
the rule fails the check until its line goes.

Usage: check_library_faces.py ROOT
"""
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
HEADER_ENDINGS = (".h", ".hpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A nested namespace written in one line (namespace lib::part {) counts as its outer one.
NAMESPACE = re.compile(r"^namespace ([A-Za-z_]\w*)(?:::[A-Za-z_]\w*)* \{", re.M)
SKIPPED = {".git", "root"}


def libraries(root):
    out = []
    with open(os.path.join(root, "cmake/component_ranks.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\d+ \w+ modulelib/(\w+) modulelib_(\w+)$", line.strip())
            if m and m.group(1) == m.group(2):
                out.append(m.group(1))
    return out


def known(root):
    """{"face": set, "namespace": set} of libraries still to come."""
    lists = {"face": set(), "namespace": set()}
    with open(os.path.join(root, "cmake/library_faces_known.txt"), encoding="utf-8") as f:
        for line in f:
            words = line.split("#")[0].split()
            if len(words) == 2 and words[0] in lists:
                lists[words[0]].add(words[1])
    return lists


def public_dirs(cmake_text, lib):
    dirs = []
    for m in re.finditer(r"target_include_directories\(modulelib_" + lib + r"\s+PUBLIC\s+([^)]*)\)",
                         cmake_text):
        for d in re.findall(r"\$\{CMAKE_CURRENT_SOURCE_DIR\}/([\w/]+)", m.group(1)):
            dirs.append("modulelib/" + d)
    return dirs


def tree_files(root):
    out = []
    for dirpath, dirnames, names in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel == ".":
            dirnames[:] = [d for d in dirnames if d not in SKIPPED and not d.startswith("build")]
        for n in names:
            if n.endswith(SOURCE_ENDINGS):
                out.append(os.path.normpath(os.path.join(rel, n)))
    return sorted(out)


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def resolve(present, path, spelling, search):
    own = os.path.normpath(os.path.join(os.path.dirname(path), spelling))
    if own in present:
        return own
    for base in search:
        target = os.path.normpath(os.path.join(base, spelling))
        if target in present:
            return target
    return None


def main():
    root = os.path.abspath(sys.argv[1])
    libs = libraries(root)
    to_come = known(root)
    cmake_text = read(root, "modulelib/CMakeLists.txt")
    files = tree_files(root)
    present = set(files)
    dirs = {lib: public_dirs(cmake_text, lib) for lib in libs}
    search = ["modulelib"] + [d for lib in libs for d in dirs[lib]]
    failures = []

    def headers_of(lib):
        folder = f"modulelib/{lib}/"
        return [p for p in files if p.startswith(folder) and p.endswith(HEADER_ENDINGS)
                and "/tests/" not in p[len(folder) - 1:]]

    faced = []
    for lib in libs:
        folder = f"modulelib/{lib}"
        face = f"{folder}/include/{lib}/"
        wrong = [d for d in dirs[lib] if d != f"{folder}/include"]
        stray = [p for p in headers_of(lib) if p.startswith(f"{folder}/include/") and not p.startswith(face)]
        holds = not wrong and f"{folder}/include" in dirs[lib] and not stray
        if lib in to_come["face"]:
            if holds:
                failures.append(f"{folder}: its face is {face} now; strike it from the faces to come")
            continue
        faced.append(lib)
        if not holds:
            for d in wrong:
                failures.append(f"{folder}: puts {d} on its users' path; its face is {folder}/include")
            if f"{folder}/include" not in dirs[lib]:
                failures.append(f"{folder}: does not put {folder}/include on its users' path")
            for p in stray:
                failures.append(f"{p}: a face header outside {face}")

    owner = {}
    reached = set()
    for lib in faced:
        for h in headers_of(lib):
            owner[h] = lib
    for path in files:
        for number, line in enumerate(read(root, path).split("\n"), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = resolve(present, path, m.group(1), search)
            lib = owner.get(target)
            if lib is None:
                continue
            folder = f"modulelib/{lib}/"
            face = f"{folder}include/{lib}/"
            if target.startswith(face):
                if not path.startswith(folder) or path.startswith(face):
                    reached.add(target)
                continue
            if not path.startswith(folder):
                failures.append(f"{path}:{number}: includes {target}, private to modulelib/{lib}")
            elif path.startswith(face):
                failures.append(f"{path}:{number}: a face header includes {target}, private to modulelib/{lib}")

    for target in sorted(set(owner) - reached):
        lib = owner[target]
        if target.startswith(f"modulelib/{lib}/include/{lib}/"):
            failures.append(f"{target}: a face header that no file outside modulelib/{lib} includes; "
                            "keep it private to the library")

    used = {}
    for lib in libs:
        names = {}
        bare = []
        for h in headers_of(lib):
            found = set(NAMESPACE.findall(read(root, h)))
            if not found:
                bare.append(h)
            for n in found:
                names.setdefault(n, []).append(h)
        holds = not bare and len(names) == 1
        if lib in to_come["namespace"]:
            if holds:
                failures.append(f"modulelib/{lib}: all its names are in namespace {next(iter(names))} now; "
                                "strike it from the namespaces to come")
            continue
        for h in bare:
            failures.append(f"{h}: declares its names outside a namespace")
        if len(names) > 1:
            failures.append(f"modulelib/{lib}: its headers use the namespaces {', '.join(sorted(names))}, not one")
        for n in names:
            if n in used:
                failures.append(f"modulelib/{lib}: namespace {n} is modulelib/{used[n]}'s")
            used.setdefault(n, lib)

    # A library's namespace is its alone: a module or another library that declares names
    # in it would mix them with the library's, and a call meant for one reaches the other.
    # The headers of the libraries were weighed above.
    library_headers = {h for lib in libs for h in headers_of(lib)}
    for path in files:
        if path in library_headers:
            continue
        for n in sorted(set(NAMESPACE.findall(read(root, path)))):
            lib = used.get(n)
            if lib is not None and not path.startswith(f"modulelib/{lib}/"):
                failures.append(f"{path}: declares names in namespace {n}, modulelib/{lib}'s")

    for f in failures:
        print(f)
    if failures:
        return 1
    print(f"{len(faced)} libraries show one face under include/<lib>/, "
          f"{len(libs) - len(to_come['namespace'])} keep their names in a namespace of their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
