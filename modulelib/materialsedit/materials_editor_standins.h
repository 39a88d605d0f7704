// What the materials list's dialogs call of dialogs that are not built yet: the dialog of
// the materials assigned to a mounting place and the place lists'
// generation. Each tells the user that this build does not
// have it (the module's message 9990).
#pragma once

#include "win32.h"

void PlaceMaterialsDialogStandIn(HWND dialog);

// The place lists' generation from a field's drawings: message 9990; the generation adds it to the job's error list and stops the walk.
int FieldPlaceListsGenerateStandIn();

// The materials tables drawn on plan pages in place of the list (the plan settings' table
// form): message 9990 in the run's error list; nothing is drawn.
int DrawMaterialTablesOnPagesStandIn();
