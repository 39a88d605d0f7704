#!/usr/bin/env python3
"""Writes the help pages of the installation from the help sources.

    make_help.py <sources folder> <help folder>     writes <help folder>/<book>/*.html
    make_help.py <sources folder> --list            the pages it writes, one a line

Each book of the sources (books.txt: "[<book>] <title>", see its head) becomes a folder
of the book's name with its contents page index.html and a page <topic>.html for each
topic of its own. The pages are HTML in UTF-8 (the desktop's browser shows them; the
system's own texts stay in code page 1250), each written beside its final name and put
in its place once complete.
"""
import html
import os
import re
import sys

STYLE = ("body{font-family:'Liberation Sans',Arial,sans-serif;max-width:50em;margin:2em auto;padding:0 1em;"
         "line-height:1.45;color:#222}h1{color:#1e5aaa;font-size:1.5em;border-bottom:2px solid #1e5aaa}"
         "h2{font-size:1.1em;color:#1e5aaa}p.first{background:#eef4fc;border-left:4px solid #1e5aaa;padding:.5em 1em}"
         "footer{margin-top:3em;font-size:.85em;color:#666}")


def read_books(folder):
    books = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        current = None
        page = None
        for raw in open(os.path.join(folder, name), encoding="utf-8"):
            line = raw.rstrip("\n")
            if line.startswith("#"):
                continue
            m = re.match(r"\[([\w-]+)\]\s*(.*)", line)
            if m:
                current = {"name": m.group(1), "title": m.group(2).strip(), "lines": [], "topics": []}
                books.append(current)
                page = current
                continue
            m = re.match(r"=\s*(\d+)\s+(.*)", line)
            if m and current:
                page = {"topic": int(m.group(1)), "title": m.group(2).strip(), "lines": []}
                current["topics"].append(page)
                continue
            if page is not None and line.strip():
                page["lines"].append(line.strip())
    return books


def body(lines):
    out, items = [], []
    for line in lines + [""]:
        if line.startswith("* "):
            items.append("<li>%s</li>" % html.escape(line[2:]))
            continue
        if items:
            out.append("<ul>\n" + "\n".join(items) + "\n</ul>")
            items = []
        if not line:
            continue
        if line.startswith("Első lépés:"):
            first = line[len("Első lépés:"):].strip()
            # The step reads as a sentence of its own under its heading.
            out.append('<h2>Mit tegyen először</h2>\n<p class="first">%s</p>' % html.escape(first[:1].upper() + first[1:]))
        else:
            out.append("<p>%s</p>" % html.escape(line))
    return "\n".join(out)


def document(title, book_title, content, links):
    nav = ""
    if links:
        nav = "<h2>Témakörök</h2>\n<ul>\n" + "\n".join(links) + "\n</ul>\n"
    return ("<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
            "<style>%s</style>\n</head>\n<body>\n<h1>%s</h1>\n%s\n%s<footer>TarvoCAD VOLMARK V10.1 – %s</footer>\n"
            "</body>\n</html>\n" % (html.escape(title), STYLE, html.escape(title), content, nav, html.escape(book_title)))


def pages(books):
    for book in books:
        links = ['<li><a href="%d.html">%s</a></li>' % (t["topic"], html.escape(t["title"])) for t in book["topics"]]
        yield os.path.join(book["name"], "index.html"), document(book["title"], book["title"], body(book["lines"]), links)
        for t in book["topics"]:
            back = '<p><a href="index.html">%s – tartalom</a></p>' % html.escape(book["title"])
            yield (os.path.join(book["name"], "%d.html" % t["topic"]),
                   document(t["title"], book["title"], body(t["lines"]) + "\n" + back, []))


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    books = read_books(argv[1])
    if argv[2] == "--list":
        for path, _ in pages(books):
            print(path.replace(os.sep, "/"))
        return 0
    for path, text in pages(books):
        target = os.path.join(argv[2], path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target + ".new", "w", encoding="utf-8") as out:
            out.write(text)
        os.replace(target + ".new", target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
