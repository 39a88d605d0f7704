// What the shell still does on threads of its own, as the host asks through the base:
// the start thread and the project tree's load. Both change the shell's windows from
// outside the window thread's queue, so an empty queue alone does not mean the system
// settled.
#include "modulestart/modulestart.h"
#include "projecttree/projecttree.h"
#include "start_internal.h"
#include "volmarkmain_background.h"
#include "volmarkmain.h"

using namespace volmark;

TARVO_EXPORT int32_t SubSystemBackgroundWork(void) {
  HANDLE start = Starting().startThread;
  if (start && WaitForSingleObject(start, 0) == WAIT_TIMEOUT) return 1;
  return ProjectTreeLoadPending() ? 1 : 0;
}
