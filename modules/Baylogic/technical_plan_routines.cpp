// The station-bus module's forms of the technical plan routines.
#include "technical_plan_routines.h"

#include "baylogic_frame.h"
#include "ell.h"
#include "frame/module_globals.h"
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
