// The stamp dialog's buttons of later work: each tells the designer that this build does
// not have it (message 9990).
#pragma once

#include "win32.h"

// Buttons 1113 and 1114, the data archive with the configured packer.
void ArchiveDataDlgStandIn(HWND owner);
