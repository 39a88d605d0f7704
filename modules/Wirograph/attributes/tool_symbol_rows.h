// The rows of the device symbol window: every symbol of the picked device with its
// terminals, placement, a scaled picture and, for optical devices, the fibre and jack
// data of its ports.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "stores/apparatus.h"
#include "win32.h"

// The rows the window lists: the device's symbol count, or for a device whose word 41
// is not above 0, up to the last symbol entry with a number above 0.
int32_t ToolSymbolRowCount(const modulekit::ApparatusStore& device);

struct ToolSymbolRowLook {
  COLORREF background, text, picture;
};
// The colours of a row: the selected state wins, then the focus, then an unplaced
// symbol, then the picked symbol's row.
ToolSymbolRowLook ToolSymbolRowColours(bool selected, bool focused, bool placed, bool picked, bool darkDrawing,
                                       COLORREF toolColour, COLORREF drawingBackground);
// The texts of the value column (column 2) and the caption column (column 1) of a
// symbol entry, line by line; an empty text leaves its line blank.
struct ToolSymbolRowTexts {
  int32_t lines = 0;
  char caption[8][64] = {};
  char value[8][64] = {};
  bool placed = false;
  bool empty = false;      // the entry's number is 0 or less
  int32_t terminals = 0;   // lines of the terminal columns (at most 8)
};
ToolSymbolRowTexts ToolSymbolRowTextsOf(const modulekit::ApparatusStore& device, int32_t index);

// WM_DRAWITEM of the symbol list (list-view items of the record's list only).
void DeviceSymbolRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// The records of the module's record buffer drawn into the rectangle; a symbol smaller
// than 30 x 30 units keeps the scale of that square.
void SymbolPreviewDraw(HDC dc, COLORREF background, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The world rectangle the picture shows for the extent of the records.
void SymbolPreviewWorld(const double lower[2], const double upper[2], double world[4]);
