// The documentation print settings and their dialog "PrintDialogBox".
#include "docoutput/doc_print_settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base_state.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"
#include "moduleentry/module_entry.h"
#include "frame/user_settings.h"
#include "moduleframe/module_frame.h"
#include "output_engine.h"
#include "docoutput/page_output.h"
#include "docfiles/plan_kinds.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "docoutput/doc_output_state.h"
#include "spin_buttons.h"
#include "user_transform.h"
#include "print_view.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kExampleControl = 1673;
constexpr int32_t kPageLoadBits = 0x10 | 0x2000;
// Set in the difference settings word while a page is switched with differences shown.
constexpr int32_t kDifferenceShowBit = 0x80;

ToolTipList g_tips{};

DocPrintSettingsState& S() { return DocPrintSettings(); }

const DrawingDataPage* CurrentDrawingPage() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? static_cast<const DrawingDataPage*>(host->DrawingDataPage) : nullptr;
}

// The page whose size the dialog shows: page 1 of the circuit pages for a scope of
// fields, else the current page, made current without redraw where its frame needs it.
void PreparePage(HWND owner) {
  const int32_t scope = DocumentationScopeWord();
  PageOutput().generalPage = 0;
  if (scope == 1 || scope == 2) {
    SelectCircuitPlanPages(kPlanKindCircuit);
    StampFileLoad(kPlanKindCircuit, 1, 0);
    return;
  }
  const int field = DocumentProject().currentField;
  if (field <= 0) return;
  const bool open = FieldUnit().fieldOpen != 0 && FieldUnit().currentField == field;
  if (!open) {
    if (FieldUnit().fieldOpen) FieldUnitClose();
    if (CurrentFieldOpen(owner, field) != 0) return;
    FieldUnitClose();
  }
  const FieldStateRecord& state = CurrentFieldState();
  const int kind = state.pageKind;
  const int page = kind == kPlanKindGeneral ? state.subNumber : state.pageNumber;
  StampFileLoad(kind, page, 0);
  const bool commonSingleLine = kind == kPlanKindSingleLine && field == 255;
  if (kind == kPlanKindGeneral || kind == kPlanKindLayout || commonSingleLine) {
    ApplDllVezMu* host = ModuleHost();
    const bool difference = IsDiffrent(4) != 0;
    if (host) {
      host->SystemOptionBits |= kPageLoadBits;
      if (difference) host->ModuleOptionBits |= kDifferenceShowBit;
    }
    CurrentPageSet(page);
    if (host) {
      host->SystemOptionBits &= ~kPageLoadBits;
      if (difference) host->ModuleOptionBits &= ~kDifferenceShowBit;
    }
  }
  if (kind == kPlanKindGeneral || kind == kPlanKindLayout) PageOutput().generalPage = 1;
}

void SetNumber(HWND dialog, int id, const char* format, double value, const char* tail) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  std::strncat(text, tail, sizeof text - std::strlen(text) - 1);
  SetDlgItemTextA(dialog, id, text);
}

void ShowPrintedSize(HWND dialog) {
  char text[256];
  FormatTwoNumbersIntoTemplate(text, S().sizeTemplate, S().pageW * S().value.rateX, S().pageH * S().value.rateY);
  SetDlgItemTextA(dialog, 29042, text);
}

void ShowRates(HWND dialog) {
  SetNumber(dialog, 29036, "%9.6f", S().value.rateX, "");
  SetNumber(dialog, 29039, "%9.6f", S().value.rateY, "");
  ShowPrintedSize(dialog);
}

void ShowOffsets(HWND dialog) {
  SetNumber(dialog, 32007, "%.0f", S().value.offsetX, "mm");
  SetNumber(dialog, 32008, "%.0f", S().value.offsetY, "mm");
}

void ShowCopies(HWND dialog) {
  char tail[64];
  ModuleStringCopy(3010, tail, sizeof tail, " példány"_cp);
  SetNumber(dialog, 29030, "%.0f", S().value.copies, tail);
}

void EqualControlsEnable(HWND dialog) {
  const BOOL on = S().value.equalYX ? FALSE : TRUE;
  for (int id : {29039, 29040, 29041, 29143, 29145}) EnableWindow(GetDlgItem(dialog, id), on);
}

void RedrawExample(HWND dialog) {
  if (S().exampleDrawn) InvalidateRect(GetDlgItem(dialog, kExampleControl), nullptr, TRUE);
}

void ChecksShow(HWND dialog) {
  const PrintViewValues* base = PrintViewOf(ModuleHost());
  const bool backLight = base->viewBackLayer != 0;
  CheckDlgButton(dialog, 29007, S().value.blackText ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 29008,
                 !S().value.blackText && backLight && S().printBackground ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, 29008), !S().value.blackText && backLight ? TRUE : FALSE);
}

void InitDialog(HWND dialog) {
  // Room for the longest label text and the printer's whole device name after it.
  char format[96], text[sizeof format + sizeof S().section];
  ModuleStringCopy(3007, format, sizeof format, "Nyomtató: "_cp);
  std::snprintf(text, sizeof text, "%s%.*s", format, static_cast<int>(sizeof S().section), S().section);
  SetDlgItemTextA(dialog, 2100, text);
  ModuleStringCopy(3008, format, sizeof format, "Papír: %i x %i mm"_cp);
  std::snprintf(text, sizeof text, format, S().paperW, S().paperH);
  SetDlgItemTextA(dialog, 29034, text);
  ModuleStringCopy(3009, format, sizeof format, "Lap: %i x %i mm");
  std::snprintf(text, sizeof text, format, S().pageW, S().pageH);
  SetDlgItemTextA(dialog, 29035, text);
  if (S().value.equalYX) S().value.rateY = S().value.rateX;
  ShowOffsets(dialog);
  ShowCopies(dialog);
  ShowRates(dialog);
  CheckDlgButton(dialog, 2230, S().value.equalYX ? BST_CHECKED : BST_UNCHECKED);
  EqualControlsEnable(dialog);
  std::memset(&g_tips, 0, sizeof g_tips);
  SetToolTipWindow(&g_tips, dialog, 29043, 1125, 0);
  SetToolTipWindow(&g_tips, dialog, 29143, 1125, 0);
  SetToolTipWindow(&g_tips, dialog, 29044, 1126, 0);
  SetToolTipWindow(&g_tips, dialog, 29145, 1126, 0);
  ChecksShow(dialog);
}

double TypedNumber(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return std::strtod(text, nullptr);
}

void RateTyped(HWND dialog, int id) {
  double* rate = id == 29036 ? &S().value.rateX : &S().value.rateY;
  if (!DocPrintRateTyped(rate, TypedNumber(dialog, id))) return;
  if (id == 29036 && S().value.equalYX) {
    char text[64] = {};
    GetDlgItemTextA(dialog, 29036, text, sizeof text);
    SetDlgItemTextA(dialog, 29039, text);
  }
  ShowPrintedSize(dialog);
  RedrawExample(dialog);
}

void RateStep(HWND dialog, double* rate, int32_t up) {
  if (!DocPrintRateStep(rate, up)) return;
  if (S().value.equalYX) S().value.rateY = S().value.rateX;
  ShowRates(dialog);
  RedrawExample(dialog);
}

void OffsetTyped(HWND dialog, int id) {
  int32_t& offset = id == 32007 ? S().value.offsetX : S().value.offsetY;
  const double v = TypedNumber(dialog, id);
  offset = static_cast<int32_t>(v < -1000 ? -1000 : v > 1000 ? 1000 : v);
  RedrawExample(dialog);
}

void OffsetStep(HWND dialog, int32_t* offset, int32_t up) {
  if (!DocPrintOffsetStep(offset, up)) return;
  ShowOffsets(dialog);
  RedrawExample(dialog);
}

bool Command(HWND dialog, int id, int code) {
  DocPrintValues& v = S().value;
  switch (id) {
    case IDOK:
      DocPrintSettingsStore();
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 2); return true;
    case 2082: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 202); return true;
    case 29007:
      v.blackText = !v.blackText;
      ChecksShow(dialog);
      return true;
    case 29008:
      S().printBackground = !S().printBackground;
      ChecksShow(dialog);
      return true;
    case 2230:
      v.equalYX = !v.equalYX;
      if (v.equalYX && v.rateY != v.rateX) {
        char text[64] = {};
        GetDlgItemTextA(dialog, 29036, text, sizeof text);
        SetDlgItemTextA(dialog, 29039, text);
        v.rateY = v.rateX;
        ShowPrintedSize(dialog);
      }
      EqualControlsEnable(dialog);
      return true;
    case 29030:
      if (code == EN_CHANGE) {
        const double typed = TypedNumber(dialog, 29030);
        if (typed > 1) v.copies = static_cast<int32_t>(typed > 100 ? 100 : typed);
      }
      return true;
    case 29031:
    case 29032:
      if (DocPrintCopiesStep(id == 29031)) ShowCopies(dialog);
      return true;
    case 29036:
    case 29039:
      if (code == EN_CHANGE) RateTyped(dialog, id);
      return true;
    case 29037:
    case 29038: RateStep(dialog, &v.rateX, id == 29037); return true;
    case 29040:
    case 29041: RateStep(dialog, &v.rateY, id == 29040); return true;
    case 29043:
    case 29143:
      DocPrintFitToPaper();
      ShowRates(dialog);
      RedrawExample(dialog);
      return true;
    case 29044:
    case 29145:
      DocPrintOneToOne();
      ShowRates(dialog);
      RedrawExample(dialog);
      return true;
    case 32007:
    case 32008:
      if (code == EN_CHANGE) OffsetTyped(dialog, id);
      return true;
    case 32009:
    case 32010: OffsetStep(dialog, &v.offsetX, id == 32009); return true;
    case 32011:
    case 32012: OffsetStep(dialog, &v.offsetY, id == 32011); return true;
    default: return false;
  }
}

bool IsUpButton(int id) {
  return id == 29031 || id == 29037 || id == 29040 || id == 32009 || id == 32011;
}

}  // namespace

DocPrintSettingsState& DocPrintSettings() {
  static DocPrintSettingsState state;
  return state;
}

void DocPrintSettingsRead(const char* printer) {
  DocPrintSettingsState& s = S();
  std::snprintf(s.section, sizeof s.section, "%.79s", printer);
  const PrintViewValues* base = PrintViewOf(ModuleHost());
  s.held.copies = base->copies;
  s.held.offsetX = base->paperX;
  s.held.offsetY = base->paperY;
  s.held.rateX = base->rateX;
  s.held.rateY = base->rateY;
  s.held.blackText = base->blackText;
  DocPrintValues& v = s.value;
  v = s.held;
  SettingIntRead(s.section, "PrintCopyNumber", &v.copies, &s.held.copies, 1, 100);
  SettingIntRead(s.section, "Paper.X", &v.offsetX, &s.held.offsetX, -1000, 1000);
  SettingIntRead(s.section, "Paper.Y", &v.offsetY, &s.held.offsetY, -1000, 1000);
  SettingDoubleRead(s.section, "PaperRate.X", &v.rateX, &s.held.rateX, 0.01, 100);
  SettingDoubleRead(s.section, "PaperRate.Y", &v.rateY, &s.held.rateY, 0.01, 100);
  SettingIntRead(s.section, "PrintBlackText", &v.blackText, &s.held.blackText, 0, 1);
  SettingIntRead(s.section, "PrintEqualYX", &v.equalYX, &s.held.equalYX, 0, 1);
  PrintViewValues* target = PrintViewOf(ModuleHost());
  target->copies = v.copies;
  target->paperX = v.offsetX;
  target->paperY = v.offsetY;
  target->rateX = v.rateX;
  target->rateY = v.rateY;
  target->blackText = v.blackText;
  s.printBackground = target->printBackLayer;
}

void DocPrintSettingsStore() {
  DocPrintSettingsState& s = S();
  DocPrintValues& v = s.value;
  if (v.copies < 1) v.copies = 1;
  SettingIntWrite(s.section, "PrintCopyNumber", s.held.copies, v.copies);
  SettingIntWrite(s.section, "Paper.X", s.held.offsetX, v.offsetX);
  SettingIntWrite(s.section, "Paper.Y", s.held.offsetY, v.offsetY);
  SettingIntWrite(s.section, "PrintBlackText", s.held.blackText, v.blackText);
  SettingDoubleWrite(s.section, "PaperRate.X", s.held.rateX, v.rateX);
  SettingDoubleWrite(s.section, "PaperRate.Y", s.held.rateY, v.rateY);
  SettingIntWrite(s.section, "PrintEqualYX", s.held.equalYX, v.equalYX);
  s.held = v;
  PrintViewValues* base = PrintViewOf(ModuleHost());
  base->copies = v.copies;
  base->paperX = v.offsetX;
  base->paperY = v.offsetY;
  base->rateX = v.rateX;
  base->rateY = v.rateY;
  base->blackText = v.blackText;
  base->printBackLayer = s.printBackground;
}

bool DocPrintRateTyped(double* rate, double typed) {
  if (!(typed > kPrintRateMinimum)) return false;
  *rate = typed;
  if (rate == &S().value.rateX && S().value.equalYX) S().value.rateY = typed;
  return true;
}

bool DocPrintRateStep(double* rate, int32_t up) {
  if (up) {
    *rate += kPrintRateStep;
    return true;
  }
  if (*rate - kPrintRateStep < kPrintRateMinimum) return false;
  *rate -= kPrintRateStep;
  return true;
}

void DocPrintFitToPaper() {
  DocPrintSettingsState& s = S();
  if (s.pageW <= 0 || s.pageH <= 0 || s.paperW <= 0 || s.paperH <= 0) return;
  // Only the factors follow the paper: the offsets the user set stay where they are.
  s.value.rateX = static_cast<double>(s.paperW) / s.pageW;
  s.value.rateY = s.value.equalYX ? s.value.rateX : static_cast<double>(s.paperH) / s.pageH;
}

void DocPrintOneToOne() {
  S().value.rateX = 1.0;
  S().value.rateY = 1.0;
}

bool DocPrintOffsetStep(int32_t* offset, int32_t up) {
  if (up) {
    if (*offset >= 1000) return false;
    ++*offset;
    return true;
  }
  if (*offset <= 0) return false;
  --*offset;
  return true;
}

bool DocPrintCopiesStep(int32_t up) {
  int32_t& copies = S().value.copies;
  if (up) {
    if (copies >= 100) return false;
    ++copies;
    return true;
  }
  if (copies <= 1) return false;
  --copies;
  return true;
}

PrintExampleRects PrintExampleLayout() {
  const DocPrintSettingsState& s = S();
  const double fx = s.value.rateX, fy = s.value.rateY;
  const double ox = s.value.offsetX, oy = s.value.offsetY;
  const double w = s.pageW, h = s.pageH;
  PrintExampleRects r{};
  const double paper[4] = {0, 0, double(s.paperW), double(s.paperH)};
  const double page[4] = {ox, oy, ox + w * fx, oy + h * fy};
  const double frame[4] = {10 * fx + ox, 10 * fy + oy, 10 * fx + ox + (w - 20) * fx, 10 * fy + oy + (h - 20) * fy};
  const double title[4] = {(w - 410) * fx + ox, 10 * fy + oy, (w - 410) * fx + ox + 400 * fx, 10 * fy + oy + 40 * fy};
  std::memcpy(r.paper, paper, sizeof paper);
  std::memcpy(r.page, page, sizeof page);
  std::memcpy(r.frame, frame, sizeof frame);
  std::memcpy(r.titleBlock, title, sizeof title);
  return r;
}

namespace {

// One rectangle of the example as a closed line, and again as a filled area when it has
// a fill.
void ExampleRectangle(const double* b, const BrushAttrib* fill) {
  const LineAttrib edge{0, 0, 0};
  const double points[10] = {b[0], b[1], b[2], b[1], b[2], b[3], b[0], b[3], b[0], b[1]};
  SetLine(&edge, 5, points);
  record_write(REC_POLYLINE);
  if (!fill) return;
  SetLine(&edge, 5, points);
  SetBrush(fill);
  record_write(REC_FILLED_POLYLINE);
}

}  // namespace

void PrintExampleDraw(HWND dialog, int32_t controlId) {
  if (controlId != kExampleControl || !GetDlgItem(dialog, controlId)) return;
  BaseState* state = ModuleBaseState();
  const PrintExampleRects r = PrintExampleLayout();
  if (!state || r.paper[2] <= 0 || r.paper[3] <= 0) return;
  // Drawn in millimetres from the paper's corner into the paste buffer, then painted
  // into the control with the paper as the view; the view and the drawing come back.
  double savedView[4];
  std::memcpy(savedView, state->PasteFrame, sizeof savedView);
  DrawingDataAdress(0);
  // A placement left by the drawing would move and turn the example off the paper.
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  const BrushAttrib frameFill{0, 9, 0, 0}, titleFill{0, 12, 0, 0};
  ExampleRectangle(r.paper, nullptr);
  ExampleRectangle(r.page, nullptr);
  ExampleRectangle(r.frame, &frameFill);
  ExampleRectangle(r.titleBlock, &titleFill);
  std::memcpy(state->PasteFrame, r.paper, sizeof r.paper);
  ExamplePaint(dialog, controlId, 0);
  std::memcpy(state->PasteFrame, savedView, sizeof savedView);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  DrawingDataAdress(1);
  S().exampleDrawn = 1;
}

void ShowDocPrintDialog(HWND owner) { DocPrintDialogRun(owner, PreparePage); }

void DocPrintDialogRun(HWND owner, void (*preparePage)(HWND owner)) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  SetOutputHostRecord(host);
  host->PrintDlg.hwndOwner = owner;
  if (OpenPrintDevice() != 0) return;
  DocPrintSettingsState& s = S();
  s.paperW = OutputStateRecord.horzSize;
  s.paperH = OutputStateRecord.vertSize;
  DocPrintSettingsRead(OutputStateRecord.printerName);
  if (preparePage) preparePage(owner);
  if (const DrawingDataPage* page = CurrentDrawingPage()) {
    s.pageW = page->PaperWidth;
    s.pageH = page->PaperHeight;
  }
  ModuleStringCopy(3005, s.sizeTemplate, sizeof s.sizeTemplate, "Nyomtatott méret: # x # mm"_cp);
  s.exampleDrawn = 0;
  DialogBoxParamA(ModuleResourceInstance(), "PrintDialogBox", owner, DocPrintSettingsDlgProc, 0);
  if (OutputStateRecord.dc) {
    DeleteDC(OutputStateRecord.dc);
    OutputStateRecord.dc = nullptr;
    host->PrintDlg.hDC = nullptr;
  }
}

void PrinterSetupFromDialog(HWND owner) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  SetOutputHostRecord(host);
  host->PrintDlg.hwndOwner = owner;
  // The set-up's context becomes the printer context the output uses from now on; a
  // cancelled set-up leaves the one there was.
  HDC previous = OutputStateRecord.dc;
  RunPrinterSetup();
  if (!OutputStateRecord.dc) OutputStateRecord.dc = previous;
  else if (previous && previous != OutputStateRecord.dc) DeleteDC(previous);
}

INT_PTR CALLBACK DocPrintSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_PAINT:
      ChecksShow(dialog);
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (int(item->CtlID) == kExampleControl) {
        PrintExampleDraw(dialog, kExampleControl);
        return TRUE;
      }
      CheckIncrementButton(item, IsUpButton(int(item->CtlID)) ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_tips, dialog);
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      DestroyToolTipWindow(&g_tips, dialog);
      return FALSE;
    case WM_HELP: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 202); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

}  // namespace docoutput
