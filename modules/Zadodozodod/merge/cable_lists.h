// The name lists of the cable catalogue: the type list on level 0 and each type's
// construction list on level 1, each behind its version tag, in entries of 31 bytes.
#pragma once

#include "frame/name_lists.h"

constexpr int kCableListMost = 128;
constexpr char kCableTypeTag[] = "CableType_V10.0";
constexpr int kCableTypeTagLength = 16;
constexpr char kCableConstructionTag[] = "CableConstruct_V10.0";
constexpr int kCableConstructionTagLength = 21;
constexpr int kCableListEntry = sizeof(modulekit::CableListEntry);
