// The owner-drawn rows of a function-type list view (control 102, rows three text lines
// high): the ANSI code and text, the logical-node class, the description, and in device
// mode the two state pictures of a function placed on any element and shown on the one
// being edited.
#pragma once

#include <cstdint>

#include "logicalnodes/apparatus_functions.h"
#include "win32.h"

namespace logicalnodes {

constexpr int32_t kFunctionListControl = 102;
constexpr int32_t kFunctionPlaceholderRow = 32000;

// The widths of the list's columns (ANSI, logical node, description, placed, shown) and
// its current row, as the list state keeps them.
struct FunctionListState {
  int32_t widths[5] = {60, 50, 200, 24, 24};
  int32_t currentRow = -1;
};

// The colours of a row: background and text.
struct FunctionRowColours {
  COLORREF background;
  COLORREF text;
};
FunctionRowColours FunctionRowColoursOf(bool selected, bool current, bool focused, bool deviceMode, bool placed,
                                        COLORREF window);
// True when the function lies on any element of the device.
bool FunctionPlaced(const FunctionTypeEntry& entry);

// Draws the row of the item; its item data is the index into `entries` (or the
// placeholder row 32000, which shows the item's text alone).
void DrawFunctionTypeRow(const DRAWITEMSTRUCT* item, HWND list, const FunctionListState& state,
                         const FunctionTypeEntry* entries, int32_t count, bool deviceMode);

}  // namespace logicalnodes
