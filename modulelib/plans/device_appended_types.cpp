// The appended catalogue types of a device and their dialog.
#include "plans/device_appended_types.h"

#include "cp1250.h"
#include "frame/module_log.h"
#include "win32_user.h"

// Not built yet: the user hears it and the device stays as it is.
void AppendTypesBox(HWND) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog("Hozzáfűzött típusok nem érhetők el"_cp.c_str(), "A készülék típusai változatlanok."_cp.c_str());
}
