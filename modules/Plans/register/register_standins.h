// The register's dialogs of later work: each tells that it is not in this build.
#pragma once

#include "win32.h"

// The register settings sheet "GeneralasBeallitBox"; the settings stay as they are.
void RegisterSettingsSheetStandIn(HWND owner);
// The volume break dialog "SetRegistryBreakBox"; the breaks stay as they are. 0, as a
// cancelled dialog.
int VolumeBreakDialogStandIn(HWND owner);
