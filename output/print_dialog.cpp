// The print dialog "PrintDialogBox" shared by the printing deliverables: copy count,
// paper offsets and scale rates (optionally locked together), fit to paper, natural
// size, black text, and the view settings it keeps in the main ini file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "message_box.h"
#include "dialog_place.h"
#include "drawing_settings.h"
#include "output_engine.h"
#include "shell_startup.h"
#include "print_view.h"
#include "win32.h"

// Shows and edits the shared print values through a dialog procedure. ReadPrintViewSettings comes
// first, because it stores the ini section name that the later reads and writes use. Edits go
// straight into the shared record while the dialog is open, and the Show helpers write the record
// back into the controls. Those writes raise EN_CHANGE again, so a redraw flag marks them as the
// program's own. Closing the dialog just returns an id; WritePrintViewSettings is the separate
// step that passes the values on and saves the view settings.
PrintDialogValues PrintDialogValue;

namespace {

ApplDllVezMu& Host() { return *OutputHostRecord(); }

// The warning of a sheet larger than the paper, where the resource library has none.
const char* const kSheetCutText =
    "A rajzlap nyomtatott mérete (%.0f x %.0f mm) nagyobb a papírnál (%i x %i mm): a rajz egy része lemarad."
    "\r\nA Nyomtató... gombbal nagyobb papírt vagy más tájolást választhat, vagy a rajzot a papírra "
    "igazíthatja.\r\n\r\nNyomtatja így is?"_cp;
PrintDialogValues& V() { return PrintDialogValue; }

const char* Ini() { return Host().MainIniPath; }

// Reads a 0/1 switch. The fallback counts when the key is missing; a stored number other than 0 or
// 1 reads as 1, even where the fallback is 0.
int32_t Switch(const char* key, int32_t fallback) {
  const int32_t v = static_cast<int32_t>(GetPrivateProfileIntA(V().section, key, fallback, Ini()));
  return v == 0 || v == 1 ? v : 1;
}

void WriteInt(const char* key, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  WritePrivateProfileStringA(V().section, key, text, Ini());
}

void LoadText(int32_t id, char* out, int size) {
  // Emptied first, so a string the library lacks leaves an empty text instead of old buffer
  // contents. SheetFitsOrPrintAnyway relies on this.
  out[0] = 0;
  LoadStringA(V().resources, static_cast<UINT>(id), out, size);
}

void ShowCopies(HWND dialog) {
  char unit[64], text[96];
  LoadText(3010, unit, sizeof unit);
  // The number must stay in front of the unit: FieldNumber reads this field back from its start.
  std::snprintf(text, sizeof text, "%i%s", V().copies, unit);
  SetDlgItemTextA(dialog, 29030, text);
}

// Six decimals are shown, so the text can be coarser than the stored rate: 1/3 appears as "
// 0.333333". Reading it back would store the rounded value.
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

void ShowPrintedSize(HWND dialog) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  char templ[129], text[200];
  LoadText(3005, templ, sizeof templ);
  FormatTwoNumbersIntoTemplate(text, templ, d.PaperWidth * V().rateX, d.PaperHeight * V().rateY);
  SetDlgItemTextA(dialog, 29042, text);
}

// Refreshes the fields from the record with redraw at 0, so that the EN_CHANGE messages
// SetDlgItemTextA raises are not taken for typing and rounded texts don't overwrite the rates. The
// former flag is put back rather than set to 1, so a caller that had already cleared it keeps it
// cleared.
void ShowAll(HWND dialog) {
  const int32_t redraw = V().redraw;
  V().redraw = 0;
  ShowCopies(dialog);
  ShowRate(dialog, 29036, V().rateX);
  ShowRate(dialog, 29039, V().rateY);
  ShowOffset(dialog, 32007, V().offsetX);
  ShowOffset(dialog, 32008, V().offsetY);
  ShowPrintedSize(dialog);
  V().redraw = redraw;
}

// While the lock is on, the height rate follows the width rate in SetRateX, so its field and step
// buttons are disabled. 29143 and 29145 go with them; their twins 29043 and 29044 run the same
// code and stay usable.
void LockControls(HWND dialog) {
  for (int id : {29039, 29040, 29041, 29143, 29145}) EnableWindow(GetDlgItem(dialog, id), !V().lock);
}

// A number at the start of a field's text ("12mm", " 0.500000"); false without one.
bool FieldNumber(HWND dialog, int id, double* out) {
  char text[64];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // strtod also accepts "inf" and "nan", which must not reach the rates or the integer casts. On
  // false, *out is left alone, so a half-typed or empty field keeps the last good value.
  if (end == text || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

void FillTexts(HWND dialog) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  char format[129], text[400];
  // 3007 and 3002 are used as plain prefixes, but 3008 and 3009 are format strings: their
  // translations must keep two conversions that match the arguments.
  LoadText(3007, format, sizeof format);
  std::snprintf(text, sizeof text, "%s%s", format, OutputStateRecord.printerName);
  SetDlgItemTextA(dialog, 2100, text);
  LoadText(3008, format, sizeof format);
  std::snprintf(text, sizeof text, format, V().deviceW, V().deviceH);
  SetDlgItemTextA(dialog, 29034, text);
  LoadText(3002, format, sizeof format);
  std::snprintf(text, sizeof text, "%s%s", format, Host().DrawingFileName);
  SetDlgItemTextA(dialog, 2001, text);
  LoadText(3009, format, sizeof format);
  std::snprintf(text, sizeof text, format, int(d.PaperWidth), int(d.PaperHeight));
  SetDlgItemTextA(dialog, 29035, text);
  CheckDlgButton(dialog, 2229, GetPrintViewValues()->blackText ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 2230, V().lock ? BST_CHECKED : BST_UNCHECKED);
}

void SetRateX(HWND dialog, double rate) {
  // Too small a rate is ignored, not clamped. Typing "0.5" passes through "0" and "0.", which
  // change nothing until the 5 arrives.
  if (rate < 0.001) return;
  V().rateX = rate;
  if (V().lock) {
    V().rateY = rate;
    ShowRate(dialog, 29039, rate);
  }
  ShowPrintedSize(dialog);
}

}  // namespace

// A millimetre of the sheet may pass the paper's edge: rates are rounded, and a frame
// line so close to the edge is no part of the drawing that would be lost.
constexpr double kFitSlack = 1.0;

void PrintFitRates(double sheetW, double sheetH, double paperW, double paperH, int32_t keepRatio,
                   double* rateX, double* rateY, int32_t* offsetX, int32_t* offsetY) {
  *offsetX = *offsetY = 0;
  // Without usable sizes the offsets are already zeroed, but the rates keep the caller's values,
  // so they must be set beforehand.
  if (sheetW <= 0 || sheetH <= 0 || paperW <= 0 || paperH <= 0) return;
  if (!keepRatio) {
    *rateX = paperW / sheetW;
    *rateY = paperH / sheetH;
    return;
  }
  // Circles stay circles: one rate, the widths' unless the sheet is then taller than
  // the paper.
  double rate = paperW / sheetW;
  if (sheetH * rate > paperH + kFitSlack) rate = paperH / sheetH;
  *rateX = *rateY = rate;
  *offsetX = static_cast<int32_t>(std::floor(std::fmax(0.0, paperW - sheetW * rate) / 2));
  *offsetY = static_cast<int32_t>(std::floor(std::fmax(0.0, paperH - sheetH * rate) / 2));
}

// The slack applies at all four edges: a 420 sheet at rate 0.5 and offset 0 is 210 wide, which
// passes on 209 paper and fails on 208.
bool PrintSheetFits(double sheetW, double sheetH, double paperW, double paperH, double rateX,
                    double rateY, double offsetX, double offsetY) {
  return offsetX >= -kFitSlack && offsetY >= -kFitSlack && offsetX + sheetW * rateX <= paperW + kFitSlack &&
         offsetY + sheetH * rateY <= paperH + kFitSlack;
}

void FitPrintToPaper(void) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  PrintDialogValues& v = V();
  // The lock doubles as keepRatio, so a locked fit leaves both rates equal. Offsets the user had
  // typed are replaced.
  PrintFitRates(d.PaperWidth, d.PaperHeight, v.deviceW, v.deviceH, v.lock, &v.rateX, &v.rateY, &v.offsetX,
                &v.offsetY);
}

namespace {

// A sheet that would be cut is printed only when the user says so; the dialog stays
// open otherwise, to fit the sheet or to choose another paper.
bool SheetFitsOrPrintAnyway(HWND dialog) {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  const PrintDialogValues& v = V();
  // An unknown paper size can't be judged, so printing goes ahead without a question.
  if (v.deviceW <= 0 || v.deviceH <= 0 ||
      PrintSheetFits(d.PaperWidth, d.PaperHeight, v.deviceW, v.deviceH, v.rateX, v.rateY, v.offsetX, v.offsetY))
    return true;
  char format[400];
  LoadText(3011, format, sizeof format);
  // A text without any conversion, such as the empty one of a missing string, can't show the
  // sizes, so the built-in one steps in. A resource text must take two doubles and then two ints,
  // in this order.
  if (!std::strstr(format, "%")) std::snprintf(format, sizeof format, "%s", kSheetCutText);
  char text[600];
  std::snprintf(text, sizeof text, format, d.PaperWidth * v.rateX, d.PaperHeight * v.rateY, int(v.deviceW),
                int(v.deviceH));
  // 0x20 | 4 is a question icon with Yes and No buttons.
  return BaseMessageBox(dialog, text, BASE_MESSAGE_CAPTION, 0x20 | 4) == IDYES;
}

}  // namespace

void ReadPrintViewSettings(const char* section) {
  PrintDialogValues& v = V();
  // Must precede the Switch calls, which look up their keys in v.section.
  std::snprintf(v.section, sizeof v.section, "%s", section);
  const BaseState& s = *Host().BaseStateRecord;
  std::memcpy(v.drawingView, s.ViewRect, sizeof v.drawingView);
  std::memcpy(v.storedView, s.ViewRect, sizeof v.storedView);
  v.setMod = Switch("SetMod", 1);
  v.oldSize = Switch("OldSize", 1);
  v.workSize = Switch("WorkSize", 0);
  // Fitting keeps the sheet's proportions unless the user unlocks them.
  v.lock = Switch("XYRate", 1);
  static const char* const kKeys[4] = {"View.Xmin", "View.Ymin", "View.Xmax", "View.Ymax"};
  for (int i = 0; i < 4; ++i) {
    char text[64];
    // The "*" default doesn't parse as a number, so a missing or unreadable coordinate keeps the
    // current view's value copied above; the four are replaced independently.
    GetPrivateProfileStringA(section, kKeys[i], "*", text, sizeof text, Ini());
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end != text && std::isfinite(value)) v.storedView[i] = value;
  }
  std::memcpy(v.previewView, v.oldSize ? v.storedView : v.drawingView, sizeof v.previewView);
}

// Copies, offsets and rates go to the general print view record, while the switches and the view
// go to the ini file. The view saved is previewView, so the next ReadPrintViewSettings loads it as
// storedView.
void WritePrintViewSettings(void) {
  PrintDialogValues& v = V();
  PrintViewValues* general = GetPrintViewValues();
  general->copies = v.copies;
  general->paperX = v.offsetX;
  general->paperY = v.offsetY;
  general->rateX = v.rateX;
  general->rateY = v.rateY;
  WriteInt("SetMod", v.setMod);
  WriteInt("OldSize", v.oldSize);
  WriteInt("WorkSize", v.workSize);
  WriteInt("XYRate", v.lock);
  static const char* const kKeys[4] = {"View.Xmin", "View.Ymin", "View.Xmax", "View.Ymax"};
  for (int i = 0; i < 4; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", v.previewView[i]);
    WritePrivateProfileStringA(v.section, kKeys[i], text, Ini());
  }
}

INT_PTR CALLBACK PrintDialogBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  PrintDialogValues& v = V();
  switch (message) {
    case WM_INITDIALOG:
      // Rates that differ from an earlier use are made equal before the first display, as the lock
      // demands.
      if (v.lock) v.rateY = v.rateX;
      v.redraw = 1;
      v.drag = 0;
      FillTexts(dialog);
      ShowAll(dialog);
      LockControls(dialog);
      DialogBoxKozepre(Host().MainWindowHandle, dialog);
      return TRUE;
    case WM_HELP: {
      char help[261];
      SetSystemHelpName("ReveRozara", help, sizeof help);
      HtmlHelpA(dialog, help, HH_HELP_CONTEXT, 112);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      double number = 0;
      if (code == EN_CHANGE) {
        // Skips changes the program made itself; without this, ShowAll would feed its rounded
        // texts back into the record.
        if (!v.redraw || v.drag) return TRUE;
        switch (id) {
          case 29030:
            if (FieldNumber(dialog, id, &number) && number >= 1) v.copies = static_cast<int32_t>(number);
            break;
          case 29036:
            if (FieldNumber(dialog, id, &number)) {
              // SetRateX may rewrite the height rate field, whose EN_CHANGE must be ignored. The
              // field being typed in isn't rewritten, so the user's text stays as it is.
              v.redraw = 0;
              SetRateX(dialog, number);
              v.redraw = 1;
            }
            break;
          case 29039:
            if (FieldNumber(dialog, id, &number) && number >= 0.001) {
              v.rateY = number;
              ShowPrintedSize(dialog);
            }
            break;
          case 32007:
            // The cast cuts toward zero: "-3.7mm" gives -3.
            if (FieldNumber(dialog, id, &number)) v.offsetX = static_cast<int32_t>(number);
            break;
          case 32008:
            if (FieldNumber(dialog, id, &number)) v.offsetY = static_cast<int32_t>(number);
            break;
          default: break;
        }
        return TRUE;
      }
      switch (id) {
        case 29031: ++v.copies; ShowCopies(dialog); return TRUE;
        case 29032:
          if (v.copies > 1) --v.copies;
          ShowCopies(dialog);
          return TRUE;
        case 29037: SetRateX(dialog, v.rateX + 0.05); ShowAll(dialog); return TRUE;
        case 29038:
          // A step that would reach the lower limit is refused: 0.05 stays 0.05 instead of
          // becoming 0.
          if (v.rateX - 0.05 >= 0.001) SetRateX(dialog, v.rateX - 0.05);
          ShowAll(dialog);
          return TRUE;
        case 29040: v.rateY += 0.05; ShowAll(dialog); return TRUE;
        case 29041:
          if (v.rateY - 0.05 >= 0.001) v.rateY -= 0.05;
          ShowAll(dialog);
          return TRUE;
        case 32009: ++v.offsetX; ShowAll(dialog); return TRUE;
        case 32010: --v.offsetX; ShowAll(dialog); return TRUE;
        case 32011: ++v.offsetY; ShowAll(dialog); return TRUE;
        case 32012: --v.offsetY; ShowAll(dialog); return TRUE;
        case 29043:
        case 29143:
          FitPrintToPaper();
          ShowAll(dialog);
          return TRUE;
        case 29044:
        case 29145:
          v.rateX = v.rateY = 1.0;
          ShowAll(dialog);
          return TRUE;
        case 2229: {
          PrintViewValues* general = GetPrintViewValues();
          // This flag lives in the general record, not the dialog's. The box is set from the flag
          // afterwards, so the two agree whatever the click did to the check mark.
          general->blackText = !general->blackText;
          CheckDlgButton(dialog, 2229, general->blackText ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        }
        case 2230: {
          v.lock = !v.lock;
          CheckDlgButton(dialog, 2230, v.lock ? BST_CHECKED : BST_UNCHECKED);
          if (v.lock && v.rateX != v.rateY) {
            const DrawingSettings& d = *Host().DrawingSettingsRecord;
            // Keeps the rate of the side that limits the fit. A 420 x 297 sheet on 210 x 297 paper
            // has proportions 1.41 against 0.71, so from rates 0.5 and 1 the width's 0.5 is taken
            // for both and the sheet still fits.
            const bool wider = v.deviceH > 0 && d.PaperHeight > 0 &&
                               double(d.PaperWidth) / d.PaperHeight > double(v.deviceW) / v.deviceH;
            if (wider) v.rateY = v.rateX;
            else v.rateX = v.rateY;
            ShowAll(dialog);
          }
          LockControls(dialog);
          return TRUE;
        }
        // Ends with its own id, so the caller can tell this choice from OK and Cancel.
        case 2228: EndDialog(dialog, 2228); return TRUE;
        case 2082: {
          char help[261];
          SetSystemHelpName("ReveRozara", help, sizeof help);
          HtmlHelpA(dialog, help, HH_HELP_CONTEXT, 112);
          return TRUE;
        }
        case IDOK:
          if (SheetFitsOrPrintAnyway(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}
