// The boxes' steps of later work, noted in the system log.
#include "gooseconfig/gooseconfig_standins.h"

#include "cp1250.h"
#include "frame/module_log.h"

int32_t IedLibraryApplyToDeviceStandIn(HWND) {
  ModuleSystemLog("IED könyvtár: a készülékre alkalmazás ebben a változatban kimarad"_cp.c_str(), "");
  return 1;
}

void IecDeviceLoadOneStandIn(HWND, int32_t) {
  ModuleSystemLog("IED könyvtár: a készülék betöltése ebben a változatban kimarad"_cp.c_str(), "");
}

void DeviceSubtreeFillStandIn(HWND, int32_t) {
  ModuleSystemLog("IED könyvtár: a készülék fájának újratöltése ebben a változatban kimarad"_cp.c_str(), "");
}
