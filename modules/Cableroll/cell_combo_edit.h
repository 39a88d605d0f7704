// The cable lists module's in-place combo box over a list cell, which its cable list
// editor runs for the state column: a drop-down of up to five texts, a 90-pixel width at
// least, its own window class registered once (tried twice, with a message when it
// cannot be had).
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// The chosen index, 255 for none; `key` gets 40 or 38 when the caller is to move to the
// next or previous row, else 0. `text3` and `text4` may be null.
uint8_t ListCellComboEdit(HWND owner, HWND list, ListControlDesc* record, int32_t column, uint8_t current,
                          const char* text0, const char* text1, const char* text2, const char* text3,
                          const char* text4, int32_t* key);
// The frame window's procedure.
LRESULT CALLBACK CellComboFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
