// The potential list of a field's fitting plan (settings section "PotencialList"): the
// connections that leave its terminals and device points, collected into a current entry
// that the callers fill field by field, and merged once both ends of a connection were
// seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "fittingplans/potencial_list_entry.h"

namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit

namespace fittingplans {


// The circuit wire list (wire_list.h) collects beside this list: the setters also work
// while only that list collects, and the pass starts mark its passes too.

// The terminal strip being laid out: its rail and the numbering the layout keeps.
constexpr int kStripNumberingTerminals = 1023;
struct StripNumbering {
  int32_t rail = 0;
  int16_t base = 0;
  int16_t offset[kStripNumberingTerminals] = {};
};
StripNumbering& StripNumberingOfLayout();

void PotencialListStart(int32_t switchOn);
void PotencialListDevicePass();
void PotencialListStripPass();
void PotencialListSetFrom(const char* sign, const char* point);
void PotencialListSetFromTerminal(int32_t terminal, uint8_t textMode, uint8_t suffixSwitch, int32_t suffixStep,
                                  const char* terminalText);
void PotencialListClearTo();
void PotencialListSetToField(int32_t field);
void PotencialListSetToPlace(int32_t place);
// The place of an end in another field, by its designation (and rail) as that field's
// page connection record names it.
void PotencialListSetToPlaceText(const char* placeText, const char* railText);
void PotencialListAdd(int32_t prefix, const char* toSign, const char* toPoint, uint8_t wireType, uint8_t state);
// Whether the list collects, and which of its passes a drawing step has run; the passes
// (connection_passes.h) finish the list with those it still lacks.
struct PotencialListPasses {
  bool collecting = false;
  bool devicePassDone = false;
  bool stripPassDone = false;
};
PotencialListPasses PotencialListPassState();
// The collected entries merged and the passes forgotten.
void PotencialListClose();
void PotencialListMerge();
void PotencialListEnd();
// 0 and the entry copied out, 1 for a number outside the list.
int32_t PotencialListEntryGet(int32_t n, PotencialListEntry* out);
int32_t PotencialListCount();
int32_t PotencialListCollecting();
// Switches collecting on or off without touching the entries: the list refilled from a
// place's comparison data is collected, and a caller that wants a target's texts only
// switches it off around them.
void PotencialListCollectingSet(int32_t on);
// Empties the list and appends a copy of each entry; collecting stays as it was.
void PotencialListFill(const std::vector<PotencialListEntry>& entries);
// How the potential list names strip `rail` of a place: by its name; an unnamed strip
// ("?") of a panel place by the rail label and the rail's letter ('A' for rail 1); else
// by nothing. Both ends of a wire to the strip take this, so that the merge pairs them.
std::string PotencialStripSign(const modulekit::PlaceRecord& place, int32_t rail);
// The current entry the setters fill: its source names the circuit wire list's rows too.
const PotencialListEntry& PotencialListCurrentEntry();

// While the plan draws the cables of other fields, the page connection reader writes their
// ends' texts only: the list takes those connections in its own passes.
bool& ForeignCablesDrawnForPlan();

// The table pages of the list after a field's fitting plan (generation job 105, or 100
// with the project settings' connection list switch).
void PotencialListPagesDraw();
void PotencialListLayoutInit(int32_t columnMode);
void PotencialListColumnStart(int32_t columnMode);
// 0 while a step of `depth` stays in the column; 1 otherwise, after moving on to the next
// column or page when `move` is set.
int32_t PotencialListPageBreak(int32_t columnMode, int32_t move, double depth);
double PotencialListRowWidth();
void PotencialListHeaderDraw(int32_t planTextId);
void PotencialListFrameDraw();
void PotencialListRowDraw(int32_t entry, int32_t foreignRow, int32_t* rowCounter);
void PotencialListOffsetPoint(double x, double y, double* ox, double* oy, double along, double across);

}  // namespace fittingplans
