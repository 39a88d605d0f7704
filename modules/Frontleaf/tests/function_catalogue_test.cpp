// The function type catalogue "ANSIFunctions.Msf" in the installation's central folder:
// read (a Function without its code skipped, values cut to their fields), written back
// whole, refused while read-only, and the natural-order sort of a function table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/function_catalogue.h"
#include "cp1250.h"
#include "catalogue/catalogue_dialogs.h"
#include "frame/module_shell.h"
#include "frame/module_root.h"
#include "logicalnodes/lnode_classes.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "stores/record_text.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

constexpr const char* kCataloguePath = "TarvoWin32/Central/ANSIFunctions.Msf";

// Three functions, the second without a code; the first's description and class run
// past their fields; an element the reader does not know.
constexpr const char* kThreeFunctions =
    "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n"
    "<!--TarvoCAD VOLMARK +Planwise system: Function types list: V8.50.101010-->\r\n"
    "<FunctionTypes>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSICode>50</ANSICode>\r\n"
    "\t\t<ANSIText>I&gt;</ANSIText>\r\n"
    "\t\t<Text>Túláramvédelem, amelynek a leírása hosszabb, mint a mező hetvenkét karakteres helye</Text>\r\n"
    "\t\t<IEClNode>PTOCX</IEClNode>\r\n"
    "\t\t<Remark>kept out</Remark>\r\n"
    "\t</Function>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSIText>nincs kód</ANSIText>\r\n"
    "\t</Function>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSICode>52</ANSICode>\r\n"
    "\t\t<IEClNode>XCBR</IEClNode>\r\n"
    "\t</Function>\r\n"
    "</FunctionTypes>\r\n";

class FunctionCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Central"));
  }
  void TearDown() override {
    FunctionCatalogueClose();
    for (const char* name : {kFunctionSelectTemplate, kFunctionEditTemplate, kFunctionEntryTemplate})
      AutomationAnswerDialog(name, nullptr, nullptr);
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
  }
  void ResourcesLoad() {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
  }
  void Put(const std::string& text) { std::ofstream(drive_.Linux(kCataloguePath), std::ios::binary) << text; }
  std::string File() {
    std::ifstream in(drive_.Linux(kCataloguePath), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Code(int32_t i) { return FunctionCatalogue().entries[static_cast<size_t>(i)].ANSICode; }

  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
};

// The installation ships a starter catalogue: every type has its code, short text and
// description, names a logical-node class the class check knows, and no two types are the
// same; the usual protection functions are among them.
TEST_F(FunctionCatalogueTest, TheShippedCatalogueHoldsTheUsualTypesEachWithAKnownClass) {
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/" + kCataloguePath, drive_.Linux(kCataloguePath),
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  const FunctionCatalogueImage& image = FunctionCatalogue();
  ASSERT_GE(image.count, 20);
  std::string codes;
  for (int32_t i = 0; i < image.count; ++i) {
    const logicalnodes::FunctionTypeEntry& e = image.entries[static_cast<size_t>(i)];
    SCOPED_TRACE(e.ANSICode);
    EXPECT_NE(e.ANSIText[0], 0);
    EXPECT_NE(e.Text[0], 0);
    std::string description;
    EXPECT_EQ(logicalnodes::LNodeClassCheck(e.IEClNode, &description), 0) << e.IEClNode;
    EXPECT_EQ(FunctionCatalogueFind(image, e, i), -1) << "twice";
    codes += std::string(e.ANSICode) + " " + e.IEClNode + ",";
  }
  for (const char* usual : {"50/51 PTOC,", "51N PTOC,", "27 PTUV,", "59 PTOV,", "79 RREC,", "87T PDIF,", "94 PTRC,"})
    EXPECT_NE(codes.find(usual), std::string::npos) << usual << " in " << codes;
}

TEST_F(FunctionCatalogueTest, ReadsTheFunctionsWithACodeCutToTheirFieldsAndWritesThemBack) {
  Put(cp1250::FromUtf8(kThreeFunctions));
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  const FunctionCatalogueImage& image = FunctionCatalogue();
  ASSERT_EQ(image.count, 2);
  EXPECT_EQ(image.capacity, 2 + kCatalogueGrowth);
  const logicalnodes::FunctionTypeEntry& first = image.entries[0];
  EXPECT_STREQ(first.ANSICode, "50");
  EXPECT_STREQ(first.ANSIText, "I>");
  EXPECT_EQ(std::string(first.Text).size(), 72u);
  EXPECT_STREQ(first.IEClNode, "PTOC");
  EXPECT_EQ(Code(1), "52");
  EXPECT_EQ(FunctionCatalogueWritable(), 1);

  FunctionCatalogueWrite();
  FunctionCatalogueClose();
  const std::string cut = cp1250::FromUtf8("Túláramvédelem, amelynek a leírása hosszabb, mint a mező hetvenkét karak");
  EXPECT_EQ(File(),
            "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n"
            "<!-- TarvoCAD VOLMARK +Planwise system: Function types list: V8.50.101010 -->\r\n"
            "<FunctionTypes>\r\n"
            "\t<Function>\r\n"
            "\t\t<ANSICode>50</ANSICode>\r\n"
            "\t\t<ANSIText>I&gt;</ANSIText>\r\n"
            "\t\t<Text>" + cut + "</Text>\r\n"
            "\t\t<IEClNode>PTOC</IEClNode>\r\n"
            "\t</Function>\r\n"
            "\t<Function>\r\n"
            "\t\t<ANSICode>52</ANSICode>\r\n"
            "\t\t<IEClNode>XCBR</IEClNode>\r\n"
            "\t</Function>\r\n"
            "</FunctionTypes>");

  // One deleted: the file is rewritten shorter, with nothing after the root's end.
  const size_t before = File().size();
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  FunctionCatalogue().count = 1;
  FunctionCatalogueWrite();
  FunctionCatalogueClose();
  const std::string after = File();
  EXPECT_LT(after.size(), before);
  EXPECT_EQ(after.find("<ANSICode>52"), std::string::npos);
  EXPECT_EQ(after.substr(after.size() - 16), "</FunctionTypes>");
}

TEST_F(FunctionCatalogueTest, AMissingFileIsMadeEmpty) {
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  EXPECT_EQ(FunctionCatalogue().count, 0);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux(kCataloguePath)));
  EXPECT_EQ(File(), "") << "a new catalogue stays empty until its first save";
}

TEST_F(FunctionCatalogueTest, AReadOnlyCatalogueIsChosenFromButNeverWritten) {
  Put(cp1250::FromUtf8(kThreeFunctions));
  chmod(drive_.Linux(kCataloguePath).c_str(), 0444);
  ASSERT_EQ(FunctionCatalogueRead(nullptr), 0);
  EXPECT_EQ(FunctionCatalogue().count, 2) << "a read-only catalogue is still chosen from";
  EXPECT_EQ(FunctionCatalogueWritable(), 0);
  FunctionCatalogue().count = 1;
  FunctionCatalogueWrite();
  FunctionCatalogueClose();
  EXPECT_EQ(File(), cp1250::FromUtf8(kThreeFunctions));
}

// The sort keys in natural order (runs of digits by value), both ways; a table already in
// order is left and reported unchanged.
TEST_F(FunctionCatalogueTest, TheSortOrdersByTheChosenKeyInNaturalOrder) {
  struct Row {
    const char* code;
    const char* nodeClass;
  };
  const Row rows[] = {{"50", "PTOC"}, {"27", "PTUV"}, {"100", "MMXU"}, {"21", "PDIS"}};
  logicalnodes::FunctionTypeEntry table[4] = {};
  const auto reset = [&] {
    for (int i = 0; i < 4; ++i) {
      table[i] = logicalnodes::FunctionTypeEntry{};
      RecordTextSet(table[i].ANSICode, rows[i].code);
      RecordTextSet(table[i].IEClNode, rows[i].nodeClass);
      table[i].LNID = i + 1;  // the whole entry moves, not its key alone
    }
  };
  const auto order = [&] {
    std::string text;
    for (const logicalnodes::FunctionTypeEntry& e : table) text += std::string(e.ANSICode) + "/" + std::to_string(e.LNID) + " ";
    return text;
  };
  struct Case {
    int32_t key, direction;
    const char* expected;
  };
  for (const Case c : {Case{kSortByCode, kSortAscending, "21/4 27/2 50/1 100/3 "},
                       Case{kSortByCode, kSortDescending, "100/3 50/1 27/2 21/4 "},
                       Case{kSortByClass, kSortAscending, "100/3 21/4 50/1 27/2 "}}) {
    reset();
    EXPECT_EQ(FunctionTableSort(c.key, c.direction, 4, table), 1) << c.expected;
    EXPECT_EQ(order(), c.expected);
    EXPECT_EQ(FunctionTableSort(c.key, c.direction, 4, table), 0) << "already in order";
  }
}

// The catalogue edited from the selection box: a new entry of a type already listed is
// refused, one with the same code and another ANSI text is taken with the class chosen
// from the lists; OK of the editor saves the catalogue, and the new type is chosen.
TEST_F(FunctionCatalogueTest, TheEditorTakesANewTypeSavesTheCatalogueAndItIsChosen) {
  ResourcesLoad();
  Put(cp1250::FromUtf8(kThreeFunctions));
  struct Seen {
    int entries = 0;
    int32_t afterRefusal = -1;
    bool okBeforeChange = true, okAfterChange = false;
    int32_t rows = 0;
  } seen;
  AutomationAnswerDialog(kFunctionEntryTemplate, [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    AutomationSetText(box, 32101, "50");
    AutomationSetText(box, 32102, seen->entries++ == 0 ? "I>" : "I>>");
    if (seen->entries == 2) {
      int32_t group = 0, node = 0;
      const logicalnodes::LNodeClassGroup* groups = logicalnodes::LNodeClassGroups();
      while (groups[group].letter != 'P') ++group;
      while (std::string(groups[group].classes[node].name) != "PTOC") ++node;
      AutomationSelect(box, 32110, group);
      AutomationSelect(box, 32120, node);
    }
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog(kFunctionEditTemplate, [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->okBeforeChange = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    AutomationClick(box, 1614);
    seen->afterRefusal = FunctionCatalogue().count;
    AutomationClick(box, 1614);
    seen->okAfterChange = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog(kFunctionSelectTemplate, [](HWND box, const char*, void* context) {
    AutomationClick(box, 1614);
    HWND list = GetDlgItem(box, 102);
    static_cast<Seen*>(context)->rows = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    AutomationSelect(box, 102, 2);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  static FunctionChoice choice;
  FunctionSelectionMode() = -1;
  FunctionSelectionResult() = &choice;
  logicalnodes::PlanwiseFunctions().list.count = 0;
  HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(FunctionCatalogueSelect(owner), 1);
  FunctionSelectionResult() = nullptr;
  DestroyWindow(owner);

  EXPECT_EQ(seen.entries, 2);
  EXPECT_FALSE(seen.okBeforeChange);
  EXPECT_TRUE(seen.okAfterChange);
  EXPECT_EQ(seen.rows, 3) << "the list shows the saved catalogue";
  ASSERT_EQ(choice.count, 1);
  EXPECT_STREQ(choice.entries[0].ANSICode, "50");
  EXPECT_STREQ(choice.entries[0].ANSIText, "I>>");
  EXPECT_STREQ(choice.entries[0].IEClNode, "PTOC");
  const std::string file = File();
  EXPECT_NE(file.find("<ANSIText>I&gt;&gt;</ANSIText>"), std::string::npos);
  EXPECT_EQ(file.find("nincs"), std::string::npos) << "the entry without a code is gone";
}

// The entry box changing a type: its group and class lists are owner-drawn, and the
// group and the class of the type's logical node are chosen in them.
TEST_F(FunctionCatalogueTest, TheEntryBoxShowsTheGroupAndClassOfTheTypeItChanges) {
  ResourcesLoad();
  Put(cp1250::FromUtf8(kThreeFunctions));
  struct Seen {
    LONG groupStyle = 0, classStyle = 0;
    int32_t group = -2, nodeClass = -2;
  } seen;
  AutomationAnswerDialog(kFunctionEntryTemplate, [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    HWND groups = GetDlgItem(box, 32110), classes = GetDlgItem(box, 32120);
    seen->groupStyle = GetWindowLongA(groups, GWL_STYLE);
    seen->classStyle = GetWindowLongA(classes, GWL_STYLE);
    seen->group = static_cast<int32_t>(SendMessageA(groups, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    seen->nodeClass =
        static_cast<int32_t>(SendMessageA(classes, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog(kFunctionEditTemplate, [](HWND box, const char*, void*) {
    AutomationSelect(box, 102, 1);
    AutomationClick(box, 1616);
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog(kFunctionSelectTemplate, [](HWND box, const char*, void*) {
    AutomationClick(box, 1614);
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  static FunctionChoice choice;
  FunctionSelectionMode() = -1;
  FunctionSelectionResult() = &choice;
  HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  FunctionCatalogueSelect(owner);
  FunctionSelectionResult() = nullptr;
  DestroyWindow(owner);

  EXPECT_TRUE(seen.groupStyle & LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(seen.classStyle & LVS_OWNERDRAWFIXED);
  int32_t group = 0, node = 0;
  const logicalnodes::LNodeClassGroup* groups = logicalnodes::LNodeClassGroups();
  while (groups[group].letter != 'X') ++group;
  while (std::string(groups[group].classes[node].name) != "XCBR") ++node;
  EXPECT_EQ(seen.group, group);
  EXPECT_EQ(seen.nodeClass, node);
}

}  // namespace
