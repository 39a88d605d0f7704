// The runs of the dBASE list module: the lists of the current field written from the
// module's dialog on a worker, and total generation field by field for the plan
// analysis module (`DbflisterGenMain`, `TotalisGeneralasVegrehajtas`).
#pragma once

#include <cstdint>
#include <string>

#include "dbflister_generation.h"
#include "tarvo_export.h"
#include "win32.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
struct PlaceRecord;
}  // namespace modulekit

// The folder the lists go to: the current field's folder (target 1) or the project's
// ".All" folder (target 0), ending with "\".
std::string DbfOutputFolder(int target);
// The full path of a list: folder, name, ".Dbf".
std::string DbfListPath(int target, int kind);

// Writes one list of the current field into its own file (always replaced): false when
// the file cannot be created (message 1750 with the path, a box or a log line).
bool DbfListWrite(int kind, bool boxes);

// The dialog's run of a list kind (1000 every chosen list) under "DbflisterGenBox";
// refused with message 2 while a run is busy.
void DbfListRunStart(HWND owner, int kind);
bool DbfRunBusy();

extern "C" TARVO_EXPORT DbflisterTotalGeneration TotalisGeneralasVegrehajtas;
