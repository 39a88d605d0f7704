// The device tree and the subscription tree of the GOOSE configuration dialogs, filled
// from the loaded IEC 61850 device tables without touching the database. Every item
// carries an object key into the tables; its handle is kept in IecTreeItems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace modulelib {

// The objects the GOOSE dialogs keep selected between fills: IDs of the device tree's
// physical device, logical device, logical node, control block, data set and data, and
// of the subscription tree's physical device, logical device and LLN0 with the table
// position of the publishing physical device.
struct GooseTreeSelection {
  int32_t device = 0, logicalDevice = 0, node = 0, controlBlock = 0, dataSet = 0, data = 0;
  int32_t subscriberDevice = 0, subscriberLogicalDevice = 0, subscriberNode = 0;
  int32_t publisherPosition = -1;
};
GooseTreeSelection& GooseTreeSelected();

// The fields whose devices are loaded, in the loader's order: the common part (255)
// first, then 1 to 254.
std::vector<int> IecFieldsInLoadOrder();
// A field as the trees and lists show it: "=" and its designation.
std::string IecFieldItemText(int field);

// Fills an empty tree with fields, physical devices, logical devices, logical nodes
// (LPHD never), control blocks, data sets and data.
void IecDeviceTreeFill(HWND tree);
// The items a fill found on its way: the item of the last object that is current in
// the selection, and the first logical node and control block items inserted.
struct IecTreeFillMarks {
  HTREEITEM selected = nullptr, firstNode = nullptr, firstBlock = nullptr;
};
// Inserts, below the item inserted last at level 2 (the logical device's), the logical
// nodes of logical device row `logicalDeviceIndex` ("LLN0" first, "LPHD" never) with
// their control blocks, data sets and data, keyed with device row `deviceIndex`; the
// handles go to IecTreeItems, which must be as long as the tables.
void LogicalDeviceSubtreeInsert(HWND tree, size_t deviceIndex, size_t logicalDeviceIndex, IecTreeFillMarks& marks);
// Lengthens the item tables to rows appended since the last fill; the handles kept stay.
void IecTreeItemsFit();
// Fills an empty tree with fields, physical devices, logical devices, LLN0 nodes and
// under each the devices it receives GOOSE messages from (InputRowsResolve first).
void GooseSubscriptionTreeFill(HWND tree);
// The text shown in a tree without devices (string 2015 of the module, loaded once).
const char* IecNoDeviceText();

}  // namespace modulelib
