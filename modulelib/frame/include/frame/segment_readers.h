// Small readers of segment texts shared by the data stores.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {

// Reads the 15-byte text of segment 1 (SegmentText15Read4: segment 4) of an element
// into `text` (16 bytes, always terminated): "?" for an element below 1 or a segment
// that is not exactly 15 bytes. Returns the Segbase result (-1 for an element below 1).
int SegmentText15Read(int unit, int level, int element, char* text, int* length);
int SegmentText15Read4(int unit, int level, int element, char* text, int* length);

// Gives an element at least `count` segments; the Segbase result.
int SegmentsAtLeast(int unit, int level, int element, int count);

// Writes a 15-byte material number into segment 1 of the element, unless the element
// is below 1 or the text begins with "?" (a missing number); sets MaterialChanged().
// The Segbase result (0 when nothing was to be written).
int AnyagSzamKI(int unit, int level, int element, const char* text);
int32_t& MaterialChanged();

// The layout kind of the project data the module works on: 1 V8.00, 3 V9.00, 4 V9.10,
// 5 V10.0 (0 none yet).
int32_t& DataVersionKind();
// Marks the unit with its identification text when the kind differs from the current
// one; on success the kind becomes current and a given window's title shows it. The
// Segbase result (0 when nothing was to be done, -1 when the unit does not hold the
// mark afterwards).
int DatabaseVersionMark(HWND window, int unit, int32_t kind, const char* identification);
// Cuts the title after its first ":" and appends the current kind's version
// (" 'V8.00'", " 'V9.00'", " 'V9.10'", " 'V10.0'"; nothing for other kinds).
void WindowTitleVersionAppend(HWND window);

}  // namespace modulekit
