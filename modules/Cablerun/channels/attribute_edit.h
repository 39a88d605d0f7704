// Editing one line or fill attribute of a channel standard through the graphic base's
// line or fill dialog, from a button of a channel dialog or page.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

// The button shows pressed while the base's dialog is open; `guard` (1 = free) keeps a
// second dialog of the same owner from opening (result 0). 1 when the attribute was
// changed. The base's own attribute is restored afterwards.
int32_t LineAttribEdit(LineAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);
int32_t BrushAttribEdit(BrushAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);
