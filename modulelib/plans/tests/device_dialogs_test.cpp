// The device dialogs' symbol grid (scrolling, the pictures rows show, row texts and the
// default symbol data record) and the box terminal list (row texts, placement beside the
// device dialog, the companion switches kept when the dialog closes).
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "moduleentry/module_entry.h"
#include "plans/device_data_dialog.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"
#include "stores/record_text.h"
#include "cp1250.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void ApparatusClear() {
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
  std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
  DeviceEdit() = DeviceEditState{};
  DevicePlacingState() = DevicePlacing{};
}

TEST(DeviceSymbolGridTest, ScrollingStopsAtTheEnds) {
  SymbolGridState grid;
  grid.rowCount = 5;
  grid.firstRow = 0;
  EXPECT_EQ(SymbolGridScrollTarget(grid, SB_LINEDOWN, 0), -1);  // 2 lines, all visible
  EXPECT_EQ(SymbolGridScrollTarget(grid, SB_LINEUP, 0), -1);
  EXPECT_EQ(SymbolGridScrollTarget(grid, SB_PAGEUP, 0), -1);

  grid.rowCount = 248;
  const struct {
    int first, code, position, expected;
  } cases[] = {
      {0, SB_THUMBTRACK, 7, 4},       // rounded down to a whole line
      {4, SB_THUMBTRACK, 6, 4},       // less than a line away: unchanged
      {0, SB_LINEDOWN, 0, 4},
      {8, SB_PAGEUP, 0, 0},           // back by up to 16 rows, not below 0
      {0, SB_PAGEDOWN, 0, 16},
      {228, SB_PAGEDOWN, 0, 232},     // only while rows remain below the block
      {232, SB_LINEDOWN, 0, -1},
  };
  for (const auto& c : cases) {
    grid.firstRow = c.first;
    EXPECT_EQ(SymbolGridScrollTarget(grid, c.code, c.position), c.expected) << c.first << " " << c.code;
  }
}

TEST(DeviceSymbolGridTest, RowsOutsideTheSymbolRangeShowTheSymbolBeingPlaced) {
  ApparatusClear();
  DevicePlacingState().symbolNumber = 33;
  DeviceSymbolGrid().rowCount = 4;
  DeviceSymbolGrid().partRows = 0;
  Apparatus().symbols.symbol[0].symbolNumber = 12;
  Apparatus().symbols.symbol[1].symbolNumber = 5000;
  Apparatus().symbols.symbol[2].symbolNumber = 0;
  EXPECT_EQ(GridIndexSymbol(2, 0), 12);
  EXPECT_EQ(GridIndexSymbol(3, 0), 33);
  EXPECT_EQ(GridIndexSymbol(4, 0), 33);
  EXPECT_EQ(GridIndexSymbol(1, 0), 33);
}

TEST(DeviceSymbolGridTest, DefaultRecordPlacesTheDesignationLeftWhenUpright) {
  SymbolDataRecord record;
  SymbolDataDefaults(record);
  EXPECT_EQ(record.terminalCount, 2);
  for (int o : {0, 2}) {
    EXPECT_EQ(+record.designation[o].x, -7.0f);
    EXPECT_EQ(+record.designation[o].y, 0.0f);
    EXPECT_EQ(+record.designation[o].angle, 90.0f);
  }
  EXPECT_EQ(record.designation[1].y, 7.0f);
  EXPECT_EQ(record.reference[3].y, -6.5f);
  EXPECT_EQ(+record.typeText[0].x, 9.0f);
  EXPECT_EQ(+record.terminal[0].point[1][0], -5.0f);
  EXPECT_EQ(record.terminal[1].label[1].alignment, 0);
  EXPECT_EQ(record.terminal[1].label[3].alignment, 2);
  EXPECT_EQ(+record.x1[3], -5.0f);
  EXPECT_EQ(+record.terminal[2].point[0][0], 0.0f);
  // A symbol that does not exist keeps the defaults.
  EXPECT_EQ(SymbolFrameRecordLoad(4, 0), 0);
  EXPECT_EQ(+CurrentSymbolData().designation[0].x, -7.0f);
}

TEST(DeviceSymbolGridTest, RowTextsOfADeviceWithoutType) {
  ApparatusClear();
  DevicePlacing& placing = DevicePlacingState();
  placing.symbolNumber = 12;
  placing.symbolTerminals = 2;
  RecordTextSet(placing.symbolName, "RELE");
  ApparatusSymbolRecord& placed = Apparatus().symbols.symbol[0];
  placed.symbolNumber = 12;
  placed.placed = 2;
  placed.page = 3;
  placed.column = 4;
  placed.row = 2;
  RecordTextSet(placed.terminalList, "RELE,10,11");
  SymbolGridState& grid = DeviceSymbolGrid();
  grid.rowCount = 248;
  DeviceGridIdsSet();
  EXPECT_EQ(grid.rows[0].number, 2);
  EXPECT_EQ(grid.rows[3].number, 32004);
  BuildDeviceGridTexts(3);
  EXPECT_EQ(std::string(grid.rows[0].name).rfind("RELE,10,11 :", 0), 0u) << grid.rows[0].name;
  EXPECT_EQ(grid.colours[0], 0xCEDEFF);
  // The row chosen for the symbol being placed is named after it.
  EXPECT_EQ(grid.rows[3].number, 1);
  EXPECT_STREQ(grid.rows[3].name, "RELE,40,41");
  EXPECT_EQ(grid.colours[3], grid.unplacedColour);
  EXPECT_EQ(grid.colours[4], 2);
}

TEST(BoxTerminalListTest, RowTextsShowWhereTheEntryLies) {
  ApparatusClear();
  PageList().counts[0] = 0;
  PageList().counts[1] = 0;
  TerminalPointRecord& point = Apparatus().terminals.point[1];
  RecordTextSet(point.number, "13");
  RecordTextSet(point.label, "Bemenet");
  RecordTextSet(point.secondLabel, "24 V");
  point.placement = 2;
  point.x = 10;
  TerminalPlacementRecord& entry = Apparatus().terminals.placement[1];
  entry.state = 2;
  entry.page = 7;
  entry.column = 3;
  entry.row = 4;
  std::string cells[5];
  BoxTerminalRowTexts(1, cells);
  EXPECT_EQ(cells[0], "13");
  EXPECT_EQ(cells[1], "Bemenet");
  EXPECT_EQ(cells[2], "24 V");
  EXPECT_EQ(cells[3], "( 2): ");
  EXPECT_NE(cells[4].find('7'), std::string::npos) << cells[4];
  BoxTerminalRowTexts(0, cells);
  EXPECT_EQ(cells[3], "");
  EXPECT_EQ(cells[4], "");
}

TEST(BoxTerminalListTest, TheDialogMovesLeftAtTheScreenEdge) {
  RECT list{};
  const RECT middle{100, 50, 400, 350};
  EXPECT_EQ(BoxListPlace(middle, 200, 6, 1024, &list), 0);
  EXPECT_EQ(list.left, 394);
  EXPECT_EQ(list.top, 50);
  const RECT edge{700, 50, 1000, 350};
  const int moved = BoxListPlace(edge, 200, 6, 1024, &list);
  EXPECT_EQ(moved, -170);
  EXPECT_EQ(list.right, 1024);
  EXPECT_EQ(list.left, 1000 + moved - 6);
}

TEST(BoxTerminalListTest, ClosingTheDialogRemembersTheOpenWindows) {
  DeviceDialogWindows& w = DeviceWindows();
  w = DeviceDialogWindows{};
  w.boxList = reinterpret_cast<HWND>(1);
  DeviceWindowsRemember(1);
  EXPECT_EQ(w.reopenBoxList, 1);
  EXPECT_EQ(w.reopenSymbolList, 0);
  // Opened during the dialog and closed again: not reopened.
  w.boxList = nullptr;
  w.reopenSymbolList = 1;
  w.symbolListOpenedHere = 1;
  DeviceWindowsRemember(1);
  EXPECT_EQ(w.reopenBoxList, 0);
  EXPECT_EQ(w.reopenSymbolList, 0);
  w = DeviceDialogWindows{};
}

int DeviceDataAnswer(HWND box, const char*, void*) {
  EXPECT_EQ(SendDlgItemMessageA(box, 10410, CB_GETCOUNT, 0, 0), 5);
  char text[64] = {};
  SendDlgItemMessageA(box, 10410, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Bontandó berendezés..."_cp);
  AutomationSelect(box, 10410, 3);
  AutomationClick(box, 10406);
  // The box terminal list opens beside the dialog and stays open until the dialog ends.
  AutomationClick(box, 10412);
  EXPECT_NE(DeviceWindows().boxList, nullptr);
  AutomationClick(box, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST(DeviceDataDialogTest, CancelStillRemembersTheOpenBoxList) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  ApparatusClear();
  Apparatus().record.terminalCount = 2;
  RecordTextSet(Apparatus().terminals.point[0].number, "A1");
  RecordTextSet(Apparatus().terminals.point[1].number, "A2");
  DeviceWindows() = DeviceDialogWindows{};
  AutomationAnswerDialog("KeszulekAdatokBox", DeviceDataAnswer, nullptr);
  EXPECT_EQ(DialogBoxParamA(resources, "KeszulekAdatokBox", nullptr, DeviceDataDlgProc, 0), 0);
  EXPECT_EQ(DeviceWindows().boxList, nullptr);
  EXPECT_EQ(DeviceWindows().reopenBoxList, 1);
  EXPECT_EQ(DeviceWindows().outcome, 0);
  EXPECT_EQ(DeviceEdit().state, 3);
  EXPECT_EQ(DeviceEdit().optionA, 1);
  DeviceWindows() = DeviceDialogWindows{};
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// The nominal data button: a device without catalogue type, a drive without the catalogue
// picker and a choice the picker does not make leave the record and the edit buffers
// as they were; a choice goes into both.
TEST(DeviceNominalDataTest, TheCataloguesChoiceGoesIntoTheRecordAndTheEditBuffers) {
  TempDrive drive;
  auto device = [](int16_t type) {
    ApparatusClear();
    Apparatus().record.typeNumber = type;
    std::memcpy(Apparatus().record.manufacturer, "Gyarto", 7);
    RecordTextSet(Apparatus().record.nominal, "10A\t?\t?");
    Apparatus().record.secondNumber = 3;
    DeviceEdit() = DeviceEditState{};
    RecordTextSet(DeviceEdit().nominal, "10A\t?\t?");
    DeviceEdit().construct = 3;
  };
  auto kept = [](const char* what) {
    EXPECT_STREQ(Apparatus().record.nominal, "10A\t?\t?") << what;
    EXPECT_EQ(+Apparatus().record.secondNumber, 3) << what;
    EXPECT_STREQ(DeviceEdit().nominal, "10A\t?\t?") << what;
    EXPECT_EQ(DeviceEdit().construct, 3) << what;
  };
  device(0);
  EXPECT_EQ(SelectDeviceNominalData(nullptr), 0);
  kept("no type");
  device(5);
  EXPECT_EQ(SelectDeviceNominalData(nullptr), 0);
  kept("no picker");

  std::filesystem::create_directories(drive.Linux("TarvoWin32/Volmark"));
  std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive.Linux("TarvoWin32/Volmark/Catpicker.dll"));
  device(6);
  EXPECT_EQ(SelectDeviceNominalData(nullptr), 0);
  kept("not chosen");
  device(5);
  EXPECT_EQ(SelectDeviceNominalData(nullptr), 1);
  EXPECT_STREQ(Apparatus().record.nominal, "16A\t400V\t?");
  EXPECT_EQ(+Apparatus().record.secondNumber, 8);
  EXPECT_STREQ(DeviceEdit().nominal, "16A\t400V\t?");
  EXPECT_EQ(DeviceEdit().construct, 8);
}

}  // namespace
