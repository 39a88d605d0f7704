// The register's dialogs of later work: each tells that it is not in this build.
#pragma once

#include "win32.h"

// The register settings sheet "GeneralasBeallitBox"; the settings stay as they are.
void RegisterSettingsSheetStandIn(HWND owner);
