// The cables that arrive at a mounting place, gathered into its cable entry list from
// the cable files of the current field and its page connections, their outer diameters
// read from the cable catalogues, and the rule checks that decide when the automatic
// gland choice must run again.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cableentry/cable_entry_list.h"
#include "frame/frame_utils.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "cableentry/gland_auto_select.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cableentry {

namespace {

constexpr int32_t kMakerCatalogueMissing = 562;   // the analysis' message
constexpr int32_t kMakerCatalogueDetail = 739;    // the module's detail text under it
constexpr int kCableCatalogueUnit = 8;
constexpr int kCableCatalogueKind = 7;
constexpr int kCableDatabaseKind = 6;
constexpr char kCableCatalogue[] = "Kabelek";
constexpr char kCableIdentification[] = "KabelDataBase for TarvoCAD VOLMARK V9.3";
constexpr int32_t kWaiting = kCableEntryNoGland | kCableEntryChoiceDue;
constexpr int32_t kChosenByUser = kCableEntryUserChoice | kCableEntryUserAccepted;

// A text of the cable record cut to the entry's field, ending in its NUL.
template <size_t N>
void TextCopy(char (&target)[N], const char* source, size_t sourceSize) {
  std::memset(target, 0, N);
  std::memcpy(target, source, strnlen(source, std::min(N - 1, sourceSize)));
}

bool Usable(int32_t unit) { return unit >= 17 && unit <= 127; }

// The outer diameters of every entry waiting for one whose type comes from the same
// catalogue as entry `first`, read from `unit`; a type record is read once per run of
// equal type numbers.
void DiametersFrom(int32_t unit, int32_t first) {
  CableEntryList& list = *CableEntries().list;
  const std::string name(list.entries[first].cableDatabase.Name,
                         strnlen(list.entries[first].cableDatabase.Name, sizeof list.entries[first].cableDatabase.Name));
  int32_t lastType = -1;
  for (int32_t i = first; i < list.count; ++i) {
    CableEntry& e = list.entries[i];
    if ((e.flags & kCableEntryDiameterDue) == 0) continue;
    if (std::string(e.cableDatabase.Name, strnlen(e.cableDatabase.Name, sizeof e.cableDatabase.Name)) != name) continue;
    if (e.typeNumber != lastType) {
      CableTypeRecordRead(unit, e.typeNumber);
      lastType = e.typeNumber;
    }
    // A type the catalogue does not give (or a cable without a type) takes the type
    // record's default diameter, which the designer sees in the cable list and which
    // lets the gland choice run: the diameter is never typed by hand.
    e.outerDiameter = CatalogueRecords().cableType.value62;
    e.flags = (e.flags & ~kCableEntryDiameterDue) | kCableEntryDiameterRead;
    CableEntries().changed = 1;
  }
}

bool SameRecord(const GlandSelectionRecord& a, const GlandSelectionRecord& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void CableEntryHeadFill(CableEntry& target, int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd) {
  std::memset(&target, 0, offsetof(CableEntry, clampMinimum));
  target.originField = originField;
  target.cableField = field;
  target.cableIndex = cableIndex;
  const CableStore& store = Cables();
  const CableRecord& r = store.record;
  const CableIndexEntry& index = store.index[cableIndex >= 0 && cableIndex < kCableIndexEntries ? cableIndex : 0];
  std::memcpy(&target.cableDatabase, r.catalogueManufacturer, sizeof target.cableDatabase);
  target.typeFirst = r.typeLevel1;
  target.typeNumber = r.typeLevel2;
  TextCopy(target.typeName, r.groupName, sizeof r.groupName);
  TextCopy(target.typeStructure, r.typeName, sizeof r.typeName);
  const auto* marks = reinterpret_cast<const uint8_t*>(&index);
  target.indexMarks[0] = marks[20];
  target.indexMarks[1] = marks[24];
  target.indexMarks[2] = marks[18];
  target.recordMarks[0] = r.coreCount;
  target.recordMarks[1] = r.spareCores;
  target.cableStatus = r.zero78;
  target.length = (r.lengthSource & 1) ? r.measuredLength : r.length;
  TextCopy(target.description, r.name, sizeof r.name);
  TextCopy(target.designation, r.fieldText, sizeof r.fieldText);
  int32_t farPlace = 0, farRail = 0;
  if (firstEnd) {
    farPlace = index.place2;
    farRail = index.rail2;
    if (r.end2Defined != 0) TextCopy(target.farDevice, r.end2Device, sizeof r.end2Device);
    target.farMark = r.end2Defined;
    target.farMark2 = r.end2State;
  } else {
    farPlace = index.place1;
    farRail = index.rail1;
    if (r.end1Defined != 0) TextCopy(target.farDevice, r.end1Device, sizeof r.end1Device);
    target.farMark = r.end1Defined;
    target.farMark2 = r.end1State;
  }
  target.farPlace = static_cast<int16_t>(farPlace);
  target.farRail = static_cast<int16_t>(farRail);
  const PlaceStore& places = Places();
  if (farPlace >= 1 && farPlace <= static_cast<int32_t>(places.records.size()))
    target.farPlaceField = places.records[farPlace - 1].field;
  char sign[64] = {};
  PlaceSignText(1, farPlace, farRail, sign);
  TextCopy(target.farPlaceSign, sign, sizeof sign);
}

void PlaceCablesCollect(int32_t place) {
  CableEntryState& s = CableEntries();
  if (!s.list) return;
  s.work = static_cast<CableEntryList*>(TarvoMemLock(&s.workBlock, sizeof(CableEntryList)));
  if (!s.work) return;
  const auto release = [&s]() {
    TarvoMemFree(&s.workBlock);
    s.work = nullptr;
  };
  uint8_t marks[255];
  std::memset(marks, 255, sizeof marks);
  PlaceFieldsMark(marks);
  const int current = FieldUnit().currentField;
  CableFieldFolderSet(current);
  {
    const CableFileReadsHeld held;
    for (int n = 1; n <= 254; ++n) {
      if (marks[n] != 2) continue;
      if (GetFileAttributesA(CableFileNameMake(n).c_str()) == INVALID_FILE_ATTRIBUTES || CableFileRead(n) == -1)
        continue;
      for (int i = 0; i < kCableIndexRead; ++i) {
        if (CableRecordRead(i, 2) != 2) continue;
        const CableIndexEntry& entry = Cables().index[i];
        if (entry.place1 == place) CableEntryAdd(current, n, i, 1);
        else if (entry.place2 == place) CableEntryAdd(current, n, i, 0);
      }
      if (!WorkerKeepRunning()) {
        release();
        return;
      }
    }
  }
  {
    // The page connections are those of the place collected: the analysis walks the
    // field's places without making each one the current place.
    PlaceStore& places = Places();
    const int32_t kept = places.currentPlace;
    places.currentPlace = place;
    PageWireCablesCollect();
    places.currentPlace = kept;
  }
  if (s.work->count != s.list->count) s.changed = 1;
  std::memcpy(s.list, s.work, offsetof(CableEntryList, entries) + s.work->count * sizeof(CableEntry));
  std::memset(reinterpret_cast<uint8_t*>(s.list->entries + s.work->count), 0,
              (kCableEntrySlots - s.work->count) * sizeof(CableEntry));
  std::memcpy(s.list->version, "V10.0", 6);
  release();
}

void CableDiametersRefresh(HWND owner) {
  CableEntryState& s = CableEntries();
  if (!s.list) return;
  for (int32_t i = 0; i < s.list->count; ++i) {
    CableEntry& e = s.list->entries[i];
    if ((e.flags & kCableEntryDiameterDue) == 0) continue;
    if (e.cableDatabase.Name[0] != 0) {
      char name[sizeof e.cableDatabase.Name + 1] = {};
      std::memcpy(name, e.cableDatabase.Name, sizeof e.cableDatabase.Name);
      const int32_t unit = OpenQualifiedDataBase_Manufacturer(owner, kCableDatabaseKind, name, 1);
      if (!Usable(unit)) {
        // With a window the opener has told the designer; the analysis has none, and the
        // missing catalogue is a finding of its run.
        if (!owner) {
          ErrorListAddMessage(kMakerCatalogueMissing, -1, -1, -1);
          HibaNaplo(kErrorContinuation, ModuleString(kMakerCatalogueDetail).c_str());
        }
        return;
      }
      DiametersFrom(unit, i);
      continue;
    }
    std::string data = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
    if (MsfDataBaseOpen(kCableCatalogueUnit, data.c_str(), kCableCatalogueKind, kCableCatalogue,
                        kCableIdentification, 0) < 0) {
      WorkerKeepRunningSet(0);
      return;
    }
    DiametersFrom(kCableCatalogueUnit, i);
    DataBaseUnitCloseQuiet(kCableCatalogueUnit);
  }
}

void GlandAutoAssignPending() {
  const CableEntryList* list = CableEntries().list;
  if (!list) return;
  for (int32_t i = 0; i < list->count; ++i)
    if (list->entries[i].flags & kWaiting) {
      GlandAutoSelectRun();
      return;
    }
}

void GlandRuleMismatchClear() {
  CableEntryState& s = CableEntries();
  if (!s.list) return;
  s.applied = GlandRulingRecord();
  const GlandSelectionRecord& rule = s.applied;
  if (rule.dataBaseSet == 0) return;
  for (int32_t i = 0; i < s.list->count; ++i) {
    CableEntry& e = s.list->entries[i];
    if (e.flags & kChosenByUser) continue;
    bool drop = std::strncmp(e.glandDatabase.Name, rule.database.Name, sizeof rule.database.Name) != 0;
    if (!drop) drop = rule.groupSet != 0 ? e.glandGroup != rule.subGroupId : rule.subGroupSet != 0;
    if (!drop) continue;
    e.flags = (e.flags | kCableEntryNoGland) & ~kCableEntryIpEqual;
    std::memset(&e.clampMinimum, 0, sizeof e - offsetof(CableEntry, clampMinimum));
  }
}

int GlandSelectionChangeApply() {
  CableEntryState& s = CableEntries();
  if (SameRecord(GlandRulingRecord(), s.applied) || !s.list) return 0;
  bool changed = false;
  for (int32_t i = 0; i < s.list->count; ++i) {
    CableEntry& e = s.list->entries[i];
    if (e.flags & kChosenByUser) continue;
    e.flags = (e.flags | kWaiting) & ~(kCableEntryIpHigher | kCableEntryIpEqual);
    changed = true;
  }
  if (!changed) return 0;
  s.changed = 1;
  WorkerKeepRunningSet(1);
  GlandAutoSelectRun();
  return 1;
}

}  // namespace cableentry
