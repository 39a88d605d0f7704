// Until the attribute samples are drawn by the renderer, a sample's place is left as
// the cell shows it: no sample is drawn.
#include "attribute_samples.h"

void LineSampleDraw(HDC, RECT, LineAttrib, int32_t, int32_t) {}
void FillSampleDraw(HDC, RECT, BrushAttrib, int32_t, int32_t) {}
void SymbolSampleDraw(HDC, RECT, SymbolAttrib, int32_t, int32_t, double) {}
