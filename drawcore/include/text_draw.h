// Texts of the drawing: drawing the work-area text on a target, fitting a GDI font to a
// pixel size, and the check of the drawing's eight font slots against the system's
// fonts; the text measures in user units are text_measure.h's.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "text_measure.h"
#include "win32.h"

TARVO_EXPORT void TextDraw(int8_t target);
TARVO_EXPORT void TextDrawScreen(void);
TARVO_EXPORT int32_t TxtPixMeretKiszamolEsBeallit(HDC dc, LOGFONTA* font, double pixelWidth, double pixelHeight, double relativeWidth, const char* text, int32_t length, int32_t fastAllowed);
TARVO_EXPORT HFONT CreateHfontForDlgBoxControl(int32_t width, int32_t height, int32_t weight, int8_t fontSlot);
TARVO_EXPORT void FontEllenorzes(int32_t report);
TARVO_EXPORT int CALLBACK FontEllenorzesEnumProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data);
TARVO_EXPORT int CALLBACK FontKeszletKeresEnumProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data);
TARVO_EXPORT int CALLBACK FontTipusKeresEnumProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data);
TARVO_EXPORT void TarvoIniGetTextExtent(void);
