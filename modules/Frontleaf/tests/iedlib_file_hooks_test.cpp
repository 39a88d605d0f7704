// The IED library file dialog hooks: the open dialog through the module library's
// command and the platform's file dialog (the chosen library is the one previewed),
// and each hook on the module's own "IED_Library" template under a window that answers
// the file dialog's requests: the last library previewed at the start, a folder that
// leaves the preview alone, the lists the tree chooses, the name's colours, the
// function rows' height and the save check of a new file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/module_root.h"
#include "functions/function_types.h"
#include "iec/ied_library.h"
#include "iec/ied_library_files.h"
#include "iedlib/ied_trees.h"
#include "iedlib/library_file_hooks.h"
#include "iedlib/library_tables.h"
#include "iedlib_rows.h"
#include "moduleentry/module_entry.h"
#include "platform_paths.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user_commdlg.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const char kLibraryA[] =
    "<?xml version=\"1.0\"?><VOLMARK-Ied><PDevice name=\"A-IED\"><LDevice ldInst=\"LD0\">"
    "<LNode lnClass=\"LLN0\"><DataSet name=\"DS1\">"
    "<FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"stVal\"/></DataSet></LNode>"
    "<LNode lnClass=\"GGIO\" lnInst=\"1\"><DOI name=\"Ind\"><DAI name=\"stVal\"/></DOI></LNode>"
    "</LDevice></PDevice>"
    "<Function><ANSICode>50</ANSICode><IECLNode lnClass=\"GGIO\" ldInst=\"LD0\" lnInst=\"1\"/></Function>"
    "<Function><ANSICode>51</ANSICode></Function></VOLMARK-Ied>";
const char kLibraryB[] = "<VOLMARK-Ied><PDevice name=\"B-IED\"><LDevice ldInst=\"PROT\"/></PDevice></VOLMARK-Ied>";

// What the file dialog answers its hook: the selected file, its folder and name.
std::string g_selection, g_folder, g_spec;

LRESULT Answer(const std::string& text, WPARAM room, LPARAM buffer) {
  if (room > 0 && buffer) std::snprintf(reinterpret_cast<char*>(buffer), room, "%s", text.c_str());
  return static_cast<LRESULT>(text.size() + 1);
}

LRESULT CALLBACK FileDialogAnswers(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CDM_GETFILEPATH: return Answer(g_selection, wParam, lParam);
    case CDM_GETFOLDERPATH: return Answer(g_folder, wParam, lParam);
    case CDM_GETSPEC: return Answer(g_spec, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

class LibraryFileHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDOK; }, nullptr);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("Libs/Old.Dir"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::ofstream(drive_.Linux("Libs/A.Lib"), std::ios::binary) << kLibraryA;
    std::ofstream(drive_.Linux("Libs/B.Lib"), std::ios::binary) << kLibraryB;
    std::strcpy(IedLibraryLastFolder(), "C:\\Libs\\");
    std::strcpy(IedLibraryCurrentName(), "A");
    IedLibraryTablesClear(IedLibrary());
    AppliedIedLibraryClear();
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
    WNDCLASSA c{};
    c.lpfnWndProc = FileDialogAnswers;
    c.lpszClassName = "LibraryFileDialogAnswers";
    RegisterClassA(&c);
    parent_ = CreateWindowExA(0, "LibraryFileDialogAnswers", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                              nullptr);
  }
  void TearDown() override {
    IedLibraryDialogsRemove();
    DestroyWindow(parent_);
    IedLibraryTablesClear(IedLibrary());
    IedLibrary().functionTable = nullptr;
    AppliedIedLibraryClear();
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
    IedLibraryLastFolder()[0] = IedLibraryCurrentName()[0] = 0;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
  }
  HWND Hook(LPOFNHOOKPROC hook) {
    return CreateDialogParamA(resources_, "IED_Library", parent_, reinterpret_cast<DLGPROC>(hook), 0);
  }
  static LRESULT Notify(HWND hook, UINT code) {
    NMHDR header{};
    header.hwndFrom = GetParent(hook);
    header.code = code;
    return SendMessageA(hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
  static std::string Text(HWND hook, int id) {
    char text[128] = {};
    GetDlgItemTextA(hook, id, text, sizeof text);
    return text;
  }
  static int Rows(HWND hook, int id) { return ListView_GetItemCount(GetDlgItem(hook, id)); }
  // The dialog's own state: its parent stays hidden.
  static bool Shown(HWND hook, int id) { return (GetWindowLongA(GetDlgItem(hook, id), GWL_STYLE) & WS_VISIBLE) != 0; }
  static HTREEITEM Find(HWND tree, HTREEITEM item, const std::string& text) {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
      if (TreeItemText(tree, item) == text) return item;
      if (HTREEITEM found = Find(tree, TreeView_GetChild(tree, item), text)) return found;
    }
    return nullptr;
  }

  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  HWND parent_ = nullptr;
  uint8_t table_[kFunctionTableSize] = {};
};

TEST_F(LibraryFileHooksTest, TheOpenDialogAppliesTheLibraryItPreviewed) {
  IedLibraryDialogsInstall("Baylogic-CoverPage.chm");
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Libs\\Old.Dir");  // a folder: refused, nothing read
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Libs\\B.Lib");
  EXPECT_NE(IedLibraryOpenDialog(nullptr), 0);
  const IedLibraryModel& applied = AppliedIedLibrary();
  EXPECT_STREQ(applied.name, "B-IED");
  ASSERT_EQ(applied.logicalDevices.size(), 1u);
  EXPECT_STREQ(applied.logicalDevices[0].name, "PROT");
  EXPECT_STREQ(IedLibraryCurrentName(), "B");
}

TEST_F(LibraryFileHooksTest, TheOpenHookPreviewsTheLastLibraryThenTheSelectedFile) {
  IedLibrary().functionTable = table_;
  HWND hook = Hook(IedLibraryOpenHook);
  ASSERT_NE(hook, nullptr);
  HWND tree = GetDlgItem(hook, kLibraryTreeId);
  // Nothing read yet: the empty library's text in a disabled tree.
  EXPECT_FALSE(IsWindowEnabled(tree));
  EXPECT_NE(TreeView_GetImageList(tree, TVSIL_NORMAL), nullptr);

  Notify(hook, CDN_INITDONE);
  EXPECT_EQ(Text(hook, kLibraryNameId), "A-IED");
  EXPECT_TRUE(IsWindowEnabled(tree));
  EXPECT_EQ(TreeView_GetCount(tree), 6u);  // the IED, LD0, LLN0, DS1, GGIO [1], Ind
  EXPECT_EQ(Rows(hook, kLibraryFunctionListId), 2);
  // The first node is selected: the control block list is the one shown.
  EXPECT_TRUE(Shown(hook, kLibraryGcbListId));
  EXPECT_FALSE(Shown(hook, kLibraryDataSetListId));

  // Choosing the data set shows its members.
  TreeView_SelectItem(tree, Find(tree, TreeView_GetRoot(tree), "DS1"));
  EXPECT_TRUE(Shown(hook, kLibraryDataSetListId));
  EXPECT_TRUE(Shown(hook, kLibraryDataSetCaptionId));
  EXPECT_FALSE(Shown(hook, kLibraryGcbListId));
  EXPECT_EQ(Rows(hook, kLibraryDataSetListId), 1);

  g_selection = "C:\\Libs\\Old.Dir";
  Notify(hook, CDN_SELCHANGE);
  EXPECT_EQ(Text(hook, kLibraryNameId), "A-IED");
  g_selection = "C:\\Libs\\B.Lib";
  Notify(hook, CDN_SELCHANGE);
  EXPECT_EQ(Text(hook, kLibraryNameId), "B-IED");
  EXPECT_EQ(TreeView_GetCount(tree), 2u);
  DestroyWindow(hook);
}

TEST_F(LibraryFileHooksTest, BothHooksDrawTheirRowsAndTheNameAlike) {
  IedLibraryDialogsInstall("Baylogic-CoverPage.chm");
  HWND hook = Hook(IedLibraryOpenHook);
  ASSERT_NE(hook, nullptr);
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_LISTVIEW;
  measure.CtlID = kLibraryFunctionListId;
  measure.itemHeight = 16;
  SendMessageA(hook, WM_MEASUREITEM, kLibraryFunctionListId, reinterpret_cast<LPARAM>(&measure));
  EXPECT_EQ(measure.itemHeight, 48u);
  HDC dc = GetDC(hook);
  EXPECT_NE(SendMessageA(hook, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(GetDlgItem(hook, kLibraryNameId))),
            0);
  EXPECT_EQ(GetTextColor(dc), RGB(192, 0, 0));
  ReleaseDC(hook, dc);
  ShellLogClear();
  SendMessageA(hook, WM_HELP, 0, 0);
  char line[128] = {};
  ASSERT_EQ(ShellLogCount(), 1);
  ShellLogGet(0, line, sizeof line);
  EXPECT_STREQ(line, "help Baylogic-CoverPage.chm 15 333");
  DestroyWindow(hook);
}

TEST_F(LibraryFileHooksTest, TheSaveHookShowsTheLibraryAboutToBeWrittenAndLetsANewFileBe) {
  IedLibraryTables& lib = IedLibrary();
  RecordTextSet(lib.name, "REF615");
  lib.logicalDevices.push_back(LogicalDeviceRow{});
  RecordTextSet(lib.logicalDevices[0].name, "LD0");
  logicalnodes::FunctionTypeEntry f{};
  RecordTextSet(f.ANSICode, "50");
  FunctionListAdd(logicalnodes::PlanwiseFunctions().list, f);
  FunctionListAdd(logicalnodes::PlanwiseFunctions().list, f);
  FunctionListAdd(logicalnodes::PlanwiseFunctions().list, f);
  HWND hook = Hook(IedLibrarySaveHook);
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(Text(hook, kLibraryNameId), "REF615");
  EXPECT_EQ(Rows(hook, kLibraryFunctionListId), 3);
  EXPECT_TRUE(Shown(hook, kLibraryGcbListId));
  EXPECT_EQ(TreeView_GetCount(GetDlgItem(hook, kLibraryTreeId)), 2u);
  g_folder = "C:\\Libs";
  g_spec = "New.Lib";
  EXPECT_EQ(Notify(hook, CDN_FILEOK), 0);
  DestroyWindow(hook);
}

}  // namespace
