// The circuit module's appended types dialog "KeszulekHozzafuzBox": the module library's
// dialog with the module's own commands on top (the types' states shown in their own
// column and chosen per type, the buttons following what is placed, the catalogue data
// of a type), run from the device data and device modify dialogs on a backup of the
// device that Cancel gives back.
// The library's dialog also gives the palette's scroll codes.
#pragma once

#include <cstdint>

#include "win32.h"

INT_PTR CALLBACK AppendMaterialDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Who opened the dialog (0 the new device dialog, 1 the device data dialog, 2 the device
// modify dialog) and whether it ended because the types of every such device were
// changed (its caller then gives up its own edits).
struct AppendDialogModeState {
  int32_t mode = 0;
  bool endedByTypeChange = false;
};
AppendDialogModeState& AppendDialogMode();
// The mode of the next opening, the ended-by-a-type-change result cleared.
void SetAppendDialogMode(int32_t mode);

// A catalogue type appended behind the last type (insert 0) or inserted before the
// current one (1); a beep with 48 types already.
void AppendCatalogueType(HWND owner, int32_t insert);
// The types list refilled with `select` current, its state column and the buttons.
void FillAppendTypesList(HWND owner, int32_t select);
// The state column of one row, or of every row with -1: " ---" when the types show no
// state, a type's own state when each has one, else the device's.
void ShowAppendedTypeStates(int32_t row);
// Delete only while the current type has nothing placed, the type buttons only with a
// current type, the type modification of all devices only where it is allowed.
void UpdateAppendButtons(HWND dialog);
// The current type moved to `target` (a beep outside the list); the list follows.
void MoveAppendedType(HWND owner, int32_t target);
// The current type deleted unless a part of it is placed (messages 137 and 138).
void DeleteAppendedType(HWND owner);

// The state column's text of a type: what ShowAppendedTypeStates writes for `slot`.
const char* AppendedTypeStateText(int32_t slot);
