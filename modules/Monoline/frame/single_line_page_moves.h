// The page insertion, exchange and deletion of the page list (buttons 12002-12004) in
// the single-line module: the shared page moves with the module's title block loader
// for the first page's layer question, the single-line devices of a moved page stamped
// with its new number and those of a deleted page released, and no renumbering of
// page references.
#pragma once

#include "win32.h"

// 1 when pages were inserted, exchanged or the current page deleted.
int InsertPageDlg(HWND owner);
int PageSwapDlg(HWND owner);
int PageDelete(HWND owner);
// The page list runs these three while the module is open.
void SingleLinePageMovesInstall();
