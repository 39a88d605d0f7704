// The drawing of a GOOSE bus wire of the cover pages: the line of one published
// attribute with its five texts and the page references of the neighbouring segments,
// from its "Goose-BusWire" record. The cover page editor draws its messages' bus wires
// with it, and the plan analysis redraws the segments whose neighbours it chained anew.
#pragma once

#include "iec/goose_records.h"

namespace modulelib {

// The records of the bus wire at height y from xLeft to xRight written into the current
// record buffer (nothing without `write`).
void GooseBusWireDraw(const GooseBusWireRecord& record, double y, double xRight, double xLeft, bool write);
// The widest texts at the two ends of the bus wire.
void GooseBusWireTextWidths(const GooseBusWireRecord& record, double* leftWidth, double* rightWidth);
// The crosses of a bus wire that leads nowhere, every 10 units between its ends.
void GooseBusWireCrossMarks(double y, double xRight, double xLeft);

}  // namespace modulelib
