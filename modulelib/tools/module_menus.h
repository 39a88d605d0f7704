// Test support: the command ids of a module's menu in its resource library.
#pragma once

#include <cstdint>
#include <set>

#include "win32.h"

// Every command id of the menu `name` of `resources`, its sub-menus walked; empty when
// the library has no such menu.
std::set<int32_t> ModuleMenuCommands(HINSTANCE resources, const char* name);
