// Commands of the fitting module that wait for their dialogs: message 901.
#include "vizazave_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

void Tell(HWND owner) { VolmarkBoxQuestion(owner ? owner : ModuleMainWindow(), ModuleResourceInstance(), 901, "", 64, 0); }

}  // namespace

void TerminalEditorStartStandIn(HWND owner) { Tell(owner); }
