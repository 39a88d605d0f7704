// Page-title texts: the dialog that asks for a new title's text, the commands that
// place new titles and turn texts into titles or back, and the highlight of every
// title of the page.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace modulelib {

// The module's last page-title text (128 bytes) and its text attributes, kept in the
// electrical record under the module's number; null without one.
char* PageTitleLastText();
TextAttrib* PageTitleAttributes();

INT_PTR CALLBACK PageTitleTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The corners (x, y four times) of the box behind a text of length `length` and height
// `height` at `position`, turned by the text's angle and placed by its alignment.
void PageTitleHighlightBox(const TextAttrib& attrib, double length, double height, const double* position,
                           double* corners8);
// Fills the box behind the work-area text in the highlight colour.
void TextHighlightBoxFill();

void PlacePageTitleText();
int32_t PlacePageTitleStep();
void SelectPageTitleCommand();
int32_t SelectPageTitleStep();
void HighlightPageTitles(int flag);

}  // namespace modulelib
