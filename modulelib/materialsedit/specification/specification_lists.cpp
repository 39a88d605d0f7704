// The specification lists, their lookups, the associated materials of a catalogue entry
// and the collection run that fills every list in its fixed order.
#include "materialsedit/specification/specification_lists.h"

#include <cstring>

#include "cablelists/cable_list.h"
#include "frame/worker.h"
#include "../material_lookup.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/specification/quantity_sources.h"
#include "materialsedit/specification/specification_columns.h"
#include "stores/catalogues.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int kMaterialUnit = 10;
constexpr int kAssociatedSlots = 12;
constexpr char kCatalogueFolder[] = "TarvoWin32\\Data\\";
constexpr char kMaterialIdentification[] = "MaterialDataBase for TarvoCAD VOLMARK V9.3";

template <class Use, class Match>
bool AnyUse(const std::vector<Use>& uses, const ManufacturerReference& reference, Match match) {
  for (const Use& use : uses)
    if (match(use) && SameCatalogue(use.reference, reference)) return true;
  return false;
}

MaterialOccurrence MaterialUse(int32_t field, int32_t place, int32_t element, double quantity,
                               const ManufacturerReference& reference) {
  MaterialOccurrence use{};
  use.field = field;
  use.place = place;
  use.element = element;
  use.quantity = quantity;
  use.reference = reference;
  return use;
}

// Appends one material occurrence per occurrence of the entry, scaled by its quantity.
template <class Use, class Element, class Quantity>
void UsesScaled(const std::vector<Use>& uses, int32_t element, const ManufacturerReference& reference,
                int32_t material, const ManufacturerReference& materialReference, double perUnit, Element elementOf,
                Quantity quantityOf) {
  std::vector<MaterialOccurrence>& out = Specification().materialUses;
  // The walk may append to the list it reads only for materials, which never pass here.
  for (size_t i = 0; i < uses.size(); ++i) {
    const Use use = uses[i];
    if (elementOf(use) != element || !SameCatalogue(use.reference, reference)) continue;
    out.push_back(MaterialUse(use.field, use.place, material, perUnit * quantityOf(use), materialReference));
  }
}

bool KeepRunning() { return WorkerKeepRunning(); }

}  // namespace

SpecificationLists& Specification() {
  static SpecificationLists lists;
  return lists;
}

bool SameCatalogue(const ManufacturerReference& a, const ManufacturerReference& b) {
  return std::strncmp(a.Name, b.Name, sizeof a.Name) == 0;
}

bool CablesTakePart() {
  return cablelists::CableListCount() > 0 && MaterialsList().list.cableListUsed != 0;
}

bool DeviceNominalReferenced(int32_t element, const ManufacturerReference& reference) {
  return AnyUse(Specification().deviceUses, reference, [&](const DeviceOccurrence& u) { return u.nominal == element; });
}

bool DeviceTypeReferenced(int32_t element, const ManufacturerReference& reference) {
  return AnyUse(Specification().deviceUses, reference,
                [&](const DeviceOccurrence& u) { return u.type == element && u.nominal == -1; });
}

bool CabinetReferenced(int32_t element, const ManufacturerReference& reference) {
  return AnyUse(Specification().cabinetUses, reference,
                [&](const MaterialOccurrence& u) { return u.element == element; });
}

bool CableConstructionReferenced(int32_t element, const ManufacturerReference& reference) {
  return AnyUse(Specification().cableUses, reference,
                [&](const CableOccurrence& u) { return u.construction == element; });
}

bool MaterialReferenced(int32_t element, const ManufacturerReference& reference) {
  return AnyUse(Specification().materialUses, reference,
                [&](const MaterialOccurrence& u) { return u.element == element; });
}

bool TerminalReferencedMark(int32_t element, const ManufacturerReference& reference) {
  bool marked = false;
  for (TerminalOccurrence& use : Specification().terminalUses) {
    if (use.found || use.type != element || !SameCatalogue(use.reference, reference)) continue;
    use.found = 1;
    marked = true;
  }
  return marked;
}

void AssociatedMaterialsAdd(int32_t kind, int32_t element, const ManufacturerReference& reference) {
  if (kind != kSpecDevice && kind != kSpecCabinet && kind != kSpecCable && kind != kSpecTerminal) return;
  const CostDataRecord& cost = CatalogueRecords().cost;
  const SpecificationLists& lists = Specification();
  for (int slot = 0; slot < kAssociatedSlots; ++slot) {
    const double perUnit = cost.rowValue[slot];
    if (!(perUnit > 0)) break;
    ManufacturerReference materialReference{};
    std::memcpy(&materialReference, cost.rowSource[slot], sizeof materialReference);
    int32_t material = cost.rowNumber[slot];
    if (materialReference.Name[0] == 0) {
      char number[kMaterialNumberWidth + 1] = {};
      std::memcpy(number, cost.rowCode[slot], kMaterialNumberWidth);
      if (MaterialFindByName(number, &material) != 0) continue;
    }
    if (material <= 0) continue;
    switch (kind) {
      case kSpecDevice:
        UsesScaled(lists.deviceUses, element, reference, material, materialReference, perUnit,
                   [](const DeviceOccurrence& u) { return u.nominal; },
                   [](const DeviceOccurrence& u) { return u.quantity; });
        break;
      case kSpecTerminal:
        UsesScaled(lists.terminalUses, element, reference, material, materialReference, perUnit,
                   [](const TerminalOccurrence& u) { return u.type; },
                   [](const TerminalOccurrence& u) { return u.quantity; });
        break;
      case kSpecCabinet:
        UsesScaled(lists.cabinetUses, element, reference, material, materialReference, perUnit,
                   [](const MaterialOccurrence& u) { return u.element; },
                   [](const MaterialOccurrence& u) { return u.quantity; });
        break;
      default:
        UsesScaled(lists.cableUses, element, reference, material, materialReference, perUnit,
                   [](const CableOccurrence& u) { return u.construction; },
                   [](const CableOccurrence& u) { return u.length; });
        break;
    }
  }
}

void SpecificationListsRelease() {
  SpecificationLists& lists = Specification();
  lists.deviceUses.clear();
  lists.terminalUses.clear();
  lists.cabinetUses.clear();
  lists.materialUses.clear();
  lists.cableUses.clear();
  lists.devices.clear();
  lists.terminals.clear();
  lists.cabinets.clear();
  lists.materials.clear();
  lists.cables.clear();
  lists.columns.clear();
  DataBaseUnitCloseQuiet(kMaterialUnit);
}

int SpecificationItemsCollect() {
  SpecificationLists& lists = Specification();
  const bool cables = CablesTakePart();
  lists.deviceUses.clear();
  lists.terminalUses.clear();
  lists.cabinetUses.clear();
  lists.materialUses.clear();
  lists.devices.clear();
  lists.terminals.clear();
  lists.cabinets.clear();
  lists.materials.clear();
  lists.columns.clear();
  if (cables) {
    lists.cableUses.clear();
    lists.cables.clear();
  }
  if (MsfDataBaseOpen(kMaterialUnit, kCatalogueFolder, kCatalogueMaterials, "Anyagok", kMaterialIdentification, 0) < 0)
    return 1;
  MaterialIndexLoad(kMaterialUnit, kCatalogueFolder, 0);
  SpecificationColumnsPrepare();
  PageProgressAdvance(1);
  if (!KeepRunning()) return 1;
  PlaceOccurrencesCollect();
  if (!KeepRunning()) return 1;
  int (*const collectors[])() = {specification::DeviceItemsCollect, specification::TerminalItemsCollect,
                                 specification::CabinetItemsCollect, specification::CableItemsCollect,
                                 specification::MaterialItemsCollect};
  for (int (*collect)() : collectors) {
    if (collect == specification::CableItemsCollect && !cables) continue;
    if (collect() != 0 || !KeepRunning()) return 1;
    PageProgressAdvance(1);
  }
  return KeepRunning() ? 0 : 1;
}

}  // namespace materialsedit
