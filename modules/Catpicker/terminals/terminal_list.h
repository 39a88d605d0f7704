// The list variant of the terminal selection: every kind, type and code of a terminal
// catalogue as one row, over one source or all of them, narrowed by text, rail and
// function filters; a worker loads the rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terminals/terminal_selection.h"
#include "win32.h"

namespace catpicker {

constexpr int32_t kTerminalCodeLifeCycleAt = 117;

// One row of the list: the kind, its type and the type's code (-1 where the row has
// none) with everything the row shows of them.
struct TerminalListItem {
  int16_t kind = -1;
  int16_t type = -1;
  int16_t code = -1;
  char kindName[kTerminalNameSize] = "";
  char typeName[kTerminalNameSize] = "";
  char codeName[kTerminalNameSize] = "";
  TerminalTypeData typeData{};
  uint8_t codeData[kTerminalCodeDataSize] = {};
  char material[16] = "";
};

// The filters of the list, kept in Qualified.Ini.
struct TerminalListFilters {
  char type[kTerminalNameSize] = "";
  char code[kTerminalNameSize] = "";
  bool typeOn = false;
  bool codeOn = false;
  bool breakable = false;
  bool shortCircuiter = false;
  bool lamella = false;
  bool busRail = false;
  bool optical = false;
  bool multiLevel = false;
  int32_t rail = 0;  // 0 none, 1 "TS 32", 2 "TS 35"
};

// The rows of the catalogue open on `unit` in catalogue order: a kind without types and
// a type without codes are rows of their own. The walk stops (false) when the
// keep-running word is cleared, checked before each kind and type.
bool TerminalListBuild(int32_t unit, std::vector<TerminalListItem>* rows);
// The filters; `caseExact`: the text filters tell capitals apart.
bool TerminalRowPasses(const TerminalListItem& row, const TerminalListFilters& filters, bool caseExact);
// How many cells a row fills, and the text of a cell after the source's.
int TerminalRowCells(const TerminalListItem& row);
std::string TerminalRowText(const TerminalListItem& row, int cell);
// The rail column: by the type's maker and rail, "-" appended for a breakable type.
std::string TerminalRailText(const TerminalTypeData& data);

// The selection record of a chosen list row over `empty`: its kind, and its second and
// third levels (type and code, or accessory and article number) where the row has them;
// marked changed.
TerminalSelectionRecord ListRowSelection(TerminalSelectionRecord empty, int16_t kind, const char* kindName,
                                         int16_t second, const char* secondName, int16_t third, const char* thirdName);

// The run of the list dialog "ListaWeidmullerData_Box": 1 when a terminal was taken.
INT_PTR TerminalListSelect(HWND owner);
// The rows gathered again by the worker, through the filters as they are now.
void TerminalLoadStart(HWND dialog);
// The source, the selection mode and first-selection radios and the settings of the
// dialog switched off while the rows of either tab are gathered, on again after.
void TerminalMainControlsEnable(HWND dialog, bool on);
// The filters and the source switched off while the rows are gathered, on again after.
void TerminalControlsEnable(HWND dialog, bool on);
bool TerminalListLoading();
// The maker of a source of the list with its manufacturer level becomes the run's, as
// the help topics and the tab tips name it (0 for an own source).
void TerminalListMakerTake(int32_t index);
// The help topic of the tab shown, for the maker of the run's catalogue.
void TerminalListHelpShow(HWND dialog);
// The maker of a source of the list: its catalogue's, -1 for an own source.
int32_t TerminalListSlotMaker(int32_t index);
// The online catalogue button of a list page: its caption ends with the page that `code`
// opens in the maker's online catalogue.
void TerminalListOnlineShow(HWND page, int32_t maker, const char* code);
// The buttons of a list page over its chosen terminal or accessory: the cost data, the
// maker's online page and the picture (a beep without a chosen article); true when `id`
// was one of them.
bool TerminalListChosenCommand(HWND dialog, int id, const TerminalSelectionRecord& chosen);

}  // namespace catpicker
