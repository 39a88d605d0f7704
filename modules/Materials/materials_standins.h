// What the materials module calls of work that is not built yet: the materials list
// editor (command 13759) and the general materials dialog (command 13760). Each tells the
// user that this build of the module does not have it.
#pragma once

#include "win32.h"

void MaterialsListEditorStandIn(HWND owner);
void MaterialGeneralCommandStandIn(HWND owner);
