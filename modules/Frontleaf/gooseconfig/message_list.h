// The three lists beside a device tree: the GOOSE message list of the chosen control
// block ("GooseGcbList": one row per message row, item data = row index, with its switch
// marker, the data and attribute it publishes and its position on the cover page), the
// members of the chosen data set ("DataSetList", item data = message row) and the
// attributes of the chosen data ("lNODEDataList", item data = attribute index).
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

constexpr int32_t kMessageListId = 1681, kDataSetListId = 1652, kAttributeListId = 1651;

ListControlDesc& GooseGcbListRecord();
// Emptied, then (when `show` is at least 0) one row per message row in use; the first
// switched-on row is selected and focused.
void GooseGcbListFill(HWND list, ListControlDesc* record, int32_t show);
// WM_DRAWITEM of the list; false when the item is not the record's.
bool GooseGcbListDrawRow(const DRAWITEMSTRUCT* item, ListControlDesc* record, HBITMAP icons);

ListControlDesc& DataSetListRecord();
// Emptied, then (when `show` is at least 0) one row per message row in use; the row
// `selected` is selected and focused.
void DataSetListFill(HWND list, ListControlDesc* record, int32_t show, int32_t selected);
bool DataSetListDrawRow(const DRAWITEMSTRUCT* item, ListControlDesc* record);

ListControlDesc& LNodeDataListRecord();
// Emptied, then (with a current logical node and a data index of at least 0) one row per
// live attribute of that data; the `selected`-th row is selected and focused.
void LNodeDataListFill(HWND list, ListControlDesc* record, int32_t dataIndex, int32_t selected);
bool LNodeDataListDrawRow(const DRAWITEMSTRUCT* item, ListControlDesc* record);
