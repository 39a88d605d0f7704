// The small services that every dialog uses: the repeating up and down buttons beside
// numeric fields, and the on-screen keyboard that types the characters of a font into
// a dialog's edit field.
//
// A dialog with increment buttons makes them owner-drawn push buttons whose command
// steps the value, hands WM_DRAWITEM to CheckIncrementButton and WM_TIMER to
// IncrementButtonTimer (null, dialog), and kills timer 32000 on WM_DESTROY.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The repeat timer of a dialog with increment buttons.
#define INCREMENT_BUTTON_TIMER 32000

// Draws an increment button (direction 1 up, 2 down) and starts or stops its repeat.
TARVO_EXPORT void CheckIncrementButton(const DRAWITEMSTRUCT* drawItem, int32_t direction, HWND dialog);
// With a drawing of a button: a press starts the repeat, a release ends it. With null:
// one tick of the dialog's timer 32000.
TARVO_EXPORT void IncrementButtonTimer(const DRAWITEMSTRUCT* drawItem, HWND dialog);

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
