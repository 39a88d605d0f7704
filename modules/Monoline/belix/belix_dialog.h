// The BELIX export dialog "BelixBox" (commands 13501 and 14606): the jobs ticked (plan
// check, the pages compiled onto one page, the XML export), where the XML file goes,
// how the run reports, and the starts of the jobs under the progress dialog
// "BelixXMLExport"; while the compilation or the export is ticked, the compiled page in
// a preview window with its own small tool bar.
#pragma once

#include <cstdint>

#include "win32.h"

// The whole dialog run: the page buffers made, the dialog, everything given back.
void OpenBelixBox(HWND mainWindow);
INT_PTR CALLBACK BelixBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void ShowBelixJobOptions(HWND dialog);
void ShowBelixXmlPath(HWND dialog);
// One job by its letter ('d' the jobs ticked, 'e', 'f', 'g' one of them); a start
// while a job runs only beeps.
void StartBelixJob(HWND dialog, char job);

void OpenOnePagePreview(HWND dialog);
// The preview closed when it is shown, with the single-line page's drawing back.
void CloseOnePagePreview();
bool OnePagePreviewShown();
// The preview tool bar's window procedure and tooltip texts, beside the plan previews'
// ones of the module library.
namespace belix {
LRESULT CALLBACK PreviewToolBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PreviewToolTipText(NMHDR* notification);
}  // namespace belix
