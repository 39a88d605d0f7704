// The cable move plan carried out: the cables that change field go into the target
// fields' cable files (a free number and a sign unused there between the same ends),
// the others of the source field take their new numbers and signs in its index, and the
// core marks of every page of the field are redirected to the cables' new fields,
// numbers and signs. A step that fails puts every cable file and page back as it was.
// Nothing starts when a page's raster cannot be read.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// Asks message 35810 when the plan changes something; 7 without a question when it
// does not. The answer; 6 (yes) sets the move-confirmed flag.
int32_t CableMovePlanAsk(HWND dialog);
// 1 carried out, 0 not confirmed, -1 stopped with everything put back (the user told).
int32_t CableMoveApply(HWND dialog);
// Whether every page of the field's raster can be read (the shown page stored first).
bool CableMovePagesReadable();
// Every page of the field read, its marks redirected and written; false when a page
// could not be read or written (the pages written before are put back).
bool CableMovePageWalk(HWND dialog);
// The marks of the loaded page that refer to the source field; the number changed.
int32_t PageCableMarksRedirect(HWND dialog, const char* searchText);

// The signs 1..62 already used in the loaded cable file by cables between the ends.
int32_t CableMoveFreeSign(int32_t placeA, int32_t positionA, int32_t placeB, int32_t positionB, int32_t planned,
                          int32_t old);

}  // namespace circuit
