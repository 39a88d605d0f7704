// The page preview of the technical plan dialogs: the small tool bar window below the
// preview panel, stepping and choosing the preview's page, and the caption that names
// the plan and the page. A page chosen here becomes the module's current page.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

constexpr int kPreviewToolbarId = 2000;

// What the module's example window does for the preview: its view applied and redrawn,
// zoomed or moved (29004, 29005, 29250-29256), and the layer dialog; each may be unset.
struct PreviewViewHooks {
  void (*applyPreviewView)() = nullptr;
  void (*zoomPanPreviewView)(int32_t command) = nullptr;
  void (*layerDialog)(HWND owner) = nullptr;
  // A module's own tool bar in the "DlgToolBar" window: its filler and the procedure
  // the window's messages go to, set together; unset, the plan preview's buttons.
  void (*toolbarFill)(HWND window) = nullptr;
  WNDPROC toolbarProc = nullptr;
};
PreviewViewHooks& PreviewHooks();

// The dialog whose control 1670 shows the preview caption.
void PreviewOwnerSet(HWND dialog);
HWND PreviewOwner();
// The caption as it stands after the last update.
const char* PreviewCaptionText();

// Registers "DlgToolBar" once and creates the tool bar window at the rectangle, filled
// by the module's filler when one is set.
HWND CreateDialogToolbarWindow(HWND dialog, int x, int y, int width, int height);
// A tool bar button shown checked and pressed while its command runs (`held`), and
// released afterwards.
void DialogToolbarButtonHeld(HWND toolbar, int command, bool held);
void PreviewToolbarCreate(HWND window);
LRESULT CALLBACK PreviewToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PreviewToolTipText(NMHDR* notification);
void PreviewCaptionUpdate();
void PreviewPageStep(int forward);
void PreviewPageSelectOpen();
INT_PTR CALLBACK PreviewPageSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PreviewPageRowSelect(HWND dialog, int row);
void PreviewPageButtonsUpdate(HWND dialog);
void PreviewToolbarClose();
void PreviewToolWindowClose();

}  // namespace modulelib
