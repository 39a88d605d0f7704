// The dBASE wire list of a place: its potential list as a dBASE III table in the
// field's folder (or the designer's own file), in one of two table layouts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fittingplans {

// Writes the file for the current place when the choice asks for it (110, or 100 with
// the list switched on) and the potential list holds any entry; the result carries no
// meaning for the caller.
int32_t ExportWireListDbase();

}  // namespace fittingplans
