// The designation dialogs of a device and the device list views.
#include "plans/device_designation_dialogs.h"

#include "cp1250.h"
#include "frame/module_log.h"
#include "win32_user.h"

// Not built yet: the user hears it and the device stays as it is.
void EditDeviceDesignationBox(HWND) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog("Készülék jelölésének szerkesztése nem érhető el"_cp.c_str(), "A készülék jelölése változatlan."_cp.c_str());
}
