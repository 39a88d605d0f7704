// The station-bus module's forms of the page and technical plan routines: the page
// insert, exchange and delete of the page list, after which the recorded communication
// plan page and the "KOM" positions of the communication devices follow the pages; the
// plan list dialog, after which the communication wires' usage marks are made again for
// another plan; the plan copy from another project, which leaves the module's field
// titles as it found them; and the copy's source project, whose data folder follows the
// project open.
#pragma once

#include "plans/page_moves.h"
#include "win32.h"

// The page list's insert, exchange and delete with the module's page hooks and no other:
// 1 when pages moved, 0 when cancelled or refused.
int PageInsertRun(HWND owner);
int PageExchangeRun(HWND owner);
int PageDeleteRun(HWND owner);
// The hooks those three run: pages inserted, pages exchanged, page deleted and the
// positions of a moved page renumbered.
modulelib::PageMoveHooks BaylogicPageHooks();
// Command 13012: the plan list dialog "VuderavDialogBox" of the field's technical plans.
void TechnicalPlanDialogRun(HWND mainWindow);
// The plan list's copy from another project ("PlanCopyBox"): the field title table that
// was current before the run is put back on every way out. 1 when pages were copied.
int PlanCopyFromProjectRun(HWND dialog);
// Opens the project named as current project as the source of a plan copy: 0 open, 1
// without a name (or of an unknown version), else the database error.
int SourceProjectOpen(HWND owner);
// The module's forms in the plan copy of the module library while the module runs.
void BaylogicPlanCopyFormsInstall(bool install);
// The module's page routines in the page list while the module runs.
void BaylogicPageMovesInstall(bool install);
