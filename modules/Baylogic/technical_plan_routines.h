// The station-bus module's forms of the technical plan routines: the plan list dialog,
// after which the communication wires' usage marks are made again for another plan, and
// the source project of a plan copy, whose data folder follows the project open.
#pragma once

#include "win32.h"

// Command 13012: the plan list dialog "VuderavDialogBox" of the field's technical plans.
void TechnicalPlanDialogRun(HWND mainWindow);
// Opens the project named as current project as the source of a plan copy: 0 open, 1
// without a name (or of an unknown version), else the database error.
int SourceProjectOpen(HWND owner);
// The module's forms in the plan copy of the module library while the module runs.
void BaylogicPlanCopyFormsInstall(bool install);
// The page moves of the module library (insert, exchange, delete of the field's pages)
// with what the module keeps per page: the recorded communication plan page and the
// "KOM" positions of the communication devices follow the pages, and a deleted plan
// page takes its devices out of the project.
void BaylogicPageMovesInstall(bool install);
