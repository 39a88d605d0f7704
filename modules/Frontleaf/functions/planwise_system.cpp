// The Planwise system's switch in the host record.
#include "functions/planwise_system.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"

using namespace modulekit;

bool PlanwiseOn() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kPlanwiseOnBit);
}
