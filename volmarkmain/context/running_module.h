// The running module as every feature sees it: its menu command, its library and whether
// its window procedure is chained in front of the shell's. The module start fills it;
// the log, the page tool and the project tree only ask.
#pragma once

#include <cstdint>

#include "volmarkmain.h"
#include "win32.h"

namespace volmark {

struct RunningModule {
  HMODULE module = nullptr;
  EllApplMainProc entry = nullptr;
  int32_t command = 0;
  MainGrafikFunkction mainGrafik = nullptr;
  // The module ran its end (its library stays loaded until the next start).
  bool ended = false;
};
RunningModule& Running();

// `ActiveModuleCommand`: the menu command of the running module, 0 once it ended or went.
int32_t ActiveModuleCommand();
bool ModuleLoaded();
// A loaded module whose window procedure is chained in front of the shell's (one that has
// ended stays loaded until the next start, but no longer holds the project's databases).
bool ModuleRunning();

}  // namespace volmark
