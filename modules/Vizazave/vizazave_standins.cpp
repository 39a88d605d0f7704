// The terminal editor's steps that wait for their work: message 901 and the command ends,
// or the designer told when the page shows a change.
#include "vizazave_standins.h"

#include "frame/module_shell.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

namespace {

int32_t Tell() {
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 901, "", 64, 0);
  EnabledToolBarAll();
  return 0;
}

}  // namespace

// The jumper connection is in the strip's tables; its plug-in bridges are drawn anew by the
// next generation of the strip's pages.
void RedrawPlugBridgeRunStandIn() {
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 7722, "", 64, 0);
}
int32_t TerminalTextCommandStandIn() { return Tell(); }
int32_t TerminalSeparatorCommandStandIn(int32_t) { return Tell(); }
