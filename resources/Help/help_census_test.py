#!/usr/bin/env python3
"""The help census on small source trees of its own: which book a wrapper's topic goes to,
and the faults it finds in the pages.

    help_census_test.py
"""
import io
import os
import sys
import tempfile
import textwrap
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import help_census  # noqa: E402

PAGE = "{title}\nA(z) {what} ablak leírása.\n* A(z) {what} mezői.\nElső lépés: a(z) {what} kitöltése.\n"


def page(topic, what):
    return PAGE.format(title="= %d %s" % (topic, what.capitalize()), what=what)


class CensusTree:
    def __init__(self, test, files, books):
        self.dir = tempfile.TemporaryDirectory()
        test.addCleanup(self.dir.cleanup)
        root = self.dir.name
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(textwrap.dedent(text))
        self.help = os.path.join(root, "help")
        os.makedirs(self.help)
        with open(os.path.join(self.help, "books.txt"), "w", encoding="utf-8") as out:
            out.write(books)
        self.root = root

    def run(self, *extra):
        out = io.StringIO()
        with redirect_stdout(out):
            rc = help_census.main(["help_census.py", self.root, self.help] + list(extra))
        return rc, out.getvalue()

    def topics(self):
        rc, text = self.run("--topics")
        return {tuple(line.split()[:2]) for line in text.splitlines()}


# Two dialogs of one module with a help wrapper of the same name, each opening its own book
# (one giving its topic in a row of a table whose struct has a function pointer, one keeping
# the topic its caller gives in the field its dialog reads); a library's dialog opening the
# help file of a run that a module's start fills in;
# a shared library's wrapper declared in its header and called by a module with a named
# constant; a wrapper whose caller names the book.
TREE = {
    "modules/Alfa/first.cpp": """
        namespace {
        void Help(int topic) {
          char file[260] = "";
          SetSystemHelpName("Logical", file, sizeof file);
          HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
        }
        }  // namespace
        INT_PTR CALLBACK FirstDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          if (message == WM_HELP) Help(155);
          return FALSE;
        }
        """,
    "modules/Alfa/second.cpp": """
        enum Topics { kListTopic = 300, kEntryTopic, kSortTopic };
        namespace {
        void Help(int topic) {
          char file[260] = "";
          SetSystemHelpName("Material", file, sizeof file);
          HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
        }
        }  // namespace
        INT_PTR CALLBACK SecondDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          if (message == WM_HELP) Help(kEntryTopic);
          return FALSE;
        }
        """,
    "modules/Alfa/third.cpp": """
        struct Face {
          void (*init)(HWND dialog);
          bool Ready() const;
          int32_t helpTopic;
        };
        constexpr int32_t kThirdTopic = 320;
        namespace {
        void Help(int topic) {
          char file[260] = "";
          SetSystemHelpName("Logical", file, sizeof file);
          HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
        }
        }  // namespace
        INT_PTR Procedure(const Face& face, HWND dialog, UINT message) {
          if (message == WM_HELP) Help(face.helpTopic);
          return FALSE;
        }
        INT_PTR CALLBACK ThirdDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          static const Face face{[](HWND) {}, kThirdTopic};
          return Procedure(face, dialog, message);
        }
        """,
    "modules/Alfa/fourth.cpp": """
        struct Question {
          int title;
          int help;
        };
        Question& Current();
        namespace {
        void Help(int topic) {
          char file[260] = "";
          SetSystemHelpName("Logical", file, sizeof file);
          HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
        }
        }  // namespace
        INT_PTR CALLBACK QuestionProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          const Question& q = Current();
          if (message == WM_HELP) Help(q.help);
          return FALSE;
        }
        INT_PTR Ask(HWND editor, int title, int help, int (*count)(int*, int*)) {
          Question& q = Current();
          q.title = title;
          q.help = help;
          return DialogBoxParamA(Resources(), "QuestionBox", editor, QuestionProc, 0);
        }
        INT_PTR AskChanges(HWND editor) { return Ask(editor, 614, 117, CountChanges); }
        int& PairTopic() {
          static int topic = 0;
          return topic;
        }
        INT_PTR CALLBACK PairProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          if (message == WM_HELP) Help(PairTopic());
          return FALSE;
        }
        void PairOpen(bool fields) { PairTopic() = fields ? 156 : 155; }
        """,
    "modulelib/baydevices/wires.cpp": """
        namespace {
        void Help(int32_t topic) {
          HtmlHelpA(GetDesktopWindow(), StationBusRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
        }
        }  // namespace
        INT_PTR CALLBACK WireListDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          if (message == WM_HELP) Help(210);
          return FALSE;
        }
        """,
    "modules/Gamma/gamma_frame.cpp": """
        void LoadModuleResources() {
          StationBusRunState& run = StationBusRun();
          PageModuleStart("\\\\TarvoWin32\\\\Volmark\\\\Gamma", "Baylogic", run.helpFile, sizeof run.helpFile, started, Init);
        }
        """,
    "modulelib/settings/settings_box.h": """
        void SettingsBoxHelp(int32_t contextId);
        void NamedHelp(const char* name, int topic);
        """,
    "modulelib/settings/settings_box.cpp": """
        void SettingsBoxHelp(int32_t contextId) {
          char file[260] = "";
          SetSystemHelpName("Settings", file, sizeof file);
          HtmlHelpA(GetDesktopWindow(), file, kHelpContext, static_cast<DWORD_PTR>(contextId));
        }
        void NamedHelp(const char* name, int topic) {
          char path[260] = "";
          SetSystemHelpName(name, path, sizeof path);
          HtmlHelpA(GetDesktopWindow(), path, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
        }
        """,
    "modules/Beta/paths.cpp": """
        constexpr int32_t kPathTopic = 100;
        INT_PTR CALLBACK PathDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          if (message == WM_HELP) SettingsBoxHelp(kPathTopic);
          if (message == WM_COMMAND) NamedHelp("Fitting", 110);
          return FALSE;
        }
        """,
}

BOOKS = ("[Logical] Áramutas tervek\nA könyv.\n" + page(155, "körvezetékek") + page(156, "mezők párjai") + page(320, "harmadik") + page(117, "kérdés") +
         "[Material] Anyagok\nA könyv.\n" + page(301, "tétel") +
         "[Settings] Beállítások\nA könyv.\n" + page(100, "mappák") +
         "[Fitting] Szerelés\nA könyv.\n" + page(110, "sorkapocs helye") +
         "[Baylogic] Állomásbusz\nA könyv.\n" + page(210, "vezetékek listája"))


class WrapperTopics(unittest.TestCase):
    def test_each_call_goes_to_the_book_its_wrapper_opens(self):
        tree = CensusTree(self, TREE, BOOKS)
        self.assertEqual(tree.topics(), {("Logical", "117"), ("Logical", "155"), ("Logical", "156"), ("Logical", "320"), ("Material", "301"),
                                         ("Settings", "100"), ("Fitting", "110"), ("Baylogic", "210")})
        rc, text = tree.run()
        self.assertEqual(rc, 0, text)

    def test_a_topic_without_its_page_fails_with_where_it_is_called(self):
        tree = CensusTree(self, TREE, BOOKS.replace(page(301, "tétel"), page(302, "tétel")))
        rc, text = tree.run()
        self.assertEqual(rc, 1)
        self.assertIn("topic 301 of the book 'Material' has no page of its own (called at modules/Alfa/second.cpp:", text)
        self.assertNotIn("of the book 'Logical'", text)


# A shared library's dialog opening the running module's help file: the module linking the
# library runs it with its frame's book; another module with a book of its own links it not.
SHARED = {
    "modulelib/CMakeLists.txt": """
        modulelib_sources(modulelib_docoutput_sources docoutput)
        add_library(modulelib_docoutput STATIC ${modulelib_docoutput_sources})
        """,
    "modulelib/docoutput/plan_list.cpp": """
        INT_PTR CALLBACK PlanListDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
          if (message == WM_HELP) HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 250);
          return FALSE;
        }
        void PlanListShow(HWND owner) { DialogBoxParamA(Resources(), "PlanList", owner, PlanListDlgProc, 0); }
        """,
    "modulelib/docoutput/table_kind.cpp": """
        void KindHelp() {
          const TableKind& k = TableKindOf();
          HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(k.helpTopic));
        }
        void TableKindSet(const TableKind& kind) { TableKindOf() = kind; }
        """,
    "modulelib/docoutput/plan_list.h": """
        void PlanListShow(HWND owner);
        void TableKindSet(const TableKind& kind);
        """,
    "modules/Plans/CMakeLists.txt": """
        add_library(plans_core STATIC ${plans_sources})
        target_link_libraries(plans_core PUBLIC modulelib_docoutput modulelib)
        """,
    "modules/Plans/plans_main.cpp": """
        static const ModuleFrameTable table = {32102, "\\\\TarvoWin32\\\\Volmark\\\\Plans", "Register", Start};
        void PlansListCommand(HWND main) { PlanListShow(main); }
        void PlansTableStart() {
          TableKind kind;
          kind.helpTopic = 260;
          TableKindSet(kind);
        }
        """,
    "modules/Stock/CMakeLists.txt": """
        add_library(stock_core STATIC ${stock_sources})
        target_link_libraries(stock_core PUBLIC modulelib)
        """,
    "modules/Stock/stock_main.cpp": """
        static const ModuleFrameTable table = {32103, "\\\\TarvoWin32\\\\Volmark\\\\Stock", "Material", Start};
        """,
}
SHARED_BOOKS = "[Register] Tervjegyzék\nA könyv.\n" + page(100, "jegyzék") + "{register}[Material] Anyagok\nA könyv.\n{material}"


class SharedDialogTopics(unittest.TestCase):
    def test_a_shared_dialogs_topic_goes_to_the_book_of_each_module_running_it(self):
        tree = CensusTree(self, SHARED, SHARED_BOOKS.format(register=page(250, "tervek listája") + page(260, "táblázat"),
                                                          material=""))
        self.assertEqual(tree.topics(), {("Register", "250"), ("Register", "260")})
        rc, text = tree.run()
        self.assertEqual(rc, 0, text)

    def test_its_page_in_the_book_of_a_module_not_linking_the_library_fails(self):
        tree = CensusTree(self, SHARED, SHARED_BOOKS.format(register="", material=page(250, "tervek listája") + page(260, "táblázat")))
        rc, text = tree.run()
        self.assertEqual(rc, 1)
        self.assertIn("topic 250 of the book 'Register' has no page of its own (called at modulelib/docoutput/plan_list.cpp:3)",
                      text)


# A dialog procedure of two openings that keeps the topic each opening gives it in its
# window's user data, and passes it to its file's help wrapper.
KEPT = {
    "modules/Cable/search.cpp": """
        namespace {
        void HelpShow(int topic) {
          char file[260] = "";
          SetSystemHelpName("Logical", file, sizeof file);
          HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
        }
        }  // namespace
        INT_PTR CALLBACK SearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
          const int helpTopic = static_cast<int>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
          if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
          if (message == WM_HELP) HelpShow(helpTopic);
          return FALSE;
        }
        INT_PTR SearchRun(HWND owner, bool breaks) {
          return DialogBoxParamA(Resources(), breaks ? "BreakBox" : "DataBox", owner, SearchDlgProc, breaks ? 126 : 125);
        }
        """,
}


class KeptTopics(unittest.TestCase):
    def test_a_topic_kept_in_the_dialogs_user_data_is_each_openings_parameter(self):
        tree = CensusTree(self, KEPT, "[Logical] Áramutas tervek\nA könyv.\n" + page(125, "keresés"))
        self.assertEqual(tree.topics(), {("Logical", "125"), ("Logical", "126")})
        rc, text = tree.run()
        self.assertEqual(rc, 1)
        self.assertIn("topic 126 of the book 'Logical' has no page of its own (called at modules/Cable/search.cpp:12)", text)
        self.assertNotIn("cannot be read", text)


class PageFaults(unittest.TestCase):
    def faults(self, books):
        tree = CensusTree(self, TREE, books)
        rc, text = tree.run()
        return rc, [line for line in text.splitlines() if line.startswith("FAIL")]

    def test_a_page_copied_from_another_topic_fails(self):
        copied = page(110, "mappák").replace("= 110 Mappák", "= 110 Sorkapocs helye")
        rc, faults = self.faults(BOOKS.replace(page(110, "sorkapocs helye"), copied))
        self.assertEqual(rc, 1)
        self.assertEqual(faults, ["FAIL: topic 110 of the book 'Fitting' has the same page text as "
                                  "topic 100 of the book 'Settings'"])

    def test_a_page_without_its_parts_fails(self):
        cases = [
            ("* A(z) mappák mezői.\n", "names none of the dialog's controls"),
            ("Első lépés: a(z) mappák kitöltése.\n", "has not one \"Első lépés:\" line"),
            ("A(z) mappák ablak leírása.\n", "has no paragraph"),
        ]
        for dropped, fault in cases:
            with self.subTest(fault=fault):
                rc, faults = self.faults(BOOKS.replace(dropped, ""))
                self.assertEqual(rc, 1)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("topic 100 of the book 'Settings' " + fault, faults[0])


if __name__ == "__main__":
    unittest.main()
