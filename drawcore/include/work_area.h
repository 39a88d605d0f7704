// The element work area: the one current element through which every module hands
// lines, arcs, texts, symbols, fills, ellipses and pictures to the record API, the
// attribute settings for new elements, the point history and the identified element.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"

TARVO_EXPORT void SetLine(const LineAttrib* attrib, int32_t count, const double* points);
TARVO_EXPORT void GetLine(LineAttrib* outAttrib, int32_t* outCount, double* outPoints);
TARVO_EXPORT void SetArc(const LineAttrib* attrib, const double* arc8);
TARVO_EXPORT void GetArc(LineAttrib* outAttrib, double* outArc8);
TARVO_EXPORT void SetText(const TextAttrib* attrib, int32_t count, const double* position, const char* characters);
TARVO_EXPORT void GetText(TextAttrib* outAttrib, int32_t* outCount, double* outPosition, char* outCharacters);
TARVO_EXPORT void SetSymbol(const SymbolAttrib* attrib, const double* position, const double* angle);
TARVO_EXPORT void GetSymbol(SymbolAttrib* outAttrib, double* outPosition, double* outAngle);
TARVO_EXPORT void SetBrush(const BrushAttrib* attrib);
TARVO_EXPORT void GetBrush(BrushAttrib* outAttrib);
TARVO_EXPORT void PutLineAttrib(const LineAttrib* attrib);
TARVO_EXPORT void GetLineAttrib(LineAttrib* outAttrib);
TARVO_EXPORT void PutTextAttrib(const TextAttrib* attrib);
TARVO_EXPORT void GetTextAttrib(TextAttrib* outAttrib);
TARVO_EXPORT void GetBrushAttrib(BrushAttrib* outAttrib);
TARVO_EXPORT void GetSymbolAttrib(SymbolAttrib* outAttrib);
TARVO_EXPORT int32_t IsDiffrentSymbolAttrib(const SymbolAttrib* a, const SymbolAttrib* b);
TARVO_EXPORT int32_t IsDiffrentTextAttrib(const TextAttrib* a, const TextAttrib* b);
TARVO_EXPORT uint8_t GetPoint(double* out8);
TARVO_EXPORT int32_t GetIndentElem(void);
TARVO_EXPORT int32_t GetIndentLine(int32_t* outIndex, double* out4);
TARVO_EXPORT uint32_t ContrastColorToBackground(uint32_t color);
