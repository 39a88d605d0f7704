// The symbol window "SzimbolCreate": a private 200 x 200 drawing in which the user draws
// one point symbol of the graphic symbol table with the base's commands, while the
// base's own drawing, settings and callbacks wait aside.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "qv_symbol.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT LRESULT CALLBACK SzimbolWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

// The symbol being edited (kind 0..5, number 1..36) and whether it changed since it was
// loaded or saved.
int32_t SymbolCurrentKind();
int32_t SymbolCurrentNumber();
bool SymbolChanged();
// Saves the drawing as the current symbol and writes the table to its file: 0 stored,
// 1 when the data area had no room (told in a box).
int32_t SymbolSave();
