// What the shell needs of the terminal catalogue and strip editor: the list buffers of
// a terminal database read, the nominal and type data of a terminal, and the version
// list of a manufacturer database shown from a data sheet dialog.
#pragma once

#include <cstdint>

#include "win32.h"

#define TERMINAL_NOMINAL_DATA_SIZE 415
#define TERMINAL_TYPE_DATA_SIZE 316

namespace volmark {

// 1 when a buffer cannot be taken (nothing is kept then), else 0.
int32_t TerminalListBuffersAlloc();
void TerminalListBuffersFree();
// The buffers while they are taken (index 0-5: 5911, 5911, 1721 bytes, twice), or null.
uint8_t* TerminalListBuffer(int32_t index);
// Segment 4 of the code's level-3 element, segment 3 of the type's level-2 element, into a
// cleared buffer; 1 for a code or type below 1, a unit of 8 or less, or a failed read.
int32_t NominalDataRead(int32_t unit, int32_t codeNumber, uint8_t* buffer);
int32_t TerminalTypeDataRead(int32_t unit, int32_t typeNumber, uint8_t* buffer);
// The version list of the open data sheet, modal, placed at the item of the dialog.
void QualifiedVersionsBoxShow(HWND dialog, int32_t itemId);

}  // namespace volmark
