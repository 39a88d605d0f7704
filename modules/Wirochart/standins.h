// What the chart module does while the chart parts it needs are not built yet: each
// says so in the generation's log (once per run) and leaves its part of the table empty.
#pragma once

#include "device_tables.h"

// A new run: each missing part says so again.
void ChartMissingPartsReset();
// The cable tables of the current field on its cable-table pages.
void CableTablesStandIn();
