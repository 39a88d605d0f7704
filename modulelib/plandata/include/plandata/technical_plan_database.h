// The plan database of a field's technical plans (plan kind 12): "Vuderav.Dat" in the
// field folder with its plan index and one element per plan, and the tag of generated
// pages. The shell reads the tag for its project tree; the plan list dialog is in
// technical_plans.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include <string>

#include "win32.h"

namespace modulekit {

constexpr int kTechnicalPlanKind = 12;
constexpr int kTechnicalPlanMaximum = 256;
// The shell's technical plan unit: the modules' symbol databases and catalogues keep
// their own units while a technical plan is open.
constexpr int kPlanDatabaseUnit = 14;
constexpr int kPlanAppend = 32000;
constexpr int kPlanDatabaseTagSize = 39;

#pragma pack(push, 1)
struct [[gnu::packed]] TechnicalPlanEntry {
  char drawingNumber[25];
  char drawingCode[25];
  char date[16];
  char planName[73];
  char planKind[73];
  char planType[73];
  int16_t shownPage;
  int16_t pageCount;
};
#pragma pack(pop)
static_assert(sizeof(TechnicalPlanEntry) == 289);
static_assert(offsetof(TechnicalPlanEntry, drawingCode) == 25);
static_assert(offsetof(TechnicalPlanEntry, date) == 50);
static_assert(offsetof(TechnicalPlanEntry, planName) == 66);
static_assert(offsetof(TechnicalPlanEntry, planKind) == 139);
static_assert(offsetof(TechnicalPlanEntry, planType) == 212);
static_assert(offsetof(TechnicalPlanEntry, shownPage) == 285);
static_assert(offsetof(TechnicalPlanEntry, pageCount) == 287);

// The plan database and the plan index of the open field.
struct TechnicalPlanState {
  int databaseOpen = 0;
  int16_t count = 0;
  int16_t numbers[kTechnicalPlanMaximum] = {};
  TechnicalPlanEntry* list = nullptr;   // 257 entries while the dialog runs
  int currentRow = -1;
  int currentPlan = 0;
  int indexChanged = 0;
  int planDeleted = 0;
  int planAdded = 0;
  int switchPrepared = 0;
  int orderChanged = 0;
  int32_t exampleIs = 0;
  int exampleCreated = 0;
  int sortKey = 32101;
  int sortDirection = 32107;
};
TechnicalPlanState& TechnicalPlans();

// 0 open, else the error (the database manager reports its own).
int OpenTechnicalPlanDatabase(HWND owner, int create, int write);
void CloseTechnicalPlanDatabase();
void ReadTechnicalPlanIndex(int create);
void WriteTechnicalPlanIndex();
// The 39-byte tag of generated pages: cleared unless it is "Planwize-V8.50".
int ReadPlanDatabaseTag(int unit, uint8_t* tag39);
// Writes the tag with its text "Planwize-V8.50"; the Segbase result.
int WritePlanDatabaseTag(int unit, const uint8_t* tag39);
// Makes plan `number` the module's current plan: its plan data, page list and pages.
void TechnicalPlanSelect(int number);
// The plan database's path in the field folder with the extension given.
std::string TechnicalPlanDatabasePath(const char* extension);
bool TechnicalPlanElementExists(int level, int element);
// Whether the plan index names the plan.
bool TechnicalPlanInIndex(int number);

}  // namespace modulekit
