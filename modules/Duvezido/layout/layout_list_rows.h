// The owner-drawn rows of the layout list window: the device list ("SetElrApList") and
// the cabinet's view list ("SetWiewList").
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "win32.h"

constexpr int kLayoutListColumns = 12;

// What a device row shows: the twelve cells, the colours and whether the placement
// cell ends in the "placed with dimensions" star.
struct LayoutListRow {
  std::string cells[kLayoutListColumns];
  COLORREF back = 0, text = 0;
  bool star = false;
};
// The row of device index `device` (0 the first device after the cabinet) in the state
// `itemState` (ODS_SELECTED, ODS_FOCUS); the empty list's row is LIST_MODULE_PLACEHOLDER_ROW.
LayoutListRow LayoutListRowMake(int device, UINT itemState);

// One row of the device list; acts only for a list view whose id is the record's.
void DrawLayoutListItem(const DRAWITEMSTRUCT* item, ListControlDesc* record);
