// The plan data record of a plan (segment 1 of the plan's element on level 0 of the field
// database): the texts of its title block, its revision list of at most 32 entries and the
// plan's own title block names. Reading converts every older layout; a failed write keeps
// the record in memory. The revision list operations work on a record without a window,
// so the plan data dialog and the tests share them.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace modulekit {

struct [[gnu::packed]] PlanRevisionEntry {
  char mark[4];
  char date[16];
  char content[73];
  char designer[31];
  char boss[31];
  char controller[31];
  uint8_t reserved[124];
};
static_assert(sizeof(PlanRevisionEntry) == 310);
static_assert(offsetof(PlanRevisionEntry, date) == 4);
static_assert(offsetof(PlanRevisionEntry, content) == 20);
static_assert(offsetof(PlanRevisionEntry, designer) == 93);
static_assert(offsetof(PlanRevisionEntry, boss) == 124);
static_assert(offsetof(PlanRevisionEntry, controller) == 155);
static_assert(offsetof(PlanRevisionEntry, reserved) == 186);

// The plan's own title block names; flags bit 0 use them, bit 1 in place of the
// project-level names, bit 2 in place of the field-level names.
struct [[gnu::packed]] PlanOwnStampData {
  int32_t flags;
  char designer[31];
  uint8_t reserved35[11];
  char controller[31];
  char firstDesigner[31];
  char editor[31];
  char boss[31];
  char names[4][31];   // job number, order, stamp caption 1 and 2
  uint8_t reserved294[62];
};
static_assert(sizeof(PlanOwnStampData) == 356);
static_assert(offsetof(PlanOwnStampData, designer) == 4);
static_assert(offsetof(PlanOwnStampData, reserved35) == 35);
static_assert(offsetof(PlanOwnStampData, controller) == 46);
static_assert(offsetof(PlanOwnStampData, firstDesigner) == 77);
static_assert(offsetof(PlanOwnStampData, editor) == 108);
static_assert(offsetof(PlanOwnStampData, boss) == 139);
static_assert(offsetof(PlanOwnStampData, names) == 170);
static_assert(offsetof(PlanOwnStampData, reserved294) == 294);

constexpr int kPlanRevisionMaximum = 32;

struct [[gnu::packed]] PlanDataRecord {
  char version[6];        // "V8.10"
  int32_t size;           // 10865
  char drawingNumber[25];
  char drawingCode[25];
  char date[16];
  char planName[73];
  char planKind[73];
  char planType[73];
  uint8_t reserved295[292];
  int16_t revisionCount;
  PlanRevisionEntry revisions[kPlanRevisionMaximum];
  PlanOwnStampData own;
};
static_assert(sizeof(PlanDataRecord) == 10865);
static_assert(offsetof(PlanDataRecord, size) == 6);
static_assert(offsetof(PlanDataRecord, drawingNumber) == 10);
static_assert(offsetof(PlanDataRecord, drawingCode) == 35);
static_assert(offsetof(PlanDataRecord, date) == 60);
static_assert(offsetof(PlanDataRecord, planName) == 76);
static_assert(offsetof(PlanDataRecord, planKind) == 149);
static_assert(offsetof(PlanDataRecord, planType) == 222);
static_assert(offsetof(PlanDataRecord, reserved295) == 295);
static_assert(offsetof(PlanDataRecord, revisionCount) == 587);
static_assert(offsetof(PlanDataRecord, revisions) == 589);
static_assert(offsetof(PlanDataRecord, own) == 10509);
#pragma pack(pop)

constexpr int kPlanDataSize = 10865;
constexpr int kPlanDataV700Size = 3053;
constexpr int kPlanDataOldestSize = 1065;

// Where the current plan's record lies: the field database unit and the plan's element
// (level 0, segment 1); 0 while no plan is open.
struct PlanDataAddress {
  int unit = 0;
  int element = 0;
  int level = 0;   // 1 for the plans of the technical plan database
  int segment = 1; // the fitting and layout plans of a place share its element
};

struct PlanDataState {
  PlanDataRecord record{};
  PlanDataAddress address;
  // The record came from a newer program: shown and kept, never written.
  int newerVersion = 0;
  // The field database is written under the GOST drawing standard (12 segments).
  int gostStandard = 0;
};
PlanDataState& PlanData();

// What the load tells the title block, which the module's data services install: the
// title block's revision fields follow the record.
struct PlanDataHooks {
  void (*revisionFieldsBind)() = nullptr;
};
PlanDataHooks& PlanDataHooksGet();

// Zeroes the record and puts "?" into its six texts.
void PlanDataClear(PlanDataRecord& record);
void ClearPlanDataList();
// Takes a stored image of any length: 0 the current layout or a converted older one,
// 1 a newer program's record (used as read), -1 anything else (the record is cleared).
int PlanDataFromImage(PlanDataRecord& record, const uint8_t* data, size_t length);
// A plan's record read from its place: 1 when it is of a newer version, 0 when read or
// converted, -1 when it is missing or unreadable (the record is then the empty one).
int PlanRecordRead(const PlanDataAddress& at, PlanDataRecord& record);
// Reads the record of the current plan; a missing, short or damaged one leaves the
// cleared record. A newer program's record is told (NewVersionDetectedError) and makes
// the field database read-only. Rebinds the title block's revision fields.
void LoadPlanDataList();
// On a fitting or layout plan page: the title block's related plans (the field's circuit
// plan and the place's layout or fitting plan) read from their records, then the page's
// own record; on any other page the related plans are empty.
void StampPlanReferencesRead();
// Writes the record of the current plan: 0 written, 1 not. The record in memory is
// kept whatever the write did; the module data count as changed either way.
int SavePlanDataList();

// The revision list. ChangeMarkNext: 0 with the next free mark in `mark` (4 bytes),
// 1 when none is free.
int ChangeMarkNext(const PlanDataRecord& record, char* mark);
// Appends an entry dated `date`, by `designer`, with boss and controller given: 0 added,
// 1 the list is full (the caller beeps).
int PlanRevisionAppend(PlanDataRecord& record, const char* date, const char* designer,
                       const char* boss, const char* controller);
// Removes entry `index`, moving the later ones up and zeroing the freed ones: 0 removed,
// 1 no such entry.
int PlanRevisionRemove(PlanDataRecord& record, int index);
// The own-names dialog's OK: enabled only when the working copy changed and designer,
// boss, first designer and controller are all given.
bool PlanOwnStampOkAllowed(const PlanOwnStampData& working, const PlanOwnStampData& atStart);
// The own-names dialog's OK: with bit 1 or 2 the names are used (bit 0), else they are
// emptied but for names 5 to 8.
void PlanOwnStampCommit(PlanOwnStampData& data);
// Stops using the own names: bit 0 cleared, the names emptied but for names 5 to 8.
void PlanOwnStampNamesClear(PlanOwnStampData& data);

}  // namespace modulekit
