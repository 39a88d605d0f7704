#!/usr/bin/env python3
"""Writes settings_pages.rc beside this script: the settings sheet of the cable list
tables ("GeneralasBeallitBox", its tab control 1651) and its eleven pages, each a child
dialog of rows. A real-valued row is a label, its edit and the edit's up (id + 100) and
down (id + 200) buttons; a column row is the column's switch with its width and inset
edits; the other rows are check boxes, radio buttons and the attribute buttons.
The output is the same at every run; run it again after a change here and commit the
file with the script.

    python3 make_settings_pages.py
    python3 make_settings_pages.py --check     (fails when the file differs)"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "settings_pages.rc"
WIDTH = 300


def real(label, id_):
    return ("real", label, id_)


def check(label, id_):
    return ("check", label, id_)


def radio(label, id_, group=False):
    return ("radio", label, id_, group)


def text(label, id_):
    return ("button", label + " szöveg...", id_)


def line(label, id_):
    return ("button", label + " vonal...", id_)


def column(label, first, switch=True):
    """A column: its switch (or a box shown ticked) and its width and inset."""
    return ("column", label, first, switch)


def summary(name, head, data, own):
    return [line("Fejléc", 32101), real("Fejléc magassága:", 32102), line("Adatsor", 32103),
            real("Adatsor magassága:", 32104), column("Típus", 32105, False), column("Szerkezet", 32108, False),
            column(name, 32111, False), check(own, 32114)]


PAGES = [
    ("KabelLapBeallitBox", [
        radio("Elforgatott táblázat (90°)", 32101, True), radio("Vízszintes táblázat", 32102),
        radio("Szöveg iránya +90°", 32103, True), radio("Szöveg iránya -90°, a lap jobb szélétől", 32104),
        radio("Egy táblázatoszlop egy lapon", 32105, True), radio("Két táblázatoszlop egy lapon", 32106)]),
    ("KabelKozosBeallitBox", [
        check("A kábellista frissítése a projektből generálás előtt", 32101), real("Távolság a cím alatt:", 32103),
        text("Táblázatcím", 32102), text("Mezőnév", 32104), text("Helyazonosító", 32105), text("Helynév", 32106),
        text("Kábel sorszám", 32107), text("Kábel azonosító", 32108), text("Adat", 32109),
        line("Elválasztó", 32110)]),
    ("CablerunekBeallitBox_I", [
        line("Helykeret", 32101), check("Mezőnév minden kábelvég helyénél", 32102),
        real("Sortávolság növelése:", 32103), real("Helykeret szélessége:", 32104),
        real("Helykeret magassága:", 32105), real("Mezőnév X:", 32106), real("Mezőnév Y:", 32107),
        check("Helyazonosító a mezőnév sorában", 32108), real("Helyazonosító X:", 32109),
        real("Helyazonosító Y:", 32110), check("Helynév", 32111), real("Helynév X:", 32112),
        real("Helynév Y:", 32113), line("Kapcsolat", 32114), real("Kapcsolati vonal hossza:", 32115),
        line("Irányjelző nyíl", 32116)]),
    ("CablerunekBeallitBox_II", [
        line("Kábel ellipszis és azonosító keret", 32101), real("Azonosító cella magassága:", 32102),
        check("Kábel sorszám ellipszisben", 32103), real("Ellipszis sugara X:", 32104),
        real("Ellipszis sugara Y:", 32105), column("Azonosító", 32106), line("Adatcella", 32109),
        real("Adatcella magassága:", 32110), column("Törés", 32111), column("Típus", 32114),
        column("Szerkezet", 32117), column("Hossz", 32120), column("Megjegyzés", 32123)]),
    ("KabelListaBeallitBox_I", [
        line("Fejléc", 32101), real("Fejléc magassága:", 32102), line("Adatsor", 32103),
        real("Adatsor magassága:", 32104), column("Sorszám a listában", 32105), column("Kábel sorszám", 32108),
        column("Azonosító", 32111, False), column("Mező", 32114, False), column("Hely", 32117, False),
        column("Helynév", 32120), check("Mezők közötti kábeleknél mező és hely egy cellában", 32123)]),
    ("KabelListaBeallitBox_II", [
        column("Törés", 32101), column("Típus", 32104), column("Szerkezet", 32107), column("Hossz", 32110),
        column("Elnevezés", 32113), check("Mezők közötti kábelek új lapon", 32116)]),
    ("KabelSzummaBeallitBox", summary("Hossz", "KabelSzumHeadLine", "KabelSzumAdatLine",
                                      "Szükséges kábelmennyiség új lapon")),
    ("KabelVegBeallitBox", summary("Darab", "KabelEndsHeadLine", "KabelEndsAdatLine", "Kábelvégek új lapon")),
    ("OpticalCablesBox", [
        check("Csak optikai kábelek", 32101), check("Optikai kábelek külön listában", 32102),
        check("Patch kábelek külön listában", 32103), ("ticks",), real("Készülék cella szélessége:", 32110),
        real("Készülék szöveg beljebb:", 32111), real("Csatlakozó cella szélessége:", 32112),
        real("Csatlakozó szöveg beljebb:", 32113), check("Csatlakozó leírás", 32414),
        real("Csatlakozó leírás szélessége:", 32114), real("Csatlakozó leírás beljebb:", 32115),
        real("Rx/Tx cella szélessége:", 32116)]),
    ("KabelTartalomBox", [
        check("Automatikus lapcím a lap mentésekor", 32101), check("Lapcímek újragyűjtése a futás végén", 32102),
        check("Táblázatcímek lapcímként", 32103)]),
    ("KabelListaSetBox", [
        ("push", "Alapértékek", 32101), real("Léptetés értéke:", 32102),
        ("push", "Mentés sablonként...", 32110), ("push", "Betöltés sablonból...", 32111)]),
]


def row_lines(row, y):
    kind = row[0]
    out = []
    if kind == "real":
        out.append(f'  LTEXT "{row[1]}", -1, 8, {y + 2}, 150, 8')
        out.append(f"  EDITTEXT {row[2]}, 160, {y}, 40, 12, ES_AUTOHSCROLL")
        out.append(f'  PUSHBUTTON "+", {row[2] + 100}, 202, {y}, 12, 12, BS_OWNERDRAW')
        out.append(f'  PUSHBUTTON "-", {row[2] + 200}, 214, {y}, 12, 12, BS_OWNERDRAW')
    elif kind == "check":
        out.append(f'  AUTOCHECKBOX "{row[1]}", {row[2]}, 8, {y + 1}, 280, 10')
    elif kind == "radio":
        style = ", WS_GROUP" if row[3] else ""
        out.append(f'  AUTORADIOBUTTON "{row[1]}", {row[2]}, 8, {y + 1}, 280, 10{style}')
    elif kind in ("button", "push"):
        out.append(f'  PUSHBUTTON "{row[1]}", {row[2]}, 8, {y}, 150, 13')
    elif kind == "ticks":
        out.append(f'  AUTOCHECKBOX "Készülék", 32410, 8, {y + 1}, 80, 10, WS_DISABLED')
        out.append(f'  AUTOCHECKBOX "Csatlakozó", 32412, 92, {y + 1}, 80, 10, WS_DISABLED')
        out.append(f'  AUTOCHECKBOX "Rx/Tx", 32416, 176, {y + 1}, 80, 10, WS_DISABLED')
    elif kind == "column":
        first = row[2]
        style = "" if row[3] else ", WS_DISABLED"
        out.append(f'  AUTOCHECKBOX "{row[1]}", {first}, 8, {y + 1}, 90, 10{style}')
        for k, (label, x) in enumerate((("Szél.:", 100), ("Beljebb:", 196))):
            id_ = first + 1 + k
            out.append(f'  LTEXT "{label}", -1, {x}, {y + 2}, 28, 8')
            out.append(f"  EDITTEXT {id_}, {x + 30}, {y}, 36, 12, ES_AUTOHSCROLL")
            out.append(f'  PUSHBUTTON "+", {id_ + 100}, {x + 68}, {y}, 12, 6, BS_OWNERDRAW')
            out.append(f'  PUSHBUTTON "-", {id_ + 200}, {x + 68}, {y + 6}, 12, 6, BS_OWNERDRAW')
    return out


def tips():
    """The tooltip of every control, module string 820 + its id: the labels the pages give
    the id, joined where several pages use it."""
    labels = {}

    def add(id_, label):
        label = label.rstrip(":").replace("...", "")
        if label not in labels.setdefault(id_, []):
            labels[id_].append(label)

    for _, rows in PAGES:
        for row in rows:
            kind = row[0]
            if kind in ("real", "check", "radio", "button", "push"):
                add(row[2], row[1])
                if kind == "real":
                    add(row[2] + 100, row[1] + " növelése")
                    add(row[2] + 200, row[1] + " csökkentése")
            elif kind == "column":
                add(row[2], row[1] + " oszlop")
                for k, what in enumerate(("szélessége", "szövegének beljebb húzása")):
                    add(row[2] + 1 + k, f"{row[1]} oszlop {what}")
                    add(row[2] + 101 + k, f"{row[1]} oszlop {what} növelése")
                    add(row[2] + 201 + k, f"{row[1]} oszlop {what} csökkentése")
    out = ["STRINGTABLE", "BEGIN"]
    for id_ in sorted(labels):
        out.append(f'  {820 + id_}, "{" / ".join(labels[id_])}"')
    return out + ["END", ""]


def render():
    lines = ["// The settings sheet of the cable list tables and its eleven pages; written by",
             "// make_settings_pages.py.", "",
             "GeneralasBeallitBox DIALOGEX 0, 0, 320, 268",
             "STYLE DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CONTEXTHELP",
             'CAPTION "A kábellista táblázatok beállításai"',
             'FONT 8, "MS Sans Serif", 400, 0, 238', "BEGIN",
             '  CONTROL "", 1651, "SysTabControl32", WS_TABSTOP | TCS_MULTILINE, 4, 4, 312, 236',
             '  PUSHBUTTON "Súgó", 2082, 4, 246, 50, 16',
             '  DEFPUSHBUTTON "Rendben", IDOK, 210, 246, 50, 16',
             '  PUSHBUTTON "Mégse", IDCANCEL, 266, 246, 50, 16', "END", ""]
    for name, rows in PAGES:
        height = 8 + 15 * len(rows)
        lines += [f"{name} DIALOGEX 0, 0, {WIDTH}, {height}",
                  "STYLE DS_3DLOOK | DS_CONTROL | DS_SETFONT | WS_CHILD | WS_VISIBLE",
                  'FONT 8, "MS Sans Serif", 400, 0, 238', "BEGIN"]
        y = 4
        for row in rows:
            lines += row_lines(row, y)
            y += 15
        lines += ["END", ""]
    lines += tips()
    return "\n".join(lines)


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        if OUT.read_text(encoding="utf-8") != text:
            print(f"{OUT} differs from what the script writes", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
