// What the shell still does on threads of its own, as the host asks through the base:
// the start thread and the project tree's load. Both change the shell's windows from
// outside the window thread's queue, so an empty queue alone does not mean the system
// settled.
#include "project_tree_state.h"
#include "volmark_internal.h"
#include "volmarkmain_background.h"

using namespace volmark;

TARVO_EXPORT int32_t SubSystemBackgroundWork(void) {
  HANDLE start = G().startThread;
  if (start && WaitForSingleObject(start, 0) == WAIT_TIMEOUT) return 1;
  return ProjectTreeLoadPending() ? 1 : 0;
}
