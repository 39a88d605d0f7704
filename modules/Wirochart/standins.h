// What the chart module does while the chart parts it needs are not built yet: each
// says so in the generation's log (once per run) and leaves its part of the table empty.
#pragma once


// A new run: each missing part says so again.
void ChartMissingPartsReset();
// The cable table's section of the cables that arrive through a field connection.
void FieldConnectionCablesStandIn();
