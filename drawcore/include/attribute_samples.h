// Live samples of line, fill, symbol and text attributes in the small controls of the
// attribute dialogs, drawn by the base's own renderer so that they look as the drawing
// does: the view is pointed at the control for a moment and restored afterwards.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {

// Dialog controls: with enabledOnly set and the control enabled the sample stands on
// the drawing's background colour, otherwise on the menu colour.
TARVO_EXPORT void DlgItemAreaClear(HWND dialog, int32_t controlId, int32_t enabledOnly);
TARVO_EXPORT void DlgItemLineSample(HWND dialog, int32_t controlId, LineAttrib attrib, int32_t enabledOnly);
TARVO_EXPORT void DlgItemSymbolSample(HWND dialog, int32_t controlId, SymbolAttrib attrib, int32_t enabledOnly);
TARVO_EXPORT void DlgItemTextSample(HWND dialog, int32_t controlId, TextAttrib attrib, const char* text,
                                    int32_t enabledOnly);
TARVO_EXPORT void DlgItemInvalidate(HWND dialog, int32_t controlId);
// The control's device context with its client rectangle selected as the clip region.
TARVO_EXPORT HWND DlgItemDC(HWND dialog, int32_t controlId, HDC* dc, RECT* client, HRGN* clip);

// Device contexts: a rectangle in its pixels; inset leaves a pixel free at the top and
// bottom; background non-zero fills with the drawing's background colour.
TARVO_EXPORT void LineSampleDraw(HDC dc, RECT r, LineAttrib attrib, int32_t inset, int32_t background);
TARVO_EXPORT void FillSampleDraw(HDC dc, RECT r, BrushAttrib attrib, int32_t inset, int32_t background);
TARVO_EXPORT void SymbolSampleDraw(HDC dc, RECT r, SymbolAttrib attrib, int32_t inset, int32_t background,
                                   double angle);
TARVO_EXPORT void TextSampleDraw(HDC dc, RECT r, TextAttrib attrib, const char* text, int32_t inset,
                                 int32_t background);

// Points the view at the rectangle with a world window of the given size (saved[4]
// takes the view's rectangle); returns the drawing scale to give back to SampleViewEnd.
TARVO_EXPORT double SampleViewBegin(HDC dc, RECT r, int32_t inset, int32_t background, double* saved,
                                    double worldWidth, double worldHeight, int32_t x0, int32_t x1);
TARVO_EXPORT void SampleViewEnd(double scale, const double* saved);

}  // extern "C"
