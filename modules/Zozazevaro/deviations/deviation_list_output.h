// The documentation module's deviation list: the deviation lists' output dialog
// "ExternalListBox" with the module's settings section, the project folder of its list
// and the register's page table written in the chosen form.
#pragma once

#include "deviationlists/deviation_list_dialog.h"
#include "win32.h"

// The settings dialog of the register window's button; 1 after OK.
int OpenDeviationListDialog(HWND owner);
