// The messages every page module's window procedure answers alike.
#include "moduleframe/page_module_messages.h"

#include "appl_dll_vez_mu.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "moduleframe/module_data.h"
#include "plans/page_lock.h"
#include "volmarkmain.h"
#include "moduleframe/page_module_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr WPARAM kModuleStartFirst = 32100, kModuleStartLast = 32120;
constexpr int32_t kHelpCommand = IDM_MODULE_HELP, kLogViewerJump = 2051;

bool DifferenceCommandId(int32_t id) { return id == 1101 || id == 8008 || (id >= 32701 && id <= 32704); }

void ModuleEnd() {
  ModuleShutdown();
  ModuleClose();
}

}  // namespace

bool ModuleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const ModuleMessageProcs& procs,
                         LRESULT* result) {
  const ApplDllVezMu* host = ModuleHost();
  *result = 0;
  switch (message) {
    case WM_KEYDOWN:
      if (wParam != VK_F1) return false;
      if (procs.help) procs.help();
      return true;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) return false;
      ModuleEnd();
      return true;
    case WM_INITMENUPOPUP: {
      HMENU bar = host ? GetMenu(host->MainWindowHandle) : nullptr;
      if (CheckMenuItems(bar, ModuleMenu(), reinterpret_cast<HMENU>(wParam), static_cast<int32_t>(LOWORD(lParam))) &&
          procs.menuStates)
        procs.menuStates(window);
      return true;
    }
    case WM_COMMAND: {
      const int32_t id = static_cast<int32_t>(LOWORD(wParam));
      if (HideProjectTreePages(id)) {
        *result = 1;
        return true;
      }
      // A module start of the shell (the whole word in its range, so an id with a
      // notification code is none): the running module's own start, by its low word, is
      // consumed, another one ends it.
      if (wParam >= kModuleStartFirst && wParam <= kModuleStartLast) {
        if (!host || id != host->ApplFunctionId) ModuleEnd();
        return true;
      }
      if (id == kHelpCommand) {
        if (procs.help) procs.help();
        return true;
      }
      if (id == kLogViewerJump) {
        LogViewerJump(static_cast<int>(lParam));
        *result = 1;
        return true;
      }
      // A difference command the display does not take goes to the previous procedure.
      if (DifferenceCommandId(id)) return DifferenceCommand(id) == 0;
      return false;
    }
    default: return false;
  }
}

bool ModuleCommonCommand(int32_t id) { return id == kHelpCommand || id == kLogViewerJump || DifferenceCommandId(id); }

}  // namespace modulelib
