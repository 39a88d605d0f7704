// The output device: the printer choice kept in the user settings, the device context
// and its metrics, the mapping of drawing points to device pixels, and the page walk
// that draws the drawing's records layer by layer onto the device.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dashed_segment.h"
#include "drawing_settings.h"
#include "highlight.h"
#include "host_base_state.h"
#include "message_box.h"
#include "numeric_fields.h"
#include "output_engine.h"
#include "platform_profiles.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "record_render.h"
#include "print_view.h"
#include "user_transform.h"
#include "win32.h"
#include "win32_commctrl.h"
#include "win32_gdi_print.h"
#include "win32_print_output.h"

// Holds the state of one output device and draws the drawing's records onto it. OpenPrintDevice or
// RunPrinterSetup obtains the device context and its raw sizes, SetupDeviceMetrics derives the
// millimetres per pixel from them, and RenderPageLayers then passes the records one by one to the
// drawers. The point mapping divides by those derived values, so the metrics have to be set up
// first. The printer selection lives in the host's PrintDlg as two global memory blocks, loaded
// from and saved to the main ini file. SetOutputHostRecord has to run before the functions that
// reach the host record, because Host() dereferences the pointer without a test.
OutputState OutputStateRecord = [] {
  OutputState s{};
  const int32_t widths[8] = {1, 2, 3, 4, 6, 8, 10, 14};
  std::memcpy(s.widths, widths, sizeof widths);
  s.dashScale = 1.0;
  s.patternRestart = 1;
  return s;
}();

namespace {

// Borrowed from the caller of SetOutputHostRecord and not freed here, so the host record has to
// outlive its use.
ApplDllVezMu* g_Host = nullptr;

OutputState& Out() { return OutputStateRecord; }
ApplDllVezMu& Host() { return *OutputHostRecord(); }

// The host keeps the print dialog record with pointer-sized slots; the dialog call wants
// the platform's own structure, so the record travels there and back.
PRINTDLGA ToPrintDlg(const HostPrintDlg& h) {
  PRINTDLGA p{};
  p.lStructSize = sizeof p;
  // Without an owner of its own the dialog belongs to the main window, which it then keeps
  // disabled while it is open.
  p.hwndOwner = h.hwndOwner ? h.hwndOwner : Host().MainWindowHandle;
  p.hDevMode = h.hDevMode;
  p.hDevNames = h.hDevNames;
  p.hDC = h.hDC;
  p.Flags = h.Flags;
  p.nFromPage = h.nFromPage;
  p.nToPage = h.nToPage;
  p.nMinPage = h.nMinPage;
  p.nMaxPage = h.nMaxPage;
  p.nCopies = h.nCopies;
  p.hInstance = h.hInstance;
  return p;
}

// Only these fields travel back. A page range entered in the dialog stays out of the host's
// record.
void FromPrintDlg(const PRINTDLGA& p, HostPrintDlg& h) {
  h.hDevMode = p.hDevMode;
  h.hDevNames = p.hDevNames;
  h.hDC = p.hDC;
  h.Flags = p.Flags;
  h.nCopies = p.nCopies;
}

BOOL RunPrintDlg(HostPrintDlg& h) {
  PRINTDLGA p = ToPrintDlg(h);
  const BOOL ok = PrintDlgA(&p);
  // The copy back happens on failure too, because PrintDlgA may have replaced the global blocks
  // behind the two handles, and the record must not keep the old ones.
  FromPrintDlg(p, h);
  return ok;
}

const char* SettingsIni() { return Host().MainIniPath; }

void WriteIniInt(const char* section, const char* key, long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld", value);
  WritePrivateProfileStringA(section, key, text, SettingsIni());
}

// A stored number or `missing` (INT32_MIN) when the key is absent or not a number.
constexpr long kMissing = -2147483647L - 1;
long ReadIniInt(const char* section, const char* key) {
  char text[64];
  GetPrivateProfileStringA(section, key, "", text, sizeof text, SettingsIni());
  if (!text[0]) return kMissing;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // The whole text has to be a number: "12" gives 12, while "12mm" leaves end on the 'm' and
  // counts as missing.
  return end && *end == 0 ? v : kMissing;
}

// Cuts the name so that it and its terminator stay within the block. With a block of 100 bytes and
// offset 90 there is room for 9 characters, and the terminator lands at byte 99 at the latest. An
// offset past the block writes nothing.
void CopyName(char* block, size_t blockSize, size_t offset, const char* name) {
  if (offset >= blockSize) return;
  size_t room = blockSize - offset - 1;
  if (room > 259) room = 259;
  const size_t n = strnlen(name, room);
  std::memcpy(block + offset, name, n);
  block[offset + n] = 0;
}

bool ReadShort(const char* section, const char* key, SHORT* out) {
  const long v = ReadIniInt(section, key);
  // The value must be a positive 16-bit number; a negative print quality (a DMRES_
  // value) is a valid setting too and is kept.
  const bool quality = std::strcmp(key, "PrintQuality") == 0;
  if (v == kMissing || v > 32767 || v < -32768) return false;
  // A PrintQuality of -4 passes here, a Copies of -4 does not, and 0 is refused for either key.
  if (v <= 0 && !(quality && v < 0)) return false;
  *out = static_cast<SHORT>(v);
  return true;
}

// Counting and drawing share this test, so that the progress total and the steps made agree.
bool Drawable(uint8_t type) { return type != REC_GROUP_START && type != REC_GROUP_END && type != REC_EMPTY; }

// Walks with the same filter as WalkLayers, so the sum equals the number of steps of a page that
// is not aborted.
int32_t DrawableCount(int32_t filter) {
  int32_t count = 0;
  rewind_record();
  for (uint8_t t = next_record(filter, 1); t != 0; t = next_record(filter, 1)) count += Drawable(t);
  return count;
}

// A page of a million records takes minutes. With a progress window up, its bar
// (control OUTPUT_PROGRESS_BAR) shows every hundredth of the walk, and the abort
// procedure lets the window's messages run, so that its Cancel stops the page between
// two records.
struct PageWalk {
  int32_t total = 0;
  int32_t done = 0;
  int32_t step = 1;
};

void PageProgressStart(PageWalk* walk) {
  HWND bar = Out().progressWindow ? GetDlgItem(Out().progressWindow, OUTPUT_PROGRESS_BAR) : nullptr;
  // The step stays within 1 and 1000: 50 records give 1, 250 give 2, and 500000 give 1000 instead
  // of 5000. It is set even when there is no bar, and it is at least 1 because PageProgressStep
  // takes a remainder by it.
  walk->step = walk->total / 100 > 1 ? (walk->total / 100 < 1000 ? walk->total / 100 : 1000) : 1;
  if (!bar) return;
  // The range is in records, so the bar's position is simply the number done.
  SendMessageA(bar, PBM_SETRANGE32, 0, walk->total);
  SendMessageA(bar, PBM_SETPOS, 0, 0);
}

void PageProgressStep(PageWalk* walk) {
  ++walk->done;
  // Messages are handled only on every step-th record, which keeps their cost small but also sets
  // how soon a Cancel is noticed.
  if (!Out().progressWindow || walk->done % walk->step != 0) return;
  if (HWND bar = GetDlgItem(Out().progressWindow, OUTPUT_PROGRESS_BAR)) {
    EnableWindow(bar, TRUE);
    SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(walk->done), 0);
  }
  // What runs meanwhile (a repaint of the drawing window) walks the records too: the
  // walk keeps its place across it.
  RecordPosition* position = Host().CurrentPositionRef ? *Host().CurrentPositionRef : nullptr;
  // Either level of the reference may be null, in which case there is no place to keep.
  const int32_t at = position ? position->current : 0;
  if (!AbortProc(Out().dc, 0)) Out().abortFlag = 1;
  if (position) position->current = at;
}

void WalkLayers(int32_t filter, PageWalk* walk) {
  rewind_record();
  // The abort flag is tested before each record is drawn, so a flag that is already set draws
  // nothing, and one raised in PageProgressStep ends the walk before the next record.
  for (uint8_t t = next_record(filter, 1); t != 0 && !Out().abortFlag; t = next_record(filter, 1)) {
    if (!Drawable(t)) continue;
    // The drawers get no record argument, so the data of the current record has to be read before
    // they are called.
    record_data_read(t);
    RenderCurrentRecord(t);
    PageProgressStep(walk);
  }
}

}  // namespace

void SetOutputHostRecord(ApplDllVezMu* host) { g_Host = host; }

ApplDllVezMu* OutputHostRecord(void) { return g_Host; }

COLORREF OutputColor(int32_t index) {
  if (PrintViewOf(OutputHostRecord())->blackText == 1) return Out().black;
  const BaseState* s = HostBaseState(&Host());
  if (!s || index < 0 || index > 31) return Out().black;
  return s->ColorsInUse[index];
}

namespace {

// The device-names and device-mode blocks of the stored printer selection; false, with
// nothing allocated, when it is missing, incomplete or out of range.
bool StoredPrinterBlocks(HGLOBAL& namesOut, HGLOBAL& modeOut) {
  char printer[128];
  // The stored printer name is also the name of the ini section that holds the rest of its
  // settings.
  GetPrivateProfileStringA("Printer", "Set", "", printer, sizeof printer, SettingsIni());
  if (!printer[0]) return false;
  const long namesSize = ReadIniInt(printer, "DevNamesSize");
  if (namesSize < 1 || namesSize > 4095) return false;
  // GHND gives zeroed, movable memory. The zeros matter for the mode block below, where fields not
  // filled in must be 0 and cut names rely on them for their terminator.
  HGLOBAL names = GlobalAlloc(GHND, static_cast<SIZE_T>(namesSize));
  HGLOBAL mode = nullptr;
  bool ok = false;
  do {
    if (!names) break;
    const long device = ReadIniInt(printer, "DeviceOffset");
    const long driver = ReadIniInt(printer, "DriverOffset");
    const long output = ReadIniInt(printer, "OutputOffset");
    // An offset must leave at least one byte for a terminator: in a block of 100 bytes, 99 is the
    // last one accepted.
    auto inBlock = [&](long v) { return v >= 1 && v <= namesSize - 1; };
    if (!inBlock(device) || !inBlock(driver) || !inBlock(output)) break;
    auto* block = static_cast<char*>(GlobalLock(names));
    auto* dn = reinterpret_cast<DEVNAMES*>(block);
    dn->wDriverOffset = static_cast<WORD>(driver);
    dn->wDeviceOffset = static_cast<WORD>(device);
    dn->wOutputOffset = static_cast<WORD>(output);
    char text[260];
    CopyName(block, size_t(namesSize), size_t(device), printer);
    GetPrivateProfileStringA(printer, "Driver", "", text, sizeof text, SettingsIni());
    CopyName(block, size_t(namesSize), size_t(driver), text);
    GetPrivateProfileStringA(printer, "Output", "", text, sizeof text, SettingsIni());
    CopyName(block, size_t(namesSize), size_t(output), text);
    GlobalUnlock(names);

    const long modeSize = ReadIniInt(printer, "DriverExtra");
    if (modeSize < 1 || modeSize > 8191) break;
    // The block always holds a whole DEVMODEA, whatever extra size the driver asked.
    mode = GlobalAlloc(GHND, static_cast<SIZE_T>(modeSize < 156 ? 156 : modeSize));
    if (!mode) break;
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(mode));
    std::memcpy(dm->dmDeviceName, printer, strnlen(printer, CCHDEVICENAME - 1));
    dm->dmSize = 156;
    // The stored size is the public part plus the driver's part, as WritePrinterSettings sums
    // them. A size of 200 gives a 200 byte block with 44 extra bytes, while a size of 100 gives
    // 156 bytes and no extra.
    dm->dmDriverExtra = static_cast<WORD>(modeSize > 156 ? modeSize - 156 : 0);
    struct Field {
      const char* key;
      SHORT* value;
      DWORD flag;
    } fields[] = {{"PaperSize", &dm->u.s.dmPaperSize, DM_PAPERSIZE},
                  {"Scale", &dm->u.s.dmScale, DM_SCALE},
                  {"Orientation", &dm->u.s.dmOrientation, DM_ORIENTATION},
                  {"DefaultSource", &dm->u.s.dmDefaultSource, DM_DEFAULTSOURCE},
                  {"PrintQuality", &dm->u.s.dmPrintQuality, DM_PRINTQUALITY},
                  {"Copies", &dm->u.s.dmCopies, DM_COPIES}};
    bool fieldsOk = true;
    for (const Field& f : fields) {
      // One missing or refused value rejects the whole selection. The flag in dmFields is set only
      // after its value was read, so a driver is not told of a field that was left empty.
      if (!ReadShort(printer, f.key, f.value)) {
        fieldsOk = false;
        break;
      }
      dm->dmFields |= f.flag;
    }
    GetPrivateProfileStringA(printer, "FormName", "", text, sizeof text, SettingsIni());
    // The form name is the last requirement and the only place where ok becomes true, so every
    // earlier break ends in the clean-up below.
    if (fieldsOk && text[0]) {
      std::memcpy(dm->dmFormName, text, strnlen(text, CCHFORMNAME - 1));
      dm->dmFields |= DM_FORMNAME;
      ok = true;
    }
    GlobalUnlock(mode);
  } while (false);
  if (!ok) {
    if (names) GlobalFree(names);
    if (mode) GlobalFree(mode);
    return false;
  }
  // From here the caller owns both blocks: ReadPrinterSettings puts them in the record,
  // PrinterPaperFollowSheet frees them.
  namesOut = names;
  modeOut = mode;
  return true;
}

}  // namespace

void ReadPrinterSettings(void) {
  HostPrintDlg& pd = Host().PrintDlg;
  HGLOBAL names = nullptr, mode = nullptr;
  if (!StoredPrinterBlocks(names, mode)) return;
  // The old blocks go only now that the new pair is complete. A failed read leaves the current
  // selection as it was.
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  pd.hDevNames = names;
  pd.hDevMode = mode;
  // With PD_RETURNDEFAULT set, PrintDlgA demands that both handles are null, which they no longer
  // are.
  pd.Flags &= ~PD_RETURNDEFAULT;
}

void WritePrinterSettings(void) {
  HostPrintDlg& pd = Host().PrintDlg;
  if (!pd.hDevMode || !pd.hDevNames) return;
  auto* block = static_cast<char*>(GlobalLock(pd.hDevNames));
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  if (!block || !dm) {
    if (block) GlobalUnlock(pd.hDevNames);
    if (dm) GlobalUnlock(pd.hDevMode);
    return;
  }
  const auto* dn = reinterpret_cast<const DEVNAMES*>(block);
  const SIZE_T namesSize = GlobalSize(pd.hDevNames);
  char printer[128] = {};
  // Offsets are checked against the real size of the block, and one that lies outside gives an
  // empty name.
  if (dn->wDeviceOffset < namesSize) std::snprintf(printer, sizeof printer, "%s", block + dn->wDeviceOffset);
  // The printer's keys go into the settings file in one rewrite, not one each.
  PlatformProfileBatchBegin();
  WritePrivateProfileStringA("Printer", "Set", printer, SettingsIni());
  // An empty name leaves "Set" empty and writes no section, which StoredPrinterBlocks later reads
  // as no stored printer.
  if (printer[0]) {
    WritePrivateProfileStringA(printer, "Driver", dn->wDriverOffset < namesSize ? block + dn->wDriverOffset : "",
                               SettingsIni());
    WritePrivateProfileStringA(printer, "Output", dn->wOutputOffset < namesSize ? block + dn->wOutputOffset : "",
                               SettingsIni());
    WriteIniInt(printer, "DevNamesSize", long(namesSize));
    WriteIniInt(printer, "DeviceOffset", dn->wDeviceOffset);
    WriteIniInt(printer, "DriverOffset", dn->wDriverOffset);
    WriteIniInt(printer, "OutputOffset", dn->wOutputOffset);
    WriteIniInt(printer, "PaperSize", dm->u.s.dmPaperSize);
    WriteIniInt(printer, "Size-X", dm->u.s.dmPaperWidth);
    WriteIniInt(printer, "Size-Y", dm->u.s.dmPaperLength);
    WriteIniInt(printer, "Scale", dm->u.s.dmScale);
    WriteIniInt(printer, "Orientation", dm->u.s.dmOrientation);
    WriteIniInt(printer, "DefaultSource", dm->u.s.dmDefaultSource);
    WriteIniInt(printer, "PrintQuality", dm->u.s.dmPrintQuality);
    WriteIniInt(printer, "Copies", dm->u.s.dmCopies);
    // A form name may fill its field without a terminator. The extra byte supplies one.
    char form[CCHFORMNAME + 1] = {};
    std::memcpy(form, dm->dmFormName, CCHFORMNAME);
    WritePrivateProfileStringA(printer, "FormName", form, SettingsIni());
    WriteIniInt(printer, "DriverExtra", long(dm->dmSize) + dm->dmDriverExtra);
  }
  PlatformProfileBatchEnd();
  GlobalUnlock(pd.hDevNames);
  GlobalUnlock(pd.hDevMode);
}

// Writes the drawing's sheet size and orientation into the device mode, fetching a mode first when
// the record has none. Without a sheet size nothing changes.
void PrinterPaperOfferSheet(void) {
  HostPrintDlg& pd = Host().PrintDlg;
  const DrawingSettings* d = Host().DrawingSettingsRecord;
  if (!d || d->PaperWidth <= 0 || d->PaperHeight <= 0) return;
  if (!pd.hDevMode) ReadPrinterSettings();
  if (!pd.hDevMode) {
    // No printer chosen yet: the default printer's settings are the dialog's start.
    const DWORD kept = pd.Flags;
    // This fills the two blocks without showing a dialog. The context flags are masked out because
    // a context left in pd.hDC would be taken by CreatePrinterDC as the one to print on.
    pd.Flags = (kept | PD_RETURNDEFAULT) & ~(PD_RETURNDC | PD_RETURNIC);
    RunPrintDlg(pd);
    pd.Flags = kept;
  }
  auto* dm = pd.hDevMode ? static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode)) : nullptr;
  if (!dm) return;
  const int w = static_cast<int>(d->PaperWidth), h = static_cast<int>(d->PaperHeight);
  // Sorting the sides lets one table row serve both orientations: a sheet of 297 x 210 matches A4
  // as 210 x 297 and becomes landscape below, since its width is the larger.
  const int shorter = std::min(w, h), longer = std::max(w, h);
  static const struct {
    int shorter, longer;
    SHORT paper;
    const char* name;
  } kForms[] = {{148, 210, DMPAPER_A5, "A5"}, {210, 297, DMPAPER_A4, "A4"}, {297, 420, DMPAPER_A3, "A3"}};
  const auto* form = std::find_if(std::begin(kForms), std::end(kForms),
                                  [&](const auto& f) { return f.shorter == shorter && f.longer == longer; });
  if (form != std::end(kForms)) {
    dm->u.s.dmPaperSize = form->paper;
    // A width or length flagged in dmFields overrides dmPaperSize, so both flags are cleared for a
    // standard form.
    dm->dmFields = (dm->dmFields | DM_PAPERSIZE) & ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
    // The form's name goes with its number, so that a stored selection names one paper.
    std::memset(dm->dmFormName, 0, sizeof dm->dmFormName);
    std::memcpy(dm->dmFormName, form->name, std::strlen(form->name));
  } else {
    // The paper of a sheet of its own size, in tenths of a millimetre, portrait.
    dm->u.s.dmPaperWidth = static_cast<SHORT>(shorter * 10);
    dm->u.s.dmPaperLength = static_cast<SHORT>(longer * 10);
    // The flags make the explicit sides win over the paper number still in the record. A sheet of
    // 500 x 700 is given as 5000 by 7000.
    dm->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
  }
  dm->u.s.dmOrientation = w > h ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  dm->dmFields |= DM_ORIENTATION;
  GlobalUnlock(pd.hDevMode);
}

// A complete stored selection takes precedence over the sheet. The blocks are built only to find
// out whether there is one, so they are freed at once.
void PrinterPaperFollowSheet(void) {
  HGLOBAL names = nullptr, mode = nullptr;
  if (StoredPrinterBlocks(names, mode)) {
    GlobalFree(names);
    GlobalFree(mode);
    return;
  }
  // A context made already was made for the paper the record had: it stays the job's.
  if (!Host().PrintDlg.hDC) PrinterPaperOfferSheet();
}

namespace {

// The name of the printer the print dialog record names, else of the default printer.
std::string RecordPrinterName() {
  const HostPrintDlg& pd = Host().PrintDlg;
  std::string name;
  const size_t size = pd.hDevNames ? GlobalSize(pd.hDevNames) : 0;
  if (const auto* block = size > sizeof(DEVNAMES) ? static_cast<const char*>(GlobalLock(pd.hDevNames)) : nullptr) {
    const WORD at = reinterpret_cast<const DEVNAMES*>(block)->wDeviceOffset;
    // The name is read only up to the end of the block, in case it has no terminator there.
    if (at >= sizeof(DEVNAMES) && at < size) name.assign(block + at, strnlen(block + at, size - at));
    GlobalUnlock(pd.hDevNames);
  }
  if (name.empty()) {
    char device[260] = {};
    GetProfileStringA("windows", "device", "", device, sizeof device);
    // The default device entry has the form "name,driver,port", and the part before the first
    // comma is the name.
    name.assign(device, std::strcspn(device, ","));
  }
  return name;
}

// The status line says the first line of what went wrong with a print, so that it never
// goes on naming where an earlier print went.
void PrintStatusSay(const std::string& text) {
  SetMessageText(text.substr(0, text.find_first_of("\r\n")).c_str());
  MessageLine(32000, nullptr);
}

}  // namespace

void PrinterUnreachableBox(void) {
  char format[260] = {};
  LoadStringA(Host().BaseResourceInstance, 8, format, sizeof format);
  char text[520];
  const std::string printer = RecordPrinterName();
  std::snprintf(text, sizeof text, "%s", format);
  // The text is used as a format only when it has a place for the name. Otherwise it is shown as
  // loaded.
  if (std::strstr(format, "%s")) std::snprintf(text, sizeof text, format, printer.c_str());
  PrintStatusSay(text);
  BaseMessageBox(Host().MainWindowHandle, text, BASE_MESSAGE_CAPTION, 0x40);
}

void PrintStartRefusedBox(HWND owner) {
  char text[1024] = {};
  LoadStringA(Host().BaseResourceInstance, 9, text, sizeof text);
  char account[MAX_PATH + 300] = {};
  PrintJobLastOutput(account, sizeof account);
  PrintStatusSay(account);
  // The account of the failed output goes on a line of its own under the fixed text, and is left
  // out when empty.
  if (account[0]) std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "\r\n%s", account);
  BaseMessageBox(owner, text, BASE_MESSAGE_CAPTION, 0x10);
  SetFocus(Host().MainWindowHandle);
}

// With ask set, the dialog starts from the stored selection and the sheet's paper, and only a
// confirmed choice is saved. Cancelling returns null. Without ask, the record is used as it
// stands.
HDC CreatePrinterDC(int32_t ask) {
  HostPrintDlg& pd = Host().PrintDlg;
  if (ask) {
    if (!pd.hDevMode) ReadPrinterSettings();
    PrinterPaperOfferSheet();
    if (!RunPrintDlg(pd)) return nullptr;
    WritePrinterSettings();
  }
  // A context already in the record is reused, so repeated calls return the same handle for as
  // long as pd.hDC holds it. Otherwise one is created, which takes both the names and the mode
  // block.
  HDC dc = pd.hDC;
  if (!dc) {
    if (!pd.hDevNames) return nullptr;
    auto* block = static_cast<char*>(GlobalLock(pd.hDevNames));
    if (!block) return nullptr;
    const auto* dn = reinterpret_cast<const DEVNAMES*>(block);
    auto* dm = pd.hDevMode ? static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode)) : nullptr;
    if (dm) {
      dc = CreateDCA(block + dn->wDriverOffset, block + dn->wDeviceOffset, block + dn->wOutputOffset, dm);
      GlobalUnlock(pd.hDevMode);
    }
    GlobalUnlock(pd.hDevNames);
  }
  if (pd.hDevNames) {
    auto* block = static_cast<char*>(GlobalLock(pd.hDevNames));
    if (block) {
      const auto* dn = reinterpret_cast<const DEVNAMES*>(block);
      // The name is cut to 79 characters to fit printerName with its terminator.
      std::snprintf(Out().printerName, sizeof Out().printerName, "%.79s", block + dn->wDeviceOffset);
      GlobalUnlock(pd.hDevNames);
    }
  }
  return dc;
}

// Returns 0 with the context, view values and raw sizes in Out(), or 1 after telling the user. The
// dialog flags it adds are removed on both outcomes, so that they do not reach a later dialog.
int32_t OpenPrintDevice(void) {
  HostPrintDlg& pd = Host().PrintDlg;
  const DWORD flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  pd.Flags |= flags;
  pd.Flags &= ~PD_PRINTTOFILE;
  if (!pd.hDevMode) ReadPrinterSettings();
  if (!pd.hDevMode) {
    pd.Flags |= PD_RETURNDEFAULT;
    // As PD_RETURNDC is set, this also puts the default printer's context in pd.hDC, and
    // CreatePrinterDC(0) below returns that one.
    const BOOL ok = RunPrintDlg(pd);
    pd.Flags &= ~PD_RETURNDEFAULT;
    if (!ok) {
      pd.Flags &= ~flags;
      PrinterUnreachableBox();
      return 1;
    }
    Out().dc = pd.hDC;
  }
  Out().dc = CreatePrinterDC(0);
  pd.Flags &= ~flags;
  if (!Out().dc) {
    PrinterUnreachableBox();
    return 1;
  }
  const PrintViewValues* v = PrintViewOf(OutputHostRecord());
  // The dialogs edit these copies, so opening a device again discards edits that were not put back
  // into the view.
  Out().copies = v->copies;
  Out().paperX = v->paperX;
  Out().paperY = v->paperY;
  Out().rateX = v->rateX;
  Out().rateY = v->rateY;
  Out().blackText = v->blackText;
  Out().horzRes = static_cast<int16_t>(GetDeviceCaps(Out().dc, HORZRES));
  Out().vertRes = static_cast<int16_t>(GetDeviceCaps(Out().dc, VERTRES));
  Out().horzSize = GetDeviceCaps(Out().dc, HORZSIZE);
  Out().vertSize = GetDeviceCaps(Out().dc, VERTSIZE);
  return 0;
}

void RunPrinterSetup(void) {
  HostPrintDlg& pd = Host().PrintDlg;
  pd.Flags |= PD_RETURNDC | PD_PRINTSETUP;
  // A cancelled setup leaves a null context here while the sizes of the previous device stay.
  Out().dc = CreatePrinterDC(1);
  pd.Flags &= ~(PD_RETURNDC | PD_PRINTSETUP);
  if (Out().dc) {
    Out().horzRes = static_cast<int16_t>(GetDeviceCaps(Out().dc, HORZRES));
    Out().vertRes = static_cast<int16_t>(GetDeviceCaps(Out().dc, VERTRES));
    Out().horzSize = GetDeviceCaps(Out().dc, HORZSIZE);
    Out().vertSize = GetDeviceCaps(Out().dc, VERTSIZE);
  }
}

// Runs waiting messages until the queue is empty or a handler sets the abort flag. FALSE tells GDI
// to stop the job. Without a progress window nobody can cancel, so it returns TRUE at once.
BOOL CALLBACK AbortProc(HDC, int) {
  OutputState& o = Out();
  if (!o.progressWindow) return TRUE;
  MSG msg;
  while (!o.abortFlag && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The progress window is modeless, so its keyboard handling works only if its messages pass
    // through here first.
    if (!IsDialogMessageA(o.progressWindow, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return o.abortFlag ? FALSE : TRUE;
}

int32_t PrintErrorBox(HWND owner, int32_t textId, const char* argument, uint32_t flags) {
  char format[72] = {};
  LoadStringA(Host().BaseResourceInstance, static_cast<UINT>(textId), format, sizeof format);
  char text[128];
  std::snprintf(text, sizeof text, "%s", format);
  // A null argument prints as an empty string.
  if (std::strstr(format, "%s")) std::snprintf(text, sizeof text, format, argument ? argument : "");
  const int32_t result = BaseMessageBox(owner, text, BASE_MESSAGE_CAPTION, flags | 0x10);
  SetFocus(Host().MainWindowHandle);
  return result;
}

// Has to follow any change of the device sizes. Resolutions that are not positive leave the old
// metrics, since the divisions below need them.
void SetupDeviceMetrics(void) {
  OutputState& o = Out();
  if (o.vertRes <= 0 || o.horzRes <= 0) return;
  o.mmPerPixelY = double(o.vertSize) / o.vertRes;
  o.mmPerPixelX = double(o.horzSize) / o.horzRes;
  const double perMm = 1.0 / o.mmPerPixelX;
  // Dashes grow with resolution above 4 pixels per millimetre: 4800 pixels over 200 mm are 24 per
  // millimetre and give 6. At exactly 4 both branches give 1, so there is no jump.
  o.dashScale = perMm > 4 ? perMm * 0.25 : 1.0;
  DashedSegmentScaleSet(o.dashScale);
  o.clip[0] = 0;
  o.clip[1] = 0;
  o.clip[2] = o.horzRes;
  o.clip[3] = o.vertRes;
  const DrawingSettings* d = Host().DrawingSettingsRecord;
  // Millimetres are rounded to the nearest pixel: at 24 pixels per millimetre, 0.25 mm gives 6 and
  // 0.01 mm gives 0.
  for (int i = 0; i < 8; ++i) o.widths[i] = static_cast<int32_t>(std::floor(d->LineWidths[i] / o.mmPerPixelX + 0.5));
}

// Scales to paper millimetres, adds the page offset and converts to pixels, with y turned over
// because device rows run downwards. With origin 0, scale and rates 1, offsets of 10 mm, 24 pixels
// per millimetre and 6000 rows, the point 100, 100 lands at 2640, 3359.
void UserToDevicePoint(const double* x, const double* y, double* dx, double* dy) {
  const DrawingSettings* d = Host().DrawingSettingsRecord;
  const PrintViewValues* v = PrintViewOf(OutputHostRecord());
  const OutputState& o = Out();
  const double s = d->DrawingScale;
  // Callers hand over points of the packed base state: they are read unaligned.
  double ux, uy;
  std::memcpy(&ux, x, sizeof ux);
  std::memcpy(&uy, y, sizeof uy);
  *dx = ((ux - d->OriginX) * s * v->rateX + v->paperX) / o.mmPerPixelX;
  *dy = (o.vertRes - 1) - ((uy - d->OriginY) * s * v->rateY + v->paperY) / o.mmPerPixelY;
}

int32_t UserToDevicePixel(const double* x, const double* y, int32_t* dx, int32_t* dy) {
  double fx, fy;
  UserToDevicePoint(x, y, &fx, &fy);
  // The limit comes before the cast, since converting NaN or a value too large for the integer is
  // undefined. 70000 becomes 32767, and -3.5 rounds to -3.
  auto clamp = [](double v) {
    if (!(v >= -32768.0)) v = -32768.0;  // NaN lands here too
    if (v > 32767.0) v = 32767.0;
    return static_cast<int32_t>(std::floor(v + 0.5));
  };
  *dx = clamp(fx);
  *dy = clamp(fy);
  return 0;
}

// Undoes UserToDevicePoint step by step in reverse, so 2640, 3359 from its example gives 100, 100
// again. The scale and both rates must not be 0.
void DeviceToUserPoint(int32_t dx, int32_t dy, double* x, double* y) {
  const DrawingSettings* d = Host().DrawingSettingsRecord;
  const PrintViewValues* v = PrintViewOf(OutputHostRecord());
  const OutputState& o = Out();
  const double s = d->DrawingScale;
  *x = (dx * o.mmPerPixelX - v->paperX) / v->rateX / s + d->OriginX;
  *y = ((o.vertRes - 1 - dy) * o.mmPerPixelY - v->paperY) / v->rateY / s + d->OriginY;
}

void RenderPageLayers(void) {
  set_draw_maszk(1);
  const DrawingSettings* d = Host().DrawingSettingsRecord;
  bool background = false;
  for (int i = 0; i < LAYER_COUNT; ++i) background = background || d->Layers.States[i] == 2;
  PageWalk walk;
  // Counting costs a full extra walk, so it is done only when a progress window can show it.
  if (Out().progressWindow) walk.total = (background ? DrawableCount(250) : 0) + DrawableCount(251);
  PageProgressStart(&walk);
  // This pass goes first so that the 251 pass is drawn on top of it.
  if (background) {
    const PrintViewValues* v = PrintViewOf(OutputHostRecord());
    if (v->viewBackLayer && v->printBackLayer) SetBackLight();
    WalkLayers(250, &walk);
  }
  // Set again here, because the pass above may have switched to the back light.
  SetDrawLight();
  WalkLayers(251, &walk);
}

void RenderCurrentRecord(int32_t type) {
  switch (type & 0xFF) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      {
      const double zero = 0;
      SetTranszform(0, &zero, &zero, &zero);
    }
      SymbolRecordToDevice();
      break;
    case REC_POLYLINE: DrawPolylineToDevice(); break;
    case REC_ARC: DrawArcToDevice(); break;
    case REC_TEXT: DrawTextElementToDevice(); break;
    case REC_FILLED_POLYLINE: FillHatchedPolygon(); break;
    case REC_FILLED_ARC: FillArcToDevice(); break;
    case REC_PICTURE: DrawPictureToDevice(); break;
    case REC_ELLIPSE: DrawEllipseToDevice(); break;
    case REC_FILLED_ELLIPSE: FillEllipseToDevice(); break;
    // A type without a drawer leaves no mark but still counts as a progress step, as it did in
    // DrawableCount.
    default: break;
  }
}

void RenderPageOnWhitePaper(void) {
  BaseState* s = HostBaseState(&Host());
  const uint32_t background = s->BackgroundColor;
  // The colour is changed before SetDrawLight and put back before the second call, so the page's
  // white background does not stay in force afterwards.
  s->BackgroundColor = 0xFFFFFF;
  SetDrawLight();
  SetupDeviceMetrics();
  RenderPageLayers();
  s->BackgroundColor = background;
  SetDrawLight();
}

void FormatTwoNumbersIntoTemplate(char* out, const char* templ, double first, double second) {
  char a[64], b[64];
  FormatNumberSafe(a, "%5.1f", first);
  FormatNumberSafe(b, "%5.1f", second);
  // At most 64 template characters before the two marks together.
  std::string_view t(templ, strnlen(templ, 128));
  std::string result;
  size_t copied = 0, pos = 0, limit = 64;
  auto copyUntilMark = [&]() {
    while (pos < t.size() && t[pos] != '#' && copied < limit) {
      result += t[pos++];
      ++copied;
    }
    if (pos < t.size() && t[pos] == '#') ++pos;
  };
  copyUntilMark();
  result += a;
  copied = 0;
  limit = 128;  // the text between the marks has the template's own limit
  copyUntilMark();
  result += b;
  result.append(t.substr(pos));
  std::memcpy(out, result.c_str(), result.size() + 1);
}

// The loaded string is itself the format and receives one argument, so it may contain at most one
// %s.
int32_t ModuleStringMessageBox(HINSTANCE module, int32_t id, const char* argument) {
  char format[256] = {}, text[512];
  LoadStringA(module, static_cast<UINT>(id), format, sizeof format);
  std::snprintf(text, sizeof text, format, argument ? argument : "");
  return BaseMessageBox(Host().MainWindowHandle, text, BASE_MESSAGE_CAPTION, 0x10);
}
