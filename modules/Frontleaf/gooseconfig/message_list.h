// The GOOSE message list of the control block chosen in a device tree ("GooseGcbList"):
// one row per message row (item data = row index), with its switch marker, the data and
// attribute it publishes and its position on the cover page.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

constexpr int32_t kMessageListId = 1681;

ListControlDesc& GooseGcbListRecord();
// Emptied, then (when `show` is at least 0) one row per message row in use; the first
// switched-on row is selected and focused.
void GooseGcbListFill(HWND list, ListControlDesc* record, int32_t show);
// WM_DRAWITEM of the list; false when the item is not the record's.
bool GooseGcbListDrawRow(const DRAWITEMSTRUCT* item, ListControlDesc* record, HBITMAP icons);
