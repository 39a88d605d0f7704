// The IEC 61850 objects of a copied field: every object of the source field's physical
// devices copied into the target database as a new row, the target field where the
// field is stored, and every reference between the copies rewritten through the source
// row ID each copy keeps in OLDID. The copy is one transaction per database: when a
// row cannot be read or written, nothing of the field's objects is left in the target.
#pragma once

#include <cstdint>
#include <vector>

#include "iec/dataset_assign.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "win32.h"

// 0 copied (or nothing to copy), 1 failed with nothing written.
int CopyFieldIecData(HWND owner, const char* targetProject, int sourceField, int targetField,
                     const char* sourceProject);

// The first copy in the list made from the source row `oldId`; an empty entity (ID -1)
// when none was.
modulelib::LogicalNode FindLogicalNodeByOldId(const std::vector<modulelib::LogicalNode>& list, int32_t oldId);
modulelib::Data FindDataByOldId(const std::vector<modulelib::Data>& list, int32_t oldId);
modulelib::DataAttribute FindDataAttributeByOldId(const std::vector<modulelib::DataAttribute>& list, int32_t oldId);
modulelib::DataSet FindDataSetByOldId(const std::vector<modulelib::DataSet>& list, int32_t oldId);
modulelib::Position FindPositionByOldId(const std::vector<modulelib::Position>& list, int32_t oldId);
