// Records on screen: the draw mode every primitive obeys, the work-area element drawn
// by its record type, one record or one database element group drawn by address onto
// a draw target, the redraw of the visible layers, and the placement of one paste
// buffer record by a placement mode.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void set_draw_maszk(int32_t mask);
TARVO_EXPORT void SetScreenDrawFlag(int32_t flag);
TARVO_EXPORT void record_wiew(int32_t type);
TARVO_EXPORT void record_adress_wiew(int32_t address);
TARVO_EXPORT void ReadRecordAdress(int32_t address);
TARVO_EXPORT int32_t DrawRecordOnTargets(int32_t target, int32_t address);
TARVO_EXPORT int32_t DataBaseElemWiew(int32_t target);
TARVO_EXPORT void aktual_layer_redraw(int32_t mask);
TARVO_EXPORT void Draw_Redraw_Widht_Transformation(void);
// 0 done, 1 the drawing buffer refused the record.
TARVO_EXPORT int32_t RecordPlaceView(int32_t type, int32_t mode, int32_t write);
