// The main window title and the module's message boxes: the shell's box and texts once
// the module runs in the shell, the platform's own before.
#pragma once

#include "win32.h"

// Sets the main window's text from the project and the current field.
BOOL MainTitleUpdate();
// The boxes beep instead while ModuleMessagesOn() is off.
int ModuleQuestionBox(int textId, int type);
void ModuleErrorBox(int textId);
int ModuleQuestionBox3(int textId);
