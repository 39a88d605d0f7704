// Qv_Print: the graphic base's print add-on. It prints the drawing in memory with the
// base's general print values through its print dialog, one spooler document per
// copy, and runs the printer setup; the output engine is compiled into it.
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dialog_place.h"
#include "message_box.h"
#include "output_engine.h"
#include "shell_startup.h"
#include "print_dialog.h"
#include "print_view.h"
#include "qv_print.h"
#include "tarvo_export.h"
#include "win32.h"
#include "win32_commctrl.h"
#include "win32_gdi_print.h"
#include "win32_print_output.h"

TARVO_EXPORT INT_PTR CALLBACK AbortDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

HINSTANCE g_Resources = nullptr;
HDC g_SetupDc = nullptr;
HWND g_Owner = nullptr;
int32_t g_CopyNumber = 0;

bool HostRecordValid(const ApplDllVezMu* host) {
  return host && host->RecordLength == APPL_DLL_VEZ_MU_LENGTH &&
         std::strncmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION, sizeof host->VersionText) == 0;
}

void Refuse(ApplDllVezMu* host, const char* entry) {
  BoxQuestion(142, entry, 16);
  if (host) PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
}

// The resource library of the add-on; false after the message when it is missing.
bool ResourcesLoad() {
  if (g_Resources) return true;
  char path[261];
  SetSystemRcName("\\TarvoWin32\\Qv_Print", path, sizeof path);
  g_Resources = LoadLibraryA(path);
  if (!g_Resources) MessageBoxA(nullptr, path, "LoadLibrary ERROR", MB_OK | MB_ICONSTOP);
  return g_Resources != nullptr;
}

void ResourcesFree() {
  if (g_Resources) FreeLibrary(g_Resources);
  g_Resources = nullptr;
}

void ReadDeviceSize() {
  HDC dc = OutputStateRecord.dc;
  OutputStateRecord.horzRes = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES));
  OutputStateRecord.vertRes = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES));
  OutputStateRecord.horzSize = GetDeviceCaps(dc, HORZSIZE);
  OutputStateRecord.vertSize = GetDeviceCaps(dc, VERTSIZE);
  PrintDialogValue.deviceW = OutputStateRecord.horzSize;
  PrintDialogValue.deviceH = OutputStateRecord.vertSize;
}

// The status line says where the print went: the PDF file or the CUPS printer, or that
// the print did not reach its printer.
void PrintOutputTell() {
  char where[MAX_PATH + 100] = {};
  if (PrintJobLastOutput(where, sizeof where) <= 0) return;
  SetMessageText(where);
  MessageLine(32000, nullptr);
}

void DeleteOutputDc(ApplDllVezMu* host) {
  if (OutputStateRecord.dc) DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  host->PrintDlg.hDC = nullptr;
}

constexpr DWORD kDialogFlags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;

// Asks for the printer and its device context; false after message 8.
bool PrepareDevice(ApplDllVezMu* host, HWND owner) {
  HostPrintDlg& pd = host->PrintDlg;
  pd.hwndOwner = host->MainWindowHandle;
  pd.Flags |= kDialogFlags;
  pd.Flags &= ~PD_PRINTTOFILE;
  if (!pd.hDevMode) ReadPrinterSettings();
  if (!pd.hDevMode) {
    pd.Flags |= PD_RETURNDEFAULT;
    PRINTDLGA p{};
    p.lStructSize = sizeof p;
    p.hwndOwner = pd.hwndOwner;
    p.Flags = pd.Flags;
    const BOOL ok = PrintDlgA(&p);
    pd.Flags &= ~PD_RETURNDEFAULT;
    if (!ok) {
      pd.Flags &= ~kDialogFlags;
      PrinterUnreachableBox();
      return false;
    }
    pd.hDevMode = p.hDevMode;
    pd.hDevNames = p.hDevNames;
    if (p.hDC) DeleteDC(p.hDC);
  }
  OutputStateRecord.dc = CreatePrinterDC(0);
  SetFocus(owner);
  pd.Flags &= ~kDialogFlags;
  if (!OutputStateRecord.dc) {
    PrinterUnreachableBox();
    return false;
  }
  return true;
}

void PrintCopies(HWND owner, const char* documentName) {
  static const char* const kErrors[5] = {" GENERAL ERROR ", " APP ABORT ", " USER ABORT ", " OUT OF DISK ",
                                         " OUT OF MEMORY "};
  const int32_t copies = PrintViewOf(OutputHostRecord())->copies < 1 ? 1 : PrintViewOf(OutputHostRecord())->copies;
  for (g_CopyNumber = 1; g_CopyNumber <= copies; ++g_CopyNumber) {
    HDC dc = OutputStateRecord.dc;
    SetAbortProc(dc, AbortProc);
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = documentName;
    // A PDF is named after the drawing alone, without the program's title.
    if (const ApplDllVezMu* host = OutputHostRecord()) PrintJobFileTitle(dc, host->DrawingFileName);
    if (StartDocA(dc, &doc) < 1) {
      PrintStartRefusedBox(owner);
      return;
    }
    OutputStateRecord.abortFlag = 0;
    HWND abortBox = CreateDialogParamA(g_Resources, "AbortDlg", owner, AbortDlg, 0);
    if (!abortBox) {
      ModuleStringMessageBox(g_Resources, 45, "PrintAbortProc");
      AbortDoc(dc);
      return;
    }
    OutputStateRecord.progressWindow = abortBox;
    ShowWindow(abortBox, SW_SHOW);
    EnableWindow(owner, FALSE);
    StartPage(dc);
    RenderPageOnWhitePaper();
    const int result = OutputStateRecord.abortFlag ? 0 : EndPage(dc);
    if (!OutputStateRecord.abortFlag && result <= -1 && result >= -5)
      ModuleStringMessageBox(g_Resources, result == -2 ? 116 : 45, kErrors[-1 - result]);
    if (OutputStateRecord.abortFlag) {
      AbortDoc(dc);
    } else {
      EndDoc(dc);
      PrintOutputTell();
    }
    EnableWindow(owner, TRUE);
    DestroyWindow(abortBox);
    OutputStateRecord.progressWindow = nullptr;
    if (OutputStateRecord.abortFlag) return;
  }
}

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK PrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PrintDialogBoxProc(dialog, message, wParam, lParam);
}

TARVO_EXPORT INT_PTR CALLBACK AbortDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ApplDllVezMu* host = OutputHostRecord();
  switch (message) {
    case WM_INITDIALOG: {
      SetFocus(GetDlgItem(dialog, IDCANCEL));
      char format[129] = {}, text[400];
      LoadStringA(g_Resources, 3002, format, sizeof format);
      std::snprintf(text, sizeof text, "%s%s", format, host ? host->DrawingFileName : "");
      SetDlgItemTextA(dialog, 2001, text);
      LoadStringA(g_Resources, 3003, format, sizeof format);
      std::snprintf(text, sizeof text, "%s%s", format, OutputStateRecord.printerName);
      SetDlgItemTextA(dialog, 2100, text);
      LoadStringA(g_Resources, 3004, format, sizeof format);
      std::snprintf(text, sizeof text, format, g_CopyNumber);
      SetDlgItemTextA(dialog, 29030, text);
      // The clip goes below the texts, above the bar; it runs while the page walk lets
      // the box's messages through.
      RECT place{64, 43, 0, 0};
      MapDialogRect(dialog, &place);
      PrintClipPlay(dialog, g_Resources, place.left, place.top);
      DialogBoxKozepre(g_Owner, dialog);
      return TRUE;
    }
    case WM_DESTROY:
      PrintClipStop(dialog);
      return FALSE;
    case WM_COMMAND:
      // The clip tells its parent when it starts and stops; that is no button.
      if (LOWORD(wParam) == 201) return FALSE;
      OutputStateRecord.abortFlag = 1;
      return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT void PrintDraw(HWND owner, ApplDllVezMu* host) {
  if (!HostRecordValid(host)) {
    Refuse(host, "PrintDraw");
    return;
  }
  if (!ResourcesLoad()) return;
  SetOutputHostRecord(host);
  g_Owner = owner;
  PrintDialogValue.resources = g_Resources;
  HWND wait = PrintWaitBoxOpen(g_Resources, host->MainWindowHandle);
  char documentName[256];
  std::snprintf(documentName, sizeof documentName, "%s: %.239s", BASE_MESSAGE_CAPTION, host->DrawingFileName);
  const bool ready = PrepareDevice(host, owner);
  if (!ready) {
    PrintWaitBoxClose(wait);
    SetOutputHostRecord(nullptr);
    ResourcesFree();
    return;
  }
  PrintViewValues* general = PrintViewOf(host);
  PrintDialogValues& v = PrintDialogValue;
  v.copies = general->copies < 1 ? 1 : general->copies;
  v.offsetX = v.initialOffsetX = general->paperX;
  v.offsetY = v.initialOffsetY = general->paperY;
  v.rateX = v.initialRateX = general->rateX;
  v.rateY = v.initialRateY = general->rateY;
  ReadPrintViewSettings("PrintSet");
  PrintWaitBoxClose(wait);
  for (;;) {
    ReadDeviceSize();
    const INT_PTR result = DialogBoxParamA(g_Resources, "PrintDialogBox", owner, PrintDialogProc, 0);
    if (result == IDCANCEL) {
      WritePrintViewSettings();
      DeleteOutputDc(host);
      break;
    }
    if (result == 2228) {
      DeleteOutputDc(host);
      host->PrintDlg.nCopies = static_cast<WORD>(v.copies);
      host->PrintDlg.Flags |= kDialogFlags;
      OutputStateRecord.dc = CreatePrinterDC(1);
      host->PrintDlg.Flags &= ~kDialogFlags;
      if (OutputStateRecord.dc) v.copies = host->PrintDlg.nCopies ? host->PrintDlg.nCopies : v.copies;
      else OutputStateRecord.dc = CreatePrinterDC(0);
      if (!OutputStateRecord.dc) {
        PrinterUnreachableBox();
        break;
      }
      continue;
    }
    WritePrintViewSettings();
    // The page is drawn with the general print values the dialog has just stored.
    OutputStateRecord.copies = general->copies;
    OutputStateRecord.paperX = general->paperX;
    OutputStateRecord.paperY = general->paperY;
    OutputStateRecord.rateX = general->rateX;
    OutputStateRecord.rateY = general->rateY;
    OutputStateRecord.blackText = general->blackText;
    PrintCopies(owner, documentName);
    DeleteOutputDc(host);
    break;
  }
  SetOutputHostRecord(nullptr);
  ResourcesFree();
}

TARVO_EXPORT ApplDllVezMu* SetTarvoPrinter(HWND, ApplDllVezMu* host) {
  if (!HostRecordValid(host)) {
    Refuse(host, "SetTarvoPrinter");
    return host;
  }
  SetOutputHostRecord(host);
  HostPrintDlg& pd = host->PrintDlg;
  pd.hwndOwner = host->MainWindowHandle;
  pd.Flags |= PD_RETURNDC | PD_PRINTSETUP;
  if (g_SetupDc) DeleteDC(g_SetupDc);
  g_SetupDc = CreatePrinterDC(1);
  pd.Flags &= ~(PD_RETURNDC | PD_PRINTSETUP);
  // The context stays with the add-on; the next print job makes its own.
  pd.hDC = nullptr;
  SetOutputHostRecord(nullptr);
  return host;
}
