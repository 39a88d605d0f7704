// The terminal type list editing over a field list of the test's: a new entry in the
// first free slot numbered after the last, the full list refused, a removal closing the
// gap in the numbers, moves inside the display order, and the editor's function box.
#include "settings/terminal_list_edit.h"

#include "../../materialsedit/tests/list_row_drag.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "settings/terminal_select.h"
#include "cp1250.h"
#include "base_state.h"
#include "grafik_record.h"
#include "title_blocks.h"
#include "win32_gdi_capture.h"
#include "settings_fixture.h"

using namespace modulekit;

namespace {

class TerminalListEditTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    TerminalTypesRecord& t = FieldRecords().terminalTypes;
    t = TerminalTypesRecord{};
    // Entries 2, 0 and 5 at places 1, 2 and 3.
    t.typeNumber[2] = 1;
    t.typeNumber[0] = 2;
    t.typeNumber[5] = 3;
    for (int i = 0; i < kTerminalTypes; ++i) t.secondNumber[i] = 2;
    settings::TerminalSelect() = settings::TerminalSelectState{};
    settings::TerminalTypeOrderBuild();
  }
  static int Order(int entry) { return static_cast<int8_t>(FieldRecords().terminalTypes.typeNumber[entry]); }
};

TEST_F(TerminalListEditTest, ANewEntryTakesTheFirstFreeSlotAfterTheLastNumberAndAFullListRefuses) {
  EXPECT_EQ(settings::TerminalEntryAdd(4), 1);
  EXPECT_EQ(Order(1), 4);
  EXPECT_EQ(+FieldRecords().terminalTypes.secondNumber[1], 4);
  EXPECT_EQ(+FieldRecords().terminalTypes.catalogueId1[1], -1);
  EXPECT_EQ(+settings::TerminalSelect().current, 1);
  for (int i = 0; i < kTerminalTypes; ++i) {
    if (Order(i) < 1) {
      ASSERT_GE(settings::TerminalEntryAdd(2), 0);
    }
  }
  EXPECT_EQ(settings::TerminalEntryAdd(2), -1);
}

TEST_F(TerminalListEditTest, ARemovalClosesTheGapAndTheNextNumberBecomesCurrent) {
  FieldRecords().terminalTypes.catalogueId1[0] = 77;
  settings::TerminalTypeRemove(0);
  EXPECT_EQ(Order(0), 0);
  EXPECT_EQ(+FieldRecords().terminalTypes.catalogueId1[0], -1);
  EXPECT_EQ(Order(2), 1);
  EXPECT_EQ(Order(5), 2);
  EXPECT_EQ(+settings::TerminalSelect().current, 5);
  EXPECT_EQ(+settings::TerminalSelect().inUse, 2);
}

TEST_F(TerminalListEditTest, TheCurrentEntryMovesOnlyToAnotherPlaceInsideTheList) {
  settings::TerminalSelect().current = 5;
  EXPECT_EQ(settings::TerminalListMove(3), 0);
  EXPECT_EQ(settings::TerminalListMove(-1), 0);
  EXPECT_EQ(settings::TerminalListMove(2), 0);
  EXPECT_EQ(settings::TerminalListMove(0), 1);
  EXPECT_EQ(+settings::TerminalSelect().order[0], 5);
  EXPECT_EQ(+settings::TerminalSelect().order[1], 2);
  EXPECT_EQ(+settings::TerminalSelect().order[2], 0);

  // Inserting after the first row puts the new entry second and numbers the list 1..4.
  settings::TerminalTypeOrderBuild();
  settings::TerminalSelect().current = 2;
  const int entry = settings::TerminalTypeInsert(0);
  EXPECT_EQ(entry, 1);
  EXPECT_EQ(Order(2), 1);
  EXPECT_EQ(Order(1), 2);
  EXPECT_EQ(Order(0), 3);
  EXPECT_EQ(Order(5), 4);
}

INT_PTR EditOnItsOwn(HWND owner) { return settings::TerminalListEditBox(owner, 0); }

TEST_F(TerminalListEditTest, TheFunctionBoxAddsAnEntryWithTheChosenFunction) {
  AutomationAnswerDialog(
      "SorkapocsFunkcioBox",
      [](HWND d, const char*, void*) {
        AutomationSelect(d, 1652, 3);
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  EXPECT_EQ(Run("SorkapocsListaModBox", EditOnItsOwn, {Click(1614), Click(IDOK)}), IDOK);
  EXPECT_EQ(Order(1), 4);
  EXPECT_EQ(+FieldRecords().terminalTypes.secondNumber[1], 5);
  EXPECT_TRUE(settings::TerminalListChanged());
}

// The function box lists the terminal functions in the system's code page, as the rows
// of the list and of the settings box show them.
TEST_F(TerminalListEditTest, TheFunctionBoxListsTheFunctionsInTheSystemsCodePage) {
  std::vector<std::string> shown;
  AutomationAnswerDialog(
      "SorkapocsFunkcioBox",
      [](HWND d, const char*, void* out) {
        auto& rows = *static_cast<std::vector<std::string>*>(out);
        HWND list = GetDlgItem(d, 1652);
        const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          char text[64] = "";
          SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
          rows.emplace_back(text);
        }
        AutomationClick(d, IDCANCEL);
        return AUTOMATION_DIALOG_WAIT;
      },
      &shown);
  Run("SorkapocsListaModBox", EditOnItsOwn, {Click(1614), Click(IDCANCEL)});
  const std::vector<std::string> expected = {"Átmenő kapocs"_cp.c_str(), "Földelő kapocs"_cp.c_str(),
                                             "Biztosítós kapocs"_cp.c_str(), "Szakaszolós kapocs"_cp.c_str(),
                                             "Optikai csatlakozó"_cp.c_str()};
  EXPECT_EQ(shown, expected);
  for (int code = 2; code <= 6; ++code) EXPECT_EQ(settings::TerminalFunctionName(code), expected[code - 2]) << code;
}

INT_PTR EditFromSelection(HWND owner) { return settings::TerminalListEditBox(owner, 1); }

// The symbol of an entry edited in the graphic base's symbol attribute dialog: an entry
// without a symbol starts from the current attribute, which keeps what was edited; one
// with a symbol is shown its own, and the current attribute gets its value back. Both
// sizes of the entry's symbol are 5.
TEST_F(TerminalListEditTest, ASymbolIsEditedFromTheCurrentAttributeOrTheEntrysOwn) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ApplDllVezMu* host = TitleBlockHost();
  // The graphic base's own dialogs come from its resource library beside the build.
  std::string base = MODULE_COMMON_RC;
  base = base.substr(0, base.rfind("/modulelib/")) + "/root/TarvoWin32/Drawcore32Rc.dll";
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(base.c_str(), windows, sizeof windows), 0u);
  HINSTANCE baseResources = LoadLibraryA(windows);
  ASSERT_NE(baseResources, nullptr);
  HINSTANCE savedResources = host->BaseResourceInstance;
  host->BaseResourceInstance = baseResources;
  ModuleGlobalsRecord().host = host;
  BaseState& state = *host->BaseStateRecord;
  state.SymbolAttribSetting = SymbolAttrib{1, 7, 0, 3, 0, 2.0, 2.0};
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  std::memset(t.block1[0], 0, 36);
  const SymbolAttrib own{1, 12, 0, 4, 0, 5.0, 5.0};
  std::memcpy(t.block2[0], &own, sizeof own);
  settings::TerminalSelect().current = 0;
  settings::TerminalSelect().working.code = settings::kTerminalTypeFirst;
  static std::vector<std::string> shown;
  shown.clear();
  AutomationAnswerDialog(
      "SetsimbolAttribBox",
      [](HWND d, const char*, void*) {
        shown.push_back(ControlText(d, 2204));
        AutomationSetText(d, 2204, shown.size() == 1 ? "9" : "15");
        AutomationSetText(d, 2207, "3");
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  Run("SorkapocsListaModBox", EditFromSelection, {Click(10320), Click(10321), Click(IDOK)});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(std::atoi(shown[0].c_str()), 7) << "the current attribute";
  EXPECT_EQ(std::atoi(shown[1].c_str()), 12) << "the entry's own symbol";
  SymbolAttrib logical{}, fitting{};
  std::memcpy(&logical, t.block1[0], sizeof logical);
  std::memcpy(&fitting, t.block2[0], sizeof fitting);
  EXPECT_EQ(+logical.number, 9);
  EXPECT_EQ(+logical.color, 3);
  EXPECT_DOUBLE_EQ(logical.sizeX, 5.0);
  EXPECT_DOUBLE_EQ(logical.sizeY, 5.0);
  EXPECT_EQ(+fitting.number, 15);
  // The first edit stayed current; the second gave the attribute back.
  EXPECT_EQ(+state.SymbolAttribSetting.number, 9);
  EXPECT_DOUBLE_EQ(state.SymbolAttribSetting.sizeX, 5.0);
  EXPECT_DOUBLE_EQ(fitting.sizeX, 5.0);
  host->BaseResourceInstance = savedResources;
  FreeLibrary(baseResources);
  ModuleGlobalsRecord().host = nullptr;
}

// The editor's rows are painted by the terminal list: the current type's row white on
// dark blue, and the logical symbol column shows the symbol itself where the type has
// one; a double click on the function column asks for the function.
TEST_F(TerminalListEditTest, TheRowsShowTheirSymbolsAndTheSelectionInTheListsColours) {
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  const SymbolAttrib symbol{0, 1, 0, 1, 0, 10.0, 10.0};
  std::memcpy(t.block1[2], &symbol, sizeof symbol);
  settings::TerminalSelect().current = 0;
  static int painted[2];
  static COLORREF selectedBack;
  painted[0] = painted[1] = -1;
  Run("SorkapocsListaModBox", EditOnItsOwn, {Look([](HWND dialog) {
        HWND list = GetDlgItem(dialog, 1652);
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        HDC dc = GetDC(list);
        int left = 0;
        for (int column = 0; column < 4; ++column)
          left += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 4, 0));
        for (int row : {0, 1}) {
          RECT r{};
          r.left = LVIR_BOUNDS;
          SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
          const COLORREF back = GetPixel(dc, left - 2, r.top + 1);
          if (row == 1) selectedBack = back;
          int n = 0;
          for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = left + 2; x < left + width - 2; ++x) n += GetPixel(dc, x, y) != back && GetPixel(dc, x, y) != 0xFFFFFFu;
          painted[row] = n;
        }
        ReleaseDC(list, dc);
      }),
      Click(IDCANCEL)});
  // Entry 2 (the first row) has the symbol; entry 0 (the second, the current) has none.
  EXPECT_GT(painted[0], 8);
  EXPECT_EQ(painted[1], 0);
  EXPECT_EQ(selectedBack, 0x7F0000u);
}


// A row dragged in the editor: let go over another row the current entry takes that
// place and the list is numbered anew; let go outside the rows it is deleted without a
// question; with the field database read-only no drag starts.
void RowChoose(HWND dialog, int row) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendDlgItemMessageA(dialog, 1652, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void RowDrag(HWND dialog, int row, bool outside) { RowDragTo(dialog, 1652, 0, outside ? -1 : row); }

TEST_F(TerminalListEditTest, ADraggedRowMovesOrIsDeletedOutsideTheListOnlyWhileTheFieldIsWritable) {
  ell_->FieldDataWritable = 1;
  static int afterMove[3], afterDelete[3], questions;
  static bool changed;
  Run("SorkapocsListaModBox", EditOnItsOwn, {Look([](HWND dialog) {
        RowChoose(dialog, 1);
        RowChoose(dialog, 0);  // entry 2
        RowDrag(dialog, 2, false);
        afterMove[0] = Order(2), afterMove[1] = Order(0), afterMove[2] = Order(5);
        changed = settings::TerminalListChanged();
        const int before = AutomationLogCount();
        RowDrag(dialog, 0, true);
        questions = AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", before) >= 0 || AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, before) >= 0;
        afterDelete[0] = Order(2), afterDelete[1] = Order(0), afterDelete[2] = Order(5);
      }),
      Click(IDCANCEL)});
  EXPECT_EQ((std::vector<int>{afterMove[0], afterMove[1], afterMove[2]}), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(changed);
  // The dragged entry was still the current one: entry 2, now third, is gone.
  EXPECT_EQ((std::vector<int>{afterDelete[0], afterDelete[1], afterDelete[2]}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(questions, 0);

  SetUp();
  ell_->FieldDataWritable = 0;
  Run("SorkapocsListaModBox", EditOnItsOwn, {Look([](HWND dialog) {
        RowChoose(dialog, 1);
        RowChoose(dialog, 0);
        RowDrag(dialog, 2, false);
        afterMove[0] = Order(2), afterMove[1] = Order(0), afterMove[2] = Order(5);
      }),
      Click(IDCANCEL)});
  EXPECT_EQ((std::vector<int>{afterMove[0], afterMove[1], afterMove[2]}), (std::vector<int>{1, 2, 3}));
}

// In the order box a drag moves the current entry as a selection does, and OK numbers the
// list in its new order.
TEST_F(TerminalListEditTest, TheOrderBoxTakesADraggedRow) {
  ell_->FieldDataWritable = 1;
  AutomationAnswerDialog(
      "SorkapocsRendezBox",
      [](HWND d, const char*, void*) {
        RowDrag(d, 0, false);
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  static int order[3];
  Run("SorkapocsListaModBox", EditOnItsOwn, {Look([](HWND dialog) { RowChoose(dialog, 2); }), Click(10215), Look([](HWND) {
        order[0] = Order(5), order[1] = Order(2), order[2] = Order(0);
      }),
      Click(IDCANCEL)});
  EXPECT_EQ((std::vector<int>{order[0], order[1], order[2]}), (std::vector<int>{1, 2, 3}));
}


// The bar under the list keeps one control under each column: each starts where its
// column starts and follows when a column is made wider.
TEST_F(TerminalListEditTest, TheBarUnderTheListFollowsTheColumns) {
  static std::vector<int> offsets, widths, after;
  static int firstShift = 99;
  offsets.clear(), widths.clear(), after.clear();
  Run("SorkapocsListaModBox", EditOnItsOwn, {Look([](HWND dialog) {
        HWND list = GetDlgItem(dialog, 1652);
        RECT listRect{}, first{};
        GetWindowRect(list, &listRect);
        GetWindowRect(GetDlgItem(dialog, 10316), &first);
        POINT origin{0, 0};
        ClientToScreen(list, &origin);
        firstShift = first.left - origin.x;
        for (int c = 0; c < 4; ++c) {
          RECT r{};
          GetWindowRect(GetDlgItem(dialog, 10316 + c), &r);
          offsets.push_back(r.left - first.left);
          widths.push_back(static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0)));
        }
        SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, 100);
        NMHDR n{list, 1652, static_cast<UINT>(NM_CLICK)};
        SendMessageA(dialog, WM_NOTIFY, 1652, reinterpret_cast<LPARAM>(&n));
        RECT moved{};
        GetWindowRect(GetDlgItem(dialog, 10317), &moved);
        GetWindowRect(GetDlgItem(dialog, 10316), &first);
        after.push_back(moved.left - first.left);
        if (const char* picture = std::getenv("TERMINAL_LIST_EDIT_PNG")) {
          RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
          GdiSaveWindowPng(dialog, picture);
        }
      }),
      Click(IDCANCEL)});
  EXPECT_LE(std::abs(firstShift), 2);
  ASSERT_EQ(offsets.size(), 4u);
  EXPECT_EQ(offsets[1], widths[0]);
  EXPECT_EQ(offsets[2], widths[0] + widths[1]);
  EXPECT_EQ(offsets[3], widths[0] + widths[1] + widths[2]);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0], 100);
}

}  // namespace

// The reset of the system menu puts the list's default widths back, whatever the user
// kept in UserList.ini or widened before: the defaults are not the user's widths.
TEST_F(TerminalListEditTest, TheSystemMenuResetShowsTheDefaultWidthsNotTheKeptOnes) {
  {
    std::FILE* ini = std::fopen((drive_ / "TarvoWin32/UserSettings/UserList.ini").c_str(), "wb");
    ASSERT_NE(ini, nullptr);
    std::fputs("[TerminalListSet]\r\nButton0=200\r\nButton1=150\r\n", ini);
    std::fclose(ini);
  }
  static int reopened = 0, reset[2] = {};
  Run("SorkapocsListaModBox", EditOnItsOwn, {Look([](HWND dialog) {
        SendMessageA(GetDlgItem(dialog, 1652), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(200, 0));
      }),
      Click(IDOK)});
  Run("SorkapocsListaModBox", EditOnItsOwn, {Look([](HWND dialog) {
        HWND list = GetDlgItem(dialog, 1652);
        reopened = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
        SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
        reset[0] = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
        reset[1] = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0));
      }),
      Click(IDCANCEL)});
  EXPECT_EQ(reopened, 200) << "the widened column is kept";
  EXPECT_EQ(reset[0], 58);
  EXPECT_EQ(reset[1], 127);
}
