// The materials generation command (13760 of the materials module): the plan settings
// loaded from the user's and the project's settings files on its first run, the dialog
// "MaterialGeneralBox" with the generation and log switches, the first page and the
// sound, from which the plan settings, the list settings and the generation of the
// materials list pages start, and everything saved again when it closes.
#pragma once

#include "win32.h"

namespace materialsedit {

void MaterialGenerateCommand(HWND owner);
INT_PTR CALLBACK MaterialGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void MaterialGenerateDlgInit(HWND dialog);

}  // namespace materialsedit
