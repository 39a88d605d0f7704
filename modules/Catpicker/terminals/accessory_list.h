// The accessories in the list of all terminals: every accessory kind, accessory and
// article number of a manufacturer catalogue as one row, narrowed by the accessory and
// article number filters. Only the manufacturer catalogues with a manufacturer header
// give accessories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terminals/terminal_selection.h"
#include "win32.h"

namespace catpicker {

struct CommonDialog;
struct ListFamily;

constexpr int32_t kAccessoryNumberDataSize = 415;

// One row: the kind, its accessory and the accessory's article number (-1 where the row
// has none) with everything the row shows of them.
struct AccessoryListItem {
  int16_t kind = -1;
  int16_t accessory = -1;
  int16_t number = -1;
  char kindName[kTerminalNameSize] = "";
  char accessoryName[kTerminalNameSize] = "";
  char numberName[kTerminalNameSize] = "";
  uint8_t numberData[kAccessoryNumberDataSize] = {};  // colour, material, size: 24 bytes each
  char material[16] = "";
};

// The accessory filters, kept in Qualified.Ini beside the terminal filters.
struct AccessoryListFilters {
  char accessory[kTerminalNameSize] = "";
  char number[kTerminalNameSize] = "";
  bool accessoryOn = false;
  bool numberOn = false;
};

// The rows under root element 2 of the catalogue open on `unit`, in catalogue order: a
// kind without accessories and an accessory without numbers are rows of their own. The
// walk stops (false) when the keep-running word is cleared, checked before each kind and
// accessory.
bool AccessoryListBuild(int32_t unit, std::vector<AccessoryListItem>* rows);
// The rows of one source: a manufacturer catalogue with a manufacturer header walks its
// accessories, any other source has none (true, no rows). False when the walk stopped.
bool AccessorySourceLoad(int32_t unit, bool manufacturer, std::vector<AccessoryListItem>* rows);
// The data and material number of the row's article number, read from the catalogue.
void AccessoryNumberRead(int32_t unit, AccessoryListItem* row);
// The filters; `caseExact`: the text filters tell capitals apart.
bool AccessoryRowPasses(const AccessoryListItem& row, const AccessoryListFilters& filters, bool caseExact);
// How many cells a row fills, and the text of a cell after the source's.
int AccessoryRowCells(const AccessoryListItem& row);
std::string AccessoryRowText(const AccessoryListItem& row, int cell);

// The filters from the terminals' section of Qualified.Ini, and back (changed values only).
void AccessoryFiltersLoad(HWND owner, AccessoryListFilters* filters);
void AccessoryFiltersSave(HWND owner, const AccessoryListFilters& stored, const AccessoryListFilters& now);

// The accessory page "ListaWeidTartozek_Box" of the list of all terminals, sharing the
// terminal page's source and tooltips; its state and filters set up at the start of a
// run, its filters kept at the end.
const ListFamily& AccessoryFamily(const CommonDialog& common);
void AccessoryListBegin(HWND owner);
void AccessoryListEnd(HWND owner);
// The accessory rows gathered again by the worker, through the filters as they are now.
void AccessoryLoadStart(HWND dialog);
// The filters and the source switched off while the accessories are gathered, on again after.
void AccessoryControlsEnable(HWND dialog, bool on);

}  // namespace catpicker
