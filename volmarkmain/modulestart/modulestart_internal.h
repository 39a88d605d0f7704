// The units of modulestart/ to each other: the start by a menu command, the check
// marks, the command filter.
#pragma once

#include <cstdint>

#include "context/running_module.h"
#include "modulestart.h"
#include "volmarkmain.h"
#include "win32.h"

namespace volmark {

void LoadModuleByCommand(int32_t commandId);
// Puts or takes the check mark of a module command in the four menus.
void ModuleMenuCheck(int32_t commandId, bool checked);
// The sub-system command filter: 0 the base runs the command, 1 handled or refused.
int32_t CommandFilter(int32_t command, LPARAM lParam);

}  // namespace volmark
