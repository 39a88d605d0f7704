// The row painters of the cable lists: the cable list of the cable list editor, every
// changed cell marked in its corner, and the cable number list of the cable number
// chooser, each number coloured by its category.
#pragma once

#include <cstdint>
#include <string>

#include "cables/cable_edit_table.h"
#include "cables/cable_rows.h"
#include "list_control.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kCableEditColumns = 17;

// The texts of a cable row (the end texts of the drawing's current field, the ends in
// the order the filter shows them).
void CableEditRowTexts(const CableEditEntry& entry, const CableListFilter& filter, std::string texts[kCableEditColumns]);
// The change mask each column's corner mark answers to (0: none).
uint32_t CableEditColumnMask(int32_t column, bool shownSwapped);

enum class CableRowKind { NoData, Header, Cable, Current };
struct CableRowColours {
  COLORREF background, text;
};
CableRowColours CableEditRowColours(CableRowKind kind, bool selected, bool comparisonOpen, bool changed,
                                    bool disabled, COLORREF window);

void CableEditRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record);
void ChangeCornerMark(HDC dc, const RECT* cell, HBRUSH brush, uint32_t mask, int32_t index);

// The state texts of the state list (electrical library strings 143, 144, 145, 256, 518).
std::string CableStateListText(int32_t state);

}  // namespace circuit
