// The symbol change command of the circuit diagram (10107): the editor of a picked plain
// symbol or box element; the element open command hands its plain symbols and box
// elements to the same dispatch.
// A free symbol opens the device data dialog; a box element opens the box device dialog
// "DobozMegadBox" of boxes/.
#pragma once

#include <cstdint>

// What resumes when a symbol editor ends: the element open command, the symbol change
// command, or nothing.
enum SymbolContinuation : int32_t { kContinueElementOpen = 0, kContinueSymbolChange = 1, kContinueNothing = 2 };
int32_t& SymbolEditContinuation();

void SymbolChangeStart();
// The editor of the element placed at the origin cell: a box element's or a plain
// symbol's. The editor's result, 0 when nothing was changed and the command ends.
int32_t SymbolChangeDispatch(int32_t column, int32_t row, int32_t element, int32_t box, int32_t continuation,
                             int32_t highlight);
// Resumes the command of the continuation code.
void SymbolCommandRestart();
