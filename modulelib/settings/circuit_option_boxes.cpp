// The circuit diagram settings' small boxes.
#include "settings/circuit_option_boxes.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int kMessageNotYet = 903;
constexpr int kInfoIcon = 64;

INT_PTR NotYet(HWND owner) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kMessageNotYet, nullptr, kInfoIcon, 0);
  return 0;
}

}  // namespace

INT_PTR PotentialSignBoxStandIn(HWND owner) { return NotYet(owner); }
INT_PTR ToolTipModeBoxStandIn(HWND owner) { return NotYet(owner); }
INT_PTR SymbolPartUseBoxStandIn(HWND owner) { return NotYet(owner); }
INT_PTR DeviceTypeChangeModeBoxStandIn(HWND owner) { return NotYet(owner); }
INT_PTR TerminalListEditBoxStandIn(HWND owner) { return NotYet(owner); }
