// The order numbers of a field's terminal types and bus wires: their lists written to
// the analysis log, and the repairs that make them unique and close their gaps (the
// bus wires within each group). The repairs write the field's record when they change it.
#pragma once

#include <cstdint>

void ReportTerminalTypeOrder(int32_t headingId);
void ReportBusWireOrder(int32_t headingId);
void TerminalTypeOrderRepair();
void BusWireOrderRepair();

// The order checks: 1 when the field's terminal type (bus wire) order numbers repeat or
// pass the count in use, else 0.
int32_t TerminalListColumnOrderCheck();
int32_t FieldSequenceNumbersCheck();
// After the finding: the list logged, repaired and logged again.
void OrderNumbersReportRepair(bool busWires);
