// What the start of the shell hands every feature: the host record, the main window,
// the resource library, the help files and whether the user selection has ended. The
// start sequence fills it; every other feature only reads it.
#pragma once

#include "appl_dll_vez_mu.h"
#include "win32.h"

namespace volmark {

ApplDllVezMu* ShellHost();
HWND ShellMainWindow();
// "\TarvoWin32\Volmark\VolmarkMain" + "Rc.dll", loaded with the library.
HINSTANCE ShellResources();
// The help files of the dialogs and of the system.
const char* HelpDialogsFile();
const char* HelpSystemFile();
// Set when the designer and user selection has ended: the shell is ready.
bool ShellUserSelected();

void ShellHostSet(ApplDllVezMu* host);
void ShellMainWindowSet(HWND window);
void ShellResourcesSet(HINSTANCE resources);
void HelpFilesSet(const char* dialogs, const char* system);
void ShellUserSelectedSet(bool selected);

}  // namespace volmark
