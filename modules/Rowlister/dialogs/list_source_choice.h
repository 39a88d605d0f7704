// The list source of the module's dialogs (the database lists, the graphic settings and
// the text view): the source combo box 1111 with the sources the data handling offers,
// a change of source (the list settings saved, the list unit of the new source opened),
// the source name, manufacturer and logo controls 4101-4105.
#pragma once

#include <string>

#include "win32.h"

// The text of a source kind in the combo box.
std::string ListSourceText(int kind);
// Fills 1111 and selects the module's source; a utility's project has its one central
// entry, the box disabled. `setsPermission`: the utility entry also sets the data
// handling permission (the database lists dialog does, the view dialogs do not).
void ListSourceComboFill(HWND dialog, bool setsPermission);
// The source chosen in 1111 taken over: false (a beep) when the text names no source,
// else the settings saved, the unit closed, the kind set and marked changed, the drawing
// settings of the project applied or cleared, the new unit opened and `opened` called.
bool ListSourceChange(HWND dialog, void (*opened)(HWND));
// The source's symbol table selected.
void ListSourceSymbolTableSelect();
// The source name and manufacturer controls shown, the logo 4104 repainted.
void ListSourceShow(HWND dialog);
