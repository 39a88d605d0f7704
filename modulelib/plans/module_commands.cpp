// The runner of a page module's command starts.
#include "plans/module_commands.h"

#include "appl_dll_vez_mu.h"
#include "designation.h"
#include "floating_menus.h"
#include "frame/module_globals.h"
#include "point_input.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kCommandStateBit = 2;

}  // namespace

const ModuleCommand* ModuleCommandFind(const ModuleCommand* table, size_t count, int32_t id) {
  for (size_t i = 0; i < count; ++i)
    if (id >= table[i].first && id <= table[i].last) return &table[i];
  return nullptr;
}

void ModuleCommandRun(const ModuleCommand& c, HWND window, int32_t id, LPARAM lParam) {
  using S = ModuleCommandStart;
  using A = ModuleCommandAfter;
  switch (c.start) {
    case S::kNone:
      c.feature(window, id, lParam);
      return;
    case S::kFull:
      DesignationWindowClear(c.clearWithId ? id : 0);
      LastCommand(id);
      DestroyRunningCommand();
      if (c.commandState)
        if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kCommandStateBit;
      if (c.press) PressedToolBar(id);
      c.feature(window, id, lParam);
      if (c.after == A::kEnableAll) EnabledToolBarAll();
      return;
    case S::kPageTool:
      if (c.clearWithId) DesignationWindowClear(id);
      if (!IsPointInputFlag()) LastCommand(id);
      PointInputEndStart(1);
      if (c.press) PressedToolBar(id);
      c.feature(window, id, lParam);
      if (c.after == A::kEnableExact) EnabledToolBarExact(id);
      PointInputEndStart(0);
      return;
  }
}
