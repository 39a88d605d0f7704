// The catalogue symbol of a mounting place: which database, level, element and segments
// its symbol number and manufacturer reference select, the symbol's data and drawing read
// from there, the planned symbol restored, a symbol picked in the catalogue selection and
// the texts the place dialogs show for it. The place worked on is the attribute dialog's
// current place (`PlaceEdit().place`).
#pragma once

#include <cstdint>

#include "base/place_element.h"
#include "win32.h"

// Where a place's shown symbol is read. `unit` is -1 when the place has no symbol or its
// database is not available; `fixed` units (the system's own catalogues 2, 6, 7) are
// closed again after use, a manufacturer's database stays open.
struct PlaceSymbolSource {
  int32_t unit = -1;
  bool fixed = false;
  int32_t level = 0;
  int32_t element = 0;
  int32_t dataSegment = 0;
  int32_t graphicsSegment = 0;
};
// The source of the place's shown symbol, its database opened.
PlaceSymbolSource PlaceSymbolOpen(const PlaceData& place);
void PlaceSymbolClose(const PlaceSymbolSource& source);
// The manufacturer kind of the place's logo, data sheet and manufacturer name: 5 for a
// device place shown from the device catalogue (5000, 10000), 3 for other device places,
// 4 for cabinet and free places.
int32_t PlaceManufacturerKind(const PlaceData& place);
bool IsDevicePlace(const PlaceData& place);

// The symbol's drawing into the paste buffer (emptied first; at most 128000 bytes); the
// buffer stays empty when the database or the drawing cannot be read.
void LoadPlaceSymbolGraphics();
// The planned symbol and reference shown again, with the name and sizes read from the
// symbol's record ("?" and 0 when it cannot be read); a cable allowance of 0 or less
// becomes the size Z.
void ResetPlaceSymbolToPlanned();
// The kind (32122), name (32124) and state (32125) texts of a dialog page, the button back
// to the planned symbol (1615), the manufacturer name (4102), the data sheet (4103) and
// the logo (4104); in the defaults' sample mode the catalogue's controls are put away.
void ShowPlaceSymbolStatus(HWND dialog);
// The catalogue selection of a place (device places) or cabinet symbol; 1 when a symbol
// was taken over into the current place (shown reference, name, number and sizes; the
// planned ones stay).
int32_t SelectPlaceSymbol(HWND owner);
// The same for the place list's selected entry: the picked symbol written back into the
// entry and its row drawn again.
void SelectPlaceSymbolForEntry();

