// The popup menu of the cable list editor's cable list and the edits that act on every
// selected cable at once: each returns 0 when fewer than two cables are selected (the
// dialog then edits its current cable) and 1 when it took the edit over.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

void CableListPopupMenu(HWND dialog);
int32_t CableListNumberMarkSet(HWND dialog);
int32_t CableListSortCoresByPosition(HWND dialog);
int32_t CableListStateSet(HWND dialog, int32_t state);
int32_t CableListEndAssignSet(HWND dialog, int32_t firstEnd);
int32_t CableListLengthSet(HWND dialog, const char* text, double length);
int32_t CableListSpareCoresSet(HWND dialog, const char* text, int32_t value, int32_t mode);
int32_t CableListTypeApply(HWND dialog);

}  // namespace circuit
