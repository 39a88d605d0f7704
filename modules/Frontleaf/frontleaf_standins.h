// What the cover page module calls of work that is not built yet: the commands of the
// cover page's element palette and tables, the Planwise element commands, the copy
// areas, the function wires and the operation-connection table, the GOOSE commands, the
// logic editor and the link navigation (each tells the user that this build does not have
// it); the tool-bar and menu states of the palette (built here from what the palette's
// states are); the element hooks of the palette, left to the shell; and the settings and
// caches of those features, whose steps are noted in the system log as left out
// (cmake/standin_register.txt names what each waits for).
#pragma once

#include <cstdint>

#include "win32.h"

// A command of a feature this build of the module does not have: the module's message
// 901, and the command ends.
void CoverFeatureCommandStandIn(int32_t command);
// A start or end step of a feature that is not built: noted in the system log.
void CoverFeatureStepStandIn(const char* step);
// The palette's buttons and the Planwise buttons disabled while the host has no main
// graphic function (the Planwise ones through PlanwiseToolBarStates while Planwise on).
void CoverToolBarStatesStandIn();
// The module menu's entries greyed while the host has no main graphic function, the
// Planwise entries while Planwise is off.
void CoverMenuStatesStandIn(HWND window);
// The element double-click, event and floating-menu hooks of the palette: without the
// palette the shell's own stay in the host record, so that the elements of a cover page
// behave as those of any drawing; the step is noted in the system log.
void CoverElementHooksStandIn();
// The cover page's after-redraw hook: without the palette's page tools, the link
// markers of the current page alone.
void CoverPageAfterRedrawStandIn();
