// The terminal editor's steps that wait for their work: message 901 and the command ends.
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

int32_t TerminalTextCommandStandIn() { return Tell(); }
int32_t TerminalSeparatorCommandStandIn(int32_t) { return Tell(); }
