// Plan copy between projects.
#include "plans/plan_copy.h"

#include "frame/module_log.h"

// Stand-in until the plan copy is built: nothing is copied, the user hears it and the
// system log says why.
int PlanCopyOpen(HWND) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog("Plan copy not available", "no plan or page was copied");
  return 0;
}
