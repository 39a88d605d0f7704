// The single-line element modify dialog: it edits the edit state and the device's edit
// buffers only; its opener writes back what changed.
#include "singleline/element_entry_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_edit_state.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "singleline/label_templates.h"
#include "measurement.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "plans/inscription_table_dialog.h"
#include "plans/place_dialogs.h"
#include "spin_buttons.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kTypeName = 1722;
constexpr int kDesignation = 10404, kMountingPlace = 10209, kTypeFromCatalogue = 1635, kTypeless = 10205;
constexpr int kNominal = 1516, kName = 10409, kHistoryWrite = 2071, kHistoryFront = 2072;
constexpr int kSymbolChoice = 10323, kDelete = 10411, kInscriptions = 10505, kPlaceText = 1656;
constexpr int kAngleCombo = 10324, kAngleDown = 10325, kAngleUp = 10326, kAngleMeasured = 10327;
constexpr int kRotationFirst = 20010, kOwnLineColour = 10329, kLineSample = 10328, kLineAttribute = 10330;
constexpr int kMirrorY = 10332, kMirrorX = 10333, kHelp = 2082;
constexpr int kModifyHelpTopic = 102;
// The module library's 205 is another question: the element's delete asks its own.
constexpr int32_t kDeleteQuestion = 4723;
constexpr int kNameLength = 31;
constexpr double kRotationAngles[4] = {0, 270, 180, 90};

SingleLineModifyResult g_result;


void Enable(HWND dialog, int control, bool on) {
  if (HWND item = GetDlgItem(dialog, control)) EnableWindow(item, on ? TRUE : FALSE);
}

bool DeviceLocked() { return DeviceHasPlacedSymbols() != 0 || DeviceHasExtraEntries() != 0; }

std::string ItemText(HWND dialog, int control, int size) {
  std::string text(static_cast<size_t>(size) + 1, '\0');
  GetDlgItemTextA(dialog, control, text.data(), size + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

void ExampleRepaint(HWND dialog) {
  DeviceExampleLabelSet();
  if (SingleLineElement().exampleReady) PaintSymbolExample(dialog, kElementExample);
}

// What follows every change of the working angle.
void AngleShown(HWND dialog) {
  const SingleLineElementEdit& e = SingleLineElement();
  AngleTextShow(dialog, e.workingAngle);
  for (int i = 0; i < 4; ++i)
    if (HWND button = GetDlgItem(dialog, kRotationFirst + i)) InvalidateRect(button, nullptr, TRUE);
  EnableAngleResetButton(dialog, e.workingAngle, e.angle);
  ExampleRepaint(dialog);
}

void AngleSet(HWND dialog, double angle) {
  const double next = ElementAngleIn360(angle);
  if (next == SingleLineElement().workingAngle) return;
  SingleLineElement().workingAngle = next;
  AngleShown(dialog);
}

// A number typed or chosen in the combo: the working angle is its negation.
void AngleTyped(HWND dialog, const std::string& text) {
  char* end = nullptr;
  const double typed = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || -typed == SingleLineElement().workingAngle) return;
  AngleSet(dialog, -typed);
}

void PlaceShow(HWND dialog) {
  const SingleLineElementEdit& e = SingleLineElement();
  char place[128] = "";
  PlaceFullSignText(1, e.place, e.subPlace, place);
  SetDlgItemTextA(dialog, kPlaceText, place);
}

// The designation on its button and the catalogue type's name, as the record holds them.
void DesignationAndTypeShow(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  SetDlgItemTextA(dialog, kDesignation, std::string(r.designation, strnlen(r.designation, sizeof r.designation)).c_str());
  SetDlgItemTextA(dialog, kTypeName, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
}

void NominalShow(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  for (int i = 0; i < 3; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "%.21s =", r.nominalFieldName[i]);
    SetDlgItemTextA(dialog, 1628 + i, label);
  }
  ShowNominalDataValues(dialog, r.typeNumber, DeviceEdit().nominal);
}

void TypeChanged(HWND dialog) {
  g_result.elementChanged = g_result.symbolsChanged = g_result.terminalsChanged = 1;
  ShowDeviceHeader(dialog);
  DesignationAndTypeShow(dialog);
  Enable(dialog, kNominal, Apparatus().record.typeNumber > 0);
  DeviceTypeButtonShow(dialog, 1);
  NominalShow(dialog);
}

void Init(HWND dialog) {
  SingleLineElementEdit& e = SingleLineElement();
  e.exampleReady = 0;
  e.textChanged = 0;
  e.exampleRotate = SymbolPlace().exampleRotate;
  DeviceExampleLabelSet();
  LoadSingleLineLabelTemplates();
  LabelTemplateButtonIconsSet(dialog);
  AngleUnitTextLoad();
  DeviceKindComboFill(dialog, DeviceEdit().state);
  ElementNameHistoryLoad(dialog);
  SetDlgItemTextA(dialog, kName, DeviceEdit().naming);
  CreateLabelOffsetTrackbars(dialog);
  LabelDirectionShow(dialog);
  LabelOffsetsShow(dialog);
  LabelOffsetStepsEnable(dialog);
  TextOffsetTrackbarsSet();
  LoadDeviceEditFields(dialog);
  ShowDeviceHeader(dialog);
  DesignationAndTypeShow(dialog);
  Enable(dialog, kNominal, Apparatus().record.typeNumber > 0);
  NominalShow(dialog);
  PlaceShow(dialog);
  ElementPlacementTextShow(dialog, e.angle);
  CheckDlgButton(dialog, kOwnLineColour, e.lineSet ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kExampleRotateBox, e.exampleRotate ? BST_CHECKED : BST_UNCHECKED);
  AngleComboFill(GetDlgItem(dialog, kAngleCombo));
  AngleTextShow(dialog, e.workingAngle);
  RECT measure{};
  // Under the angle row, from the combo's left edge: the four buttons stay inside the
  // angle group, clear of the label position chooser beside it.
  HWND combo = GetDlgItem(dialog, kAngleCombo);
  if (HWND anchor = GetDlgItem(dialog, kAngleMeasured)) {
    GetWindowRect(anchor, &measure);
    RECT comboRect = measure;
    if (combo) GetWindowRect(combo, &comboRect);
    POINT at{comboRect.left, measure.bottom + 4};
    ScreenToClient(dialog, &at);
    PositionButtonsCreate(dialog, &at);
  }
  EnableAngleResetButton(dialog, e.workingAngle, e.angle);
  CheckDlgButton(dialog, kMirrorY, (e.mirror & 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kMirrorX, (e.mirror & 1) ? BST_CHECKED : BST_UNCHECKED);
  SyncLabelTemplateSelection(dialog);
  SingleLineElementTipsInstall(dialog, 1);
  const ApplDllVezMu* host = ModuleHost();
  DialogBoxKozepre(host ? host->MainWindowHandle : nullptr, dialog);
  const bool locked = DeviceLocked();
  for (int id : {kMountingPlace, kTypeFromCatalogue, kDesignation}) Enable(dialog, id, !locked);
  DeviceTypeButtonShow(dialog, 1);
  const bool extra = DeviceHasExtraEntries() != 0;
  for (int id : {kName, kHistoryWrite, kHistoryFront}) Enable(dialog, id, !extra);
}

void SymbolChoose(HWND dialog) {
  SingleLineSymbolSelect(dialog);
  SingleLineSymbolGraphicsRebuild(dialog, true);
  // The record names the current symbol as its database names it.
  const SymbolElementLook look = SymbolElementCheck(kSymbolSingleLine, SingleLineElement().symbol);
  ApparatusRecord& r = Apparatus().record;
  std::memset(r.singleLineSymbolName, 0, sizeof r.singleLineSymbolName);
  std::memcpy(r.singleLineSymbolName, look.name, strnlen(look.name, sizeof r.singleLineSymbolName));
}

bool Command(HWND dialog, int control, int code) {
  SingleLineElementEdit& e = SingleLineElement();
  for (int i = 0; i < 4; ++i)
    if (control == kRotationFirst + i) {
      AngleSet(dialog, kRotationAngles[i]);
      return true;
    }
  switch (control) {
    case IDOK:
      if (!DeviceHasExtraEntries()) RecordTextSet(DeviceEdit().naming, ItemText(dialog, kName, kNameLength).c_str());
      if (g_result.lineChanged) {
        SymbolPlace().lineSet = e.lineSet;
        SymbolPlace().line = e.line;
      }
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kNominal:
      if (Apparatus().record.typeNumber > 0 && SelectDeviceNominalData(dialog)) {
        g_result.elementChanged = 1;
        Apparatus().record.secondNumber = static_cast<int16_t>(DeviceEdit().construct);
        NominalShow(dialog);
      }
      return true;
    case kTypeFromCatalogue:
      if (!DeviceLocked() && AssignDeviceTypeFromCatalogue(dialog, 0, 1)) {
        ApparatusRecord& r = Apparatus().record;
        std::memset(r.typeText, 0, sizeof r.typeText);
        RecordTextSet(r.typeText, DeviceEdit().typeText);
        RecordTextSet(r.nominal, DeviceEdit().nominal);
        TypeChanged(dialog);
      }
      return true;
    case kTypeless:
      if (!DeviceLocked() && RemoveDeviceType(dialog) == 0) TypeChanged(dialog);
      return true;
    case kMountingPlace:
      if (!DeviceLocked() && MountingPlaceChoose(dialog)) {
        e.place = static_cast<int16_t>(Places().currentPlace);
        e.subPlace = static_cast<int16_t>(Places().selectionMark);
        PlaceShow(dialog);
      }
      return true;
    case kDesignation:
      if (DeviceLocked()) return true;
      if (EditDeviceDesignationBox(dialog) != 0) ExampleRepaint(dialog);
      return true;
    case kSymbolChoice: SymbolChoose(dialog); return true;
    case kExampleRotateBox:
      // The box is the "ExampleRotate" setting of the symbol lines.
      SingleLineElementCommand(dialog, control, code);
      SymbolPlace().exampleRotate = SingleLineElement().exampleRotate;
      return true;
    case kAngleCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kAngleCombo, CB_GETCURSEL, 0, 0);
        char text[32] = "";
        if (row >= 0) SendDlgItemMessageA(dialog, kAngleCombo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text));
        AngleTyped(dialog, text);
      } else if (code == CBN_EDITCHANGE) {
        AngleTyped(dialog, ItemText(dialog, kAngleCombo, 31));
      }
      return true;
    case kAngleDown: AngleSet(dialog, e.workingAngle - 0.5); return true;
    case kAngleUp: AngleSet(dialog, e.workingAngle + 0.5); return true;
    case kAngleMeasured: {
      double measured = 0;
      if (MeresBufferLekerdezes(dialog, 0, &measured, kAngleMeasured)) AngleSet(dialog, -measured);
      return true;
    }
    case kAngleResetButton: AngleSet(dialog, e.angle); return true;
    case kOwnLineColour:
    case kLineSample:
    case kLineAttribute: {
      // A colour dialog that was cancelled changes nothing.
      const int32_t keptSet = e.lineSet;
      const LineAttrib kept = e.line;
      const bool handled = SingleLineElementCommand(dialog, control, code);
      if (e.lineSet != keptSet || std::memcmp(&e.line, &kept, sizeof kept) != 0) g_result.lineChanged = 1;
      return handled;
    }
    case kDelete:
      if (DeviceQuestionSwitches().confirm && ConfirmRejected(dialog, kDeleteQuestion)) return true;
      g_result.deleteRequested = 1;
      EndDialog(dialog, 1);
      return true;
    case kInscriptions:
      RecordTextSet(DeviceEdit().naming, ItemText(dialog, kName, kNameLength).c_str());
      ApparatTableBox(dialog);
      return true;
    case kHelp: SingleLineElementHelp(dialog, kModifyHelpTopic); return true;
    case kMirrorX:
    case kMirrorY:
    default: return SingleLineElementCommand(dialog, control, code);
  }
}

}  // namespace

SingleLineModifyResult& SingleLineModifyOutcome() { return g_result; }

int32_t AngleButtonState(double angle) {
  for (int i = 0; i < 4; ++i)
    if (angle == kRotationAngles[i]) return i;
  return -1;
}

INT_PTR CALLBACK SingleLineElementModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SingleLineElementTipMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      g_result = SingleLineModifyResult{};
      Init(dialog);
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SingleLineElementHelp(dialog, kModifyHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID >= static_cast<UINT>(kRotationFirst) && item->CtlID < static_cast<UINT>(kRotationFirst + 4)) {
        // The highlighted rotation button is the working angle's.
        SymbolPlaceState& s = SymbolPlace();
        const int32_t kept = s.rotationCode;
        s.rotationCode = AngleButtonState(SingleLineElement().workingAngle);
        SingleLineElementDrawItem(dialog, item);
        s.rotationCode = kept;
        return TRUE;
      }
      return SingleLineElementDrawItem(dialog, item) ? TRUE : FALSE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: return LabelOffsetTrackbarScroll(dialog, wParam, lParam) ? TRUE : FALSE;
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY: {
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      SingleLineElementEdit& e = SingleLineElement();
      e.trackX = e.trackY = nullptr;
      return FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace singleline
