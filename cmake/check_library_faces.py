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
<folder>/, under the same rules of includes, the kit's names in namespace modulekit and the
library's in namespace modulelib:
no target_include_directories of the tree puts modulelib/, its old include/ or a folder
of them other than its face on a path, and with --path TARGET=DIR|DIR... (the include
path the build gives modulekit or modulelib) the target's path holds the faces of its
own folders and nothing else of modulelib/. cmake/library_faces_known.txt names the libraries whose face
or namespace is still to come; the lists may only shrink: a library of them that holds
the rule fails the check until its line goes.

The namespace rule reads declarations: a header of a library declares nothing at file
level but its library's namespace, extern "C" entries, forward declarations of types and
what it puts into std; with --archive TARGET=FILE (a library's static archive as the build
makes it: modulekit, modulelib or modulelib_<lib>) every C++ name the archive defines lies
in the library's namespace too; extern "C" names and what the compiler makes (vtables,
type data, guard variables, inline functions and template instantiations, which are weak)
are not weighed.

Usage: check_library_faces.py ROOT [--path TARGET=DIR|DIR...]... [--archive TARGET=FILE]...
"""
import os
import re
import subprocess
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
HEADER_ENDINGS = (".h", ".hpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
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



def masked(text):
    """The text with comments, literals and preprocessor lines blanked, newlines kept, so
    that braces and words are the code's."""
    out = list(text)
    i, n = 0, len(text)

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^()\\ ]{0,16})\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            blank(i + 2, j - 1)
            i = j
        elif c in "\"'":
            if c == "'" and 0 < i < n - 1 and text[i - 1].isalnum() and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i + 1, min(j, n))
            i = j + 1
        elif c == "#" and text[text.rfind("\n", 0, i) + 1:i].strip() == "":
            j = i
            while True:
                e = text.find("\n", j)
                e = n if e < 0 else e
                if text[j:e].rstrip().endswith("\\") and e < n:
                    j = e + 1
                    continue
                break
            blank(i, e)
            i = e
        else:
            i += 1
    return "".join(out)


def block_end(code, start):
    """The offset after the statement or definition that starts at `start`: its `;` or the
    brace that closes its first block (with a `;` right after it)."""
    depth = 0
    for i in range(start, len(code)):
        c = code[i]
        if c in "{([":
            depth += 1
        elif c in "})]":
            depth -= 1
            if depth == 0 and c == "}":
                m = re.match(r"\s*;", code[i + 1:])
                return i + 1 + (m.end() if m else 0)
        elif c == ";" and depth == 0:
            return i + 1
    return len(code)


FORWARD = re.compile(r"(?:template\s*<[^;{]*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+[A-Za-z_]\w*"
                     r"(?:\s*:\s*[\w:]+)?\s*;")
NAMESPACE_BLOCK = re.compile(r"(?:inline\s+)?namespace\s+([A-Za-z_]\w*)(?:::[A-Za-z_]\w*)*\s*\{")
# Statements that declare no name: an extern "C" entry (its literal blanked), an assertion,
# what goes into std, an empty one.
NAMELESS = re.compile(r'extern\s+"\s*"|static_assert\b|template\s*<\s*>\s*(?:struct|class)\s+std::'
                      r'|(?:struct|class)\s+std::|;')


def declarations(text, code=None, base=0):
    """(kind, name, offset) of the file-level statements of a file: ("namespace", its
    outer name, offset, whether it holds forward declarations only), ("other", its first
    words, offset); forward declarations, extern "C" entries and the like are left out."""
    if code is None:
        code = masked(text)
    out = []
    i, n = 0, len(code)
    while i < n:
        if code[i].isspace():
            i += 1
            continue
        rest = code[i:i + 300]
        m = NAMESPACE_BLOCK.match(rest)
        if m:
            open_at = i + m.end() - 1
            close = block_end(code, open_at)
            inner = declarations(text, code[open_at + 1:close - 1], base + open_at + 1)
            # Only forward declarations (an empty block is a use of the namespace still).
            forward_only = bool(FORWARD.search(code, open_at + 1, close - 1)) and \
                all(k == "namespace" and f for k, _, _, f in inner)
            out.append(("namespace", m.group(1), base + i, forward_only))
            i = close
            continue
        m = FORWARD.match(rest)
        if m:
            i += m.end()
            continue
        m = NAMELESS.match(rest)
        end = block_end(code, i)
        if not m:
            words = " ".join(code[i:end].split())
            out.append(("other", words[:60], base + i, False))
        i = end
    return out


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def namespaces_of(text):
    """The outer namespaces a file declares names in (not only forward declarations),
    std left out."""
    return {name for kind, name, _, forward_only in declarations(text)
            if kind == "namespace" and not forward_only and name != "std"}


def stray_declarations(text, ns):
    """(line, words) of what a header declares at file level outside namespace `ns`."""
    out = []
    for kind, name, offset, forward_only in declarations(text):
        if kind == "other":
            out.append((line_of(text, offset), name))
        elif not forward_only and name not in (ns, "std"):
            out.append((line_of(text, offset), f"namespace {name}"))
    return out


# The names of an archive the compiler makes: vtables, type data, guard variables,
# reference temporaries, thunks and the like.
MADE = ("_ZT", "_ZGV", "_ZGR", "_ZGT", "_ZTh", "_ZTv", "_ZTc", "_ZZ")
# The kinds nm gives what a source defines: code, data, zeroed data, read-only data.
STRONG = {"T", "D", "B", "R", "G", "S"}
# std's own abbreviations in a mangled name.
STD = ("St", "Sa", "Sb", "Ss", "Si", "So", "Sd")


def outer_scope(symbol):
    """The outermost namespace of a mangled C++ name, "" for the global namespace, None
    for a name not weighed (extern "C", made by the compiler, std's, operator new)."""
    if not symbol.startswith("_Z") or symbol.startswith(MADE):
        return None
    rest = symbol[2:]
    nested = rest.startswith("N")
    if nested:
        rest = rest[1:].lstrip("rVK")
        if rest[:1] in "RO":
            rest = rest[1:]
    if rest.startswith(STD) or re.match(r"S[0-9A-Z]*_", rest):
        return None
    m = re.match(r"(\d+)", rest)
    if not m:
        # An operator at file level; new and delete are the program's to replace.
        return None if rest[:2] in ("nw", "na", "dl", "da") else ""
    length = int(m.group(1))
    name = rest[m.end():m.end() + length]
    # The standard library's own namespaces (__gnu_cxx, __cxxabiv1): instantiations of
    # its templates.
    if name.startswith("__"):
        return None
    if not nested:
        return ""
    # A nested name whose first part is a class at file level names no namespace either;
    # the next part follows directly or after template arguments.
    return name


def archive_faults(target, path, ns):
    """The C++ names an archive defines outside namespace `ns`."""
    done = subprocess.run(["nm", "-g", "--defined-only", path], capture_output=True, text=True)
    if done.returncode != 0:
        return [f"{target}: nm could not read {path}"]
    stray = []
    for line in done.stdout.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(":"):
            continue
        # Only what the archive's sources define: weak names are inline functions and
        # template instantiations, made in every archive whose sources use them.
        if parts[-2] not in STRONG:
            continue
        symbol = parts[-1]
        scope = outer_scope(symbol)
        if scope is None or scope == ns:
            continue
        stray.append(symbol)
    if not stray:
        return []
    names = subprocess.run(["c++filt"], input="\n".join(stray), capture_output=True, text=True).stdout.split("\n")
    return [f"{target}: defines {name} outside namespace {ns}" for name in sorted(set(n for n in names if n))]


def main():
    root = os.path.abspath(sys.argv[1])
    given = {}
    rest = sys.argv[2:]
    archives = {}
    while rest:
        if rest[0] not in ("--path", "--archive") or len(rest) < 2 or "=" not in rest[1]:
            print(__doc__)
            return 2
        target, value = rest[1].split("=", 1)
        if rest[0] == "--path":
            given[target] = [d for d in re.split(r"[|;]", value) if d]
        else:
            archives[target] = value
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
    # The folders whose files may declare names in a namespace, by the namespace.
    homes = {}
    lib_ns = {}
    for lib in libs:
        names = {}
        bare = []
        texts = {h: read(root, h) for h in headers_of(lib)}
        for h, text in texts.items():
            found = namespaces_of(text)
            # A header of #define lines only (a command id header) declares no names.
            if not found and declarations(text):
                bare.append(h)
            for n in found:
                names.setdefault(n, []).append(h)
        ns = next(iter(names)) if len(names) == 1 else lib
        strays = [(h, line, words) for h, text in texts.items() if h not in bare
                  for line, words in stray_declarations(text, ns) if not words.startswith("namespace ")]
        holds = not bare and len(names) == 1 and not strays
        if lib in to_come["namespace"]:
            if holds:
                failures.append(f"modulelib/{lib}: all its names are in namespace {ns} now; "
                                "strike it from the namespaces to come")
            continue
        lib_ns[lib] = ns
        for h in bare:
            failures.append(f"{h}: declares its names outside a namespace")
        for h, line, words in strays:
            failures.append(f"{h}:{line}: declares {words} outside namespace {ns}")
        if len(names) > 1:
            failures.append(f"modulelib/{lib}: its headers use the namespaces {', '.join(sorted(names))}, not one")
        for n in names:
            if n in used:
                failures.append(f"modulelib/{lib}: namespace {n} is modulelib/{used[n]}'s")
            used.setdefault(n, lib)
            homes.setdefault(n, [f"modulelib/{lib}/"])

    # The kit's folders keep their names in namespace modulekit, the library's in modulelib.
    for target in TARGETS:
        own = [f for f, t in kit.items() if t == target]
        if not own:
            continue
        for folder in own:
            for h in headers_of(folder):
                for line, words in stray_declarations(read(root, h), target):
                    failures.append(f"{h}:{line}: declares {words} outside namespace {target}")
        if target in used:
            failures.append(f"modulelib/{used[target]}: namespace {target} is the {target} target's")
        used[target] = target
        homes[target] = [f"modulelib/{f}/" for f in own]

    # A library's namespace is its alone: a module or another library that declares names
    # in it would mix them with the library's, and a call meant for one reaches the other.
    # The headers of the libraries were weighed above; forward declarations of a library's
    # types in its namespace declare nothing of their own.
    library_headers = {h for lib in libs for h in headers_of(lib)}
    mention = re.compile(r"namespace\s+(?:" + "|".join(map(re.escape, used)) + r")\b") if used else None
    for path in files:
        if path in library_headers or mention is None:
            continue
        text = read(root, path)
        if not mention.search(text):
            continue
        for n in sorted(namespaces_of(text)):
            if n in used and not any(path.startswith(home) for home in homes[n]):
                owner = f"modulelib/{used[n]}" if used[n] not in TARGETS else f"the {used[n]} target"
                failures.append(f"{path}: declares names in namespace {n}, {owner}'s")

    # What the archives define, by their C++ names.
    for target, path in sorted(archives.items()):
        if target in TARGETS:
            ns = target
        elif target.startswith("modulelib_") and target[len("modulelib_"):] in lib_ns:
            ns = lib_ns[target[len("modulelib_"):]]
        else:
            continue
        failures += archive_faults(target, path, ns)

    for f in failures:
        print(f)
    if failures:
        return 1
    print(f"{len(faced)} libraries and {len(kit)} folders of the kit and the library show one face "
          "under include/<lib>/, "
          f"{len(libs) - len(to_come['namespace'])} and the kit and the library keep their names in a "
          f"namespace of their own, {len(archives)} archives define nothing outside theirs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
