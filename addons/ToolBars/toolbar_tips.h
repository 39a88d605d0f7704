// The tooltips of the toolbar libraries' buttons: the text of a button is the entry of
// its command id in the [ToolTip] section of the library's tooltip file. Compiled into
// each toolbar library.
#pragma once

#include <string>

#include "win32.h"

// The tooltip file, as ToolBarsMain is given it (root-relative or a full path).
void ToolBarTipsFile(const char* toolTipIni);

// Gives each button of the toolbar, made with TBSTYLE_TOOLTIPS, its text from the file;
// its tooltip keeps them (the library may be unloaded before the toolbar goes).
void ToolBarTipsGive(HWND toolbar);

// The text shown for a command, or an empty text (no tip).
std::string ToolBarTipText(int command);
