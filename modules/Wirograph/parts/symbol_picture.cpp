// The symbol picture dialog. It works on the settings of the device being edited and on
// the label text of the current part; the drawing's text attribute, which the attribute
// dialog edits, is borrowed and given back whichever way the dialog ends.
#include "parts/wirograph_symbol_picture.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "devices/device_edit_state.h"
#include "devices/symbol_part_draw.h"
#include "moduleentry/example_windows.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "templates/part_label_sync.h"
#include "window_redraw.h"
#include "parts/device_attributes.h"
#include "plans/device_placement.h"
#include "plans/symbol_data.h"
#include "plans/report_lists.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "attribute_dialogs.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDefaultsReset = 1120, kDefaultsStore = 1121, kDefaultsTake = 1122, kOption = 1616;
constexpr int kConnections = 32101, kConnectionPicture1 = 32103, kConnectionPicture2 = 32107;
constexpr int kFirstChoice0 = 32104, kFirstChoice1 = 32105, kSecondChoice0 = 32108, kSecondChoice1 = 32109;
constexpr int kFurther = 32110, kLabelAttributes = 32111, kAlternate = 32326;
constexpr int kFirstPlace = 32401, kLabelSwitch = 32425, kAutomatic = 32426, kTextCombo = 32428;
constexpr int kHistoryRemove = 32429, kHistoryAdd = 32430, kAngle = 32432, kSecondAttributes = 32433;
constexpr int kSecondFromDrawing = 32434, kHelpButton = 2082, kHelpTopic = 252;
constexpr const char kHistorySection[] = "DeviceNames";
// The example window over the frame 1673, its world at least 60 x 60 units.
constexpr int kExample = 1673;
// The symbol database of the project, whose frames give an unplaced part its geometry.
constexpr int32_t kSymbolUnit = 4;
constexpr double kExampleHalf = 30.0;
// The controls that only the connection display makes sense of.
constexpr int kConnectionControls[] = {32102, kFirstChoice0, kFirstChoice1, 32106, kSecondChoice0, kSecondChoice1,
                                       kFurther};

struct PictureDialog {
  SymbolPictureSettings opened{};
  circuit::PartLabelBlock openedLabel{};
  TextAttrib drawingAttributes{};
  bool drawingKept = false;
  HBITMAP connect = nullptr, connectNot = nullptr;
  ToolTipList tips{};
  SymbolPictureSettings defaults{};
};
PictureDialog& Dialog() {
  static PictureDialog dialog;
  return dialog;
}

bool Shown(const SymbolPictureSettings& s) { return (s.label & kLabelShown) != 0; }

// The label text of the current part lives in its label block; the settings carry it
// while the dialog is open.
void LabelTextTake(SymbolPictureSettings& s) {
  RecordTextCopy(s.text, circuit::DeviceEdit().label.text, sizeof s.text - 1);
}
void LabelTextGive(const SymbolPictureSettings& s) {
  char (&text)[80] = circuit::DeviceEdit().label.text;
  std::memset(text, 0, sizeof s.text);
  std::memcpy(text, s.text, strnlen(s.text, sizeof s.text - 1));
}

RECT Shrunk(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void Check(HWND dialog, int control, bool on) { CheckDlgButton(dialog, control, on ? BST_CHECKED : BST_UNCHECKED); }

void ControlsUpdate(HWND dialog) {
  const SymbolPictureSettings& s = SymbolPicture();
  const PictureDialog& d = Dialog();
  const HBITMAP picture = s.connections ? d.connect : d.connectNot;
  for (int control : {kConnectionPicture1, kConnectionPicture2})
    SendDlgItemMessageA(dialog, control, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  for (int control : kConnectionControls) EnableWindow(GetDlgItem(dialog, control), s.connections != 0);
  Check(dialog, kFirstChoice0, s.firstChoice == 0);
  Check(dialog, kFirstChoice1, s.firstChoice != 0);
  Check(dialog, kSecondChoice0, s.secondChoice == 0);
  Check(dialog, kSecondChoice1, s.secondChoice != 0);
  Check(dialog, kConnections, s.connections != 0);
  Check(dialog, kFurther, s.further != 0);
  Check(dialog, kOption, s.option != 0);
}

// The label group: the place buttons and the label's own controls follow the switch.
void LabelControlsShow(HWND dialog) {
  const SymbolPictureSettings& s = SymbolPicture();
  const bool shown = Shown(s);
  for (int i = 0; i < kLabelPlaces; ++i) {
    EnableWindow(GetDlgItem(dialog, kFirstPlace + i), shown);
    InvalidateRect(GetDlgItem(dialog, kFirstPlace + i), nullptr, TRUE);
  }
  InvalidateRect(GetDlgItem(dialog, kLabelSwitch), nullptr, TRUE);
  for (int control : {kAutomatic, kAngle, kLabelAttributes})
    EnableWindow(GetDlgItem(dialog, control), shown);
  EnableWindow(GetDlgItem(dialog, kAlternate), shown && (s.label & kLabelAutomatic));
  EnableWindow(GetDlgItem(dialog, kTextCombo), shown && !(s.label & kLabelAutomatic));
  Check(dialog, kAutomatic, (s.label & kLabelAutomatic) != 0);
  Check(dialog, kAlternate, (s.label & kLabelAutomaticAlternate) != 0);
  Check(dialog, kAngle, s.angle > 0);
}

// A place button: the chosen place filled, the others framed; the label switch shows
// the symbol's outline filled while the label is shown.
void PlaceButtonDraw(const DRAWITEMSTRUCT* item) {
  const SymbolPictureSettings& s = SymbolPicture();
  const int id = static_cast<int>(item->CtlID);
  const bool enabled = !(item->itemState & ODS_DISABLED);
  const bool chosen = id == kLabelSwitch ? Shown(s) : id - kFirstPlace == s.place;
  RECT r = item->rcItem;
  FillRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  r = Shrunk(r, 1);
  FrameRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(enabled ? BLACK_BRUSH : GRAY_BRUSH)));
  if (!chosen) return;
  r = Shrunk(r, 2);
  FillRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(enabled ? BLACK_BRUSH : GRAY_BRUSH)));
}

// The attribute dialog of the graphic base edits the drawing's attribute: the one to
// edit is lent to it and taken back after OK.
bool AttributesEdit(HWND dialog, TextAttrib& attributes, bool fromDrawing) {
  BaseState* state = ModuleBaseState();
  if (!state) return false;
  const TextAttrib drawing = state->TextAttribSetting;
  TextAttrib edited = attributes;
  if (fromDrawing) {
    // The colour, the three values after it, the width and the height come from the
    // drawing's attribute and go back with the edit.
    edited.color = drawing.color;
    edited.italic = drawing.italic;
    edited.bold = drawing.bold;
    edited.underline = drawing.underline;
    edited.width = drawing.width;
    edited.height = drawing.height;
  }
  state->TextAttribSetting = edited;
  const bool confirmed = SetTextAttrib(dialog) == 1;
  const TextAttrib result = state->TextAttribSetting;
  state->TextAttribSetting = drawing;
  if (!confirmed) return false;
  attributes = result;
  return true;
}

void HelpOpen() { LogicalHelpShow(GetDesktopWindow(), kHelpTopic); }

void TextTake(HWND dialog, int code) {
  SymbolPictureSettings& s = SymbolPicture();
  if (!Shown(s) || (s.label & kLabelAutomatic)) return;
  char text[73] = "";
  std::snprintf(text, sizeof text, "%s", DialogComboText(dialog, kTextCombo, code, 72).c_str());
  if (std::strcmp(text, s.text) == 0) return;
  RecordTextCopy(s.text, text, 72);
}

void Init(HWND dialog) {
  PictureDialog& d = Dialog();
  SymbolPictureSettings& s = SymbolPicture();
  // Kept inside the right edge of the drawing area.
  RECT area{}, box{};
  if (HWND main = GetParent(dialog)) GetWindowRect(main, &area);
  GetWindowRect(dialog, &box);
  if (area.right > area.left && box.right > area.right)
    SetWindowPos(dialog, nullptr, box.left - (box.right - area.right), box.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  d.connect = LoadBitmapA(ModuleResourceInstance(), "Connect");
  d.connectNot = LoadBitmapA(ModuleResourceInstance(), "ConnectNot");
  if (BaseState* state = ModuleBaseState()) {
    d.drawingAttributes = state->TextAttribSetting;
    d.drawingKept = true;
  }
  DeviceAttributesLoad(dialog, kTextCombo, kHistorySection, 72);
  SendDlgItemMessageA(dialog, kTextCombo, CB_LIMITTEXT, 72, 0);
  SetDlgItemTextA(dialog, kTextCombo, s.text);
  LabelControlsShow(dialog);
  ControlsUpdate(dialog);
  SetToolTipWindow(&d.tips, dialog, kHistoryAdd, 15001, 0);
  SetToolTipWindow(&d.tips, dialog, kHistoryRemove, 15002, 0);
  BoxExampleWindowCreate(dialog, kExample, BoxExampleRedraw, [](BoxExampleRedrawProc) { BoxExamplePrepare(0); });
}

void End(HWND dialog, int result) {
  PictureDialog& d = Dialog();
  if (BaseState* state = ModuleBaseState(); state && d.drawingKept) state->TextAttribSetting = d.drawingAttributes;
  d.drawingKept = false;
  EndDialog(dialog, result);
}

bool Command(HWND dialog, int id, int code) {
  SymbolPictureSettings& s = SymbolPicture();
  PictureDialog& d = Dialog();
  switch (id) {
    case IDOK: End(dialog, 1); return true;
    case IDCANCEL: End(dialog, 2); return true;
    case kHelpButton: HelpOpen(); return true;
    case kTextCombo:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) TextTake(dialog, code);
      return true;
    case kHistoryRemove:
      DeviceAttributesRemove(dialog, kTextCombo, kHistorySection, 73);
      return true;
    case kHistoryAdd:
      DeviceAttributesAdd(dialog, kTextCombo, kHistorySection, 73);
      return true;
    case kLabelAttributes:
      if (AttributesEdit(dialog, s.labelAttributes, false)) s.labelAttributesForced = true;
      return true;
    case kSecondAttributes:
    case kSecondFromDrawing:
      if (AttributesEdit(dialog, s.secondAttributes, id == kSecondFromDrawing)) s.secondAttributesForced = true;
      return true;
    case kDefaultsReset:
      s.label = kLabelShown;
      s.place = 0;
      s.angle = 0;
      break;
    case kDefaultsStore:
      d.defaults = s;
      return true;
    case kDefaultsTake:
      s.label = d.defaults.label;
      s.place = d.defaults.place;
      s.angle = d.defaults.angle;
      break;
    default:
      if (!SymbolPictureCommand(s, id)) return id >= kFirstPlace && id <= kLabelSwitch;
      break;
  }
  LabelControlsShow(dialog);
  ControlsUpdate(dialog);
  BoxExampleRepaint(1);
  return true;
}

INT_PTR CALLBACK SymbolPictureDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PictureDialog& d = Dialog();
  if (DialogToolTipMessage(&d.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM:
      if (wParam >= kFirstPlace && wParam <= kLabelSwitch) {
        PlaceButtonDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      return FALSE;
    case WM_MOUSEMOVE: SetFocus(dialog); return FALSE;
    case WM_HELP: HelpOpen(); return TRUE;
    case WM_DESTROY:
      BoxExampleWindowClose();
      for (HBITMAP* bitmap : {&d.connect, &d.connectNot}) {
        if (*bitmap) DeleteObject(*bitmap);
        *bitmap = nullptr;
      }
      return FALSE;
  }
  return FALSE;
}

int32_t Run(HWND owner) {
  PictureDialog& d = Dialog();
  SymbolPictureSettings& s = SymbolPicture();
  LabelTextTake(s);
  d.opened = s;
  d.openedLabel = circuit::DeviceEdit().label;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SymbolPictureSet", owner, SymbolPictureDlgProc, 0);
  if (result < 0) {
    s = d.opened;
    circuit::DeviceEdit().label = d.openedLabel;
    return 0;
  }
  // OK and Cancel alike leave what the dialog set in the editing state: the device dialog
  // that opened it decides whether it is written.
  LabelTextGive(s);
  circuit::DeviceEdit().force[1] |= s.labelAttributesForced ? 1 : 0;
  circuit::DeviceEdit().force[2] |= s.secondAttributesForced ? 1 : 0;
  return 1;
}

// The part the example draws while the modify dialog's picture dialog is open: the
// current part, one not placed yet with the geometry of its symbol.
struct ExamplePart {
  ApparatusSymbolRecord part{};
  bool active = false;
};
ExamplePart& Example() {
  static ExamplePart example;
  return example;
}

}  // namespace

void BoxExamplePrepare(int32_t flag) {
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  if (e.part < 0 || e.part >= kApparatusSymbols) return;
  const SymbolPictureSettings& s = SymbolPicture();
  // The part as the dialog's settings would draw it: its label block from them.
  ApparatusSymbolRecord copy = Example().active ? Example().part : e.device.symbols.symbol[e.part];
  circuit::PartLabelBlock label = e.label;
  std::memset(label.text, 0, sizeof label.text);
  std::memcpy(label.text, s.text, strnlen(s.text, sizeof s.text - 1));
  PartLabelPositionSet(label, static_cast<int16_t>(s.place));
  PartLabelAngleSet(label, s.angle);
  PartLabelFlagsSet(label, s.label);
  static_assert(sizeof label == sizeof copy.nominalText);
  std::memcpy(copy.nominalText, &label, sizeof label);
  double lower[2] = {-kExampleHalf, -kExampleHalf}, upper[2] = {kExampleHalf, kExampleHalf};
  DrawingDataAdress(0);
  const double angle = SymbolPartPreviewBuild(copy, e.part, lower, upper);
  PasteRotate(0.0, 0.0, angle);
  DrawingDataAdress(0);
  if (flag != 0) return;
  const double view[4] = {lower[0], lower[1], upper[0], upper[1]};
  std::memcpy(BoxExample().view, view, sizeof view);
  if (BaseState* state = ModuleBaseState()) std::memcpy(state->ViewRect, view, sizeof view);
}

void BoxExampleRedraw() {
  BoxExamplePrepare(1);
  WindowRedrawExt();
}

SymbolPictureSettings& SymbolPicture() {
  static SymbolPictureSettings settings;
  return settings;
}

bool SymbolPictureCommand(SymbolPictureSettings& s, int32_t id) {
  const bool shown = Shown(s);
  switch (id) {
    case kOption: s.option ^= 1; return true;
    case kConnections: s.connections ^= 1; return true;
    case kFirstChoice0: case kFirstChoice1: s.firstChoice = id == kFirstChoice1; return true;
    case kSecondChoice0: case kSecondChoice1: s.secondChoice = id == kSecondChoice1; return true;
    case kFurther: s.further ^= 1; return true;
    case kLabelSwitch: s.label ^= kLabelShown; return true;
    case kAutomatic:
      if (!shown) return false;
      s.label ^= kLabelAutomatic;
      return true;
    case kAlternate:
      if (!shown || !(s.label & kLabelAutomatic)) return false;
      s.label ^= kLabelAutomaticAlternate;
      return true;
    case kAngle:
      if (!shown) return false;
      s.angle = s.angle > 0 ? 0.0f : 90.0f;
      return true;
  }
  if (id >= kFirstPlace && id < kFirstPlace + kLabelPlaces) {
    if (!shown) return false;
    s.place = id - kFirstPlace;
    return true;
  }
  return false;
}

int32_t SymbolPictureDlg(HWND owner) {
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  if (e.partKind > 0 || e.part < 0 || e.part >= e.device.record.symbolCount) {
    MessageBeep(MB_OK);
    return 0;
  }
  ExamplePart& example = Example();
  example.part = e.device.symbols.symbol[e.part];
  ApparatusSymbolRecord& part = example.part;
  if (part.symbolNumber <= 0) part.symbolNumber = static_cast<int16_t>(e.partSymbol);
  if (part.placed < 1 && SymbolFrameRecordLoad(kSymbolUnit, part.symbolNumber) == 0) {
    FrameGeometryTake(part, CurrentSymbolData(), part.rotation & 3);
    part.designationMark = static_cast<int8_t>(e.visibility);
  }
  example.active = true;
  DrawingDataAdress(0);
  const int32_t result = Run(owner);
  example.active = false;
  return result;
}

int32_t OpenSymbolPictureSet(HWND owner) { return Run(owner); }
