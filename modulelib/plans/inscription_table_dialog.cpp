// The inscription table dialog of a device.
#include "plans/inscription_table_dialog.h"

#include "cp1250.h"
#include "frame/module_log.h"
#include "win32_user.h"

// Not built yet: the user hears it and the device stays as it is.
void ApparatTableBox(HWND) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog("Feliratozó táblázat nem érhető el"_cp.c_str(), "A feliratozó táblázat változatlan."_cp.c_str());
}
