// What the materials list's dialogs call of dialogs that are not built yet: the dialog of
// the materials assigned to a mounting place, the table option boxes and the place lists'
// generation. Each tells the user that this build does not
// have it (the module's message 9990).
#pragma once

#include "win32.h"

void PlaceMaterialsDialogStandIn(HWND dialog);

// The table option boxes of the processing dialog (the common, CSV, Excel and HTML table
// settings) and the place lists' generation from a field's drawings: message 9990; the
// generation adds it to the job's error list and stops the walk.
void TableCommonOptionsDialogStandIn(HWND dialog);
void TableCsvOptionsDialogStandIn(HWND dialog);
void TableExcelOptionsDialogStandIn(HWND dialog);
void TableHtmlOptionsDialogStandIn(HWND dialog);
int FieldPlaceListsGenerateStandIn();

// The materials tables drawn on plan pages in place of the list (the plan settings' table
// form): message 9990 in the run's error list; nothing is drawn.
int DrawMaterialTablesOnPagesStandIn();
