// The designation signs box "SetAlfaBox": the prefix signs of reference designations,
// the separators, the designation style and the connecting line with its offset, in the
// project settings record, with a preview of the line between two connection dots.
#pragma once

#include "stores/project_settings.h"
#include "tarvo_export.h"
#include "win32.h"

namespace settings {

constexpr int32_t kDesignationSignsHelpTopic = 103;
constexpr double kDesignationOffsetStep = 0.05;

// Style 32101 (bit 0) or 32102 (bit 1); the first limits the grid reference choice to 1.
// True when the record changed.
bool DesignationStyleSet(modulekit::ProjectSettingsRecord& record, int style);
// The checks of OK: an empty separator pair is switched off, an offset outside 0..1 is
// brought inside. True when the record changed.
bool DesignationSignsConfirm(modulekit::ProjectSettingsRecord& record);

INT_PTR SetAlfaBoxRun(HWND owner);
void AlfaExamplePaint(HWND dialog, int32_t controlId);
INT_PTR CALLBACK SetAlfaDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
