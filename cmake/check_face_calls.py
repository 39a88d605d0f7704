#!/usr/bin/env python3
"""A call across deliverables by name takes its types from the callee's face: no product
source gives what GetProcAddress (or dlsym) returns a function-pointer type of its own.

The faces are the headers under an include/ folder of the tree; their entries are the
names they declare extern "C" (TARVO_EXPORT says it too), their types every typedef and
using they give. A product source (tests left out) fails

- where it casts an address that GetProcAddress or dlsym returned to a type that does
  not come from a face: a function-pointer type of its own (a typedef or a using of the
  form R (*)(...)) in the source or in a product header it includes, however many
  statements lie between the look-up and the cast, or one written in place. The address
  is a call of GetProcAddress or dlsym, a variable, member or parameter declared
  FARPROC (or auto / void* from such a call), or a call of a function that returns
  FARPROC. A function template that casts such an address to its own template
  parameter passes the check on to its callers: the type each gives it is checked
  the same way;
- where one statement names an entry of a face as a text ("SetSzimbol") and also names
  a function-pointer type of its own, or writes one in place.

A type derived from the face passes: decltype(&SetSzimbol) of a face's entry, a type
the face gives, and an alias of one of them or a pointer to one.

Usage: check_face_calls.py <source root>
Prints each offending statement with its file and line; exit status 1 when there is one.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from product_sources import product_sources  # noqa: E402

FACE_ENTRY = re.compile(r'(?:extern\s+"C"|\bTARVO_EXPORT\b)[^;{()]*?\b([A-Za-z_]\w*)\s*\(')
# A comment, a string or a character literal: the one that starts first wins, so that
# "//" inside a text is no comment and a quote inside a comment no text.
LEXEME = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
# typedef R (CALLBACK *Name)(...);  using Name = R (*)(...);  and the aliases of other types.
TYPEDEF = re.compile(r"\btypedef\b([^;{}]*);")
USING = re.compile(r"\busing\s+([A-Za-z_]\w*)\s*=\s*([^;{}]*);")
POINTER_DECLARATOR = re.compile(r"\(\s*(?:[A-Z_]+\s*)?\*\s*([A-Za-z_]\w*)?\s*\)\s*\(")
IN_PLACE = re.compile(r"\(\s*(?:[A-Z_]+\s*)?\*\s*\)\s*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TEXT = re.compile(r'"([A-Za-z_]\w*)"')
WORD = re.compile(r"[A-Za-z_]\w*")
# Where an address comes from: the look-ups themselves, and the names declared to hold one.
LOOKUP = re.compile(r"\b(?:GetProcAddress|dlsym)\s*\(")
HOLDER = re.compile(r"\bFARPROC\s*(?:\*\s*)?(?:const\s+)?([A-Za-z_]\w*)")
HELD = re.compile(r"\b(?:auto|void\s*\*)\s*(?:const\s+)?([A-Za-z_]\w*)\s*=\s*(?:GetProcAddress|dlsym)\s*\(")
CAST = re.compile(r"\b(?:reinterpret_cast|std::bit_cast|bit_cast)\s*<")
TEMPLATE = re.compile(r"\btemplate\s*<")
# Words of a type that say nothing of where it comes from.
TYPE_WORDS = {"const", "volatile", "std", "typename", "struct", "class", "enum", "union"}
SKIPPED = {"tests", "build", ".git", "bench", "third_party", "fuzz", "sanitizer"}


def is_face(path):
    return os.sep + "include" + os.sep in path


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def blank(text, strings):
    """Comments replaced by as many newlines as they held, so that lines and offsets
    still count; with strings, the texts' letters blanked as well."""
    def replace(m):
        lexeme = m.group(0)
        if lexeme.startswith("/"):
            return "".join(ch if ch == "\n" else " " for ch in lexeme)
        if not strings:
            return lexeme
        return lexeme[0] + " " * (len(lexeme) - 2) + lexeme[-1]
    return LEXEME.sub(replace, text)


def statements(text):
    """Each statement with the line it starts on: text between ;, { and }."""
    start, line = 0, 1
    for i, ch in enumerate(text):
        if ch in ";{}":
            chunk = text[start:i]
            yield line + chunk[: len(chunk) - len(chunk.lstrip())].count("\n"), chunk
            line += chunk.count("\n")
            start = i + 1


def closing(text, start, opening, close):
    """The index of the bracket that closes the one just before start, or len(text)."""
    depth = 1
    for i in range(start, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == close:
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def top_level_split(text):
    """The arguments of a template argument list, split at its own commas."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return [p.strip() for p in parts]


def aliases(text):
    """{name: [the type it stands for]} of the typedefs and usings of a text. A typedef
    of a function or a pointer to one stands for its own signature (None)."""
    found = {}
    for m in TYPEDEF.finditer(text):
        body = " ".join(m.group(1).split())
        declarator = POINTER_DECLARATOR.search(body)
        if declarator and declarator.group(1):
            found.setdefault(declarator.group(1), []).append(None)
            continue
        function = re.search(r"\b([A-Za-z_]\w*)\s*\([^()]*\)\s*$", body)
        if function:
            found.setdefault(function.group(1), []).append(None)
            continue
        names = WORD.findall(body)
        if names:
            found.setdefault(names[-1], []).append(body[: body.rfind(names[-1])].strip())
    for m in USING.finditer(text):
        found.setdefault(m.group(1), []).append(" ".join(m.group(2).split()))
    return found


def without_decltypes(text):
    """The type text with each decltype(...) taken out, and the words inside them."""
    rest, inside = "", []
    i = 0
    while True:
        m = re.compile(r"\bdecltype\s*\(").search(text, i)
        if not m:
            return rest + text[i:], inside
        end = closing(text, m.end(), "(", ")")
        rest += text[i:m.start()] + " "
        inside.append(text[m.end():end])
        i = end + 1


class Scope:
    """What one product source sees: the faces' entries and types, and the aliases of
    its own text and of the product headers it includes."""

    def __init__(self, entries, face_types, own):
        self.entries, self.face_types, self.own = entries, face_types, own

    def foreign(self, type_text, depth=0):
        """None when the type comes from a face; else what makes it the source's own."""
        rest, inside = without_decltypes(type_text)
        for expression in inside:
            words = WORD.findall(expression)
            if not any(w in self.entries for w in words):
                return "decltype(%s), not of a face's entry" % expression.strip()
        if "(" in rest:
            return "a function-pointer type written in place"
        words = [w for w in WORD.findall(rest) if w not in TYPE_WORDS]
        if not words:
            return None if inside else "a type of no name"
        name = words[-1]
        if name in self.own and depth < 8:
            for meaning in self.own[name]:
                if meaning is None or self.foreign(meaning, depth + 1):
                    return name
            return None
        if name in self.face_types:
            return None
        return name


def include_closure(path, texts, headers, memo):
    """The product headers a source includes, directly or through other headers;
    headers maps a file name to the headers of that name."""
    if path in memo:
        return memo[path]
    memo[path] = set()
    found = set()
    for name in INCLUDE.findall(texts[path]):
        suffix = os.sep + os.path.normpath(name)
        for header in headers.get(os.path.basename(name), ()):
            if header.endswith(suffix):
                found.add(header)
                found |= include_closure(header, texts, headers, memo)
    memo[path] = found
    return found


def template_spans(text):
    """(start, end, function name, [template parameters]) of each function template."""
    spans = []
    for m in TEMPLATE.finditer(text):
        end = closing(text, m.end(), "<", ">")
        parameters = re.findall(r"\b(?:typename|class)\s+([A-Za-z_]\w*)", text[m.end():end])
        head = re.match(r"[^;{}]*?\b([A-Za-z_]\w*)\s*\(", text[end + 1:])
        brace = text.find("{", end)
        if not head or brace < 0 or ";" in text[end + 1:brace]:
            continue
        spans.append((brace, closing(text, brace + 1, "{", "}"), head.group(1), parameters))
    return spans


def address_casts(text, holders, is_type):
    """(offset, type text) of each cast of a looked-up address; is_type tells a name
    of a type from a word in parentheses that only looks like a C cast's."""
    found = []
    for m in CAST.finditer(text):
        end = closing(text, m.end(), "<", ">")
        after = re.match(r"\s*\(", text[end + 1:])
        if not after:
            continue
        open_at = end + 1 + after.end()
        operand = text[open_at:closing(text, open_at, "(", ")")]
        if LOOKUP.search(operand) or set(WORD.findall(operand)) & holders:
            found.append((m.start(), text[m.end():end]))
    # A C cast: a parenthesised type with a pointer or a known type, then the address.
    for m in re.finditer(r"\(([^()]*(?:\([^()]*\)[^()]*)*)\)\s*(?:\(\s*)?([A-Za-z_]\w*)\s*(\(|[^\w(=]|$)",
                         text):
        operand = m.group(2)
        if not is_type(m.group(1)):
            continue
        if operand in ("GetProcAddress", "dlsym") and m.group(3) == "(" or operand in holders and m.group(3) != "(":
            found.append((m.start(), m.group(1)))
    return found


def writes_signature(meaning):
    """An alias's meaning that is a function type or a pointer to one of its own."""
    return meaning is None or "(" in without_decltypes(meaning)[0]


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def type_test(own, face_types):
    """Whether the text in a C cast's parentheses is a type: a pointer, a decltype or
    the name of a known type."""
    def is_type(text):
        words = [w for w in WORD.findall(text) if w not in TYPE_WORDS]
        return "*" in text or "decltype" in words or len(words) == 1 and (words[0] in own or words[0] in face_types)
    return is_type


def check(root):
    sources = sorted(product_sources(root, SKIPPED))
    texts = {path: blank(read(path), strings=False) for path in sources}
    entries, face_types = set(), set()
    for path, text in texts.items():
        if is_face(path):
            entries.update(FACE_ENTRY.findall(text))
            face_types.update(aliases(text))
    headers = {}
    for p in texts:
        if p.endswith((".h", ".hpp")) and not is_face(p):
            headers.setdefault(os.path.basename(p), []).append(p)
    memo = {}
    bare = {path: blank(texts[path], strings=True) for path in texts}
    # The function templates that cast an address to a parameter of theirs: {name:
    # (file, index of the parameter)}.
    binders = []
    seen = {}
    declared = {}  # per file: the names holding an address, the aliases
    for path in texts:
        if is_face(path):
            continue
        visible = [path] + sorted(include_closure(path, texts, headers, memo))
        holders, own = set(), {}
        for other in visible:
            if other not in declared:
                declared[other] = (set(HOLDER.findall(bare[other])) | set(HELD.findall(bare[other])),
                                   aliases(bare[other]))
            holders |= declared[other][0]
            for name, meanings in declared[other][1].items():
                own.setdefault(name, []).extend(meanings)
        seen[path] = (visible, holders, own)
        casts = address_casts(bare[path], holders, type_test(own, face_types))
        for offset, type_text in casts:
            for start, end, name, parameters in template_spans(bare[path]):
                if start < offset < end and type_text.strip() in parameters:
                    binders.append((name, path, parameters.index(type_text.strip())))
    found = []
    for path, text in texts.items():
        if is_face(path):
            continue
        visible, holders, own = seen[path]
        scope = Scope(entries, face_types, own)
        where = os.path.relpath(path, root)
        spans = template_spans(bare[path])
        for offset, type_text in address_casts(bare[path], holders, type_test(own, face_types)):
            if any(start < offset < end and type_text.strip() in parameters
                   for start, end, _, parameters in spans):
                continue
            what = scope.foreign(type_text)
            if what:
                found.append("%s:%d: an address from GetProcAddress cast to %s, not to its face's declaration" %
                             (where, line_of(bare[path], offset), what))
        for name, home, index in binders:
            if home not in visible:
                continue
            for m in re.finditer(r"\b%s\s*<" % re.escape(name), bare[path]):
                arguments = top_level_split(bare[path][m.end():closing(bare[path], m.end(), "<", ">")])
                if index >= len(arguments):
                    continue
                what = scope.foreign(arguments[index])
                if what:
                    found.append("%s:%d: an address from GetProcAddress cast by %s to %s, not to its face's declaration"
                                 % (where, line_of(bare[path], m.start()), name, what))
        signatures = {name for name, meanings in own.items() if any(map(writes_signature, meanings))}
        for line, statement in statements(text):
            named = [n for n in TEXT.findall(statement) if n in entries]
            if not named:
                continue
            words = set(WORD.findall(statement))
            mine = sorted(words & signatures)
            if mine or IN_PLACE.search(statement):
                what = mine[0] if mine else "a function-pointer type written in place"
                found.append("%s:%d: %s bound by its own type %s, not by its face's declaration" %
                             (where, line, named[0], what))
    return sorted(set(found))


def main():
    found = check(sys.argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
