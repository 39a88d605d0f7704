// The running module (running_module.h).
#include "running_module.h"

#include "shell_context.h"

namespace volmark {

RunningModule& Running() {
  static RunningModule running;
  return running;
}

int32_t ActiveModuleCommand() { return Running().command; }
bool ModuleLoaded() { return Running().module != nullptr; }

bool ModuleRunning() {
  const ApplDllVezMu* host = ShellHost();
  return ModuleLoaded() && host && host->ChainedModuleCount > 0;
}

}  // namespace volmark
