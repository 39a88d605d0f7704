// What the text services' dialogs and workers share inside the base: the mode and
// callback slots of the page-wide services and the state of the one worker.
#pragma once

#include <cstdint>

#include "text_services.h"

namespace drawtext {

// Text-service mode: 0 the base's own command, 1 page-wide service, 2 documentation
// translation.
int32_t& TextServiceMode();
PageTextFunction& PageTextSlot();
ShowTextFunction& ShowTextSlot();
const TextPointer* TextPointerTable();
// The five cached words of the translation dialog's position filter.
int32_t* TranslationFilterWords();
// Calls the page-text callback in modes 1 and 2 only: its low byte, 0 when it is absent.
int32_t PageTextCall(HWND dialog, int32_t code);

// What the confirmation boxes of replace and translation share: the owner-drawn report
// (control 34102, its text is the control's) and the buttons 1 (go), 2 (cancel all) and
// 7 (back to the list), each ending the box with its id (Cancel with 2).
INT_PTR ConfirmBoxCommon(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The cells of the owner-drawn lists: filled in a colour, and a text in its own font
// (null: the one selected), 2 pixels from the sides and shortened to fit.
void ListCellFill(HDC dc, const RECT& cell, COLORREF colour);
void ListCellText(HDC dc, RECT cell, HFONT font, const char* text, COLORREF colour, UINT align = DT_LEFT);

// The one tooltip window of the text-service lists (found texts and translation rows):
// closed with the font it was given; shown with a text below the cursor's screen
// position, measured and painted in the font (null: the dialog font), which it then
// owns.
void TextTipClose();
// The row of a list under the cursor (-1 none) with the cursor in screen and list
// coordinates and the bounds of the top visible row.
int32_t TextTipRowAt(HWND list, POINT* cursor, POINT* inList, RECT* top);
void TextTipShow(HWND dialog, const char* text, HFONT font, POINT cursor);

}  // namespace drawtext
