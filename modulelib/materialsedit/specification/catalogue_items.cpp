// The specification's items: every catalogue entry, central or of a manufacturer, that
// an occurrence names, walked in the catalogue's own order; the walks also add the
// associated materials and cable end materials of every used entry, and build the
// devices' type data sheets.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "materialsedit/list_run_places.h"
#include "materialsedit/device_data_list.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "cablelists/key_counter_list.h"
#include "materialsedit/materials_list_file.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "materialsedit/specification/quantity_sources.h"
#include "materialsedit/specification/specification_lists.h"
#include "stores/catalogues.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminal_v910_exports.h"
#include "cableentry/type_attribute_list.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kCatalogueNotOpened = 776;
constexpr int kHardLimit = 260;
constexpr char kFolder[] = "TarvoWin32\\Data\\";
constexpr int kMaterialUnit = 10;
constexpr int kNameListMost = 128;

// What distinguishes the five collectors.
struct CollectorKind {
  const char* word;              // names the kind in messages
  const char* prefix;            // of the log line of a catalogue that does not open
  int32_t manufacturerKind;
  int unit;                      // of the central catalogue
  const char* base;
  int catalogueKind;
  const char* identification;
};

bool Running() { return WorkerKeepRunning(); }

// A name list of an element; a tagged list holds its tag before the entries.
template <class Entry>
std::vector<Entry> NameList(int unit, int level, int element, const char* tag, int most) {
  const int tagLength = tag ? static_cast<int>(std::strlen(tag)) + 1 : 0;
  std::vector<uint8_t> buffer(static_cast<size_t>(tagLength) + static_cast<size_t>(most) * sizeof(Entry));
  int count = 0;
  const int size = static_cast<int>(buffer.size());
  const int result = tag ? DataNameListBE_Version(unit, level, size, sizeof(Entry), most, buffer.data(), element,
                                                  &count, tag, tagLength)
                         : DataNameListBE(unit, level, size, sizeof(Entry), most, buffer.data(), element, &count);
  std::vector<Entry> entries(result < 0 || count < 0 ? 0 : static_cast<size_t>(std::min(count, most)));
  if (!entries.empty()) std::memcpy(entries.data(), buffer.data() + tagLength, entries.size() * sizeof(Entry));
  return entries;
}

template <size_t N>
void Copy(char (&out)[N], const char* text, size_t size) {
  std::memset(out, 0, N);
  std::memcpy(out, text, std::min(N - 1, strnlen(text, size)));
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

void StatusShow(const char* word, const char* name) {
  ProgressStatusText((std::string(word) + ": " + name).c_str());
}

ManufacturerReference ReferenceOf(const char* name) {
  ManufacturerReference reference{};
  std::memcpy(reference.Name, name, std::min(sizeof reference.Name, std::strlen(name)));
  return reference;
}

// The names of the manufacturer catalogues the occurrences use, sorted; `central` tells
// whether the central catalogue is named too. 1 when the list is full.
template <class Use>
int CataloguesUsed(const std::vector<Use>& uses, const char* word, cablelists::KeyCounterList& names, bool& central) {
  std::memset(&names, 0, sizeof names);
  central = false;
  for (const Use& use : uses) {
    if (use.reference.Name[0] == 0) {
      central = true;
      continue;
    }
    if (cablelists::KeyCounterListAdd(&names, use.reference, word) != 0) return 1;
  }
  cablelists::KeyCounterListSort(&names);
  return 0;
}

void CatalogueNotOpened(const CollectorKind& kind, const char* name) {
  ErrorListAddMessage(kCatalogueNotOpened, 0, 0, 0);
  std::string line = kind.prefix;
  line += ElectricalBlockText(6133);
  line = line.substr(0, kHardLimit) + ": [";
  line = (line + name).substr(0, kHardLimit) + "]";
  HibaNaplo(0, line.substr(0, kHardLimit).c_str());
}

// The collector pattern: every manufacturer catalogue in name order, then the central
// one. `walk` returns 1 to stop.
template <class Use, class Walk>
int ItemsCollect(const CollectorKind& kind, const std::vector<Use>& uses, Walk walk, bool centralOpen = false) {
  cablelists::KeyCounterList names;
  bool central = false;
  if (CataloguesUsed(uses, kind.word, names, central) != 0) return 1;
  for (int i = 0; i < names.count && Running(); ++i) {
    const std::string name = std::string(names.entry[i].key, strnlen(names.entry[i].key, sizeof names.entry[i].key));
    const int unit = OpenQualifiedDataBase_Manufacturer(nullptr, kind.manufacturerKind, name.c_str(), 0);
    if (unit < 17 || unit > 127) {
      CatalogueNotOpened(kind, name.c_str());
      continue;
    }
    if (walk(unit, ReferenceOf(name.c_str())) != 0) return 1;
  }
  if (central && Running()) {
    if (centralOpen) {
      if (walk(kind.unit, ManufacturerReference{}) != 0) return 1;
    } else {
      if (MsfDataBaseOpen(kind.unit, kFolder, kind.catalogueKind, kind.base, kind.identification, 0) < 0) return 1;
      const int stopped = walk(kind.unit, ManufacturerReference{});
      DataBaseUnitClose(kind.unit);
      if (stopped != 0) return 1;
    }
  }
  return Running() ? 0 : 1;
}

const CollectorKind kDevices = {"Készülék"_cp.c_str(), "Adatbázis jelleg: Készülék -"_cp.c_str(), 5, 2, "Keszulek",
                                kCatalogueApparatus, "AparatDataBase for TarvoCAD VOLMARK V9.3"};
const CollectorKind kTerminals = {"Sorkapocs", "Adatbázis jelleg: Sorkapocs -", 7, 9, "Sorkapoc",
                                  kCatalogueSwitchingPoints, "SwichPointDataBase for TarvoCAD VOLMARK V9.1"};
const CollectorKind kCabinets = {"Szekrény"_cp.c_str(), "Adatbázis jelleg: Szekrény -"_cp.c_str(), 4, 7, "Szekreny",
                                 kCataloguePlaceSymbols, "FieldSymbolData for TarvoCAD VOLMARK V9.3"};
const CollectorKind kCables = {"Kábel"_cp.c_str(), "Adatbázis jelleg: Kábel -"_cp.c_str(), 6, 8, "Kabelek",
                               kCatalogueCables, "KabelDataBase for TarvoCAD VOLMARK V9.3"};
const CollectorKind kMaterials = {"Egyéb anyag"_cp.c_str(), "Adatbázis jelleg: Egyéb anyag -"_cp.c_str(), 8,
                                  kMaterialUnit, "Anyagok", kCatalogueMaterials, ""};

bool Usable(const char* label) { return label[0] != 0 && std::strcmp(label, "?") != 0; }

// The type data sheet of a nominal value, rebuilt from the catalogue's texts into the
// cost data's description: name and type, the labelled values, the free data texts.
void DeviceDataSheetBuild(const std::string& device, const std::string& type, const char (&labels)[3][21],
                          const char (&values)[3][21]) {
  CostDataRecord& cost = CatalogueRecords().cost;
  std::string sheet = device + ":" + type;
  if (std::strcmp(labels[0], "?") != 0) {
    const bool second = std::strcmp(labels[1], "?") != 0;
    const bool third = second && std::strcmp(labels[2], "?") != 0 &&
                       !(values[2][0] == 0 && Catalogues().dataLocationMode == 3);
    const int lines = 1 + (second ? 1 : 0) + (third ? 1 : 0);
    // The third label counts for the padding whenever the second is there, even when its
    // own line is left out.
    size_t width = 0;
    for (int i = 0; i < (second ? 3 : 1); ++i) width = std::max(width, std::strlen(labels[i]));
    for (int i = 0; i < lines; ++i) {
      std::string label = labels[i];
      label.resize(width, ' ');
      sheet += "\r\n      " + label + "=" + values[i];
    }
  }
  const DeviceDataTable& data = DeviceDataList();
  const cableentry::TypeAttributeTable& names = cableentry::TypeAttributeList();
  int last = -1;
  for (int slot = 0; slot < kDeviceDataSlots; ++slot)
    if (data[slot][0]) last = slot;
  for (int slot = 0; slot <= last; ++slot) {
    if (!data[slot][0]) continue;
    const std::string line = "\r\n      " + std::string(names[slot], strnlen(names[slot], cableentry::kTypeAttributeNameSize)) +
                             "=" + std::string(data[slot], strnlen(data[slot], kDeviceDataSlotSize));
    if (sheet.size() + line.size() + 2 >= sizeof cost.text) break;
    sheet += line;
  }
  std::memset(cost.text, 0, sizeof cost.text);
  std::memcpy(cost.text, sheet.data(), std::min(sheet.size(), sizeof cost.text - 1));
  cost.flag = 0;
}

int CollectDeviceItems(int unit, const ManufacturerReference& reference) {
  SpecificationLists& lists = Specification();
  for (const NameListEntry& group : NameList<NameListEntry>(unit, 0, 1, "NameList_V10.0", kNameListMost)) {
    for (const NameListEntry& sub : NameList<NameListEntry>(unit, 0, group.element, "NameList_V10.0", kNameListMost)) {
      if (!Running()) return 1;
      for (const NameListEntry& device : NameList<NameListEntry>(unit, 1, sub.element, "NameList_V10.0", kNameListMost)) {
        if (!Running()) return 1;
        AttributeRecordRead(unit, device.element);
        char labels[3][21] = {};
        for (int i = 0; i < 3; ++i) Copy(labels[i], CatalogueRecords().attributes[i], 21);
        const std::string deviceName = Text(device.name);
        for (const TypeListEntry& type : NameList<TypeListEntry>(unit, 2, device.element, "TypeList_V10.0", kNameListMost)) {
          if (!Running()) return 1;
          const std::string typeName = Text(type.name);
          StatusShow("Típus...    "_cp.c_str(), typeName.c_str());
          if (DeviceTypeReferenced(type.element, reference)) {
            DeviceItem item{};
            item.nominal = -1;
            item.type = type.element;
            Copy(item.deviceName, device.name, sizeof device.name);
            Copy(item.typeName, type.name, sizeof type.name);
            lists.devices.push_back(item);
          }
          for (const NominalListEntry& nominal :
               NameList<NominalListEntry>(unit, 3, type.element, "NominalList_V10.0", kNameListMost)) {
            if (!DeviceNominalReferenced(nominal.element, reference)) continue;
            const bool cost = CostDataRead(unit, 4, nominal.element, 3) >= 0;
            if (cost) AssociatedMaterialsAdd(kSpecDevice, nominal.element, reference);
            char name[64] = {};
            DataBaseNameRead(unit, 4, nominal.element, name, 63);
            char values[3][21] = {};
            TabTextSplit3(name, values[0], values[1], values[2]);
            DeviceItem item{};
            item.nominal = nominal.element;
            item.type = type.element;
            char line[256];
            std::snprintf(line, sizeof line, "%s: %s, :%s, :%s, :%s", "Típus...    "_cp.c_str(), typeName.c_str(),
                          values[0], values[1], values[2]);
            MaterialNumberRead(unit, 4, nominal.element, item.materialNumber, line);
            for (int i = 0; i < 3; ++i) {
              if (!Usable(labels[i])) continue;
              const std::string text = std::string(labels[i]) + "=" + (Usable(values[i]) ? values[i] : " -");
              Copy(item.nominalText[i], text.c_str(), text.size());
            }
            if (lists.deviceDataSheets && CatalogueRecords().cost.flag == 1 &&
                DeviceDataListRead(unit, nominal.element) >= 0 && DeviceDataList()[0][0] &&
                cableentry::TypeAttributeListRead(unit, device.element) >= 0)
              DeviceDataSheetBuild(deviceName, typeName, labels, values);
            Copy(item.deviceName, device.name, sizeof device.name);
            Copy(item.typeName, type.name, sizeof type.name);
            Copy(item.maker, CatalogueRecords().cost.text33, sizeof CatalogueRecords().cost.text33);
            item.cost = CatalogueRecords().cost;
            item.reference = reference;
            lists.devices.push_back(item);
          }
        }
      }
    }
  }
  return Running() ? 0 : 1;
}

int TerminalItemsWalk(int unit, const ManufacturerReference& reference, int groupsElement) {
  SpecificationLists& lists = Specification();
  for (const TerminalListEntry& group : NameList<TerminalListEntry>(unit, 0, groupsElement, nullptr, 256)) {
    for (const TerminalListEntry& family : NameList<TerminalListEntry>(unit, 1, group.element, nullptr, 256)) {
      if (!Running()) return 1;
      const std::vector<TerminalListEntry> types =
          NameList<TerminalListEntry>(unit, 2, family.element, "Terminal_KOD_V9.10", 73);
      const std::string familyName = Text(family.name);
      StatusShow("Sorkapocs..       ", familyName.c_str());
      for (const TerminalListEntry& type : types) {
        if (!TerminalReferencedMark(type.element, reference)) continue;
        if (CostDataRead(unit, 3, type.element, 3) >= 0) AssociatedMaterialsAdd(kSpecTerminal, type.element, reference);
        TerminalItem item{};
        item.type = type.element;
        Copy(item.family, family.name, sizeof family.name);
        Copy(item.typeName, type.name, sizeof type.name);
        Copy(item.maker, CatalogueRecords().cost.text33, sizeof CatalogueRecords().cost.text33);
        const std::string line = std::string("Sorkapocs..       : ") + familyName + ", " + Text(type.name);
        MaterialNumberRead(unit, 3, type.element, item.materialNumber, line.c_str());
        item.cost = CatalogueRecords().cost;
        item.reference = reference;
        lists.terminals.push_back(item);
      }
    }
  }
  return Running() ? 0 : 1;
}

int TerminalItemsFromCatalogue(int unit, const ManufacturerReference& reference) {
  return TerminalItemsWalk(unit, reference, 1);
}

int TerminalItemsFromMakerList(int unit, const ManufacturerReference& reference) {
  return TerminalItemsWalk(unit, reference, 2);
}

int CabinetItemsFromCatalogue(int unit, const ManufacturerReference& reference) {
  SpecificationLists& lists = Specification();
  terminalcatalogue::SymbolIndexFree();
  terminalcatalogue::SymbolIndexRead(unit, kCataloguePlaceSymbols);
  const SymbolIndexEntry* entries = terminalcatalogue::SymbolIndexEntries();
  const int count = entries ? terminalcatalogue::SymbolIndexCount() : 0;
  for (int i = 0; i < count; ++i) {
    if (!Running()) break;
    const SymbolIndexEntry entry = entries[i];
    if (!CabinetReferenced(entry.number, reference)) continue;
    if (CostDataRead(unit, 1, entry.number, 5) >= 0) AssociatedMaterialsAdd(kSpecCabinet, entry.number, reference);
    CabinetItem item{};
    item.cabinet = entry.number;
    Copy(item.name, entry.name, sizeof entry.name);
    char number[kMaterialNumberWidth + 1] = {};
    int length = 0;
    SegmentText15Read4(unit, 1, entry.number, number, &length);
    if (number[0] == 0 || std::strcmp(number, "?") == 0) std::snprintf(number, sizeof number, "X-B-%05i", entry.number);
    if (number[0] == 'X') {
      const MaterialsListFile& list = MaterialsList().list;
      if (!list.QuietUnknownNumbers) GeneratedNumberLogged((std::string("Szekrény: "_cp.c_str()) + Text(item.name)).c_str(), number);
      if (list.UnknownNumbersAsDash) std::snprintf(number, sizeof number, "-");
    }
    std::memcpy(item.materialNumber, number, kMaterialNumberWidth);
    Copy(item.maker, CatalogueRecords().cost.text33, sizeof CatalogueRecords().cost.text33);
    item.cost = CatalogueRecords().cost;
    item.reference = reference;
    lists.cabinets.push_back(item);
  }
  terminalcatalogue::SymbolIndexFree();
  return Running() ? 0 : 1;
}

template <class T>
T RecordAt(const CableTypeRecord& record, int offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + offset, sizeof value);
  return value;
}

int CableItemsFromCatalogue(int unit, const ManufacturerReference& reference) {
  SpecificationLists& lists = Specification();
  for (const CableListEntry& type : NameList<CableListEntry>(unit, 0, 1, "CableType_V10.0", kNameListMost)) {
    for (const CableListEntry& construction :
         NameList<CableListEntry>(unit, 1, type.element, "CableConstruct_V10.0", kNameListMost)) {
      if (!Running()) return 1;
      if (construction.element <= 0 || !CableConstructionReferenced(construction.element, reference)) continue;
      if (CostDataRead(unit, 2, construction.element, 3) >= 0)
        AssociatedMaterialsAdd(kSpecCable, construction.element, reference);
      CableTypeRecordRead(unit, construction.element);
      const CableTypeRecord& record = CatalogueRecords().cableType;
      CableItem item{};
      item.construction = construction.element;
      Copy(item.cableType, type.name, sizeof type.name);
      Copy(item.constructionName, construction.name, sizeof construction.name);
      const std::string line = std::string("Kábel...    : "_cp.c_str()) + Text(type.name) + ", " + Text(construction.name);
      MaterialNumberRead(8, 2, construction.element, item.materialNumber, line.c_str(), record.text[0]);
      std::memcpy(item.endNumber[0], record.text[1], kMaterialNumberWidth);
      std::memcpy(item.endNumber[1], record.text[2], kMaterialNumberWidth);
      Copy(item.maker, CatalogueRecords().cost.text33, sizeof CatalogueRecords().cost.text33);
      item.cost = CatalogueRecords().cost;
      item.reference = reference;
      item.endReference[0] = RecordAt<ManufacturerReference>(record, 118);
      item.endReference[1] = RecordAt<ManufacturerReference>(record, 151);
      item.endElement[0] = static_cast<int16_t>(RecordAt<int32_t>(record, 110));
      item.endElement[1] = static_cast<int16_t>(RecordAt<int32_t>(record, 114));
      CableEndMaterialsAdd(item, reference);
      lists.cables.push_back(item);
    }
  }
  return Running() ? 0 : 1;
}

int MaterialItemsFromCatalogue(int unit, const ManufacturerReference& reference) {
  SpecificationLists& lists = Specification();
  for (const MaterialListEntry& group : NameList<MaterialListEntry>(unit, 0, 1, "Material_V10.0", 64)) {
    for (const MaterialListEntry& sub : NameList<MaterialListEntry>(unit, 1, group.element, "Material_V10.0", 64)) {
      if (!Running()) return 1;
      const std::string subName = Text(sub.name);
      StatusShow("Anyag...    ", subName.c_str());
      for (const MaterialListEntry& material : NameList<MaterialListEntry>(unit, 2, sub.element, "Material_V10.0", 64)) {
        if (!MaterialReferenced(material.element, reference)) continue;
        CostDataRead(unit, 3, material.element, 3);
        MaterialItem item{};
        item.element = material.element;
        Copy(item.subGroup, sub.name, sizeof sub.name);
        Copy(item.name, material.name, sizeof material.name);
        Copy(item.maker, CatalogueRecords().cost.text33, sizeof CatalogueRecords().cost.text33);
        const std::string line = "Anyag...    : " + subName + ", " + Text(material.name);
        MaterialNumberRead(unit, 3, material.element, item.materialNumber, line.c_str());
        item.cost = CatalogueRecords().cost;
        item.reference = reference;
        lists.materials.push_back(item);
      }
    }
  }
  return Running() ? 0 : 1;
}

}  // namespace

int specification::DeviceItemsCollect() { return ItemsCollect(kDevices, Specification().deviceUses, CollectDeviceItems); }

int specification::TerminalItemsCollect() {
  if (TerminalsLeftOut()) return 0;
  for (TerminalOccurrence& use : Specification().terminalUses) use.found = 0;
  return ItemsCollect(kTerminals, Specification().terminalUses, [](int unit, const ManufacturerReference& reference) {
    if (TerminalItemsFromCatalogue(unit, reference) != 0) return 1;
    int32_t header = 0;
    if (reference.Name[0] != 0 && GetTerminalManufacturerNumber(unit, &header) > 0)
      return TerminalItemsFromMakerList(unit, reference);
    return 0;
  });
}

int specification::CabinetItemsCollect() { return ItemsCollect(kCabinets, Specification().cabinetUses, CabinetItemsFromCatalogue); }

int specification::CableItemsCollect() { return ItemsCollect(kCables, Specification().cableUses, CableItemsFromCatalogue); }

int specification::MaterialItemsCollect() {
  return ItemsCollect(kMaterials, Specification().materialUses, MaterialItemsFromCatalogue, true);
}

}  // namespace materialsedit
