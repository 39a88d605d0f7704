// The terminal strip findings logs of a mounting place (one ".Txt" per strip in the field
// directory, joined into the place's log), the owner-draw painters of the catalogue
// source combo and of an attribute list, and the segment count of a level-4 element.
#pragma once

#include <cstdint>

#include "connectionplace/terminal_strip_list.h"
#include "list_control.h"
#include "win32.h"

namespace terminalcatalogue {

constexpr int32_t kStripLogChunk = 6144;
constexpr int32_t kStripLogHeaderLines = 10;
constexpr int32_t kStripLogSeparator = 102;  // '-' characters between two strips' logs

// Deletes the log of strip `strip` when its row list (of `rows`, the place's 62) is
// empty or missing; a strip with rows keeps its log.
void StripErrorLogDelete(int32_t strip, connectionplace::TerminalStripRowList* const* rows);
// The place's log rebuilt from the strip logs (strip 0's header kept, the others' ten
// header lines replaced by a separator), only while ErrMapWrite is on; put in place
// whole, a failed write told in a box owned by `owner`.
void PlaceErrorLogMerge(HWND owner);
// Opens the log of `strip` (with `withStrip`) or of the place (strip -1 or no flag) in
// the log viewer; message 1100 with the name when it is missing, write-protected or in use.
void StripErrorLogOpen(HWND owner, int32_t field, int32_t strip, int32_t withStrip);

// WM_DRAWITEM of the catalogue browser's source combo (1111); other controls ignored.
void DatabaseSourceItemDraw(const DRAWITEMSTRUCT* item);

// The attributes an attribute list shows: up to 64 names (36 bytes), values (72 bytes)
// and mark words, and the title text of the title row (item data 32000).
constexpr int32_t kAttributeListMost = 64;
constexpr LPARAM kAttributeTitleRow = 32000;
struct AttributeListSource {
  const char (*names)[36] = nullptr;
  const char (*values)[72] = nullptr;
  const int16_t* marks = nullptr;
  const char* title = "";
};
// WM_DRAWITEM of an attribute list view (the descriptor's control): name, "=" and value
// with `valueColumns`, the "<Új jellemző>" row last with `newRow`.
void AttributeListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* desc, int32_t newRow, int32_t valueColumns,
                           const AttributeListSource& source);

// At least `wanted` segments on the level-4 element: 0 done, 1 raising failed, a
// negative database error when its segments cannot be read.
int32_t ElementSegmentsEnsure(int32_t unit, int32_t element, int32_t wanted);

}  // namespace terminalcatalogue
