// The realization run behind "PlanNature_M": for every selected field in use the plan
// kinds of the realization block are walked, their plan-nature and marker signs deleted
// page by page, the change entries, plan codes and nature texts written into their plan
// data lists, and the cost codes to existing and the fixing passes run over the field's
// databases and circuit pages.
#pragma once

#include <cstdint>

#include "plan_nature.h"
#include "win32.h"

struct MarkerState;
namespace modulekit {
struct PlanDataRecord;
}  // namespace modulekit

// The groups of a run after the block was repaired for it: a group is active when its
// switch is on and the run is of every group or of that one alone.
struct RealizationGroups {
  bool signs = false, costCodes = false, fixed = false, data = false;
  int Count() const { return signs + costCodes + fixed + data; }
  bool Any() const { return Count() > 0; }
};
// Repairs the working block for run mode `mode` (1 every group, 2-5 one group) as the
// run does before its first field, and gives the groups that stay active.
RealizationGroups RealizationOptionsRepair(PlanNatureRealization& block, int32_t mode);

// The run of what the realization box ended with, in its progress dialog; 0 when another
// run is going.
int32_t RunRealizationPlan(int32_t mode);
DWORD WINAPI RealizationPlanWorker(LPVOID);
// 0 every field done, 1 stopped (cancelled, or a field that could not be opened).
int RealizationFieldLoop();
void RealizationFieldPlansRun();
// The signs of every page of the current page set; `planDataToLoad` is the field pass's
// flag of the plan data list still to be read.
void RealizationSignDeletePages(bool& planDataToLoad);
// The signs of the loaded page: true when some went or the page's marker context changed.
bool RealizationPageSignsDelete();
// The title block data of the current page set's plan data list.
void RealizationDataStampsApply(bool& planDataToLoad);
// A message of the data stamps with the lines that say where it arose.
void RealizationStampErrorHeader(int32_t messageId);

// What becomes of a sign record of graphic type `graphic` on a page: deleted, kept with
// the bit it sets in the page's sign word, or neither (not a sign, or a marker the run
// does not count). `activeMarker` is the marker state's active index.
struct RealizationSignVerdict {
  bool sign = false;
  bool remove = false;
  int bit = -1;
};
RealizationSignVerdict RealizationSignClassify(const PlanNatureRealization& block, int32_t graphic,
                                               int32_t activeMarker);

// The change entry, the deletion, the plan code and the nature text of the block on one
// plan data record; `designer` is the user's name. Gives the message the entry raised
// (807 its given sign is used by another entry, 808 no free sign or the list is full), 0
// for none; the code and nature text are written whatever it is.
int32_t RealizationDataOnRecord(modulekit::PlanDataRecord& record, const PlanNatureRealization& block, const char* designer);

// The marker list entry switch takes effect only with every plan kind of the whole
// project: signs deleted, hand signs and markers on, and all places.
bool RealizationMarkerListAllowed(const PlanNatureRealization& block);
// The marker list of the field as the block clears it: every marker, or only the active
// one with the orders of those after it closed up. Gives false when nothing was to clear.
bool RealizationMarkerListClear(MarkerState& state, const PlanNatureRealization& block);
