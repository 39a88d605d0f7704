// The analysis cable type, picked from the cable catalogue of the catalogue picker: the
// type the cable analysis gives to every cable it makes from core marks.
#pragma once

#include "win32.h"

// Loads the catalogue picker by path and lets the user choose a type and construction;
// a choice goes into the settings record and the main dialog shows it.
void PickCableTypeFromCatalogue(HWND dialog);
