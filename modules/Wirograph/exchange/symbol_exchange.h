// The symbol exchange of the circuit diagram (command 16008): a picked plain symbol is
// replaced by another symbol chosen in the catalogue, at the same origin and rotation;
// then every other occurrence of the old symbol on the pages of the field may follow,
// on a worker behind the page progress dialog "TukorGeneralasBox".
// A symbol that does not fit at the origin is put back cell for cell. While "Grafika"
// of "SzimbolChange" is on, the walk shows each page and asks before each exchange.
#pragma once

#include <atomic>
#include <cstdint>

#include "win32.h"

struct SymbolExchangeState {
  int32_t oldSymbol = 0;
  int32_t newSymbol = 0;
  int32_t startColumn = -1, startRow = -1;
  int32_t startPage = 0;
  int32_t exchanged = 0;
  std::atomic<int32_t> running{0};  // one walk at a time
  int32_t graphics = 0;             // "Grafika" of "SzimbolChange": show each page and ask
  int32_t graphicsSaved = 0;
  bool graphicsRead = false;
};
SymbolExchangeState& SymbolExchange();

void SymbolExchangeStart();
// The exchange at a placed plain symbol's origin cell; fromCommand 1 from the pick, 0
// from a tool window. 1 when an exchange was made.
int32_t SymbolExchangeAt(int32_t column, int32_t row, int32_t symbol, int32_t fromCommand);
// The walk over every page of the field; a beep while one runs.
void SymbolExchangeAllPages();
DWORD WINAPI SymbolExchangeWorker(void* parameter);
// The old symbol replaced on the current page, row by row, the start cell skipped on the
// start page; `owner` owns the questions and the raster's error boxes. 1 when the walk
// must stop (cancelled, a symbol whose replacement does not fit, a cell that holds no
// symbol), else 0.
int32_t SymbolExchangePage(HWND owner);

// The plain symbol at the origin cell freed and replaced by `newSymbol` whose frame is
// in the current symbol data, with the old rotation; when the new one does not fit the
// old cells are put back as they were. 1 replaced, 0 not.
int32_t SymbolReplaceAt(int32_t column, int32_t row, int32_t newSymbol);
