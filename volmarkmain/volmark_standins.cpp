// The stand-ins of volmark_standins.h: what the shell does while each service is absent.
#include "volmark_standins.h"

#include <cstring>

#include "message_box.h"
#include "volmark_internal.h"

namespace volmark {

// Without the project tree there is nothing to open at start, to close or to tell.
void ProjectTreeStartStep() {}
void ProjectTreeClose() {}
void ProjectTreeModuleNotify(int32_t) {}
// The tree's commands are refused with a beep: the tree cannot be shown.
int32_t ProjectTreeCommand(int32_t commandId) {
  if (commandId < 8802 || commandId > 8804) return 0;
  MessageBeep(MB_OK);
  return 1;
}

// Without the page tool window the page strip stays hidden.
void PageToolWindowHook(int32_t, void*) {}

// The base's floating menus serve.
void FloatingMenuHooksInstall() {}
void ModuleFloatingMenuHooksInstall() {}
void MadeDesignationMenus() {}
void DesignationWindowClear(int32_t) {}

// No routewise conversation can be open: nothing to report, and a request is refused.
void SendRoutewiseRedy() {}
void RoutewiseRequest(LPARAM) { MessageBeep(MB_OK); }

// The explorer's dialogs do not exist yet: the command is refused with a beep.
void ExplorerSetupBox(HWND) { MessageBeep(MB_OK); }
void ExplorerAparatAtributeBox(HWND) { MessageBeep(MB_OK); }

// Nothing of these is kept yet, so nothing is written or cleared.
void LogViewerClose() {}
void MarkerHooksClear() {}

void NewerDataVersionWarningReset() {}

// The base keeps no difference record yet: there is no field to fill.
void DifferenceUserNameSet(const char*) {}

void BoxAbout(HWND owner, const char* title, const char* version) {
  BaseMessageBox(owner, version, title, 0x40);
}

}  // namespace volmark
