// The project-wide occurrences of the specification and the material number check.
#include "materialsedit/specification/quantity_sources.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "materialsedit/devices_lists.h"
#include "cableentry/field_material_list.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "materialsedit/list_run_places.h"
#include "docfiles/list_markers.h"
#include "../material_collections.h"
#include "../material_lookup.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_work_data.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kNoDeviceNominal = 763;
constexpr int32_t kNoTypeNumber = 766;
constexpr int32_t kMissingText = 767;
constexpr int32_t kNumberMissing = 751;
constexpr int32_t kNumberGenerated = 752;
constexpr int32_t kLogLine = -1024;
constexpr int32_t kFieldLeftOut = 778;
constexpr int kCableUnit = 8;
constexpr int kHighestMaterial = 8191;
constexpr int kCablesKindSingle = 2;

const MaterialsListFile& List() { return MaterialsList().list; }
bool Costs() { return List().CostEstimate != 0; }
bool ExistingIncluded() { return (List().processingBits & 1) != 0; }
bool DismantlingList() { return (List().processingBits & 2) != 0; }

bool StatusFiltered(int status) { return ItemStateExcluded(status) || ReplacedItemExcluded(status); }
bool ExistingCounted() { return !Costs() && ExistingIncluded() && !DismantlingList(); }

template <class T>
T At(const uint8_t* record, int offset) {
  T value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Any of the export's columns that need a nominal value is shown.
bool NominalColumnsShown() {
  const auto& shown = List().columnShown;
  // Manufacturer, unit price, price total, unit time, time total.
  return shown[1] || shown[3] || shown[4] || shown[5] || shown[6];
}

std::string ProjectListDesignation() { return kCommonMark; }

void EntryLogged(int32_t message, const std::string& line, const char* tail) {
  ErrorListAddMessage(message, 0, 0, 0);
  HibaNaplo(kLogLine, (line + tail).c_str());
}

MaterialOccurrence ProjectMaterial(int32_t element, double quantity, const ManufacturerReference& reference) {
  MaterialOccurrence use{};
  use.field = use.place = kProjectWide;
  use.element = element;
  use.quantity = quantity;
  use.reference = reference;
  return use;
}

// Where the entries of one hand-made list count: their field and place (-1 for the
// project-wide lists), the designation their log lines start with, and whether the list
// is a place's terminal list.
struct ListSource {
  int32_t field;
  int32_t place;
  std::string designation;
  bool terminals;
};

constexpr int32_t kNoTerminalType = 764;

void ListEntriesAdd(const DevicesListItem* entries, int32_t count, double multiplier, const ListSource& source) {
  SpecificationLists& lists = Specification();
  const char* label = source.terminals ? "Sorkapocs..       " : "Típus...    ";
  for (int32_t i = 0; i < count; ++i) {
    const DevicesListItem entry = entries[i];
    if (!SpecificationStatusPasses(entry.status)) continue;
    const double quantity = multiplier * entry.quantity;
    const std::string line = source.designation + ": " + cp1250::FromUtf8(label) + Bounded(entry.type, sizeof entry.type);
    if (std::strncmp(entry.kindMark, kOtherMaterialMark, sizeof entry.kindMark) == 0) {
      MaterialOccurrence use = ProjectMaterial(entry.number2, quantity, entry.maker);
      use.field = source.field;
      use.place = source.place;
      lists.materialUses.push_back(use);
    } else if (entry.number1 > 0 && source.terminals) {
      TerminalOccurrence use{};
      use.field = source.field;
      use.place = source.place;
      use.first = entry.number1;
      use.type = entry.number2;
      use.quantity = quantity;
      use.reference = entry.maker;
      lists.terminalUses.push_back(use);
      if (lists.materialNumbers && entry.number2 <= 0 && NominalColumnsShown()) EntryLogged(kNoTerminalType, line, "");
    } else if (entry.number1 > 0) {
      DeviceOccurrence use{};
      use.field = source.field;
      use.place = source.place;
      use.type = entry.number1;
      use.nominal = entry.number2;
      use.quantity = quantity;
      use.reference = entry.maker;
      lists.deviceUses.push_back(use);
      if (lists.materialNumbers && entry.number2 <= 0 && NominalColumnsShown()) EntryLogged(kNoDeviceNominal, line, "");
    } else {
      EntryLogged(kNoTypeNumber, line, (" ---> " + ModuleString(kMissingText, "")).c_str());
    }
  }
}

// The list editor's entry buffer that the hand-made lists are read into; while the
// editor holds none, one of the run's own for as long as this lives.
class EntryBuffer {
 public:
  EntryBuffer() {
    MaterialsWorkData& work = MaterialsWork();
    if (work.items) return;
    own_.resize(kListItemSlots);
    work.items = own_.data();
  }
  ~EntryBuffer() {
    if (own_.empty()) return;
    MaterialsWork().items = nullptr;
    MaterialsWork().itemCount = 0;
  }
  EntryBuffer(const EntryBuffer&) = delete;
  EntryBuffer& operator=(const EntryBuffer&) = delete;

 private:
  std::vector<DevicesListItem> own_;
};

}  // namespace

bool SpecificationStatusPasses(int status) {
  if (StatusFiltered(status)) return false;
  return (status != kItemExisting && status != kItemUsed) || ExistingCounted();
}

void DevicesListOccurrencesAdd(const DevicesListItem* entries, int32_t count, double multiplier) {
  ListEntriesAdd(entries, count, multiplier, {kProjectWide, kProjectWide, ProjectListDesignation(), false});
}

void DevicesListFilesCollect() {
  const MaterialsListFile& list = List();
  struct Source {
    int32_t used;
    const char* name;
    uint8_t multiplier;
    const char* ending;
  };
  const Source sources[] = {{list.deviceListUsed, list.deviceListName, list.deviceListMultiplier, ".Kes"},
                            {list.otherListUsed, list.otherListName, list.otherListMultiplier, ".Mis"}};
  const EntryBuffer buffer;
  for (const Source& source : sources) {
    if (!source.used) continue;
    ReadDevicesListFile(Bounded(source.name, 21).c_str(), source.ending);
    const MaterialsWorkData& w = MaterialsWork();
    if (w.itemCount > 0) DevicesListOccurrencesAdd(w.items, w.itemCount, source.multiplier);
    PageProgressAdvance(1);
  }
}

void CableListOccurrencesAdd() {
  if (!CablesTakePart()) return;
  SpecificationLists& lists = Specification();
  const double m = List().cableListMultiplier;
  // The project cable list as the list's cable list file loaded it.
  for (int32_t r = 0; r < cablelists::CableListCount(); ++r) {
    const uint8_t* record = reinterpret_cast<const uint8_t*>(&cablelists::CableListRow(r));
    const char* name = reinterpret_cast<const char*>(record + kab::kName);
    if (std::strncmp(name, kFaultyRowMark, kFaultyRowMarkSize - 1) == 0) continue;
    const int status = record[kab::kStatus];
    if (StatusFiltered(status) || (status == kItemExisting && !ExistingCounted())) continue;
    const ManufacturerReference reference = At<ManufacturerReference>(record, kab::kReference);
    const int16_t element = At<int16_t>(record, kab::kElement);
    if (std::strncmp(name, kOtherMaterialMark, kOtherMaterialMarkSize - 1) == 0) {
      lists.materialUses.push_back(ProjectMaterial(element, m * At<double>(record, kab::kLength), reference));
      continue;
    }
    if (record[kab::kEndFlag] & 2) {
      for (int end = 0; end < 2; ++end) {
        const bool single = At<int16_t>(record, kab::kEndKind[end]) == kCablesKindSingle;
        for (int which = 0; which < (single ? 1 : 2); ++which) {
          const int offset = kab::kEndMaterial[end][which];
          const int32_t material = At<int32_t>(record, offset);
          if (material < 1 || material > kHighestMaterial || ItemQuantityNotCounted(status, 0)) continue;
          lists.materialUses.push_back(ProjectMaterial(material, m, At<ManufacturerReference>(record, offset + 4)));
        }
      }
    }
    if (ItemQuantityNotCounted(status, 1)) continue;
    CableOccurrence use{};
    use.field = use.place = kProjectWide;
    use.construction = element;
    use.length = m * ((record[kab::kOwnLengthFlag] & 1) ? At<double>(record, kab::kOwnLength)
                                                        : At<double>(record, kab::kLength));
    use.count = static_cast<int32_t>(m);
    use.reference = reference;
    lists.cableUses.push_back(use);
  }
}

void PlaceSelectionLoad() {
  // The field's stored selection with the all-places flag and the default multiplier
  // applied, an older record converted on the way.
  PlaceSelectionApply();
}

void PlaceDevicesListRead(int placeIndex, int which) {
  // The lists are read as the current place's: the walked place is made current for the
  // read, and the list editor's own place given back after it.
  int32_t& current = MaterialsListUnit().currentPlaceIndex;
  const int32_t kept = current;
  current = placeIndex;
  PlaceDevicesListLoad(which);
  current = kept;
}

void PlaceOccurrencesRead(int fieldIndex, int placeIndex) {
  const PlaceRecord& place = Places().records[static_cast<size_t>(placeIndex)];
  const double m = PlaceMultiplier(fieldIndex + 1, placeIndex);
  ListSource source{fieldIndex, place.valueA, PlaceDesignation(), false};
  const EntryBuffer buffer;
  PlaceDevicesListRead(placeIndex, 0);
  ListEntriesAdd(MaterialsWork().items, MaterialsWork().itemCount, m, source);
  if (!TerminalsLeftOut()) {
    source.terminals = true;
    PlaceDevicesListRead(placeIndex, 1);
    ListEntriesAdd(MaterialsWork().items, MaterialsWork().itemCount, m, source);
  }
  cableentry::FieldMaterialListRead(placeIndex + 1);
  const cableentry::FieldMaterialList* materials = cableentry::FieldMaterials().list;
  if (!materials) return;
  SpecificationLists& lists = Specification();
  for (int i = 0; i < materials->count && i < cableentry::kFieldMaterialMost; ++i) {
    const cableentry::FieldMaterialEntry entry = materials->entries[i];
    if (!SpecificationStatusPasses(entry.status)) continue;
    MaterialOccurrence use{};
    use.field = fieldIndex;
    use.place = place.valueA;
    use.element = entry.itemNumber;
    use.quantity = m * entry.quantity;
    use.reference = entry.maker;
    switch (entry.source) {
      case cableentry::kMaterialGland:
      case cableentry::kMaterialHandOther: lists.materialUses.push_back(use); break;
      case cableentry::kMaterialLayoutCabinet:
      case cableentry::kMaterialCustomCabinet:
      case cableentry::kMaterialDrawingCabinet:
      case cableentry::kMaterialHandCabinet: lists.cabinetUses.push_back(use); break;
      default: break;
    }
  }
}

// A field the walk cannot read goes into the error list, so that a run without it does
// not end as a success.
void FieldLeftOutLogged(int field) {
  EntryLogged(kFieldLeftOut, std::string(3, ' ') + FieldDesignation(field), "");
}

int FieldPlaceOccurrencesCollect(int fieldIndex) {
  if (!FieldTakesPart(fieldIndex + 1)) return 0;
  if (ListFieldOpen(fieldIndex + 1) != 0) {
    FieldLeftOutLogged(fieldIndex + 1);
    return 1;
  }
  // A field without a list unit has saved no place lists yet: it has nothing to count,
  // and the other fields and the project's lists are still walked.
  if (!MaterialsListUnitExists()) {
    ListFieldClose();
    PageProgressAdvance(1);
    return 0;
  }
  // The unit must open as it is; the readers open it again for each list.
  if (OpenMaterialsListUnit(0) != 0) {
    ListFieldClose();
    FieldLeftOutLogged(fieldIndex + 1);
    return 1;
  }
  DataBaseUnitCloseQuiet(kMaterialsListUnit);
  MaterialsListUnit().unitOpened = 0;
  CostListLabelsLoad();
  const PlaceStore& places = Places();
  for (const int32_t index : places.order) {
    if (!WorkerKeepRunning()) break;
    if (index < 0 || !PlaceTakesPart(index)) continue;
    PlaceDesignationCompose(index);
    ProgressInfoText(PlaceProgressLine(index).c_str());
    PlaceOccurrencesRead(fieldIndex, index);
  }
  ListFieldClose();
  if (MaterialsListUnit().unitOpened) {
    DataBaseUnitCloseQuiet(kMaterialsListUnit);
    MaterialsListUnit().unitOpened = 0;
  }
  PageProgressAdvance(1);
  return WorkerKeepRunning() ? 0 : 1;
}

void PlaceOccurrencesCollect() {
  if (ForEachFieldInSelectedGroups(FieldPlaceOccurrencesCollect, 0) != 0) return;
  if (!WorkerKeepRunning()) return;
  DevicesListFilesCollect();
  if (!WorkerKeepRunning()) return;
  CableListOccurrencesAdd();
  PageProgressAdvance(1);
}

void CableEndMaterialsAdd(CableItem cable, const ManufacturerReference& reference) {
  SpecificationLists& lists = Specification();
  double quantity = 0;
  for (const CableOccurrence& use : lists.cableUses)
    if (use.construction == cable.construction && SameCatalogue(use.reference, reference)) quantity += 2.0 * use.count;
  for (int end = 0; end < 2; ++end) {
    char number[kMaterialNumberWidth + 1] = {};
    std::memcpy(number, cable.endNumber[end], kMaterialNumberWidth);
    if (number[0] == 0 || std::strcmp(number, "?") == 0) continue;
    int32_t element = cable.endElement[end];
    if (cable.endReference[end].Name[0] == 0) {
      element = 0;
      if (MaterialFindByName(number, &element) != 0) continue;
    }
    if (element <= 0) continue;
    lists.materialUses.push_back(ProjectMaterial(element, quantity, cable.endReference[end]));
  }
}

void GeneratedNumberLogged(const char* line, const char* number) {
  ErrorListAddMessage(kNumberGenerated, 0, 0, 0);
  HibaNaplo(kLogLine, line);
  HibaNaplo(kLogLine, (std::string("Anyagszám..       = "_cp.c_str()) + number).c_str());
}

void MaterialNumberRead(int unit, int level, int32_t element, char* destination, const char* line,
                        const char* number) {
  if (!Specification().materialNumbers) return;
  char text[kMaterialNumberWidth + 1] = {};
  if (unit == kCableUnit) {
    if (number) std::memcpy(text, number, kMaterialNumberWidth);
  } else {
    if (element <= 0) return;
    int length = 0;
    SegmentText15Read(unit, level, element, text, &length);
  }
  const MaterialsListFile& list = List();
  if (text[0] == 0 || text[0] == '?') {
    if (!list.MissingNumbersAsDash) {
      ErrorListAddMessage(kNumberMissing, 0, 0, 0);
      HibaNaplo(kLogLine, line);
      return;
    }
    std::snprintf(text, sizeof text, "-");
  } else if (text[0] == 'X') {
    if (!list.QuietUnknownNumbers) GeneratedNumberLogged(line, text);
    if (list.UnknownNumbersAsDash) std::snprintf(text, sizeof text, "-");
  }
  std::memcpy(destination, text, kMaterialNumberWidth);
}

}  // namespace materialsedit
