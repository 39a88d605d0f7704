// Editing one line, fill or text attribute of a channel or place standard through the
// graphic base's line, fill or text dialog, from a button of a dialog or page.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

// The button shows pressed while the base's dialog is open; `guard` (1 = free) keeps a
// second dialog of the same owner from opening (result 0). 1 when the attribute was
// changed. The base's own attribute is restored afterwards.
int32_t LineAttribEdit(LineAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);
int32_t BrushAttribEdit(BrushAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);
int32_t EditTextAttribByBox(TextAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);
