// The numbering check of the device catalogue after its element list: the catalogue
// copied into a flat table of its paths (main group, group, subgroup, type, nominal
// data), then every pair of paths compared for an element number under two parents and
// a type name under two subgroups; each conflict goes to the list file and the run's log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/name_lists.h"

constexpr int kDevicePathsMost = 16000;

// A level of a path is the name list's entry it was taken from (element -1 when the
// path ends above).
using DevicePathLevel = modulekit::NameListEntry;

#pragma pack(push, 1)
struct [[gnu::packed]] DevicePathRow {
  DevicePathLevel level[4];  // main group, group, subgroup, type
  int16_t nominal;
  char nominalText[63];
};
#pragma pack(pop)
static_assert(sizeof(DevicePathRow) == 221);
static_assert(offsetof(DevicePathRow, level[1]) == 39);
static_assert(offsetof(DevicePathRow, level[2]) == 78);
static_assert(offsetof(DevicePathRow, level[3]) == 117);
static_assert(offsetof(DevicePathRow, nominal) == 156);
static_assert(offsetof(DevicePathRow, nominalText) == 158);

std::vector<DevicePathRow>& DevicePathTable();
void DevicePathTableBuild();
void DevicePathTableFree();
// Called by the device element list while its file is open.
void DeviceCatalogueCheck();
