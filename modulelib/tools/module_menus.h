// Test support: the command ids of a module's menus in its resource library.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "win32.h"

// Every command id of the menu `name` of `resources`, its sub-menus walked; empty when
// the library has no such menu.
std::set<int32_t> ModuleMenuCommands(HINSTANCE resources, const char* name);

// One command entry of a menu: the menu's name, the entry's id and its text in UTF-8.
struct ModuleMenuEntry {
  std::string menu;
  int32_t id = 0;
  std::string text;
};
// Every command entry of every menu of `resources`, in the script's order.
std::vector<ModuleMenuEntry> ModuleMenuEntries(HINSTANCE resources);

// The entries of the menus of the resource library at the Linux path `library` and the
// buttons of `toolbar` (0 a separator) for which `reaches` is false, one line each
// ("AramMenu 10041 Sorkapocs&lista..."): what the designer would choose and find
// refused. A library that does not load, or holds no menu, is one line too.
std::vector<std::string> ModuleCommandsNotReached(const char* library, std::span<const int32_t> toolbar,
                                                  bool (*reaches)(int32_t id));

// The buttons of `toolbar` (0 a separator) that the electrical shell's tooltip file gives
// no text, one line each ("toolbar 14610"): a button whose tooltip stays empty. A file
// that does not open is one line too.
std::vector<std::string> ToolbarButtonsWithoutTip(std::span<const int32_t> toolbar);
