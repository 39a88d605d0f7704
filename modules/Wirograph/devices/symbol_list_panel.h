// The small modeless panel "SzimbolListaBox" beside the device modify dialog: the symbol
// parts of the device being modified as the 16-picture palette and the list of slots.
#pragma once

#include <cstdint>

#include "win32.h"

// The panel's rows from the current device (the module library's current apparatus).
void SymbolListPanelReload();
// The rows' texts with the page reference of placed slots and their colours, without the
// marks of a choice: the panel only shows the device's slots.
void SymbolListTextsPlain();
// The rows' texts for the placing of a part (the free parts marked "-Választható") with
// the selected slot's key.
void SymbolListTextsForPlacing(int32_t slot);
// The rows' texts for the part exchange, without the marks of a choice, the slot
// selected; an empty slot of a device without type stands for the exchanged symbol: its
// name's first 8 characters with the slot's own connection numbers. The colours tell
// each slot's exchange class (1 same symbol, 2 same frame, 4 same surface, else none),
// placed in the darker shade, and the exchanged slot.
void SymbolListTextsForExchange(int32_t slot, const char* symbolName, int32_t connections,
                                const uint8_t* classes = nullptr, int32_t exchangeSlot = -1);
INT_PTR CALLBACK SymbolListPanelDlgProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
