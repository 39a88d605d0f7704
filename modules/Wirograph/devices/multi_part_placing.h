// The multi-part placing of a device being entered: all selected symbol parts follow the
// cursor together, in a row along the rotation direction with the multi-part gap between
// their frames; OK of the floating dialog stores the device with every part of the row
// placed and marked in the page's logical grid.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

namespace modulekit {
struct SymbolDataRecord;
}  // namespace modulekit

// The frame of a part relative to its reference point, ordered x1 <= x2, y1 <= y2.
struct MultiPartFrame {
  int32_t slot;
  double x1, y1, x2, y2;
};
// Where a part of the row stands: its reference point.
struct MultiPartPlace {
  int32_t slot;
  double x, y;
};

// The slots of the selected parts in row order for the rotation: ranks 1, 2, ... for
// rotations 0 and 3, from the last rank down for rotations 1 and 2; the row stops at a
// rank that no slot holds.
std::vector<int32_t> MultiPartRowSlots(int32_t rotation);
// The row laid out from (x, y): the first part at the point, every further one `gap`
// grid steps of 5 units beyond the end of the previous frame, to the right (rotation 0),
// upwards (1), to the left (2) or downwards (3).
std::vector<MultiPartPlace> MultiPartRowLayout(int32_t rotation, double x, double y, int32_t gap,
                                               const std::vector<MultiPartFrame>& row);

// The row of the selected parts read from their symbols' frame records (the placing
// start keeps it for the rubber band).
void MultiPartRowLoad();
void MultiPartRowClear();
// A part of the row with the frame record of its symbol.
void MultiPartRowAdd(int32_t slot, const struct modulekit::SymbolDataRecord& record);
// The multi-part counterparts of the symbol position command's paste, conflict display,
// rubber band and redraw hook.
void ShowMultiPartPaste(double x, double y, double angle);
void ShowMultiPartConflicts(int32_t rotation, double x, double y);
void MultiPartPasteRubber(int32_t flags);
void MultiPartPasteRedrawHook();
// 0 when every part of the row fits with the first at (x, y); else the first misfit,
// after a beep only (no message box, owner or not). 0 at once without selected parts.
int32_t MultiPartsFit(int32_t rotation, double x, double y, HWND owner);

// Starts (and restarts) the point input of the multi-part step; nothing when the device
// has no valid selected part.
void MultiPartPlacingStart();
// The step the command sequencer runs after the point.
int32_t MultiPartPlaceStep();
INT_PTR CALLBACK MultiPartPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
