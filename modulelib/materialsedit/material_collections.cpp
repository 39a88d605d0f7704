// The collections of a materials run and their state filters.
#include "material_collections.h"

#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "materialsedit/devices_list_edit.h"
#include "materialsedit/devices_lists.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "frame/worker.h"
#include "frame/module_shell.h"
#include "material_lookup.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_work_data.h"
#include "plans/error_log.h"
#include "stores/catalogue_records.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int kExisting = 1, kDismantled = 3, kReplaced = 4;
constexpr int32_t kNoDeviceElement = 763, kNoTerminalElement = 764, kNoMaterialElement = 765, kNoTypeNumber = 766;
constexpr int32_t kMissingText = 767, kDeviceListText = 768, kOtherListText = 769;
constexpr int32_t kLogLine = -1024;
constexpr int kConnectedElements = 12;

bool CostEstimate() { return MaterialsList().list.CostEstimate != 0; }
bool ListExisting() { return (MaterialsList().list.processingBits & 1) != 0; }
// Counts as off while the existing items are listed.
bool Dismantling() { return !ListExisting() && (MaterialsList().list.processingBits & 2) != 0; }

int PlanNatureMark() {
  const Ell* ell = ModuleEll();
  return ell && ell->PlanNature ? ell->PlanNature[0] : 0;
}

bool KeepRunning() {
  const Ell* ell = ModuleEll();
  return !ell || ell->KeepRunning != 0;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void Missing(int32_t message, const std::string& line) {
  ErrorListAddMessage(message, 0, 0, 0);
  HibaNaplo(kLogLine, (line + " ---> " + ModuleString(kMissingText, "")).c_str());
}

template <class Entry>
Entry EntryOf(int32_t element, double counted, double everyStatus, const ManufacturerReference& maker) {
  Entry entry{};
  entry.element = element;
  entry.counted = counted;
  entry.everyStatus = everyStatus;
  entry.maker = maker;
  return entry;
}

}  // namespace

MaterialCollections& Collections() {
  static MaterialCollections collections;
  return collections;
}

void CollectionsClear() {
  MaterialCollections& c = Collections();
  c.materials.clear();
  c.devices.clear();
  c.terminals.clear();
  c.cabinets.clear();
}

int EffectiveItemState(int status) {
  if (status != kReplaced) return status;
  const int mark = PlanNatureMark();
  if (mark == 1) return kDismantled;
  if (mark == 2) return 0;
  return !CostEstimate() && Dismantling() ? kDismantled : 0;
}

int ItemStateExcluded(int status) {
  if (status < kDismantled) return !CostEstimate() && Dismantling() ? 1 : 0;
  if (status == kDismantled) return CostEstimate() || !Dismantling() ? 1 : 0;
  return 0;
}

int ReplacedItemExcluded(int status) {
  return status == kReplaced ? ItemStateExcluded(EffectiveItemState(kReplaced)) : 0;
}

int ItemQuantityNotCounted(int status, int lengths) {
  const int t = EffectiveItemState(status);
  if (lengths && t == kDismantled) {
    if (CostEstimate()) return 1;
    if (Dismantling()) return 0;
    return ListExisting() ? 0 : 1;
  }
  if (t < 2) return 0;
  if (CostEstimate() || !ListExisting()) return 1;
  return Dismantling() ? 1 : 0;
}

bool ItemListed(int status) {
  if (ItemStateExcluded(status) || ReplacedItemExcluded(status)) return false;
  if (status == kExisting) return !CostEstimate() && ListExisting() && !Dismantling();
  return true;
}

int ListItemsCollect(const DevicesListItem* items, int32_t count, double multiplier, CollectedList list,
                     const char* place) {
  MaterialCollections& c = Collections();
  const bool facility = list == CollectedList::kFacilityDevices || list == CollectedList::kOtherMaterials;
  const std::string source = facility ? ModuleString(list == CollectedList::kFacilityDevices ? kDeviceListText
                                                                                            : kOtherListText, "")
                                      : std::string(place ? place : "");
  for (int32_t i = 0; i < count; ++i) {
    if (!KeepRunning()) return 1;
    const DevicesListItem& item = items[i];
    const int status = static_cast<int8_t>(item.status);
    if (!ItemListed(status)) continue;
    const double quantity = item.quantity * multiplier;
    const double counted = ItemQuantityNotCounted(status, 0) ? 0.0 : quantity;
    const std::string mark = Text(item.kindMark, sizeof item.kindMark);
    const std::string type = Text(item.type, sizeof item.type);
    if (ListItemKindOfItem(item) == ListItemKind::kOther) {
      if (item.number2 >= 1) {
        c.materials.push_back(EntryOf<MaterialEntry>(item.number2, counted, quantity, item.maker));
        continue;
      }
      Missing(kNoMaterialElement, source + (facility ? " " : ": ") + "Anyag...    : " + type);
      continue;
    }
    const bool terminal = list == CollectedList::kPlaceTerminals;
    const bool typed = facility || item.number1 >= 1;
    if (typed && item.number2 >= 1) {
      if (terminal) c.terminals.push_back(EntryOf<TerminalEntry>(item.number2, counted, quantity, item.maker));
      else c.devices.push_back(EntryOf<DeviceEntry>(item.number2, counted, quantity, item.maker));
      continue;
    }
    const int32_t message = !typed ? kNoTypeNumber : terminal ? kNoTerminalElement : kNoDeviceElement;
    const std::string line = terminal ? source + ": Sorkapocs..       : " + type
                             : facility ? source + " -" + mark + ": Típus...    : " + type
                                        : source + "-" + mark + ": Típus...    : " + type;
    Missing(message, line);
  }
  return 0;
}

int FacilityListsCollect() {
  const MaterialsListFile& list = MaterialsList().list;
  const struct {
    int32_t used;
    const char* name;
    const char* extension;
    CollectedList collected;
    uint8_t multiplier;
  } lists[] = {{list.deviceListUsed, list.deviceListName, ".Kes", CollectedList::kFacilityDevices,
                list.deviceListMultiplier},
               {list.otherListUsed, list.otherListName, ".Mis", CollectedList::kOtherMaterials,
                list.otherListMultiplier}};
  for (const auto& l : lists) {
    if (!l.used) continue;
    ReadDevicesListFile(std::string(l.name, strnlen(l.name, sizeof list.deviceListName)).c_str(), l.extension);
    const MaterialsWorkData& w = MaterialsWork();
    if (ListItemsCollect(w.items, w.itemCount, l.multiplier, l.collected, nullptr)) return 1;
  }
  return 0;
}

int PlaceDevicesCollect(int kind, double multiplier, const char* place) {
  PlaceDevicesListLoad(kind == 0 ? 0 : 1);
  const MaterialsWorkData& w = MaterialsWork();
  return ListItemsCollect(w.items, w.itemCount, multiplier,
                          kind == 0 ? CollectedList::kPlaceDevices : CollectedList::kPlaceTerminals, place);
}

namespace {

constexpr int32_t kCableOtherText = 731;
constexpr int kCableElementLast = 8191;

bool CableElement(int32_t element) { return element >= 1 && element <= kCableElementLast; }

}  // namespace

int CableOtherItemsCollect() {
  const cablelists::CableListStore& list = cablelists::CableList();
  const double multiplier = MaterialsList().list.cableListMultiplier;
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    if (!KeepRunning()) return 1;
    const cablelists::CableListRecord& row = list.rows[i];
    if (!cablelists::IsOtherMaterialRow(row) || !ItemListed(static_cast<int8_t>(row.costCode))) continue;
    if (row.catalogueEntry >= 1) {
      Collections().materials.push_back(EntryOf<MaterialEntry>(row.catalogueEntry, multiplier * row.length, 0,
                                                               row.catalogue));
      continue;
    }
    Missing(kNoMaterialElement, ModuleString(kCableOtherText, "") + ": Anyag...    : " + Text(row.type, sizeof row.type));
  }
  return 0;
}

int CableItemsCollect() {
  const cablelists::CableListStore& list = cablelists::CableList();
  const double multiplier = MaterialsList().list.cableListMultiplier;
  MaterialCollections& c = Collections();
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    if (!KeepRunning()) return 1;
    const cablelists::CableListRecord& row = list.rows[i];
    const int status = static_cast<int8_t>(row.costCode);
    if (cablelists::IsOtherMaterialRow(row) || cablelists::IsErrorRow(row) || !ItemListed(status) || !CableElement(row.catalogueEntry))
      continue;
    if (row.opticalKind & 0x2) {
      // The accessory slots in their order; the second end's slots are off for a
      // connector kind of 2 on their side.
      const struct {
        const cablelists::CableAccessory& slot;
        bool used;
      } slots[] = {{row.accessory1, true},
                   {row.accessory3, true},
                   {row.accessory2, row.opticalA.connector[1] != 2},
                   {row.accessory4, row.opticalB.connector[1] != 2}};
      const double counted = ItemQuantityNotCounted(status, 0) ? 0.0 : multiplier;
      for (const auto& s : slots)
        if (s.used && CableElement(s.slot.number))
          c.materials.push_back(EntryOf<MaterialEntry>(s.slot.number, counted, multiplier, s.slot.reference));
    }
    if (ItemQuantityNotCounted(status, 1)) continue;
    CollectedCableEntry cable{};
    cable.element = row.catalogueEntry;
    cable.length = multiplier * ((row.lengthFlags & 1) ? row.pathLength : row.length);
    cable.multiplier = static_cast<int32_t>(multiplier);
    cable.maker = row.catalogue;
    c.cables.push_back(cable);
  }
  PageProgressAdvance(1);
  return 0;
}

int PlaceFieldMaterialsCollect(int place, double multiplier, const char* designation) {
  cableentry::FieldMaterialListRead(place);
  const cableentry::FieldMaterialList* list = cableentry::FieldMaterials().list;
  if (!list) return 0;
  MaterialCollections& c = Collections();
  for (int i = 0; i < list->count; ++i) {
    if (!KeepRunning()) return 1;
    const cableentry::FieldMaterialEntry& e = list->entries[i];
    if (e.source < 1 || e.source > 6) continue;
    const int status = static_cast<int8_t>(e.status);
    if (!ItemListed(status)) continue;
    const bool material = e.source == 4 || e.source == 6;
    const double quantity = e.quantity * multiplier;
    const double counted = ItemQuantityNotCounted(status, 0) ? 0.0 : quantity;
    if (e.itemNumber >= 1) {
      auto& target = material ? c.materials : c.cabinets;
      target.push_back(EntryOf<MaterialEntry>(e.itemNumber, counted, quantity, e.maker));
      continue;
    }
    // The entry is named by its material number and name (a cabinet by its type name).
    const std::string name = material ? Text(e.materialNumber, sizeof e.materialNumber) + " " +
                                            Text(e.materialName, sizeof e.materialName)
                                      : Text(e.groupName, sizeof e.groupName);
    Missing(kNoMaterialElement, std::string(designation ? designation : "") + ": " +
                                    (material ? "Anyag...    " : "Szekrény"_cp.c_str()) + ": " + name);
  }
  return 0;
}

void ConnectedElementsAdd(double quantity, double mountingQuantity) {
  const CostDataRecord& cost = CatalogueRecords().cost;
  for (int i = 0; i < kConnectedElements; ++i) {
    const double factor = cost.rowValue[i];
    if (factor <= 0) break;
    ManufacturerReference maker{};
    std::memcpy(&maker, cost.rowSource[i], sizeof maker);
    int32_t element = cost.rowNumber[i];
    if (maker.Name[0] == 0) {
      char number[16] = {};
      std::memcpy(number, cost.rowCode[i], sizeof cost.rowCode[i]);
      if (MaterialFindByName(number, &element) != 0) continue;
    }
    if (element <= 0) continue;
    Collections().materials.push_back(
        EntryOf<MaterialEntry>(element, factor * quantity, factor * mountingQuantity, maker));
  }
}

}  // namespace materialsedit
