// The SQLite database of a project (<project folder><name>.All\<name>.sqlite) opened into
// a connection slot without creating it.
#pragma once

#include <cstdint>

#include "win32.h"

// The database's VERSIONNUMBER, 0 when it did not open (the slot is then free).
int32_t ProjectSqliteOpen(HWND owner, const char* project, int slot);
