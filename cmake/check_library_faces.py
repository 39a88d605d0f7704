#!/usr/bin/env python3
"""One face per subsystem library: the exported headers of modulelib/<lib>/ stand under
modulelib/<lib>/include/<lib>/, the library's target puts modulelib/<lib>/include and
nothing else of it on its users' path, and no file outside the library includes one of
its other headers, a face header none either; a face header is included by a file
outside the library or by another of its face headers, else it is private; every header of a library declares its
names in one namespace of the library's own, which no file outside the library declares
names in.

The libraries are those of cmake/component_ranks.txt with a folder modulelib/<lib> and
the target modulelib_<lib>. The folders of the module kit and of the module library
proper (modulelib/layer_order.cmake) show one face each too, modulelib/<folder>/include/
<folder>/, under the same rules of includes (their names are not held to a namespace):
no target_include_directories of the tree puts modulelib/, its old include/ or a folder
of them other than its face on a path, and with --path TARGET=DIR|DIR... (the include
path the build gives modulekit or modulelib) the target's path holds the faces of its
own folders and nothing else of modulelib/. cmake/library_faces_known.txt names the libraries whose face
or namespace is still to come; the lists may only shrink: a library of them that holds
the rule fails the check until its line goes.

Usage: check_library_faces.py ROOT [--path TARGET=DIR|DIR...]...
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


# The kit's and the library's targets, lowest first.
TARGETS = ["modulekit", "modulelib"]


def folders(root):
    """{folder: target} of the module kit's and the module library's folders."""
    path = os.path.join(root, "modulelib/layer_order.cmake")
    if not os.path.isfile(path):
        return {}
    text = read(root, "modulelib/layer_order.cmake")
    out = {}
    for target, var in zip(TARGETS, ("modulelib_kit_layers", "modulelib_library_layers")):
        m = re.search(r"set\(" + var + r"\s+([^)]*)\)", text)
        if m:
            for folder in m.group(1).split():
                out[folder] = target
    return out


INCLUDE_DIRECTORIES = re.compile(r"target_include_directories\((\w+)\s+([^)]*)\)")
SOURCE_DIR = re.compile(r"\$\{CMAKE_(CURRENT_)?SOURCE_DIR\}((?:/[\w.-]+)*)")


def old_path_faults(root, files_of, kit):
    """The include directories of any CMake file that put modulelib/, its old include/
    or a kit or library folder (not its face) on a path."""
    faults = []
    for cmake in files_of:
        text = read(root, cmake)
        here = os.path.dirname(cmake)
        for m in INCLUDE_DIRECTORIES.finditer(text):
            number = text.count("\n", 0, m.start()) + 1
            for d in SOURCE_DIR.finditer(m.group(2)):
                rel = os.path.normpath(os.path.join(here if d.group(1) else "", d.group(2).lstrip("/")))
                parts = rel.split("/")
                if parts[0] != "modulelib":
                    continue
                folder = parts[1] if len(parts) > 1 else None
                if (len(parts) == 1 or folder == "include"
                        or (folder in kit and rel != f"modulelib/{folder}/include")):
                    faults.append(f"{cmake}:{number}: {m.group(1)} puts {rel} on a path; the kit's and the "
                                  "library's folders show only their faces, modulelib/<folder>/include")
    return faults


def given_path_faults(root, given, kit):
    """A target's include path (as the build gives it) against the faces of its folders."""
    faults = []
    for target, dirs in given.items():
        own = {f"modulelib/{f}/include" for f, t in kit.items() if t == target}
        # The path the build gives a target holds what the targets it links give: the
        # library's holds the kit's faces too.
        below = TARGETS[: TARGETS.index(target) + 1] if target in TARGETS else [target]
        allowed = {f"modulelib/{f}/include" for f, t in kit.items() if t in below}
        seen = set()
        for d in dirs:
            rel = os.path.relpath(os.path.normpath(d), root)
            if rel != "modulelib" and not rel.startswith("modulelib/"):
                continue
            top = rel.split("/")[1] if "/" in rel else None
            if top in kit or rel in ("modulelib", "modulelib/include"):
                if rel not in allowed:
                    faults.append(f"{target}: its users' path holds {rel}, not a face of its folders")
                seen.add(rel)
        for missing in sorted(own - seen):
            if os.path.isdir(os.path.join(root, missing)):
                faults.append(f"{target}: its users' path lacks {missing}")
    return faults


def public_dirs(cmake_text, lib):
    dirs = []
    for m in re.finditer(r"target_include_directories\(modulelib_" + lib + r"\s+PUBLIC\s+([^)]*)\)",
                         cmake_text):
        for d in re.findall(r"\$\{CMAKE_CURRENT_SOURCE_DIR\}/([\w/]+)", m.group(1)):
            dirs.append("modulelib/" + d)
    return dirs


def tree_files(root, wanted=lambda n: n.endswith(SOURCE_ENDINGS)):
    out = []
    for dirpath, dirnames, names in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel == ".":
            dirnames[:] = [d for d in dirnames if d not in SKIPPED and not d.startswith("build")]
        for n in names:
            if wanted(n):
                out.append(os.path.normpath(os.path.join(rel, n)))
    return sorted(out)


def tree_cmake_files(root):
    return tree_files(root, lambda n: n == "CMakeLists.txt" or n.endswith(".cmake"))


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
    given = {}
    rest = sys.argv[2:]
    while rest:
        if rest[0] != "--path" or len(rest) < 2 or "=" not in rest[1]:
            print(__doc__)
            return 2
        target, dirs = rest[1].split("=", 1)
        given[target] = [d for d in re.split(r"[|;]", dirs) if d]
        rest = rest[2:]
    libs = libraries(root)
    kit = folders(root)
    to_come = known(root)
    cmake_text = read(root, "modulelib/CMakeLists.txt")
    files = tree_files(root)
    present = set(files)
    dirs = {lib: public_dirs(cmake_text, lib) for lib in libs}
    # The faces first, as the compiler finds them; modulelib/ last, so that a private
    # header named by the folder's path is seen for what it is.
    search = [d for lib in libs for d in dirs[lib]] + [f"modulelib/{f}/include" for f in kit] + ["modulelib"]
    failures = []
    failures += old_path_faults(root, tree_cmake_files(root), kit)
    failures += given_path_faults(root, given, kit)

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

    for folder in kit:
        face = f"modulelib/{folder}/include/{folder}/"
        for p in headers_of(folder):
            if p.startswith(f"modulelib/{folder}/include/") and not p.startswith(face):
                failures.append(f"{p}: a face header outside {face}")

    owner = {}
    reached = set()
    for lib in faced + list(kit):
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
    print(f"{len(faced)} libraries and {len(kit)} folders of the kit and the library show one face "
          "under include/<lib>/, "
          f"{len(libs) - len(to_come['namespace'])} keep their names in a namespace of their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
