// A material's element in the open material catalogue (unit 10) by its material number,
// and the release of the symbol index buffer.
#pragma once

#include <cstdint>

#include "win32.h"

namespace materialsedit {

// 0 found (element set), 1 not found (element 0). A given element above 0 whose
// material number still matches is kept without the index; else the module's material
// number index is searched. The catalogue is neither opened nor closed here.
int MaterialFindByName(const char* number, int32_t* element);

// The symbol index and its release (`SymbolIndexFree`) are the terminal catalogue's
// (modulelib/terminalcatalogue), one for every library a deliverable compiles in.

}  // namespace materialsedit
