// The core renumbering page walk of the cable list editor: the cables whose core order
// was changed in the list have the core numbers of their marks rewritten on every page
// that holds a moved core, and the edited cables are saved when every page was done.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

struct CableEditTable;

// The table's preparation: the pages of the moved cores flagged (1..511) and those cores
// cleared in the records being written, each changed core order turned into where each
// old core goes. False when the keep-running word stopped it.
bool CableListCoreWalkPrepare(CableEditTable& table, bool* pages);
// After the pages: a moved core that no mark carried to its new place (its page could
// not be read, or its record named another page) takes that place from the record as
// read, so that the save loses no core.
void CableListCoreWalkRefill(CableEditTable& table);

// The worker routine of "KabelErGeneralasBox" over the editor's table.
DWORD WINAPI CoreRenumberPageWalk(void* parameter);

}  // namespace circuit
