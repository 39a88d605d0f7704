#!/usr/bin/env python3
"""The help the system's code asks for, read from its sources, against the help sources.

    help_census.py <repository> <help sources folder>

A help book is named in the code by SetSystemHelpName("<name>", ...), by a helper that
takes the name (HelpTopicShow, SystemHelpShow, PageModuleStart), by a module's frame
table or a kHelpName constant, or by a function that chooses among names
(`return "<name>"` in a function whose name ends in HelpName). Every help call of the
code (HtmlHelpA, WinHelpA) opens a page of one of these books: its topic's own page, or
the book's contents when the topic has none. The census fails when a book the code
names has no contents in the help sources, or a source gives a topic page to a book
the code never names; it prints the topic numbers the code calls (the numbers it can
read) and how many of them have a page of their own.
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
]
CHOOSERS = r'\b\w*HelpName\w*\([^)]*\)\s*(?:const\s*)?\{(.*?)\n\}'
CALL = r'\b(?:HtmlHelpA|WinHelpA)\s*\([^;]*?(?:HH_HELP_CONTEXT|HELP_CONTEXT)\s*,\s*(?:static_cast<[^>]*>\()?\s*(\d+)\s*\)'


def code_files(root):
    for top in SOURCES:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d not in ("tests", "fuzz", "fixtures")]
            for name in names:
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def named_books(root):
    books = set()
    topics = set()
    for path in code_files(root):
        text = open(path, encoding="utf-8", errors="replace").read()
        for pattern in NAMED:
            books.update(re.findall(pattern, text))
        for body in re.findall(CHOOSERS, text, re.S):
            books.update(re.findall(r'"([A-Z][\w-]+)"', body))
        # A name chosen in the call, or in the variable the call takes.
        for first in re.findall(r'SetSystemHelpName\(([^,;]*(?:\?[^,;]*)?),', text):
            books.update(re.findall(r'"([A-Z][\w-]+)"', first))
            variable = first.strip()
            if re.fullmatch(r"\w+", variable):
                for value in re.findall(r"\b" + variable + r"\s*=\s*([^;]*);", text):
                    books.update(re.findall(r'"([A-Z][\w-]+)"', value))
        topics.update(int(t) for t in re.findall(CALL, text, re.S))
    return books, topics


def source_books(folder):
    """{book: set of topic numbers with a page}; every book has its contents."""
    books = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        book = None
        for line in open(os.path.join(folder, name), encoding="utf-8"):
            m = re.match(r"\[([\w-]+)\]", line)
            if m:
                book = m.group(1)
                books.setdefault(book, set())
                continue
            m = re.match(r"=\s*(\d+)\s", line)
            if m and book:
                books[book].add(int(m.group(1)))
    return books


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    named, topics = named_books(argv[1])
    have = source_books(argv[2])
    faults = []
    for book in sorted(named - set(have)):
        faults.append("the book '%s' is named in the code but has no contents in the help sources" % book)
    for book in sorted(set(have) - named):
        faults.append("the help sources have a book '%s' that no code opens" % book)
    own = {t for pages in have.values() for t in pages}
    print("%d books named, %d with contents; %d topic numbers called, %d with a page of their own"
          % (len(named), len(named & set(have)), len(topics), len(topics & own)))
    for fault in faults:
        print("FAIL: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
