// The station-bus module's forms of the page and technical plan routines.
#include "technical_plan_routines.h"

#include <new>

#include "baylogic_frame.h"
#include "baydevices/communication_devices.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "plans/plan_copy.h"
#include "plans/technical_plans.h"
#include "moduleentry/project_open.h"
#include "baydevices/station_bus_run.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void PagesInserted(int first, int count) { baydevices::CommunicationPagesInserted(first, count); }
void PagesExchanged(int page, int target) { baydevices::CommunicationPagesExchanged(page, target); }
void PageDeleted(int page) { baydevices::CommunicationPageDeleted(page); }
// A moved page, loaded and about to be stored as `page`: its devices' positions carry it.
void PageMovedTo(int page) { baydevices::CommunicationPositionsRenumber(page); }

// The shared move with the module's hooks in place of whatever stood there, given back
// afterwards.
int WithPageHooks(int (*move)(HWND), HWND owner) {
  PageMoveHooks& hooks = PageMoveModuleHooks();
  const PageMoveHooks kept = hooks;
  hooks = BaylogicPageHooks();
  const int result = move(owner);
  hooks = kept;
  return result;
}

}  // namespace

PageMoveHooks BaylogicPageHooks() {
  PageMoveHooks hooks;
  hooks.renumberForInsert = PagesInserted;
  // The exchange is recorded once both pages are stored under their new numbers, so that
  // an exchange that stops part way leaves the record with the pages as they are.
  hooks.renumberForSwap = PagesExchanged;
  hooks.renumberForDelete = PageDeleted;
  hooks.elementsPageSet = PageMovedTo;
  return hooks;
}

int PageInsertRun(HWND owner) { return WithPageHooks(InsertPages, owner); }
int PageExchangeRun(HWND owner) { return WithPageHooks(SwapPages, owner); }
int PageDeleteRun(HWND owner) { return WithPageHooks(DeleteCurrentPage, owner); }

void TechnicalPlanDialogRun(HWND mainWindow) {
  const int16_t plan = CurrentFieldState().subNumber;
  TechnicalPlanListOpen(mainWindow);
  // The usage marks belong to the pages of the plan they were made on.
  if (CurrentFieldState().subNumber != plan) baydevices::StationBusRun().selection = baydevices::CommunicationSelection{};
}

int PlanCopyFromProjectRun(HWND dialog) {
  // The copy reads the source project's titles into the table the module works with.
  const FieldTitleTable kept = ProjectFieldTitles();
  int copied = 0;
  try {
    copied = PlanCopyOpen(dialog);
  } catch (const std::bad_alloc&) {
    MessageBeep(MB_ICONHAND);
    copied = 0;
  }
  ProjectFieldTitles() = kept;
  return copied;
}

int SourceProjectOpen(HWND owner) {
  const int opened = CopySourceProjectOpen(owner);
  if (opened != 0) return opened;
  const Ell* ell = ModuleEll();
  ProjectDataDirectorySet(ell ? ell->SingleLineProjectKind : 0);
  return 0;
}

void BaylogicPlanCopyFormsInstall(bool install) {
  PlanCopyServiceProcs& services = PlanCopyServices();
  services.sourceOpen = install ? SourceProjectOpen : nullptr;
  services.planCopy = install ? PlanCopyFromProjectRun : nullptr;
}

void BaylogicPageMovesInstall(bool install) {
  PageListActions& actions = PageListModuleActions();
  actions = install ? PageListActions{PageInsertRun, PageExchangeRun, PageDeleteRun} : PageListActions{};
}
