// The option dialogs of the cable list processing dialog: the recommended settings
// ("SetCableListRecomendedBox", with the template file "CableList.User"), the CSV
// columns ("SetCableListCVSBox"), and the tabbed HTML ("SetCableListHTMLBox") and Excel
// ("SetCableListXLSBox") dialogs with their column pages. Each opens at the right of the
// button that opened it (the opener sets `DialogAnchorControl()`); the CSV, HTML and
// Excel dialogs edit a working copy of their part of `CableListSet()` that OK keeps.
#pragma once

#include <cstdint>

#include "win32.h"

namespace cablelists {

// The step of the width spin buttons, the template saved and loaded, the factory
// settings; Cancel puts the whole record back. A changed record (the step alone does not
// count) brings the processing dialog's format controls into line.
void ShowCableListRecommendedDialog(HWND processDialog);
INT_PTR CALLBACK CableListRecomendedDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The template file of the recommended settings, below the installation root.
const char* CableListTemplatePath();

INT_PTR CALLBACK CsvListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

INT_PTR CALLBACK HtmlListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK XlsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page of a tab as a modeless child of the tab control; null for a tab outside the
// dialog's table.
HWND CreateHtmlListPage(HWND tabControl, int32_t tab);
HWND CreateXlsListPage(HWND tabControl, int32_t tab);
// The tab each dialog opens on: the one it was last closed on.
int32_t& HtmlListRememberedTab();
int32_t& XlsListRememberedTab();

// The page procedures: one per page and dialog.
INT_PTR CALLBACK PlaceTablePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HtmlColumnsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK XlsColumnsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HtmlQuantityPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK XlsQuantityPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HtmlEndsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK XlsEndsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HtmlOpticalPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK XlsOpticalPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace cablelists
