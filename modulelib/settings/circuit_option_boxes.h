// The small boxes that the circuit diagram settings box opens: the potential signs, the
// tooltip mode, the symbol part use and the device type change mode. Until a box is
// built its button tells the designer so and nothing changes.
#pragma once

#include "win32.h"

INT_PTR PotentialSignBoxStandIn(HWND owner);
INT_PTR ToolTipModeBoxStandIn(HWND owner);
INT_PTR SymbolPartUseBoxStandIn(HWND owner);
INT_PTR DeviceTypeChangeModeBoxStandIn(HWND owner);
// The editing of the field's terminal type list from the terminal selection box.
INT_PTR TerminalListEditBoxStandIn(HWND owner);
