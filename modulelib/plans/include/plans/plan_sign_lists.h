// The plan designation list maintenance: the field's sign code list and the current
// code's sign number list sorted, renamed and rebuilt from the device records, in the
// dialog "TervListaModBox" that the module's main window starts.
#pragma once

#include "win32.h"

namespace modulelib {

// The state of the dialog: what changed and must be written at its OK.
struct PlanSignListState {
  int codesChanged = 0;
  int numbersChanged = 0;
  int cancelDisabled = 0;  // a rename or rebuild wrote at once
};
PlanSignListState& PlanSignList();

INT_PTR CALLBACK PlanSignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
typedef bool (*SignCodeRenamer)(HWND dialog, const char* code);
// The dialog run by `procedure` (a module's own over the same template); its code
// modify box renames with `rename`.
int PlanSignListModifyBox(DLGPROC procedure = PlanSignListDlgProc, SignCodeRenamer rename = nullptr);
// The loaded lists sorted by the natural order of their texts; with `refresh` the
// dialog's lists follow. True when the order changed.
bool SignCodesSort(HWND dialog, int refresh);
bool SignNumbersSort(HWND dialog, int refresh);
// The current code and every device of it renamed to `code`; false when the symbol
// database refused (message 70) and nothing was renamed.
bool SignCodeRename(HWND dialog, const char* code);
// The devices of the current code renamed, the code's entry and the current code
// replaced; with `redrawSymbols` the placed symbols of a field's devices are drawn and
// stored again (the symbol database open).
void SignCodeRenameDevices(const char* code, bool redrawSymbols);
// The new text of the current code asked and, when it is new to the list, the code
// renamed by `rename` and both lists written.
int SignCodeModifyBox(HWND dialog, int helpTopic, SignCodeRenamer rename = SignCodeRename);
// All code groups deleted and the lists made again from the device records 1..4090.
void SignListsRebuild(HWND dialog);
void PlanSignButtonsEnable(HWND dialog);
// The current code moved to `row` of the code list, the codes between shifting by one;
// false when there is nothing to move.
bool SignCodeMoveTo(int row);
// The codes ordered by hand in "TervListaRendezBox": choosing a row moves the current code
// there. OK keeps the order (the code list refilled, the codes marked changed), Cancel
// puts it back; fewer than two codes only beep.
void SignCodeOrderBox(HWND dialog);
// The current entry of the number list moved to `entry`, the entries between shifting by
// one; it stays the current one. False when there is nothing to move.
bool SignNumberMoveTo(int entry);
// The current code's numbers ordered by hand in "SorszamListaRendezBox" (the list
// "PlanSignList"): a row chosen or a drop moves the current entry there. OK keeps the
// order (numbers marked changed), Cancel puts it back; the caller refills its device list
// either way. Fewer than two numbers only beep.
void SignNumberOrderBox(HWND dialog);

}  // namespace modulelib
