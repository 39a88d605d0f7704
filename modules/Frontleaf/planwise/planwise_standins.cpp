// The Planwise element dialogs' steps of later work.
#include "planwise/planwise_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

void NotAvailable(HWND owner) {
  constexpr int32_t kNotAvailable = 901, kInformationIcon = 64;
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotAvailable, "", kInformationIcon, 0);
}

}  // namespace

int32_t FunctionCatalogueStandIn(HWND owner, int32_t, FunctionChoice* choice) {
  if (choice) choice->count = 0;
  NotAvailable(owner);
  return 0;
}

bool FunctionSortStandIn(HWND owner) {
  NotAvailable(owner);
  return false;
}

void LogicalDeviceBoxesStandIn(HWND owner) { NotAvailable(owner); }
