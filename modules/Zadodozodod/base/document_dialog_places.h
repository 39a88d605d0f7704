// Where the two documentation list dialogs stand and how their tree and list share the
// width: section "DocumentsHandle" of User.ini (Point, Size and the tree's share Size in
// 1/100000 for the list dialog, PointD, SizeD for the check dialog; -16384 not placed
// yet), read once per module run and written when the dialogs close; and the layout
// that keeps the bottom row at the bottom and the panes between as a dialog is resized.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int kDialogNotPlaced = -16384;

struct DocumentDialogPlace {
  int32_t x = kDialogNotPlaced, y = kDialogNotPlaced;
  int32_t width = kDialogNotPlaced, height = kDialogNotPlaced;
  int32_t share = 20000;
};
struct DocumentDialogPlaces {
  int loaded = 0;
  DocumentDialogPlace list, check;
};
DocumentDialogPlaces& DocumentPlaces();

void LoadDocumentDialogPlaces();
void SaveDocumentDialogPlaces();
// The same keys ("Point", "Size" with the suffix) in another section of User.ini.
void DialogPlaceExchange(const char* section, const char* suffix, DocumentDialogPlace& place, int read);

// Takes the dialog's template layout (what lies below the panes keeps its distance from
// the bottom edge, and right of the list from the right edge), then puts the dialog where
// the place says.
void DocumentDialogLayoutTake(HWND dialog, const DocumentDialogPlace& place, int listId = 8002);
// The panes and the bottom row after a resize.
void LayoutDocumentListDlg(HWND dialog, int32_t share);
// The check dialog laid out with its own share of the width.
void LayoutCheckDocumentListDlg(HWND dialog);
// The bar between the tree and the list dragged with the mouse: a button press in the gap
// takes the mouse, moves follow it within 10%-90% of the width, the release lets it go.
// True when the message was the bar's.
bool DocumentSplitterMouse(HWND dialog, UINT message, LPARAM position, int32_t& share);
// The place of the dialog as it stands now.
void DocumentDialogPlaceKeep(HWND dialog, DocumentDialogPlace& place);
