// Terminal areas: a rectangle of raster cells drawn over a circuit page (commands 10114
// and 13034) whose logical terminals the area dialog "SorkapocsTerModBox" changes at
// once (type, strip, plan sign, cost code, floor) and numbers within their strip, row
// by row or column by column; its choices kept in the settings section "TerminalArea".
// Also the command 10118 that removes the terminal under a point.
// The area dialog's list button, like that of the terminal selection
// "SorkapocsValasztBox", edits the field's terminal types in the settings library's
// "SorkapocsListaModBox", whose catalogue action picks a type through the catalogue
// picker.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit

struct TerminalAreaSettings {
  int32_t numbering = 0, numberingHorizontal = 0;
  int32_t numberingStart = 1;       // 1-1022
  int32_t type = 2;                 // 0, 1 the built-in kinds, 2 the catalogue type
  int32_t typeIndex = 0;
  int32_t block = 1;                // 1-62
  int32_t planSign = 0, direction = 0, planSignMode = 0;
  int32_t typeChange = 0, planSignChange = 0, prioritChange = 0, blockChange = 0;
  int32_t planSignDirection = 0, costCodeChange = 0, floorChange = 0;
  int32_t costCode = 0, floor = 0;
};

// The remembered settings and the dialog's copy, the area's summary and grids.
struct TerminalAreaState {
  TerminalAreaSettings remembered, dialog;
  bool read = false;
  int32_t placeIndex = -1;          // the area's one mounting place - 1, -1 several
  int32_t stripNumber = 0;          // the area's one strip 1-62, 0 or below several
  int32_t terminals = 0;            // terminal cells in the area
  // The two numbering grids (80 x 50 running numbers, 0 none) in global blocks; null
  // when not built or when the memory could not be taken.
  HGLOBAL rowHandle = nullptr, columnHandle = nullptr;
  int16_t* rowGrid = nullptr;
  int16_t* columnGrid = nullptr;
  int32_t rowCount = 0, columnCount = 0;
};
TerminalAreaState& TerminalArea();
// A strip of a mounting place as the strip combos list it: "%-2i.léc......." with the
// strip's name and, when it has one, its text.
std::string PlaceStripTitle(const modulekit::PlaceRecord* place, int strip);

void TerminalAreaCommandStart();
void TerminalAreaRubber(int32_t flags);
int32_t TerminalAreaStep();
// The whole area edit over the ordered corners; the dialog's result, or 1 (start the
// command again) when the area holds no terminal.
int32_t TerminalAreaModify(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);
INT_PTR CALLBACK TerminalAreaDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void TerminalRemoveCommandStart();
int32_t TerminalRemoveStep();

// The parts of the area edit: the summary of the area's terminals, the two numbering
// grids (one strip only), and the numbering written into the cells (the next start
// number, which is also stored).
void TerminalAreaCollect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// False when the memory of a grid could not be taken (the numbering is then skipped).
bool TerminalAreaGridsBuild(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void TerminalAreaGridsFree();
int32_t TerminalAreaNumber(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The dialog's refresh routines.
void AreaDlgRefresh(HWND dialog);
void AreaDlgOkState(HWND dialog);
void AreaNumberingRefresh(HWND dialog);
void AreaTypeRowChosen(HWND dialog, intptr_t row);
// The start number check of the dialog: false after its message (the start reset).
bool AreaStartNumberCheck(HWND dialog);
