// The symbol data record of a device's symbol: its defaults, and the record of the
// symbol last loaded, which the placement and the symbol grid read.
#pragma once

#include <cstdint>

#include "stores/symbol_data_record.h"

namespace modulelib {

// The record of a symbol that has none: a 10 x 10 outline with two terminals, top and
// bottom, and its texts beside it; the alignments follow the text attribute settings.
void SymbolDataDefaults(modulekit::SymbolDataRecord& record);
// The symbol data record of the symbol last loaded.
modulekit::SymbolDataRecord& CurrentSymbolData();
// Loads the data record of circuit symbol `number` of the symbol database `unit` into
// CurrentSymbolData: the defaults, overlaid by the record of the symbol's frame when it
// has one (a short record gets its side texts placed beside its outline, as every box
// layout). 1 when the qualified symbol database of a number above 2048 has no valid
// unit, else 0.
int SymbolFrameRecordLoad(int32_t unit, int32_t number);

}  // namespace modulelib
