// Text measures in user units from the font metrics table, without a device: the
// relative size of a text in a font slot, its length and its outline.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT double TxtBefHosszUserKiszamol(TextAttrib* attrib, const char* text, int32_t length);
TARVO_EXPORT void TxtBefMeretKiszamol(LOGFONTA* outFont, double ratio, double angle, double* outRelativeWidth, double* outRelativeHeight, const char* text, int32_t length, int32_t bold, int32_t fontSlot);
TARVO_EXPORT void TxtRectUserKiszamol(TextAttrib* attrib, const char* text, int32_t length, double x, double y, double* out10);
// The insertion point of a text's translation: 0.9 text heights plus the gap below the
// text along its own downward direction (height on paper when scaled is not 0).
TARVO_EXPORT void TranslateTranszfom(int32_t scaled, double height, double angle, double gap, double x,
                                     double y, double* outX, double* outY);
