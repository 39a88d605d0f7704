// The outside catalogue libraries the cable dialogs borrow for one choice (Catpicker for
// cable types, Catstore for optical connectors): loaded by path from the installation's
// module folder and started, each missing piece told with message 11.
#pragma once

#include "win32.h"

namespace circuit {

// The started library, or null after what was missing was told (or the library itself
// refused to start). The caller frees it.
HMODULE CatalogueLibraryOpen(HWND owner, const char* fileName, const char* shownName);
// The entry point, or null after "Proc: <name>" was told.
FARPROC CatalogueLibraryProc(HWND owner, HMODULE library, const char* name);

}  // namespace circuit
