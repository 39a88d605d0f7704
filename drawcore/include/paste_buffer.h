// The paste buffer: elements taken from the drawing into it relative to a reference
// point (window collection, cutting collection, whole-buffer copy, one database element
// group), the group delete, the in-place rotation of the paste buffer, its preview and
// the plain placement loops that put it back into the drawing.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void MadePaste(double* x1, double* y1, double* x2, double* y2, double* ref_x, double* ref_y,
                            int32_t mode, int32_t target);
TARVO_EXPORT void MadePasteCut(double* x1, double* y1, double* x2, double* y2, double* ref_x, double* ref_y);
TARVO_EXPORT void DrawFromDrawToPaste(void);
TARVO_EXPORT void DbEFromDrawToPaste(void);
TARVO_EXPORT void DbEDelFromDraw(int32_t kind);
TARVO_EXPORT void DbKeretTranszform(void);
TARVO_EXPORT void DbReferenciaEsKeretTranszform(void);
TARVO_EXPORT void PasteRotate(double x, double y, double angle);
TARVO_EXPORT void PasteRedraw(int32_t mask, int32_t mode, int32_t kind);
// 1 when the drawing buffer refused a record (the rest is not placed), else 0.
TARVO_EXPORT int32_t PastePlaceDraw(int32_t mask, int32_t mode, int32_t write);
TARVO_EXPORT int32_t PastePlaceDraw_KeepLayer(int32_t mask, int32_t mode, int32_t write);

// Internal to the base.
namespace drawrender {

// The work-area element of record type t moved by the current user transformation
// level, as every copy into the paste buffer moves it (group records unchanged).
void TransformWorkAreaByType(uint8_t t);
// The paste layer summary: -2 before the first taken record, then the layer of the
// taken records, -1 once two layers were taken.
int32_t PasteLayerSummary();
void PasteLayerSummaryAdd(int32_t layer);
// 1 after DbEFromDrawToPaste copied a group; its bounding rectangle (x1, y1, x2, y2, 0,
// 0) and its frame corners shifted to the reference point.
int32_t CopiedGroupMark();
void CopiedGroupMarkClear();
void CopiedGroupRect(double out6[6]);
void CopiedGroupFrame(double out8[8]);

}  // namespace drawrender
