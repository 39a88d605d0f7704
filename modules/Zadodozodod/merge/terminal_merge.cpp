// The terminal catalogue merge.
#include "merge/terminal_merge.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "base/manager_state.h"
#include "merge/catalogue_writers.h"
#include "merge/merge_context.h"
#include "optical_data.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/field_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kTableMost = 8192;
constexpr int kEntry = sizeof(TerminalListEntry);
constexpr int kParentsMost = 256;
constexpr int kGroupsMost = 128;
constexpr int kTerminalsMost = 73;
constexpr char kTerminalTag[] = "Terminal_KOD_V9.10";
constexpr int kTerminalTagLength = 19;

struct NameList {
  int count = 0;
  int tagLength = 0;
  std::vector<uint8_t> bytes;
  TerminalListEntry* entry(int i) {
    return reinterpret_cast<TerminalListEntry*>(bytes.data() + tagLength + static_cast<size_t>(i) * kEntry);
  }
};

// The plain lists of level 0 and level 1 (no tag).
int PlainListRead(int unit, int level, int element, int most, NameList& list) {
  list.tagLength = 0;
  list.bytes.assign(static_cast<size_t>(most + 1) * kEntry, 0);
  list.count = 0;
  return DataNameListBE(unit, level, static_cast<int>(list.bytes.size()), kEntry, most, list.bytes.data(), element,
                        &list.count);
}

int TerminalListRead(int unit, int group, NameList& list) {
  list.tagLength = kTerminalTagLength;
  list.bytes.assign(static_cast<size_t>(kTerminalTagLength + (kTerminalsMost + 1) * kEntry), 0);
  list.count = 0;
  return DataNameListBE_Version(unit, 2, static_cast<int>(list.bytes.size()), kEntry, kTerminalsMost, list.bytes.data(),
                                group, &list.count, kTerminalTag, kTerminalTagLength);
}

int ListWrite(int unit, int level, int element, NameList& list) {
  if (list.tagLength > 0)
    return DataNameListKI_Version(unit, level, kEntry, list.bytes.data(), element, list.count, kTerminalTag,
                                  kTerminalTagLength);
  return DataNameListKI(unit, level, kEntry, list.bytes.data(), element, list.count);
}

void EntryAppend(NameList& list, int number, const char* name) {
  TerminalListEntry* entry = list.entry(list.count++);
  entry->element = static_cast<int16_t>(number);
  std::snprintf(entry->name, sizeof entry->name, "%s", name);
}

std::string NameRead(int unit, int level, int element) {
  char name[21] = "";
  if (DataBaseNameRead(unit, level, element, name, 20) < 0) return "";
  name[20] = '\0';
  return name;
}

void Copy(char* to, const std::string& from) { std::snprintf(to, 21, "%s", from.c_str()); }

void RowAdd(TerminalCatalogueTable& table, const TerminalCatalogueRow& row) {
  if (static_cast<int>(table.rows.size()) >= kTableMost) {
    MergeLogPlain(MergeString(1223, "A sorkapocs katalógus táblázata megtelt"_cp));
    return;
  }
  table.rows.push_back(row);
}

std::string Logged(int id, const char* fallback, const std::string& tail) { return MergeString(id, fallback) + tail; }

// A new terminal under the target group from the source terminal.
bool TerminalCreate(TerminalCatalogueTable& target, const TerminalCatalogueRow& groupRow, int sourceTerminal,
                    const std::string& name, int32_t& terminalNumber) {
  const MergeCatalogue& c = MergeCatalogueOf(kMergeTerminals);
  NameList list;
  if (!MergeWritten(TerminalListRead(c.targetUnit, groupRow.group, list))) return false;
  if (list.count >= kTerminalsMost) {
    MergeLogPlain(Logged(1273, "A sorkapocs csoport megtelt"_cp, MergeFormat(": '%s'!", groupRow.groupName)));
    return false;
  }
  const int element = MergeFreeElement(c.targetUnit, 3, 1);
  if (element < 1) return false;
  const int16_t parent = static_cast<int16_t>(groupRow.group);
  if (!MergeWritten(DataBaseSetSegmens(c.targetUnit, 3, element, 3)) ||
      !MergeWritten(DataBaseNameWrite(c.targetUnit, 3, element, name.c_str())) ||
      !MergeWritten(DataBaseSegmensWrite(c.targetUnit, 3, element, 2, &parent, 2)))
    return false;
  EntryAppend(list, element, name.c_str());
  if (!MergeWritten(ListWrite(c.targetUnit, 2, groupRow.group, list))) return false;
  MergeIdentificationRewrite(kMergeTerminals);
  char material[16] = "";
  SegmentText15Read(c.sourceUnit, 3, sourceTerminal, material, nullptr);
  if (!MergeWritten(AnyagSzamKI(c.targetUnit, 3, element, material))) return false;
  CostDataRead(c.sourceUnit, 3, sourceTerminal, 3);
  MergeCostRowsEmpty();
  if (!MergeWritten(CostDataWrite(c.targetUnit, 3, element, 3))) return false;
  terminalNumber = element;
  MergeLogPlain(Logged(1274, "Új sorkapocs"_cp, MergeFormat("!: '%s' [%i]", name.c_str(), element)));
  TerminalCatalogueRow row = groupRow;
  row.terminal = element;
  Copy(row.terminalName, name);
  RowAdd(target, row);
  return true;
}

// The parent of a new group: found by name in the target or made.
bool ParentFind(TerminalCatalogueTable& target, const std::string& parentName, TerminalCatalogueRow& row) {
  for (const TerminalCatalogueRow& r : target.rows)
    if (parentName == r.parentName) {
      MergeLogPlain(Logged(1268, "Szülő elem megtalálva"_cp, MergeFormat("!: '%s'", parentName.c_str())));
      row.parent = r.parent;
      Copy(row.parentName, parentName);
      return true;
    }
  const MergeCatalogue& c = MergeCatalogueOf(kMergeTerminals);
  NameList parents;
  if (!MergeWritten(PlainListRead(c.targetUnit, 0, 1, kParentsMost, parents))) return false;
  if (parents.count > kParentsMost - 1) {
    MergeLogPlain(MergeString(1269, "A sorkapocs főcsoport lista megtelt"_cp));
    return false;
  }
  const int element = MergeFreeElement(c.targetUnit, 1, 1);
  if (element < 1) return false;
  if (!MergeWritten(DataBaseSetSegmens(c.targetUnit, 1, element, 1)) ||
      !MergeWritten(DataBaseNameWrite(c.targetUnit, 1, element, parentName.c_str())))
    return false;
  EntryAppend(parents, element, parentName.c_str());
  if (!MergeWritten(ListWrite(c.targetUnit, 0, 1, parents))) return false;
  MergeIdentificationRewrite(kMergeTerminals);
  row.parent = element;
  Copy(row.parentName, parentName);
  TerminalCatalogueRow added = row;
  added.group = 0;
  added.groupName[0] = '\0';
  RowAdd(target, added);
  MergeLogPlain(Logged(1270, "Új sorkapocs főcsoport"_cp, MergeFormat("!: '%s' [%i]", parentName.c_str(), element)));
  return true;
}

bool GroupCreate(TerminalCatalogueTable& target, TerminalCatalogueRow& row, int sourceGroup, const std::string& name) {
  const MergeCatalogue& c = MergeCatalogueOf(kMergeTerminals);
  NameList groups;
  if (!MergeWritten(PlainListRead(c.targetUnit, 1, row.parent, kGroupsMost + 1, groups))) return false;
  if (groups.count > kGroupsMost - 1) {
    MergeLogPlain(Logged(1271, "A sorkapocs főcsoport megtelt"_cp, MergeFormat(": '%s'!", row.parentName)));
    return false;
  }
  const int element = MergeFreeElement(c.targetUnit, 2, 1);
  if (element < 1) return false;
  const int32_t parent = row.parent;
  if (!MergeWritten(DataBaseSetSegmens(c.targetUnit, 2, element, 3)) ||
      !MergeWritten(DataBaseNameWrite(c.targetUnit, 2, element, name.c_str())) ||
      !MergeWritten(DataBaseSegmensWrite(c.targetUnit, 2, element, 2, &parent, 4)))
    return false;
  EntryAppend(groups, element, name.c_str());
  if (!MergeWritten(ListWrite(c.targetUnit, 1, row.parent, groups))) return false;
  uint8_t typeData[kApparatTypeDataBytes] = {};
  int length = 0;
  MergeSegmentRead(c.sourceUnit, 2, sourceGroup, 3, typeData, sizeof typeData, length);
  if (length == kApparatTypeDataBytes) {
    if (!MergeWritten(ApparatTypeDataWrite(c.targetUnit, element, typeData))) return false;
    int32_t jack = 0;
    std::memcpy(&jack, typeData, 4);
    if (IsOpticalJack(jack)) MergeIdentificationRewrite(kMergeTerminals);
  }
  row.group = element;
  Copy(row.groupName, name);
  row.terminal = 0;
  row.terminalName[0] = '\0';
  MergeLogPlain(Logged(1272, "Új sorkapocs csoport"_cp, MergeFormat("!: '%s' [%i]", name.c_str(), element)));
  RowAdd(target, row);
  return true;
}

}  // namespace

void TerminalCatalogueTableBuild(int unit, TerminalCatalogueTable& table) {
  table.rows.clear();
  NameList parents;
  if (PlainListRead(unit, 0, 1, kParentsMost, parents) < 0) return;
  char caption[64] = "";
  ElSysString(349, caption, sizeof caption);
  for (int p = 0; p < parents.count && KeepRunning(); ++p) {
    TerminalCatalogueRow row;
    row.parent = parents.entry(p)->element;
    Copy(row.parentName, NameRead(unit, 1, row.parent));
    NameList groups;
    PlainListRead(unit, 1, row.parent, kGroupsMost + 1, groups);
    for (int g = 0; g < groups.count; ++g) {
      row.group = groups.entry(g)->element;
      Copy(row.groupName, NameRead(unit, 2, row.group));
      NameList terminals;
      TerminalListRead(unit, row.group, terminals);
      if (terminals.count <= 0) {
        row.terminal = 0;
        row.terminalName[0] = '\0';
        if (static_cast<int>(table.rows.size()) >= kTableMost) return RowAdd(table, row);
        table.rows.push_back(row);
        continue;
      }
      for (int t = 0; t < terminals.count; ++t) {
        if (terminals.entry(t)->element <= 0) continue;
        row.terminal = terminals.entry(t)->element;
        Copy(row.terminalName, NameRead(unit, 3, row.terminal));
        MergeStatus(std::string(caption) + ": " + row.parentName + " - " + row.groupName + " - " + row.terminalName);
        if (static_cast<int>(table.rows.size()) >= kTableMost) return RowAdd(table, row);
        table.rows.push_back(row);
      }
    }
  }
}

bool MergeTerminalTypeReference(int k, TerminalCatalogueTable& target, const TerminalCatalogueTable& source) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const std::string group = MergeText(types.name[k], 20);
  const std::string terminal = MergeText(types.article[k], 20);
  const int32_t g = types.catalogueId1[k];
  const int32_t t = types.catalogueId2[k];
  if (g < 1 && t < 1) return false;
  bool changed = false;
  auto take = [&](int32_t newGroup, int32_t newTerminal) {
    changed |= types.catalogueId1[k] != newGroup || types.catalogueId2[k] != newTerminal;
    types.catalogueId1[k] = newGroup;
    types.catalogueId2[k] = newTerminal;
  };
  for (const TerminalCatalogueRow& row : target.rows) {
    if (group != row.groupName || row.group < 1) continue;
    if (t >= 1 && terminal != row.terminalName) continue;
    MergeLogPlain(Logged(
        1264, "Sorkapocs megtalálva"_cp,
        MergeFormat("!: '%s - %s' [%i-%i] [%i-%i]", group.c_str(), terminal.c_str(), g, row.group, t, row.terminal)));
    take(row.group, row.terminal);
    return changed;
  }
  MergeLogPlain(Logged(1265, "Sorkapocs nem található"_cp,
                       MergeFormat("!: '%s - %s' [%i] [%i]", group.c_str(), terminal.c_str(), g, t)));
  TerminalCatalogueRow groupRow;
  bool found = false;
  for (const TerminalCatalogueRow& row : target.rows)
    if (group == row.groupName && row.group >= 1) {
      MergeLogPlain(
          Logged(1266, "Sorkapocs csoport megtalálva"_cp, MergeFormat("!: '%s' [%i-%i]", group.c_str(), g, row.group)));
      groupRow = row;
      found = true;
      take(row.group, types.catalogueId2[k]);
      break;
    }
  if (!found) {
    std::string parentName = source.rows.empty() ? "" : source.rows.front().parentName;
    for (const TerminalCatalogueRow& row : source.rows)
      if (row.group == g && (t < 1 || row.terminal == t)) {
        MergeLogPlain(Logged(1267, "Forrás főcsoport"_cp, MergeFormat("!: '%s'", row.parentName)));
        parentName = row.parentName;
      }
    if (!ParentFind(target, parentName, groupRow)) return changed;
    if (!GroupCreate(target, groupRow, g, group)) return changed;
    take(groupRow.group, types.catalogueId2[k]);
  }
  int32_t made = 0;
  if (t >= 1 && TerminalCreate(target, groupRow, t, terminal, made)) take(types.catalogueId1[k], made);
  return changed;
}

int MergeTerminalDatabase(HWND) {
  const std::string title = MergeString(1263, "Sorkapocs adatbázis egyesítése"_cp);
  MergeInfo(title + "!");
  MergeStatus("-");
  MergeLogPlain(" ");
  MergeLogPlain(title + ":");
  TerminalTypesRead();
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  auto merged = [&](int k) { return types.typeNumber[k] > 0 && types.manufacturer[k][0] == 0; };
  bool any = false;
  for (int k = 0; k < kTerminalTypes; ++k) any |= merged(k);
  if (!any) return 0;
  if (!KeepRunning()) return 1;
  if (!MergeTargetOpen(kMergeTerminals)) return 1;
  if (!MergeCapacityEnsure(kMergeTerminals)) {
    MergeUnitsClose(kMergeTerminals);
    return 1;
  }
  const int source = MergeSourceOpen(kMergeTerminals);
  int result = 1;
  if (source == 0) {
    result = 0;
  } else if (source == 1) {
    TerminalCatalogueTable target;
    TerminalCatalogueTable sourceTable;
    TerminalCatalogueTableBuild(MergeCatalogueOf(kMergeTerminals).targetUnit, target);
    PageProgressAdvance(1);
    if (KeepRunning()) {
      TerminalCatalogueTableBuild(MergeCatalogueOf(kMergeTerminals).sourceUnit, sourceTable);
      PageProgressAdvance(1);
    }
    if (KeepRunning()) {
      bool changed = false;
      for (int k = 0; k < kTerminalTypes && !Merge().failed; ++k)
        if (merged(k)) changed |= MergeTerminalTypeReference(k, target, sourceTable);
      if (changed) MergeWritten(TerminalTypesWrite());
      PageProgressAdvance(1);
      result = Merge().failed ? 1 : 0;
    }
  }
  MergeUnitsClose(kMergeTerminals);
  return result;
}
