// The Boolean editor's delete command (14654): a placed Boolean element picked and
// deleted with its LINK rows, also from the cover page's element palette.
#pragma once

#include <cstdint>

#include "menu/frontleaf_command_ids.h"
#include "win32.h"

constexpr int32_t kBooleanDeleteCommand = IDM_FRONTLEAF_BOOLEAN_DELETE;

// What the modify and delete commands of placed elements share: the command (re)started
// on its toolbar button with a point input and its step; the point taken (false when
// none was entered, the command ended); nothing suitable picked: question 4011 or a beep,
// false when the user ends the command there.
void BooleanPointCommandStart(int32_t button, int32_t prompt, int32_t (*step)());
bool BooleanPointTaken(int32_t button);
bool BooleanNothingPickedGoOn();

// Ends the running command, presses button 14654 and waits for the element's point.
void BooleanDeleteCommandStart();
int32_t BooleanDeleteStep();
// The identified Boolean element group deleted, after question 587 with the buttons
// given when the settings ask before deletions (highlighted meanwhile with `highlight`),
// with its element's LINK rows of the current field: 1 go on (also after a deletion when
// highlighting), 0 stop.
int32_t BooleanElementDelete(HWND owner, int32_t questionType, int32_t highlight);
