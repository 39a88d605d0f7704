// The two element dialogs of a Planwise element: a new element ("IEC_61850_Apparat_Made_Box")
// and a drawn one ("IEC_61850_Apparat_Modify_Box"). Both edit the element state of
// `PlanwiseDialog()` and the working list of `PlanwiseFunctions()`; the commands that run
// them store the result. Each has a device set and a free set of controls.
#pragma once

#include <cstdint>

#include "logicalnodes/apparatus_functions.h"
#include "win32.h"

constexpr const char kElementNewTemplate[] = "IEC_61850_Apparat_Made_Box";
constexpr const char kElementModifyTemplate[] = "IEC_61850_Apparat_Modify_Box";
// The answer of the all-slots-used question (863) that turns the element into a free
// one; the other answer but Cancel keeps it a device element without a slot.
constexpr int32_t kSlotsFullFreeAnswer = IDYES;

// The user's setting NewApparatMod (1: new elements start as device elements), which the
// frame keeps with its Planwise settings and points to at its start.
int32_t*& PlanwiseNewApparatModSetting();

INT_PTR CALLBACK ElementNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ElementModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the controls of the current mode, sets the two layout check boxes and
// initialises the mode's controls on their first showing in the dialog.
void ElementDialogModeShow(HWND dialog);
void DeviceControlsEnable(HWND dialog);
// The angle normalised and shown on the orientation button.
void ElementAngleShow(HWND dialog);
void ElementOkButtonUpdate(HWND dialog);

// The function list commands, on the list the current mode shows.
void FunctionRowsDelete(HWND dialog);
void FunctionTypesInsert(HWND dialog);
void FunctionTypeReplace(HWND dialog);
// 1828 toggles the selected rows' hidden flag, 1829/1830 set it to 0/1 for them,
// 1831/1832 for all rows.
void FunctionRowsShowSet(HWND dialog, int32_t command);
// The selected rows moved before row `target`, in their order; they stay selected and
// the target row becomes current.
void FunctionRowsMove(HWND dialog, int32_t target);
// The right-click menu at the screen point; runs the chosen command.
void FunctionListMenu(HWND dialog, POINT at);
// Whether the selection may be removed: in the device set of the new box with a stored
// device at least one selected row must be unplaced.
bool FunctionSelectionRemovable(HWND dialog);
