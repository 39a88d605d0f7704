// The layout pages' redraw hook: the log viewer's marks and the title block drawn over
// the page's layers after every redraw of the drawing window, while the module runs.
#pragma once

#include "win32.h"

// The after-redraw step: the marks of the log elements on the current field, sheet 0 and
// page into the drawing context of the redraw, the title block, the mouse skip and the
// difference overlay. Nothing while the module is not started.
void PageRedrawHook(HDC dc);
// The module entry's part in the redraw: the hook in the host's after-redraw slot, and in
// the before-redraw slot, in place of the project's hook (which would draw the marks and
// the title block under the layers as well), the step that notes the drawing context the
// base passes for the after-redraw hook to draw into.
void PageRedrawHooksInstall();
// Both hooks taken out again where they are still the module's.
void PageRedrawHooksRemove();
