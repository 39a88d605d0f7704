// The register settings sheet through its dialog: the pages edit the settings in place
// and cancel brings every one back (the column order too) with the host's attributes
// as they were; the reset of the template page gives the built-in defaults; the volume
// page enables its count by its switch and limits and previews the volume heading; the
// order of the lists moves one entry.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "plans_resources.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "register/plan_list_settings.h"
#include "register/register_settings_sheet.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;

namespace {

// The page shown: a child of the sheet's tab control.
HWND PageOf(HWND sheet) {
  HWND tab = GetDlgItem(sheet, 1651);
  for (HWND child = GetWindow(tab, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, 32101) || GetDlgItem(child, 32102)) return child;
  return nullptr;
}

HWND TabShow(HWND sheet, int index) {
  HWND tab = GetDlgItem(sheet, 1651);
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  NMHDR n{tab, 1651, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(sheet, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&n));
  return PageOf(sheet);
}

struct Seen {
  bool countEnabled = true, upAt5000 = true, downAt50 = true, upAt50 = false;
  std::string preview;
};
Seen g_seen;

class PlanSettingsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    resources_ = PlansResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    AutomationReset();
    SettingsFileSet("");
    PlanListSettingsForget();
    PlanListSettingsRead(1);
    SettingsSheetTab() = 0;
    g_seen = Seen{};
  }
  void TearDown() override {
    PlanListSettingsForget();
    AutomationReset();
    PlansResourcesFree(resources_);
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
};

TEST_F(PlanSettingsSheetTest, CancelBringsBackEverySettingAndTheHostsAttributes) {
  TextAttrib hostText{};
  hostText.color = 6;
  hostText.height = 3.5;
  PutTextAttrib(&hostText);
  const PlanListSettings before = PlanList();
  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    AutomationClick(TabShow(sheet, 0), 32101);
    HWND content = TabShow(sheet, 1);
    AutomationSetText(content, 32110, "Rajzjegyzek");
    AutomationClick(content, 32107);
    HWND columns = TabShow(sheet, 2);
    AutomationSetText(columns, 32103, "77");
    ColumnMove(0, 5);
    AutomationClick(TabShow(sheet, 5), 32101);
    AutomationClick(sheet, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RegisterSettingsSheet(nullptr);
  EXPECT_EQ(std::memcmp(&before, &PlanList(), sizeof before), 0) << "every setting as it was";
  TextAttrib now{};
  GetTextAttrib(&now);
  EXPECT_EQ(now.color, 6);
  EXPECT_DOUBLE_EQ(now.height, 3.5);
  EXPECT_EQ(SettingsSheetTab(), 5) << "the last page shown opens next time";
}

TEST_F(PlanSettingsSheetTest, OkKeepsTheEditsAndTheResetGivesTheBuiltInDefaults) {
  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    AutomationClick(TabShow(sheet, 0), 32101);
    AutomationSetText(TabShow(sheet, 1), 32110, "Rajzjegyzek");
    AutomationClick(sheet, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RegisterSettingsSheet(nullptr);
  EXPECT_EQ(PlanList().PageScape, 0);
  EXPECT_STREQ(PlanList().HeadLine, "Rajzjegyzek");

  PlanList().headingLine = LineAttrib{3, 3, 3};
  PlanList().showVolumeCount = 0;
  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    AutomationClick(TabShow(sheet, 7), 32101);
    AutomationClick(sheet, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RegisterSettingsSheet(nullptr);
  EXPECT_EQ(std::memcmp(&PlanListDefaults(), &PlanList(), sizeof(PlanListSettings)), 0);
}

TEST_F(PlanSettingsSheetTest, TheVolumePageLimitsItsCountAndPreviewsTheHeading) {
  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    HWND page = TabShow(sheet, 5);
    char text[128] = "";
    AutomationGetText(page, 32111, text, sizeof text);
    g_seen.preview = text;
    AutomationSetText(page, 32103, "5000");
    g_seen.upAt5000 = IsWindowEnabled(GetDlgItem(page, 32203));
    AutomationSetText(page, 32103, "50");
    g_seen.downAt50 = IsWindowEnabled(GetDlgItem(page, 32303));
    g_seen.upAt50 = IsWindowEnabled(GetDlgItem(page, 32203));
    AutomationClick(page, 32101);
    g_seen.countEnabled = IsWindowEnabled(GetDlgItem(page, 32103));
    AutomationClick(sheet, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RegisterSettingsSheet(nullptr);
  EXPECT_EQ(g_seen.preview, "- x./y -");
  EXPECT_FALSE(g_seen.upAt5000);
  EXPECT_FALSE(g_seen.downAt50);
  EXPECT_TRUE(g_seen.upAt50);
  EXPECT_FALSE(g_seen.countEnabled) << "no page count without automatic breaks";
  EXPECT_EQ(PlanList().MaxVolumePages, 50);
}

int ColumnWidth(HWND page, int column) {
  return static_cast<int>(SendDlgItemMessageA(page, 32120, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

// After the order dialog (OK or cancel) the page's own list is the one the sheet works
// on: the system menu's reset gives it the built-in widths and the page keeps its widths
// as it closes.
TEST_F(PlanSettingsSheetTest, AfterTheOrderDialogThePageListIsResetAndKeptAsBefore) {
  struct Case {
    int tab;
    const char* order;
    int answer;
    const char* section;
    int builtIn;
  };
  for (const Case& c : {Case{2, "ListaRendezesBox", IDOK, "PlanContextList", 180},
                        Case{4, "TypeRendezesBox", IDCANCEL, "PlanTypeContextList", 120}}) {
    static Case current;
    static int afterReset;
    current = c;
    afterReset = -1;
    AutomationAnswerDialog(c.order, [](HWND order, const char*, void*) {
      AutomationClick(order, current.answer);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
      HWND page = TabShow(sheet, current.tab);
      AutomationClick(page, 32105);
      SendDlgItemMessageA(page, 32120, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(55, 0));
      SendMessageA(sheet, WM_SYSCOMMAND, 1006, 0);
      afterReset = ColumnWidth(page, 0);
      SendDlgItemMessageA(page, 32120, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(147, 0));
      AutomationClick(sheet, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    RegisterSettingsSheet(nullptr);
    EXPECT_EQ(afterReset, c.builtIn) << c.section;
    EXPECT_EQ(GetPrivateProfileIntA(c.section, "Button1", 0, "C:\\TarvoWin32\\UserSettings\\UserList.ini"), 147)
        << c.section;
  }
}

RECT RowRect(HWND page, int row) {
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendDlgItemMessageA(page, 32120, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  return r;
}

// The dark pixels of a row's check cell as the page draws the row.
int CheckCellInk(HWND page, int row) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 200, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 32120;
  item.itemID = static_cast<UINT>(row);
  item.hwndItem = GetDlgItem(page, 32120);
  item.hDC = dc;
  item.rcItem = {0, 0, 200, 16};
  SendMessageA(page, WM_DRAWITEM, 32120, reinterpret_cast<LPARAM>(&item));
  int ink = 0;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 16; ++y) ink += GetPixel(dc, x, y) == RGB(0, 0, 0);
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  return ink;
}

struct Drawn {
  int rowHeight = 0, shownInk = 0, hiddenInk = -1, red = 0;
  COLORREF previewBack = 0;
};
Drawn g_drawn;

// The rows are as high as the module's check image and show it ticked for a shown column
// and empty for a hidden one; the volume heading preview is red on white.
TEST_F(PlanSettingsSheetTest, TheListRowsShowTheCheckImageAndThePreviewIsRedOnWhite) {
  PlanList().columns[PlanList().columns[0].order].shown = 1;
  PlanList().columns[PlanList().columns[1].order].shown = 0;
  g_drawn = Drawn{};
  AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
    HWND page = TabShow(sheet, 2);
    const RECT row = RowRect(page, 1);
    g_drawn.rowHeight = row.bottom - row.top;
    g_drawn.shownInk = CheckCellInk(page, 0);
    g_drawn.hiddenInk = CheckCellInk(page, 1);
    HWND preview = GetDlgItem(TabShow(sheet, 5), 32111);
    UpdateWindow(preview);
    RECT box{};
    GetClientRect(preview, &box);
    HDC dc = GetDC(preview);
    for (int x = 0; x < box.right; ++x)
      for (int y = 0; y < box.bottom; ++y) g_drawn.red += GetPixel(dc, x, y) == RGB(255, 0, 0);
    g_drawn.previewBack = GetPixel(dc, 4, box.bottom / 2);
    ReleaseDC(preview, dc);
    AutomationClick(sheet, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RegisterSettingsSheet(nullptr);
  EXPECT_EQ(g_drawn.rowHeight, 16) << "the height of the check image";
  EXPECT_GT(g_drawn.shownInk, 5) << "the tick";
  EXPECT_EQ(g_drawn.hiddenInk, 0) << "an empty box";
  EXPECT_GT(g_drawn.red, 10);
  EXPECT_EQ(g_drawn.previewBack, RGB(255, 255, 255));
}

struct CellCase {
  int tab, row, column;
  const char* typed;
  WPARAM key;
};
CellCase g_cell;

// Acts as the user once the cell editor's loop runs: types (the automation takes UTF-8)
// and presses the key.
void CALLBACK TypeAndPress(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  AutomationSetText(GetParent(focus), GetDlgCtrlID(focus), g_cell.typed);
  PostMessageA(focus, WM_KEYDOWN, g_cell.key, 0);
}

// A double click in a text cell edits that cell in place: Enter keeps the text in the
// settings (the page's edit shows it), Esc brings back what the cell held.
TEST_F(PlanSettingsSheetTest, ADoubleClickInATextCellEditsItInPlace) {
  PlanListSettings& s = PlanList();
  const int32_t title = s.columns[2].order, width = s.columns[1].order, kind = s.kinds[3].order;
  const double widthBefore = s.columns[width].width;
  const CellCase cases[] = {
      {2, 2, 0, "Lapszám", VK_RETURN}, {2, 1, 1, "33.5", VK_ESCAPE}, {4, 3, 1, "Kábelezési tervek", VK_RETURN}};
  for (const CellCase& c : cases) {
    g_cell = c;
    AutomationAnswerDialog("GeneralasBeallitBox", [](HWND sheet, const char*, void*) {
      HWND page = TabShow(sheet, g_cell.tab);
      HWND list = GetDlgItem(page, 32120);
      const RECT row = RowRect(page, g_cell.row);
      int x = 30;
      for (int column = 0; column < g_cell.column; ++column) x += ColumnWidth(page, column);
      SetTimer(page, 77, 10, TypeAndPress);
      SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, (row.top + row.bottom) / 2));
      AutomationClick(sheet, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    RegisterSettingsSheet(nullptr);
  }
  EXPECT_EQ(std::string(s.columns[title].title), "Lapszám"_cp.c_str());
  EXPECT_DOUBLE_EQ(s.columns[width].width, widthBefore);
  EXPECT_EQ(std::string(s.kinds[kind].heading), "Kábelezési tervek"_cp.c_str());
}

TEST_F(PlanSettingsSheetTest, AMovedEntryTakesItsPlaceAndThoseBetweenShift) {
  EXPECT_TRUE(ColumnMove(1, 4));
  const int32_t expected[] = {0, 2, 3, 4, 1, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PlanList().columns[i].order, expected[i]) << i;
  EXPECT_TRUE(PlanTypeMove(7, 0));
  EXPECT_EQ(PlanList().kinds[0].order, 7);
  EXPECT_EQ(PlanList().kinds[1].order, 0);
  EXPECT_FALSE(ColumnMove(3, 15)) << "a drop outside the list";
  EXPECT_FALSE(PlanTypeMove(-1, 2));
}

}  // namespace
