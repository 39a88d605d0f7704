// The shared controls of the single-line element dialogs.
#include "singleline/element_dialog_controls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "singleline/element_edit_state.h"
#include "singleline/label_templates.h"
#include "frame/combo_history.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "moduleentry/dialog_tips.h"
#include "paste_buffer.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/place_dialogs.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "qualified_db.h"
#include "spin_buttons.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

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
  BaseState* state = ModuleBaseState();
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
    // The device's full designation: its field and place, then its own.
    char place[64] = "";
    PlaceFullSignText(1, r.place, r.rail, place);
    char where[240];
    std::snprintf(where, sizeof where, "%s%c%.16s%.23s :%i.%.7s  (%6.2f,%6.2f) ", place, DeviceEdit().devicePrefix,
                  r.designation, r.singleLinePageKind == 1 ? texts.coverPage : texts.singleLinePage,
                  +r.singleLinePage, texts.pageWord, +r.singleLineX, +r.singleLineY);
    VolmarkBoxQuestion(dialog, ModuleGlobalsRecord().resource, kPlacedAlready, where, kStopIcon, 0);
  }
  // The symbol's line controls are of the element too.
  for (int id : {kSymbolChoice, kDeviceKind, IDOK, kMirrorY, kMirrorX, kDirection, kTextAttribute, kTemplateNone,
                 kLabelOffsetXEdit, kLabelOffsetYEdit, 10329, 10328, 10330})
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
  set_draw_maszk(drawMode);
  DrawingDataAdress(0);
  double x = e.x, y = e.y;
  double angle = e.angle - ElementViewRotation();
  SetTranszform(0, &x, &y, &angle);
  if (highlight) SetHighLight();
  PasteRedraw(1, 0, 252);
  if (highlight) SetDrawLight();
  DrawingDataAdress(1);
  // An erase (mode 0) leaves nothing else drawn in the background colour.
  set_draw_maszk(1);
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

// The device, its symbol and the shared commands of the element dialogs.
namespace {

constexpr int kOwnLineColour = 10329, kLineSample = 10328, kLineAttribute = 10330;
constexpr int kDataSheet = 4103, kMakerLogo = 4104, kPlaceTextList = 1656;
constexpr int kListOk = IDOK, kListType = 1516, kListInscriptions = 10505;
constexpr const char* kNameHistoryFile = "TerminalsName.Ini";
constexpr const char* kNameHistorySection = "AparatNames";
constexpr int kNameLength = 31;
constexpr int kManufacturerSheetKind = 5;

int32_t g_pendingImage = 0;
ToolTipList g_elementTips;

// The kind texts of 10410.
const char* const kDeviceKindTexts[5] = {"Új berendezés...", "Meglévő berendezés...", "Felhasznált berendezés...",
                                         "Bontandó berendezés...", "Cserélendő berendezés..."};

ManufacturerReference DeviceMaker() {
  ManufacturerReference reference{};
  std::memcpy(&reference, Apparatus().record.manufacturer, sizeof reference);
  return reference;
}

// The symbol of the edit state read into the paste buffer and built with the mirror
// bits and the own line colour; the placement's own choices stay the user's.
bool EditSymbolBuild(bool reread) {
  const SingleLineElementEdit& e = SingleLineElement();
  SymbolPlaceState& s = SymbolPlace();
  const int32_t keptKind = s.kind, keptNumber = s.number, keptLineSet = s.lineSet;
  const uint8_t keptMirror = s.mirror;
  const LineAttrib keptLine = s.line;
  s.kind = kSymbolSingleLine;
  s.number = e.symbol;
  s.mirror = e.mirror;
  s.lineSet = e.lineSet;
  s.line = e.line;
  const bool read = !reread || PlaceFieldSymbolDataRead();
  if (read && !reread) {
    // The group's members as they are, mirrored already: only their colour changes.
    DbElemUngroupPaste();
    DrawingDataAdress(1);
  }
  if (read) SymbolGroupBuildNow(reread ? e.mirror : 0);
  s.kind = keptKind;
  s.number = keptNumber;
  s.mirror = keptMirror;
  s.lineSet = keptLineSet;
  s.line = keptLine;
  return read;
}

// The own line colour in the base's line attribute dialog: the colour taken in the
// plain line of width index 4, the own colour switched on.
bool LineColourChoose(HWND dialog) {
  BaseState* state = ModuleBaseState();
  if (!state) return false;
  SingleLineElementEdit& e = SingleLineElement();
  const LineAttrib kept = state->LineAttribSetting;
  state->LineAttribSetting = e.line;
  const bool chosen = SetLineAttrib(dialog) != 0;
  if (chosen) {
    e.line = LineAttrib{0, state->LineAttribSetting.color, 4};
    e.lineSet = 1;
  }
  state->LineAttribSetting = kept;
  return chosen;
}

void LineControlsShow(HWND dialog) {
  CheckDlgButton(dialog, kOwnLineColour, SingleLineElement().lineSet ? BST_CHECKED : BST_UNCHECKED);
  if (HWND sample = GetDlgItem(dialog, kLineSample)) InvalidateRect(sample, nullptr, TRUE);
}

struct ElementTip {
  int control, text;
  bool entry, modify, list;
};
// Texts 15001, 15002, 15011, 15012 and 1673 are the electrical shell's, the others the
// module's.
constexpr ElementTip kElementTips[] = {
    {2072, 15002, true, true, true},   {2071, 15001, true, true, true},   {1635, 15011, false, true, true},
    {1516, 15012, false, true, true},  {4103, 1673, true, true, true},    {10329, 4506, true, true, false},
    {10328, 4507, true, true, false},  {10330, 4507, true, true, false},  {10209, 4601, true, true, false},
    {1511, 4602, true, false, false},  {10404, 4603, true, false, false}, {10404, 4663, false, true, false},
    {302, 4701, true, true, false},    {10332, 4508, true, true, false},  {10333, 4509, true, true, false},
    {4007, 597, true, true, false},    {4006, 598, true, true, false},    {20010, 4501, false, true, false},
    {20011, 4502, false, true, false}, {20012, 4503, false, true, false}, {20013, 4504, false, true, false},
    {10327, 4505, false, true, false}, {23001, 4702, false, true, false}};

int32_t TipSource(int text) {
  return text == 15001 || text == 15002 || text == 15011 || text == 15012 || text == 1673 ? 1 : 0;
}

}  // namespace

int32_t& SingleLinePendingImage() { return g_pendingImage; }

bool SingleLineElementSymbolBuild() { return EditSymbolBuild(true); }

void DeviceKindComboFill(HWND dialog, uint8_t kind) {
  HWND combo = GetDlgItem(dialog, kDeviceKind);
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const char* text : kDeviceKindTexts)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(text).c_str()));
  SendMessageA(combo, CB_SETCURSEL, kind <= 4 ? kind : 0, 0);
}

void ElementNameHistoryLoad(HWND dialog) {
  ComboHistoryLoad(dialog, kName, kNameHistorySection, kNameHistoryFile);
  SendDlgItemMessageA(dialog, kName, CB_LIMITTEXT, kNameLength, 0);
}

void SingleLineElementEditLoad(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  SingleLineElementEdit& e = SingleLineElement();
  e.symbol = r.singleLineSymbol;
  e.page = r.singleLinePage;
  e.x = r.singleLineX;
  e.y = r.singleLineY;
  e.angle = r.singleLineAngle;
  e.workingAngle = e.angle;
  e.offsetX = r.singleLineValue1;
  e.offsetY = r.singleLineValue2;
  e.text = r.singleLineText;
  e.place = r.place;
  e.subPlace = r.rail;
  e.lineSet = r.mirrorBits & 1;
  e.mirror = static_cast<uint8_t>(((r.mirrorBits >> 1) & 1) | (((r.mirrorBits >> 2) & 1) << 1));
  e.line = LineAttrib{r.enclosureValues[2], r.enclosureValues[0], r.enclosureValues[1]};
  char place[128] = "";
  PlaceFullSignText(1, r.place, r.rail, place);
  SetDlgItemTextA(dialog, kPlaceTextList, place);
  ElementPlacementTextShow(dialog, e.angle);
  EditSymbolBuild(true);
  const ApplDllVezMu* host = ModuleHost();
  const bool editSwitch = host && host->EditAllowed != 0;
  const bool letters = LetterLists().codeCount > 0;
  const bool edit = letters && editSwitch;
  const bool extra = DeviceHasExtraEntries() != 0, placed = DeviceHasPlacedSymbols() != 0;
  Enable(dialog, kDeviceKind, editSwitch && letters);
  Enable(dialog, kName, edit && !extra);
  Enable(dialog, kHistoryWrite, edit && !extra);
  Enable(dialog, kHistoryFront, edit && !extra);
  Enable(dialog, kElementExampleFrame, edit);
  Enable(dialog, kListOk, edit);
  Enable(dialog, kTypeFromCatalogue, edit && !placed && !extra);
  Enable(dialog, kListType, edit && r.typeNumber > 0 && !extra);
  DeviceTypeButtonShow(dialog, edit ? 1 : 0);
  Enable(dialog, kListInscriptions, edit);
}

int SingleLineSymbolSelect(HWND dialog) {
  SymbolPlaceState& s = SymbolPlace();
  const int32_t keptKind = s.kind, keptNumber = s.number;
  s.kind = kSymbolSingleLine;
  s.number = SingleLineElement().symbol;
  // As the position dialog's other-symbol button asks it.
  const int32_t chosen = PlaceSymbolSelectViaCatpicker(dialog, 0, 0, 0, 0, 1);
  const int32_t number = s.number;
  s.kind = keptKind;
  s.number = keptNumber;
  if (chosen != 1 || number < 1) return 1;
  SingleLineElementEdit& e = SingleLineElement();
  e.symbol = number;
  return 0;
}

void SingleLineSymbolGraphicsRebuild(HWND dialog, bool reread) {
  // The pending image goes before the symbol changes and comes back after.
  if (g_pendingImage) RedrawSymbolPastePreview(0, 0);
  EditSymbolBuild(reread);
  if (SingleLineElement().exampleReady) PaintSymbolExample(dialog, kElementExample);
  if (g_pendingImage) RedrawSymbolPastePreview(1, 1);
}

bool SingleLineElementCommand(HWND dialog, int control, int code) {
  SingleLineElementEdit& e = SingleLineElement();
  switch (control) {
    case kOwnLineColour:
      e.lineSet = e.lineSet ? 0 : 1;
      LineControlsShow(dialog);
      SingleLineSymbolGraphicsRebuild(dialog, true);
      return true;
    case kLineSample:
    case kLineAttribute:
      if (LineColourChoose(dialog)) {
        // The paste buffer holds the mirrored symbol already: no re-read, no mirroring.
        SingleLineSymbolGraphicsRebuild(dialog, false);
        LineControlsShow(dialog);
      }
      return true;
    case kMirrorX:
      e.mirror ^= 1;
      SingleLineSymbolGraphicsRebuild(dialog, true);
      return true;
    case kMirrorY:
      e.mirror ^= 2;
      SingleLineSymbolGraphicsRebuild(dialog, true);
      return true;
    case kHistoryWrite:
    case kHistoryFront: {
      if (DeviceHasExtraEntries()) return true;
      int changed = 0;
      if (control == kHistoryWrite)
        ComboHistoryWrite(dialog, kName, kNameHistorySection, kNameHistoryFile, kNameLength, &changed);
      else
        ComboHistoryAddText(dialog, kName, kNameHistorySection, kNameHistoryFile, kNameLength, &changed);
      return true;
    }
    case kDataSheet:
      GetQualifiedDataBase_Property(dialog, DeviceMaker(), kManufacturerSheetKind, kDataSheet);
      return true;
    default: return SingleLineLabelCommand(dialog, control, code);
  }
}

bool SingleLineElementDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (!item) return false;
  SingleLineElement().exampleReady = 1;
  const int id = static_cast<int>(item->CtlID);
  if (id == kElementExample) {
    PaintSymbolExample(dialog, id);
    return true;
  }
  if (id >= kPositionFirst && id <= kPositionLast) {
    PaintPositionChooser(dialog);
    return true;
  }
  switch (id) {
    case kMakerLogo: DrawManufacturerLogoButton(dialog, kMakerLogo, DeviceMaker(), kManufacturerSheetKind, 1); return true;
    case kLabelOffsetXUp:
    case kLabelOffsetYUp:
    case 10325: CheckIncrementButton(item, 1, dialog); return true;
    case kLabelOffsetXDown:
    case kLabelOffsetYDown:
    case 10326: CheckIncrementButton(item, 2, dialog); return true;
    case kLineSample: {
      // The sample shows the element's own line, not the placement's.
      SymbolPlaceState& s = SymbolPlace();
      const int32_t keptLineSet = s.lineSet;
      const LineAttrib keptLine = s.line;
      s.lineSet = SingleLineElement().lineSet;
      s.line = SingleLineElement().line;
      SymbolExamplePaint(dialog, kLineSample);
      s.lineSet = keptLineSet;
      s.line = keptLine;
      return true;
    }
    default:
      if (id >= 20010 && id <= 20013) {
        PositionButtonsDraw(dialog, id, item);
        return true;
      }
      return false;
  }
}

void SingleLineElementTipsInstall(HWND dialog, int32_t dialogKind) {
  // The module's own texts come from the resources the tooltips are told of.
  SetModulRc(ModuleGlobalsRecord().resource);
  g_elementTips = ToolTipList{};
  for (const ElementTip& tip : kElementTips) {
    const bool wanted = dialogKind == 0 ? tip.entry : (dialogKind == 1 ? tip.modify : tip.list);
    if (wanted && GetDlgItem(dialog, tip.control))
      SetToolTipWindow(&g_elementTips, dialog, tip.control, tip.text, TipSource(tip.text));
  }
}

bool SingleLineElementTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogToolTipMessage(&g_elementTips, dialog, message, wParam, lParam);
}

void SingleLineTemplateButton(HWND dialog, int32_t mode) {
  LabelTemplateState& t = LabelTemplates();
  SingleLineElementEdit& e = SingleLineElement();
  const LabelSettings current = CurrentLabelSettings();
  if (t.remembered == -1) t.remembered = t.stored.current;
  LoadSingleLineLabelTemplates();
  SyncLabelTemplateSelection(dialog);
  if (t.stored.current == -1 && t.remembered < t.stored.count) t.stored.current = t.remembered;
  t.working = t.stored;
  t.mode = mode;
  LabelTemplateList run;
  run.working = &t.working;
  run.stored = &t.stored;
  run.current = current;
  run.mode = mode;
  run.preview = PaintLabelTemplatePreview;
  run.helpFile = SingleLineTexts().helpFile;
  SingleLineTemplateDialogOpen() = true;
  const INT_PTR answer = DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineStandardBox", dialog,
                                         MonolineStandardDlgProc, reinterpret_cast<LPARAM>(&run));
  SingleLineTemplateDialogOpen() = false;
  if (answer != 1) return;
  if (mode == 1) {
    t.stored.current = t.working.current;
    if (LabelTemplateSetsDiffer(t.working, t.stored)) {
      if (SaveSingleLineLabelTemplates(dialog) != 0) return;
      t.stored = t.working;
    }
    const int32_t at = t.stored.current;
    if (at >= 0 && at < kLabelTemplates) {
      const LabelSettings& slot = t.stored.slots[at];
      e.offsetX = slot.offsetX;
      e.offsetY = slot.offsetY;
      e.text = slot.text;
      LabelOffsetsShow(dialog);
      if (e.exampleReady) PaintSymbolExample(dialog, kElementExample);
      TextOffsetTrackbarsSet();
      SyncLabelTemplateSelection(dialog);
      e.textChanged = 1;
      e.templateApplied = 1;
    }
  } else {
    if (t.working.current >= 0 && t.working.current < kLabelTemplates) t.working.slots[t.working.current] = current;
    if (!LabelTemplateSetsDiffer(t.working, t.stored) || SaveSingleLineLabelTemplates(dialog) != 0) {
      if (t.stored.current >= 0) t.remembered = t.stored.current;
      return;
    }
    t.stored = t.working;
    SyncLabelTemplateSelection(dialog);
  }
  if (t.stored.current >= 0) t.remembered = t.stored.current;
}

void SingleLineEmptyRowNotify(HWND, int32_t) {}

bool MountingPlaceChoose(HWND dialog) {
  PlaceStore& places = Places();
  const int32_t keptPlace = places.currentPlace;
  const int keptMark = places.selectionMark;
  if (SelectMountingPlaceBox(dialog)) return true;
  places.currentPlace = keptPlace;
  places.selectionMark = keptMark;
  return false;
}

}  // namespace singleline
