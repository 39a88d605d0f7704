// The logical page of a circuit diagram page in the field database: one element per
// page on level 4, planes 1-5 as segments 1-5, the version text as the element name.
// Grids of older versions are upgraded on read; a newer one makes the unit read-only.
#pragma once

#include <cstdint>

namespace logical {

constexpr int kLogicalPageLevel = 4;
constexpr char kLogicalPageVersion[] = "LogicalPage:V9.00";

// -1 read (also a newer version, read-only from then on), 2 failed: the grid is then
// the empty page. Pages of other plan kinds give 2 and leave the planes alone.
int32_t LogicalPageRead(int32_t page);
// -1 written or nothing to write, 2 failed (the grid stays marked changed).
int32_t LogicalPageWrite(int32_t page);

// The upgrade steps 1-4 of older grids; each gives the changed planes (1 plane 4,
// 2 plane 2, 4 plane 3, 8 plane 1).
int32_t LogicalPageUpgradeStep(int step);
// The old three-number reference layout of a fourth word in the page-reference layout.
int32_t LogicalReferenceConvert(int32_t fourth);

}  // namespace logical
