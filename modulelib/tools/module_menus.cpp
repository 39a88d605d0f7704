// Test support: the command ids of a module's menus.
#include "module_menus.h"

#include "cp1250.h"
#include "platform_paths.h"
#include "win32_file.h"
#include "win32_ini.h"
#include "win32_user.h"

namespace {

template <class Add>
void MenuWalk(HMENU menu, const Add& add) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      MenuWalk(sub, add);
    } else if (const UINT id = GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1)) {
      char text[256] = "";
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      add(static_cast<int32_t>(id), text);
    }
  }
}

BOOL CALLBACK MenuNameAdd(HMODULE, LPCSTR, LPSTR name, LONG_PTR context) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(context);
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  names->push_back(value <= 0xFFFF ? "#" + std::to_string(value) : std::string(name));
  return TRUE;
}

}  // namespace

std::set<int32_t> ModuleMenuCommands(HINSTANCE resources, const char* name) {
  std::set<int32_t> ids;
  HMENU menu = LoadMenuA(resources, name);
  if (!menu) return ids;
  MenuWalk(menu, [&](int32_t id, const char*) { ids.insert(id); });
  DestroyMenu(menu);
  return ids;
}

std::vector<ModuleMenuEntry> ModuleMenuEntries(HINSTANCE resources) {
  std::vector<std::string> names;
  EnumResourceNamesA(resources, RT_MENU, MenuNameAdd, reinterpret_cast<LONG_PTR>(&names));
  std::vector<ModuleMenuEntry> entries;
  for (const std::string& name : names) {
    HMENU menu = name[0] == '#' ? LoadMenuA(resources, MAKEINTRESOURCEA(std::stoi(name.substr(1))))
                                : LoadMenuA(resources, name.c_str());
    if (!menu) continue;
    MenuWalk(menu, [&](int32_t id, const char* text) { entries.push_back({name, id, cp1250::ToUtf8(text)}); });
    DestroyMenu(menu);
  }
  return entries;
}

std::vector<std::string> ModuleCommandsNotReached(const char* library, std::span<const int32_t> toolbar,
                                                  bool (*reaches)(int32_t id)) {
  char windows[4096];
  HINSTANCE resources = PlatformWindowsPath(library, windows, sizeof windows) > 0 ? LoadLibraryA(windows) : nullptr;
  if (!resources) return {std::string("no resource library ") + library};
  const std::vector<ModuleMenuEntry> entries = ModuleMenuEntries(resources);
  FreeLibrary(resources);
  if (entries.empty()) return {std::string("no menu in ") + library};
  std::vector<std::string> refused;
  for (const ModuleMenuEntry& e : entries)
    if (!reaches(e.id)) refused.push_back(e.menu + " " + std::to_string(e.id) + " " + e.text);
  for (int32_t id : toolbar)
    if (id != 0 && !reaches(id)) refused.push_back("toolbar " + std::to_string(id));
  return refused;
}

std::vector<std::string> ToolbarButtonsWithoutTip(std::span<const int32_t> toolbar) {
  char windows[4096];
  if (PlatformWindowsPath(VOLMARK_TOOLTIPS, windows, sizeof windows) == 0 ||
      GetFileAttributesA(windows) == INVALID_FILE_ATTRIBUTES)
    return {std::string("no tooltip file ") + VOLMARK_TOOLTIPS};
  std::vector<std::string> missing;
  for (int32_t id : toolbar) {
    if (id == 0) continue;
    char text[256] = "";
    GetPrivateProfileStringA("ToolTip", std::to_string(id).c_str(), "", text, sizeof text, windows);
    if (!text[0]) missing.push_back("toolbar " + std::to_string(id));
  }
  return missing;
}
