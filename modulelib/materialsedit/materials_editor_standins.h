// What the materials list's dialogs call of routines that are not built yet: the table
// form of the plan pages. It tells the user that this build does not have it (the
// module's message 9990).
#pragma once

#include "win32.h"

// The materials tables drawn on plan pages in place of the list (the plan settings' table
// form): message 9990 in the run's error list; nothing is drawn.
int DrawMaterialTablesOnPagesStandIn();
