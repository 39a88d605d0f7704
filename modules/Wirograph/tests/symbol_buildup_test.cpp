// The symbols of a device without type built up by hand: a symbol removed only from a
// position that is not placed, labels and connection names set, and the dialog as a
// user leaves it (OK keeps the build-up, Cancel gives the working copy back); a double
// click on the terminal name column edits the name of the line under the pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "parts/symbol_buildup.h"
#include "parts_dialog_fixture.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SymbolBuildUp : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.FieldsReset();
    ApparatusStore& d = e.device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.symbols, 0, sizeof d.symbols);
    d.record.symbolCount = kApparatusSymbols;
    for (int i = 0; i < 2; ++i) {
      d.symbols.symbol[i].symbolNumber = 9;
      d.symbols.symbol[i].terminalTextCount = 2;
      std::strcpy(d.symbols.symbol[i].terminalText[0].text, "A1");
    }
    d.symbols.symbol[0].placed = 1;
    std::memcpy(DeviceWorking().symbols, d.symbols.symbol, sizeof DeviceWorking().symbols);
    e.part = 1;
  }
};

TEST_F(SymbolBuildUp, APlacedPositionKeepsItsSymbolAndTextsChangeOnlyWhereTheyDiffer) {
  EXPECT_EQ(RemoveRowSymbol(0), 0);  // placed
  EXPECT_EQ(RemoveRowSymbol(2), 0);  // no symbol
  EXPECT_EQ(RemoveRowSymbol(1), 1);
  EXPECT_EQ(+DeviceWorking().symbols[1].symbolNumber, 0);
  EXPECT_EQ(+DeviceWorking().symbols[1].terminalTextCount, 0);
  EXPECT_EQ(SymbolRowLabelSet(1, "Tartalek"), 0);  // no symbol any more
  EXPECT_EQ(SymbolRowLabelSet(0, "Fo"), 1);
  EXPECT_EQ(SymbolRowLabelSet(0, "Fo"), 0);
  EXPECT_EQ(SymbolRowTerminalSet(0, 1, "A2"), 1);
  EXPECT_EQ(SymbolRowTerminalSet(0, 2, "A3"), 0);  // two connections only
  EXPECT_STREQ(DeviceWorking().symbols[0].terminalText[1].text, "A2");
}

struct Visit {
  int end = IDOK;
  int rows = 0;
  bool removeEnabled = false;
};

int Edit(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  v->rows = ListView_GetItemCount(GetDlgItem(dialog, 1663));
  v->removeEnabled = IsWindowEnabled(GetDlgItem(dialog, 1513)) != 0;  // row 1: a symbol, not placed
  TypeInto(dialog, 32102, "Segedrele", EN_CHANGE);
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolBuildUp, OkKeepsTheTypedLabelAndCancelGivesTheWorkingCopyBack) {
  Visit cancelled;
  cancelled.end = IDCANCEL;
  AutomationAnswerDialog("SzimbolFelepitBox", Edit, &cancelled);
  EXPECT_EQ(SymbolBuildUpDlg(owner_), 0);
  EXPECT_EQ(cancelled.rows, kApparatusSymbols);
  EXPECT_TRUE(cancelled.removeEnabled);
  EXPECT_STREQ(DeviceWorking().symbols[1].freeText, "");

  Visit confirmed;
  AutomationAnswerDialog("SzimbolFelepitBox", Edit, &confirmed);
  EXPECT_EQ(SymbolBuildUpDlg(owner_), 1);
  EXPECT_STREQ(DeviceWorking().symbols[1].freeText, "Segedrele");
}

// The connections panel types a name into the build-up's own edit, which stores it in
// the list's row; a position with more than 8 connections needs the panel of 16.
int PanelName(HWND dialog, const char*, void*) {
  TypeInto(dialog, 32001, "B7", EN_CHANGE);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int OpenPanel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1516);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolBuildUp, TheConnectionsPanelNamesALineThroughTheBuildUp) {
  EXPECT_STREQ(SymbolConnectionsTemplate(), "SzimbolCsatlakozBox");
  AutomationAnswerDialog("SzimbolCsatlakozBox", PanelName, nullptr);
  AutomationAnswerDialog("SzimbolFelepitBox", OpenPanel, nullptr);
  EXPECT_EQ(SymbolBuildUpDlg(owner_), 1);
  EXPECT_STREQ(DeviceWorking().symbols[1].terminalText[1].text, "B7");
  DeviceWorking().symbols[5].symbolNumber = 3;
  DeviceWorking().symbols[5].terminalTextCount = 9;
  EXPECT_STREQ(SymbolConnectionsTemplate(), "SzimbolCsatlakozBox16");
}

// The user in the in-place editor: a name typed and Enter pressed.
void CALLBACK TypeNameInEditor(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND editor = GetFocus();
  SetWindowTextA(editor, "B2");
  PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
}

struct NameVisit {
  bool okAfter = false;
  std::string shown;
};

int DoubleClickTheSecondLinesName(HWND dialog, const char*, void* context) {
  auto* v = static_cast<NameVisit*>(context);
  HWND list = GetDlgItem(dialog, 1663);
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  RECT row{};
  ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
  // Over the name column (after 82 + 164 + 220), on the row's second connection line.
  POINT at{row.left + 82 + 164 + 220 + 10, row.top + 14 + 3};
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = list;
  click.hdr.idFrom = 1663;
  click.hdr.code = NM_DBLCLK;
  click.iItem = 0;
  click.iSubItem = 3;
  SetTimer(dialog, 83, 10, TypeNameInEditor);
  SendMessageA(dialog, WM_NOTIFY, 1663, reinterpret_cast<LPARAM>(&click));
  v->okAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  char shown[16] = "";
  GetDlgItemTextA(dialog, 32104, shown, sizeof shown);
  v->shown = shown;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolBuildUp, ADoubleClickOnTheNameColumnEditsTheNameOfTheLineUnderThePointer) {
  // Placed with its geometry: the row painter keeps its connections as they are (the
  // test has no symbol database to load them from).
  circuit::DeviceEdit().device.symbols.symbol[0].placed = 2;
  DeviceWorking().symbols[0].placed = 2;
  NameVisit v;
  AutomationAnswerDialog("SzimbolFelepitBox", DoubleClickTheSecondLinesName, &v);
  EXPECT_EQ(SymbolBuildUpDlg(owner_), 1);
  EXPECT_STREQ(DeviceWorking().symbols[0].terminalText[1].text, "B2");
  EXPECT_STREQ(DeviceWorking().symbols[0].terminalText[0].text, "A1");
  EXPECT_TRUE(v.okAfter);
  EXPECT_EQ(v.shown, "B2");
}

// OK asks about a connection name the build-up gives two placed symbols, over the
// working copy and not the device as it was stored: "back" keeps the dialog, "cancel"
// leaves it as Cancel does, going on keeps the build-up.
TEST_F(SymbolBuildUp, OkAsksAboutANameTwoPlacedSymbolsShareAndItsAnswerDecides) {
  DeviceWorking().symbols[1].placed = 1;
  ExpectNameQuestionDecides("SzimbolFelepitBox", [this] { return SymbolBuildUpDlg(owner_); });
}

}  // namespace
