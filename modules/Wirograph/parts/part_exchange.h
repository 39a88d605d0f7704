// The symbol part exchange: a placed symbol made to stand for another symbol part (slot)
// of its device. The dialog "SzimbolReszCsereBox" shows the device's parts in the symbol
// palette, the ones that hold the picked symbol first; on OK the two parts swap their
// placements, the raster cells of both are given their new part codes (through the
// temporary part code 60 on one page, page by page across two), and only the device's
// symbol segment is written.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"
#include "win32.h"

// The exchange class of each slot: 1 the slot holds the picked symbol, 255 none.
// The classes of a slot: the picked symbol or one of its catalogue id; the same frame;
// the same frame surface and connection points; none.
constexpr uint8_t kExchangeSameSymbol = 1, kExchangeSameFrame = 2, kExchangeSameSurface = 4, kExchangeNone = 255;

struct PartExchangeState {
  int32_t device = 0;
  int32_t exchangeSlot = -1;  // X: the slot of the picked symbol
  int32_t selectedSlot = -1;  // S: the slot chosen in the dialog
  int32_t symbol = 0;         // the picked symbol
  uint8_t classes[modulekit::kApparatusSymbols] = {};
};
PartExchangeState& PartExchange();

// column, row: the picked symbol's origin cell; part: its 1-based part number. 0 nothing
// done, 2 cancelled or another device wanted, otherwise the dialog's result after the
// exchange.
int32_t SymbolPartExchange(int32_t column, int32_t row, int32_t device, int32_t part);
INT_PTR CALLBACK SymbolPartExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The classes of the current apparatus's slots for the picked symbol, and the first
// candidate (a slot not placed that holds the picked symbol or none) selected.
void ExchangeCandidatesPrepare(HWND dialog);
// 0 without a question (the slot holds no symbol or the picked one); else the answer:
// 4 choose another slot, 7 another device, 2 leave.
int32_t ExchangeMismatchQuestion(HWND owner, int32_t slot);
void ExchangeSelectionShow(HWND dialog);

// The swap itself on the current apparatus (read for `device`): slot s takes the
// placement of slot x, whose cells at (column, row) on the current page carry part
// x + 1; x takes s's old placement or becomes unplaced. 0 done, 1 a slot out of range.
int32_t ExchangePlacements(int32_t column, int32_t row, int32_t device, int32_t x, int32_t s);
