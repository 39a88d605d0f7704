// The ways of the symbol matrix to find a symbol besides the pictures: the name search
// over the symbol index, the number typed or stepped, and the window position kept in
// Qualified.Ini between selections.
#pragma once

#include <cstdint>
#include <vector>

#include "symbolchoice/symbol_selection.h"
#include "win32.h"

namespace catpicker {

// The entries whose name contains the search text, in the index's order; the case is
// folded (with the Hungarian letters) when `ignoreCase`.
std::vector<modulekit::SymbolIndexEntry> SymbolNameFilter(const std::vector<modulekit::SymbolIndexEntry>& master, const char* search,
                                               bool ignoreCase);
// The number a text begins with (after blanks): -1 when it begins with none.
int32_t LeadingNumber(const char* text);
// The number the spin buttons step to: up to at most 2048, down to at least 1; -1 when
// the step is refused at an end.
int32_t SymbolNumberStep(int32_t number, int32_t up);

// The matrix position keys of the entry ("Matrix-X"/"Matrix-Y", or "Matrix.X"/"Matrix.Y"
// for the numbers entry) loaded into the state's window position, and saved from it.
void MatrixKeysLoad(HWND dialog);
void MatrixKeysSave(HWND dialog);

// The mode the state shows: one of the mode bits (all when none is set).
int32_t SymbolShownMode();
// The working list of the shown mode: the caller's preset group narrows every mode; the
// groups mode shows the shown groups' members, the name mode the name search's matches.
void SymbolWorkingListSet();

// The controls both symbol dialogs share: the name combo, the name search edit and the
// number edit.
constexpr int kSymbolNameCombo = 31102, kSymbolNameEdit = 20108, kSymbolNumberEdit = 1828;
constexpr int kSymbolNumberUp = 1849, kSymbolNumberDown = 1850;
// The working list's names into the name combo ("%4i. name" in the number mode), the
// current symbol chosen.
void SymbolNamesFill(HWND dialog);
// The name edit's text as the state's search text: true when it changed.
bool SymbolSearchTake(HWND dialog);
// The number edit stepped up or down and written back: the new number, -1 after the
// beep at an end.
int32_t SymbolNumberSpin(HWND dialog, bool up);
// The symbol of the name combo's chosen row, -1 for none.
int32_t SymbolNameComboPick(HWND dialog);
// The working list as the rows of a report list, the current symbol's row chosen and
// shown; an empty list gets its empty row. Each row carries its symbol's number, or
// (with names as texts) its index in the working list.
void SymbolRowsFill(HWND list, bool numbersAsData);
// The current number (or "-") in the number edit, written with `*filling` set, and the
// spin buttons enabled for the steps it allows.
void SymbolNumberShow(HWND dialog, bool* filling);

}  // namespace catpicker
