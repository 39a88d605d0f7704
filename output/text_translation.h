// The base's dictionary translation as the printed and exported texts use it: whether a
// text is shown with its translations, the position of the next line under it and the
// translation put into the element work area.
#pragma once

#include <cstdint>

#include "grafik_record.h"

// The translation display of the base: its bits (bit 0 translations shown, bits 0 and 1
// together the untranslated text hidden, bit 2 the first and bits 3 and 4 the second
// translation shown), the font slot of each translation and the gap between lines.
struct OutputTranslation {
  int32_t flags;
  uint8_t slot1, slot2;
  double spacing;
};

// False while the base's translation is off (or it keeps no settings) or the text takes
// no part in it; else true with the display filled in.
bool OutputTranslationOf(const TextAttrib& text, OutputTranslation* out);
// The next line's position under a text line at (x, y), moved in place.
void TranslationNextLine(const TextAttrib& text, double angle, const OutputTranslation& tr, double* x, double* y);
// Translation `number` (1 or 2) of the text into the work area's characters and count;
// a text without a translation leaves the base's marker characters there.
void TranslationIntoWorkArea(const char* text, int32_t length, int32_t number);
