// The single-line device modify dialog, its compare-and-write and the detach.
#include "devices/monoline_device_modify.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db_elem_group.h"
#include "devices/device_dialog_controls.h"
#include "singleline/element_dialog_controls.h"
#include "devices/enclosed_command.h"
#include "identify.h"
#include "utilitymode/utility_mode.h"
#include "devices/device_enter.h"
#include "editing/device_utility_edit.h"
#include "frame/module_shell.h"
#include "measurement.h"
#include "message_box.h"
#include "base/monoline_module_state.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_signs.h"
#include "record_api.h"
#include "base/single_line_pick.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "devices/symbol_choice.h"
#include "undo.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "singleline/single_line_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kModifyCommand = IDM_SINGLELINE_ELEMENT_MODIFY;
constexpr int32_t kPickPrompt = 600;
constexpr int kAngleCombo = 10324, kAngleDown = 10325, kAngleUp = 10326, kAngleMeasured = 10327;
constexpr int kAnglePlaced = 23001, kDetach = 10411, kHelpButton = 2082;
constexpr int kDesignation = 10404, kPlaceButton = 10209;
constexpr int kTypeButton = 1635, kHistoryAdd = 2071, kHistoryRemove = 2072;
constexpr int kWithoutType = 10205, kNominalButton = 1516, kInscriptionButton = 10505;
constexpr int kAngleButtons[4] = {20010, 20011, 20012, 20013};
constexpr double kAngleButtonValues[4] = {0, 270, 180, 90};
constexpr int kDetachQuestion = 205, kQuestionIcon = 32;
constexpr int kHelpModify = 102;
constexpr int kOperating = 1631, kOperatingLength = 13;

// Set by the detach button: the caller unbinds the symbol.
bool g_detach = false;
// The symbol's options were changed in the dialog (its record data and its drawing).
bool g_changed = false;
// The nominal data were chosen into the record itself: it is written even though the
// edit state brings no difference over it.
bool g_recordChanged = false;
// The designation was changed in the designation dialog: its letter's number lists
// follow when the dialog is confirmed.
bool g_designationChanged = false;

int Unit() { return FieldUnit().unit; }

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// What follows every change of the angle shown: the reset button, the rotation icons
// (one of them marks the angle) and the example.
void AngleChanged(HWND dialog) {
  const SingleLineEditState& e = SingleLineEdit();
  singleline::EnableAngleResetButton(dialog, e.angleShown, e.angle);
  for (int i = 0; i < kRotationButtons; ++i)
    if (HWND button = GetDlgItem(dialog, kPositionRotationFirst + i)) InvalidateRect(button, nullptr, TRUE);
  SingleLineExampleFollow(dialog);
}

void AngleShow(HWND dialog) {
  const SingleLineEditState& e = SingleLineEdit();
  char text[48];
  std::snprintf(text, sizeof text, "%.1f%s", SingleLineAngleNormalised(-e.angleShown), AngleUnitText());
  SetDlgItemTextA(dialog, kAngleCombo, text);
  AngleChanged(dialog);
}

void AngleSet(HWND dialog, double angle) {
  SingleLineEdit().angleShown = SingleLineAngleNormalised(angle);
  AngleShow(dialog);
}

// The angle typed or chosen in the box: the user's angle counts the other way round.
void AngleTyped(HWND dialog, const std::string& text) {
  char* end = nullptr;
  const double typed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return;
  const double shown = SingleLineAngleNormalised(-typed);
  if (shown == SingleLineEdit().angleShown) return;
  SingleLineEdit().angleShown = shown;
  AngleChanged(dialog);
}


void DesignationShow(HWND dialog) {
  char designation[40];
  std::snprintf(designation, sizeof designation, "%s", SingleLineDesignationText());
  SetDlgItemTextA(dialog, kDesignation, designation);
}

// The nominal data are the type's: without a type there are none to choose.
void NominalButtonEnable(HWND dialog) {
  if (HWND nominal = GetDlgItem(dialog, kNominalButton)) EnableWindow(nominal, DeviceEdit().typeNumber > 0 ? TRUE : FALSE);
}

void Init(HWND dialog) {
  SingleLineSharedControlsShow(dialog);
  ShowDeviceHeader(dialog);
  NominalButtonEnable(dialog);
  SingleLineNominalLabelsShow(dialog, Apparatus().record.nominalFieldName);
  // The operating designation is shown, not edited here: OK reads back what it shows.
  if (SingleLineVariantNow() == SingleLineVariant::kQxv) {
    SendDlgItemMessageA(dialog, kOperating, EM_LIMITTEXT, kOperatingLength, 0);
    SetDlgItemTextA(dialog, kOperating, SingleLineEdit().operatingDesignation);
  }
  SingleLineLineChanged() = 0;
  // The example shows the device's own symbol as its options build it.
  SingleLineDialogSymbolRebuild(dialog);
  SingleLineExampleCreate(dialog);
  AngleComboFill(GetDlgItem(dialog, kAngleCombo));
  // The rotation buttons in a row under the measured-angle button.
  if (HWND measured = GetDlgItem(dialog, kAngleMeasured)) {
    RECT at{};
    GetWindowRect(measured, &at);
    POINT below{at.left - 4 * GetSystemMetrics(SM_CXICON) + (at.right - at.left), at.bottom + 4};
    ScreenToClient(dialog, &below);
    PositionButtonsCreate(dialog, &below);
  }
  AngleShow(dialog);
  SingleLinePlaceShow(dialog);
  DesignationShow(dialog);
  // What names and places the device stays as it is while any of it is placed.
  const BOOL free = SingleLineDeviceLocked() ? FALSE : TRUE;
  for (int id : {kPlaceButton, kTypeButton, kDesignation, kSingleLineDescriptionCombo, kHistoryAdd, kHistoryRemove})
    EnableWindow(GetDlgItem(dialog, id), free);
  SingleLinePositionShow(dialog, SingleLineEdit().angle);
  SingleLineDialogTipsInstall(dialog, true);
  SingleLineDialogCentre(dialog);
}

bool Command(HWND dialog, int id, int code) {
  SingleLineEditState& e = SingleLineEdit();
  switch (id) {
    case IDOK:
      SingleLineOffsetsTake(dialog);
      SingleLineVariantValuesRead(dialog);
      if (!SingleLineUtilityDeviceAccepted(dialog)) return true;
      // A device with extra entries keeps its description.
      if (!DeviceHasExtraEntries())
        RecordTextSet(e.description, SingleLineItemText(dialog, kSingleLineDescriptionCombo, 30).c_str());
      if (SingleLineLineChanged()) {
        SymbolPlaceState& s = SymbolPlace();
        s.lineSet = e.ownLine;
        s.line = LineAttrib{e.lineType, e.lineColour, e.lineWidth};
      }
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    case kDetach:
      if (DeviceQuestionSwitches().confirm &&
          VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kDetachQuestion, "", kQuestionIcon, 4) != IDYES)
        return true;
      g_detach = true;
      EndDialog(dialog, 1);
      return true;
    case kAngleCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kAngleCombo, CB_GETCURSEL, 0, 0);
        char text[32] = "";
        if (row >= 0) SendDlgItemMessageA(dialog, kAngleCombo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text));
        AngleTyped(dialog, text);
      } else if (code == CBN_EDITCHANGE) {
        AngleTyped(dialog, SingleLineItemText(dialog, kAngleCombo, 31));
      }
      return true;
    case kAngleDown:
    case kAngleUp:
      AngleSet(dialog, e.angleShown + (id == kAngleUp ? 0.5 : -0.5));
      return true;
    case kAngleMeasured: {
      double measured = 0;
      if (MeresBufferLekerdezes(dialog, 0, &measured, kAngleMeasured) && SingleLineAngleNormalised(-measured) != e.angleShown)
        AngleSet(dialog, -measured);
      return true;
    }
    case kAnglePlaced:
      AngleSet(dialog, e.angle);
      return true;
    case kDesignation:
      if (!SingleLineDeviceLocked() && EditDeviceDesignationRun(dialog) == 1) {
        g_designationChanged = true;
        DesignationShow(dialog);
      }
      return true;
    case kPlaceButton:
      if (!SingleLineDeviceLocked() && SingleLinePlaceChoose(dialog)) g_changed = true;
      return true;
    case kHelpButton:
      SingleLineDialogHelp(dialog, kHelpModify);
      return true;
    case kNominalButton:
      if (DeviceEdit().typeNumber <= 0) {
        MessageBeep(MB_OK);
        return true;
      }
      if (SelectDeviceNominalData(dialog)) {
        g_changed = true;
        g_recordChanged = true;
        SingleLineTypeShow(dialog);
      }
      return true;
    case kInscriptionButton:
      SingleLineInscriptionTableOpen(dialog);
      return true;
    default: {
      for (int k = 0; k < 4; ++k)
        if (id == kAngleButtons[k]) {
          AngleSet(dialog, kAngleButtonValues[k]);
          return true;
        }
      if (id != kTypeButton && id != kWithoutType) return SingleLineSharedCommand(dialog, id, code, g_changed);
      // The type went into the record itself, which is written even where the edit
      // state then brings no difference over it.
      bool typeChanged = false;
      const bool handled = SingleLineSharedCommand(dialog, id, code, typeChanged);
      // The shared command showed the type's labels and header.
      if (typeChanged) g_changed = g_recordChanged = true;
      NominalButtonEnable(dialog);
      return handled;
    }
  }
}


// The edited data written over the record's: only what differs changes a byte.
void EditStateStore(ApparatusRecord& r) {
  SingleLineEditState& e = SingleLineEdit();
  const DeviceEditState& d = DeviceEdit();
  if (e.angleShown != e.angle) e.angle = e.angleShown;
  r.singleLineSymbol = static_cast<int16_t>(e.symbol);
  r.singleLinePage = static_cast<int16_t>(CurrentFieldState().pageNumber);
  r.singleLineX = e.x;
  r.singleLineY = e.y;
  r.singleLineAngle = SingleLineAngleNormalised(e.angle);
  r.singleLineValue1 = e.offsetX;
  r.singleLineValue2 = e.offsetY;
  r.singleLineText = e.text;
  r.state = e.state;
  char description[31] = {};
  std::memcpy(description, e.description, strnlen(e.description, sizeof description));
  std::memcpy(r.comment, description, sizeof r.comment);
  r.mirrorBits = static_cast<uint8_t>((r.mirrorBits & ~7) | (e.ownLine ? 1 : 0) | ((e.mirror & 1) << 1) |
                                      ((e.mirror & 2) << 1));
  r.enclosureValues[0] = static_cast<int8_t>(e.lineColour);
  r.enclosureValues[1] = static_cast<int8_t>(e.lineWidth);
  r.enclosureValues[2] = static_cast<int8_t>(e.lineType);
  r.singleLinePosition = static_cast<char>(e.templateLetter);
  // The element name may fill the field without an end.
  std::memset(r.singleLineSymbolName, 0, sizeof r.singleLineSymbolName);
  std::memcpy(r.singleLineSymbolName, e.symbolName, strnlen(e.symbolName, sizeof r.singleLineSymbolName));
  RecordTextSet(r.typeText, d.typeText);
  RecordTextSet(r.nominal, d.nominal);
  r.typeNumber = static_cast<int16_t>(d.typeNumber);
  r.secondNumber = static_cast<int16_t>(d.construct);
  std::memcpy(r.manufacturer, d.manufacturer, sizeof r.manufacturer);
  SingleLineDeviceBlocksStore(r);
  SingleLineUtilityValuesStore(r);
}

// The device loses its single-line data (and, with nothing else placed, goes); the
// symbol stays where it was as a plain one, the two in one undo step.
void Detach(int32_t layer) {
  const SingleLineEditState& e = SingleLineEdit();
  CommandTypeChange();
  SingleLinePickedGroupDelete();
  RemoveDeviceSymbol(e.device, -1, -1);
  SetCommandTypeBefore();
  SingleLinePlainSymbolDraw(layer);
}

int ModifyOperation(int32_t elementClass) {
  const int32_t group = SingleLinePickedGroup();
  if (elementClass == 1) return SingleLineDeviceModify(group, 0);
  return SingleLineDeviceEnter(group, 1) != 0 ? 1 : 0;
}


}  // namespace

void SingleLineEditStateLoad(const SingleLinePlacementData& placing) {
  const ApparatusRecord& r = Apparatus().record;
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.device = placing.device;
  e.symbol = r.singleLineSymbol > 0 ? r.singleLineSymbol : placing.symbol;
  e.page = r.singleLinePage;
  e.x = placing.x;
  e.y = placing.y;
  e.angle = SingleLineAngleNormalised(placing.angle);
  e.angleShown = e.angle;
  e.offsetX = r.singleLineValue1;
  e.offsetY = r.singleLineValue2;
  e.text = r.singleLineText;
  e.ownLine = static_cast<uint8_t>(r.mirrorBits & 1);
  e.mirror = static_cast<uint8_t>(((r.mirrorBits >> 1) & 1) | (((r.mirrorBits >> 2) & 1) << 1));
  e.lineColour = static_cast<uint8_t>(r.enclosureValues[0]);
  e.lineWidth = static_cast<uint8_t>(r.enclosureValues[1]);
  e.lineType = static_cast<uint8_t>(r.enclosureValues[2]);
  e.state = r.state;
  e.templateLetter = static_cast<uint8_t>(r.singleLinePosition);
  RecordTextSet(e.description, Text(r.comment, sizeof r.comment).c_str());
  RecordTextSet(e.symbolName, Text(r.singleLineSymbolName, sizeof r.singleLineSymbolName).c_str());
  SingleLineUtilityValuesLoad(r);

  DeviceEditState& d = DeviceEdit();
  d = DeviceEditState{};
  d.device = placing.device;
  RecordTextSet(d.signCode, Text(r.letterCode, sizeof r.letterCode).c_str());
  RecordTextSet(d.deviceName, Text(r.designation, sizeof r.designation).c_str());
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') d.devicePrefix = prefix;
  d.place = r.place;
  d.rail = r.rail;
  RecordTextSet(d.naming, e.description);
  RecordTextSet(d.typeText, Text(r.typeText, sizeof r.typeText).c_str());
  RecordTextSet(d.nominal, Text(r.nominal, sizeof r.nominal).c_str());
  d.typeNumber = r.typeNumber;
  d.construct = r.secondNumber;
  std::memcpy(d.manufacturer, r.manufacturer, sizeof d.manufacturer);
  d.state = r.state;
}

int SingleLineDeviceModify(int32_t group, int32_t highlight) {
  if (SingleLineGroupClassify(group) != 1) return 0;
  const int32_t layer = get_record_layer();
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
          static_cast<int32_t>(sizeof placing) ||
      placing.device <= 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  // An enclosed device's frame is edited as a frame.
  if (placing.enclosed == 1) {
    if (utilitymode::UtilityDataMode() != utilitymode::kUtilityModeBelix) {
      MessageBeep(MB_OK);
      return 0;
    }
    SetIndentJel(group);
    return EnclosedDeviceModify(layer);
  }
  const int32_t keptPlace = Places().currentPlace;
  if (ApparatusRecordRead(Unit(), placing.device, 1, 1) < 0) return 0;
  SingleLineEditStateLoad(placing);
  SingleLineDeviceBlocksLoad(Apparatus().record);
  g_detach = false;
  g_changed = false;
  g_recordChanged = false;
  g_designationChanged = false;
  if (highlight) SingleLinePickedGroupShow(true);
  // A symbol chosen in the dialog and then cancelled leaves the placement as it was.
  const SymbolPlaceState keptSymbol = SymbolPlace();
  const char* name = SingleLineDialogTemplate(SingleLineDialog::kModify, SingleLineVariantNow());
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), name, ModuleMainWindow(), SingleLineSymbolModifyDlgProc, 0);
  Places().currentPlace = keptPlace;
  if (highlight) SingleLinePickedGroupShow(false);
  if (answer != 1) {
    SymbolPlace() = keptSymbol;
    SingleLinePickedGroupClear();
    return 0;
  }
  if (g_detach) {
    Detach(layer);
    return 1;
  }
  SingleLineEditState& e = SingleLineEdit();
  if (e.textChanged) SingleLineTextDefaultsTake();
  ApparatusRecord& r = Apparatus().record;
  const ApparatusRecord before = r;
  EditStateStore(r);
  if (g_designationChanged) StoreDeviceDesignation();
  const DeviceEditState& d = DeviceEdit();
  if (d.place != before.place || d.rail != before.rail)
    DevicePlaceSet(e.device, static_cast<int16_t>(d.place), static_cast<int16_t>(d.rail));
  if (!g_recordChanged && std::memcmp(&before, &r, sizeof r) == 0) {
    SingleLinePickedGroupClear();
    return 1;
  }
  // A type removal reset the entry blocks: they are written with the record.
  ApparatusRecordWrite(Unit(), e.device, 1, d.symbolsChanged ? 1 : 0, d.terminalsChanged ? 1 : 0);
  CommandTypeChange();
  SingleLinePickedGroupDelete();
  SingleLineDeviceSymbolDraw(1, layer);
  return 1;
}

int32_t SingleLineDeviceEnter(int32_t group, int32_t highlight) {
  if (SingleLineGroupClassify(group) != 2) return 0;
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
      static_cast<int32_t>(sizeof item))
    return 0;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  // The enter dialog takes the symbol as the placement leaves it: number, name, mirror
  // and own line colour.
  SymbolPlaceState& s = SymbolPlace();
  // The placement's own mirror is the user's choice for the next symbol placed.
  const uint8_t keptMirror = s.mirror;
  s.kind = kSymbolSingleLine;
  s.number = item.number;
  std::snprintf(s.name, sizeof s.name, "%.36s", name);
  s.mirror = item.mirror;
  s.lineSet = item.lineSet;
  s.line = LineAttrib{0, item.lineColour, 4};
  PlaceFieldSymbolDataRead();
  SymbolBlockBuild(s.mirror);
  const int32_t bound = SingleLineDrawingEnd();
  // The group's header keeps where and at what angle it was placed.
  const int refused = SingleLineDeviceEnterDlg(highlight, 1, item.number, reference[2], reference[0], reference[1]);
  s.mirror = keptMirror;
  if (refused != 0) {
    SingleLinePickedGroupClear();
    return 0;
  }
  // The bound group is drawn; the plain one gives way to it in an undo step of its own.
  CommandTypeChange();
  SingleLinePickedGroupDelete();
  WindowRedraw();
  return bound;
}

INT_PTR CALLBACK SingleLineSymbolModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SingleLineDialogTipMessage(dialog, message, wParam, lParam)) return TRUE;
  if (SingleLineExampleMessage(dialog, message, wParam, lParam)) return TRUE;
  if (SingleLineStepButtonMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP:
      return Command(dialog, kHelpButton, 0) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void SingleLinePickModifyCommand() { SingleLinePickStart({kModifyCommand, kPickPrompt, ModifyOperation}); }
