// The cover page's page moves: the page list's insert, exchange and delete carry the
// device symbols and compound placements of every page that moves into their devices
// under its new number, and release those of the page that is deleted.
#pragma once

// Set while the module's data is set up; false takes them away again.
void CoverPageMovesInstall(bool install);
