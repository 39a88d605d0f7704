// The listing of a section's collections per catalogue database.
#include "list_databases.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "cablelists/key_counter_list.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/pages/list_output.h"
#include "paths.h"
#include "../material_collections.h"
#include "../material_lookup.h"
#include "materialsedit/materials_list_file.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/project_data.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kNoNumber = 751, kUnknownNumber = 752, kNoCostData = 753, kNoDatabase = 776, kCableDiffers = 789;
constexpr int32_t kNoMaterialGroup = 765, kNoDeviceType = 766, kNotInCatalogue = 767;
constexpr int32_t kLogLine = -1024;
constexpr int kQualifiedFirst = 17, kQualifiedLast = 127;
constexpr int kCostSegment = 3;
constexpr int kSymbolIndexMost = 2048;

const ListedKindInfo kKinds[] = {
    {"Egyéb anyag", 8, "Anyagok", 10, 9, "MaterialDataBase for TarvoCAD VOLMARK V9.3", 10},
    {"Készülék", 5, "Keszulek", 2, 6, "AparatDataBase for TarvoCAD VOLMARK V9.3", 2},
    {"Sorkapocs", 7, "Sorkapoc", 9, 8, "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 9},
    {"Szekrény", 4, "Szekreny", 7, 5, "FieldSymbolData for TarvoCAD VOLMARK V9.3", 7},
    {"Kábel", 6, "Kabelek", 8, 7, "KabelDataBase for TarvoCAD VOLMARK V9.3", 8},
};

std::string Cp(const char* utf8) { return cp1250::FromUtf8(utf8); }
std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The labels of the log and progress lines, loaded with the run's labels.
const ListTexts& Labels() {
  CostListLabelsLoad();
  return ListTextsOf();
}

bool SameReference(const ManufacturerReference& a, const ManufacturerReference& b) {
  return std::strncmp(a.Name, b.Name, sizeof a.Name) == 0;
}

bool Stopped() { return !WorkerKeepRunning(); }

void Log(int32_t code, const std::string& line) { HibaNaplo(code, line.c_str()); }

std::string ElementName(int unit, int level, int element, int size) {
  std::vector<char> name(static_cast<size_t>(size) + 1, 0);
  DataBaseNameRead(unit, level, element, name.data(), size);
  return std::string(name.data(), strnlen(name.data(), static_cast<size_t>(size)));
}

// The group or type element an element names in its second segment; 0 when unreadable
// or outside 1..most.
int32_t ParentNumber(int unit, int level, int element, int most) {
  int16_t value = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, level, element, 2, &value, sizeof value, &length) < 0 || length < 2) return 0;
  return value >= 1 && value <= most ? value : 0;
}

// The material-number check: false when the item is not written.
bool NumberAccepted(char (&number)[16], const std::string& progress) {
  const MaterialsListFile& list = MaterialsList().list;
  if (number[0] == 0 || std::strcmp(number, "?") == 0) {
    if (list.MissingNumbersAsDash) {
      std::strcpy(number, "-");
      return true;
    }
    ErrorListAddMessage(kNoNumber, 0, 0, 0);
    Log(kLogLine, progress);
    return false;
  }
  if (number[0] == 'X') {
    if (!list.QuietUnknownNumbers) {
      ErrorListAddMessage(kUnknownNumber, 0, 0, 0);
      Log(kLogLine, progress);
      Log(kLogLine, std::string(Labels().numberLabel) + "= " + number);
    }
    if (list.UnknownNumbersAsDash) std::strcpy(number, "-");
  }
  return true;
}

// The cable-end accessories of a cable: each of the two material numbers of its type
// record that names a material of the project catalogue, twice per cable entry.
void CableEndAccessoriesAdd(int32_t element, const ManufacturerReference& reference) {
  const CableTypeRecord& type = CatalogueRecords().cableType;
  double multipliers = 0;
  for (const CollectedCableEntry& c : Collections().cables)
    if (c.element == element && SameReference(c.maker, reference)) multipliers += c.multiplier;
  for (int slot = 1; slot <= 2; ++slot) {
    char number[16] = {};
    std::memcpy(number, type.text[slot], sizeof type.text[slot]);
    if (number[0] == 0 || std::strcmp(number, "?") == 0) continue;
    int32_t material = 0;
    if (MaterialFindByName(number, &material) != 0 || material <= 0) continue;
    MaterialEntry entry{};
    entry.element = material;
    entry.counted = entry.everyStatus = 2 * multipliers;
    Collections().materials.push_back(entry);
  }
}

// Writes one merged item: its cost data, its connected elements, the current item.
void ItemWrite(ListedKind kind, int unit, int32_t group, int32_t element, const char* number, double sum,
               const std::string& progress, const ManufacturerReference& reference, const std::string& name = "") {
  CostDataRecord& cost = CatalogueRecords().cost;
  const int level = kind == ListedKind::kCabinet ? 1 : kind == ListedKind::kDevice ? 4
                    : kind == ListedKind::kCable ? 2 : 3;
  const int segment = kind == ListedKind::kCabinet ? 5 : kCostSegment;
  if (CostDataRead(unit, level, element, segment) != 0) {
    ErrorListAddMessage(kNoCostData, 0, 0, 0);
    Log(kLogLine, progress);
    Log(kLogLine, std::string(Labels().numberLabel) + "= " + number);
  } else if (kind != ListedKind::kMaterial) {
    ConnectedElementsAdd(sum, sum);
    if (kind == ListedKind::kCable) CableEndAccessoriesAdd(element, reference);
    if (kind == ListedKind::kCabinet && cost.text[0] == 0)
      std::snprintf(cost.text, sizeof cost.text, "%s", name.c_str());
  }
  ListItem() = ListItemState{sum, sum, sum};
  CurrentItemSet(ListedKindOf(kind).itemKind, unit, group, element);
  std::snprintf(CurrentItem().materialNumber, sizeof CurrentItem().materialNumber, "%s", number);
  ListItemWrite(number);
}

using Lister = std::function<int(int, ManufacturerReference)>;

// The walk over the databases that a collection's records name.
template <class Entry>
int DatabaseWalk(ListedKind kind, const std::vector<Entry>& records, const Lister& lister,
                 const std::function<void()>& beforeListing = nullptr) {
  const ListedKindInfo& info = ListedKindOf(kind);
  const std::string word = Cp(info.word);
  cablelists::KeyCounterList names{};
  bool project = false;
  for (const Entry& r : records) {
    if (r.maker.Name[0] == 0) {
      project = true;
      continue;
    }
    if (cablelists::KeyCounterListAdd(&names, r.maker, word.c_str()) != 0) return 1;
  }
  cablelists::KeyCounterListSort(&names);
  if (beforeListing) beforeListing();
  for (int32_t i = 0; i < names.count; ++i) {
    char name[25] = {};
    std::memcpy(name, names.entry[i].key, sizeof names.entry[i].key);
    const int unit = OpenQualifiedDataBase_Manufacturer(nullptr, info.qualifiedKind, name, 1);
    if (unit < kQualifiedFirst || unit > kQualifiedLast) {
      ErrorListAddMessage(kNoDatabase, 0, 0, 0);
      char shell[128] = "";
      ElSysString(1672, shell, sizeof shell);
      std::string line = "Adatbázis jelleg: " + word + " -" + shell + ": [" + name + "]";
      if (line.size() > 259) line.resize(259);
      Log(0, line);
      continue;
    }
    ManufacturerReference reference{};
    std::memcpy(reference.Name, name, std::strlen(name));
    if (lister(unit, reference)) return 1;
  }
  if (!project) return 0;
  if (MsfDataBaseOpen(info.projectUnit, ListCatalogueFolder().c_str(), info.fileKind, info.projectFile,
                      info.identification, 0) < 0)
    return 1;
  // Closed also when memory runs out in the listing, so that the next run can open it.
  struct ProjectUnitClose {
    int unit;
    ~ProjectUnitClose() { DataBaseUnitCloseQuiet(unit); }
  } closing{info.projectUnit};
  return lister(info.projectUnit, ManufacturerReference{});
}

// The collection-order listing: records of the database merged by element in the order
// of their first occurrence.
template <class Entry>
int CollectionOrderList(ListedKind kind, std::vector<Entry>& records, int unit, const ManufacturerReference& reference,
                        const std::function<int(int32_t, char (&)[16], std::string&, std::string&, int32_t&)>& read) {
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].element == 0 || !SameReference(records[i].maker, reference)) continue;
    if (Stopped()) return 1;
    const int32_t element = records[i].element;
    char number[16] = {};
    std::string progress, name;
    int32_t group = 0;
    if (read(element, number, progress, name, group)) return 1;
    ProgressStatusText(progress.c_str());
    if (group == 0) {
      // The catalogue element names no group or type of its catalogue: the item cannot
      // be listed. It is told once, with its later duplicates passed over, and the list
      // goes on with the next item.
      ErrorListAddMessage(kind == ListedKind::kDevice ? kNoDeviceType : kNoMaterialGroup, 0, 0, 0);
      Log(kLogLine, progress + " ---> " + ModuleString(kNotInCatalogue, ""));
      for (size_t j = i; j < records.size(); ++j)
        if (records[j].element == element && SameReference(records[j].maker, reference)) records[j].element = 0;
      continue;
    }
    if (!NumberAccepted(number, progress)) continue;
    double sum = 0;
    for (size_t j = i + 1; j < records.size(); ++j)
      if (records[j].element == element && SameReference(records[j].maker, reference)) {
        sum += records[j].counted;
        records[j].element = 0;
      }
    sum += records[i].counted;
    records[i].element = 0;
    ItemWrite(kind, unit, group, element, number, sum, progress, reference, name);
  }
  return 0;
}

template <class Entry>
double Summed(const std::vector<Entry>& records, int32_t element, const ManufacturerReference& reference) {
  double sum = 0;
  for (const Entry& r : records)
    if (r.element == element && SameReference(r.maker, reference)) sum += r.counted;
  return sum;
}

template <class Entry>
int Matches(const std::vector<Entry>& records, int32_t element, const ManufacturerReference& reference) {
  for (const Entry& r : records)
    if (r.element == element && SameReference(r.maker, reference)) return 1;
  return 0;
}

// A catalogue's name list: the tagged lists keep their tag before the entries.
template <class Entry>
std::vector<Entry> NameList(int unit, int level, int element, int most, const char* tag) {
  const size_t tagLength = tag ? std::strlen(tag) + 1 : 0;
  std::vector<uint8_t> block(tagLength + (static_cast<size_t>(most) + 1) * sizeof(Entry), 0);
  int count = 0;
  const int size = static_cast<int>(block.size());
  const int read = tag ? DataNameListBE_Version(unit, level, size, sizeof(Entry), most, block.data(), element, &count,
                                                tag, static_cast<int>(tagLength))
                       : DataNameListBE(unit, level, size, sizeof(Entry), most, block.data(), element, &count);
  std::vector<Entry> entries;
  if (read < 0 || count <= 0) return entries;
  entries.resize(static_cast<size_t>(std::min(count, most)));
  std::memcpy(entries.data(), block.data() + tagLength, entries.size() * sizeof(Entry));
  return entries;
}

std::string Label(const char* utf8) { return Cp(utf8); }


std::string Joined(const char* format, const std::string& a, const std::string& b, const std::string& c) {
  char line[300];
  std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str());
  return line;
}

bool CatalogueOrder() { return MaterialsList().list.CatalogueOrder != 0; }

// The three texts of a nominal name, split at its tabs, each at most 20 characters.
void NominalParts(const std::string& name, std::string (&parts)[3]) {
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t tab = name.find('\t', at);
    parts[i] = name.substr(at, tab == std::string::npos ? std::string::npos : tab - at).substr(0, 20);
    if (tab == std::string::npos) {
      at = name.size();
    } else {
      at = tab + 1;
    }
  }
}

}  // namespace

const ListedKindInfo& ListedKindOf(ListedKind kind) { return kKinds[static_cast<int>(kind)]; }

CurrentListItem& CurrentItem() {
  static CurrentListItem item;
  return item;
}

void CurrentItemSet(int32_t kind, int32_t unit, int32_t group, int32_t element) {
  CurrentListItem& c = CurrentItem();
  c.kind = kind;
  c.unit = unit;
  c.group = group;
  c.element = element;
}

int MaterialMatch(int32_t element, ManufacturerReference reference) {
  return Matches(Collections().materials, element, reference);
}
int DeviceMatch(int32_t element, ManufacturerReference reference) {
  return Matches(Collections().devices, element, reference);
}
int CabinetMatch(int32_t element, ManufacturerReference reference) {
  return Matches(Collections().cabinets, element, reference);
}
int CableMatch(int32_t element, ManufacturerReference reference) {
  return Matches(Collections().cables, element, reference);
}
int TerminalMatch(int32_t element, ManufacturerReference reference) {
  int marked = 0;
  for (TerminalEntry& t : Collections().terminals)
    if (t.element == element && SameReference(t.maker, reference) && t.listed == 0) {
      t.listed = 1;
      marked = 1;
    }
  return marked;
}

int MaterialItemsList(int unit, ManufacturerReference reference) {
  return CollectionOrderList(ListedKind::kMaterial, Collections().materials, unit, reference,
                             [unit](int32_t element, char(&number)[16], std::string& progress, std::string&,
                                    int32_t& group) {
                               int length = 0;
                               SegmentText15Read(unit, 3, element, number, &length);
                               group = ParentNumber(unit, 3, element, 2048);
                               if (group == 0) {
                                 progress = std::string(Labels().materialLabel) + ": " + ElementName(unit, 3, element, 40);
                                 return 0;
                               }
                               progress = Joined("%s: %s, %s", Labels().materialLabel, ElementName(unit, 2, group, 40),
                                                 ElementName(unit, 3, element, 40));
                               return 0;
                             });
}

int DeviceItemsList(int unit, ManufacturerReference reference) {
  return CollectionOrderList(ListedKind::kDevice, Collections().devices, unit, reference,
                             [unit](int32_t element, char(&number)[16], std::string& progress, std::string&,
                                    int32_t& group) {
                               int length = 0;
                               SegmentText15Read(unit, 4, element, number, &length);
                               group = ParentNumber(unit, 4, element, 8192);
                               std::string parts[3];
                               NominalParts(ElementName(unit, 4, element, 62), parts);
                               if (group == 0) {
                                 progress = std::string(Labels().typeLabel) + ": :" + parts[0] + ", :" + parts[1] + ", :" + parts[2];
                                 return 0;
                               }
                               char line[300];
                               std::snprintf(line, sizeof line, "%s: %s, :%s, :%s, :%s", Labels().typeLabel,
                                             ElementName(unit, 3, group, 36).c_str(), parts[0].c_str(),
                                             parts[1].c_str(), parts[2].c_str());
                               progress = line;
                               return 0;
                             });
}

int CabinetItemsList(int unit, ManufacturerReference reference) {
  return CollectionOrderList(ListedKind::kCabinet, Collections().cabinets, unit, reference,
                             [unit](int32_t element, char(&number)[16], std::string& progress, std::string& name,
                                    int32_t& group) {
                               int length = 0;
                               SegmentText15Read4(unit, 1, element, number, &length);
                               name = ElementName(unit, 1, element, 35);
                               progress = Label("Szekrény: ") + name;
                               group = 1;
                               return 0;
                             });
}

int MaterialItemsListSorted(int unit, ManufacturerReference reference) {
  constexpr char kTag[] = "Material_V10.0";
  for (const MaterialListEntry& g : NameList<MaterialListEntry>(unit, 0, 1, 64, kTag)) {
    if (Stopped()) return 1;
    for (const MaterialListEntry& sub : NameList<MaterialListEntry>(unit, 1, g.element, 64, kTag)) {
      if (Stopped()) return 1;
      const std::string subName = Fixed(sub.name, sizeof sub.name);
      ProgressStatusText((std::string(Labels().sortLabel) + ": " + subName).c_str());
      for (const MaterialListEntry& e : NameList<MaterialListEntry>(unit, 2, sub.element, 64, kTag)) {
        if (Stopped()) return 1;
        if (!MaterialMatch(e.element, reference)) continue;
        char number[16] = {};
        int length = 0;
        SegmentText15Read(unit, 3, e.element, number, &length);
        const std::string line = Joined("%s: %s, %s", Labels().materialLabel, subName, Fixed(e.name, sizeof e.name));
        if (!NumberAccepted(number, line)) continue;
        ItemWrite(ListedKind::kMaterial, unit, sub.element, e.element, number,
                  Summed(Collections().materials, e.element, reference), line, reference);
      }
    }
  }
  return 0;
}

int DeviceItemsListSorted(int unit, ManufacturerReference reference) {
  for (const NameListEntry& main : NameList<NameListEntry>(unit, 0, 1, 128, "NameList_V10.0")) {
    if (Stopped()) return 1;
    for (const NameListEntry& group : NameList<NameListEntry>(unit, 0, main.element, 128, "NameList_V10.0")) {
      if (Stopped()) return 1;
      for (const NameListEntry& device : NameList<NameListEntry>(unit, 1, group.element, 128, "NameList_V10.0")) {
        for (const TypeListEntry& type : NameList<TypeListEntry>(unit, 2, device.element, 128, "TypeList_V10.0")) {
          if (Stopped()) return 1;
          const std::string typeName = Fixed(type.name, sizeof type.name);
          ProgressStatusText((std::string(Labels().sortLabel) + ": " + typeName).c_str());
          for (const NominalListEntry& n :
               NameList<NominalListEntry>(unit, 3, type.element, 128, "NominalList_V10.0")) {
            if (Stopped()) return 1;
            if (!DeviceMatch(n.element, reference)) continue;
            char number[16] = {};
            int length = 0;
            SegmentText15Read(unit, 4, n.element, number, &length);
            const std::string line = Joined("%s: %s, %s", Labels().materialLabel, typeName, Fixed(n.text, sizeof n.text));
            if (!NumberAccepted(number, line)) continue;
            ItemWrite(ListedKind::kDevice, unit, type.element, n.element, number,
                      Summed(Collections().devices, n.element, reference), line, reference);
          }
        }
      }
    }
  }
  return 0;
}

int CabinetItemsListSorted(int unit, ManufacturerReference reference) {
  // The cabinet catalogue's symbol index; an index that cannot be read ends the run.
  std::vector<uint8_t> block((kSymbolIndexMost + 1) * sizeof(SymbolIndexEntry), 0);
  int count = 0;
  if (DataNameListBE(unit, 0, static_cast<int>(block.size()), sizeof(SymbolIndexEntry), kSymbolIndexMost, block.data(),
                     1, &count) < 0)
    return 1;
  std::vector<SymbolIndexEntry> symbols(static_cast<size_t>(std::clamp(count, 0, kSymbolIndexMost)));
  std::memcpy(symbols.data(), block.data(), symbols.size() * sizeof(SymbolIndexEntry));
  for (const SymbolIndexEntry& s : symbols) {
    if (Stopped()) return 1;
    const int32_t symbol = s.number;
    const std::string name = Fixed(s.name, sizeof s.name);
    ProgressStatusText((std::string(Labels().sortLabel) + ": " + name).c_str());
    if (!CabinetMatch(symbol, reference)) continue;
    char number[16] = {};
    int length = 0;
    SegmentText15Read4(unit, 1, symbol, number, &length);
    if (number[0] == 0 || std::strcmp(number, "?") == 0) std::snprintf(number, sizeof number, "X-B-%05i", symbol);
    const std::string line = Label("Szekrény: ") + name;
    if (!NumberAccepted(number, line)) continue;
    ItemWrite(ListedKind::kCabinet, unit, 1, symbol, number, Summed(Collections().cabinets, symbol, reference), line,
              reference, name);
  }
  return 0;
}

void TerminalItemWrite(int unit, const char* progress, int32_t group, int32_t element, ManufacturerReference reference) {
  ProgressStatusText(progress);
  char number[16] = {};
  int length = 0;
  SegmentText15Read(unit, 3, element, number, &length);
  if (!NumberAccepted(number, progress)) return;
  ItemWrite(ListedKind::kTerminal, unit, group, element, number, Summed(Collections().terminals, element, reference),
            progress, reference);
}

int TerminalItemsList(int unit, ManufacturerReference reference, int tree) {
  for (const TerminalListEntry& list : NameList<TerminalListEntry>(unit, 0, tree, 256, nullptr)) {
    if (Stopped()) return 1;
    const std::string listName = Fixed(list.name, sizeof list.name);
    for (const TerminalListEntry& sub : NameList<TerminalListEntry>(unit, 1, list.element, 256, nullptr)) {
      if (Stopped()) return 1;
      for (const TerminalListEntry& t : NameList<TerminalListEntry>(unit, 2, sub.element, 73, "Terminal_KOD_V9.10")) {
        if (Stopped()) return 1;
        // The sum first: a terminal met in both trees is written once.
        const double sum = Summed(Collections().terminals, t.element, reference);
        if (!TerminalMatch(t.element, reference) || sum <= 0) continue;
        const std::string line =
            Joined("%s: %s, %s", Labels().terminalLabel, listName, Fixed(t.name, sizeof t.name));
        TerminalItemWrite(unit, line.c_str(), sub.element, t.element, reference);
      }
    }
  }
  return 0;
}

int CableItemsList(int unit, ManufacturerReference reference) {
  for (const CableListEntry& type : NameList<CableListEntry>(unit, 0, 1, 128, "CableType_V10.0")) {
    if (Stopped()) return 1;
    const std::string typeName = Fixed(type.name, sizeof type.name);
    ProgressStatusText((std::string(Labels().sortLabel) + ": " + typeName).c_str());
    for (const CableListEntry& c : NameList<CableListEntry>(unit, 1, type.element, 128, "CableConstruct_V10.0")) {
      if (Stopped()) return 1;
      if (c.element < 1 || c.element > 8192 || !CableMatch(c.element, reference)) continue;
      CableTypeRecordRead(unit, c.element);
      char number[16] = {};
      std::memcpy(number, CatalogueRecords().cableType.text[0], sizeof CatalogueRecords().cableType.text[0]);
      const std::string catalogueType = ElementName(unit, 1, type.element, 24);
      const std::string construction = ElementName(unit, 2, c.element, 24);
      const std::string line = Joined("%s: %s, %s", Labels().cableLabel, catalogueType, construction);
      if (!NumberAccepted(number, line)) continue;
      CableDataMismatchCheck(c.element, catalogueType.c_str(), construction.c_str(), reference);
      double length = 0;
      for (const CollectedCableEntry& e : Collections().cables)
        if (e.element == c.element && SameReference(e.maker, reference)) length += e.length;
      ItemWrite(ListedKind::kCable, unit, type.element, c.element, number, length, line, reference);
    }
  }
  return 0;
}

void CableDataMismatchCheck(int32_t element, const char* typeName, const char* constructionName,
                            ManufacturerReference reference) {
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    const cablelists::CableListRecord& row = cablelists::CableListRow(i);
    if (cablelists::IsOtherMaterialRow(row) || cablelists::IsErrorRow(row)) continue;
    const int status = static_cast<int8_t>(row.costCode);
    if (!ItemListed(status) || ItemQuantityNotCounted(status, 0)) continue;
    if (row.catalogueEntry != element || element < 1 || element > 8192) continue;
    if (!SameReference(row.catalogue, reference)) continue;
    if (Fixed(row.type, sizeof row.type) == typeName && Fixed(row.construction, sizeof row.construction) == constructionName)
      continue;
    CableDataMismatchReport(i, typeName, constructionName, reference);
  }
}

void CableDataMismatchReport(int32_t rowIndex, const char* typeName, const char* constructionName,
                             ManufacturerReference reference) {
  static std::string where, listed, catalogue;
  if (where.empty()) {
    where = ModuleString(787, Cp("A %i.sorban, (%i.)=%s mezőben, (%i)=%s mezőhöz rendelve!.......").c_str(), 64);
    listed = ModuleString(739, Cp("Kábel létesítmény adat:....").c_str(), 28);
    catalogue = ModuleString(740, Cp("Kábel adatbázis adat:  ....").c_str(), 28);
  }
  const cablelists::CableListRecord& row = cablelists::CableListRow(rowIndex);
  ErrorListAddMessage(kCableDiffers, 0, 0, 0);
  char line[400];
  std::snprintf(line, sizeof line, "  %s: %i. %s: %s - %s", Labels().cableLabel, row.serial,
                Fixed(row.designation, sizeof row.designation).c_str(), cablelists::CableEndPlaceText(row.endA).c_str(),
                cablelists::CableEndPlaceText(row.endB).c_str());
  Log(kLogLine, line);
  const int fieldA = row.endA.placeField, fieldB = row.endB.placeField;
  char fields[300];
  // The text's own format takes the row and both ends' fields; it comes from the string
  // table, never from the list.
  std::snprintf(fields, sizeof fields, where.c_str(), rowIndex + 1, fieldA, FieldDesignation(fieldA), fieldB,
                FieldDesignation(fieldB));
  Log(kLogLine, std::string(7, ' ') + fields);
  char name[64] = "";
  GetManufacturerNameText(reference, 1, name, sizeof name);
  Log(kLogLine, "  " + Cp("Adatbázis") + ": [" + name + "]");
  Log(kLogLine, "  " + listed + ": " + Fixed(row.type, sizeof row.type) + " - " +
                    Fixed(row.construction, sizeof row.construction));
  Log(kLogLine, "  " + catalogue + ": " + typeName + " - " + constructionName);
}

int MaterialDatabasesList() {
  return DatabaseWalk(ListedKind::kMaterial, Collections().materials, [](int unit, ManufacturerReference r) {
    return CatalogueOrder() ? MaterialItemsListSorted(unit, r) : MaterialItemsList(unit, r);
  });
}

int DeviceDatabasesList() {
  return DatabaseWalk(ListedKind::kDevice, Collections().devices, [](int unit, ManufacturerReference r) {
    return CatalogueOrder() ? DeviceItemsListSorted(unit, r) : DeviceItemsList(unit, r);
  });
}

int CabinetDatabasesList() {
  return DatabaseWalk(ListedKind::kCabinet, Collections().cabinets, [](int unit, ManufacturerReference r) {
    return CatalogueOrder() ? CabinetItemsListSorted(unit, r) : CabinetItemsList(unit, r);
  });
}

int TerminalDatabasesList() {
  return DatabaseWalk(
      ListedKind::kTerminal, Collections().terminals,
      [](int unit, ManufacturerReference r) {
        if (TerminalItemsList(unit, r, 1)) return 1;
        if (Stopped()) return 1;
        // The project's own catalogue has one tree.
        if (r.Name[0] == 0) return 0;
        int32_t headerKind = 0;
        if (GetTerminalManufacturerNumber(unit, &headerKind) > 0 && TerminalItemsList(unit, r, 2)) return 1;
        return Stopped() ? 1 : 0;
      },
      [] {
        for (TerminalEntry& t : Collections().terminals) t.listed = 0;
      });
}

int CableDatabasesList() {
  return DatabaseWalk(ListedKind::kCable, Collections().cables, CableItemsList);
}

}  // namespace materialsedit
