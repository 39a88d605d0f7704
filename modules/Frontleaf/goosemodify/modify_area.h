// The modification of a drawn GOOSE element: the texts read from the project database
// for the objects the element shows, the status word the checks and the dialogs set,
// one row per column of the element, and the column the user pointed at.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "iec/goose_records.h"
#include "iec/dataset_assign.h"
#include "win32.h"

// `ModifyStatus`: what the check found for the element's own objects.
constexpr uint32_t kModifyObjectMissing = 0x100;  // names locked, the element crossed out
constexpr uint32_t kModifyNodeMissing = 0x4000;
constexpr uint32_t kModifyNodeName = 0x8000, kModifyNodeDescription = 0x10000, kModifyNodeClass = 0x20000,
                   kModifyNodeInstance = 0x40000;
constexpr uint32_t kModifyDataSetMissing = 0x80000;
constexpr uint32_t kModifyDataSetName = 0x100000, kModifyDataSetDescription = 0x200000;
constexpr uint32_t kModifyControlBlockMissing = 0x400000;
constexpr uint32_t kModifyControlBlockName = 0x800000, kModifyControlBlockDescription = 0x1000000;
constexpr uint32_t kModifyLogicalDeviceMissing = 0x2000000;
constexpr uint32_t kModifyLogicalDeviceName = 0x4000000, kModifyLogicalDeviceDescription = 0x8000000;
constexpr uint32_t kModifyDeviceMissing = 0x10000000;
constexpr uint32_t kModifyDeviceName = 0x20000000, kModifyDeviceDescription = 0x40000000;

// Row flags: what the check found for one column.
constexpr int32_t kModifyRowPageDiffers = 0x10, kModifyRowXDiffers = 0x20, kModifyRowYDiffers = 0x40,
                  kModifyRowFieldDiffers = 0x80;
constexpr int32_t kModifyRowPositionFlags = 0xF0;
constexpr int32_t kModifyRowLocked = 0x100;           // an object of the row is missing
constexpr int32_t kModifyRowAttributeKept = 0x200;    // the data attribute is not written
constexpr int32_t kModifyRowAttributeName = 0x400;
constexpr int32_t kModifyRowDataKept = 0x800;         // the data is not written
constexpr int32_t kModifyRowDataName = 0x1000, kModifyRowDataDescription = 0x2000;
constexpr int32_t kModifyRowNodeName = 0x8000, kModifyRowNodeDescription = 0x10000, kModifyRowNodeClass = 0x20000,
                  kModifyRowNodeInstance = 0x40000;
constexpr int32_t kModifyRowLogicalDeviceName = 0x4000000, kModifyRowLogicalDeviceDescription = 0x8000000;

struct ModifyRow {
  int32_t field = 0, page = 0;          // the position to store
  double x = 0, y = 0;                  // the column's position on the page now
  double storedX = 0, storedY = 0;      // the position to write
  char nodeClass[5] = {};
  char nodeName[32] = {};
  char nodeDescription[128] = {};
  int32_t nodeInstance = 0;
  char attributeName[36] = {};
  char dataName[32] = {};
  char dataDescription[128] = {};
  int32_t flags = 0;
  // Input rows: the publisher's objects.
  char deviceName[138] = {};
  char deviceDescription[35] = {};
  char logicalDeviceName[32] = {};
  char controlBlockName[32] = {};
  char controlBlockDescription[128] = {};
};

struct GooseModifyArea {
  char deviceName[138] = {};
  char deviceDescription[35] = {};
  char logicalDeviceName[32] = {};
  char logicalDeviceDescription[128] = {};
  char nodeClass[5] = {};
  char nodeName[32] = {};
  char nodeDescription[128] = {};
  int32_t nodeInstance = 0;
  // The texts of the database before the user's edits.
  char controlBlockName[32] = {};
  char controlBlockDescription[128] = {};
  char dataSetName[32] = {};
  char dataSetDescription[128] = {};
  uint32_t ModifyStatus = 0;
  ModifyRow rows[modulelib::kGooseMaxEntries];
};
GooseModifyArea& GooseModify();
// The column the user pointed at, -1 for none; also the dialogs' list selection.
int32_t& GooseModifySelectedRow();
// The entries of a block that the modification reads: its count, kept within 0..32.
inline int32_t GooseModifyEntryCount(int32_t count) {
  return count < 0 ? 0 : count > modulelib::kGooseMaxEntries ? modulelib::kGooseMaxEntries : count;
}
// A new modification: the area cleared, no row selected.
void GooseModifyAreaClear();

// The element being modified as `ModifyGooseMessage` found it, and what its dialog and
// the dialog's check worker share while the dialog is open.
struct GooseModifySession {
  int32_t kind = 0;                   // the element callback's kind
  double originX = 0, originY = 0, angle = 0;
  int32_t layer = 0;                  // of the element's record
  double busWireLeft = 0, busWireRight = 0;  // the bus wire's line, in the element's units
  HWND dialog = nullptr;              // the open modify dialog, for its check worker
  HBITMAP markers = nullptr;          // its marker images while it is open
  uint8_t shown = 0;                  // moved, sized, painted, check started
  // The members of the data set being checked, emptied after each use.
  std::vector<modulelib::DataSetAssign> members;
};
GooseModifySession& GooseModifyCurrent();
// The point the user modifies the element at (user units): the command's input point, or
// the selection's reference point when the element palette starts the modification.
struct GooseModifyPointAt {
  double x = 0, y = 0;
};
GooseModifyPointAt& GooseModifyPoint();
// 1 once the open dialog's check worker has ended (it is set to 0 when the dialog opens);
// the dialog closes only then.
std::atomic<int32_t>& GooseModifyCheckEnded();
