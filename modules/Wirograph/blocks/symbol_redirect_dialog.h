// The symbol redirection list "SymbolBlockControlBox" of a block paste: every symbol
// the block uses with what it is, the symbol chosen for it and why; an own symbol is
// redirected, switched off and on or freed of its redirection by the user. The rows
// are the block's symbols themselves; nothing reruns until the list ends with OK.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace circuit {

// 0 when the list ended with OK (the catalogue keeps the changed redirections and the
// block's devices take them), 1 otherwise; 0 at once for a block without symbols.
int32_t ShowSymbolBlockControlBox(HWND parent);
INT_PTR CALLBACK BlockSymbolListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillSymbolRedirectList(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// Block symbol `symbol` (0-based) in variant `variant` drawn into the cell: its frame
// filled and its connection points marked; `target` draws the chosen symbol `chosen`.
void SymbolPreviewDraw(HDC dc, const RECT& cell, int32_t symbol, int32_t variant, int32_t target, int32_t chosen);

}  // namespace circuit
