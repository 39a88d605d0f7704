// What the other features of the shell ask of the log viewer: its close, and the graphic
// base's drawing window, which takes the commands the viewer and its neighbours post.
#pragma once

#include "win32.h"

namespace volmark {

// Destroys the viewer window, if any, and the viewer's tooltip window.
void LogViewerClose();
// The graphic base's drawing window, which takes the posted commands.
HWND LogDrawingWindow();
// The page tool marks the pages the open log names: it installs the redraw that the
// viewer calls whenever what it shows changes (opened, filtered, closed). Nothing until
// then.
void LogViewerChangedHookSet(void (*changed)());

}  // namespace volmark
