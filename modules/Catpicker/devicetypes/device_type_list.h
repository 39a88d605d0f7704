// The list variant of the device type selection: every type of the device catalogue as
// one row (source, main group, group, device, type), over one source or all of them,
// narrowed by text filters on the device and type names and by the filters of the tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/device_catalogue.h"
#include "devicetypes/device_type_selection.h"
#include "qualified_db.h"
#include "win32.h"

namespace catpicker {

constexpr int32_t kTypeSymbolsMost = 248;

#pragma pack(push, 1)
// One listed type, or a main group, group or device that has no children.
struct [[gnu::packed]] DeviceTypeRow {
  int16_t mainGroup;
  int16_t group;
  int16_t device;
  int16_t type;
  int16_t nominal;  // the source's remembered nominal row for its remembered type, else -1
  char mainGroupName[kDeviceNameSize];
  char groupName[kDeviceNameSize];
  char deviceName[kDeviceNameSize];
  char planSign[4];
  char typeName[kDeviceNameSize];
  int32_t symbolCount;
  int32_t symbols[kTypeSymbolsMost];
  int32_t pointCount;
  int32_t lifeCycle;
};
#pragma pack(pop)
static_assert(sizeof(DeviceTypeRow) == 1166);
static_assert(offsetof(DeviceTypeRow, planSign) == 121);
static_assert(offsetof(DeviceTypeRow, symbolCount) == 162);
static_assert(offsetof(DeviceTypeRow, pointCount) == 1158);

// The filter texts and switches of the list, kept in Qualified.Ini.
struct TypeListFilters {
  char device[kDeviceNameSize] = "";
  char type[kDeviceNameSize] = "";
  bool deviceOn = false;
  bool typeOn = false;
};

// The rows of one open catalogue in catalogue order; the walk stops early when the
// keep-running word is cleared. `remembered` gives the nominal row of the source's
// remembered type.
void DeviceTypeRowsBuild(int32_t unit, const DeviceTypeFilters& filters, const DeviceSelectionState& remembered,
                         std::vector<DeviceTypeRow>* rows);
// The row tests of the list; `caseExact`: the text filters tell capitals apart.
bool DeviceTypeRowPasses(const DeviceTypeRow& row, const TypeListFilters& texts, const DeviceTypeFilters& filters,
                         bool signFilterActive, bool caseExact);

}  // namespace catpicker
