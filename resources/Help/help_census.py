#!/usr/bin/env python3
"""The help the system's code asks for, read from its sources, against the help sources.

    help_census.py <repository> <help sources folder>            the census; fails on a fault
    help_census.py <repository> <help sources folder> --topics   every topic called, its book
                                                                 and where the code calls it

A help book is named in the code by SetSystemHelpName("<name>", ...), by a helper that
takes the name (HelpTopicShow, SystemHelpShow, PageModuleStart), by a module's frame
table or a kHelpName constant, or by a function that chooses among names
(`return "<name>"` in a function whose name ends in HelpName).

Every help call of the code (HtmlHelpA, WinHelpA, and the helpers that pass a topic on
to them: ModuleHelpTopicShow, CircuitHelpTopicShow, SystemHelpShow, HelpTopicShow,
StripEditorHelpShow and a file's own wrappers) asks for a topic of a book. The census reads the topic as the code
writes it: a number, a constant of the file or its folder (constexpr, const, enum,
#define), a choice between numbers (a ? b : c), a function returning numbers, a field of
a table's rows, a base plus a page index over the pages the code counts, or the
parameter a dialog's opening gives its procedure to keep in the window's user data. It reads the
book from the help file the call passes (the name SetSystemHelpName put into it, the
module's own book for the module frame's file). A called topic must have a page of its
own in its book, or in some book where the code cannot tell which; a call whose topic
cannot be read is listed by file and line.

A wrapper is any function of any file that passes one of its parameters on as the topic
(and, where it does, another as the book or its help file); it serves the calls of its
own file first, then those of its library or module when a header there declares it, and
every caller when a shared library's header does. Each page has its paragraph, the
"* " lines of the dialog's controls and its "Első lépés:", and no two pages have the same
text.
"""
import os
import re
import sys

SOURCES = ["modules", "modulelib", "drawcore", "addons", "volmarkmain", "printdialog", "output", "tools"]

NAMED = [
    r'SetSystemHelpName\(\s*"([\w-]+)"',
    r'(?:HelpTopicShow|SystemHelpShow)\([^"()]*?"([\w-]+)"',
    r'PageModuleStart\(\s*"[^"]*"\s*,\s*"([\w-]+)"',
    r'ModuleFrameTable\s+\w+\s*=\s*\{\s*\d+\s*,\s*"[^"]*"\s*,\s*"([\w-]+)"',
    r'kHelpName\[\]\s*=\s*"([\w-]+)"',
    r'HtmlHelpA\([^;]*?"(?:[^"]*\\\\)?([\w-]+)\.chm"',
]
CHOOSERS = r'\b\w*HelpName\w*\([^)]*\)\s*(?:const\s*)?\{(.*?)\n\}'

ANY = "*"          # the code cannot tell the book
MODULE = "module"  # the running module's book (the module frame's help file)

# The helpers every module may call: name -> (index of the topic argument, index of the
# book argument or the book itself).
HELPERS = {
    "ModuleHelpTopicShow": (1, MODULE),
    "CircuitHelpTopicShow": (0, "Logical"),
    "LogicalHelpShow": (1, "Logical"),
    "SystemHelpShow": (2, 1),
    "HelpTopicShow": (1, 0),
    "AssignmentHelpShow": (1, "CablePlan"),
    # The terminal stamp keeps the module's help file and topic for its dialog's Súgó.
    "TerminalStampCommand": (1, MODULE),
    # The terminal strip editor's dialogs open the help file the cabinet layout binds.
    "StripEditorHelpShow": (1, "Disposition"),
}
# The topics of shared dialogs that a module's own book still lacks, their page being in
# another book only (the census told them apart later than the pages were written): each
# is printed as a NOTE until its page is written, and an entry whose page is there fails,
# so that the list only shrinks.
UNWRITTEN = {}
CONTEXT_COMMANDS = {"HH_HELP_CONTEXT", "HELP_CONTEXT", "15", "kHelpContext"}


def code_files(root):
    for top in SOURCES:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d not in ("tests", "fuzz", "fixtures")]
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def strip_comments(text):
    """The text without comments, and char literals made harmless, lines kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
            continue
        if c == "'" and not (i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append("0")
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def arguments(text, start):
    """The arguments of the call whose "(" is at text[start], and the end of the call."""
    depth, args, current, i = 0, [], "", start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
            if depth > 1:
                current += c
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(current.strip())
                return args, i
            current += c
        elif c == "," and depth == 1:
            args.append(current.strip())
            current = ""
        elif c == '"':
            j = i + 1
            while j < len(text) - 1 and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            current += text[i:j + 1]
            i = j
        else:
            current += c
        i += 1
    return args, len(text)


def unwrap(expr):
    expr = expr.strip()
    while True:
        m = re.fullmatch(r"static_cast<[^>]*>\((.*)\)", expr, re.S) or re.fullmatch(r"\((.*)\)", expr, re.S)
        if not m or not balanced(m.group(1)):
            return expr
        expr = m.group(1).strip()


def balanced(s):
    depth = 0
    for c in s:
        depth += c == "("
        depth -= c == ")"
        if depth < 0:
            return False
    return depth == 0


def split_top(expr, sep):
    depth, parts, current = 0, [], ""
    for c in expr:
        depth += c in "([{"
        depth -= c in ")]}"
        if c == sep and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += c
    return parts + [current]


def cmake_files(root):
    for top in SOURCES:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name == "CMakeLists.txt" or name.endswith(".cmake"):
                    yield os.path.join(folder, name)


def link_graph(root):
    """{target: (the units its sources are in, the targets it links)} from the build's
    CMakeLists: a target of a module's folder is that module's; a library the module
    library's CMakeLists makes with modulelib_sources(<list> <folders>) is those folders'."""
    lists, folders, targets = {}, {}, {}
    texts = []
    for path in cmake_files(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            text = re.sub(r"#[^\n]*", "", source.read())
        texts.append((os.path.relpath(os.path.dirname(path), root), text))
    for _, text in texts:
        for m in re.finditer(r"\b(?:set|list\s*\(\s*APPEND)\s*\(?\s*(\w+)\s+([^)]*)\)", text):
            lists.setdefault(m.group(1), []).extend(m.group(2).split())

    def expand(words):
        out = []
        for word in words:
            m = re.fullmatch(r"\$\{(\w+)\}", word)
            out += expand(lists.get(m.group(1), [])) if m else [word]
        return out

    for folder, text in texts:
        for m in re.finditer(r"\bmodulelib_sources\(\s*(\w+)\s+([^)]*)\)", text):
            folders[m.group(1)] = [os.path.join(folder, f.split("/")[0]) for f in expand(m.group(2).split())]
        for m in re.finditer(r"\badd_(?:library|executable)\(\s*([\w-]+)([^)]*)\)", text):
            units = set()
            for word in m.group(2).split():
                v = re.fullmatch(r"\$\{(\w+)\}", word)
                if v and v.group(1) in folders:
                    units.update(folders[v.group(1)])
            parts = folder.split(os.sep)
            if not units:
                units = {os.sep.join(parts[:2]) if parts[0] in ("modules", "addons", "tools", "modulelib") else parts[0]}
            targets.setdefault(m.group(1), (set(), set()))[0].update(units)
    for _, text in texts:
        for m in re.finditer(r"\btarget_link_libraries\(\s*([\w-]+)([^)]*)\)", text):
            if m.group(1) in targets:
                targets[m.group(1)][1].update(w for w in m.group(2).split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    return targets


class Source:
    def __init__(self, root):
        self.root = root
        self.texts = {}
        for path in code_files(root):
            with open(path, encoding="utf-8", errors="replace") as source:
                raw = source.read()
            self.texts[os.path.relpath(path, root)] = strip_comments(raw)
        self.links = link_graph(root)

    def folder_texts(self, path):
        folder = os.path.dirname(path)
        return [(p, t) for p, t in self.texts.items() if os.path.dirname(p) == folder]

    def unit_of(self, path):
        """The library or module a file belongs to."""
        parts = path.split(os.sep)
        return os.sep.join(parts[:2]) if parts[0] in ("modules", "addons", "tools", "modulelib") else parts[0]

    def module_of(self, path):
        parts = path.split(os.sep)
        return os.sep.join(parts[:2]) if parts[0] in ("modules", "addons", "tools") else None

    def modules_running(self, path):
        """The modules whose code calls the file's functions, itself or through other
        files of its library: a module linking the library opens only the dialogs its
        own commands reach."""
        unit = self.unit_of(path)
        own = [p for p in self.texts if self.unit_of(p) == unit and p.endswith(".cpp")]
        # Only what the library's headers declare is called from another file.
        face = {n for p, t in self.texts.items() if self.unit_of(p) == unit and p.endswith(".h") for n in DEFINED.findall(t)}
        names = {}
        for p in own:
            found = {n for n in DEFINED.findall(self.texts[p]) if len(n) > 3 and n in face}
            if found:
                names[p] = re.compile(r"(?<![\w.>:])(?:" + "|".join(sorted(found)) + r")\s*\(")
        reached, todo = {path}, [path]
        while todo:
            target = todo.pop()
            if target not in names:
                continue
            for p in own:
                if p not in reached and names[target].search(self.texts[p]):
                    reached.add(p)
                    todo.append(p)
        modules = set()
        for p, t in self.texts.items():
            module = self.module_of(p)
            if module and module not in modules and any(r in names and names[r].search(t) for r in reached):
                modules.add(module)
        return modules

    def modules_linking(self, unit):
        """The modules whose targets link the library the unit is compiled into."""
        modules = set()
        for target, (units, deps) in self.links.items():
            # A module running the library's dialogs names it among its own links; one it
            # reaches only through another library is that library's (a picture viewer, a
            # print step), whose dialogs its module does not open.
            if any(unit in self.links.get(dep, (set(), set()))[0] for dep in deps):
                modules.update(u for u in units if u.split(os.sep)[0] in ("modules", "addons", "tools"))
        return modules


DEFINED = re.compile(r"^(?:static\s+|inline\s+)?[\w:<>*&,]+(?:\s+[\w:<>*&]+)*\s+[*&]?(\w+)\s*\(", re.M)


class Census:
    def __init__(self, root):
        self.src = Source(root)
        self.calls = []        # (path, line, {topics}, {books}) ; books may be {ANY}
        self.unread = []       # (path, line, expression)
        self.bookless = []     # (path, line): a request that names no book
        self.reading = set()   # the fields being read, against a field copied from itself
        self.forwarded = set() # (path, line): a call whose topic a keeper's callers give
        self.module_books = self.read_module_books()
        self.slot_cache = {}

    # ---- books
    def named_books(self):
        books = set()
        for text in self.src.texts.values():
            for pattern in NAMED:
                books.update(re.findall(pattern, text))
            for body in re.findall(CHOOSERS, text, re.S):
                books.update(re.findall(r'"([A-Z][\w-]+)"', body))
            for first in re.findall(r'SetSystemHelpName\(([^,;]*(?:\?[^,;]*)?),', text):
                books.update(re.findall(r'"([A-Z][\w-]+)"', first))
                variable = first.strip()
                if re.fullmatch(r"\w+", variable):
                    for value in re.findall(r"\b" + variable + r"\s*=\s*([^;]*);", text):
                        books.update(re.findall(r'"([A-Z][\w-]+)"', value))
        return books

    def read_module_books(self):
        """{module folder: its frame's book}."""
        books = {}
        for path, text in self.src.texts.items():
            module = self.src.module_of(path)
            if not module:
                continue
            for pattern in (NAMED[2], NAMED[3]):
                for name in re.findall(pattern, text):
                    books.setdefault(module, set()).add(name)
        return books

    def name_values(self, expr, path):
        """The book names an expression giving a help name stands for, or {ANY}."""
        expr = unwrap(expr)
        names = re.findall(r'"([^"]*)"', expr)
        if names and re.fullmatch(r'[\s\w?:=!<>&|().+]*("[^"]*"[\s\w?:=!<>&|().+]*)+', expr):
            found = {re.sub(r"\.(chm|hlp)$", "", re.split(r"[\\/]", n)[-1]) for n in names} - {""}
            return found or {ANY}
        if re.fullmatch(r"\w+", expr):
            for p, text in [(path, self.src.texts[path])] + self.src.folder_texts(path):
                m = re.search(r"\b" + expr + r"\s*(?:\[\])?\s*=\s*\"([\w-]+)\"", text)
                if m:
                    return {m.group(1)}
        m = re.fullmatch(r"(\w*HelpName\w*)\([^()]*\)", expr)
        if m:
            for text in self.src.texts.values():
                for body in re.findall(r"\b" + m.group(1) + r"\([^)]*\)\s*(?:const\s*)?\{(.*?)\n\}", text, re.S):
                    found = set(re.findall(r'"([A-Z][\w-]+)"', body))
                    if found:
                        return found
        return {ANY}

    def file_books(self, expr, path, text, at):
        """The books a help file expression at text[at] holds."""
        expr = unwrap(expr)
        choices = alternatives(expr)
        if len(choices) > 1:
            books = set()
            for choice in choices:
                books |= self.file_books(choice, path, text, at)
            return books
        if '"' in expr:
            return self.name_values(expr, path) if expr != '""' else set()
        if "ModuleFrame().helpFile" in expr and self.src.module_of(path):
            return self.module_book(path)
        if not self.src.module_of(path) and re.fullmatch(r"\w+\(\)(?:\s*\.\s*\w+)?", expr):
            # A shared library's help file that each module running its dialogs fills in.
            books = self.slot_books(expr, path)
            if books:
                return books
            if "ModuleFrame().helpFile" in expr:
                return {ANY}
        key = re.escape(expr)
        into = r"SetSystemHelpName\(((?:[^;])*?),\s*" + key + r"\s*,"
        # The nearest SetSystemHelpName into this file before the call, else one in the
        # module's own folders, else the module's own book.
        sets = [(path, m) for m in re.finditer(into, text) if m.start() < at][-1:]
        module = self.src.module_of(path)
        if not sets and module:
            for p, t in self.src.texts.items():
                if p.startswith(module + os.sep):
                    sets += [(p, m) for m in re.finditer(into, t)]
        if not sets and module:
            return self.module_book(path)
        if not sets:
            # A run's help file that its module fills in (the circuit run, the station bus).
            if not re.fullmatch(r"\w+", expr):
                for p, t in self.src.texts.items():
                    sets += [(p, m) for m in re.finditer(into, t)]
            if not sets:
                return self.run_books(expr)
        books = set()
        for p, m in sets:
            books |= self.name_values(m.group(1), p)
        return books

    def slot_books(self, slot, path):
        """The books of a shared library's help file ("ModuleFrame().helpFile",
        "SingleLineTexts().helpFile", "LogicalNodeTableHelpFile()") in each module linking
        the library that fills it: a module frame's table names its book for the frame's
        file; a module's start puts a name into it (SetSystemHelpName, PageModuleStart) or
        copies one of its own help files there (memcpy, strcpy, snprintf), itself or
        through a reference to the record ("X& r = Record(); ... r.helpFile")."""
        key = (slot, path)
        if key in self.slot_cache:
            return self.slot_cache[key]
        self.slot_cache[key] = set()
        m = re.fullmatch(r"(\w+)\(\)(?:\s*\.\s*(\w+))?", slot)
        func, field = m.group(1), m.group(2)
        modules = self.src.modules_linking(self.src.unit_of(path)) & self.src.modules_running(path)
        books = set()
        if slot.replace(" ", "") == "ModuleFrame().helpFile":
            for p, t in self.src.texts.items():
                if self.src.module_of(p) in modules:
                    books.update(re.findall(NAMED[3], t))
        for p, t in self.src.texts.items():
            if self.src.module_of(p) not in modules:
                continue
            forms = [re.escape(func) + r"\(\s*\)"]
            forms += [r"\b" + ref + r"\b" for ref in re.findall(r"&\s*(\w+)\s*=\s*" + func + r"\(\s*\)\s*;", t)]
            if field:
                forms = [f + r"\s*\.\s*" + field + r"\b" for f in forms]
            for form in forms:
                for n in re.finditer(r"SetSystemHelpName\(\s*([^;]*?)\s*,\s*" + form + r"\s*,", t):
                    books |= self.name_values(n.group(1), p)
                for n in re.finditer(r"PageModuleStart\(\s*\"[^\"]*\"\s*,\s*\"([\w-]+)\"\s*,\s*" + form, t):
                    books.add(n.group(1))
                for n in re.finditer(r"\b(memcpy|memmove|strcpy|strncpy|snprintf)\s*\(\s*" + form + r"\s*,", t):
                    args, _ = arguments(t, t.index("(", n.start()))
                    source = args[3] if n.group(1) == "snprintf" and len(args) > 3 else args[1] if len(args) > 1 else ""
                    got = self.file_books(source, p, t, n.start()) if source else set()
                    books |= got
        self.slot_cache[key] = books
        return books

    def run_books(self, expr):
        """The book of a run's help file ("StationBusRun().helpFile") that a module's start
        fills in through a reference to the run: PageModuleStart(folder, "<book>",
        run.helpFile, ...) after "... run = StationBusRun();"."""
        m = re.fullmatch(r"(\w+)\(\)\s*\.\s*(\w+)", expr)
        if not m:
            return {ANY}
        books = set()
        for p, t in self.src.texts.items():
            for ref in re.finditer(r"&\s*(\w+)\s*=\s*" + m.group(1) + r"\(\)\s*;", t):
                start = r"PageModuleStart\(\s*\"[^\"]*\"\s*,\s*\"([\w-]+)\"\s*,\s*" + ref.group(1) + r"\s*\.\s*" + m.group(2) + r"\b"
                books.update(re.findall(start, t[ref.end():]))
        return books or {ANY}

    def module_book(self, path):
        module = self.src.module_of(path)
        if not module:
            # A shared library's call of the running module's help.
            return self.slot_books("ModuleFrame().helpFile", path) or {ANY}
        books = self.module_books.get(module)
        if not books and module:
            books = set()
            for p, text in self.src.texts.items():
                if p.startswith(module + os.sep):
                    for pattern in NAMED:
                        books.update(re.findall(pattern, text))
        return set(books) if books and len(books) == 1 else {ANY}

    # ---- topics
    def constant(self, name, path):
        texts = [(path, self.src.texts[path])] + self.src.folder_texts(path)
        for p, text in texts:
            m = re.search(r"#define\s+" + name + r"\s+\(?\s*(\d+)", text) or \
                re.search(r"\b" + name + r"\s*(?:\{\s*(\d+)\s*\}|=\s*(\d+)\s*[;,}\n])", text)
            if m:
                return {int(next(g for g in m.groups() if g))}
        # An enumerator counting on from the one before it.
        for p, text in texts:
            for body in re.findall(r"\benum\b[^{;]*\{([^}]*)\}", text):
                value = -1
                for item in split_top(body, ","):
                    item = item.strip()
                    if not item:
                        continue
                    n = re.fullmatch(r"(\w+)\s*(?:=\s*(\d+))?", item)
                    if not n:
                        break
                    value = int(n.group(2)) if n.group(2) else value + 1
                    if n.group(1) == name:
                        return {value}
        return None

    def kept_values(self, name, path, text):
        """The topics a variable of the file keeps (a dialog's topic set where it opens):
        its first value and every value the file gives it."""
        if not re.search(r"^(?:static\s+)?(?:int32_t|int)\s+" + name + r"\s*=", text, re.M):
            return None
        values = set()
        for m in re.finditer(r"\b" + name + r"\s*=(?!=)\s*([^;]+);", text):
            got = self.values(m.group(1), path, text, m.start())
            if not isinstance(got, set):
                return None
            values |= got
        return values or None

    def function_values(self, name, path):
        for p, text in [(path, self.src.texts[path])] + self.src.folder_texts(path):
            m = re.search(r"\b" + name + r"\([^;{)]*\)\s*(?:const\s*)?\{", text)
            if not m:
                continue
            if re.search(r"\b(?:int32_t|int)\s*&\s*$", text[max(0, m.start() - 20):m.start()]):
                # A topic kept behind a reference: every value the file gives it is one.
                values = set()
                for kept in re.finditer(r"\b" + name + r"\(\s*\)\s*=(?!=)\s*([^;]+);", text):
                    got = self.values(kept.group(1), p, text, kept.start())
                    if not isinstance(got, set):
                        return None
                    values |= got
                return values or None
            _, end = arguments(text, m.end() - 1)
            values = set()
            for ret in re.findall(r"\breturn\s+([^;]+);", text[m.end():end]):
                got = self.values(ret, p, text, m.end())
                if got is None:
                    return None
                values |= got
            return values or None
        return None

    def field_values(self, field, path):
        """The values a field takes in the rows of the tables of the file and its folder."""
        # A field copied from a field of the same name ("a.help = b.help") adds nothing.
        if (field, path) in self.reading:
            return None
        self.reading.add((field, path))
        try:
            return self.read_field(field, path)
        finally:
            self.reading.discard((field, path))

    def read_field(self, field, path):
        values = set()
        for p, text in [(path, self.src.texts[path])] + self.src.folder_texts(path):
            for m in re.finditer(r"\b" + field + r"\s*=\s*([^;=][^;]*);", text):
                got = self.values(m.group(1), p, text, m.start())
                if isinstance(got, set):
                    values |= got
            for m in re.finditer(r"\.\s*" + field + r"\s*=\s*(\d+)", text):
                values.add(int(m.group(1)))
            for struct in re.finditer(r"\bstruct\s+(\w+)\s*\{", text):
                _, end = arguments(text, struct.end() - 1)
                members = self.members(text[struct.end():end])
                if field not in members:
                    continue
                index = members.index(field)
                name = struct.group(1)
                for tp, t in [(p, text)] + [(pp, tt) for pp, tt in self.src.folder_texts(p) if pp != p]:
                    # A table of rows, or one row of its own ("const Kind kName{...}").
                    tables = [(m, None) for m in re.finditer(r"\b" + name + r"\s+\w+\s*\[\s*\w*\s*\]\s*=\s*\{", t)]
                    tables += [(m, 1) for m in re.finditer(r"\b" + name + r"\s+\w+\s*=?\s*\{", t)]
                    for table, single in tables:
                        rows, _ = arguments(t, table.end() - 1)
                        if single:
                            rows = ["{" + ", ".join(rows) + "}"]
                        for row in rows:
                            row = row.strip()
                            if row.startswith("{") and row.endswith("}"):
                                cells = split_top(row[1:-1], ",")
                                if index < len(cells):
                                    got = self.values(cells[index], tp, t, table.start())
                                    if got:
                                        values |= got
        return values or None

    @staticmethod
    def members(body):
        names = []
        for decl in body.split(";"):
            decl = re.sub(r"\{[^}]*\}|=[^,]*", "", decl).strip()
            pointer = re.search(r"\(\s*\*\s*(\w+)\s*\)\s*\(", decl)
            if pointer:
                names.append(pointer.group(1))  # a function pointer takes its row's cell
                continue
            if not decl or "(" in decl:
                continue  # a member function takes none
            for part in decl.split(","):
                m = re.search(r"(\w+)\s*(?:\[[^\]]*\])?\s*$", part.strip())
                if m:
                    names.append(m.group(1))
        return names

    def page_count(self, index, path, text, at):
        """How many pages a page index runs over, where the code counts them: the rows of
        the pages' template table, a page count constant, or the loop that makes the tabs."""
        for p, t in [(path, text)] + self.src.folder_texts(path):
            for m in re.finditer(r"\b\w*(?:Templates|Pages|Tabs|Sheets)\w*\s*\[\s*\w*\s*\]\s*=\s*\{", t):
                rows, _ = arguments(t, m.end() - 1)
                rows = [r for r in rows if r.strip()]
                if rows and all(r.strip().startswith('"') for r in rows):
                    return len(rows)
        for p, t in [(path, text)] + self.src.folder_texts(path):
            # A tab control's id (kTabs = 4100) beside the page count is no count.
            counts = [re.search(r"\bk\w*(?:Page|Tab|Sheet)\w*Count\w*\s*=\s*(\d+)", t)] + \
                [re.search(r"\bk" + name + r"\s*=\s*(\d+)", t) for name in ("Pages", "Sheets", "Tabs")]
            counts = [int(m.group(1)) for m in counts if m and int(m.group(1)) <= 100]
            if counts:
                return counts[0]
            m = re.search(r"for\s*\(\s*int\s+(\w+)\s*=\s*0\s*;\s*\1\s*<\s*(\w+)\s*;[^{]*\{[^}]*TCM_INSERTITEM", t, re.S)
            if m:
                count = self.values(m.group(2), p, t, m.start())
                if isinstance(count, set) and len(count) == 1:
                    return next(iter(count))
        return None

    def values(self, expr, path, text, at, params=()):
        """The topic numbers an expression stands for; None when it cannot be read;
        ("param", i) when it is the enclosing wrapper's i-th parameter."""
        expr = unwrap(expr)
        if re.fullmatch(r"\d+", expr):
            return {int(expr)}
        if expr in params:
            return ("param", params.index(expr))
        parts = split_top(expr, "?")
        if len(parts) == 2:
            choice = split_top(parts[1], ":")
            if len(choice) == 2:
                a = self.values(choice[0], path, text, at, params)
                b = self.values(choice[1], path, text, at, params)
                return a | b if isinstance(a, set) and isinstance(b, set) else None
        terms = [t.strip() for t in split_top(expr, "+")]
        if len(terms) > 1:
            fixed, pages = 0, None
            # A constant (a number, kName, NAME) is the base; a variable is the page index.
            bases = [self.values(t, path, text, at, params) if re.fullmatch(r"\d+|k[A-Z]\w*|[A-Z][A-Z0-9_]*", t)
                     else None for t in terms]
            base = [b for b in bases if isinstance(b, set)]
            rest = [t for t, b in zip(terms, bases) if not isinstance(b, set)]
            if not rest and all(len(b) == 1 for b in base):
                return {sum(next(iter(b)) for b in base)}  # a base and a fixed offset
            if len(rest) != 1 or not base or any(len(b) != 1 for b in base):
                return None
            fixed = sum(next(iter(b)) for b in base)
            m = re.fullmatch(r"(\w+)\(\s*\)", rest[0])
            if m and not re.search(r"(?:Page|Tab|Sheet)$", m.group(1)):
                got = self.function_values(m.group(1), path)
                if isinstance(got, set):
                    return {fixed + g for g in got}
            pages = self.page_count(rest[0], path, text, at)
            return None if pages is None else {fixed + i for i in range(pages)}
        if re.fullmatch(r"\w+", expr):
            # A local the function set just before the call.
            local = [m for m in re.finditer(r"\b(?:int32_t|int|DWORD_PTR|UINT|auto)\s+" + expr + r"\s*=\s*([^;]+);", text[:at])
                     if text[text.rfind("\n", 0, m.start()) + 1:m.start()].strip(" \t") not in ("", "static")]
            if local and not re.fullmatch(r"k[A-Z]\w*", expr) and expr not in local[-1].group(1):
                got = self.values(local[-1].group(1), path, text, local[-1].start(), params)
                if got is not None:
                    return got
            kept = self.kept_values(expr, path, text)
            if kept is not None:
                return kept
            return self.constant(expr, path)
        if re.fullmatch(r"GetWindowLongPtrA\(\s*\w+\s*,\s*GWLP_USERDATA\s*\)", expr):
            return self.opening_values(path, text, at)
        m = re.fullmatch(r"([\w:]+)\((.*)\)", expr, re.S)
        if m and balanced(m.group(2)):
            return self.function_values(m.group(1).split("::")[-1], path)
        m = re.fullmatch(r"[\w.()\->\[\]]*?(?:\.|->)(\w+)", expr)
        if m:
            return self.field_values(m.group(1), path)
        return None

    def opening_values(self, path, text, at):
        """The topics a dialog procedure keeps in its window's user data from the parameter
        its opening gives it (DialogBoxParamA(..., Proc, <topic>)): that argument of every
        opening of the procedure in the file."""
        func, _ = self.enclosing(text, at)
        if not func:
            return None
        values = set()
        for m in re.finditer(r"\b(?:DialogBoxParamA|CreateDialogParamA)\s*\(", text):
            args, _ = arguments(text, m.end() - 1)
            if len(args) == 5 and unwrap(args[3]) == func:
                got = self.values(args[4], path, text, m.start())
                if not isinstance(got, set):
                    return None
                values |= got
        return values or None

    # ---- calls
    @staticmethod
    def enclosing(text, at):
        """The parameters of the function the position is in, and its name."""
        best = None
        heads = [m for m in re.finditer(r"\b(\w+)\s*\(((?:[^;{}()]|\([^;{}()]*\))*)\)\s*(?:const\s*)?\{", text[:at])
                 if m.group(1) not in ("if", "for", "while", "switch", "catch")]
        for m in reversed(heads):
            _, end = arguments(text, m.end() - 1)
            if end > at:
                best = m
                break
        if not best:
            return None, ()
        params = []
        for param in split_top(best.group(2), ","):
            param = param.split("=")[0].strip()
            pointer = re.search(r"\(\s*\*\s*(\w+)\s*\)", param)
            name = pointer or re.search(r"(\w+)\s*(?:\[[^\]]*\])?$", param)
            if name:
                params.append(name.group(1))
        return best.group(1), tuple(params)

    def run(self):
        # name -> the wrappers of that name: (topic index, book, file, seen beyond its file).
        wrappers = {name: [(t, ("name", b) if isinstance(b, int) else b, None, True)]
                    for name, (t, b) in HELPERS.items()}
        wrappers["HtmlHelpA"] = wrappers["WinHelpA"] = [(3, ("opener", 1), None, True)]
        # A wrapper (a function passing one of its parameters on as the topic) is found in
        # every file by reading the calls of the wrappers known; each round finds the
        # wrappers of the last, until a round finds none. Two files may each have a wrapper
        # of the same name: a call goes to its own file's wrapper first.
        # A wrapper's book is read from the wrapper it calls, which a later round may find
        # to be its own file's: the rounds go on until no wrapper changes.
        for _ in range(12):
            changed = False
            for path, text in self.src.texts.items():
                for name, args, at, line, wrapper in self.call_sites(text, wrappers, path):
                    topic_at, book_at, _, _ = wrapper
                    if topic_at >= len(args):
                        continue
                    func, params = self.enclosing(text, at)
                    got = self.values(args[topic_at], path, text, at, params)
                    found = []
                    if isinstance(got, tuple) and func and func not in HELPERS:
                        found.append((func, got[1], path))
                    elif got is None:
                        found = self.kept_parameters(args[topic_at], path)
                        if found:
                            self.forwarded.add((path, line))
                    for func, index, where in found:
                        book = self.passed_book(book_at, args, params, path, text, at)
                        if where != path and isinstance(book, tuple) and book[0] == "param":
                            continue  # the book is the caller's parameter, out of the keeper's reach
                        entry = (index, book, where, self.exported(func, where))
                        entries = wrappers.setdefault(func, [])
                        own = [i for i, e in enumerate(entries) if e[2] == where]
                        if not own:
                            entries.append(entry)
                            changed = True
                        elif entries[own[0]] != entry:
                            entries[own[0]] = entry
                            changed = True
            if not changed:
                break
        self.wrappers = wrappers
        for path, text in self.src.texts.items():
            for name, args, at, line, wrapper in self.call_sites(text, wrappers, path):
                topic_at, book_at, _, _ = wrapper
                if topic_at >= len(args):
                    continue
                func, params = self.enclosing(text, at)
                got = self.values(args[topic_at], path, text, at, params)
                if got is None:
                    got = self.module_field_values(args[topic_at], path)
                if isinstance(got, tuple):
                    continue  # a wrapper's own call: its callers name the topic
                books = self.wrapper_books(book_at, args, path, text, at)
                if not books:
                    self.bookless.append((path, line))
                if got is None and (path, line) not in self.forwarded:
                    self.unread.append((path, line, unwrap(args[topic_at])))
                elif books and got is not None:
                    # A topic 0 is the code's "no topic of its own" (the call is not made).
                    got = {t for t in got if t}
                    if got:
                        self.calls.append((path, line, got, books))

    def module_field_values(self, expr, path):
        """The topics a shared library's record field takes where the modules running the
        library fill the record in ("kind.helpTopic = 319;" of a connection table kind)."""
        m = re.fullmatch(r"\w+\s*(?:\.|->)\s*(\w+)", unwrap(expr))
        if not m or self.src.module_of(path):
            return None
        modules = self.src.modules_linking(self.src.unit_of(path)) & self.src.modules_running(path)
        values = set()
        for p, t in self.src.texts.items():
            if self.src.module_of(p) in modules:
                for kept in re.finditer(r"\w(?:\.|->)\s*" + m.group(1) + r"\s*=(?!=)\s*([^;]+);", t):
                    got = self.values(kept.group(1), p, t, kept.start())
                    if not isinstance(got, set):
                        return None
                    values |= got
        return values or None

    def kept_parameters(self, expr, path):
        """The functions that keep a topic they are given in the field a help call reads
        ("q.help = help;" in a function with the parameter help): [(function, parameter
        index, file)]. Their callers name the topics."""
        m = re.fullmatch(r"[\w.()\->\[\]]*?(?:\.|->)(\w+)", unwrap(expr))
        if not m:
            return []
        keepers = []
        for p, t in [(path, self.src.texts[path])] + self.src.folder_texts(path):
            for kept in re.finditer(r"(?:\.|->)\s*" + m.group(1) + r"\s*=\s*(\w+)\s*;", t):
                func, params = self.enclosing(t, kept.start())
                if func and func not in HELPERS and kept.group(1) in params:
                    keepers.append((func, params.index(kept.group(1)), p))
        return keepers

    def passed_book(self, book_at, args, params, path, text, at):
        """The book a new wrapper opens, from the call it makes: a book of its own, or the
        book its caller gives in one of its parameters (a help file or a book's name)."""
        if not isinstance(book_at, tuple):
            return book_at
        kind, index = book_at
        if kind == "param":
            kind, index = book_at[2], book_at[1]
        if index >= len(args):
            return {ANY}
        given = unwrap(args[index])
        if given in params:
            return ("param", params.index(given), kind)
        if kind == "opener":
            # A help file the wrapper fills in from the book's name its caller gives.
            into = r"SetSystemHelpName\(\s*(\w+)\s*,\s*" + re.escape(given) + r"\s*,"
            sets = [m for m in re.finditer(into, text) if m.start() < at][-1:]
            if sets and sets[0].group(1) in params:
                return ("param", params.index(sets[0].group(1)), "name")
        return self.file_books(given, path, text, at) if kind == "opener" else self.name_values(given, path)

    def exported(self, func, path):
        """Whether a wrapper is seen beyond its file: defined in a header, or declared in a
        header of its own library or module."""
        if path.endswith(".h"):
            return True
        unit = self.src.unit_of(path)
        declared = re.compile(r"\b" + func + r"\s*\([^;{]*\)\s*(?:const\s*)?;")
        return any(p.endswith(".h") and self.src.unit_of(p) == unit and declared.search(t)
                   for p, t in self.src.texts.items())

    def reach(self, entry, path):
        """How near a wrapper is to a call in the file: 0 its own file, 1 its library or
        module, 2 a shared library's wrapper the file may call; None out of reach."""
        _, _, where, exported = entry
        if where is None or where == path:
            return 0
        if not exported:
            return None
        if self.src.unit_of(where) == self.src.unit_of(path):
            return 1
        return 2 if self.src.module_of(where) is None else None

    def wrapper_books(self, book, args, path, text, at):
        if book == MODULE:
            return self.module_book(path)
        if isinstance(book, tuple):
            kind, index = book[-1] if book[0] == "param" else book[0], book[1]
            if index >= len(args):
                return {ANY}
            return self.file_books(args[index], path, text, at) if kind == "opener" else self.name_values(args[index], path)
        if isinstance(book, set):
            return book
        return {book}

    def call_sites(self, text, wrappers, path):
        """Each call of a wrapper in the file: (name, arguments, position, line, the wrapper)."""
        chosen = {}
        for name, entries in wrappers.items():
            near = sorted((r, i) for i, r in enumerate(self.reach(e, path) for e in entries) if r is not None)
            if near:
                chosen[name] = entries[near[0][1]]
        if not chosen:
            return
        pattern = r"\b(" + "|".join(sorted(chosen, key=len, reverse=True)) + r")\s*\("
        for m in re.finditer(pattern, text):
            before = text[max(0, m.start() - 40):m.start()]
            if re.search(r"(?:void|BOOL|HWND|bool|int32_t|int|INT_PTR|LRESULT)\s+(?:\w+::)*$", before):
                continue  # the definition or declaration, not a call
            if re.search(r"(?:\.|->)\s*$", before) and m.group(1) not in HELPERS:
                continue  # another object's member of the same name
            args, _ = arguments(text, m.end() - 1)
            if args and all(re.fullmatch(r"(?:const\s+)?[\w:<>]+[\s*&]+\w+(?:\s*=.*)?", a, re.S) for a in args if a):
                continue  # a definition: every argument declares a parameter
            name = m.group(1)
            line = text.count("\n", 0, m.start()) + 1
            if name in ("HtmlHelpA", "WinHelpA"):
                if len(args) != 4 or unwrap(args[2]) not in CONTEXT_COMMANDS:
                    if len(args) == 4 and unwrap(args[1]) == '""':
                        self.bookless.append((path, line))
                    continue
            yield name, args, m.start(), line, chosen[name]


def alternatives(expr):
    """The help files a choice "a ? b : c" may give (nested choices too), else [expr]."""
    depth, ask = 0, -1
    for i, c in enumerate(expr):
        depth += c in "([{"
        depth -= c in ")]}"
        if c == "?" and depth == 0:
            ask = i
            break
    if ask < 0:
        return [expr]
    depth, i = 0, ask + 1
    while i < len(expr):
        c = expr[i]
        depth += c in "([{?"
        depth -= c in ")]}"
        if c == ":" and expr[i:i + 2] != "::" and expr[i - 1] != ":":
            if depth == 0:
                return alternatives(expr[ask + 1:i].strip()) + alternatives(expr[i + 1:].strip())
            depth -= 1  # the ":" of a nested choice
        i += 1
    return [expr]


def source_pages(folder):
    """[(book, topic, title, lines)] of the pages of the help sources, in their order."""
    pages = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        book, page = None, None
        with open(os.path.join(folder, name), encoding="utf-8") as source:
            text = source.read().split("\n")
        for raw in text:
            line = raw.rstrip("\n")
            if line.startswith("#"):
                continue
            m = re.match(r"\[([\w-]+)\]", line)
            if m:
                book, page = m.group(1), None
                pages.append((book, None, "", []))
                continue
            m = re.match(r"=\s*(\d+)\s+(.*)", line)
            if m and book:
                page = (book, int(m.group(1)), m.group(2).strip(), [])
                pages.append(page)
                continue
            if page is not None and line.strip():
                page[3].append(line.strip())
    return pages


def source_books(folder):
    """{book: set of topic numbers with a page}; every book has its contents."""
    books = {}
    for book, topic, _, _ in source_pages(folder):
        books.setdefault(book, set())
        if topic is not None:
            books[book].add(topic)
    return books


def page_faults(folder):
    """A page tells what the dialog is (a paragraph), its controls ("* " lines) and what to
    do first ("Első lépés:"), in words of its own: a page copied from another topic tells
    the designer nothing about the dialog they opened."""
    faults, seen = [], {}
    for book, topic, title, lines in source_pages(folder):
        if topic is None:
            continue
        where = "topic %d of the book '%s'" % (topic, book)
        paragraphs = [l for l in lines if not l.startswith(("* ", "Első lépés:"))]
        items = [l for l in lines if l.startswith("* ")]
        first = [l for l in lines if l.startswith("Első lépés:")]
        if not title:
            faults.append("%s has no title" % where)
        if not paragraphs:
            faults.append("%s has no paragraph saying what the dialog or command does" % where)
        if not items:
            faults.append("%s names none of the dialog's controls in \"* \" lines" % where)
        if len(first) != 1 or len(first[0]) <= len("Első lépés:") + 1:
            faults.append("%s has not one \"Első lépés:\" line saying what to do first" % where)
        text = "\n".join(lines)
        if text in seen:
            faults.append("%s has the same page text as %s" % (where, seen[text]))
        else:
            seen[text] = where
    return faults


def called_topics(census):
    """{(book, topic): [file:line, ...]}, book ANY where the code cannot tell it."""
    wanted = {}
    for path, line, topics, books in census.calls:
        for book in books:
            for topic in topics:
                wanted.setdefault((book, topic), []).append("%s:%d" % (path, line))
    return wanted


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--topics"):
        sys.exit(__doc__)
    census = Census(argv[1])
    census.run()
    # A book is named where the code names it, and where a call of a wrapper gives its name.
    named = census.named_books() | {b for _, _, _, books in census.calls for b in books} - {ANY}
    have = source_books(argv[2])
    wanted = called_topics(census)
    if len(argv) == 4:
        for (book, topic), where in sorted(wanted.items(), key=lambda kv: (kv[0][0], kv[0][1])):
            print("%s %d %s" % (book, topic, " ".join(sorted(set(where)))))
        return 0
    faults = page_faults(argv[2])
    for book in sorted(named - set(have)):
        faults.append("the book '%s' is named in the code but has no contents in the help sources" % book)
    for book in sorted(set(have) - named):
        faults.append("the help sources have a book '%s' that no code opens" % book)
    own = {t for pages in have.values() for t in pages}
    missing = []
    for (book, topic), where in sorted(wanted.items(), key=lambda kv: (kv[0][0], kv[0][1])):
        has = topic in own if book == ANY else topic in have.get(book, set())
        if not has:
            missing.append((book, topic, where))
    unwritten = {(book, int(t)) for book, topics in UNWRITTEN.items() for t in topics.split()}
    for book, topic in sorted(unwritten):
        if topic in have.get(book, set()):
            faults.append("topic %d of the book '%s' has its page now: take it off UNWRITTEN" % (topic, book))
        elif book in have and (book, topic) not in wanted:
            faults.append("topic %d of the book '%s' is called no more: take it off UNWRITTEN" % (topic, book))
    pending = [(b, t, w) for b, t, w in missing if (b, t) in unwritten and t in own]
    for book, topic, where in pending:
        print("NOTE: topic %d of the book '%s' has its page only in another book (called at %s)"
              % (topic, book, ", ".join(sorted(set(where)))))
    missing = [m for m in missing if m not in pending]
    for book, topic, where in missing:
        faults.append("topic %d of %s has no page of its own (called at %s)"
                      % (topic, "any book" if book == ANY else "the book '%s'" % book, ", ".join(sorted(set(where)))))
    for path, line, expr in census.unread:
        print("NOTE: the topic the help call at %s:%d asks for cannot be read: %s" % (path, line, expr))
    print("%d books named, %d with contents; %d topics called, %d with a page of their own, %d still only in another "
          "book; %d calls unread" % (len(named), len(named & set(have)), len(wanted), len(wanted) - len(missing) - len(pending),
                                     len(pending), len(census.unread)))
    for path, line in sorted(set(census.bookless)):
        print("NOTE: the help call at %s:%d names no help book" % (path, line))
    for fault in faults:
        print("FAIL: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
