// The automatic gland choice over a place's cable entries, on a table of every gland of
// the material databases the rule allows, read once and kept for the module's life.
#include "cableentry/gland_auto_select.h"

#include <algorithm>
#include <cstring>

#include "cableentry/cable_entry_list.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/module_root.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "segbase.h"
#include "settings/gland_box.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "text_table_sort.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cableentry {

namespace {

constexpr int32_t kCentralUnit = 10;
constexpr int32_t kMaterialKind = 8;
constexpr char kCentralBase[] = "Anyagok";
constexpr char kCentralIdentification[] = "MaterialDataBase for TarvoCAD VOLMARK V9.3";
constexpr char kListTag[] = "Material_V10.0";
constexpr int kListMost = 64;
constexpr int kListBlock = 3070;
constexpr int32_t kGlandKind = 3;
constexpr int32_t kWaiting = kCableEntryNoGland | kCableEntryChoiceDue;
constexpr int32_t kChosenByUser = kCableEntryUserChoice | kCableEntryUserAccepted;


std::string RuleDatabase(const GlandSelectionRecord& rule) {
  return std::string(rule.database.Name, strnlen(rule.database.Name, sizeof rule.database.Name));
}

// The rule takes the central database: glands from the project's data, or a chosen
// database whose name is empty.
bool CentralWanted(const GlandSelectionRecord& rule) {
  return rule.projectDataSet != 0 || (rule.dataBaseSet != 0 && rule.database.Name[0] == 0);
}

std::vector<MaterialListEntry> Children(int32_t unit, int32_t level, int32_t element) {
  std::vector<uint8_t> block(kListBlock);
  int count = 0;
  DataNameListBE_Version(unit, level, kListBlock, sizeof(MaterialListEntry), kListMost, block.data(), element, &count,
                         kListTag, sizeof kListTag);
  std::vector<MaterialListEntry> children;
  for (int i = 0; i < count; ++i) {
    MaterialListEntry e;
    std::memcpy(&e, block.data() + sizeof kListTag + i * sizeof e, sizeof e);
    if (e.element > 0) children.push_back(e);
  }
  return children;
}

bool CentralOpen() {
  const std::string data = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  return MsfDataBaseOpen(kCentralUnit, data.c_str(), kCatalogueMaterials, kCentralBase, kCentralIdentification, 0) >= 0;
}

void CentralAppendAndRead() {
  MaterialDataBaseTable& t = MaterialDataBases();
  if (!CentralOpen()) {
    WorkerKeepRunningSet(0);
    return;
  }
  t.entries.emplace_back();
  t.entries.back().unit = kCentralUnit;
  MaterialDataBaseRead(t.entries.back());
  DataBaseUnitCloseQuiet(kCentralUnit);
  t.centralLoaded = true;
}

const QualifiedDatabaseTable* QualifiedTable() {
  const Ell* ell = ModuleEll();
  return ell && ell->QualifiedTable ? reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
}

std::string SlotName(const QualifiedDatabaseEntry& e) { return std::string(e.Name, strnlen(e.Name, sizeof e.Name)); }

// The slots of the manufacturer material databases in use, by name in the natural text
// order, so that the first fitting gland does not depend on the order of installation.
std::vector<int32_t> MaterialSlotsByName(const QualifiedDatabaseTable& table) {
  const auto& slots = table.Manufacturer[kMaterialKind - QUALIFIED_SYMBOL_KINDS];
  std::vector<int32_t> inUse;
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot)
    if (slots[slot].InUse) inUse.push_back(slot);
  std::stable_sort(inUse.begin(), inUse.end(), [&](int32_t a, int32_t b) {
    return NaturalTextCompare(reinterpret_cast<const uint8_t*>(slots[a].Name), reinterpret_cast<const uint8_t*>(slots[b].Name),
                              QUALIFIED_NAME_SIZE) == 1;
  });
  return inUse;
}

// A manufacturer database of the table opened again by its slot and read; a database
// that does not open stays unread for the next refresh.
void ManufacturerRead(MaterialDataBaseEntry& entry) {
  int32_t write = 0;
  const int32_t unit = ReOpenQualifiedDataBase_Manufacturer(nullptr, kMaterialKind, entry.slot, &write);
  if (unit < 17 || unit > 127) return;
  entry.unit = unit;
  MaterialDataBaseRead(entry);
}

void GlandTake(CableEntry& e, const MaterialDataBaseEntry& db, const GlandCatalogueRecord& g, int32_t mark,
               bool ipCompared) {
  e.clampMinimum = g.clampMinimum;
  e.clampMaximum = g.clampMaximum;
  e.cutoutDiameter = g.cutoutDiameter;
  e.fourthMeasure = g.fourthMeasure;
  e.ipRating = g.ipRating;
  std::memset(e.glandDatabase.Name, 0, sizeof e.glandDatabase.Name);
  std::memset(e.glandGroupName, 0, sizeof e.glandGroupName);
  std::memset(e.glandName, 0, sizeof e.glandName);
  std::memset(e.glandMaterialNumber, 0, sizeof e.glandMaterialNumber);
  if (!db.name.empty()) std::memcpy(e.glandDatabase.Name, db.name.data(), std::min(db.name.size(), sizeof e.glandDatabase.Name));
  e.glandGroup = g.group;
  e.glandItem = g.material;
  std::memcpy(e.glandGroupName, g.groupName, sizeof e.glandGroupName);
  std::memcpy(e.glandName, g.materialName, sizeof e.glandName);
  std::memcpy(e.glandMaterialNumber, g.materialNumber, sizeof e.glandMaterialNumber);
  e.autoAssigned = 1.0;
  e.flags &= ~kWaiting;
  if (ipCompared) e.flags |= mark;
  if ((e.flags & kCableEntryUserStatus) == 0) e.glandStatus = e.cableStatus;
  CableEntries().changed = 1;
}

// A digit of a packed rating one step higher, where the scale has one.
int32_t SolidRaised(int32_t ip) { return (ip & 0xFF) < 7 ? ip + 1 : ip; }
int32_t LiquidRaised(int32_t ip) { return ((ip >> 8) & 0xFF) < 10 ? ip + 0x100 : ip; }

}  // namespace

MaterialDataBaseTable& MaterialDataBases() {
  static MaterialDataBaseTable table;
  return table;
}

int32_t GlandAutoSelectRun() {
  CableEntryState& s = CableEntries();
  if (!s.list) return 0;
  s.applied = GlandRulingRecord();
  if (MaterialDataBases().loaded) MaterialDataBasesReload();
  else MaterialDataBasesLoad();
  if (!WorkerKeepRunning()) return 1;
  const int32_t ip = s.placeIp;
  int32_t result = GlandAutoSelect(ip, kCableEntryIpEqual);
  if (!WorkerKeepRunning() || result == 0 || s.applied.ipCompare == 0 || s.applied.ipComparePlus == 0) return result;
  for (const int32_t raised : {SolidRaised(ip), LiquidRaised(ip), LiquidRaised(SolidRaised(ip))}) {
    // The designer's stop ends the retries too.
    if (!WorkerKeepRunning()) break;
    result = GlandAutoSelect(raised, kCableEntryIpHigher);
    if (result == 0) break;
  }
  return result;
}

int32_t GlandAutoSelect(int32_t ip, int32_t mark) {
  CableEntryState& s = CableEntries();
  if (!s.list) return 0;
  const GlandSelectionRecord& rule = s.applied;
  const std::string ruleName = RuleDatabase(rule);
  const bool ipCompared = rule.ipCompare != 0;
  int32_t left = 0;
  for (int32_t i = 0; i < s.list->count; ++i) {
    CableEntry& e = s.list->entries[i];
    // An entry that does not take part counts as one left without an automatic gland.
    if ((e.flags & kWaiting) == 0 || (e.flags & kChosenByUser) != 0) {
      left = 1;
      continue;
    }
    bool found = false;
    for (const MaterialDataBaseEntry& db : MaterialDataBases().entries) {
      if (rule.dataBaseSet != 0 && db.name != ruleName) continue;
      for (const GlandCatalogueRecord& g : db.glands) {
        if (rule.dataBaseSet != 0 && rule.subGroupSet != 0) {
          if (g.mainGroup != rule.groupId) continue;
          if (rule.groupSet != 0 && g.group != rule.subGroupId) continue;
        }
        if (e.outerDiameter < g.clampMinimum || e.outerDiameter > g.clampMaximum) continue;
        if (ipCompared && IPCompare(g.ipRating, ip) != 0) continue;
        GlandTake(e, db, g, mark, ipCompared);
        found = true;
        break;
      }
      if (found) break;
    }
    if (!found) left = 1;
  }
  return left;
}

void MaterialDataBasesLoad() {
  MaterialDataBaseTable& t = MaterialDataBases();
  const GlandSelectionRecord& rule = CableEntries().applied;
  const std::string ruleName = RuleDatabase(rule);
  int32_t number = 0, write = 0;
  char selected[QUALIFIED_NAME_SIZE + 1] = {};
  const QualifiedDatabaseTable* table = QualifiedTable();
  if (table && SetQualifiedDataBaseType_Manufacturer(nullptr, kMaterialKind, &number, selected, sizeof selected, &write) == 2) {
    for (const int32_t slot : MaterialSlotsByName(*table)) {
      const QualifiedDatabaseEntry& q = table->Manufacturer[kMaterialKind - QUALIFIED_SYMBOL_KINDS][slot];
      t.entries.emplace_back();
      MaterialDataBaseEntry& entry = t.entries.back();
      entry.name = SlotName(q);
      entry.number = q.VersionNumber;
      entry.slot = slot;
      if (rule.dataBaseSet != 0 && entry.name != ruleName) continue;
      ManufacturerRead(entry);
      if (!WorkerKeepRunning()) return;
    }
  }
  if (CentralWanted(rule)) {
    CentralAppendAndRead();
    if (!WorkerKeepRunning()) return;
  }
  t.loaded = true;
}

void MaterialDataBasesReload() {
  MaterialDataBaseTable& t = MaterialDataBases();
  const GlandSelectionRecord& rule = CableEntries().applied;
  const std::string ruleName = RuleDatabase(rule);
  for (MaterialDataBaseEntry& e : t.entries) {
    if (e.read || e.slot < 0 || (rule.dataBaseSet != 0 && e.name != ruleName)) continue;
    ManufacturerRead(e);
    if (!WorkerKeepRunning()) return;
  }
  if (!t.centralLoaded && CentralWanted(rule)) CentralAppendAndRead();
}

void MaterialDataBaseRead(MaterialDataBaseEntry& entry) {
  const int32_t unit = entry.unit;
  for (const MaterialListEntry& main : Children(unit, 0, 1)) {
    if (!WorkerKeepRunning()) return;
    for (const MaterialListEntry& group : Children(unit, 1, main.element)) {
      if (!WorkerKeepRunning()) return;
      char groupName[41] = {};
      DataBaseNameRead(unit, 2, group.element, groupName, 40);
      for (const MaterialListEntry& material : Children(unit, 2, group.element)) {
        MaterialProperties properties{};
        if (LoadMaterialProperies(unit, material.element, reinterpret_cast<uint8_t*>(&properties)) != 0) continue;
        if (properties.type != kGlandKind) continue;
        GlandCatalogueRecord g{};
        g.mainGroup = main.element;
        g.group = group.element;
        g.material = material.element;
        std::memcpy(g.groupName, groupName, sizeof g.groupName);
        DataBaseNameRead(unit, 3, material.element, g.materialName, 40);
        int length = 0;
        char number[16] = {};
        SegmentText15Read(unit, 3, material.element, number, &length);
        std::memcpy(g.materialNumber, number, sizeof g.materialNumber - 1);
        g.clampMinimum = properties.gland.minimumDiameter;
        g.clampMaximum = properties.gland.maximumDiameter;
        g.cutoutDiameter = properties.gland.holeDiameter;
        g.fourthMeasure = properties.gland.outerDiameter;
        g.ipRating = properties.gland.protection;
        entry.glands.push_back(g);
      }
    }
  }
  entry.read = 1;
}

void MaterialDataBasesFree() {
  MaterialDataBases() = MaterialDataBaseTable{};
}

void GlandSelectionSettingsSave() {
  GlandSelectionRecordToSettings(CableEntries().generalBlock.record, settings::Gland().current);
  settings::PlaceCablesSelectSaveForced();
  settings::Gland().stored = settings::Gland().current;
}

}  // namespace cableentry
