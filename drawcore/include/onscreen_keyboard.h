// The on-screen keyboard of the base's dialogs.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The on-screen keyboard ("KeyBoardBox") for edit field editControl of dialog, with the
// face and character set of a drawing font slot, opened at the anchor control's
// top-left corner. Each keystroke reaches the field at once, followed by WM_COMMAND
// notifyCommand when it is at least 1. 1 after OK; 0 after Cancel, which puts the
// field's earlier text back.
TARVO_EXPORT int32_t UsedVirtualKeyBord(HWND dialog, int32_t fontSlot, int32_t anchorControl, int32_t editControl,
                                        int32_t notifyCommand);
// The same with a face name and character set of the caller's, opened below the anchor.
TARVO_EXPORT int32_t KeyboardForFont(HWND dialog, int32_t anchorControl, int32_t editControl, int32_t notifyCommand,
                                     const char* faceName, int32_t charset);
