// The page append dialog "PlanPartsAppendBox": the source project, field and pages, the
// numbering and marking options, the source's places with their targets and the
// redirections; its settings in "CopyPages" of the user settings; the page choice
// dialog "CLapKijelolBox"; the state kept from the last confirmed dialog; and the
// confirmation before the run.
#pragma once

#include <cstdint>
#include <string>

#include "append/append_state.h"
#include "list_control.h"
#include "win32.h"

// The settings of "CopyPages": each is read once per module load (a missing key keeps
// the default, a value out of range is clamped) and written only when changed.
struct PageAppendSettings {
  PageAppendOptions options;
  int32_t dialogX = -16384, dialogY = -16384;
  int32_t cableX = -16384, cableY = -16384, cableWidth = -16384, cableHeight = -16384;
  int32_t graphics = 1, messages = 1;
  int32_t progressX = 180, progressY = 40;
};
PageAppendSettings& AppendSettings();
void AppendSettingsRead();
void AppendSettingsWrite();
// Forgets what was read, as a new load of the module does.
void AppendSettingsReset();
// The progress dialog's switches ("Grafika", "Uzenet") and position ("MadePoint-X",
// "MadePoint-Y"), read the first time and written when changed.
void AppendProgressSettingsRead();
void AppendProgressSettingsWrite();

// The state of the last confirmed or kept dialog, from which every opening starts.
PageAppendState& PageAppendKept();

// Command 13762's dialog: IDOK to start the run, IDCANCEL or 7 not.
int32_t PageAppendDialogRun(HWND owner);
INT_PTR CALLBACK PageCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The target place list, the cable work list and the limits, then the confirmation: 1
// append, 7 back to the dialog, 2 leave.
int32_t PageAppendConfirm(HWND dialog);
// The page choice: 0 confirmed (the page selection taken from the list), 1 not.
int32_t AppendPageSelect(HWND dialog);
INT_PTR CALLBACK PageSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PageSelectRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
// The first column of a page row ("%3i. lap..."): the page as the source field numbers
// it, its page offset added.
std::string PageSelectRowNumber(int32_t row);
void PageSelectionStore(HWND dialog);
