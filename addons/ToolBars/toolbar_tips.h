// The tooltips of the toolbar libraries' buttons: the text of a button is the entry of
// its command id in the [ToolTip] section of the library's tooltip file. Compiled into
// each toolbar library.
#pragma once

#include <string>

#include "win32.h"

// The tooltip file, as ToolBarsMain is given it (root-relative or a full path).
void ToolBarTipsFile(const char* toolTipIni);

// The toolbar, made with TBSTYLE_TOOLTIPS, answers its tooltip's questions itself.
void ToolBarTipsAttach(HWND toolbar);

// The text shown for a command, or an empty text (no tip).
std::string ToolBarTipText(int command);
