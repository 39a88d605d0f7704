#!/usr/bin/env python3
"""The help topics the system's code asks for, read from its sources.

    help_census.py <repository>            one line a topic: "<book> <id> <where>"
    help_census.py <repository> --check <help sources folder>
                                           fails when a topic has no page

A help call is HtmlHelpA(..., HH_HELP_CONTEXT, <topic>) or WinHelpA(..., HELP_CONTEXT,
<topic>). The topic is a number, a named constant of the same folder (constexpr, enum,
#define), both branches of a ?:, or the parameter of a small helper whose callers give
it (the helper's calls are read the same way). A topic that is computed at run time
(a tab's index added to a base) is listed in COMPUTED below with every value it takes;
a computed call that is not listed is a fault of the census, so that no new help call
goes without its page. The book is the one SetSystemHelpName names before the call in
the same file, else the folder's own (BOOKS below); "*" when the module that compiles
the file in decides it at run time.
"""
import os
import re
import sys

SOURCES = ["modules", "modulelib", "drawcore", "addons", "volmarkmain", "printdialog", "output", "tools"]

# A folder's book when its files do not name one.
BOOKS = {
    "modules/Wirograph": "Logical", "modules/Plans": "Register", "modules/Monoline": "SingleLine",
    "modules/Frontleaf": "CoverPage", "modules/Baylogic": "Baylogic-CoverPage", "modules/Zadodozodod": "Zadodozodod",
    "modules/Duvezido": "Duvezido", "modules/Cablerun": "Technical", "modules/Cableroll": "Technical",
    "modules/Diradar": "Analyze", "modules/Materials": "Material", "modules/Rowlister": "Database",
    "modules/Dbflister": "dBase", "modules/Vizazave": "Disposition", "modules/Wirochart": "Logical",
    "modules/Zozazevaro": "Project", "modules/Catpicker": "*", "modules/Setup": "Settings",
    "modules/Ziradad": "*", "modules/Vuderav": "Technical", "modules/Leafprint": "*",
    "drawcore": "ReveRozara", "addons": "ReveRozara", "volmarkmain": "*", "printdialog": "*", "output": "*",
}

# Topics computed at run time: (file, the topic expression) -> the values it takes.
COMPUTED = {}


def files(root):
    for top in SOURCES:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d not in ("tests", "fuzz", "fixtures")]
            for name in names:
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def arguments(text, at):
    """The arguments of the call whose '(' is at `at`, and the index after its ')'."""
    depth, current, out = 0, "", []
    for i in range(at, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
            if depth == 1:
                continue
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                out.append(current.strip())
                return out, i + 1
        elif c == "," and depth == 1:
            out.append(current.strip())
            current = ""
            continue
        current += c
    return out, len(text)


def strip_cast(expr):
    expr = expr.strip()
    m = re.fullmatch(r"static_cast<[^>]*>\((.*)\)", expr, re.S)
    return strip_cast(m.group(1)) if m else expr


CONSTANT = r"(?:constexpr|const)\s+[\w:]+\s+{0}\s*(?:=\s*|\{{\s*)(\d+)|\b{0}\s*=\s*(\d+)\s*[,}}]|#define\s+{0}\s+(\d+)"


def constant(name, path, texts):
    """The value of a named constant, looked for in the file, then its folder, then above."""
    folder = os.path.dirname(path)
    order = [path] + sorted(p for p in texts if os.path.dirname(p) == folder and p != path)
    parent = os.path.dirname(folder)
    order += sorted(p for p in texts if p.startswith(parent + os.sep) and p not in order)
    pattern = re.compile(CONSTANT.format(re.escape(name)))
    for p in order:
        m = pattern.search(texts[p])
        if m:
            return int(next(g for g in m.groups() if g))
    return None


def values(expr, path, texts):
    """The topic numbers an expression gives, or None when it is computed."""
    expr = strip_cast(expr)
    if re.fullmatch(r"\d+", expr):
        return {int(expr)}
    m = re.fullmatch(r"[^?]+\?\s*([^:]+):(.+)", expr, re.S)
    if m:
        a, b = values(m.group(1), path, texts), values(m.group(2), path, texts)
        return a | b if a is not None and b is not None else None
    if re.fullmatch(r"[A-Za-z_]\w*", expr):
        v = constant(expr, path, texts)
        return {v} if v is not None else None
    return None


def enclosing_parameter(text, at, name):
    """The enclosing function's name and the parameter's place, when `name` is one."""
    head = text.rfind("\n{", 0, at)
    line = text.rfind("\n", 0, at)
    for m in reversed(list(re.finditer(r"\n[\w:<>,\*& ]*?\b(\w+)\(([^()]*)\)\s*(?:const\s*)?\{", text[:at]))):
        params = [p.strip() for p in m.group(2).split(",")]
        for i, p in enumerate(params):
            if re.search(r"\b" + re.escape(name) + r"$", p):
                return m.group(1), i
        return None
    del head, line
    return None


def book_at(text, at, path, root):
    before = text[:at]
    names = re.findall(r'SetSystemHelpName\("([\w-]+)"', before)
    func_start = before.rfind("\n}")
    local = re.findall(r'SetSystemHelpName\("([\w-]+)"', before[func_start:]) if func_start >= 0 else []
    if local:
        return local[-1]
    relative = os.path.relpath(path, root)
    for folder, book in sorted(BOOKS.items(), key=lambda kv: -len(kv[0])):
        if relative.startswith(folder + "/"):
            return book
    return names[-1] if names else "*"


def census(root):
    texts = {p: open(p, encoding="utf-8", errors="replace").read() for p in files(root)}
    topics, computed, helpers = set(), [], []
    for path, text in texts.items():
        for m in re.finditer(r"\b(HtmlHelpA|WinHelpA)\s*\(", text):
            args, _ = arguments(text, m.end() - 1)
            if len(args) < 4 or args[2] not in ("HH_HELP_CONTEXT", "HELP_CONTEXT"):
                continue
            where = "%s:%d" % (os.path.relpath(path, root), text.count("\n", 0, m.start()) + 1)
            book = book_at(text, m.start(), path, root)
            got = values(args[3], path, texts)
            if got is None:
                expr = strip_cast(args[3])
                helper = enclosing_parameter(text, m.start(), expr) if re.fullmatch(r"\w+", expr) else None
                if helper:
                    helpers.append((helper[0], helper[1], book, path))
                    continue
                key = (os.path.relpath(path, root), expr)
                if key in COMPUTED:
                    got = set(COMPUTED[key])
                else:
                    computed.append((where, expr))
                    continue
            for v in got:
                topics.add((book, v, where))
    # The helpers' callers give the topic; a helper that passes it on is read again.
    seen = set()
    while helpers:
        name, index, book, home = helpers.pop()
        if (name, index) in seen:
            continue
        seen.add((name, index))
        for path, text in texts.items():
            for m in re.finditer(r"\b" + re.escape(name) + r"\s*\(", text):
                if re.search(r"(void|int|BOOL|LRESULT|INT_PTR|int32_t|bool)\s+[\w:]*$", text[max(0, m.start() - 40):m.start()]):
                    continue  # its definition or declaration
                args, _ = arguments(text, m.end() - 1)
                if len(args) <= index:
                    continue
                where = "%s:%d" % (os.path.relpath(path, root), text.count("\n", 0, m.start()) + 1)
                got = values(args[index], path, texts)
                if got is None:
                    expr = strip_cast(args[index])
                    inner = enclosing_parameter(text, m.start(), expr) if re.fullmatch(r"\w+", expr) else None
                    if inner:
                        helpers.append((inner[0], inner[1], book, path))
                        continue
                    key = (os.path.relpath(path, root), expr)
                    if key in COMPUTED:
                        got = set(COMPUTED[key])
                    else:
                        computed.append((where, expr))
                        continue
                caller_book = book if book != "*" else book_at(text, m.start(), path, root)
                for v in got:
                    topics.add((caller_book, v, where))
    return topics, computed


def pages(folder):
    """The topics the help sources give pages: {(book, id)}; book "*" is every book's."""
    have = set()
    for name in os.listdir(folder):
        if not name.endswith(".txt"):
            continue
        book = name[:-4]
        book = "*" if book == "Common" else book
        for line in open(os.path.join(folder, name), encoding="utf-8"):
            m = re.match(r"=\s*(\d+)\s", line)
            if m:
                have.add((book, int(m.group(1))))
    return have


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    topics, computed = census(argv[1])
    if len(argv) >= 4 and argv[2] == "--check":
        have = pages(argv[3])
        ids_any = {i for _, i in have}
        missing = []
        for book, topic, where in sorted(topics):
            ok = (book, topic) in have or ("*", topic) in have or (book == "*" and topic in ids_any)
            if not ok:
                missing.append("%s %d (%s)" % (book, topic, where))
        for where, expr in computed:
            missing.append("a computed topic '%s' at %s: list its values in COMPUTED" % (expr, where))
        for m in missing:
            print("no help page: " + m)
        print("%d help topics called, %d without a page" % (len({(b, t) for b, t, _ in topics}), len(missing)))
        return 1 if missing else 0
    for book, topic, where in sorted(topics):
        print(book, topic, where)
    for where, expr in computed:
        print("computed", expr, where)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
