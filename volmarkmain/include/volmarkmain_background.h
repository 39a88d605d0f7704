// The electrical shell's background work, for the host through the graphic base:
// non-zero while the start thread (the designer's selection, then the project tree's
// first request) or the project tree's load (running, or asked for and waiting for the
// shown window's first drawing) is still under way, else 0.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT int32_t SubSystemBackgroundWork(void);

// The forced end of the session: a module still running is ended as its own end command
// ends it, so the page it holds is stored as when the designer leaves it.
TARVO_EXPORT void SubSystemSessionEnd(void);
