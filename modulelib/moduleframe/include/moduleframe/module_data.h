// The opening and closing of a module's project and field data at its start and end.
#pragma once

#include "win32.h"

namespace modulelib {

// 0 when the data are open; 1 when the module must not start (the message has been
// shown, or the database manager reported its own error). A refused open leaves no
// unit of the project open.
int ModuleDataOpen();
// Stores what the module keeps per field and per page, releases the page lock and
// closes every unit the open opened.
void ModuleDataClose();
// The data close of a page module's end: the data closed, the title block memory freed
// and the page emptied, which is then no drawing of the user's to save.
void ModuleDataCloseAndClear();
// Makes this library's page, title block, window title and plan data entries those of
// the project services (the open does it too).
void ModuleDataServicesInstall();
// The module's pre-redraw hook, in the host record while its data are open: the open
// project's redraw (log marks, title block, difference overlay), drawn only while the
// module's data are open.
void ModulePreRedraw(HDC dc);
// A log viewer command of the module's window (its mark kind): the jump to the position
// the viewer names and the viewer's search mark.
void LogViewerJump(int kind);

}  // namespace modulelib
