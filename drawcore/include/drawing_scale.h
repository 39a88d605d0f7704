// The small exports the modules set the paper, unit and scale with (the settings dialog
// is drawing_settings_dialog.h's); the record itself is in drawing_settings_record.h.
#pragma once

#include <cstdint>

#include "drawing_settings_record.h"
#include "tarvo_export.h"

TARVO_EXPORT int32_t SetDrawingMod(int32_t mode);
TARVO_EXPORT void GetApplDrawingSize(double* width, double* height);
TARVO_EXPORT void SetApplDrawingSize(const double* width, const double* height);
TARVO_EXPORT double* GetApplDim_Scale(char* buffer, int32_t length, double* scale);
TARVO_EXPORT void SetApplDim_Scale(const char* unit, const double* scale);
TARVO_EXPORT void SetDrawingUnit(const char* unit);
