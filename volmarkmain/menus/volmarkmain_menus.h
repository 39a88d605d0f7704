// What the other features of the shell ask of the menus: the shell's four menu bars,
// the floating-menu builders of the host, the owner-draw tables and the module grids.
#pragma once

#include <cstdint>

#include "win32.h"

namespace volmark {

// The shell's menu bars, loaded at the start from the resource library.
struct ShellMenuBars {
  HMENU root = nullptr;      // "TarvoWin"
  HMENU volmark = nullptr;   // "TarvoVolmark"
  HMENU sec = nullptr;       // "TarvoVolmarkSec"
  HMENU minSec = nullptr;    // "TarvoVolmarkMinSec"
};
ShellMenuBars& MenuBars();

// The floating-menu builders of the host: the shell's while no module runs, the
// command menu while one runs.
void FloatingMenuHooksInstall();
void ModuleFloatingMenuHooksInstall();
// The shell's floating menu while no module runs, filled into a popup.
int32_t ShellRootFloatingMenu(HMENU popup);

// The owner-draw tables: the host's from the shell's menu bar "TarvoVolmark" (its entry
// 1642 deleted), the shell's bars attached to it, and all tables freed.
void OwnerDrawMenusBuild();
void OwnerDrawMenusFree();

// The module grids, context texts and colour flags of "User.ini".
void ModuleGridsLoad();
void ModuleGridsSave();

}  // namespace volmark
