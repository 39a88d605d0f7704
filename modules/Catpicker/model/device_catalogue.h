// The device catalogue as the device dialogs read it: five levels (main group, group,
// device, type, nominal data) with their child lists, the plan-sign index, the
// characteristic names of a device, the extended values of a nominal row, and the
// selection state the device dialogs keep per source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "materialsedit/device_data_list.h"
#include "frame/name_lists.h"
#include "stores/catalogue_records.h"

namespace catpicker {

constexpr char kDeviceBase[] = "Keszulek";
constexpr char kDeviceIdentification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";
constexpr int32_t kDeviceCatalogueType = 6;
constexpr int32_t kDeviceNameSize = 37;
constexpr int32_t kNominalValueSize = 21;
constexpr int32_t kDeviceListMost = 128;
constexpr int32_t kExtendedNames = 64;
constexpr int32_t kExtendedNameSize = 36;
constexpr int32_t kExtendedValueSlot = 72;
constexpr int32_t kPlanSignMost = 2048;

#pragma pack(push, 1)
// The device family's record in the state file of each source. The layout stops at
// the third nominal value: the 222 bytes leave no room for a spare word behind it.
struct [[gnu::packed]] DeviceSelectionState {
  uint8_t changed;  // 255 unchanged, 1 after a pick
  int16_t mainGroup;
  int16_t group;
  int16_t device;
  int16_t type;
  int16_t nominal;
  char mainGroupName[kDeviceNameSize];
  char groupName[kDeviceNameSize];
  char deviceName[kDeviceNameSize];
  char typeName[kDeviceNameSize];
  char values[3][kNominalValueSize];
};
static_assert(sizeof(DeviceSelectionState) == 222);
static_assert(offsetof(DeviceSelectionState, mainGroupName) == 11);
static_assert(offsetof(DeviceSelectionState, values) == 159);

template <typename Entry, int TagLength>
struct [[gnu::packed]] DeviceList {
  char tag[TagLength];
  Entry entries[kDeviceListMost];
};

#pragma pack(pop)
static_assert(sizeof(modulekit::NameListEntry::name) == kDeviceNameSize && sizeof(modulekit::TypeListEntry::name) == kDeviceNameSize);

using NameList = DeviceList<modulekit::NameListEntry, 15>;
using TypeList = DeviceList<modulekit::TypeListEntry, 15>;
using NominalList = DeviceList<modulekit::NominalListEntry, 18>;

// The lists along the state's path, and what the dialogs show of the device and type.
struct DeviceCatalogueView {
  NameList mainGroups{}, groups{}, devices{};
  TypeList types{};
  NominalList nominals{};
  int32_t mainGroupCount = 0, groupCount = 0, deviceCount = 0, typeCount = 0, nominalCount = 0;
  char attributeNames[3][kNominalValueSize] = {};
  int32_t definedAttributes = 0;
  char extendedNames[kExtendedNames][kExtendedNameSize] = {};
  char planSignCode[4] = "?";
  char materialNumber[16] = "?";
  int32_t typeLifeCycle = 0;
};

// The reset of a state before a source is loaded.
void DeviceStateReset(DeviceSelectionState* state);
// The state of a type the caller handed over, walked up to its main group: false when a
// segment read failed (the dialog then starts from the state file).
bool DevicePathFromType(int32_t unit, int32_t type, int32_t nominal, DeviceSelectionState* state);
// Reads the lists down the state's path, taking the first entry of each level where the
// state names none, within the ranges each level allows.
void DeviceListsRead(int32_t unit, DeviceSelectionState* state, DeviceCatalogueView* view);

// The nominal rows of a type (at most 128).
int32_t NominalListRead(int32_t unit, int32_t type, NominalList* list);
// The child list of an element of level 0-1 (main groups of the root, groups, devices),
// and the types of a device (at most 128 each).
int32_t NameListRead(int32_t unit, int32_t level, int32_t element, NameList* list);
int32_t TypeListRead(int32_t unit, int32_t device, TypeList* list);

// The plan-sign index of the catalogue: the entries, or none when its counts do not
// match; negative on a read failure.
int32_t PlanSignIndexRead(int32_t unit, std::vector<modulekit::PlanSignEntry>* index);
// The terminal catalogue's characteristic names of a device ("?" each when not given)
// and its extended names taken into the view, with the number of defined names (0-3)
// that the dialogs show as nominal values; negative on a failed read.
int32_t DefinedAttributesRead(int32_t unit, int32_t device, DeviceCatalogueView* view);
// The extended names of a device: 64 names of 36 bytes, through the module library's
// reader of a type's attribute list; -1 for an element below 1.
int32_t ExtendedNamesRead(int32_t unit, int32_t device, char (*names)[kExtendedNameSize]);
// The terminal catalogue's 3-character plan-sign code of the device copied into code (4
// bytes), "?" when missing or short.
void PlanSignCodeRead(int32_t unit, int32_t device, char* code);

}  // namespace catpicker
