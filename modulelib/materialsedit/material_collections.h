// The items a materials list or cost-estimate run gathers for one group (the facility, a
// field, a mounting place) in five collections, the state filters that decide by an
// item's status and the run options whether it is listed and whether its quantity
// counts, the collectors of the hand-made lists and the connected elements of a
// catalogue item.
#pragma once

#include <cstdint>
#include <vector>

#include "materialsedit/devices_list_item.h"
#include "qualified_db.h"

namespace materialsedit {

#pragma pack(push, 1)
struct [[gnu::packed]] MaterialEntry {
  int32_t words[2];
  int32_t element;               // level 3 of a material catalogue (a cabinet: its symbol, level 1)
  double counted;
  double everyStatus;
  ManufacturerReference maker;
};
using CabinetEntry = MaterialEntry;
struct [[gnu::packed]] DeviceEntry {
  uint8_t zero[12];
  int32_t element;               // level 4 of a device catalogue
  double counted;
  double everyStatus;
  ManufacturerReference maker;
};
struct [[gnu::packed]] TerminalEntry {
  uint8_t listed;                // 0 when collected
  uint8_t zero[12];
  int32_t element;               // level 3 of a terminal catalogue
  double counted;
  double everyStatus;
  ManufacturerReference maker;
};
struct [[gnu::packed]] CollectedCableEntry {
  int32_t words[2];
  int32_t element;               // level 2 of a cable catalogue
  double length;
  double zero;
  int32_t multiplier;
  ManufacturerReference maker;
};
#pragma pack(pop)
static_assert(sizeof(MaterialEntry) == 61);
static_assert(offsetof(MaterialEntry, counted) == 12);
static_assert(offsetof(MaterialEntry, maker) == 28);
static_assert(sizeof(DeviceEntry) == 65);
static_assert(offsetof(DeviceEntry, element) == 12);
static_assert(offsetof(DeviceEntry, maker) == 32);
static_assert(sizeof(TerminalEntry) == 66);
static_assert(offsetof(TerminalEntry, element) == 13);
static_assert(offsetof(TerminalEntry, maker) == 33);
static_assert(sizeof(CollectedCableEntry) == 65);
static_assert(offsetof(CollectedCableEntry, multiplier) == 28);
static_assert(offsetof(CollectedCableEntry, maker) == 32);

struct MaterialCollections {
  std::vector<MaterialEntry> materials;
  std::vector<CabinetEntry> cabinets;
  std::vector<DeviceEntry> devices;
  std::vector<TerminalEntry> terminals;
  std::vector<CollectedCableEntry> cables;
};
MaterialCollections& Collections();
// Empties the materials, devices, terminals and cabinets (their storage kept).
void CollectionsClear();

// The state filters, over the run options of the list record and the plan nature mark.
int EffectiveItemState(int status);
int ItemStateExcluded(int status);
int ReplacedItemExcluded(int status);
int ItemQuantityNotCounted(int status, int lengths);
// The item takes part in the run.
bool ItemListed(int status);

// Which hand-made list is collected: its error messages and log lines differ.
enum class CollectedList { kFacilityDevices, kOtherMaterials, kPlaceDevices, kPlaceTerminals };
// The listed items of a hand-made list, their quantities times `multiplier`, into the
// collections; an item without its catalogue numbers gives its error-list entry and log
// line. `place` is the place designation of a place list. 1 when the user stopped the
// run (the keep-running word), else 0.
int ListItemsCollect(const DevicesListItem* items, int32_t count, double multiplier, CollectedList list,
                     const char* place);
// The facility's device and other-material lists as the list record switches them on.
int FacilityListsCollect();
// The current mounting place's device list (kind 0) or terminal list (kind 1); the
// multiplier is the field's times the place's.
int PlaceDevicesCollect(int kind, double multiplier, const char* place);
// The rows of other items of the loaded cable list, their lengths times the list's
// multiplier whatever their counting rule.
int CableOtherItemsCollect();
// The cables of the loaded cable list with their lengths and accessories.
int CableItemsCollect();
// The current mounting place's own materials and cabinets (`place` its number, 1-255).
int PlaceFieldMaterialsCollect(int place, double multiplier, const char* designation);
// The connected elements of the catalogue item whose cost data was read last, until the
// first factor of 0 or less; those of the project's own catalogue found by their material
// number in the open catalogue.
void ConnectedElementsAdd(double quantity, double mountingQuantity);

}  // namespace materialsedit
