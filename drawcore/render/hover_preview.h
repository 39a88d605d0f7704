// The enlarged preview popups that dialogs open over the button under a resting mouse
// (the symbol dialogs' "ExampleWnd", the on-screen keyboard's "FontExampleWnd"): class
// registration, placement, and the mouse rules that close them.
#pragma once

#include <cstdint>

#include "win32.h"

namespace drawrender {

struct HoverPreviewClass {
  const char* name;
  WNDPROC procedure;
  int backgroundStock;  // stock brush of the background, -1 none
  bool registered = false;
};

// Registers the class at its first use, replacing one left behind by an earlier load of
// the library; when even that fails the user is told and there is no preview.
bool HoverPreviewClassReady(HoverPreviewClass& cls, HWND owner);
// A popup square of `side` pixels centred on the screen rectangle `source`.
HWND HoverPreviewCreate(const HoverPreviewClass& cls, HWND owner, const RECT& source, int side, DWORD style);
// A preview's face: a 2-pixel grey frame around the drawing's background colour.
void HoverPreviewBackground(HDC dc, const RECT& client, COLORREF background);
// The messages every preview answers alike: a double click closes it and presses OK in
// the dialog, a move off the source closes it, and its end forgets it and the hover.
// True when the message was one of them.
bool HoverPreviewMessage(HWND window, UINT message, WPARAM wParam, HWND dialog, const RECT& source, HWND* preview,
                         int32_t* hover);
// Closes the preview when one is open.
void HoverPreviewClose(HWND* preview);
// The mouse left the controls: the preview timer stops, the preview closes and the
// hover is forgotten.
void HoverPreviewEnd(HWND dialog, UINT_PTR timer, HWND* preview, int32_t* hover);
// WM_SETCURSOR of the dialog: the id of its control under the moving mouse (0 over
// none), or -1 when this is no mouse move over a client area.
int HoverControlId(HWND dialog, HWND under, LPARAM lParam);

}  // namespace drawrender
