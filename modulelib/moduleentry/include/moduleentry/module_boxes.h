// The main window title and the module's message boxes: the shell's box and texts once
// the module runs in the shell, the platform's own before.
#pragma once

#include "win32.h"

namespace modulelib {

// Sets the main window's text from the project and the current field.
BOOL MainTitleUpdate();
// The boxes beep instead while ModuleMessagesOn() is off.
int ModuleQuestionBox(int textId, int type);
void ModuleErrorBox(int textId);
int ModuleQuestionBox3(int textId);
// The module's box with an argument: string `textId` of the module's resources as the
// format of `argument`, or the argument itself for an id of 0 or below; icon 16 stop,
// 32 question, 64 information; type 0 OK, 1 OK Cancel, 3 Yes No Cancel, 4 Yes No.
// The button pressed.
int ModuleMessageBox(HWND owner, int textId, const char* argument, int icon, int type);

}  // namespace modulelib
