// The one-page print flow and its settings.
#include "one_page_print.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/user_settings.h"
#include "message_box.h"
#include "output_engine.h"
#include "leafprint_page_context.h"
#include "print_dialog.h"
#include "print_view.h"
#include "shell_startup.h"
#include "win32_commctrl.h"
#include "win32_gdi_print.h"
#include "point_mouse.h"

using namespace modulekit;

namespace {

constexpr DWORD kDialogFlags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
constexpr char kViewSection[] = "PagePrintSet";

ApplDllVezMu& Host() { return *Leafprint().host; }
PrintViewValues& General() { return *PrintViewOf(Leafprint().host); }

OnePageValues FromBase() {
  const PrintViewValues& g = General();
  return OnePageValues{g.copies, g.paperX, g.paperY, g.rateX, g.rateY, g.blackText};
}

void ToBase(const OnePageValues& v) {
  PrintViewValues& g = General();
  g.copies = v.copies;
  g.paperX = v.paperX;
  g.paperY = v.paperY;
  g.rateX = v.rateX;
  g.rateY = v.rateY;
  g.blackText = v.blackText;
}

void DeleteOutputDc() {
  if (OutputStateRecord.dc) DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  Host().PrintDlg.hDC = nullptr;
}

void DeviceSizesRead() {
  HDC dc = OutputStateRecord.dc;
  OutputStateRecord.horzRes = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES));
  OutputStateRecord.vertRes = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES));
  OutputStateRecord.horzSize = GetDeviceCaps(dc, HORZSIZE);
  OutputStateRecord.vertSize = GetDeviceCaps(dc, VERTSIZE);
  PrintDialogValue.deviceW = OutputStateRecord.horzSize;
  PrintDialogValue.deviceH = OutputStateRecord.vertSize;
}

// The printer of the host's print dialog record, the stored one, or the default one;
// false after base message 8.
bool PrinterReady(HWND wait) {
  ApplDllVezMu& host = Host();
  HostPrintDlg& pd = host.PrintDlg;
  pd.hwndOwner = host.MainWindowHandle;
  pd.Flags |= kDialogFlags;
  pd.Flags &= ~PD_PRINTTOFILE;
  if (!pd.hDevMode) ReadPrinterSettings();
  if (!pd.hDevMode) {
    PRINTDLGA p{};
    p.lStructSize = sizeof p;
    p.hwndOwner = pd.hwndOwner;
    p.Flags = pd.Flags | PD_RETURNDEFAULT;
    if (!PrintDlgA(&p)) {
      pd.Flags &= ~kDialogFlags;
      PrinterUnreachableBox();
      PrintWaitBoxClose(wait);
      return false;
    }
    pd.hDevMode = p.hDevMode;
    pd.hDevNames = p.hDevNames;
    if (p.hDC) DeleteDC(p.hDC);
  }
  OutputStateRecord.dc = CreatePrinterDC(0);
  if (!OutputStateRecord.dc) {
    SetFocus(host.MainWindowHandle);
    pd.Flags &= ~kDialogFlags;
    PrinterUnreachableBox();
    PrintWaitBoxClose(wait);
    return false;
  }
  return true;
}

}  // namespace

OnePageState& OnePage() {
  static OnePageState state;
  return state;
}

HINSTANCE LeafResourcesLoad(void) {
  char path[261];
  SetSystemRcName("\\TarvoWin32\\Volmark\\Leafprint", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  if (!resources) MessageBoxA(Leafprint().host ? Host().MainWindowHandle : nullptr, path, "LoadLibrary ERROR",
                              MB_OK | MB_ICONSTOP);
  return resources;
}

void OnePageSettingsRead(const char* device) {
  OnePageState& s = OnePage();
  std::snprintf(s.device, sizeof s.device, "%.79s", device ? device : "");
  s.general = FromBase();
  s.working = s.general;
  OnePageValues read = s.general;
  OnePageValues saved = s.general;
  SettingsDefaultFile();
  SettingIntRead(s.device, "One-PrintCopyNumber", &read.copies, &saved.copies, 1, 100);
  SettingIntRead(s.device, "One-Paper.X", &read.paperX, &saved.paperX, -1000, 1000);
  SettingIntRead(s.device, "One-Paper.Y", &read.paperY, &saved.paperY, -1000, 1000);
  SettingDoubleRead(s.device, "One-PaperRate.X", &read.rateX, &saved.rateX, 0.01, 100);
  SettingDoubleRead(s.device, "One-PaperRate.Y", &read.rateY, &saved.rateY, 0.01, 100);
  SettingIntRead(s.device, "One-PrintBlackText", &read.blackText, &saved.blackText, 0, 1);
  s.working = read;
  ToBase(read);
}

void OnePageSettingsWrite(void) {
  OnePageState& s = OnePage();
  ToBase(s.general);
  SettingsDefaultFile();
  SettingIntWrite(s.device, "One-PrintCopyNumber", s.general.copies, s.working.copies);
  SettingIntWrite(s.device, "One-Paper.X", s.general.paperX, s.working.paperX);
  SettingIntWrite(s.device, "One-Paper.Y", s.general.paperY, s.working.paperY);
  SettingDoubleWrite(s.device, "One-PaperRate.X", s.general.rateX, s.working.rateX);
  SettingDoubleWrite(s.device, "One-PaperRate.Y", s.general.rateY, s.working.rateY);
  SettingIntWrite(s.device, "One-PrintBlackText", s.general.blackText, s.working.blackText);
}

int32_t OnePageDialogFlow(void) {
  HINSTANCE resources = LeafResourcesLoad();
  if (!resources) return 0;
  ApplDllVezMu& host = Host();
  HWND main = host.MainWindowHandle;
  HWND wait = PrintWaitBoxOpen(resources, main);
  if (!PrinterReady(wait)) {
    FreeLibrary(resources);
    return 0;
  }
  OnePageSettingsRead(OutputStateRecord.printerName);
  SetFocus(main);
  host.PrintDlg.Flags &= ~kDialogFlags;
  // The dialog edits the working values; the old-size view source returns to them.
  OnePageState& one = OnePage();
  PrintDialogValues& v = PrintDialogValue;
  v.resources = resources;
  v.copies = one.working.copies;
  v.offsetX = v.initialOffsetX = one.working.paperX;
  v.offsetY = v.initialOffsetY = one.working.paperY;
  v.rateX = v.initialRateX = one.working.rateX;
  v.rateY = v.initialRateY = one.working.rateY;
  ReadPrintViewSettings(kViewSection);
  PrintWaitBoxClose(wait);
  for (;;) {
    DeviceSizesRead();
    const INT_PTR result = DialogBoxParamA(resources, "PrintDialogBox", main, PrintDialogBoxProc, 0);
    if (result != PRINT_DIALOG_CHOOSE_PRINTER) {
      // The dialog's values are the one-page values; the base state shows them while
      // the page prints and gets its own back afterwards.
      WritePrintViewSettings();
      one.working = FromBase();
      one.working.blackText = General().blackText;
      if (result == IDCANCEL || result == -1) {
        OnePageSettingsWrite();
        DeleteOutputDc();
        FreeLibrary(resources);
        return 0;
      }
      DeleteOutputDc();
      FreeLibrary(resources);
      return 1;
    }
    DeleteOutputDc();
    host.PrintDlg.nCopies = static_cast<WORD>(v.copies);
    host.PrintDlg.Flags |= kDialogFlags;
    OutputStateRecord.dc = CreatePrinterDC(1);
    RajzFrissitVirtKeprol();
    if (OutputStateRecord.dc) {
      host.PrintDlg.Flags &= ~kDialogFlags;
      if (host.PrintDlg.nCopies) v.copies = host.PrintDlg.nCopies;
    } else {
      OutputStateRecord.dc = CreatePrinterDC(0);
    }
  }
}
