// The host's records for the module's commands.
#include "base/single_line_host.h"

#include "base_state.h"
#include "frame/module_shell.h"

using namespace modulekit;

BaseState* SingleLineBaseState() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseStateRecord : nullptr;
}
