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
