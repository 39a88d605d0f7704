// The block paste settings box "BlokkSetPasteBox": the block's preview, size and
// orientation, the paste options, the redirection lists of its devices and symbols,
// the assignment dialogs of what it carries and its layer pairing, before it is placed.
#pragma once

#include <cstdint>

#include "blocks/block_dialog_positions.h"
#include "win32.h"

namespace circuit {

// 1 OK (place the block), 2 Cancel. The block planes stand in for the page's while the
// box is open; the view of the drawing is given back afterwards.
int32_t ShowBlockPasteBox();
INT_PTR CALLBACK BlockPasteBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The box moved and sized to the position (kept on its monitor) and its controls laid
// out; nothing while the width or height is unset.
void BlockPasteBoxLayout(BlockDialogPosition& position);
// The orientation chosen in the box: quarter turns only while the block's columns fit
// the page's rows. 1 when taken.
int32_t BlockPasteOrientationChoose(int32_t state);

}  // namespace circuit
