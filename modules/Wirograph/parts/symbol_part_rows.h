// The owner-drawn rows of the symbol part lists, one row per symbol part of the device
// being edited: the symbol functions list "SymbolFunctionsList" and the build-up list of
// a device without type "NoTypeSymbolList". A row shows the part's captions and values,
// its symbol's picture and one line per connection with its name and function, the
// line being worked on highlighted with its drop button, and in the build-up list marks
// on the texts that differ from the device.
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "stores/apparatus.h"
#include "win32.h"

// What the dialogs that show the rows keep: the connection line being worked on (-1
// none), whether changed texts are marked, the lines of a row.
struct SymbolRowsState {
  int32_t currentLine = -1;
  bool marks = false;
  int32_t lines = 8;
};
SymbolRowsState& SymbolRows();
// The lines of a row: the largest connection count of the working parts, at least 8.
int32_t SymbolRowLines();
// The row height the dialogs answer WM_MEASUREITEM with.
inline int32_t SymbolRowHeight(int32_t lines) { return 14 * lines + 2; }

// The column and row marks of a raster cell as a page reference shows them.
void SymbolPartCellTexts(int32_t column, int32_t row, std::string& columnText, std::string& rowText);
// Connection k of symbol part `part`: its name, after the terminal group's name when the
// device has a group holding the part.
std::string SymbolPartTerminalName(int32_t part, const modulekit::ApparatusSymbolRecord& record, int32_t k);

// Paints row item->itemData (a part index) from the working copies of the symbol parts;
// nothing unless the request is for a list view whose id is the record's.
void SymbolPartRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
