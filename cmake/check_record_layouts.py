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
  and names), or two packed types of one name in different namespaces.
- Two records of one layout: two packed records of the same size whose members have
  the same types at the same offsets, whatever their names (a typedef counts as its
  type, an array as its element and bounds, an embedded record as its own layout), or
  of the same size and member offsets with more than half of their members of the
  same names (a copy whose field turned unsigned is still a copy).
- An unnamed struct of a member ("struct { ... } dataSet;" inside a packed record)
  counts under its member's name ("<record>::dataSet"): it is one more copy of the
  record it repeats, packed as the record it lies in.

Two formats may share a layout by chance (two pairs of int32 of different meaning):
cmake/record_layout_coincidences.txt names each such pair with why, and a pair of it
that no longer meets in any deliverable fails the check, so that the list only shrinks.

Usage: check_record_layouts.py <source root> <link listing> [<coincidences file>]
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
# The layouts that two different formats share by chance, each with why.
COINCIDENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "record_layout_coincidences.txt")
TAG = re.compile(r"^ <(\d+)><([0-9a-f]+)>: Abbrev Number: \d+ \((\w+)\)")
ATTRIBUTE = re.compile(r"^\s+<[0-9a-f]+>\s+(DW_AT_\w+)\s*: (.*)$")
# A type defined in our sources: its key, an optional attribute, its name, then a base
# clause or the brace.
DEFINITION = re.compile(r"\b(?:struct|class|union)\s+(\[\[[^\]]*\]\]\s+)?(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{")
PACKED = "[[gnu::packed]]"
# The dies whose attributes are kept: the scopes, the members and what a member's type
# is made of.
KEPT = SCOPES | {"DW_TAG_member", "DW_TAG_typedef", "DW_TAG_const_type", "DW_TAG_volatile_type",
                 "DW_TAG_atomic_type", "DW_TAG_base_type", "DW_TAG_pointer_type", "DW_TAG_reference_type",
                 "DW_TAG_rvalue_reference_type", "DW_TAG_enumeration_type", "DW_TAG_array_type",
                 "DW_TAG_subrange_type"}


def die_value(text):
    """An attribute's value without readelf's note of where a string lies."""
    if text.startswith("(indirect") or text.startswith("(indexed"):
        return text.split("): ", 1)[1] if "): " in text else text
    return text.strip()


def dies(library):
    """The types and namespaces of a library's debug information, each with the
    enclosing scopes and the members of a type, each member with the shape of its type
    ("sig")."""
    process = subprocess.Popen(["readelf", "--debug-dump=info", f"--dwarf-depth={DEPTH}", library],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               errors="replace", bufsize=1 << 20)
    stack = []  # [depth, tag, attributes]
    current = None
    found = []
    # The dies of one object (an archive's member at a time), by offset: references
    # count within it.
    table = {}
    members = []

    def resolve():
        shapes = {}
        for member in members:
            member["sig"] = shape(table, reference(member.get("DW_AT_type", "")), shapes, 0)
            if "DW_AT_bit_size" in member:
                member["sig"] += ":%s@%s" % (member["DW_AT_bit_size"],
                                             member.get("DW_AT_data_bit_offset", member.get("DW_AT_bit_offset", "")))
        table.clear()
        members.clear()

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
            table[current["offset"]] = current
            if tag in SCOPES:
                current["members"] = []
                current["scope"] = [entry[2] for entry in stack[1:]]
                found.append(current)
            elif tag == "DW_TAG_member" and stack and stack[-1][0] == depth - 1 and stack[-1][1] in TYPES:
                stack[-1][2]["members"].append(current)
                members.append(current)
            elif tag == "DW_TAG_subrange_type" and stack and stack[-1][0] == depth - 1 and \
                    stack[-1][1] == "DW_TAG_array_type":
                stack[-1][2].setdefault("bounds", []).append(current)
            stack.append([depth, tag, current])
            continue
        if line.startswith("File: "):
            resolve()
            stack, current = [], None
            continue
        if current is None or current["tag"] not in KEPT:
            continue
        match = ATTRIBUTE.match(line)
        if match:
            current[match.group(1)] = die_value(match.group(2))
    resolve()
    if process.wait() != 0:
        raise RuntimeError(f"readelf failed on {library}")
    return found


def shape(table, offset, shapes, depth):
    """What a member's type is made of, names left out but those of the basic types: a
    typedef stands for its type, an array for its element's shape and its bounds, a
    record or union for its size and its members' offsets and shapes."""
    if offset is None:
        return "void"
    if offset in shapes:
        return shapes[offset]
    die = table.get(offset)
    if die is None or depth > 12:
        return "?"
    tag = die["tag"]
    inner = reference(die.get("DW_AT_type", ""))
    if tag in ("DW_TAG_typedef", "DW_TAG_const_type", "DW_TAG_volatile_type", "DW_TAG_atomic_type"):
        text = shape(table, inner, shapes, depth + 1)
    elif tag == "DW_TAG_base_type":
        text = die.get("DW_AT_name", "?")
    elif tag in ("DW_TAG_pointer_type", "DW_TAG_reference_type", "DW_TAG_rvalue_reference_type"):
        text = "pointer"
    elif tag == "DW_TAG_enumeration_type":
        text = "enum %s" % (shape(table, inner, shapes, depth + 1) if inner is not None else die.get("DW_AT_byte_size"))
    elif tag == "DW_TAG_array_type":
        bounds = []
        for bound in die.get("bounds", []):
            if "DW_AT_count" in bound:
                bounds.append(str(number(bound["DW_AT_count"])))
            elif "DW_AT_upper_bound" in bound:
                bounds.append(str(number(bound["DW_AT_upper_bound"]) + 1))
            else:
                bounds.append("")
        text = "%s[%s]" % (shape(table, inner, shapes, depth + 1), "][".join(bounds))
    elif tag in TYPES:
        fields = ",".join("%d:%s" % (number(m.get("DW_AT_data_member_location", "0")),
                                     shape(table, reference(m.get("DW_AT_type", "")), shapes, depth + 1))
                          for m in die.get("members", []))
        text = "{%s|%s}" % (die.get("DW_AT_byte_size", "?"), fields)
    else:
        text = tag
    shapes[offset] = text
    return text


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
    """The size and the members (offset, name and the shape of its type) of a type."""
    members = tuple((number(m.get("DW_AT_data_member_location", "0")), m.get("DW_AT_name", ""), m.get("sig", "?"))
                    for m in die["members"])
    return number(die["DW_AT_byte_size"]), members


def named_layout(shape_of):
    """A layout by its offsets and names alone."""
    size, members = shape_of
    return size, tuple((offset, name) for offset, name, _ in members)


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
    """The faults of one deliverable's types, each with the names it holds; an unnamed
    member type counts as packed when the record it lies in is."""
    faults = []
    by_layout = collections.defaultdict(set)
    by_shape = collections.defaultdict(set)
    by_short_name = collections.defaultdict(set)
    for name, shapes in sorted(names.items()):
        named_shapes = {named_layout(shape_of) for shape_of in shapes}
        if len(named_shapes) > 1 and name not in nested:
            sizes = ", ".join(f"{size} bytes with {len(members)} members" for size, members in sorted(named_shapes))
            faults.append(((name,), f"two types named {name}: {sizes}"))
        if nested.get(name, name.rsplit("::", 1)[-1]) not in packed:
            continue
        if name not in nested:
            by_short_name[name.rsplit("::", 1)[-1]].add(name)
        for size, members in shapes:
            if members:
                by_layout[(size, tuple(offset for offset, _, _ in members))].add(
                    (name, tuple((offset, member) for offset, member, _ in members)))
                by_shape[(size, tuple((offset, sig) for offset, _, sig in members))].add(name)
    for short, qualified_names in sorted(by_short_name.items()):
        if len(qualified_names) > 1:
            faults.append((tuple(sorted(qualified_names)),
                           f"two packed types named {short}: {', '.join(sorted(qualified_names))}"))
    pairs = set()
    for (size, offsets), named in sorted(by_layout.items()):
        named = sorted(named)
        for i, (first, first_members) in enumerate(named):
            for second, second_members in named[i + 1:]:
                if first != second and one_record(first_members, second_members):
                    pairs.add((size, len(offsets), first, second))
    for (size, members), named in sorted(by_shape.items()):
        named = sorted(named)
        for i, first in enumerate(named):
            for second in named[i + 1:]:
                pairs.add((size, len(members), first, second))
    for size, count, first, second in sorted(pairs):
        faults.append(((first, second), f"one packed layout of {size} bytes and {count} fields under two names: "
                                        f"{first}, {second}"))
    return faults


def one_record(first, second):
    """Two member lists of one size and offsets describe one record when more than half
    of the fields have the same name, whatever their types (a copy whose field turned
    unsigned is still a copy)."""
    same = sum(1 for (_, a), (_, b) in zip(first, second) if a == b)
    return 2 * same > len(first)


def read_coincidences(path):
    """{frozenset of two names: the reason} of the list of layouts that two formats share
    by chance; a line is "<name> <name> -- <why>", "#" starts a comment."""
    known, bad = {}, []
    if not os.path.exists(path):
        return known, bad
    with open(path, encoding="utf-8") as f:
        for number_, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            pair, _, why = line.partition(" -- ")
            names = pair.split()
            if len(names) != 2 or not why.strip():
                bad.append(f"{os.path.basename(path)}:{number_}: not \"<name> <name> -- <why>\"")
                continue
            known[frozenset(names)] = why.strip()
    return known, bad


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__)
        return 2
    root = os.path.realpath(argv[1])
    deliverables = symbol_tables.read_link_listing(argv[2])
    if not deliverables:
        print("no deliverables listed in " + argv[2])
        return 2
    coincidences = argv[3] if len(argv) == 4 else COINCIDENCES
    known, bad = read_coincidences(coincidences)
    ours, packed = source_type_names(root)
    inputs = sorted({p for _, paths in deliverables for p in paths})
    # Each object and library is read once, by a process of its own at a time: the
    # parse is the long part of the check.
    with concurrent.futures.ProcessPoolExecutor(min(4, os.cpu_count() or 1)) as pool:
        types = dict(zip(inputs, pool.map(library_types, inputs, [ours] * len(inputs))))
    failures = 0
    used = set()
    for deliverable, paths in deliverables:
        names, nested = collections.defaultdict(set), {}
        for path in set(paths):
            found, inside = types[path]
            for name, shapes in found.items():
                names[name] |= shapes
            nested.update(inside)
        faults = []
        for held, text in findings(names, packed, nested):
            if len(held) == 2 and frozenset(held) in known:
                used.add(frozenset(held))
                continue
            faults.append(text)
        if faults:
            failures += 1
            print(f"{os.path.basename(deliverable)}:")
            for fault in faults:
                print("    " + fault)
    for line in bad:
        print(line)
    stale = [" ".join(sorted(pair)) for pair in known if pair not in used]
    for pair in sorted(stale):
        print(f"{os.path.basename(coincidences)}: {pair} no longer meet: take the line out")
    if failures:
        print(f"{failures} of {len(deliverables)} deliverables hold a record twice")
    if failures or bad or stale:
        return 1
    print(f"{len(deliverables)} deliverables, each record defined once in each")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
