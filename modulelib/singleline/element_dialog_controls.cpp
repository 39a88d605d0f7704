// The shared controls of the single-line element dialogs.
#include "element_dialog_controls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "cp1250.h"
#include "element_edit_state.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "paste_buffer.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

namespace {

constexpr int kSymbolChoice = 10323, kDeviceKind = 10410, kMirrorY = 10332, kMirrorX = 10333;
constexpr int kDirection = 353, kTextAttribute = 302, kTypeFromCatalogue = 1635, kName = 10409;
constexpr int kHistoryWrite = 2071, kHistoryFront = 2072, kMountingPlace = 10209, kPlaceText = 1656;
constexpr int32_t kPlacedAlready = 401;
constexpr int kStopIcon = 16;
constexpr double kOffsetStep = 0.5;

void Enable(HWND dialog, int control, bool on) {
  if (HWND item = GetDlgItem(dialog, control)) EnableWindow(item, on ? TRUE : FALSE);
}

BaseState* State() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseStateRecord : nullptr;
}

// The label changed: the template controls follow, the module's own where it keeps them.
void LabelChanged(HWND dialog) {
  if (void (*taken)(HWND) = SingleLineTexts().labelChanged) taken(dialog);
  else SyncLabelTemplateSelection(dialog);
}

void ExampleRepaint(HWND dialog) {
  if (SingleLineElement().exampleReady) PaintSymbolExample(dialog, kElementExample);
}

void ChooserRepaint(HWND dialog) {
  for (int id = kPositionChooser; id <= kPositionLast; ++id)
    if (HWND item = GetDlgItem(dialog, id)) InvalidateRect(item, nullptr, FALSE);
  PaintPositionChooser(dialog);
}

// What follows every change of the label's offsets.
void OffsetsChanged(HWND dialog) {
  SingleLineElementEdit& e = SingleLineElement();
  ExampleRepaint(dialog);
  TextOffsetTrackbarsSet();
  LabelOffsetStepsEnable(dialog);
  LabelChanged(dialog);
  e.textChanged = 1;
}

// An offset typed: a new value is taken only within the limit, else a beep.
void OffsetTyped(HWND dialog, int control, double& value) {
  char text[48] = "";
  GetDlgItemTextA(dialog, control, text, sizeof text);
  char* end = nullptr;
  const double typed = std::strtod(text, &end);
  if (end == text || typed == value) return;
  if (typed < -kLabelOffsetLimit || typed > kLabelOffsetLimit) {
    MessageBeep(MB_OK);
    return;
  }
  value = typed;
  OffsetsChanged(dialog);
}

// A step of half a millimetre; one that would leave the limits beeps. The edit shows
// the new value and its change takes it.
void OffsetStep(HWND dialog, int control, double value, double step) {
  const double next = value + step;
  if (next < -kLabelOffsetLimit || next > kLabelOffsetLimit) {
    MessageBeep(MB_OK);
    return;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.2f%s", next, SingleLineElement().unitText);
  SetDlgItemTextA(dialog, control, text);
}

void TextAttributeChoose(HWND dialog) {
  BaseState* state = State();
  if (!state) return;
  SingleLineElementEdit& e = SingleLineElement();
  const TextAttrib kept = state->TextAttribSetting;
  state->TextAttribSetting = e.text;
  if (SetTextAttrib(dialog)) {
    e.text = state->TextAttribSetting;
    ExampleRepaint(dialog);
    ChooserRepaint(dialog);
    LabelDirectionShow(dialog);
    LabelChanged(dialog);
    e.textChanged = 1;
  }
  state->TextAttribSetting = kept;
}

}  // namespace

void LabelOffsetStepsEnable(HWND dialog) {
  const SingleLineElementEdit& e = SingleLineElement();
  Enable(dialog, kLabelOffsetXUp, e.offsetX < kLabelOffsetLimit);
  Enable(dialog, kLabelOffsetXDown, e.offsetX > -kLabelOffsetLimit);
  Enable(dialog, kLabelOffsetYUp, e.offsetY < kLabelOffsetLimit);
  Enable(dialog, kLabelOffsetYDown, e.offsetY > -kLabelOffsetLimit);
}

void LabelDirectionShow(HWND dialog) {
  const bool vertical = SingleLineElement().text.angle != 0;
  SetDlgItemTextA(dialog, kDirection, vertical ? "Függőleges irányú..."_cp.c_str() : "Vízszintes irányú..."_cp.c_str());
  CheckDlgButton(dialog, kDirection, vertical ? BST_CHECKED : BST_UNCHECKED);
}

bool SingleLineDialogControlsEnable(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  const SingleLineElementEdit& e = SingleLineElement();
  const LabelTemplateSet& t = LabelTemplates().stored;
  const bool editable = !(r.singleLineSymbol >= 1 && r.singleLinePage >= 1);
  if (!editable) {
    const SingleLineElementModule& texts = SingleLineTexts();
    char where[200];
    std::snprintf(where, sizeof where, "%c%.16s%s :%i.%s  (%6.2f,%6.2f) ", DeviceEdit().devicePrefix, r.designation,
                  r.singleLinePageKind == 1 ? texts.coverPage : texts.singleLinePage, +r.singleLinePage,
                  texts.pageWord, +r.singleLineX, +r.singleLineY);
    VolmarkBoxQuestion(dialog, ModuleGlobalsRecord().resource, kPlacedAlready, where, kStopIcon, 0);
  }
  for (int id : {kSymbolChoice, kDeviceKind, IDOK, kMirrorY, kMirrorX, kDirection, kTextAttribute, kTemplateNone,
                 kLabelOffsetXEdit, kLabelOffsetYEdit})
    Enable(dialog, id, editable);
  for (int id = kPositionChooser; id <= kPositionLast; ++id) Enable(dialog, id, editable);
  if (e.trackX) EnableWindow(e.trackX, editable ? TRUE : FALSE);
  if (e.trackY) EnableWindow(e.trackY, editable ? TRUE : FALSE);
  const bool placed = DeviceHasPlacedSymbols() != 0, extra = DeviceHasExtraEntries() != 0;
  Enable(dialog, kTypeFromCatalogue, editable && !placed && !extra);
  Enable(dialog, kName, editable && !extra);
  Enable(dialog, kHistoryWrite, !extra);
  Enable(dialog, kHistoryFront, !extra);
  Enable(dialog, kTemplateLinked, editable && t.current >= 0);
  Enable(dialog, kTemplateApply, editable && t.count > 0);
  Enable(dialog, kTemplateStore, editable && t.current < 0);
  Enable(dialog, kLabelOffsetXUp, editable && e.offsetX < kLabelOffsetLimit);
  Enable(dialog, kLabelOffsetXDown, editable && e.offsetX > -kLabelOffsetLimit);
  Enable(dialog, kLabelOffsetYUp, editable && e.offsetY < kLabelOffsetLimit);
  Enable(dialog, kLabelOffsetYDown, editable && e.offsetY > -kLabelOffsetLimit);
  const bool fresh = e.device == kNewSingleLineElement;
  Enable(dialog, kMountingPlace, editable && fresh && !extra);
  char place[128] = "";
  if (fresh)
    PlaceFullSignText(1, Places().currentPlace, Places().selectionMark, place);
  else
    PlaceFullSignText(1, r.place, r.rail, place);
  SetDlgItemTextA(dialog, kPlaceText, place);
  return editable;
}

void EnableAngleResetButton(HWND dialog, double edited, double stored) {
  Enable(dialog, kAngleResetButton, edited != stored);
}

void PaintPositionChooser(HWND dialog) {
  HWND chooser = GetDlgItem(dialog, kPositionChooser);
  if (!chooser) return;
  const bool enabled = IsWindowEnabled(chooser) != 0;
  RECT area{};
  GetClientRect(chooser, &area);
  HDC dc = GetDC(chooser);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &area, white);
  FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HRGN clip = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  SelectClipRgn(dc, clip);
  HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, dots);
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  MoveToEx(dc, area.left, cy, nullptr);
  LineTo(dc, area.right, cy);
  MoveToEx(dc, cx, area.top, nullptr);
  LineTo(dc, cx, area.bottom);
  SelectObject(dc, oldPen);
  DeleteObject(dots);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  DeleteObject(white);
  ReleaseDC(chooser, dc);
  const int anchor = SingleLineElement().text.alignment;
  for (int id = kPositionFirst; id <= kPositionLast; ++id) {
    HWND square = GetDlgItem(dialog, id);
    if (!square) continue;
    RECT r{};
    GetClientRect(square, &r);
    HDC sdc = GetDC(square);
    const bool chosen = id == kPositionFirst + anchor;
    const COLORREF fill = chosen ? (enabled ? RGB(0, 0, 0) : RGB(128, 128, 128))
                                 : (enabled ? RGB(255, 255, 255) : RGB(192, 192, 192));
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(sdc, &r, brush);
    FrameRect(sdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(brush);
    ReleaseDC(square, sdc);
  }
}

void CreateLabelOffsetTrackbars(HWND dialog) {
  SingleLineElementEdit& e = SingleLineElement();
  HWND frame = GetDlgItem(dialog, kElementExampleFrame);
  HWND example = GetDlgItem(dialog, kElementExample);
  if (!frame || !example) return;
  RECT f{}, d{};
  GetWindowRect(frame, &f);
  GetWindowRect(dialog, &d);
  const int dlgFrameX = GetSystemMetrics(SM_CXDLGFRAME), dlgFrameY = GetSystemMetrics(SM_CYDLGFRAME);
  const int x = f.left + dlgFrameX - d.left - 2 * GetSystemMetrics(SM_CXFRAME);
  const int y = f.top - d.top - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION) + dlgFrameY + 12;
  const int width = (f.right - f.left) - 3 * dlgFrameX - 26;
  const int height = (f.bottom - f.top) - 3 * dlgFrameY - 38;
  MoveWindow(example, x, y, width, height, FALSE);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  e.trackX = CreateWindowExA(0, TRACKBAR_CLASSA, "Trackbar Control", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_TOP,
                             x, y + height + 1, width, 26, dialog, nullptr, instance, nullptr);
  e.trackY = CreateWindowExA(0, TRACKBAR_CLASSA, "Trackbar Control", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_VERT,
                             x + width + 1, y, 26, height, dialog, nullptr, instance, nullptr);
  for (HWND bar : {e.trackX, e.trackY})
    if (bar) SendMessageA(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 30));
}

void RedrawSymbolPastePreview(int32_t highlight, int32_t drawMode) {
  const SingleLineElementEdit& e = SingleLineElement();
  const BaseState* state = State();
  set_draw_maszk(drawMode);
  DrawingDataAdress(0);
  double x = e.x, y = e.y;
  double angle = e.angle - (state && state->OrthoOn && state->OrthoViewTurned ? +state->OrthoAngle : 0.0);
  SetTranszform(0, &x, &y, &angle);
  if (highlight) SetHighLight();
  PasteRedraw(1, 0, 252);
  if (highlight) SetDrawLight();
  DrawingDataAdress(1);
}

bool LabelOffsetTrackbarScroll(HWND dialog, WPARAM wParam, LPARAM lParam) {
  SingleLineElementEdit& e = SingleLineElement();
  HWND bar = reinterpret_cast<HWND>(lParam);
  if (!bar || (bar != e.trackX && bar != e.trackY)) return false;
  const int code = LOWORD(wParam);
  if (code != TB_THUMBTRACK && code != TB_ENDTRACK) return true;
  const double position = static_cast<double>(SendMessageA(bar, TBM_GETPOS, 0, 0));
  double& value = bar == e.trackX ? e.offsetX : e.offsetY;
  const double next = bar == e.trackX ? position - 15 : -(position - 15);
  if (next == value) return true;
  value = next;
  ExampleRepaint(dialog);
  LabelOffsetStepsEnable(dialog);
  LabelOffsetsShow(dialog);
  LabelChanged(dialog);
  e.textChanged = 1;
  return true;
}

bool SingleLineLabelCommand(HWND dialog, int control, int code) {
  SingleLineElementEdit& e = SingleLineElement();
  if (control >= kPositionFirst && control <= kPositionLast) {
    e.text.alignment = control - kPositionFirst;
    ChooserRepaint(dialog);
    ExampleRepaint(dialog);
    LabelChanged(dialog);
    e.textChanged = 1;
    return true;
  }
  switch (control) {
    case kDirection:
      e.text.angle = e.text.angle == 0 ? 90 : 0;
      LabelDirectionShow(dialog);
      ExampleRepaint(dialog);
      LabelChanged(dialog);
      e.textChanged = 1;
      return true;
    case kTextAttribute:
      TextAttributeChoose(dialog);
      return true;
    case kLabelOffsetXEdit:
      if (code == EN_CHANGE) OffsetTyped(dialog, control, e.offsetX);
      return true;
    case kLabelOffsetYEdit:
      if (code == EN_CHANGE) OffsetTyped(dialog, control, e.offsetY);
      return true;
    case kLabelOffsetXUp: OffsetStep(dialog, kLabelOffsetXEdit, e.offsetX, kOffsetStep); return true;
    case kLabelOffsetXDown: OffsetStep(dialog, kLabelOffsetXEdit, e.offsetX, -kOffsetStep); return true;
    case kLabelOffsetYUp: OffsetStep(dialog, kLabelOffsetYEdit, e.offsetY, kOffsetStep); return true;
    case kLabelOffsetYDown: OffsetStep(dialog, kLabelOffsetYEdit, e.offsetY, -kOffsetStep); return true;
    case kTemplateNone:
    case kTemplateLinked:
      LabelTemplateLinkCommand(dialog, control);
      return true;
    case kTemplateStore: SingleLineTemplateButton(dialog, 0); return true;
    case kTemplateApply: SingleLineTemplateButton(dialog, 1); return true;
    case kExampleRotateBox:
      e.exampleRotate = e.exampleRotate ? 0 : 1;
      ExampleRepaint(dialog);
      return true;
    case kDeviceKind:
      if (code == CBN_SELCHANGE) {
        const LRESULT kind = SendDlgItemMessageA(dialog, kDeviceKind, CB_GETCURSEL, 0, 0);
        if (kind < 0 || kind > 4) MessageBeep(MB_OK);
        else DeviceEdit().state = static_cast<uint8_t>(kind);
      }
      return true;
    default: return false;
  }
}
