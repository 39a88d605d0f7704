// The purges of the data amputation: each catalogue is a tree of lists, walked from its
// root list; an entry goes with its element when nothing under it stays, and a list
// that lost entries is written back shortened.
#include <algorithm>
#include <cstring>
#include <functional>

#include "cp1250.h"
#include "fieldcopy/data_amputation.h"
#include "base/manager_state.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "merge/cable_lists.h"
#include "merge/catalogue_rebuild.h"
#include "merge/catalogue_writers.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kStatusControl = 1824;
constexpr char kUnnamed[] = "Nincs elnevezve.....";
constexpr char kNone[] = "Nincs.....";
constexpr int kSymbolIndexMost = 2048;

int16_t Int16At(const uint8_t* at) {
  int16_t value;
  std::memcpy(&value, at, 2);
  return value;
}

// The layout of one list of a catalogue: its tag (none for a plain list), entry size
// and most entries; the element number is the entry's first int16, its text follows.
struct ListShape {
  const char* tag;
  int tagLength;
  int entrySize;
  int most;
};

constexpr ListShape kNameList{"NameList_V10.0", 15, sizeof(NameListEntry), 128};
constexpr ListShape kTypeList{"TypeList_V10.0", 15, sizeof(TypeListEntry), 128};
constexpr ListShape kNominalList{"NominalList_V10.0", 18, sizeof(NominalListEntry), 128};
constexpr ListShape kCableTypes{kCableTypeTag, kCableTypeTagLength, kCableListEntry, kCableListMost};
constexpr ListShape kCableConstructs{kCableConstructionTag, kCableConstructionTagLength, kCableListEntry,
                                     kCableListMost};
constexpr ListShape kTerminalNames{nullptr, 0, sizeof(TerminalListEntry), 256};
constexpr ListShape kTerminalCodes{"Terminal_KOD_V9.10", 19, sizeof(TerminalListEntry), 73};
constexpr ListShape kMaterialList{"Material_V10.0", 15, sizeof(MaterialListEntry), 64};

struct CatalogueList {
  ListShape shape{};
  int count = 0;
  std::vector<uint8_t> bytes;
  uint8_t* Entry(int i) { return bytes.data() + shape.tagLength + static_cast<size_t>(i) * shape.entrySize; }
  int Number(int i) { return Int16At(Entry(i)); }
  std::string Text(int i) {
    const char* text = reinterpret_cast<const char*>(Entry(i) + 2);
    return std::string(text, strnlen(text, static_cast<size_t>(shape.entrySize - 2)));
  }
  // Later entries move up into the place of entry i; the last one is cleared.
  void Remove(int i) {
    std::memmove(Entry(i), Entry(i + 1), static_cast<size_t>(count - 1 - i) * shape.entrySize);
    --count;
    std::memset(Entry(count), 0, static_cast<size_t>(shape.entrySize));
  }
};

int ListRead(int unit, int level, int element, const ListShape& shape, CatalogueList& list) {
  list.shape = shape;
  list.count = 0;
  list.bytes.assign(static_cast<size_t>(shape.tagLength + (shape.most + 1) * shape.entrySize), 0);
  const int size = static_cast<int>(list.bytes.size());
  if (!shape.tag)
    return DataNameListBE(unit, level, size, shape.entrySize, shape.most, list.bytes.data(), element, &list.count);
  return DataNameListBE_Version(unit, level, size, shape.entrySize, shape.most, list.bytes.data(), element,
                                &list.count, shape.tag, shape.tagLength);
}

int ListWrite(int unit, int level, int element, CatalogueList& list) {
  if (!list.shape.tag) return DataNameListKI(unit, level, list.shape.entrySize, list.bytes.data(), element, list.count);
  return DataNameListKI_Version(unit, level, list.shape.entrySize, list.bytes.data(), element, list.count,
                                list.shape.tag, list.shape.tagLength);
}

// One depth of a catalogue tree: the list's shape and the level its entries' elements
// lie on (each element holds the list of the next depth).
struct TreeDepth {
  ListShape shape;
  int childLevel;
};

struct TreePurge {
  TreePurge(int unit, std::vector<TreeDepth> depths, const char* deleted, std::vector<std::string>* log)
      : unit(unit), depths(std::move(depths)), deleted(deleted), log(log) {}
  int unit = 0;
  std::vector<TreeDepth> depths;
  // Whether the element of an entry at this depth stays of itself (the leaves: marked).
  std::function<bool(int depth, int element)> marked;
  // Told of each element that stays, with its entry's text.
  std::function<void(int depth, int element, const std::string& text)> kept;
  // The log line of a deleted leaf, after its parent's name.
  std::function<std::string(const std::string& text)> leafText;
  const char* deleted = "";
  std::vector<std::string>* log = nullptr;
  int removed = 0;

  // 1 when the list at (level, element) keeps an entry, 0 when it is empty, -1 failed.
  int Walk(int depth, int level, int element, const std::string& name) {
    CatalogueList list;
    if (ListRead(unit, level, element, depths[static_cast<size_t>(depth)].shape, list) < 0) return -1;
    const bool leaf = depth + 1 == static_cast<int>(depths.size());
    const int childLevel = depths[static_cast<size_t>(depth)].childLevel;
    bool changed = false;
    for (int i = 0; i < list.count;) {
      // What is not walked yet when the user stops keeps what it has.
      if (!WorkerKeepRunning()) break;
      const int child = list.Number(i);
      const std::string text = list.Text(i);
      bool stays = marked && marked(depth, child);
      if (!leaf && child >= 1) {
        const int below = Walk(depth + 1, childLevel, child, text);
        if (below < 0) return -1;
        stays = stays || below == 1 || !WorkerKeepRunning();
      }
      // The list's own element is never deleted through an entry that names it.
      if (childLevel == level && child == element) stays = true;
      if (stays) {
        if (kept) kept(depth, child, text);
        ++i;
        continue;
      }
      if (child >= 1 && DataBaseDeleteElem(unit, childLevel, child) < 0) return -1;
      if (leaf) {
        ++removed;
        if (log) log->push_back(name + " - " + (leafText ? leafText(text) : text) + " " + deleted);
        if (WorkerShowTexts()) ProgressStatusText((name + " - " + text + " " + deleted).c_str());
      }
      list.Remove(i);
      changed = true;
    }
    if (changed && ListWrite(unit, level, element, list) < 0) return -1;
    return list.count > 0 ? 1 : 0;
  }
  int Run() {
    if (Walk(0, 0, 1, "") < 0) return -1;
    return removed;
  }
};

bool Marked(const std::vector<int16_t>& table, int element) {
  return element >= 1 && element < static_cast<int>(table.size()) && table[static_cast<size_t>(element)] != 0;
}

// The material codes of an element's cost data rows that hold a quantity.
void CostCodesCollect(int unit, int level, int element, AmputationMarks& marks) {
  if (CostDataRead(unit, level, element, 3) < 0) return;
  const CostDataRecord& cost = CatalogueRecords().cost;
  for (int r = 0; r < 12; ++r) {
    if (!(cost.rowValue[r] > 0.0)) break;
    char code[16] = {};
    std::memcpy(code, cost.rowCode[r], 15);
    MaterialCodeCollect(marks, code);
  }
}

// The first entry of the root list, for the state files.
struct FirstEntry {
  int element = -1;
  std::string name;
};
FirstEntry RootFirst(int unit, const ListShape& shape) {
  CatalogueList list;
  FirstEntry first;
  if (ListRead(unit, 0, 1, shape, list) >= 0 && list.count > 0) {
    first.element = list.Number(0);
    first.name = list.Text(0);
  }
  return first;
}

void StateText(uint8_t* state, int at, const std::string& text, size_t room) {
  std::memcpy(state + at, text.data(), std::min(text.size(), room));
}
void StateWord(uint8_t* state, int at, int value) {
  const int16_t word = static_cast<int16_t>(value);
  std::memcpy(state + at, &word, 2);
}
void StateSave(const std::string& folder, const char* name, uint8_t* state, int length) {
  state[0] = 2;
  SaveDataState((folder + name + ".Sta").c_str(), state, length);
}

// The catalogues: base name, unit, kind, identification.
struct CatalogueFile {
  const char* base;
  int unit;
  int kind;
  const char* identification;
};
constexpr CatalogueFile kFiles[] = {
    {"Keszulek", 2, 6, "AparatDataBase for TarvoCAD VOLMARK V9.3"},
    {"Rezevovo", 4, 2, "LogikalSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Monoline", 5, 3, "SingleSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Duvezido", 6, 4, "PlaceSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Szekreny", 7, 5, "FieldSymbolData for TarvoCAD VOLMARK V9.3"},
    {"Kabelek", 8, 7, "KabelDataBase for TarvoCAD VOLMARK V9.3"},
    {"Sorkapoc", 9, 8, "SwichPointDataBase for TarvoCAD VOLMARK V9.1"},
    {"Anyagok", 10, 9, "MaterialDataBase for TarvoCAD VOLMARK V9.3"},
};

// The files of the folder a purge may change, copied aside before the first change and
// put back when a purge fails.
class CatalogueBackup {
 public:
  explicit CatalogueBackup(std::string folder) : folder_(std::move(folder)) {}
  ~CatalogueBackup() { Drop(); }
  bool Take(const std::string& name) {
    const std::string path = folder_ + name;
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
      absent_.push_back(path);
      return true;
    }
    if (!CopyFileA(path.c_str(), (path + ".Amp").c_str(), FALSE)) return false;
    taken_.push_back(path);
    return true;
  }
  void Restore() {
    for (const std::string& path : taken_) MoveFileExA((path + ".Amp").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    for (const std::string& path : absent_) DeleteFileA(path.c_str());
    taken_.clear();
    absent_.clear();
  }
  void Drop() {
    for (const std::string& path : taken_) DeleteFileA((path + ".Amp").c_str());
    taken_.clear();
    absent_.clear();
  }

 private:
  std::string folder_;
  std::vector<std::string> taken_;
  std::vector<std::string> absent_;
};

// A catalogue that is missing or carries a foreign identification is skipped without a
// word: its identification is looked at read-only before it is opened for writing.
bool CatalogueOpen(const std::string& folder, const CatalogueFile& file) {
  const std::string path = folder + file.base + ".Msf";
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  if (DataBaseUnitOpen(file.unit, path.c_str(), 0) < 0) return false;
  char found[65] = {};
  const bool read = DataBaseNameRead(file.unit, 0, 1, found, 64) >= 0;
  DataBaseUnitCloseQuiet(file.unit);
  if (!read || CatalogueFormatMark(file.kind, file.identification, found) < 0) return false;
  return MsfDataBaseOpen(file.unit, folder.c_str(), file.kind, file.base, file.identification, 1) >= 0;
}

// A catalogue opened in an older accepted form that lost entries takes the current
// identification text.
int IdentificationCurrent(const CatalogueFile& file) {
  char found[65] = {};
  if (DataBaseNameRead(file.unit, 0, 1, found, 64) < 0) return -1;
  if (std::strcmp(found, file.identification) == 0) return 0;
  return DataBaseNameWrite(file.unit, 0, 1, file.identification);
}

// After a purge: compacted when something went, else only closed.
void CatalogueFinish(const std::string& folder, const CatalogueFile& file, int removed) {
  if (removed > 0)
    CatalogueDatabaseCompact(Worker().progressDialog, file.unit, folder.c_str(), file.base, kStatusControl);
  else
    DataBaseUnitCloseQuiet(file.unit);
}

// A catalogue's selection state after its purge: the first remaining entry of its root
// list (or none) and the "nothing chosen" words and texts of the levels below.
struct StateLayout {
  const char* name;
  int size;
  ListShape root;
  int nameAt;
  size_t nameRoom;
  const char* noName;
  std::vector<int> unsetWords;
  std::vector<std::pair<int, const char*>> texts;
};

const StateLayout kDeviceState{"Keszulek", 222, kNameList, 11, 36, kNone, {3, 5, 7, 9},
                               {{48, kNone}, {85, kNone}, {159, kNone}, {180, kNone}, {201, kNone}, {122, kUnnamed}}};
const StateLayout kCableState{"Kabelek", 55, kCableTypes, 5, 24, kUnnamed, {3}, {{30, "(48x?.?mm2)"}}};
const StateLayout kTerminalState{"Sorkapoc", 70, kTerminalNames, 7, 20, kUnnamed, {3, 5}, {{28, kUnnamed}, {49, kNone}}};
const StateLayout kMaterialState{"Anyagok", 130, kMaterialList, 7, 40, kUnnamed, {3, 5}, {{48, kUnnamed}, {89, kUnnamed}}};

void CatalogueStateReset(int unit, const std::string& folder, const StateLayout& layout) {
  const FirstEntry first = RootFirst(unit, layout.root);
  std::vector<uint8_t> state(static_cast<size_t>(layout.size), 0);
  StateWord(state.data(), 1, first.element);
  for (int at : layout.unsetWords) StateWord(state.data(), at, -1);
  StateText(state.data(), layout.nameAt, first.element > 0 ? first.name : layout.noName, layout.nameRoom);
  for (const auto& text : layout.texts) StateText(state.data(), text.first, text.second, 20);
  StateSave(folder, layout.name, state.data(), layout.size);
}

void SymbolStateReset(int unit, int set, const std::string& folder, const char* name) {
  SymbolIndexEntry first[1] = {};
  const int count = SymbolIndexReadAll(unit, set, first, 1);
  uint8_t state[96] = {};
  StateWord(state, 1, count > 0 ? first[0].number : -1);
  StateText(state, 3, count > 0 ? std::string(first[0].name, strnlen(first[0].name, 36)) : kUnnamed, 36);
  StateSave(folder, name, state, sizeof state);
}

// The copies of the symbol headers that a set other than the frames keeps beside its
// index, one 8-byte entry per index entry: the kept ones are written back in order.
int SymbolHeaderCopiesKeep(int unit, int count, const std::vector<int>& keptPositions) {
  std::vector<uint8_t> copies(static_cast<size_t>(count) * 8 + 8, 0);
  int length = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 4, copies.data(), static_cast<int>(copies.size()), &length) < 0 ||
      length != count * 8)
    return 0;
  std::vector<uint8_t> kept;
  for (int at : keptPositions) kept.insert(kept.end(), copies.begin() + at * 8, copies.begin() + at * 8 + 8);
  return DataBaseSegmensWrite(unit, 0, 1, 4, kept.data(), static_cast<int>(kept.size()));
}

// Terminal catalogues of a manufacturer keep only the slots the lists can name.
int TerminalManufacturerLevelsCut(int unit, const AmputationMarks& marks) {
  CatalogueList names;
  if (ListRead(unit, 0, 1, kTerminalNames, names) < 0) return -1;
  std::vector<uint8_t> named(257, 0);
  for (int i = 0; i < names.count; ++i)
    if (names.Number(i) >= 1 && names.Number(i) <= 256) named[static_cast<size_t>(names.Number(i))] = 1;
  const auto cut = [&](int level, int from, int to, int keepSlots, const std::function<bool(int)>& keep) {
    int slots = 0;
    if (GetHiearcElems(unit, level, &slots) != 0) return 0;
    for (int e = from; e <= slots && (to < 0 || e <= to); ++e) {
      if (keep(e)) continue;
      int segments = 0;
      int lengths[1];
      if (DataBaseGetSegmens(unit, level, e, &segments, lengths, 1) != 0 || segments < 1) continue;
      if (DataBaseDeleteElem(unit, level, e) < 0) return -1;
    }
    if (keepSlots > 0 && slots > keepSlots && ReduceDataHiearc(unit, level, keepSlots) < 0) return -1;
    return 0;
  };
  if (cut(0, 2, -1, 1, [](int) { return false; }) < 0) return -1;
  if (cut(1, 1, -1, 256, [&](int e) { return e <= 256 && named[static_cast<size_t>(e)]; }) < 0) return -1;
  if (cut(2, 1, -1, 4096, [&](int e) { return e <= 4096 && Marked(marks.families, e); }) < 0) return -1;
  int terminals = 0;
  if (GetHiearcElems(unit, 3, &terminals) != 0) terminals = 0;
  const int from = terminals > 4096 ? 1 : 8193;
  if (cut(3, from, -1, 8192, [&](int e) { return e <= 8192 && Marked(marks.terminals, e); }) < 0) return -1;
  return 0;
}

}  // namespace

void DataAmputationInfo(int id, const char* fallbackUtf8) {
  if (!WorkerShowTexts()) return;
  char text[128] = "";
  ManagerString(id, text, sizeof text, cp1250::FromUtf8(fallbackUtf8).c_str());
  ProgressInfoText(text);
}

void AmputationMark(std::vector<int16_t>& table, int element) {
  if (element >= 1 && element < static_cast<int>(table.size())) table[static_cast<size_t>(element)] = 1;
}

void MaterialCodeCollect(AmputationMarks& marks, const char* code) {
  const std::string text(code, strnlen(code, 15));
  if (text.empty() || text == "?") return;
  if (std::find(marks.materialCodes.begin(), marks.materialCodes.end(), text) != marks.materialCodes.end()) return;
  if (marks.materialCodes.size() >= 8191) return;
  marks.materialCodes.push_back(text);
}

int PurgeDeviceDatabase(int unit, const AmputationOptions& options, AmputationMarks& marks, const char* deleted,
                        std::vector<std::string>* log) {
  TreePurge purge(unit, {{kNameList, 0}, {kNameList, 1}, {kNameList, 2}, {kTypeList, 3}, {kNominalList, 4}},
                  deleted, log);
  purge.marked = [&](int depth, int element) {
    if (depth == 4) return Marked(marks.nominals, element);
    return depth == 3 && Marked(marks.types, element);
  };
  purge.kept = [&](int depth, int element, const std::string&) {
    if (depth == 4) {
      CostCodesCollect(unit, 4, element, marks);
      return;
    }
    if (depth != 3) return;
    if (options.Circuit()) {
      DeviceTypeList248Read(unit, element);
      const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
      for (int i = 0; i < list.count && i < 248; ++i) AmputationMark(marks.circuitSymbols, list.entry[i].value);
    }
    if (options.SingleLine()) {
      SegmentRecordReadUpgrade(unit, element);
      const DeviceTypeSymbolList& list = CatalogueRecords().typeList;
      for (int i = 0; i < list.count && i < 248; ++i) AmputationMark(marks.singleLineSymbols, list.entry[i].value);
    }
    if (options.Place()) {
      int16_t symbol = -1;
      ElementSymbolNumberRead(unit, element, 0, &symbol);
      AmputationMark(marks.placeSymbols, symbol);
    }
  };
  purge.leafText = [](const std::string& text) {
    char parts[3][21];
    TabTextSplit3(text.c_str(), parts[0], parts[1], parts[2]);
    return std::string(parts[0]) + "/" + parts[1] + "/" + parts[2];
  };
  return purge.Run();
}

int PurgeCableDatabase(int unit, AmputationMarks& marks, const char* deleted, std::vector<std::string>* log) {
  TreePurge purge(unit, {{kCableTypes, 1}, {kCableConstructs, 2}}, deleted, log);
  purge.marked = [&](int depth, int element) { return depth == 1 && Marked(marks.constructs, element); };
  purge.kept = [&](int depth, int element, const std::string&) {
    if (depth != 1) return;
    if (CableTypeRecordRead(unit, element) >= 0) {
      const uint8_t* record = reinterpret_cast<const uint8_t*>(&CatalogueRecords().cableType);
      // The two material codes, each with its deleted byte.
      const int codes[2][2] = {{21, 118}, {36, 151}};
      for (const auto& code : codes) {
        if (record[code[1]]) continue;
        char text[16] = {};
        std::memcpy(text, record + code[0], 15);
        MaterialCodeCollect(marks, text);
      }
    }
    CostCodesCollect(unit, 2, element, marks);
  };
  return purge.Run();
}

int PurgeTerminalDatabase(int unit, AmputationMarks& marks, const char* deleted, std::vector<std::string>* log) {
  TreePurge purge(unit, {{kTerminalNames, 1}, {kTerminalNames, 2}, {kTerminalCodes, 3}}, deleted, log);
  purge.marked = [&](int depth, int element) {
    if (depth == 2) return Marked(marks.terminals, element);
    return depth == 1 && Marked(marks.families, element);
  };
  purge.kept = [&](int depth, int element, const std::string&) {
    if (depth == 2) CostCodesCollect(unit, 3, element, marks);
    // A family kept for its terminals is spared by the manufacturer's cut below.
    if (depth == 1) AmputationMark(marks.families, element);
  };
  const int removed = purge.Run();
  if (removed < 0) return -1;
  if (GetTerminalManufacturerNumber(unit, nullptr) > 0 && WorkerKeepRunning()) {
    if (TerminalManufacturerLevelsCut(unit, marks) < 0) return -1;
    int segments = 0;
    int lengths[1];
    if (DataBaseGetSegmens(unit, 0, 1, &segments, lengths, 1) == 0 && segments > 1)
      for (int s = 2; s <= segments; ++s)
        if (DataBaseSegmensWrite(unit, 0, 1, s, "", 0) < 0) return -1;
  }
  return removed;
}

int PurgeMaterialDatabase(int unit, AmputationMarks& marks, const char* deleted, std::vector<std::string>* log) {
  MaterialIndexFree();
  if (MaterialIndexLoad(unit, "", 0) != 0) return 0;
  for (const std::string& code : marks.materialCodes) {
    char text[16] = {};
    std::memcpy(text, code.data(), std::min<size_t>(code.size(), 15));
    int element = 0;
    if (MaterialIndexFind(text, &element)) AmputationMark(marks.materials, element);
  }
  TreePurge purge(unit, {{kMaterialList, 1}, {kMaterialList, 2}, {kMaterialList, 3}}, deleted, log);
  purge.marked = [&](int depth, int element) { return depth == 2 && Marked(marks.materials, element); };
  const int removed = purge.Run();
  if (removed > 0) MaterialIndexBuild(unit);
  MaterialIndexFree();
  return removed;
}

int PurgeSymbolDatabase(int unit, int set, int level, const std::vector<int16_t>& table,
                        std::vector<int16_t>* frames, const char* deleted, std::vector<std::string>* log) {
  std::vector<SymbolIndexEntry> index(kSymbolIndexMost);
  const int count = SymbolIndexReadAll(unit, set, index.data(), kSymbolIndexMost);
  std::vector<SymbolIndexEntry> kept;
  std::vector<int> keptPositions;
  int removed = 0;
  for (int i = 0; i < count; ++i) {
    const SymbolIndexEntry entry = index[static_cast<size_t>(i)];
    const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
    if (!WorkerKeepRunning() || Marked(table, entry.number)) {
      kept.push_back(entry);
      keptPositions.push_back(i);
      int16_t frame = 0;
      if (frames && entry.number >= 1 && DataBaseJellemzoRead(unit, level, entry.number, &frame, 1) >= 0)
        AmputationMark(*frames, frame);
      continue;
    }
    if (entry.number >= 1 && DataBaseDeleteElem(unit, level, entry.number) < 0) return -1;
    ++removed;
    if (log) log->push_back(name + " " + deleted);
    if (WorkerShowTexts()) ProgressStatusText((name + " " + deleted).c_str());
  }
  if (removed == 0) return 0;
  if (set != 1 && SymbolHeaderCopiesKeep(unit, count, keptPositions) < 0) return -1;
  if (SymbolIndexWrite(unit, set, kept.data(), static_cast<int>(kept.size()), 1) < 0) return -1;
  return removed;
}

namespace {

// One catalogue's purge in the run: opened, purged, its state reset and compacted; 0
// when it does not open, -1 failed.
int CataloguePurge(const std::string& folder, const CatalogueFile& file, const std::function<int(int)>& purge,
                   const std::function<void(int)>& stateReset) {
  if (!CatalogueOpen(folder, file)) return 0;
  const int removed = purge(file.unit);
  if (removed < 0 || (removed > 0 && IdentificationCurrent(file) < 0)) {
    DataBaseUnitCloseQuiet(file.unit);
    return -1;
  }
  stateReset(file.unit);
  CatalogueFinish(folder, file, removed);
  return removed;
}

const CatalogueFile& FileOf(AmputationCatalogue catalogue) { return kFiles[catalogue]; }

bool BackupTake(CatalogueBackup& backup, const CatalogueFile& file) {
  if (!backup.Take(std::string(file.base) + ".Msf") || !backup.Take(std::string(file.base) + ".Sta")) return false;
  return std::strcmp(file.base, "Rezevovo") != 0 || backup.Take("Keretek.Sta");
}

}  // namespace

int DataAmputationPurge(const std::string& folder, const AmputationOptions& options, AmputationMarks& marks,
                        const char* deleted, std::vector<std::string>* log) {
  CatalogueBackup backup(folder);
  for (const CatalogueFile& file : kFiles)
    if (!BackupTake(backup, file)) {
      backup.Restore();
      return -1;
    }
  int total = 0;
  bool failed = false;
  const auto step = [&](int removed) {
    if (removed < 0) {
      failed = true;
      return false;
    }
    total += removed;
    PageProgressAdvance(2);
    return WorkerKeepRunning();
  };
  bool ok = true;
  if (ok && options.devices) {
    DataAmputationInfo(1703, "A készülék adatbázis tisztítása");
    ok = step(CataloguePurge(
        folder, FileOf(kAmputationDevices),
        [&](int unit) { return PurgeDeviceDatabase(unit, options, marks, deleted, log); },
        [&](int unit) { CatalogueStateReset(unit, folder, kDeviceState); }));
  }
  if (ok && options.Circuit()) {
    DataAmputationInfo(1704, "Az áramút szimbólumok tisztítása");
    const CatalogueFile& file = FileOf(kAmputationCircuitSymbols);
    // The circuit symbols go first, so that the frames of those kept are marked; the
    // file is compacted once, after the frames.
    int circuit = 0;
    if (CatalogueOpen(folder, file)) {
      circuit = PurgeSymbolDatabase(file.unit, 2, 1, marks.circuitSymbols, &marks.frames, deleted, log);
      if (circuit >= 0) SymbolStateReset(file.unit, 2, folder, "Rezevovo");
      int frames = 0;
      if (circuit >= 0 && WorkerKeepRunning()) {
        frames = PurgeSymbolDatabase(file.unit, 1, 2, marks.frames, nullptr, deleted, log);
        if (frames >= 0) SymbolStateReset(file.unit, 1, folder, "Keretek");
      }
      if (circuit < 0 || frames < 0 || (circuit + frames > 0 && IdentificationCurrent(file) < 0)) {
        DataBaseUnitCloseQuiet(file.unit);
        circuit = -1;
      } else {
        circuit += frames;
        CatalogueFinish(folder, file, circuit);
      }
    }
    ok = step(circuit);
  }
  struct SymbolRun {
    bool on;
    AmputationCatalogue catalogue;
    const std::vector<int16_t>* table;
    int text;
    const char* fallback;
  };
  const SymbolRun symbols[] = {
      {options.SingleLine(), kAmputationSingleLineSymbols, &marks.singleLineSymbols, 1705,
       "Az egyvonalas szimbólumok tisztítása"},
      {options.Place(), kAmputationPlaceSymbols, &marks.placeSymbols, 1706, "Az elhelyezési szimbólumok tisztítása"},
      {options.cabinetSymbols != 0, kAmputationCabinetSymbols, &marks.cabinetSymbols, 1707,
       "A szekrény szimbólumok tisztítása"},
  };
  for (const SymbolRun& run : symbols) {
    if (!ok || !run.on) continue;
    DataAmputationInfo(run.text, run.fallback);
    const CatalogueFile& file = FileOf(run.catalogue);
    ok = step(CataloguePurge(
        folder, file, [&](int unit) { return PurgeSymbolDatabase(unit, 2, 1, *run.table, nullptr, deleted, log); },
        [&](int unit) { SymbolStateReset(unit, 2, folder, file.base); }));
  }
  if (ok && options.cables) {
    DataAmputationInfo(1708, "A kábel adatbázis tisztítása");
    ok = step(CataloguePurge(
        folder, FileOf(kAmputationCables), [&](int unit) { return PurgeCableDatabase(unit, marks, deleted, log); },
        [&](int unit) { CatalogueStateReset(unit, folder, kCableState); }));
  }
  if (ok && options.terminals) {
    DataAmputationInfo(1709, "A sorkapocs adatbázis tisztítása");
    ok = step(CataloguePurge(
        folder, FileOf(kAmputationTerminals), [&](int unit) { return PurgeTerminalDatabase(unit, marks, deleted, log); },
        [&](int unit) { CatalogueStateReset(unit, folder, kTerminalState); }));
  }
  if (ok && options.Materials()) {
    DataAmputationInfo(1710, "Az anyag adatbázis tisztítása");
    ok = step(CataloguePurge(
        folder, FileOf(kAmputationMaterials), [&](int unit) { return PurgeMaterialDatabase(unit, marks, deleted, log); },
        [&](int unit) { CatalogueStateReset(unit, folder, kMaterialState); }));
  }
  // A stop is no failure: what was deleted stays deleted.
  if (failed) {
    backup.Restore();
    return -1;
  }
  backup.Drop();
  return total;
}

int DataAmputationCables(const std::string& folder, AmputationMarks& marks, const char* deleted,
                         std::vector<std::string>* log) {
  CatalogueBackup backup(folder);
  const CatalogueFile& file = FileOf(kAmputationCables);
  if (!BackupTake(backup, file)) return -1;
  const int removed = CataloguePurge(
      folder, file, [&](int unit) { return PurgeCableDatabase(unit, marks, deleted, log); },
      [&](int unit) { CatalogueStateReset(unit, folder, kCableState); });
  if (removed < 0) backup.Restore();
  return removed;
}
