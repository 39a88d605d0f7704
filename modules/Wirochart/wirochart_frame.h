// The chart module's frame: its state, its start and end with the project, the two page
// kinds of its chart pages (3 device tables, 4 cable tables) and their switch, its menu
// and toolbars, the about box and the help.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/analysis_sys_state.h"
#include "win32.h"

struct RecordBufferDesc;

constexpr int32_t kDeviceTablePages = 3;
constexpr int32_t kCableTablePages = 4;


struct WirochartModuleState {
  int32_t started = 0;
  int32_t projectOpen = 0;
  int32_t showOnLoad = 1;        // pages loaded while 0 are not shown
  int32_t symbolUnit = -1;       // the circuit symbol database, 4 while open
  uint8_t databaseState[955] = {};  // the data folder's database state
  RecordBufferDesc* drawingBuffer = nullptr;  // the drawing's buffer in a total generation
  RecordBufferDesc* pasteBuffer = nullptr;    // the paste buffer in a total generation
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  modulekit::DiradarSysSta analysisState{};
  // The default texts (ChartDefaultTextsLoad), replaced from the electrical and plan
  // string tables.
  char noneText[11] = "";
  char unnamedText[19] = "";
  char noTypeText[13] = "";
  char typelessText[13] = "";
  char cableText[8] = "";
  char fieldWordText[7] = "";
  char fieldText[8] = "";
  char planCableText[8] = "";
  std::vector<uint8_t> fieldTitles;
};
WirochartModuleState& WirochartModule();

void LoadChartModuleResources();
int ChartModuleStart();
void ChartModuleEnd();
void ChartDefaultTextsLoad();
void LoadChartModuleMenu();
void ChartToolbarsUpdate();
// The field titles, the places, the qualified symbol databases and the project's
// circuit symbol database (unit 4), then the current page kind: 0 done, 1 refused.
int ChartDatabasesOpen();
// A default text into its fixed-size buffer, cut to the buffer.
void DefaultTextCopy(char* buffer, int32_t size, const char* text);
void ChartHelpShow();
void ChartMenuUpdate(HWND window);
INT_PTR ChartAboutBox(HWND owner);

// Switches the module to page kind 3 or 4 (any other value counts as 4) at the kind's
// saved page, with the kind's page files.
void SetChartPageKind(int32_t kind);
// Toggles the page kind (choose 0) or lets the user choose it in "WirochartKijelolBox"
// (choose 1), and shows the chosen kind's current page.
void ChartPageKindCommand(int32_t choose);
// The page jump of the project tree (8805): the low word of lParam a page kind, the high
// word the page.
void ChartPageJump(LPARAM lParam);
INT_PTR CALLBACK ChartPageKindDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The saved current page of a kind: the field state's int16 at 23 (device tables) or 25
// (cable tables).
int16_t ChartSavedPage(int32_t kind);
void ChartSavedPageSet(int32_t kind, int32_t page);

// The commands of the module's toolbar, in their order (0 a separator).
extern const int32_t kWirochartToolbarCommands[7];
