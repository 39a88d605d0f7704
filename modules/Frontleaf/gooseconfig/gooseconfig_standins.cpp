// The boxes' steps of later work, noted in the system log.
#include "gooseconfig/gooseconfig_standins.h"

#include "cp1250.h"
#include "frame/module_log.h"

void GooseBoxStepStandIn(HWND, const char* step) {
  ModuleSystemLog("GOOSE doboz: ez a lépés ebben a változatban kimarad"_cp.c_str(), step ? step : "");
}
