#!/usr/bin/env python3
"""Fails when one deliverable holds two definitions of one record: two types of one
name, or two packed records of one layout under different names.

A file layout has one packed struct, in the header of the lowest library that reads or
writes it; a second struct over the same bytes drifts from the first (a field signed on
one side and unsigned on the other, one field under two names), and two types of one
name in one library are two definitions of which the linker keeps one at random.

The types are read from the debug information of the objects and static libraries each
deliverable compiles in (their DWARF, as readelf prints it), not from the headers: it
holds the sizes and offsets the compiler laid out, after every typedef, macro,
`#pragma pack` and nesting, and exactly the types compiled into what a deliverable
links, where a reading of headers would have to guess both. Every static library the
deliverable links counts whole, as the linker may pull any of its objects. Only the
types whose names our sources define count (the C++ library's are not ours), and none
of an anonymous namespace or local to a function, which are private to their file; the
sources tell too which records are laid out packed (`[[gnu::packed]]`, which
PackedRecordsMarked keeps on every one).

- Two types of one name: one qualified name with two layouts (size, member offsets
  and names).
- Two records of one layout: two packed records of the same size and member offsets,
  with more than half of their members of the same names (small records of a few
  integers share offsets by chance; the copies of one record keep most of its names).
- An unnamed struct of a member ("struct { ... } dataSet;" inside a packed record)
  counts under its member's name ("<record>::dataSet"): it is one more copy of the
  record it repeats, packed as the record it lies in.

Usage: check_record_layouts.py <source root> <link listing>
  The listing holds per deliverable a line "deliverable <path>", then "object <path>"
  (its own objects) and "archive <path>" (each static library it compiles in).
"""
import collections
import concurrent.futures
import os
import re
import subprocess
import sys

import product_sources
import symbol_tables

TYPES = {"DW_TAG_structure_type", "DW_TAG_class_type", "DW_TAG_union_type"}
SCOPES = TYPES | {"DW_TAG_namespace"}
# Namespace-scope types lie at most this deep below a compile unit, their members one
# deeper; what lies deeper is inside functions.
DEPTH = 6
TAG = re.compile(r"^ <(\d+)><([0-9a-f]+)>: Abbrev Number: \d+ \((\w+)\)")
ATTRIBUTE = re.compile(r"^\s+<[0-9a-f]+>\s+(DW_AT_\w+)\s*: (.*)$")
# A type defined in our sources: its key, an optional attribute, its name, then a base
# clause or the brace.
DEFINITION = re.compile(r"\b(?:struct|class|union)\s+(\[\[[^\]]*\]\]\s+)?(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{")
PACKED = "[[gnu::packed]]"


def die_value(text):
    """An attribute's value without readelf's note of where a string lies."""
    if text.startswith("(indirect") or text.startswith("(indexed"):
        return text.split("): ", 1)[1] if "): " in text else text
    return text.strip()


def dies(library):
    """The types and namespaces of a library's debug information, each with the
    enclosing scopes and the members of a type."""
    process = subprocess.Popen(["readelf", "--debug-dump=info", f"--dwarf-depth={DEPTH}", library],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               errors="replace", bufsize=1 << 20)
    stack = []  # [depth, tag, attributes]
    current = None
    found = []
    for line in process.stdout:
        if line.startswith(" <"):
            match = TAG.match(line)
            if not match:
                current = None
                continue
            depth, tag = int(match.group(1)), match.group(3)
            while stack and stack[-1][0] >= depth:
                stack.pop()
            current = {"tag": tag, "offset": int(match.group(2), 16)}
            if tag in SCOPES:
                current["members"] = []
                current["scope"] = [entry[2] for entry in stack[1:]]
                found.append(current)
            elif tag == "DW_TAG_member" and stack and stack[-1][0] == depth - 1 and stack[-1][1] in TYPES:
                stack[-1][2]["members"].append(current)
            stack.append([depth, tag, current])
            continue
        if current is None or current["tag"] not in SCOPES and current["tag"] != "DW_TAG_member":
            continue
        match = ATTRIBUTE.match(line)
        if match:
            current[match.group(1)] = die_value(match.group(2))
    if process.wait() != 0:
        raise RuntimeError(f"readelf failed on {library}")
    return found


def qualified(die):
    """The type's qualified name, or None for a type private to a file or a function."""
    parts = []
    for scope in die["scope"]:
        if scope["tag"] not in SCOPES:
            return None  # inside a function
        if "DW_AT_name" not in scope:
            return None  # an anonymous namespace or type
        parts.append(scope["DW_AT_name"])
    return "::".join(parts + [die["DW_AT_name"]])


def number(text):
    try:
        return int(text.split()[0], 0)
    except (ValueError, IndexError):
        return -1


def layout(die):
    """The size and the members (offset and name) of a type."""
    members = tuple((number(m.get("DW_AT_data_member_location", "0")), m.get("DW_AT_name", ""))
                    for m in die["members"])
    return number(die["DW_AT_byte_size"]), members


def source_type_names(root):
    """The names of the types our sources define, and of those laid out packed."""
    names, packed = set(), set()
    for path in product_sources.product_sources(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for match in DEFINITION.finditer(text):
            names.add(match.group(2))
            if match.group(1) and PACKED in match.group(1):
                packed.add(match.group(2))
    return names, packed


def reference(text):
    """The offset a reference attribute ("<0x2a>") names, or None."""
    match = re.match(r"<0x([0-9a-f]+)>", text)
    return int(match.group(1), 16) if match else None


def nested_name(die):
    """An unnamed type that is the type of a named member of a named type ("struct {
    ...} dataSet;" inside a record): the enclosing type's qualified name and the
    member's, and the enclosing type's own name, whose layout rule it follows; else
    None. Such a member is laid out as the record it copies, and a name of its own is
    all it lacks to be caught as that record's second definition."""
    if not die["scope"] or die["scope"][-1]["tag"] not in TYPES or "DW_AT_name" not in die["scope"][-1]:
        return None
    parent = die["scope"][-1]
    outer = qualified(parent)
    if outer is None:
        return None
    for member in parent["members"]:
        if reference(member.get("DW_AT_type", "")) == die["offset"] and member.get("DW_AT_name"):
            return f"{outer}::{member['DW_AT_name']}", parent["DW_AT_name"]
    return None


def library_types(library, ours):
    """{qualified name: {layout}} of the types of one library that our sources define,
    and {name: the enclosing type's name} of the unnamed types of named members among
    them."""
    names = collections.defaultdict(set)
    nested = {}
    for die in dies(library):
        if die["tag"] not in TYPES or "DW_AT_declaration" in die or "DW_AT_byte_size" not in die:
            continue
        if "DW_AT_name" in die:
            if die["DW_AT_name"] not in ours:
                continue
            name = qualified(die)
        else:
            found = nested_name(die)
            if found is None or found[1] not in ours:
                continue
            name, nested[found[0]] = found
        if name is None or name.startswith(("std::", "__gnu_cxx::")):
            continue
        names[name].add(layout(die))
    return names, nested


def findings(names, packed, nested):
    """The faults of one deliverable's types; an unnamed member type counts as packed
    when the record it lies in is."""
    faults = []
    by_layout = collections.defaultdict(set)
    for name, shapes in sorted(names.items()):
        if len(shapes) > 1 and name not in nested:
            sizes = ", ".join(f"{size} bytes with {len(members)} members" for size, members in sorted(shapes))
            faults.append((f"name {name}", f"two types named {name}: {sizes}"))
        if nested.get(name, name.rsplit("::", 1)[-1]) not in packed:
            continue
        for size, members in shapes:
            if members:
                by_layout[(size, tuple(offset for offset, _ in members))].add((name, members))
    for (size, offsets), named in sorted(by_layout.items()):
        named = sorted(named)
        for i, (first, first_members) in enumerate(named):
            for second, second_members in named[i + 1:]:
                if first == second or not one_record(first_members, second_members):
                    continue
                faults.append((f"layout {first} {second}",
                               f"one packed layout of {size} bytes and {len(offsets)} fields under two names: "
                               f"{first}, {second}"))
    return faults


def one_record(first, second):
    """Two member lists of one size and offsets describe one record when more than half
    of the fields have the same name: small records of a few integers otherwise share
    offsets by chance."""
    same = sum(1 for (_, a), (_, b) in zip(first, second) if a == b)
    return 2 * same > len(first)


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    root = os.path.realpath(argv[1])
    deliverables = symbol_tables.read_link_listing(argv[2])
    if not deliverables:
        print("no deliverables listed in " + argv[2])
        return 2
    ours, packed = source_type_names(root)
    inputs = sorted({p for _, paths in deliverables for p in paths})
    # Each object and library is read once, by a process of its own at a time: the
    # parse is the long part of the check.
    with concurrent.futures.ProcessPoolExecutor(min(4, os.cpu_count() or 1)) as pool:
        types = dict(zip(inputs, pool.map(library_types, inputs, [ours] * len(inputs))))
    failures = 0
    for deliverable, paths in deliverables:
        names, nested = collections.defaultdict(set), {}
        for path in set(paths):
            found, inside = types[path]
            for name, shapes in found.items():
                names[name] |= shapes
            nested.update(inside)
        faults = [text for _, text in findings(names, packed, nested)]
        if faults:
            failures += 1
            print(f"{os.path.basename(deliverable)}:")
            for fault in faults:
                print("    " + fault)
    if failures:
        print(f"{failures} of {len(deliverables)} deliverables hold a record twice")
        return 1
    print(f"{len(deliverables)} deliverables, each record defined once in each")
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv))
