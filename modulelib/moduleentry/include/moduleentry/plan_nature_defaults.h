// The defaults of the plan-nature record: how the break-down and construction plans
// mark what changes (colours, widths, fills, distances, the plan kinds and their layers)
// and which realization documents and marks are on.
#pragma once

#include "plan_nature.h"

namespace modulelib {

// The whole record cleared and given its defaults; the layers take the graphic base's
// drawing layer text and, for fitting plans, the shell's fitting layer text. The
// realization block is left cleared.
void PlanNatureDefaultsSet(PlanNatureRecord& record);
// The realization block cleared, with the circuit, disposition and fitting plans, the
// first five mark deletions, the cost codes, the fixed marks, the data and the deletion
// switched on.
void RealizationDefaultsSet(PlanNatureRealization& block);

}  // namespace modulelib
