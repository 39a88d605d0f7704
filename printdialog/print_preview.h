// The preview of the print dialog: the window that takes the drawing window's place in
// the host record while the dialog is open, its toolbar, and the paper frame the
// post-redraw hook draws over the page.
#pragma once

#include <cstdint>

#include "win32.h"

struct ApplDllVezMu;
ApplDllVezMu& PrintHost();

// Creates the preview window and its toolbar over placeholder 32024 of the dialog.
void PrintPreviewCreate(HWND dialog);
// Destroys both and gives the host its drawing window back.
void PrintPreviewDestroy(void);
// The paper frame leaves the post-redraw hook: the hook that was installed before the
// dialog opened (a module's own) is the host's again.
void PrintPreviewHookRestore(void);
// Paints the preview anew (nothing while the dialog rewrites several fields).
void PrintPreviewRepaint(void);
// The view is chosen anew at the next paint (after a view source changed).
void PrintPreviewChooseView(void);
// The pressed states of the toolbar's mouse-mode pair and view-source buttons.
void PrintPreviewToolbarStates(void);
HWND PrintPreviewWindow(void);
// The dialog's fields rewritten from the working values (offsets, rates, printed size).
void PrintDialogFieldsShow(HWND dialog);
