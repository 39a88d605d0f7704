// The module's commands of later work: each tells that it is not in this build.
#pragma once

#include "win32.h"

// Command 13761, the field's attached documents.
void AttachedDocumentsCommandStandIn(HWND owner);
