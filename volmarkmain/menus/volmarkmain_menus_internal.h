// The units of menus/ to each other: the page bar's buttons, the command texts of the
// floating menus and the owner-draw tables.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "volmarkmain_menus.h"

namespace volmark {

// The page bar's buttons on the toolbar from the page flags (a non-zero flag greys all
// four while the running command prohibits page operations).
void PageBarsToolbarSync(int32_t flag);
// The command texts of the floating menus, loaded once.
void CommandMenuTextsLoad();
// The current owner-draw table (-1: none), and an entry of it by id.
int32_t CurrentMenuTable();
const MenuEntry* CurrentMenuEntry(int32_t id);
bool OwnerDrawMenusOn();
void HostMenuTableBuild(HMENU bar);
void HostMenuTableFree();

}  // namespace volmark
