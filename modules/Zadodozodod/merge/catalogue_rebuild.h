// The rebuild of a project's catalogue copy with the element slots a merge needs: the
// levels raised to the capacities of its kind, the unit compressed into "<name>.Tmp",
// which replaces the ".Msf" file only once it is whole, and reopened for writing.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

// The five level sizes of a catalogue of the kind after a rebuild (also those of a new
// one): 1, 2 circuit symbols; 3-5 symbol sets; 6 devices; 7 cables; 8 terminals.
std::vector<int16_t> CatalogueRebuildCapacities(int kind);
// Whether a level of the open unit has fewer slots than the merge of the kind needs
// (a level whose size cannot be read counts as too small).
bool CatalogueNeedsRebuild(int kind, int unit);
// 1 when the database was rebuilt and reopened into the unit, writable; else 0 (the unit
// is then closed, and the ".Msf" file is the one before the rebuild).
int CatalogueDatabaseRebuild(HWND dialog, int kind, int unit, const char* folder, const char* name, int statusControl);
// The open unit's database (folder + name + ".Msf") compacted after entries were
// deleted: 1 when the compacted file replaced it; else 0, the file as it was. The unit
// is closed either way.
int CatalogueDatabaseCompact(HWND dialog, int unit, const char* folder, const char* name, int statusControl);
