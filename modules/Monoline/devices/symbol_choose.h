// The symbol choice of the single-line device dialogs (button 10323): the symbols that
// the device's catalogue type lists, or any single-line symbol of the catalogue when
// the type lists none.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct DeviceTypeSymbolList;
}  // namespace modulekit

// The symbols that a type's single-line symbol list allows, ending at a 0 entry (at
// most 248 and the 0): those of the qualified database (numbers above 2048, handed on
// less 2048, kind 16) when more than half of the entries are, else those of the
// module's own database (1-2048, kind 2). The count of numbers.
constexpr int32_t kTypedSymbolsMost = 248;
constexpr int32_t kTypedSymbolsOwn = 2;
constexpr int32_t kTypedSymbolsQualified = 16;
int32_t TypedSymbolNumbers(const modulekit::DeviceTypeSymbolList& list, int32_t* numbers, int32_t* kind);

// 0 when a symbol was chosen (the edit state's symbol number and name are set), 1 when
// not.
int32_t SingleLineSymbolChoose(HWND dialog, int32_t type);
// 1 when the type's list was offered (`*result` 1 when nothing was chosen), 0 when it
// could not be (no catalogue, no record, no symbols listed).
int32_t TypedSymbolChoose(HWND dialog, int32_t type, int32_t* result);
// The catalogue selection library loaded and started on the project (its
// "SetTorzsMain"): the library to ask and free, or null (a missing library or entry
// told, message 11) when it cannot be asked.
HMODULE SingleLineCatpickerStart(HWND dialog);
// The catalogue choice among the numbers of the kind: 1 when a symbol was chosen, its
// number (2048 added for the qualified database) and name into the edit state.
int32_t CatalogueSymbolNumbersChoose(HWND dialog, const int32_t* numbers, int32_t kind, int32_t voltageIndex);
