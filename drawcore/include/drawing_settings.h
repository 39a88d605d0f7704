// The drawing settings dialog and the small exports the modules set the paper, unit
// and scale with; the record itself is in drawing_settings_record.h.
#pragma once

#include <cstdint>

#include "drawing_settings_record.h"
#include "tarvo_export.h"
#include "win32.h"

// The settings dialog and the small exports the modules set the paper and scale with.
// 1 after OK, 0 after Cancel or when the dialog is already open.
TARVO_EXPORT int32_t SetDrawing(HWND owner, int32_t mode);
TARVO_EXPORT INT_PTR CALLBACK BoxSetDrawing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT int32_t SetDrawingMod(int32_t mode);
TARVO_EXPORT void GetApplDrawingSize(double* width, double* height);
TARVO_EXPORT void SetApplDrawingSize(const double* width, const double* height);
TARVO_EXPORT double* GetApplDim_Scale(char* buffer, int32_t length, double* scale);
TARVO_EXPORT void SetApplDim_Scale(const char* unit, const double* scale);
TARVO_EXPORT void SetDrawingUnit(const char* unit);
// The area the visible elements occupy: 0 nothing visible, 1 found, 2 found with
// stray elements far from the main body (the main body is returned unless mode is 10).
TARVO_EXPORT int32_t RajzHatarKeres(double* min2, double* max2, HWND owner, int32_t mode);
