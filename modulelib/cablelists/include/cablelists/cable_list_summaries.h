// The summaries of the cable list document: the needed cable quantity and the number of
// cable ends per type and construction, walked over the cable catalogues the counted
// cables name (in natural order, then the default catalogue); the same walk without
// output checks the list against the catalogues.
#pragma once

#include <cstdint>

#include "qualified_db.h"

namespace cablelists {

// The two lists of the text, Excel and HTML documents: 1 when the job must stop (any
// other format too).
int CableQuantityListWrite();
int CableEndsListWrite();
// kind 0 the check, 1 the quantities, 2 the cable ends; rows are written only with
// output set. 0 done, 1 stopped or a catalogue step failed.
int CableSummaryByCatalogue(int32_t kind, int32_t output);
// One catalogue's types and constructions against the summary vector: 1 when stopped.
int CableSummaryCatalogueScan(int32_t unit, ManufacturerReference reference, int32_t kind, int32_t output);
void CableSummaryRowWrite(int32_t unit, int32_t type, int32_t construction, double length, int32_t count,
                          int32_t kind, int32_t output);
void CableSummaryCheckRow(int32_t unit, ManufacturerReference reference, int32_t type, int32_t construction);

// The row functions of a module that draws the summaries as tables on its plan pages.
struct CableSummaryPlanRows {
  void (*quantityRow)(const char* type, const char* construction, double length) = nullptr;
  void (*endRow)(const char* type, const char* construction, int32_t count) = nullptr;
};
// The walk of kind 1 or 2 with its rows handed to `rows` in place of the list document;
// with `planOutput` clear the rows are left out. 0 done, 1 stopped or a catalogue step
// failed.
int CableSummaryWalk(int32_t kind, int32_t planOutput, const CableSummaryPlanRows& rows);

}  // namespace cablelists
