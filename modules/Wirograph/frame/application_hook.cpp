// The module's application callback over the element requests and the link jump.
#include "frame/application_hook.h"

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "attributes/element_requests.h"
#include "raster/connections/link_jump.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

constexpr int32_t kRightClickBeforeMenu = 12;
constexpr int32_t kMouseOverDrawing = 101;

HostApplicationHook& PreviousApplicationHook() {
  static HostApplicationHook previous = nullptr;
  return previous;
}

int32_t CircuitApplicationHook(int32_t operation, intptr_t a, intptr_t b, intptr_t c) {
  int32_t answer = 0;
  if (CircuitElementRequest(operation, a, b, c, &answer)) return answer;
  if (operation == kRightClickBeforeMenu) {
    if (raster::JumpToLinkTarget(0) == 1) return 1;
  } else if (operation == kMouseOverDrawing) {
    raster::UpdateLinkCursor();
    return 0;
  }
  HostApplicationHook previous = PreviousApplicationHook();
  return previous ? previous(operation, a, b, c) : 0;
}

}  // namespace

void CircuitApplicationHookInstall(bool install) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  if (install) {
    if (host->ApplicationHook == CircuitApplicationHook) return;
    PreviousApplicationHook() = host->ApplicationHook;
    host->ApplicationHook = CircuitApplicationHook;
    return;
  }
  if (host->ApplicationHook == CircuitApplicationHook) host->ApplicationHook = PreviousApplicationHook();
  PreviousApplicationHook() = nullptr;
}
