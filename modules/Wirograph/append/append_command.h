// The page append command (13762): the source and the pages are chosen, the run starts.
#pragma once

#include <cstdint>

#include "win32.h"

void PageAppendCommand(HWND owner);
// Until the append dialog "PlanPartsAppendBox" is built: the source field is chosen in
// the shared field selection and all its circuit pages are taken, with the matching the
// dialog would show untouched; IDOK to run, IDCANCEL when nothing was chosen or the
// target cannot take what the pages use (a beep).
int32_t PageAppendDialogStandIn(HWND owner);
// Runs the append and shows its outcome; a run in progress is refused with a beep.
void PageAppendStart(HWND owner);
