// A plug-in for the module tests: its counter starts at zero at every load, so a test
// can tell a real unload from a library that stayed in memory.
#include "win32_base.h"

// An exported inline variable is what GCC would mark STB_GNU_UNIQUE, a binding that
// pins a library in memory for good; deliverables are built so that it does not.
__attribute__((visibility("default"))) inline int g_probeCalls = 0;

// The number of calls since this copy of the library was loaded.
TARVO_EXPORT int ModuleProbeCount(void) {
  SetLastError(ERROR_SUCCESS);  // a call into the platform, as every plug-in makes
  return ++g_probeCalls;
}
