// Where the block paste dialogs were left: the device list ("D"), the symbol list ("S")
// and the paste settings box ("P"), kept in section "Blocks" of the settings file.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// Position and size on the screen; -16384 in a field: unset.
struct BlockDialogPosition {
  HWND window = nullptr;
  int32_t left = -16384;
  int32_t top = -16384;
  int32_t width = -16384;
  int32_t height = -16384;
};

struct BlockDialogPositions {
  BlockDialogPosition devices, symbols, paste;
  BlockDialogPosition devicesRead, symbolsRead, pasteRead;
};
BlockDialogPositions& BlockDialogPlaces();

// The twelve keys read once a module run (further calls keep what is in memory), and
// written back where they changed.
void BlockDevicePositionsRead();
void BlockDevicePositionsWrite();
// The dialog's current window rectangle into the position.
void BlockDialogPositionTake(HWND dialog, BlockDialogPosition& position);

// The list dialogs of the paste (device and symbol lists) laid out at the position:
// OK, Cancel, Help, 1615 and 1616 along the bottom, frame 1652 above them and list 1651
// inside it with the margins `listMargins` the template gave it; nothing while the
// width or height is unset.
void BlockListDialogLayout(HWND dialog, BlockDialogPosition& position, const RECT& listMargins);
RECT BlockListMargins(HWND dialog);

}  // namespace circuit
