// The fitting module's own openers of shared settings and of the page print: the compare
// (break-down) project chosen from the projects folder with the module's last choice
// kept, the plan nature box working on the record without its last byte, and the page
// print module in its two modes.
#pragma once

#include "win32.h"

namespace fittingplans {

// The compare project picker "SetBreakDownProjectBox" started at the module's last
// choice; the dialog result (non-zero = OK). The open project stays as it was.
INT_PTR BreakDownProjectChoose(HWND owner);
// The module's last confirmed choice (empty before the first).
const char* BreakDownProjectChosen();

// The plan nature box "SetPlanNatureBox" of the fitting module.
INT_PTR CALLBACK PlanNatureSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The box's controls from its working copy: the mode, its buttons, its compare project,
// and OK while the project is writable and the copy differs from the record in force.
void PlanNatureSettingsShow(HWND dialog);
// Opens the box over `owner`; its result (1 = OK).
INT_PTR PlanNatureSettingsOpen(HWND owner);

// The page print module run in mode 0 (13801) or 1 (1010), for the module's print commands.
void PagePrintMode0();
void PagePrintMode1();

}  // namespace fittingplans
