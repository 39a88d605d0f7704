// The list of signs that already exist ("PotencialSignSearch"), opened from the sign
// dialog: the signs of the edited sign's equipotential, or those named like it. The
// chosen one becomes the jump target.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace potnumbering {

ListControlDesc& ExistingSignListRecord();
// Runs the list for the edited sign under `button`, in listing mode 0 or 512; 1 with a
// chosen sign in the jump target, else 0 (the target cleared).
int32_t ExistingSignListRun(HWND owner, HWND button, int32_t mode);
INT_PTR CALLBACK ExistingSignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The listing mode the list runs in: the equipotential's signs when the sign has none.
int32_t ExistingSignListMode(int32_t requested, int32_t equalId);
// A new current row: the jump target from its sign and OK enabled, or both cleared.
void ExistingSignRowSelect(HWND dialog, intptr_t index);

}  // namespace potnumbering
