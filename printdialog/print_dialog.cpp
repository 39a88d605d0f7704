// The print dialog "PrintDialogBox": copy count, paper offsets and scale rates
// (optionally locked together), fit to paper, natural size, black text, the second
// colour option, and the view settings it keeps in the main ini file. The preview is
// print_preview.cpp's.
#include "print_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "drawing_settings.h"
#include "host_base_state.h"
#include "message_box.h"
#include "output_engine.h"
#include "print_preview.h"
#include "print_view.h"
#include "shell_startup.h"
#include "spin_buttons.h"
#include "view.h"
#include "win32.h"

// Runs the print dialog over one shared set of working values. WM_COMMAND goes to FieldChanged for
// typed text and to Command for buttons; both change the values, then the fields are rewritten and
// the preview repainted from them. Rewriting a field raises EN_CHANGE again, so the redraw and
// drag fields tell typed text from text the program sets. ReadPrintViewSettings has to run before
// the dialog and WritePrintViewSettings after it, because the preview overwrites the view, colours
// and option words that the first keeps and the second puts back.
PrintDialogValues PrintDialogValue;

ApplDllVezMu& PrintHost() { return *OutputHostRecord(); }

namespace {

ApplDllVezMu& Host() { return PrintHost(); }

// The warning of a sheet larger than the paper, where the resource library has none.
const char* const kSheetCutText =
    "A rajzlap nyomtatott mérete (%.0f x %.0f mm) nagyobb a papírnál (%i x %i mm): a rajz egy része lemarad."
    "\r\nA Nyomtató... gombbal nagyobb papírt vagy más tájolást választhat, vagy a rajzot a papírra "
    "igazíthatja.\r\n\r\nNyomtatja így is?"_cp;
// The warning of a sheet that the paper would hold but that its offset pushes past the
// paper's edge, where the resource library has none.
const char* const kSheetPushedText =
    "A rajzlap nyomtatott mérete (%.0f x %.0f mm) nem nagyobb a papírnál (%i x %i mm), de az eltolással "
    "(%i, %i mm) túlnyúlik a papír szélén: a rajz egy része lemarad.\r\nAz eltolást csökkentheti, vagy a rajzot "
    "a papírra igazíthatja.\r\n\r\nNyomtatja így is?"_cp;
PrintDialogValues& V() { return PrintDialogValue; }

constexpr double kRateMinimum = 0.001;
constexpr double kRateStep = 0.05;
constexpr int kHelpContext = 112;

const char* Ini() { return Host().MainIniPath; }

// A missing key gives the fallback. A stored value other than 0 or 1 counts as on, so 5 gives 1.
// V().section must be filled before the call.
int32_t Switch(const char* key, int32_t fallback) {
  const int32_t v = static_cast<int32_t>(GetPrivateProfileIntA(V().section, key, fallback, Ini()));
  return v == 0 || v == 1 ? v : 1;
}

void WriteInt(const char* key, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  WritePrivateProfileStringA(V().section, key, text, Ini());
}

// The buffer is emptied first, so a string the resource library lacks leaves an empty text for the
// caller to work with.
void LoadText(int32_t id, char* out, int size) {
  out[0] = 0;
  LoadStringA(V().resources, static_cast<UINT>(id), out, size);
}

// The result refers to the host's own record: the toggles of 2229 and 2231 change it at once,
// while copies, offsets and rates wait in the working values until WritePrintViewSettings.
PrintViewValues& General() { return *PrintViewOf(OutputHostRecord()); }

void ShowCopies(HWND dialog) {
  char unit[64], text[96];
  LoadText(3010, unit, sizeof unit);
  std::snprintf(text, sizeof text, "%i%s", V().copies, unit);
  SetDlgItemTextA(dialog, 29030, text);
}

// Padded to nine characters, so 0.5 shows as " 0.500000"; FieldNumber skips the leading blank. The
// text carries six decimals, so reading it back would cut a rate such as 1/3 to 0.333333.
void ShowRate(HWND dialog, int id, double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%9.6f", rate);
  SetDlgItemTextA(dialog, id, text);
}

void ShowOffset(HWND dialog, int id, int32_t mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%imm", mm);
  SetDlgItemTextA(dialog, id, text);
}

// The printed size is the sheet's size times the rates, so a sheet 210 wide at rate 0.5 shows 105.
// Offsets and copies have no part in it, and a change of those needs no call here.
void ShowPrintedSize(HWND dialog) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  char templ[129], text[200];
  LoadText(3005, templ, sizeof templ);
  FormatTwoNumbersIntoTemplate(text, templ, d.PaperWidth * V().rateX, d.PaperHeight * V().rateY);
  SetDlgItemTextA(dialog, 29042, text);
}

// SetDlgItemTextA sends EN_CHANGE before it returns, so redraw is 0 while the fields are written.
// The former value is put back rather than 1, because InitDialog calls this while it still holds
// redraw at 0 itself.
void ShowCopiesAndRates(HWND dialog) {
  const int32_t redraw = V().redraw;
  V().redraw = 0;
  ShowCopies(dialog);
  PrintDialogFieldsShow(dialog);
  V().redraw = redraw;
}

// While locked, the Y rate follows the X rate: its field and step buttons are disabled, and so are
// 29143 and 29145, whose work 29043 and 29044 still do.
void LockControls(HWND dialog) {
  for (int id : {29039, 29040, 29041, 29143, 29145}) EnableWindow(GetDlgItem(dialog, id), !V().lock);
}

// A number at the start of a field's text ("12mm", " 0.500000"); false without one.
bool FieldNumber(HWND dialog, int id, double* out) {
  char text[64];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // strtod also accepts "inf" and "nan" and returns infinity on overflow, so finiteness is tested
  // apart from parsing. On false the caller's number stays untouched.
  if (end == text || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// The second colour option (the background layers printed in their back light) can be
// chosen only for coloured prints of a drawing that shows them so.
void SecondColourShow(HWND dialog) {
  const PrintViewValues& g = General();
  // The kept word is tested, not the live one, because the preview sets the live viewBackLayer to
  // 0 whenever the option is off. Testing that would disable the box for good after it was first
  // cleared.
  const bool possible = !g.blackText && V().keptOption2 != 0;
  // With black text the box shows unchecked, but printBackLayer keeps its value, so the tick
  // returns when black text is switched off.
  CheckDlgButton(dialog, 2231, possible && g.printBackLayer ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, 2231), possible);
}

void FillTexts(HWND dialog) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  char format[129], text[400];
  LoadText(3007, format, sizeof format);
  std::snprintf(text, sizeof text, "%s%s", format, OutputStateRecord.printerName);
  SetDlgItemTextA(dialog, 2100, text);
  LoadText(3008, format, sizeof format);
  // Here the loaded string is itself the format and must take two integers, as must 3009 below.
  // Strings 3007 and 3002 are plain prefixes, joined to the name with "%s%s".
  std::snprintf(text, sizeof text, format, V().deviceW, V().deviceH);
  SetDlgItemTextA(dialog, 29034, text);
  LoadText(3002, format, sizeof format);
  std::snprintf(text, sizeof text, "%s%s", format, Host().DrawingFileName);
  SetDlgItemTextA(dialog, 2001, text);
  LoadText(3009, format, sizeof format);
  std::snprintf(text, sizeof text, format, int(d.PaperWidth), int(d.PaperHeight));
  SetDlgItemTextA(dialog, 29035, text);
  CheckDlgButton(dialog, 2229, General().blackText ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 2230, V().lock ? BST_CHECKED : BST_UNCHECKED);
  SecondColourShow(dialog);
}

// A rate below the minimum changes nothing. The X field itself is not rewritten here, so callers
// follow with Repainted, which shows both rates and updates the preview.
void SetRateX(HWND dialog, double rate) {
  if (rate < kRateMinimum) return;
  V().rateX = rate;
  if (V().lock) {
    V().rateY = rate;
    ShowRate(dialog, 29039, rate);
  }
  ShowPrintedSize(dialog);
}

// Compares proportions, not sizes: a 420 x 297 sheet (1.41) on 210 x 297 paper (0.71) is wider, so
// its width decides the fit. A zero or negative height gives false instead of a division by zero.
bool SheetWiderThanPaper() {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  const PrintDialogValues& v = V();
  return v.deviceH > 0 && d.PaperHeight > 0 && double(d.PaperWidth) / d.PaperHeight > double(v.deviceW) / v.deviceH;
}

// A sheet that would be cut is printed only when the user says so; the dialog stays
// open otherwise, to fit the sheet or to choose another paper.
bool SheetFitsOrPrintAnyway(HWND dialog) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  const PrintDialogValues& v = V();
  // An unknown paper size, zero or negative, skips the check, and the print goes on without a
  // question.
  if (v.deviceW <= 0 || v.deviceH <= 0 ||
      PrintSheetFits(d.PaperWidth, d.PaperHeight, v.deviceW, v.deviceH, v.rateX, v.rateY, v.offsetX, v.offsetY))
    return true;
  char format[400];
  char text[600];
  // A sheet the paper holds is cut by its offset alone: the warning names the offset,
  // not sizes that read as equal.
  if (PrintSheetFits(d.PaperWidth, d.PaperHeight, v.deviceW, v.deviceH, v.rateX, v.rateY, 0, 0)) {
    LoadText(3012, format, sizeof format);
    // The library's text is taken only if it holds a percent sign; a missing or empty one gives
    // way to the built-in text. Either has to take the arguments in this order: two reals for the
    // printed size, two integers for the paper, two for the offsets.
    if (!std::strstr(format, "%")) std::snprintf(format, sizeof format, "%s", kSheetPushedText);
    std::snprintf(text, sizeof text, format, d.PaperWidth * v.rateX, d.PaperHeight * v.rateY, int(v.deviceW),
                  int(v.deviceH), int(v.offsetX), int(v.offsetY));
  } else {
    LoadText(3011, format, sizeof format);
    if (!std::strstr(format, "%")) std::snprintf(format, sizeof format, "%s", kSheetCutText);
    std::snprintf(text, sizeof text, format, d.PaperWidth * v.rateX, d.PaperHeight * v.rateY, int(v.deviceW),
                  int(v.deviceH));
  }
  // An answer other than IDYES gives false, and Command then leaves the dialog open with the
  // values as they are.
  return BaseMessageBox(dialog, text, BASE_MESSAGE_CAPTION, 0x20 | 4) == IDYES;
}

void HelpShow(HWND dialog) {
  char help[261];
  SetSystemHelpName("ReveRozara", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpContext);
}

// The values must be filled before the dialog opens. With redraw at 0, the EN_CHANGE messages from
// the first filling are ignored; it becomes 1 once the fields agree with the values, and from then
// on a change counts as typing. A lock read from the settings makes the Y rate equal to the X rate
// before either is shown.
void InitDialog(HWND dialog) {
  PrintDialogValues& v = V();
  if (v.lock) v.rateY = v.rateX;
  v.redraw = 0;
  v.drag = 0;
  FillTexts(dialog);
  ShowCopiesAndRates(dialog);
  LockControls(dialog);
  DialogBoxKozepre(Host().MainWindowHandle, dialog);
  v.redraw = 1;
  PrintPreviewCreate(dialog);
}

// The typed texts: a value that does not parse or lies out of range is ignored.
void FieldChanged(HWND dialog, int id) {
  PrintDialogValues& v = V();
  double number = 0;
  switch (id) {
    case 29030:
      // The fraction is cut, so "2.7" gives 2 copies; "0" or an empty field keeps the former
      // count. The field is not rewritten, so unfinished typing is left alone.
      if (FieldNumber(dialog, id, &number) && number >= 1) v.copies = static_cast<int32_t>(number);
      return;
    case 29036:
      // Half-typed text such as "0" or "0." falls below the minimum and keeps the last usable
      // rate, which the conversions in the preview divide by.
      if (!FieldNumber(dialog, id, &number) || number < kRateMinimum) return;
      v.rateX = number;
      if (v.lock) {
        // The Y field gets the text as typed, not a reformatted number, so both fields read alike.
        // With redraw at 0 its own EN_CHANGE does not come back into this function.
        char text[64];
        GetDlgItemTextA(dialog, 29036, text, sizeof text);
        const int32_t redraw = v.redraw;
        v.redraw = 0;
        SetDlgItemTextA(dialog, 29039, text);
        v.redraw = redraw;
        v.rateY = number;
      }
      break;
    case 29039:
      if (!FieldNumber(dialog, id, &number) || number < kRateMinimum) return;
      v.rateY = number;
      break;
    case 32007:
    case 32008:
      // Offsets are whole millimetres cut towards zero, so "-3.7mm" gives -3. The case returns
      // early because the printed size depends on the rates alone.
      if (!FieldNumber(dialog, id, &number)) return;
      (id == 32007 ? v.offsetX : v.offsetY) = static_cast<int32_t>(number);
      PrintPreviewRepaint();
      return;
    default: return;
  }
  ShowPrintedSize(dialog);
  PrintPreviewRepaint();
}

void Repainted(HWND dialog) {
  ShowCopiesAndRates(dialog);
  PrintPreviewRepaint();
}

void LockToggle(HWND dialog) {
  PrintDialogValues& v = V();
  v.lock = !v.lock;
  CheckDlgButton(dialog, 2230, v.lock ? BST_CHECKED : BST_UNCHECKED);
  // Locking with unequal rates takes the rate of the axis that limits the fit: for a 420 x 297
  // sheet on 210 x 297 paper with rates 0.5 and 1.0, both become 0.5. Unlocking leaves the rates
  // as they are.
  if (v.lock && v.rateX != v.rateY) {
    if (SheetWiderThanPaper()) v.rateY = v.rateX;
    else v.rateX = v.rateY;
    Repainted(dialog);
  }
  LockControls(dialog);
}

// The owner-drawn increment buttons: plus kind 1, minus kind 2.
int IncrementKind(int id) {
  switch (id) {
    case 29031: case 29037: case 29040: case 32009: case 32011: return 1;
    case 29032: case 29038: case 29041: case 32010: case 32012: return 2;
    default: return 0;
  }
}

// TRUE means handled. Of the cases here, only the printer choice, IDOK and IDCANCEL can end the
// dialog; the others change a value and stay.
INT_PTR Command(HWND dialog, int id) {
  PrintDialogValues& v = V();
  switch (id) {
    case 29031: ++v.copies; ShowCopies(dialog); return TRUE;
    case 29032:
      if (v.copies > 1) --v.copies;
      ShowCopies(dialog);
      return TRUE;
    case 29037: SetRateX(dialog, v.rateX + kRateStep); Repainted(dialog); return TRUE;
    case 29038:
      // A step that would end below the minimum is dropped whole, not clamped: from 0.05 the
      // button does nothing, while 0.06 goes down to 0.01.
      if (v.rateX - kRateStep < kRateMinimum) return TRUE;
      SetRateX(dialog, v.rateX - kRateStep);
      Repainted(dialog);
      return TRUE;
    // Changes the Y rate without looking at the lock, relying on LockControls having disabled this
    // button and 29041 while the rates are locked.
    case 29040: v.rateY += kRateStep; Repainted(dialog); return TRUE;
    case 29041:
      if (v.rateY - kRateStep < kRateMinimum) return TRUE;
      v.rateY -= kRateStep;
      Repainted(dialog);
      return TRUE;
    case 32009: ++v.offsetX; Repainted(dialog); return TRUE;
    case 32010: --v.offsetX; Repainted(dialog); return TRUE;
    case 32011: ++v.offsetY; Repainted(dialog); return TRUE;
    case 32012: --v.offsetY; Repainted(dialog); return TRUE;
    case 29043:
    case 29143:
      FitPrintToPaper();
      Repainted(dialog);
      return TRUE;
    case 29044:
    case 29145:
      v.rateX = v.rateY = 1.0;
      Repainted(dialog);
      return TRUE;
    case 2229: {
      PrintViewValues& g = General();
      g.blackText = !g.blackText;
      CheckDlgButton(dialog, 2229, g.blackText ? BST_CHECKED : BST_UNCHECKED);
      // Runs after the toggle, since whether 2231 can be chosen depends on the new state of black
      // text.
      SecondColourShow(dialog);
      PrintPreviewRepaint();
      return TRUE;
    }
    case 2230: LockToggle(dialog); return TRUE;
    case 2231: {
      PrintViewValues& g = General();
      g.printBackLayer = !g.printBackLayer;
      SecondColourShow(dialog);
      PrintPreviewRepaint();
      return TRUE;
    }
    // Ends with a result of its own, without the question about a cut sheet that IDOK may ask.
    case PRINT_DIALOG_CHOOSE_PRINTER: EndDialog(dialog, PRINT_DIALOG_CHOOSE_PRINTER); return TRUE;
    case 2082: HelpShow(dialog); return TRUE;
    case IDOK:
      if (SheetFitsOrPrintAnyway(dialog)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void PrintDialogFieldsShow(HWND dialog) {
  const int32_t redraw = V().redraw;
  V().redraw = 0;
  ShowRate(dialog, 29036, V().rateX);
  ShowRate(dialog, 29039, V().rateY);
  ShowOffset(dialog, 32007, V().offsetX);
  ShowOffset(dialog, 32008, V().offsetY);
  ShowPrintedSize(dialog);
  V().redraw = redraw;
}

// Changes the values alone; the caller refreshes fields and preview, as Command does with
// Repainted. PrintFitRates also writes offsets, but the zeros set after it replace them.
void FitPrintToPaper(void) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  PrintDialogValues& v = V();
  PrintFitRates(d.PaperWidth, d.PaperHeight, v.deviceW, v.deviceH, v.lock, &v.rateX, &v.rateY, &v.offsetX,
                &v.offsetY);
  // The fitted sheet starts at the paper's corner.
  v.offsetX = v.offsetY = 0;
}

void ReadPrintViewSettings(const char* section) {
  PrintDialogValues& v = V();
  // Stored first, because Switch and WriteInt take the section name from here.
  std::snprintf(v.section, sizeof v.section, "%s", section);
  ApplDllVezMu& host = Host();
  const BaseState& s = *HostBaseState(&host);
  // The stored view starts as the drawing window's view, so a coordinate with no usable key in the
  // ini file falls back to that window's value.
  std::memcpy(v.drawingView, s.ViewRect, sizeof v.drawingView);
  std::memcpy(v.storedView, s.ViewRect, sizeof v.storedView);
  v.setMod = Switch("SetMod", 1);
  // The mouse navigates the view itself while the wheel navigation is on.
  if (host.GorgetoKerekZoom != 0) v.setMod = 1;
  v.oldSize = Switch("OldSize", 1);
  v.workSize = Switch("WorkSize", 0);
  // The stored view and the working view are never both the preview's source.
  if (v.oldSize && v.workSize) v.workSize = 0;
  // The rates are free until the user locks them.
  v.lock = Switch("XYRate", 0);
  static const char* const kKeys[4] = {"View.Xmin", "View.Ymin", "View.Xmax", "View.Ymax"};
  for (int i = 0; i < 4; ++i) {
    char text[64];
    // The default "*" does not parse as a number, so a missing key leaves the coordinate set
    // above.
    GetPrivateProfileStringA(section, kKeys[i], "*", text, sizeof text, Ini());
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end != text && std::isfinite(value)) v.storedView[i] = value;
  }
  std::memcpy(v.previewView, v.oldSize ? v.storedView : v.drawingView, sizeof v.previewView);
  // These copies must be made before the preview first paints, because PreviewColoursSet then
  // overwrites the live colours and words and takes the originals from here.
  if (host.DrawingSettingsRecord) std::memcpy(v.keptViewColors, host.DrawingSettingsRecord->Colors, sizeof v.keptViewColors);
  std::memcpy(v.keptBaseColors, s.ColorsInUse, sizeof v.keptBaseColors);
  v.keptBackground = s.BackgroundColor;
  v.keptOption1 = host.BackColorUsed;
  v.keptOption2 = s.PrintView.viewBackLayer;
}

void WritePrintViewSettings(void) {
  PrintDialogValues& v = V();
  PrintViewValues& general = General();
  general.copies = v.copies;
  general.paperX = v.offsetX;
  general.paperY = v.offsetY;
  general.rateX = v.rateX;
  general.rateY = v.rateY;
  WriteInt("SetMod", v.setMod);
  WriteInt("OldSize", v.oldSize);
  WriteInt("WorkSize", v.workSize);
  WriteInt("XYRate", v.lock);
  ApplDllVezMu& host = Host();
  // The frame hook is taken off before the view is put back, so a redraw from here on does not
  // draw the paper frame. If PrintPreviewDestroy has already done it, this call changes nothing.
  PrintPreviewHookRestore();
  static const char* const kKeys[4] = {"View.Xmin", "View.Ymin", "View.Xmax", "View.Ymax"};
  for (int i = 0; i < 4; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", v.previewView[i]);
    WritePrivateProfileStringA(v.section, kKeys[i], text, Ini());
  }
  BaseState& s = *HostBaseState(&host);
  std::memcpy(s.ViewRect, v.drawingView, sizeof v.drawingView);
  if (host.DrawingSettingsRecord) std::memcpy(host.DrawingSettingsRecord->Colors, v.keptViewColors, sizeof v.keptViewColors);
  std::memcpy(s.ColorsInUse, v.keptBaseColors, sizeof v.keptBaseColors);
  s.BackgroundColor = v.keptBackground;
  host.BackColorUsed = v.keptOption1;
  s.PrintView.viewBackLayer = v.keptOption2;
  // Comes after ViewRect is back, in the same order as in the preview's Paint.
  ViewSet();
}

INT_PTR CALLBACK PrintDialogBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_HELP:
      HelpShow(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int kind = item ? IncrementKind(static_cast<int>(item->CtlID)) : 0;
      if (!kind) return FALSE;
      // Draws the step buttons; other owner-drawn controls get kind 0 and are left to the default
      // handling by FALSE.
      CheckIncrementButton(item, kind, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_MOUSEWHEEL:
      // The wheel message goes to the focused control, which can pass it up to the dialog, so it
      // is handed on to the preview. Mouse answers it there without DefWindowProcA, which would
      // send it back up here.
      if (HWND preview = PrintPreviewWindow()) SendMessageA(preview, message, wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      // The preview goes while the dialog still exists, so the host gets back its own window,
      // rectangles and hook before the dialog is gone.
      PrintPreviewDestroy();
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) == EN_CHANGE) {
        // Two guards: redraw is 0 while the dialog fills its fields, and drag is nonzero while the
        // mouse or the preview's toolbar changes the values.
        if (V().redraw && !V().drag) FieldChanged(dialog, id);
        return TRUE;
      }
      return Command(dialog, id);
    }
    default: return FALSE;
  }
}
