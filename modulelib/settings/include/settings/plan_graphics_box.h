// The plan graphics settings box "SetTervGrafBox": the line, text and fill attributes
// of the electrical plan pages, two fill previews, the four line-spacing reals and the
// grid reference choice of the project settings record.
#pragma once

#include <cstdint>

#include "stores/project_settings.h"
#include "tarvo_export.h"
#include "win32.h"

namespace settings {

constexpr double kPlanGraphicsRealStep = 0.005;
constexpr int32_t kPlanGraphicsHelpTopic = 102;

// The style bits (byte 12) and the choice as the box shows them: an old "-" becomes
// bit 0, and while bit 1 is set only the choices 0 and 1 stand. True when the record
// had to change.
bool PlanGraphicsStyleFix(modulekit::ProjectSettingsRecord& record);
int32_t PlanGraphicsChoiceGet(const modulekit::ProjectSettingsRecord& record);
// Stores the choice when it differs; refused (false) when bit 1 forbids it.
bool PlanGraphicsChoiceSet(modulekit::ProjectSettingsRecord& record, int32_t choice);

// Runs the box over the live settings record: the graphic base's current attributes
// are the same after it, and a Cancel after edits gives the whole record back.
INT_PTR SetTervGrafBoxRun(HWND owner);
// The same with a module's own build of the box's procedure (which passes every message
// on to SetTervGrafDlg).
INT_PTR SetTervGrafBoxRunWith(HWND owner, DLGPROC proc);

extern "C" TARVO_EXPORT INT_PTR CALLBACK SetTervGrafDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
