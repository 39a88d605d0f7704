// The module's stand-ins: each tells the user that the feature is not in this build, or
// answers "none" where only a utility mode asks.
#include "monoline_standins.h"

#include <cstring>

#include "ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "utility_data_windows.h"
#include "volmarkmain.h"

const char* VoltageCurrentTextStandIn(int32_t) { return ""; }
bool PeloEmptyDesignationStandIn() { return false; }


