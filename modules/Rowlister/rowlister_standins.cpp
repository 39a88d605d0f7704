// The module's stand-ins.
#include "rowlister_standins.h"

#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0); }

}  // namespace

void DatabaseListsDialogStandIn(HWND owner) { Tell(owner); }

void GraphicViewDialogStandIn(HWND owner) { Tell(owner); }

void ListPagePrintCommandStandIn(HWND owner) { Tell(owner); }

void TextViewDialogStandIn(HWND owner) { Tell(owner); }

void PageShellStandIn(HWND owner) { Tell(owner); }

DataSourceSwitches DataHandleSettingsReadStandIn() {
  ModuleSystemLog("Data source choice not available, the workplace database is listed", "DataHandleSettingsRead");
  return {};
}

int DataHandlePermissionStandIn(int sourceKind) { return sourceKind == 0 || sourceKind == 2 ? 1 : 0; }

int ManufacturerChoiceLoadStandIn() {
  ModuleSystemLog("Manufacturer choice not available, the workplace database is listed", "ManufacturerChoiceLoad");
  return 0;
}

void SymbolTableSelectStandIn(int) {}
