#!/usr/bin/env python3
"""The texts the designer reads call things by their Hungarian words: no text of a
resource script, and no text of the sources (a literal with a blank or an accented
letter in it), glues the name of one of the system's deliverables into a word
("Monolineas", "Duvezidoési").

Usage: check_product_words.py <source root>
Prints each offending text with its file and line; exit status 1 when there is one.
"""
import pathlib
import re
import sys

# The deliverables whose names are not Hungarian or English words themselves.
NAMES = ["Wirograph", "Frontleaf", "Cablerun", "Diradar", "Monoline", "Vizazave", "Baylogic", "Duvezido",
         "Zozazevaro", "Zadodozodod", "Cableroll", "Wirochart", "Rowlister", "Vuderav", "Leafprint", "Catpicker",
         "Dbflister", "Ziradad", "Prefsmith", "Netrefresh", "Postrefresh", "Segbase", "Drawcore"]
LETTER = "A-Za-zÁÉÍÓÖŐÚÜŰáéíóöőúüű"
GLUED = re.compile("[%s]*(%s)[%s]*" % (LETTER, "|".join(NAMES), LETTER), re.IGNORECASE)
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
# Identifiers of the formats that carry a deliverable's name: kept as the files hold them.
FORMAT_TEXTS = {"<QXV Monolineas: V1.00>"}
# Source folders of the deliverables; the tests keep what they check as they please.
SOURCES = ["addons", "drawcore", "host", "modulelib", "modules", "output", "platform", "segbase", "tools",
           "volmarkmain"]


def glued_words(text):
    words = []
    for match in GLUED.finditer(text):
        word = match.group(0)
        if word.lower() != match.group(1).lower():
            words.append(word)
    return words


# A text the designer reads, not a name: it has a blank or an accented letter.
def is_text(text):
    return " " in text or any(ord(c) > 127 for c in text)


def is_path(text):
    if re.search(r"\.(ico|bmp|avi|cur|dll|Dll)$", text):
        return True
    return " " not in text and ("/" in text or "\\\\" in text)


def check(root):
    found = []
    for script in sorted((root / "resources").rglob("*.rc")):
        for number, line in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
            for text in QUOTED.findall(line):
                if is_path(text):
                    continue
                for word in glued_words(text):
                    found.append("%s:%d: %s (%s)" % (script.relative_to(root), number, word, text))
    for folder in SOURCES:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".cpp", ".h") or "tests" in source.parts:
                continue
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                if line.lstrip().startswith("//"):
                    continue
                for text in QUOTED.findall(line):
                    if text in FORMAT_TEXTS or not is_text(text):
                        continue
                    for word in glued_words(text):
                        found.append("%s:%d: %s (%s)" % (source.relative_to(root), number, word, text))
    return found


def main():
    found = check(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
