// The terminals of a device without type built up by hand: the rows offered, a name
// already used by another terminal refused when its field is left, and the dialog as a
// user leaves it (OK keeps the typed names and descriptions, Cancel none of them); a
// double click types the name or the description in its cell, a taken name refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "parts/box_buildup.h"
#include "frame/module_root.h"
#include "parts_dialog_fixture.h"
#include "templates/template_libraries.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class BoxBuildUp : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.FieldsReset();
    ApparatusStore& d = e.device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.terminals, 0, sizeof d.terminals);
    d.record.terminalCount = 4;
    const char* names[4] = {"1", "2", "3", "4"};
    const int16_t boxes[4] = {1, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
      std::strcpy(d.terminals.point[i].number, names[i]);
      d.terminals.point[i].placement = boxes[i];
    }
    d.terminals.placement[0].state = 1;
    std::memcpy(DeviceWorking().terminals, d.terminals.point, sizeof DeviceWorking().terminals);
  }
};

TEST_F(BoxBuildUp, TheRowsEndAtTheLastTerminalOnABoxAndNamesAreComparedExactly) {
  EXPECT_EQ(NoTypeBoxRowCount(), 3);
  EXPECT_EQ(TerminalNameTakenBy(0, "2"), 1);
  EXPECT_EQ(TerminalNameTakenBy(1, "2"), -1);
  EXPECT_EQ(TerminalNameTakenBy(0, "2 "), -1);
  circuit::DeviceEdit().device.record.typeNumber = 3;
  EXPECT_EQ(NoTypeBoxRowCount(), 4);
}

struct Visit {
  int end = IDOK;
  std::string nameAfterClash;
};

int Build(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  // Row 0: "2" is terminal 2's name: refused when the field is left.
  TypeInto(dialog, 32000, "2", EN_CHANGE);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32000, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 32000)));
  char text[16] = "";
  GetDlgItemTextA(dialog, 32000, text, sizeof text);
  v->nameAfterClash = text;
  TypeInto(dialog, 32000, "L1", EN_CHANGE);
  TypeInto(dialog, 32001, "Betap", CBN_EDITCHANGE);
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BoxBuildUp, ATakenNameIsRefusedAndOnlyOkKeepsTheBuildUp) {
  Visit cancelled;
  cancelled.end = IDCANCEL;
  AutomationAnswerDialog("DobozFelepitBox", Build, &cancelled);
  EXPECT_EQ(BoxBuildUpDlg(owner_), 0);
  EXPECT_EQ(cancelled.nameAfterClash, "1");
  EXPECT_EQ(Boxes("(2)"), 1);
  EXPECT_STREQ(DeviceWorking().terminals[0].number, "1");
  EXPECT_STREQ(DeviceWorking().terminals[0].label, "");

  Visit confirmed;
  AutomationAnswerDialog("DobozFelepitBox", Build, &confirmed);
  EXPECT_EQ(BoxBuildUpDlg(owner_), 1);
  EXPECT_STREQ(DeviceWorking().terminals[0].number, "L1");
  EXPECT_STREQ(DeviceWorking().terminals[0].label, "Betap");
  EXPECT_STREQ(circuit::DeviceEdit().device.terminals.point[0].number, "1");  // the caller takes it over
}

// The user in the cell editor: a text typed and Enter pressed.
const char* g_typed = "";
void CALLBACK TypeInCell(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND editor = GetFocus();
  AutomationSetText(GetParent(editor), GetDlgCtrlID(editor), g_typed);
  PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
}

void DoubleClickCell(HWND dialog, int row, int column, const char* typed) {
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = GetDlgItem(dialog, 1663);
  click.hdr.idFrom = 1663;
  click.hdr.code = NM_DBLCLK;
  click.iItem = row;
  click.iSubItem = column;
  g_typed = typed;
  SetTimer(dialog, 84, 10, TypeInCell);
  SendMessageA(dialog, WM_NOTIFY, 1663, reinterpret_cast<LPARAM>(&click));
}

int TypeInCells(HWND dialog, const char*, void*) {
  DoubleClickCell(dialog, 1, 0, "3");  // terminal 3's name
  DoubleClickCell(dialog, 1, 1, "Vezerles");
  DoubleClickCell(dialog, 2, 0, "L3");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BoxBuildUp, ADoubleClickTypesTheNameOrTheDescriptionInItsCell) {
  AutomationAnswerDialog("DobozFelepitBox", TypeInCells, nullptr);
  EXPECT_EQ(BoxBuildUpDlg(owner_), 1);
  EXPECT_EQ(Boxes("(3)"), 1) << "the taken name is told";
  EXPECT_STREQ(DeviceWorking().terminals[1].number, "2");
  EXPECT_STREQ(DeviceWorking().terminals[1].label, "Vezerles");
  EXPECT_STREQ(DeviceWorking().terminals[2].number, "L3");
}

// The library buttons: the terminals saved as a template and another template loaded
// into the rows and the edit fields; a device without rows offers neither.
struct LibraryVisit {
  bool offered = false;
  std::string shownName;
};

int UseLibrary(HWND dialog, const char*, void* context) {
  auto* v = static_cast<LibraryVisit*>(context);
  v->offered = IsWindowEnabled(GetDlgItem(dialog, 32109)) && IsWindowEnabled(GetDlgItem(dialog, 32110));
  if (v->offered) {
    TypeInto(dialog, 32001, "Betap", CBN_EDITCHANGE);
    AutomationClick(dialog, 32110);
    AutomationClick(dialog, 32109);
    char text[16] = "";
    GetDlgItemTextA(dialog, 32000, text, sizeof text);
    v->shownName = text;
  }
  AutomationClick(dialog, v->offered ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BoxBuildUp, TheTerminalsAreSavedToAndLoadedFromTheConnectionsLibrary) {
  ModuleInstallRootSet("C:\\");
  BoxConnectsLibrary().read = false;
  const std::filesystem::path folder = drive_.Linux("TarvoWin32/Template/DeviceConnects");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Motor.Csv", std::ios::binary) << "Kapocspont;Magyarázat\r\nU1;Fázis\r\n2;\r\n"_cp;
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\TarvoWin32\\Template\\DeviceConnects\\Sajat.Csv");
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\DeviceConnects\\Motor.Csv");
  LibraryVisit v;
  AutomationAnswerDialog("DobozFelepitBox", UseLibrary, &v);
  EXPECT_EQ(BoxBuildUpDlg(owner_), 1);
  EXPECT_TRUE(v.offered);
  EXPECT_EQ(v.shownName, "U1");
  std::ifstream in(folder / "Sajat.Csv", std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(saved.find("1;Betap\r\n2;\r\n3;\r\n"), std::string::npos) << saved;
  EXPECT_STREQ(DeviceWorking().terminals[0].number, "U1");
  EXPECT_STREQ(DeviceWorking().terminals[0].label, "Fázis"_cp);
  EXPECT_STREQ(DeviceWorking().terminals[2].number, "3");

  // No terminal on a box: no rows to load into or save.
  for (int i = 0; i < 4; ++i) circuit::DeviceEdit().device.terminals.point[i].placement = 0;
  LibraryVisit none;
  AutomationAnswerDialog("DobozFelepitBox", UseLibrary, &none);
  EXPECT_EQ(BoxBuildUpDlg(owner_), 0);
  EXPECT_FALSE(none.offered);
}

// OK asks about a box terminal named like a connection of a placed symbol, over the
// build-ups' copies: "back" keeps the dialog, "cancel" leaves it as Cancel does, going on
// keeps the build-up.
TEST_F(BoxBuildUp, OkAsksAboutATerminalNamedLikeASymbolsConnection) {
  circuit::DeviceEdit().device.record.symbolCount = 1;
  ApparatusSymbolRecord& symbol = DeviceWorking().symbols[0];
  std::memset(&symbol, 0, sizeof symbol);
  symbol.symbolNumber = 1;
  symbol.placed = 1;
  symbol.terminalTextCount = 1;
  std::strcpy(symbol.terminalText[0].text, "3");
  std::strcpy(DeviceWorking().terminals[0].label, "Betap");  // a build-up to take: OK enabled
  ExpectNameQuestionDecides("DobozFelepitBox", [this] { return BoxBuildUpDlg(owner_); });
}

}  // namespace
