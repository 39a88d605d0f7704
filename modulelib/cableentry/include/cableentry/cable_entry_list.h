// The cable entries of a mounting place: one entry per cable that arrives at the place
// with the gland assigned to it (segment 14 of the place's element), and the place's
// gland selection block (segment 13), held in the module's buffers for the loaded place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"
#include "win32.h"

namespace cableentry {

constexpr int kCableEntrySlots = 257;
constexpr int kCableEntriesMost = 256;

// Bits of an entry's flags word.
constexpr int32_t kCableEntryDiameterDue = 0x0001;
constexpr int32_t kCableEntryDiameterRead = 0x0002;
constexpr int32_t kCableEntryNoGland = 0x0004;
constexpr int32_t kCableEntryChoiceDue = 0x0008;
constexpr int32_t kCableEntryIpHigher = 0x0010;
constexpr int32_t kCableEntryUserChoice = 0x0040;
constexpr int32_t kCableEntryUserAccepted = 0x0080;
constexpr int32_t kCableEntryUserStatus = 0x0100;
constexpr int32_t kCableEntryFaulty = 0x0200;
constexpr int32_t kCableEntryGlandNotNeeded = 0x0400;
constexpr int32_t kCableEntryIpEqual = 0x8000;

#pragma pack(push, 1)
struct [[gnu::packed]] CableEntry {
  // The cable.
  int32_t flags;
  int32_t originField;          // current when the entry was made
  int32_t cableField;           // whose cable file holds the cable
  int32_t cableIndex;           // 0-1021 in that field's cable index
  ManufacturerReference cableDatabase;
  int16_t typeFirst;
  int16_t typeNumber;           // the element of the cable type catalogue
  char typeName[25];
  char typeStructure[25];
  char farPlaceSign[34];
  int16_t farPlaceField;
  int16_t farPlace;
  int16_t farRail;
  uint8_t indexMarks[3];
  uint8_t recordMarks[2];
  uint8_t cableStatus;          // 0 new .. 4 to be replaced
  double length;                // metres
  char description[31];
  char designation[17];
  char farDevice[17];
  uint8_t farMark;
  uint8_t farMark2;
  double outerDiameter;         // mm
  // The gland: all 213 bytes zero when none is assigned.
  double clampMinimum;
  double clampMaximum;
  double cutoutDiameter;        // the hole in the mounting plate
  double fourthMeasure;
  int32_t ipRating;             // packed: digits + 1, additional and supplementary letters
  int32_t glandGroup;           // element of its material group
  int32_t glandItem;            // element of the material itself
  ManufacturerReference glandDatabase;  // name empty: the project's own material database
  char glandGroupName[41];
  char glandName[41];
  char glandMaterialNumber[15];
  double autoAssigned;          // 1.0 once the automatic choice assigned it
  uint8_t glandStatus;
  uint8_t reserved415[30];
};

struct [[gnu::packed]] CableEntryList {
  char version[6];              // "V10.0"
  uint16_t count;
  CableEntry entries[kCableEntrySlots];
};

struct [[gnu::packed]] GlandSelectionRecord {
  int32_t dataBaseSet;
  ManufacturerReference database;
  int32_t groupId;              // main group, 1-64
  int32_t subGroupId;           // group, 1-2048
  int32_t materialId;           // 1-8192
  int32_t groupSet;
  int32_t subGroupSet;
  char groupName[41];
  char subGroupName[41];
  int32_t projectDataSet;
  int32_t ipCompare;
  int32_t ipComparePlus;
};

struct [[gnu::packed]] GlandSelectionBlock {
  char version[6];              // "V10.0"
  int32_t glandsOn;             // the place's gland handling
  int32_t summaryTable;
  int32_t cutoutPlan;
  int32_t ownRecord;            // 1: the record below rules, 0: the user's general one
  GlandSelectionRecord record;
};
#pragma pack(pop)
static_assert(sizeof(CableEntry) == 445);
static_assert(offsetof(CableEntry, flags) == 0);
static_assert(offsetof(CableEntry, originField) == 4);
static_assert(offsetof(CableEntry, cableField) == 8);
static_assert(offsetof(CableEntry, cableIndex) == 12);
static_assert(offsetof(CableEntry, cableDatabase) == 16);
static_assert(offsetof(CableEntry, typeFirst) == 49);
static_assert(offsetof(CableEntry, typeNumber) == 51);
static_assert(offsetof(CableEntry, typeName) == 53);
static_assert(offsetof(CableEntry, typeStructure) == 78);
static_assert(offsetof(CableEntry, farPlaceSign) == 103);
static_assert(offsetof(CableEntry, farPlaceField) == 137);
static_assert(offsetof(CableEntry, farPlace) == 139);
static_assert(offsetof(CableEntry, farRail) == 141);
static_assert(offsetof(CableEntry, indexMarks) == 143);
static_assert(offsetof(CableEntry, recordMarks) == 146);
static_assert(offsetof(CableEntry, cableStatus) == 148);
static_assert(offsetof(CableEntry, length) == 149);
static_assert(offsetof(CableEntry, description) == 157);
static_assert(offsetof(CableEntry, designation) == 188);
static_assert(offsetof(CableEntry, farDevice) == 205);
static_assert(offsetof(CableEntry, farMark) == 222);
static_assert(offsetof(CableEntry, farMark2) == 223);
static_assert(offsetof(CableEntry, outerDiameter) == 224);
static_assert(offsetof(CableEntry, clampMinimum) == 232);
static_assert(offsetof(CableEntry, clampMaximum) == 240);
static_assert(offsetof(CableEntry, cutoutDiameter) == 248);
static_assert(offsetof(CableEntry, fourthMeasure) == 256);
static_assert(offsetof(CableEntry, ipRating) == 264);
static_assert(offsetof(CableEntry, glandGroup) == 268);
static_assert(offsetof(CableEntry, glandItem) == 272);
static_assert(offsetof(CableEntry, glandDatabase) == 276);
static_assert(offsetof(CableEntry, glandDatabase) + offsetof(ManufacturerReference, VersionNumber) == 300);
static_assert(offsetof(CableEntry, glandDatabase) + offsetof(ManufacturerReference, Reserved) == 308);
static_assert(offsetof(CableEntry, glandGroupName) == 309);
static_assert(offsetof(CableEntry, glandName) == 350);
static_assert(offsetof(CableEntry, glandMaterialNumber) == 391);
static_assert(offsetof(CableEntry, autoAssigned) == 406);
static_assert(offsetof(CableEntry, glandStatus) == 414);
static_assert(offsetof(CableEntry, reserved415) == 415);
static_assert(sizeof(CableEntryList) == 114373);
static_assert(offsetof(CableEntryList, count) == 6);
static_assert(offsetof(CableEntryList, entries) == 8);
static_assert(sizeof(GlandSelectionRecord) == 151);
static_assert(offsetof(GlandSelectionRecord, database) == 4);
static_assert(offsetof(GlandSelectionRecord, database) + offsetof(ManufacturerReference, VersionNumber) == 28);
static_assert(offsetof(GlandSelectionRecord, database) + offsetof(ManufacturerReference, Reserved) == 36);
static_assert(offsetof(GlandSelectionRecord, groupId) == 37);
static_assert(offsetof(GlandSelectionRecord, subGroupId) == 41);
static_assert(offsetof(GlandSelectionRecord, materialId) == 45);
static_assert(offsetof(GlandSelectionRecord, groupSet) == 49);
static_assert(offsetof(GlandSelectionRecord, subGroupSet) == 53);
static_assert(offsetof(GlandSelectionRecord, groupName) == 57);
static_assert(offsetof(GlandSelectionRecord, subGroupName) == 98);
static_assert(offsetof(GlandSelectionRecord, projectDataSet) == 139);
static_assert(offsetof(GlandSelectionRecord, ipCompare) == 143);
static_assert(offsetof(GlandSelectionRecord, ipComparePlus) == 147);
static_assert(sizeof(GlandSelectionBlock) == 173);
static_assert(offsetof(GlandSelectionBlock, glandsOn) == 6);
static_assert(offsetof(GlandSelectionBlock, summaryTable) == 10);
static_assert(offsetof(GlandSelectionBlock, cutoutPlan) == 14);
static_assert(offsetof(GlandSelectionBlock, ownRecord) == 18);
static_assert(offsetof(GlandSelectionBlock, record) == 22);

// The module's cable entry buffers: the loaded place's list and its gland selection
// block, the user's general block with the copies the dialog compares against, the rule
// the last automatic choice applied and the packed IP rating of the current place.
struct CableEntryState {
  HGLOBAL block = nullptr;
  CableEntryList* list = nullptr;   // null until allocated
  int32_t changed = 0;
  int32_t loadedPlace = 0;
  GlandSelectionBlock placeBlock{};
  int32_t blockPlace = 0;
  GlandSelectionBlock generalBlock{};
  GlandSelectionBlock generalCopy{};
  GlandSelectionRecord applied{};   // the rule of the last automatic choice
  int32_t placeIp = 0;
  HGLOBAL workBlock = nullptr;
  CableEntryList* work = nullptr;   // while the list is rebuilt
};
CableEntryState& CableEntries();

// The list buffer taken zeroed for the module's life: 1 when it could not be had.
int CableEntryListAlloc();
void CableEntryListFree();

// The rule that rules the current place: its own record when its block says so, else
// the user's general one.
const GlandSelectionRecord& GlandRulingRecord();
// The factory block: IP comparison with higher ratings on; gland handling on when the
// place's rating `placeIp` is below the threshold `threshold` in neither digit.
void GlandSelectionBlockDefault(GlandSelectionBlock& block, int32_t placeIp, int32_t threshold);
// A gland part all zero holds no gland.
bool CableEntryHasGland(const CableEntry& entry);

// --- Filling the list (from the cable files, the page connections, the catalogues) ---

// Offsets 0-231 of `target` from the cable record and index entry `cableIndex` of the
// cable file just read; `firstEnd` when the place is the cable's first end.
void CableEntryHeadFill(CableEntry& target, int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd);
// Rebuilds the loaded list for `place` from the cable files of every field with places
// in use and from the page connections; the old list stays on cancel or failure.
void PlaceCablesCollect(int32_t place);
// The page connections of the current field that reach the place (part of the above).
void PageWireCablesCollect();
// Outer diameters of the entries marked for it, from their cable catalogues.
void CableDiametersRefresh(HWND owner);
// The automatic gland choice when some entry waits for a gland.
void GlandAutoAssignPending();
// Drops the automatic glands that the ruling rule no longer allows.
void GlandRuleMismatchClear();
// After the selection page: a changed ruling rule marks the automatic entries and runs
// the choice again; 1 when entries changed.
int GlandSelectionChangeApply();

// --- Storage (segments 13 and 14 of the place's element) and adding ---

void CableEntryListRead(int32_t place);
// 0 when stored, 1 when the list (or its place) could not be written; the stored list
// then stays as it was.
int CableEntryListWrite(int32_t place);
void GlandSelectionBlockRead(int32_t place, GlandSelectionBlock& block);
// 0 stored, 1 when the field's database would not take it.
int GlandSelectionBlockWrite(int32_t place, GlandSelectionBlock& block);
// One cable into the work list: carried over from the loaded list with its gland when
// it was there, else new and waiting for its diameter and gland.
void CableEntryAdd(int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd);
void CableEntryCarryOver(int32_t loaded, int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd);
void CableEntryAppendNew(int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd);
// Page connections to other fields: the counterpart of a connection in the far field's
// page-connection file, its cable noted, and the noted cables added.
void PageConnectionCableFind(int32_t farField, int32_t farPage, int32_t farColumn, int32_t farRow);
void PageConnectionCableNote(int32_t field, int32_t cableFile, int32_t cableNumber);
void PageConnectionCablesAdd();
// Another field's data file as the open unit 1 (its places read with `readPlaces`);
// 0 done, 1 failed.
int FieldDataBaseReopen(HWND owner, int32_t field, int32_t readPlaces);

}  // namespace cableentry
