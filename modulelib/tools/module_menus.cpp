// Test support: the command ids of a module's menu.
#include "module_menus.h"

#include "win32_user.h"

namespace {

void MenuCommandsAdd(HMENU menu, std::set<int32_t>& ids) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      MenuCommandsAdd(sub, ids);
    } else if (const UINT id = GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1)) {
      ids.insert(static_cast<int32_t>(id));
    }
  }
}

}  // namespace

std::set<int32_t> ModuleMenuCommands(HINSTANCE resources, const char* name) {
  std::set<int32_t> ids;
  HMENU menu = LoadMenuA(resources, name);
  if (!menu) return ids;
  MenuCommandsAdd(menu, ids);
  DestroyMenu(menu);
  return ids;
}
