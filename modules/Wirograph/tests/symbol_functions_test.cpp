// The function texts of a device's symbol parts: a text set on one line of the current
// part and of every selected part that has that line, and the dialog as a user leaves
// it (OK marks the placed parts whose texts changed, Cancel changes nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>

#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "parts/symbol_functions.h"
#include "frame/module_root.h"
#include "parts_dialog_fixture.h"
#include "stores/project_state.h"
#include "templates/template_libraries.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SymbolFunctions : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/DeviceAttributes.Ini"), std::ios::binary)
        << "[Functions]\r\nModul0=Nyit\r\nModul1=Zar\r\n";
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.FieldsReset();
    ApparatusStore& d = e.device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.symbols, 0, sizeof d.symbols);
    d.record.symbolCount = 3;
    const int16_t lines[3] = {4, 2, 4}, pages[3] = {6, 6, 8};
    for (int i = 0; i < 3; ++i) {
      d.symbols.symbol[i].symbolNumber = 5;
      d.symbols.symbol[i].terminalTextCount = lines[i];
      d.symbols.symbol[i].placed = static_cast<int16_t>(i == 1 ? 0 : 2);
      d.symbols.symbol[i].page = pages[i];
    }
    std::memcpy(DeviceWorking().symbols, d.symbols.symbol, sizeof DeviceWorking().symbols);
    CurrentFieldState().pageNumber = 6;
  }
};

TEST_F(SymbolFunctions, ALineIsSetOnEverySelectedPartThatHasIt) {
  const int32_t rows[3] = {0, 1, 2};
  EXPECT_EQ(SymbolFunctionSet(0, 3, "Jelzes", rows, 3), 2);
  EXPECT_STREQ(DeviceWorking().symbols[0].terminalLabel[3], "Jelzes");
  EXPECT_STREQ(DeviceWorking().symbols[1].terminalLabel[3], "");  // only two lines
  EXPECT_STREQ(DeviceWorking().symbols[2].terminalLabel[3], "Jelzes");
  EXPECT_EQ(SymbolFunctionSet(0, 3, "Jelzes", rows, 3), 0);  // nothing new
  EXPECT_EQ(SymbolFunctionSet(0, 4, "Jelzes", rows, 3), 0);  // no such line
}

struct Visit {
  int end = IDOK;
  int listed = 0;
};

int Choose(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  HWND list = GetDlgItem(dialog, 1663);
  v->listed = ListView_GetItemCount(list);
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  const LRESULT item = SendDlgItemMessageA(dialog, 32105, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("Zar"));
  SendDlgItemMessageA(dialog, 32105, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32105, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 32105)));
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolFunctions, OkMarksThePlacedPartsWhoseTextsChangedAndCancelChangesNothing) {
  const ApparatusStore& d = circuit::DeviceEdit().device;
  Visit cancelled;
  cancelled.end = IDCANCEL;
  AutomationAnswerDialog("SetSymbolDeviceFunctionsBox", Choose, &cancelled);
  EXPECT_EQ(SymbolDeviceFunctionsDlg(owner_, 0), 0);
  EXPECT_EQ(cancelled.listed, 3);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(d.symbols.symbol[i].terminalLabel[0], "") << i;

  Visit confirmed;
  AutomationAnswerDialog("SetSymbolDeviceFunctionsBox", Choose, &confirmed);
  EXPECT_EQ(SymbolDeviceFunctionsDlg(owner_, 0), 1);
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  // The line under the pointer got the text, in the current part and the selected one.
  int line = -1;
  for (int k = 0; k < 4; ++k)
    if (std::strcmp(d.symbols.symbol[0].terminalLabel[k], "Zar") == 0) line = k;
  ASSERT_GE(line, 0);
  EXPECT_STREQ(d.symbols.symbol[1].terminalLabel[line], line < 2 ? "Zar" : "");
  EXPECT_STREQ(d.symbols.symbol[2].terminalLabel[line], "");
  EXPECT_EQ(+e.symbolMarks[0], circuit::kPartChangedOnPage);
  EXPECT_EQ(+e.symbolMarks[1], 0);  // changed but not placed
  EXPECT_EQ(+e.symbolMarks[2], 0);  // not selected
  EXPECT_TRUE(e.symbolsChanged);
}

// The library buttons: a loaded template's texts show and OK keeps them, a box terminal's
// text among them marking its box; a save writes the connections' texts.
int LoadFromLibrary(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, 32109);
  *static_cast<bool*>(context) = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  AutomationClick(dialog, 32110);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolFunctions, TheLibraryLoadsTheTextsOfConnectionsAndBoxTerminalsAndSavesThem) {
  ModuleInstallRootSet("C:\\");
  DeviceFunctionsLibrary().read = false;
  const std::filesystem::path folder = drive_.Linux("TarvoWin32/Template/DeviceFunctions");
  std::filesystem::create_directories(folder);
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusStore& d = e.device;
  std::strcpy(d.symbols.symbol[2].terminalText[1].text, "A2");
  std::memset(&d.terminals, 0, sizeof d.terminals);
  d.record.terminalCount = 1;
  std::strcpy(d.terminals.point[0].number, "X");
  d.terminals.point[0].placement = 1;
  d.terminals.placement[0].state = 1;
  d.terminals.placement[0].page = 8;
  std::ofstream(folder / "Rele.Csv", std::ios::binary)
      << "Kapocspont;Funkcióleírás\r\nA2;Tekercs\r\nX;Betap\r\n"_cp;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\DeviceFunctions\\Rele.Csv");
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\TarvoWin32\\Template\\DeviceFunctions\\Mentett.Csv");
  bool okAfterLoad = false;
  AutomationAnswerDialog("SetSymbolDeviceFunctionsBox", LoadFromLibrary, &okAfterLoad);
  EXPECT_EQ(SymbolDeviceFunctionsDlg(owner_, 0), 1);
  EXPECT_TRUE(okAfterLoad);
  EXPECT_STREQ(d.symbols.symbol[2].terminalLabel[1], "Tekercs");
  EXPECT_STREQ(d.terminals.point[0].secondLabel, "Betap");
  EXPECT_EQ(+e.symbolMarks[2], circuit::kPartChanged);
  EXPECT_EQ(+e.boxMarks[0], circuit::kPartChanged);
  std::ifstream in(folder / "Mentett.Csv", std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(saved.find("A2;Tekercs\r\n"), std::string::npos) << saved;
}

}  // namespace
