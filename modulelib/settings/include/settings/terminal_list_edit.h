// The editor of the current field's terminal type list "SorkapocsListaModBox": up to 30
// terminal types with their function, catalogue type, logical and fitting symbols and
// place in the list, with the function box and the order box. OK writes the field's
// record once; Cancel reads it again.
#pragma once

#include <cstdint>

#include "win32.h"

namespace settings {

// From the terminal selection (flag 1) the current entry is that box's; on its own (0)
// it is the default terminal's.
INT_PTR TerminalListEditBox(HWND owner, int32_t fromSelection);
// Add flag 1: a new entry with the chosen function; 0: the current entry's function.
INT_PTR TerminalFunctionChoose(HWND owner, int32_t add);
INT_PTR TerminalTypeDelete(HWND owner, HWND list, int32_t ask);
INT_PTR CatalogueTerminalType(HWND owner);
INT_PTR TerminalListOrderBox(HWND owner);

// The list operations on the record and the display order: a new entry with a function
// code in the first free slot, numbered after the last (-1 when all 30 are in use); a
// new entry after a row of the list, the list renumbered; an entry removed, the numbers
// after it closing the gap; the current entry moved to a place of the display order (1
// when it moved).
int32_t TerminalEntryAdd(int32_t functionCode);
int32_t TerminalTypeInsert(int32_t selectedRow);
void TerminalTypeRemove(int32_t entry);
int32_t TerminalListMove(int32_t position);
// Whether the editor touched the record since it opened.
bool TerminalListChanged();
// Whether a catalogue type chosen since the editor opened is an optical jack.
bool TerminalListOptical();

}  // namespace settings
