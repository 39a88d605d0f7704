// The function texts of a box device's terminals: which terminals the list offers, and
// the dialog as a user leaves it (a history text given to every selected row, OK
// marking the changed box parts, Cancel putting every text back).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/module_root.h"
#include "parts/wirograph_device_functions.h"
#include "parts_dialog_fixture.h"
#include "stores/project_state.h"
#include "templates/template_libraries.h"
#include "win32_automation.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviceFunctions : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/DeviceAttributes.Ini"), std::ios::binary)
        << "[Functions]\r\nModul0=Betap\r\nModul1=Vezerles\r\n";
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.FieldsReset();
    ApparatusStore& d = e.device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.terminals, 0, sizeof d.terminals);
    d.record.terminalCount = 5;
    const int16_t boxes[5] = {1, 0, 2, 0, 0};
    for (int i = 0; i < 5; ++i) {
      std::snprintf(d.terminals.point[i].number, sizeof d.terminals.point[i].number, "%i", i + 1);
      d.terminals.point[i].placement = boxes[i];
    }
    d.terminals.placement[0].state = 1;
    d.terminals.placement[0].page = 4;
    d.terminals.placement[1].state = 1;
    d.terminals.placement[1].page = 9;
    CurrentFieldState().pageNumber = 4;
  }
};

TEST_F(DeviceFunctions, ADeviceWithoutTypeOffersItsTerminalsUpToTheLastOnABox) {
  EXPECT_EQ(BoxFunctionRowCount(), 3);
  circuit::DeviceEdit().device.record.typeNumber = 12;
  EXPECT_EQ(BoxFunctionRowCount(), 5);
}

struct Visit {
  std::vector<int> rows;  // selected besides the current row 0
  int end = IDOK;
  int listed = 0;
  bool okAtStart = true;
};

int Choose(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  HWND list = GetDlgItem(dialog, 1663);
  v->listed = ListView_GetItemCount(list);
  v->okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  for (int row : v->rows) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
  const LRESULT item = SendDlgItemMessageA(dialog, 32103, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("Vezerles"));
  SendDlgItemMessageA(dialog, 32103, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32103, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 32103)));
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceFunctions, AChosenTextGoesToEverySelectedRowAndOnlyOkKeepsIt) {
  const ApparatusStore& d = circuit::DeviceEdit().device;
  Visit cancelled;
  cancelled.rows = {2};
  cancelled.end = IDCANCEL;
  AutomationAnswerDialog("SetDeviceFunctionsBox", Choose, &cancelled);
  EXPECT_EQ(DeviceFunctionsDlg(owner_, 0, 0), 0);
  EXPECT_EQ(cancelled.listed, 3);
  EXPECT_FALSE(cancelled.okAtStart);
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(d.terminals.point[i].secondLabel, "") << i;

  Visit confirmed;
  confirmed.rows = {2};
  AutomationAnswerDialog("SetDeviceFunctionsBox", Choose, &confirmed);
  EXPECT_EQ(DeviceFunctionsDlg(owner_, 0, 0), 1);
  EXPECT_STREQ(d.terminals.point[0].secondLabel, "Vezerles");
  EXPECT_STREQ(d.terminals.point[1].secondLabel, "");
  EXPECT_STREQ(d.terminals.point[2].secondLabel, "Vezerles");
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  EXPECT_EQ(+e.boxMarks[0], circuit::kPartChangedOnPage);
  EXPECT_EQ(+e.boxMarks[1], circuit::kPartChanged);
  EXPECT_TRUE(e.terminalsChanged);
}

// The user in the cell editor's own loop: an entry of the history chosen, or a text
// typed and Enter pressed.
int g_entry = -1;
void CALLBACK ActInEditor(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  if (g_entry >= 0) {
    AutomationSelect(GetParent(focus), GetDlgCtrlID(focus), g_entry);
    return;
  }
  AutomationSetText(GetParent(focus), GetDlgCtrlID(focus), "Sajat szoveg");
  PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 0);
}

struct CellVisit {
  int typed = -1, chosen = -1;
  bool okAfter = false;
};

int EditCell(HWND dialog, const char*, void* context) {
  auto* v = static_cast<CellVisit*>(context);
  HWND list = GetDlgItem(dialog, 1663);
  ListControlDesc record{};
  record.currentRow = 1;
  record.rowCount = 3;
  for (int c = 0; c < 7; ++c) record.currentWidths[c] = 40;
  int32_t move = -1;
  g_entry = -1;
  SetTimer(dialog, 81, 10, ActInEditor);
  v->typed = CreateListControlComboWnd(dialog, list, &record, &move);
  g_entry = 1;  // the sorted history: "Betap", "Vezerles"
  SetTimer(dialog, 82, 10, ActInEditor);
  v->chosen = CreateListControlComboWnd(dialog, list, &record, &move);
  v->okAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceFunctions, TheCellTakesOnlyAnEntryOfTheHistory) {
  CellVisit v;
  AutomationAnswerDialog("SetDeviceFunctionsBox", EditCell, &v);
  EXPECT_EQ(DeviceFunctionsDlg(owner_, 0, 0), 1);
  EXPECT_EQ(v.typed, 0) << "a typed text is no entry of the history";
  EXPECT_EQ(v.chosen, 1);
  EXPECT_TRUE(v.okAfter);
  EXPECT_STREQ(circuit::DeviceEdit().device.terminals.point[1].secondLabel, "Vezerles");
  EXPECT_STREQ(circuit::DeviceEdit().device.terminals.point[0].secondLabel, "");
}

// The library buttons: a loaded template shows in the rows and lets OK keep it, whether it
// changed a box terminal's text or only a symbol connection's; a save writes the texts.
struct LibraryVisit {
  std::string rowText;  // column 2 of row 0 after the load
  bool okAfterLoad = false;
};

int LoadFromLibrary(HWND dialog, const char*, void* context) {
  auto* v = static_cast<LibraryVisit*>(context);
  AutomationClick(dialog, 32109);
  char text[80] = "";
  ListView_GetItemText(GetDlgItem(dialog, 1663), 0, 2, text, sizeof text);
  v->rowText = text;
  v->okAfterLoad = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  AutomationClick(dialog, 32110);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceFunctions, ALoadedTemplateShowsAndOkKeepsItWhicheverTextsItChanged) {
  ModuleInstallRootSet("C:\\");
  DeviceFunctionsLibrary().read = false;
  const std::filesystem::path folder = drive_.Linux("TarvoWin32/Template/DeviceFunctions");
  std::filesystem::create_directories(folder);
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusStore& d = e.device;
  std::memset(&d.symbols, 0, sizeof d.symbols);
  d.record.symbolCount = 1;
  ApparatusSymbolRecord& part = d.symbols.symbol[0];
  part.terminalTextCount = 2;
  part.placed = 2;
  part.page = 4;
  std::strcpy(part.terminalText[0].text, "A1");
  std::strcpy(part.terminalText[1].text, "A2");
  const std::string head = "Kapocspont;Funkcióleírás\r\n"_cp.c_str();
  struct Case {
    const char* what;
    std::string file;
    const char* rowText;
    const char* symbolText;
  };
  const Case cases[] = {
      {"a box terminal's text", head + "1;Betap\r\n3;Jelzes\r\n", "Betap", ""},
      {"only symbol connections' texts", head + "A1;Tekercs\r\nA2;Nyito\r\n", "", "Tekercs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(part.terminalLabel, 0, sizeof part.terminalLabel);
    for (int i = 0; i < 5; ++i) std::memset(d.terminals.point[i].secondLabel, 0, 73);
    std::memset(e.symbolMarks, 0, sizeof e.symbolMarks);
    std::ofstream(folder / "Minta.Csv", std::ios::binary) << c.file;
    AutomationReset();
    AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\DeviceFunctions\\Minta.Csv");
    AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\TarvoWin32\\Template\\DeviceFunctions\\Mentett.Csv");
    LibraryVisit v;
    AutomationAnswerDialog("SetDeviceFunctionsBox", LoadFromLibrary, &v);
    EXPECT_EQ(DeviceFunctionsDlg(owner_, 0, 0), 1);
    EXPECT_TRUE(v.okAfterLoad);
    EXPECT_EQ(v.rowText, c.rowText);
    EXPECT_STREQ(d.terminals.point[0].secondLabel, c.rowText);
    EXPECT_STREQ(part.terminalLabel[0], c.symbolText);
    EXPECT_EQ(+e.symbolMarks[0], *c.symbolText ? circuit::kPartChangedOnPage : 0);
    std::ifstream in(folder / "Mentett.Csv", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(saved.find(std::string(*c.rowText ? "1;Betap\r\n" : "A1;Tekercs\r\n")), std::string::npos) << saved;
  }
}

}  // namespace
