// What the dBASE list module does while a routine it needs is not built yet.
#pragma once

#include "dbase_file.h"

// The terminal row records read the rail's connection place list, which is not read
// yet: a log line says so and the list keeps its header without records (0 written).
int TerminalDbfRecordsStandIn(DbaseWriter& file);
