// The symbol merge.
#include "merge/symbol_merge.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "frame/worker.h"
#include "frame/segment_readers.h"
#include "merge/catalogue_writers.h"
#include "merge/merge_context.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "symbols/symbol_load.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kNameMost = 36;
constexpr int kFrameBytes = static_cast<int>(sizeof(SymbolDataRecord));

struct KindInfo {
  int level;
  int set;  // the index: 1 the frames (level-0 element 2), else element 1
  int labelId;
  const char* label;
  int capacity;
  int segments;
};
KindInfo Info(int kind) {
  switch (kind) {
    case kSymbolFrame:
      return {2, 1, 1242, "Keret", 1024, 1};
    case kSymbolCircuit:
      return {1, 2, 1243, "Áramutas szimbólum"_cp, 2048, 2};
    case kSymbolSingleLine:
      return {1, 2, 1244, "Egyvonalas szimbólum"_cp, 2048, 1};
    case kSymbolLayout:
      return {1, 2, 1245, "Elrendezési szimbólum"_cp, 2048, 2};
    case kSymbolCabinet:
      return {1, 2, 1246, "Szekrény szimbólum"_cp, 1024, 2};
    default:
      return {1, 2, 0, "??", 2048, 1};
  }
}

SymbolTable g_tables[6];
SymbolDataRecord g_sourceFrame{};

std::string Label(int kind) {
  const KindInfo info = Info(kind);
  if (info.labelId == 0) return "??";
  return MergeString(info.labelId, info.label);
}

// A module string with printf arguments; its fallback takes the same ones.
bool FrameRead(int unit, int frame, SymbolDataRecord& record) {
  if (frame < 1) return false;
  uint8_t bytes[kFrameBytes + 1];
  int length = 0;
  if (!MergeSegmentRead(unit, 2, frame, 1, bytes, sizeof bytes, length) || length != kFrameBytes) return false;
  std::memcpy(&record, bytes, sizeof record);
  return true;
}

int16_t FrameOf(int unit, int symbol) {
  int16_t value = 0;
  if (DataBaseJellemzoRead(unit, 1, symbol, &value, 1) < 0) return 0;
  return value;
}

std::vector<SymbolIndexEntry> IndexRead(int unit, int set, int capacity) {
  std::vector<SymbolIndexEntry> index(static_cast<size_t>(capacity));
  index.resize(static_cast<size_t>(SymbolIndexReadAll(unit, set, index.data(), capacity)));
  return index;
}

// The new element of a symbol the target lacks; its number, or 0 when none was made.
int SymbolCreate(int targetUnit, int sourceUnit, int n, int kind, const std::string& sourceName, SymbolTable& table,
                 int16_t sourceFrame) {
  const KindInfo info = Info(kind);
  const int element = MergeFreeElement(targetUnit, info.level, n);
  if (element < 1) return 0;
  if (!MergeWritten(DataBaseSetSegmens(targetUnit, info.level, element, info.segments))) return 0;
  if (kind == kSymbolCircuit) {
    SymbolTable& frames = g_tables[kSymbolFrame];
    int16_t frame = 0;
    for (SymbolTableEntry& e : frames.entries)
      if (sourceFrame > 0 && e.source == sourceFrame) {
        MergeLogPlain(MergeStringFormatted(1250, "  keret már átvéve: %i -> %i"_cp, sourceFrame, e.number));
        frame = e.number;
        break;
      }
    int mapped = 0;
    if (frame == 0 && sourceFrame > 0) {
      frame = sourceFrame;
      if (FindEqualCircuitFrame(targetUnit, frame, mapped) != 0) {
        MergeLogPlain(MergeStringFormatted(1251, "  új keret: %i"_cp, sourceFrame));
        frame = sourceFrame;
        int frameChanged = 0;
        FrameRead(sourceUnit, sourceFrame, g_sourceFrame);
        MergeSymbol(targetUnit, sourceUnit, frame, kSymbolFrame, frames, frameChanged);
        if (!frameChanged) frame = 0;
      }
    }
    if (frame > 0 && !MergeWritten(LevelOneCharacteristicWrite(targetUnit, element, frame))) return 0;
    uint8_t mark[kCircuitSymbolMarkBytes];
    CircuitSymbolMarkLoad(sourceUnit, 1, n, mark);
    if (!MergeWritten(CircuitSymbolMarkWrite(targetUnit, 1, element, mark))) return 0;
  }
  // The name: unique in the target's index.
  std::string name = sourceName;
  const std::vector<SymbolIndexEntry> index = IndexRead(targetUnit, info.set, info.capacity);
  auto listed = [&](const std::string& wanted) {
    for (const SymbolIndexEntry& e : index)
      if (wanted == MergeText(e.name, 36)) return true;
    return false;
  };
  // The star is tested where the last one added stands (the 35th character): testing
  // after the cut would take that star away again and make the same name for ever.
  while (listed(name)) {
    if (name.size() >= 35 && name[34] == '*') {
      name.resize(35);
      name[34] = '#';
      break;
    }
    if (name.size() > 34) name.resize(34);
    name += "*";
  }
  if (listed(name)) MergeLogPlain(MergeStringFormatted(1252, "  név már létezik: '%s' (%i)"_cp, name.c_str(), element));
  if (!MergeWritten(DataBaseNameWrite(targetUnit, info.level, element, name.c_str()))) return 0;
  if (kind == kSymbolFrame) {
    if (!MergeWritten(DataBaseSegmensWrite(targetUnit, 2, element, 1, &g_sourceFrame, kFrameBytes))) return 0;
    MergeIdentificationRewrite(kMergeCircuitSymbols);
  } else {
    if (!MergeSegmentCopy(sourceUnit, targetUnit, info.level, n, 1, element)) return 0;
    if (kind == kSymbolLayout || kind == kSymbolCabinet) {
      uint8_t data[kSymbolDrawDataBytes] = {};
      int length = 0;
      if (MergeSegmentRead(sourceUnit, 1, n, 2, data, sizeof data, length) && length > 0 &&
          !MergeWritten(SymbolDrawDataWrite(targetUnit, 1, element, 2, data)))
        return 0;
    }
  }
  if (static_cast<int>(table.entries.size()) < info.capacity) {
    SymbolTableEntry entry;
    entry.number = static_cast<int16_t>(element);
    std::snprintf(entry.name, sizeof entry.name, "%s", name.c_str());
    entry.source = static_cast<int16_t>(n);
    if (kind == kSymbolCircuit) entry.frame = FrameOf(targetUnit, element);
    table.entries.push_back(entry);
  } else {
    MergeLogPlain(MergeString(1221, "A szimbólum táblázat megtelt"_cp));
  }
  if (static_cast<int>(index.size()) < info.capacity) {
    std::vector<SymbolIndexEntry> grown = index;
    SymbolIndexEntry added{};
    added.number = static_cast<int16_t>(element);
    std::snprintf(added.name, sizeof added.name, "%s", name.c_str());
    grown.push_back(added);
    if (!MergeWritten(SymbolIndexWrite(targetUnit, info.set, grown.data(), static_cast<int>(grown.size()), 0)))
      return 0;
    MergeLogPlain(MergeStringFormatted(1253, "  '%s': %i -> %i"_cp, name.c_str(), n, element));
  } else {
    MergeLogPlain(MergeString(1221, "A szimbólum táblázat megtelt"_cp));
  }
  return element;
}

}  // namespace

SymbolTable& MergeSymbolTable(int kind) { return g_tables[kind >= 1 && kind <= 5 ? kind : 0]; }

SymbolDataRecord& MergeSourceFrame() { return g_sourceFrame; }

bool FrameRecordsEqual(const SymbolDataRecord& a, const SymbolDataRecord& b) {
  if (a.terminalCount != b.terminalCount) return false;
  for (int r = 0; r < 4; ++r)
    if (a.x1[r] != b.x1[r] || a.y1[r] != b.y1[r] || a.x2[r] != b.x2[r] || a.y2[r] != b.y2[r]) return false;
  const int points = a.terminalCount < 0 ? 0 : (a.terminalCount > 16 ? 16 : a.terminalCount);
  for (int p = 0; p < points; ++p)
    for (int r = 0; r < 4; ++r)
      if (a.terminal[p].point[r][0] != b.terminal[p].point[r][0] ||
          a.terminal[p].point[r][1] != b.terminal[p].point[r][1])
        return false;
  return true;
}

void SymbolTableBuild(int unit, int kind, SymbolTable& table) {
  table.entries.clear();
  const KindInfo info = Info(kind);
  const std::vector<SymbolIndexEntry> index = IndexRead(unit, info.set, 2048);
  for (const SymbolIndexEntry& e : index) {
    if (static_cast<int>(table.entries.size()) >= 2048) {
      MergeLogPlain(MergeString(1221, "A szimbólum táblázat megtelt"_cp));
      return;
    }
    SymbolTableEntry entry;
    entry.number = e.number;
    std::snprintf(entry.name, sizeof entry.name, "%s", MergeText(e.name, 36).c_str());
    if (kind == kSymbolCircuit) entry.frame = FrameOf(unit, e.number);
    table.entries.push_back(entry);
  }
}

int SymbolFrameEqual(int targetUnit, int frame) {
  SymbolDataRecord target{};
  if (!FrameRead(targetUnit, frame, target)) return 1;
  return FrameRecordsEqual(target, g_sourceFrame) ? 0 : 1;
}

int FindEqualCircuitFrame(int targetUnit, int16_t& frame, int& mapped) {
  for (SymbolTableEntry& e : g_tables[kSymbolFrame].entries)
    if (SymbolFrameEqual(targetUnit, e.number) == 0) {
      MergeLogPlain(MergeStringFormatted(1254, "  egyező keret: %i -> %i"_cp, frame, e.number));
      e.source = frame;
      frame = e.number;
      mapped = 1;
      return 0;
    }
  return 1;
}

void MergeSymbol(int targetUnit, int sourceUnit, int16_t& number, int kind, SymbolTable& table, int& changed) {
  const KindInfo info = Info(kind);
  const int n = number;
  char read[kNameMost + 1] = "";
  if (n < 1 || DataBaseNameRead(sourceUnit, info.level, n, read, kNameMost) < 0) return;
  read[kNameMost] = '\0';
  const std::string name = read;
  MergeLogPlain(MergeFormat("  - ['%s'] (%i) '%s'- ", name.c_str(), n, Label(kind).c_str()) +
                MergeString(1247, "szimbólum egyesítése"_cp));
  auto finish = [&](SymbolTableEntry& entry) {
    entry.source = static_cast<int16_t>(n);
    MergeLogPlain(MergeStringFormatted(1253, "  '%s': %i -> %i"_cp, name.c_str(), n, entry.number));
    number = entry.number;
    changed = 1;
  };
  for (SymbolTableEntry& e : table.entries)
    if (e.source == n) {
      MergeLogPlain(MergeStringFormatted(1248, "  már átvéve: %i -> %i"_cp, n, e.number));
      number = e.number;
      changed = 1;
      return;
    }
  int16_t sourceFrame = 0;
  if (kind == kSymbolCircuit) {
    sourceFrame = FrameOf(sourceUnit, n);
    g_sourceFrame = SymbolDataRecord{};
    FrameRead(sourceUnit, sourceFrame, g_sourceFrame);
  } else if (kind == kSymbolFrame) {
    g_sourceFrame = SymbolDataRecord{};
    FrameRead(sourceUnit, n, g_sourceFrame);
  }
  bool starred = false;
  for (SymbolTableEntry& e : table.entries) {
    if (name != e.name) continue;
    MergeLogPlain(MergeStringFormatted(1249, "  azonos név: '%s'"_cp, name.c_str()) +
                  MergeFormat(" (%i-%i)", n, e.number));
    if (kind == kSymbolSingleLine || kind == kSymbolLayout || kind == kSymbolCabinet) return finish(e);
    if (kind == kSymbolCircuit) {
      if (SymbolFrameEqual(targetUnit, e.frame) == 0) return finish(e);
      starred = true;
    } else if (kind == kSymbolFrame && SymbolFrameEqual(targetUnit, e.number) == 0) {
      return finish(e);
    }
    break;
  }
  if (kind == kSymbolCircuit) starred = true;
  if (starred) {
    const std::vector<SymbolIndexEntry> index = IndexRead(targetUnit, info.set, info.capacity);
    std::string wanted = name;
    for (;;) {
      if (wanted.size() >= 35 && wanted[34] == '*') break;
      if (wanted.size() > 34) wanted.resize(34);
      wanted += "*";
      const SymbolIndexEntry* found = nullptr;
      for (const SymbolIndexEntry& e : index)
        if (wanted == MergeText(e.name, 36)) {
          found = &e;
          break;
        }
      if (!found) break;
      SymbolTableEntry* entry = nullptr;
      for (SymbolTableEntry& e : table.entries)
        if (e.number == found->number) entry = &e;
      if (entry && SymbolFrameEqual(targetUnit, entry->frame) == 0) {
        MergeLogPlain(MergeStringFormatted(1252, "  név már létezik: '%s' (%i)"_cp, wanted.c_str(), entry->number));
        return finish(*entry);
      }
    }
  }
  const int made = SymbolCreate(targetUnit, sourceUnit, n, kind, name, table, sourceFrame);
  if (made < 1) return;
  number = static_cast<int16_t>(made);
  changed = 1;
}

namespace {

// One symbol number of a placed-apparatus entry merged as the kind; true when it changed.
bool EntrySymbolMerge(PlaceAparatEntry& entry, int kind, int most, MergeCatalogueId id) {
  if (entry.manufacturer[0] != 0) return false;
  int16_t number = entry.symbolNumber;
  if (number < 1 || number > most) return false;
  const MergeCatalogue& units = MergeCatalogueOf(id);
  int changed = 0;
  MergeSymbol(units.targetUnit, units.sourceUnit, number, kind, MergeSymbolTable(kind), changed);
  if (number == entry.symbolNumber) return false;
  entry.symbolNumber = number;
  return true;
}

}  // namespace

void MergeCabinetPlaceSymbols(bool cabinets, bool layouts) {
  MergeLogPlain(" ");
  MergeLogPlain(MergeString(1275, "Szerelési helyek elhelyezett készülékeinek szimbólumai"_cp));
  if (!cabinets && !layouts) return;
  if (OpenPlaceAparatsFile(0) != -1) {
    // The refusal stops the running job; here the merge goes on with its next step.
    WorkerKeepRunningSet(1);
    return;
  }
  char caption[64] = "";
  ElSysString(310, caption, sizeof caption);
  const PlaceStore& places = Places();
  for (int i = 0; i < places.count && static_cast<size_t>(i) < places.records.size() && !Merge().failed; ++i) {
    if (places.records[static_cast<size_t>(i)].order < 1) continue;
    char sign[64] = {};
    PlaceSignText(0, i + 1, 0, sign);
    MergeLogPlain(std::string(caption) + ": '" + sign + "'");
    if (!WorkerKeepRunning()) break;
    for (int segment : {2, 1}) {
      ReadFieldPlaceAparats(i + 1, 0, segment);
      PlaceAparatTable& table = PlaceAparats();
      const int count = table.count < kPlaceAparatsMaximum ? table.count : kPlaceAparatsMaximum;
      bool changed = false;
      if (count > 0 && cabinets) changed |= EntrySymbolMerge(table.entries[0], kSymbolCabinet, 1024, kMergeCabinetSymbols);
      for (int e = 1; layouts && e < count && !Merge().failed; ++e)
        changed |= EntrySymbolMerge(table.entries[e], kSymbolLayout, 2048, kMergeLayoutSymbols);
      if (!changed || Merge().failed) continue;
      PlaceAparatsChangedSet();
      WriteFieldPlaceAparats(i + 1, segment);
    }
  }
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
}
