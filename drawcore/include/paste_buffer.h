// The paste buffer: elements taken from the drawing into it relative to a reference
// point (window collection, cutting collection, whole-buffer copy, one database element
// group), the group delete, the in-place rotation of the paste buffer, its preview and
// the plain placement loops that put it back into the drawing.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "user_transform.h"

TARVO_EXPORT void MadePaste(double* x1, double* y1, double* x2, double* y2, double* ref_x, double* ref_y,
                            int32_t mode, int32_t target);
TARVO_EXPORT void MadePasteCut(double* x1, double* y1, double* x2, double* y2, double* ref_x, double* ref_y);
// The paste buffer emptied and taken again by the cut window of the last cut.
TARVO_EXPORT void BlockSaveWindowRefresh(void);
TARVO_EXPORT void DrawFromDrawToPaste(void);
TARVO_EXPORT void DbEFromDrawToPaste(void);
TARVO_EXPORT void DbEDelFromDraw(int32_t kind);
TARVO_EXPORT void PasteRotate(double x, double y, double angle);
// The paste buffer's group record made true to its elements again: the extent, its four
// corners and the group's total length.
TARVO_EXPORT void GroupRecordRebuild(void);
TARVO_EXPORT void PasteRedraw(int32_t mask, int32_t mode, int32_t kind);
// 1 when the drawing buffer refused a record (the rest is not placed), else 0.
TARVO_EXPORT int32_t PastePlaceDraw(int32_t mask, int32_t mode, int32_t write);
TARVO_EXPORT int32_t PastePlaceDraw_KeepLayer(int32_t mask, int32_t mode, int32_t write);

// Internal to the base.
