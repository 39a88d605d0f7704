// The project database after OK in a modify dialog: the renamed objects of the element
// and the positions of its columns, in one transaction, with the loaded object tables
// kept in step.
#pragma once

#include <cstdint>

#include "win32.h"

// Kind 2 publisher, 3 input, 4 bus wire (the element callback's kinds). A database error
// is shown over `owner` and ends the update; what was written before it stays. 0 when
// everything was written, 1 after an error.
int32_t GooseModifyDatabaseUpdate(HWND owner, int32_t kind);
