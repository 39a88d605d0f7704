// The page printed as one spooler document with its title block and the plan kind's
// extras, while the abort dialog lets the user stop it.
#include "page_print_run.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "one_page_print.h"
#include "output_engine.h"
#include "plans/main_window_title.h"
#include "leafprint_page_context.h"
#include "docoutput/page_output.h"
#include "stores/designations.h"
#include "stores/project_records.h"
#include "win32_print_output.h"

using namespace modulekit;

namespace {

constexpr char kDocumentName[] = "TarvoCAD VOLMARK V10.1";
constexpr int kPrinterText = 2100;
HINSTANCE g_Resources = nullptr;

const char* const kErrorWords[5] = {" GENERAL ERROR ", " APP ABORT ", " USER ABORT ", " OUT OF DISK ",
                                    " OUT OF MEMORY "};

// The page as its window names it, with its field: "=J01 Bekötési terv (2) 2. lap". Its
// PDF is named after it and the document bears it as its title, since the spooler's
// document name is the program's title and the drawing's file name is not the page's.
// Empty when neither the field nor the page is known.
std::string PageFileTitle() {
  std::string words;
  const int32_t field = LeafCurrentField();
  if (field >= 1 && field <= modulekit::kFieldSlots) {
    char label[64] = "";
    modulekit::AppendFieldPrefix(label);
    std::strncat(label, modulekit::ProjectFieldNames().designation[field - 1], 17);
    words = label;
  }
  words += ' ' + modulelib::PageTitleWords();
  // The title's colon, the blanks before a page number and the dots after "lap" are
  // no part of a name.
  std::string title;
  for (char c : words) {
    if (c == ':') continue;
    if (c == ' ' && (title.empty() || title.back() == ' ')) continue;
    title += c;
  }
  while (!title.empty() && (title.back() == ' ' || title.back() == '.')) title.pop_back();
  return title;
}

void Release(ApplDllVezMu& host) {
  OutputStateRecord.abortFlag = 1;
  if (OutputStateRecord.dc) DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  host.PrintDlg.hDC = nullptr;
  if (g_Resources) FreeLibrary(g_Resources);
  g_Resources = nullptr;
}

}  // namespace

INT_PTR CALLBACK LeafAbortDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SetFocus(GetDlgItem(dialog, IDCANCEL));
      char format[129] = {}, text[260];
      LoadStringA(g_Resources, 3003, format, sizeof format);
      std::snprintf(text, sizeof text, "%s%s", format, OutputStateRecord.printerName);
      SetDlgItemTextA(dialog, kPrinterText, text);
      const ApplDllVezMu* host = Leafprint().host;
      HWND drawing = host && host->ActiveWindowRef ? *host->ActiveWindowRef : nullptr;
      DialogBoxKozepre(drawing ? drawing : (host ? host->MainWindowHandle : nullptr), dialog);
      return TRUE;
    }
    case WM_COMMAND:
      OutputStateRecord.abortFlag = 1;
      return TRUE;
    default: return FALSE;
  }
}

void PagePrintWithAbort(void) {
  ApplDllVezMu& host = *Leafprint().host;
  HWND main = host.MainWindowHandle;
  g_Resources = LeafResourcesLoad();
  if (!g_Resources) return;
  // The page prints with no dialog that would show its paper: without a set-up of the
  // designer's it goes on the sheet's own paper, not on the default printer's.
  PrinterPaperFollowSheet();
  if (OpenPrintDevice() != 0) {
    Release(host);
    return;
  }
  docoutput::PageOutput().generalPage = Leafprint().titleBlockSwitch;
  const std::string fileTitle = PageFileTitle();
  if (!fileTitle.empty()) {
    PrintJobFileTitle(OutputStateRecord.dc, fileTitle.c_str());
    PrintJobTitle(OutputStateRecord.dc, fileTitle.c_str());
  }
  // The printer takes the document before the progress box names it: a refusal says
  // why with no box left up over it that tells of a print that never began.
  if (!docoutput::PrintDocumentStart(main, kDocumentName)) {
    Release(host);
    return;
  }
  HWND abortBox = CreateDialogParamA(g_Resources, "AbortDlg", main, LeafAbortDlgProc, 0);
  if (!abortBox) {
    AbortDoc(OutputStateRecord.dc);
    ModuleStringMessageBox(g_Resources, 45, "PrintAbortProc");
    Release(host);
    return;
  }
  OutputStateRecord.abortFlag = 0;
  OutputStateRecord.progressWindow = abortBox;
  ShowWindow(abortBox, SW_SHOW);
  EnableWindow(main, FALSE);
  const int32_t result = docoutput::PrintStartedPageDocument();
  EnableWindow(main, TRUE);
  SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetFocus(main);
  OutputStateRecord.progressWindow = nullptr;
  DestroyWindow(abortBox);
  // The print has ended: its progress box is gone before the box that says how.
  if (result == -1 || (result <= -3 && result >= -5))
    ModuleStringMessageBox(g_Resources, 45, kErrorWords[-1 - result]);
  Release(host);
}
