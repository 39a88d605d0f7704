// The drawing preview panel of the module dialogs: a square child window at the
// dialog's right side (in place of control 1670) in which the graphic base draws as in
// its own window, with the preview tool bar below it. Keys and the mouse in the panel
// pan and zoom the preview.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

constexpr int kPreviewPanelControl = 1670;
constexpr int32_t kOptionPreviewActive = 0x100;

// Switches the panel on (the dialog widened by its own height) or off (the dialog back
// at its kept rectangle); with `first` the dialog's present geometry is kept.
void PreviewPanelShow(HWND dialog, int show, int first);
// The preview in place of control 1670, the dialog as it is.
void PreviewPanelPlace(HWND dialog);
LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND PreviewWindowHandle(int index);
// The main window's work area rectangle: the one kept aside while a preview window
// stands in for the work area, else the host's.
RECT PreviewHostWorkArea();
// The zoom and pan commands of a key in the panel (up to two; 0 none): 29250 up, 29252
// left, 29254 right, 29256 down, 29004 zoom in, 29005 zoom out; -1 a reset of the view.
void PreviewKeyCommands(WPARAM key, int32_t* first, int32_t* second);
// Whether the preview is drawn, and whether the main preview's redraw waits.
void PreviewEnable(int enabled);
void PreviewBusy(int busy);

}  // namespace modulelib
