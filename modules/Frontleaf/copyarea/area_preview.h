// The window arrangement both copy-area dialogs share: the page lists (and the area list)
// in a column on the left, the sizing bar, the preview of the shown page with its tool
// bar below it; the page text and buttons, the colour squares of the page list rows, the
// page information and layers dialog and the preview's floating menu.
#pragma once

#include <cstdint>

#include "win32.h"

struct AreaPreviewState {
  HWND dialog = nullptr;
  HWND preview = nullptr;
  HWND toolWindow = nullptr;
  HWND toolbar = nullptr;
  HWND sizingBar = nullptr;
  HWND pageList = nullptr;   // the single-line pages
  HWND coverList = nullptr;  // the refresh dialog's cover pages
  HWND areaList = nullptr;   // the refresh dialog's areas
  bool dragging = false;
  // What the dialog does for the preview: its page drawn, a page of the active list shown
  // (kind 1 a cover page, 6 a single-line page), an area tool started.
  void (*show)() = nullptr;
  void (*pageSelect)(int32_t kind, int32_t page) = nullptr;
  void (*tool)(int32_t command) = nullptr;
};
AreaPreviewState& AreaPreview();

constexpr int32_t kAreaPreviewFrame = 32101;
constexpr int32_t kAreaPageText = 1670;
// The preview window's control id in the dialog.
constexpr int32_t kAreaPreviewWindow = 32100;

// The preview window inside the frame and its tool bar below it (the first 14 buttons in
// the refresh dialog, all 22 in the copy dialog), the drawing fitted in.
void PreviewWindowsCreate(HWND dialog, int32_t frameControl);
void ClosePreviewWindows();
void PreviewRedraw();
// The sizing bar between the column and the preview; null in `bar` when its class cannot
// be registered.
void CreateSizingBarWindow(HWND dialog, HWND* bar);
LRESULT CALLBACK SizingBarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DialogToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The sizing bar's position (1/100000 of the dialog's width) for the cursor at `cursorX`
// over a dialog from `left` of `width` pixels, with dialog frames of `frame` pixels;
// `stop` is set where the drag ends by itself.
int32_t SplitterPositionFromCursor(int32_t cursorX, int32_t left, int32_t width, int32_t frame, bool* stop);
// The dialog's controls placed for its position, size and the sizing bar's position;
// nothing while one of the four values is unset.
void AreaDialogLayout(HWND dialog, int32_t x, int32_t y, int32_t width, int32_t height, int32_t barPosition);
// The dialog placed as the settings keep it, and its size and position kept after a move
// or a sizing.
void AreaDialogPlace(HWND dialog);
void AreaDialogGeometryKeep(HWND dialog);
// A dialog's set-cursor message while the bar is dragged: true when it took it.
bool AreaDialogSetCursor(HWND dialog);
// The messages a copy-area dialog leaves to its arrangement: after a move or a sizing its
// geometry kept (and its controls laid out again), the sizing bar's drag; true when taken.
bool AreaDialogFrameMessage(HWND dialog, UINT message);

void SetAreaToolbarButtonEnabled(int32_t command, int32_t disable);
// The page text of control 1670 and the page and area tool buttons.
void SelectedPageTextShow();
// The page lists of the dialogs with their columns and widths from the user list file:
// "SetPageListS" (the single-line pages, `kind` 6) or "SetOwnPageListS" (the refresh
// dialog's cover pages, `kind` 1); their widths saved when the dialog closes.
HWND AreaPageListCreate(HWND dialog, int32_t kind);
void AreaPageListsWidthsSave();
// A page list's row, painted by the module library's page list painter with its plan's
// pages: its page text and, right of it, the colour squares of the areas its page holds.
// `kind` 6 for a single-line page, 1 for a cover page.
void AreaPageRowDraw(const DRAWITEMSTRUCT* item, int32_t kind);
// The page list rows (`count` pages, `selected` 1-based), each carrying its page's index.
void AreaPageListFill(HWND list, int32_t count, int32_t selected);
void AreaPageListSelect(HWND list, int32_t page);

// The size name of a paper of `width` x `height` mm ("A4 297x210mm"), or `other`.
const char* PaperSizeName(int32_t width, int32_t height, const char* other);
void PreviewLayerDlgOpen(HWND toolWindow);
INT_PTR CALLBACK PreviewLayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The outlines of the copy areas of the page shown, filled by their kind, one kind over
// the other in this order: areas made in another field in FieldColor, the others of the
// field in PageColor, those of this cover page (the one the refresh shows, else the edited
// one) in ThisColor, each kind while its switch is on; last the area of `selected` (0:
// none) in SelectedColor.
void AreaOutlinesFill(int32_t selected);

// The copy-area and point-input entries of the preview's floating menu.
void AreaFloatingMenuAdd(HMENU menu);
void PreviewFloatingMenuShow(HWND preview);
