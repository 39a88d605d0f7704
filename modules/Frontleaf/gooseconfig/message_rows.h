// The rows of the GOOSE message of the current control block: one per member of its
// data set with the member's position on the cover page, their switching by the user,
// the comparison with the drawn publisher elements in browse mode, and the subscribers
// chosen for the switched-on rows as pending inputs.
#pragma once

#include <cstdint>

#include "win32.h"

// Builds the rows of the current control block from the loaded membership list.
void ControlBlockRowsBuild(HWND owner);
// The list rows (item data = row index) selected in the message list, switched on or off;
// placed and problem rows stay (one beep). True when any row changed.
bool MessageRowsSwitch(HWND list, bool on);
// Toggles one row (a double click or an icon column click); placed rows beep. True when
// it changed.
bool MessageRowToggle(HWND list, int32_t row);
// Turns the chosen subscriber candidates into pending inputs of the selected switched-on
// rows; true when any row took part.
bool PendingInputsCollect(HWND list);
// The list's rows whose item data is a selected row index.
bool MessageRowSelected(HWND list, int32_t row);
