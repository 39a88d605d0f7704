// The opening and closing of a module's project and field data at its start and end.
#pragma once

// 0 when the data are open; 1 when the module must not start (the message has been
// shown, or the database manager reported its own error). A refused open leaves no
// unit of the project open.
int ModuleDataOpen();
// Stores what the module keeps per field and per page, releases the page lock and
// closes every unit the open opened.
void ModuleDataClose();
// Makes this library's page, title block, window title and plan data entries those of
// the project services (the open does it too).
void ModuleDataServicesInstall();
