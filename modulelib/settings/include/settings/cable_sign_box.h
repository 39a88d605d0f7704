// The cable sign box "CableSignWriteModBox" of the plan analysis settings: which parts
// of a cable's sign are written beside its cores (name, type, core numbers, colours, a
// type block), where they stand, and the attributes of the type block and the stroke,
// on working values stored into the project settings record on OK, with a preview.
#pragma once

#include <cstdint>

#include "win32.h"

namespace settings {

constexpr int32_t kCableSignHelpTopic = 125;
constexpr int32_t kCableSignFlagsOffset = 4529;
constexpr int32_t kCableSignTextOffset = 4533;
constexpr int32_t kCableSignLineOffset = 4585;

// The flags after a press of the control: the parts switch each other off as the box
// says (bit 11 against bits 0, 2 and 4), the placements are one of four.
int32_t CableSignFlagsCommand(int32_t flags, int control);
// Whether the placement and the further options count: one of the parts is on.
bool CableSignPartOn(int32_t flags);

// Runs the box over working copies; on OK what differs is stored and the record marked
// changed. The box result.
INT_PTR CableSignWriteModBoxOpen(HWND owner);
void CableSignControlsShow(HWND dialog);
// 1 when the working values differ from the record's.
int CableSignChanged();
void CableSignExamplePaint(HWND dialog, int32_t controlId);
INT_PTR CALLBACK CableSignWriteModDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
