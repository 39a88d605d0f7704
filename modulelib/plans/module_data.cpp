// Module data open and close: the project open of the data stores with this library's
// plan pages in its services, so that the module's pages load and store their files.
#include "plans/module_data.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_entry.h"
#include "plans/plan_pages.h"
#include "stores/project_open.h"

namespace {

// Cleared while a module's data are open.
constexpr int32_t kOptionNoModuleData = 2;

}  // namespace

int ModuleDataOpen() {
  PlanPagesInstall();
  if (ProjectOpen() != 0) return 1;
  if (ApplDllVezMu* host = ModuleHost()) host->ModuleOptionBits &= ~kOptionNoModuleData;
  return 0;
}

void ModuleDataClose() {
  if (ApplDllVezMu* host = ModuleHost()) host->ModuleOptionBits |= kOptionNoModuleData;
  ProjectClose();
}
