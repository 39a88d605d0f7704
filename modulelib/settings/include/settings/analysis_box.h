// The plan analysis settings box "SetDiradarBox": the four merge modes, three switches
// and two option words of the project settings record, with the cable sign box and the
// cable gland selection box beside them.
#pragma once

#include "stores/project_settings.h"
#include "win32.h"

namespace settings {

constexpr int32_t kAnalysisHelpTopic = 104;

// The defaults of Defaults (1120): the merge modes 2, 0, 0, 0 and the switches on; the
// option words keep their bits.
void AnalysisSettingsDefaults(modulekit::ProjectSettingsRecord& record);
void MergeModeTextsLoad();
const char* MergeModeText(int mode);

// The opener of the plan analysis module: a Cancel after edits gives the record back.
INT_PTR DiradarBoxRun(HWND owner);
// The box alone (the settings module's opener saves on OK).
INT_PTR SetDiradarBoxShow(HWND owner);
INT_PTR CALLBACK SetDiradarDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
