// The field list dialog's options in the user settings: defaults, the clamps of the ini
// values, the writing of changes only, and the tab stops as running sums of the widths;
// the dBASE page's buttons as the project's write permission allows them.
#include "deviationlists/field_list_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "external_tools.h"
#include "frame/module_root.h"
#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "volmarkmain.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

TEST(FieldListOptionsTest, IniValuesAreClampedAndOnlyChangesAreWritten) {
  TempDrive drive;
  // The user settings file of the installation, written only where a value changed.
  ModuleInstallRootSet("C:\\");
  SettingsFileSet(nullptr);
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  const std::string ini = drive.Linux("TarvoWin32/UserSettings/User.ini");
  // Without ini values the defaults stay, those above 500 too.
  deviationlists::FieldListOptionsRead();
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[5], 515);
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[7], 610);
  std::ofstream(ini, std::ios::binary)
      << "[ProjectList]\r\nTabStops5=900\r\nTabStops0=1\r\nSpace=*\r\nValueDelta=0\r\nFieldListDBASEName=Helyek\r\n";
  deviationlists::FieldListOptionsRead();
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[5], 500);
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[0], 5);
  EXPECT_EQ(deviationlists::FieldListOpt().Space, 1);
  EXPECT_EQ(deviationlists::FieldListOpt().ValueDelta, 1);
  EXPECT_STREQ(deviationlists::FieldListOpt().FieldListDBASEName, "Helyek");
  const std::string before = FileBytes(ini);
  deviationlists::FieldListOptionsWrite();
  EXPECT_EQ(FileBytes(ini), before);
  deviationlists::FieldListOpt().PlaceList = 0;
  deviationlists::FieldListOptionsWrite();
  EXPECT_NE(FileBytes(ini).find("PlaceList=0"), std::string::npos);
  deviationlists::FieldListOptionsDefaults(deviationlists::FieldListOpt());
}

// The dialog's size is at least 100 pixels and at most the largest frame of the screen.
TEST(FieldListOptionsTest, TheSizeIsClampedToTheTrackSize) {
  TempDrive drive;
  ModuleInstallRootSet("C:\\");
  SettingsFileSet(nullptr);
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  std::ofstream(drive.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
      << "[ProjectList]\r\nSize.X=50\r\nSize.Y=99999\r\n";
  deviationlists::FieldListOptionsRead();
  EXPECT_EQ(deviationlists::FieldListOpt().SizeX, 100);
  EXPECT_EQ(deviationlists::FieldListOpt().SizeY, GetSystemMetrics(SM_CYMAXTRACK));
  deviationlists::FieldListOptionsDefaults(deviationlists::FieldListOpt());
}

TEST(FieldListOptionsTest, AChangedWidthMovesEveryLaterStop) {
  deviationlists::FieldListOptions o;
  EXPECT_EQ(deviationlists::FieldListWidth(o, 0), 20);
  EXPECT_EQ(deviationlists::FieldListWidth(o, 2), 150);
  deviationlists::FieldListWidthSet(o, 1, 10);
  const int expected[8] = {20, 30, 180, 330, 385, 490, 515, 585};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(o.TabStops[i], expected[i]) << i;
}

// The field list dialog on the module's resource library.
constexpr int kTabs = 1651, kList = 1670, kDbasePage = 3, kWidthPage = 4, kTextPage = 5;
constexpr int kProjectDbf = 32102, kFieldDbf = 32104, kBothDbf = 1651;

struct Shown {
  bool selected = false, found = false;
  bool project = false, field = false, both = false;
};

// The dBASE page chosen on the tab as the designer chooses it, its buttons read, and the
// dialog left.
int ReadDbasePage(HWND dialog, const char*, void* out) {
  Shown& shown = *static_cast<Shown*>(out);
  shown.selected = AutomationSelect(dialog, kTabs, kDbasePage);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!GetDlgItem(child, 32105)) continue;  // the page with the two DBF names
    shown.found = true;
    shown.project = IsWindowEnabled(GetDlgItem(child, kProjectDbf));
    shown.field = IsWindowEnabled(GetDlgItem(child, kFieldDbf));
    shown.both = IsWindowEnabled(GetDlgItem(child, kBothDbf));
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST(FieldListDialog, TheDbaseFilesAreMadeOnlyForAProjectThatMayBeWritten) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  SettingsFileSet(nullptr);
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(DOC_OUTPUT_RC, windows, sizeof windows), 0u);
  HMODULE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  AutomationReset();
  for (const int writable : {0, 1}) {
    ProjectState().projectWritable = writable;
    Shown shown;
    AutomationAnswerDialog("FieldList", ReadDbasePage, &shown);
    deviationlists::FieldListDlgShow(nullptr);
    ASSERT_TRUE(shown.selected);
    ASSERT_TRUE(shown.found);
    // Both switches are on by default.
    EXPECT_EQ(shown.project, writable == 1) << "project writable " << writable;
    EXPECT_EQ(shown.field, writable == 1) << "project writable " << writable;
    EXPECT_EQ(shown.both, writable == 1) << "project writable " << writable;
  }
  AutomationReset();
  ProjectState().projectWritable = 0;
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// The module's resource library on a fresh drive with the user settings folder.
struct FieldListDialogFixture : ::testing::Test {
  TempDrive drive;
  HMODULE resources = nullptr;
  void SetUp() override {
    std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet(nullptr);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(DOC_OUTPUT_RC, windows, sizeof windows), 0u);
    resources = LoadLibraryA(windows);
    ASSERT_NE(resources, nullptr);
    ModuleResourceInstance() = resources;
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    if (resources) FreeLibrary(resources);
  }
  std::string Ini() { return FileBytes(drive.Linux("TarvoWin32/UserSettings/User.ini")); }
};

// The page of the tab shown, found by one of its controls.
HWND PageShown(HWND dialog, int tab, int control) {
  AutomationSelect(dialog, kTabs, tab);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (child != GetDlgItem(dialog, kList) && GetDlgItem(child, control)) return child;
  return nullptr;
}

HWND RulerOf(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) == "TabSetWindow") return child;
  }
  return nullptr;
}

// The dBASE page's conversion button opens the code-page conversion box; the switch
// turned off there is kept in the settings by the field list's OK.
TEST_F(FieldListDialogFixture, TheConversionButtonOpensItsBoxAndOkKeepsTheSwitch) {
  static int boxes = 0;
  AutomationAnswerDialog("DbaseTextBox", [](HWND dialog, const char*, void*) {
    ++boxes;
    AutomationClick(dialog, 1425);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void*) {
    HWND page = PageShown(dialog, kDbasePage, 32105);
    if (page) AutomationClick(page, 1516);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  deviationlists::FieldListDlgShow(nullptr);
  EXPECT_EQ(boxes, 1);
  const std::string ini = Ini();
  EXPECT_NE(ini.find("[DbaseTxtKonvert]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("KonvertIs=0"), std::string::npos) << ini;
}

// The conversion button and the two DBF names arm their tips under the mouse; a switch
// without a tip does not.
TEST_F(FieldListDialogFixture, TheDbasePageHasItsTips) {
  const int32_t tipsWere = GetToolTipState();
  SetToolTipState(1);
  static std::vector<int> armed;
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void*) {
    HWND page = PageShown(dialog, kDbasePage, 32105);
    for (const int id : {1516, 32101, 32105, 32106}) {
      HWND control = page ? GetDlgItem(page, id) : nullptr;
      if (!control) continue;
      SendMessageA(page, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      if (AutomationTimerInterval(page, TOOLTIP_TIMER) > 0) armed.push_back(id);
      SendMessageA(page, WM_SETCURSOR, reinterpret_cast<WPARAM>(page), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  deviationlists::FieldListDlgShow(nullptr);
  SetToolTipState(tipsWere);
  EXPECT_EQ(armed, (std::vector<int>{1516, 32105, 32106}));
}

// The widths take 4 digits, the names 20 characters; the Font radio gives the list
// window "Fixedsys" at once and the normal choice the dialog's font back.
struct Limits {
  LRESULT dbaseName = 0, width = 0, textName = 0;
  std::string fixedFace;
  bool normalIsDialogs = false;
};

TEST_F(FieldListDialogFixture, TheEditsAreLimitedAndTheFontRadioSwitchesTheListFont) {
  Limits seen;
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void* context) {
    auto& s = *static_cast<Limits*>(context);
    if (HWND page = PageShown(dialog, kDbasePage, 32105)) s.dbaseName = SendDlgItemMessageA(page, 32105, EM_GETLIMITTEXT, 0, 0);
    if (HWND page = PageShown(dialog, kWidthPage, 32310)) {
      s.width = SendDlgItemMessageA(page, 32103, EM_GETLIMITTEXT, 0, 0);
      AutomationClick(page, 32112);
      LOGFONTA font{};
      HGDIOBJ shown = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(dialog, kList, WM_GETFONT, 0, 0));
      if (shown && GetObjectA(shown, sizeof font, &font)) s.fixedFace = font.lfFaceName;
      AutomationClick(page, 32111);
      s.normalIsDialogs =
          SendDlgItemMessageA(dialog, kList, WM_GETFONT, 0, 0) == SendMessageA(dialog, WM_GETFONT, 0, 0);
    }
    if (HWND page = PageShown(dialog, kTextPage, 32104)) s.textName = SendDlgItemMessageA(page, 32103, EM_GETLIMITTEXT, 0, 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  deviationlists::FieldListDlgShow(nullptr);
  EXPECT_EQ(seen.dbaseName, 20);
  EXPECT_EQ(seen.width, 4);
  EXPECT_EQ(seen.textName, 20);
  EXPECT_EQ(seen.fixedFace, "Fixedsys");
  EXPECT_TRUE(seen.normalIsDialogs);
  deviationlists::FieldListOptionsDefaults(deviationlists::FieldListOpt());
}

// Restoring the defaults turns the tab layout back on, and the ruler loses its grey at once.
TEST_F(FieldListDialogFixture, RestoringTheDefaultsRepaintsTheRuler) {
  static COLORREF before = 0, after = 0;
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void*) {
    HWND ruler = RulerOf(dialog);
    HWND widths = PageShown(dialog, kWidthPage, 32310);
    if (!ruler || !widths) return AUTOMATION_DIALOG_DONE;
    AutomationClick(widths, 32101);
    HWND text = PageShown(dialog, kTextPage, 32104);
    UpdateWindow(ruler);
    HDC dc = GetDC(ruler);
    before = GetPixel(dc, 3, 14);
    if (text) AutomationClick(text, 32101);
    UpdateWindow(ruler);
    after = GetPixel(dc, 3, 14);
    ReleaseDC(ruler, dc);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  deviationlists::FieldListDlgShow(nullptr);
  EXPECT_EQ(before, RGB(210, 208, 200)) << "padded columns";
  EXPECT_EQ(after, RGB(255, 255, 255)) << "the tab layout after the restore";
  deviationlists::FieldListOptionsDefaults(deviationlists::FieldListOpt());
}

// A drag whose capture another window takes ends there: the release that follows does
// not change the width.
TEST_F(FieldListDialogFixture, ALostCaptureEndsTheRulerDragWithoutAChange) {
  static std::string width;
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void*) {
    HWND ruler = RulerOf(dialog);
    HWND page = PageShown(dialog, kWidthPage, 32310);
    if (!ruler || !page) return AUTOMATION_DIALOG_DONE;
    AutomationClick(page, 32102);
    // A press at 200 units takes the third stop; the move would make its width 195.
    SendMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 5));
    SendMessageA(ruler, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(380, 5));
    SetCapture(dialog);
    SendMessageA(ruler, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(380, 5));
    SendMessageA(ruler, WM_LBUTTONUP, 0, MAKELPARAM(380, 5));
    ReleaseCapture();
    char text[16] = {};
    GetDlgItemTextA(page, 32105, text, sizeof text);
    width = text;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  deviationlists::FieldListDlgShow(nullptr);
  EXPECT_EQ(width, "150");
  deviationlists::FieldListOptionsDefaults(deviationlists::FieldListOpt());
}

}  // namespace
