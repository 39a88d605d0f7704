// The circuit module's plan-sign list "TervListaModBox" (command 22029): the devices of
// one letter code with their plan marks, reordered by dragging rows, sorted, renumbered
// and renamed, and the two plan-mark order dialogs opened from it.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

INT_PTR CALLBACK PlanSignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Command 22029: the dialog over the field's lists; written on OK when changed.
int PlanSignListCommand();
// The drop of a dragged row on `row` of the list: the dragged device moved there.
void PlanSignListSelect(HWND list, int32_t row);
// Every device of the loaded list renamed to letter code `code` (its old code taken off
// the front of its plan mark), with the graphics of its placed parts when a field is
// current; the current code and its entry in the code list take the new code.
void PlanSignCodeRename(const char* code);

}  // namespace circuit
