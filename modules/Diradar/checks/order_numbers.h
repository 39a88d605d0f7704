// The order numbers of a field's terminal types and bus wires: their lists written to
// the analysis log, and the repairs that make them unique and close their gaps (the
// bus wires within each group). The repairs write the field's record when they change it.
#pragma once

#include <cstdint>

void ReportTerminalTypeOrder(int32_t headingId);
void ReportBusWireOrder(int32_t headingId);
void TerminalTypeOrderRepair();
void BusWireOrderRepair();
