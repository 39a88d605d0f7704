// The sign dialog "PotencialSignSet": the one sign being edited, its kind chosen by tab
// (one page per main group), its prefix and the codes that place it beside the wire,
// previewed on the page at the picked cell while the dialog is open. It edits the
// record only; the editing flow writes it.
#pragma once

#include <cstdint>

#include "potnumbering/potential_sign_record.h"
#include "win32.h"

namespace potnumbering {

constexpr int32_t kSignTabs = 1651, kPrefixCombo = 105, kPrefixFieldButton = 1616, kPrefixFieldText = 10202;
constexpr int32_t kSignRepeatStop = 7, kSignGoToExisting = 6;
constexpr int32_t kListNamedLikeThis = 32121, kListOfEquipotential = 32123;
constexpr int32_t kHistoryRemove = 32201, kHistoryAdd = 32301;

// The dialog and its page while it is open.
struct SignDialogState {
  HWND dialog = nullptr;
  HWND page = nullptr;
  int32_t tab = 0;
};
SignDialogState& SignDialog();

INT_PTR CALLBACK PotentialSignSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page of tab 0-3 as a child of the dialog; null for another index.
HWND PotentialSignPageCreate(HWND dialog, int32_t tab);
void PotentialSignOptionsShow(HWND dialog, const logical::PotentialDisplayRecord& record);
// The prefix settings of the record in the prefix controls (enabled with `enable`).
void PrefixControlsShow(HWND dialog, logical::PotentialDisplayRecord record, bool enable);
// The option commands 32501-32510 (direction and place codes) and 32521-32528 (prefix
// side and kind) on the record; false for another command.
bool SignCodeCommand(logical::PotentialDisplayRecord& record, int32_t command);
void PotentialSignPreviewDraw();
// After a change that can alter the name: the number list of the AC or DC page (with
// `numbers`), the name, the window, the preview and the status indicator.
void SignDialogRefresh(bool numbers);

}  // namespace potnumbering
