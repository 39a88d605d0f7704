// A plug-in for the module tests: its counter starts at zero at every load, so a test
// can tell a real unload from a library that stayed in memory.
#include "win32_base.h"

namespace {
int g_calls = 0;
}

// The number of calls since this copy of the library was loaded.
TARVO_EXPORT int ModuleProbeCount(void) {
  SetLastError(ERROR_SUCCESS);  // a call into the platform, as every plug-in makes
  return ++g_calls;
}
