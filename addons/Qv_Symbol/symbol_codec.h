// The graphic symbol table's symbols and the drawing of the symbol window: a symbol's
// items read into drawing records (decode), the drawing's records written as a symbol
// (encode), and a symbol taken out of the data area (delete). Coordinates are stored in
// hundredths of a drawing unit, clamped to -20000..20000.
#pragma once

#include <cstdint>
#include <vector>

#include "symbol_table.h"

// The data area: 5000 elements after the index.
#define SYMBOL_DATA_SIZE 5000

struct ApplDllVezMu;
// The host record whose base state gives the current line and fill attributes.
void SymbolCodecHost(ApplDllVezMu* host);
// The index entry of symbol kind (0..5) and number (1..36), or null outside them.
int16_t* SymbolIndexEntry(BaseSymbolTable* table, int32_t kind, int32_t number);
// Loads the symbol into the current drawing (cleared first unless adding) with the
// current line attribute; a corrupt item is overwritten with the end mark, which cuts
// the symbol there. The records written.
int32_t SymbolDecode(BaseSymbolTable* table, int32_t kind, int32_t number, bool add);
// The live polylines, arcs and circles (filled or not) of the current drawing as the
// items of one symbol, with its end mark; empty when nothing can be stored.
std::vector<int16_t> SymbolItemsFromDrawing();
// Takes the symbol out of the data area: the symbols after it move down, the freed end
// is filled with end marks, and their index entries follow.
void SymbolDataDelete(BaseSymbolTable* table, int32_t kind, int32_t number);
// Where a new symbol starts: two after the last item of the symbols, 0 when none is
// defined.
int32_t SymbolDataFreeStart(const BaseSymbolTable* table);
// Replaces the symbol by the drawing: 0 stored (or nothing to store: the symbol is then
// undefined), 1 when the data area has no room for it (the table stays as it was).
int32_t SymbolEncode(BaseSymbolTable* table, int32_t kind, int32_t number);
// A coordinate in hundredths, rounded and clamped.
int16_t SymbolUnits(double value);
