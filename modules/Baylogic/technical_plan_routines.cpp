// The station-bus module's forms of the technical plan routines.
#include "technical_plan_routines.h"

#include "baylogic_frame.h"
#include "devices/communication_devices.h"
#include "ell.h"
#include "frame/module_globals.h"
#include "plans/page_moves.h"
#include "plans/plan_copy.h"
#include "plans/technical_plans.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"

void TechnicalPlanDialogRun(HWND mainWindow) {
  const int16_t plan = CurrentFieldState().subNumber;
  TechnicalPlanListOpen(mainWindow);
  // The usage marks belong to the pages of the plan they were made on.
  if (CurrentFieldState().subNumber != plan) BaylogicModule().selection = CommunicationSelection{};
}

int SourceProjectOpen(HWND owner) {
  const int opened = CopySourceProjectOpen(owner);
  if (opened != 0) return opened;
  const Ell* ell = ModuleEll();
  ProjectDataDirectorySet(ell ? ell->SingleLineProjectKind : 0);
  return 0;
}

void BaylogicPlanCopyFormsInstall(bool install) { PlanCopyServices().sourceOpen = install ? SourceProjectOpen : nullptr; }

namespace {

void PagesInserted(int first, int count) { CommunicationPagesInserted(first, count); }
void PagesExchanged(int page, int target) { CommunicationPagesExchanged(page, target); }
void PageDeleted(int page) { CommunicationPageDeleted(page); }
// A moved page, loaded and about to be stored as `page`: its devices' positions carry it.
void PageMovedTo(int page) { CommunicationPositionsRenumber(page); }

}  // namespace

void BaylogicPageMovesInstall(bool install) {
  PageMoveHooks& moves = PageMoveModuleHooks();
  if (install) {
    moves.renumberForInsert = PagesInserted;
    moves.renumberForSwap = PagesExchanged;
    moves.renumberForDelete = PageDeleted;
    moves.elementsPageSet = PageMovedTo;
    return;
  }
  if (moves.renumberForInsert == PagesInserted) moves.renumberForInsert = nullptr;
  if (moves.renumberForSwap == PagesExchanged) moves.renumberForSwap = nullptr;
  if (moves.renumberForDelete == PageDeleted) moves.renumberForDelete = nullptr;
  if (moves.elementsPageSet == PageMovedTo) moves.elementsPageSet = nullptr;
}
