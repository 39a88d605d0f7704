// The modify command of placed Boolean elements (14653): the element picked, its
// property dialog run over a working copy, and on OK the element replaced by one built
// from the copy; an in-board element then has its link partner picked on another page.
#pragma once

#include <cstdint>

#include "menu/frontleaf_command_ids.h"
#include "win32.h"

constexpr int32_t kBooleanModifyCommand = IDM_FRONTLEAF_BOOLEAN_MODIFY;

// Ends the running command, presses button 14653 and waits for the element's point.
void BooleanModifyCommandStart();
int32_t ModifyElementPickStep();
// The element the drawing walk stands on (its group-start record) modified: 0 when
// nothing was started afterwards (also after Cancel), otherwise the dialog's result.
int32_t ModifyPlacedBooleanElement(HWND owner);
// The counterpart's page chosen in the current field (link request 4) or in the partner
// field (8): false stops, back in the home field.
bool LinkTargetChoose(HWND owner);
// The property dialog's frame by element type: 0 nothing (no dialog for the type).
DLGPROC BooleanModifyDialogOf(int32_t elementType);
