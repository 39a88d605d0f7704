// The modification of a drawn GOOSE element: command 14646, which reads the element
// under the entered point back, and the modification itself, which the element palette
// calls as well: the element highlighted, its modify dialog, and after OK the element
// drawn again in place and the project database brought into agreement.
#pragma once

#include <cstdint>

#include "win32.h"

// Command 14646: a point pick whose step is ModifyGooseCommandStep.
int32_t ModifyGooseCommandStart();
// The picked point's element: a publisher, input or bus wire is modified and the command
// starts again; anything else asks (question 2014, when the settings ask questions) or
// beeps, and the command starts again unless the question was cancelled.
int32_t ModifyGooseCommandStep();
// The element the element callback has just read (kind 2 publisher, 3 input, 4 bus wire;
// 1 a bare line of a GOOSE group, which only flashes), at GooseModifyPoint(). Non-zero
// after OK: the element was redrawn and the database updated; 0 when cancelled.
int32_t ModifyGooseMessage(HWND window, int32_t kind);
// Places an open modify dialog beside its element: at the modify point's x kept within
// the element, at the element's origin y, (0, dy) pixels from it.
void GooseModifyDialogPlace(HWND dialog, int32_t dy);
