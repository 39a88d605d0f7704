// The circuit module's appended types dialog over the module library's one.
#include "devices/append_types_dialog.h"

#include <algorithm>
#include <cstring>

#include "boxes/name_check.h"
#include "cp1250.h"
#include "devices/appended_types.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "moduleentry/dialog_tips.h"
#include "plans/device_appended_types.h"
#include "volmarkmain.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "typechange/device_type_change.h"
#include "win32_commctrl.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTypesList = 1652, kStateCombo = 10410;
constexpr int kAppend = 1614, kInsert = 1634, kChange = 1690, kRemove = 1615, kPartSign = 1511, kNominal = 1106;
constexpr int kTypeModifyAll = 1640, kNoStateCheck = 32103, kOwnStateCheck = 32104;
constexpr int kStateColumn = 6;

// The dialog while it is open; its state column is written through it.
HWND& OpenDialog() {
  static HWND dialog = nullptr;
  return dialog;
}

// A command pressed while another still runs is ignored.
bool& Busy() {
  static bool busy = false;
  return busy;
}

ApparatusRecord& R() { return Apparatus().record; }

bool CurrentTypeInUse() {
  const AppendedTypesState& a = AppendedTypes();
  return a.current >= 0 && a.current < AppendedTypeCount(R());
}

// The type modification of all devices belongs to the type change subsystem, which does
// not offer it yet: the dialog never allows it.
bool TypeModificationOfAllDevicesAllowed() { return false; }

constexpr int kBoxList = 10412;
constexpr int32_t kShellTexts = 1, kModuleTexts = 0;
constexpr int32_t kNoAnswer = 2, kCancelled = 7;

ToolTipList& Tips() {
  static ToolTipList tips{};
  return tips;
}

// OK: the naming check of the device's designations; 2 keeps the dialog open, 7 ends it
// as cancelled.
bool OkAllowed(HWND dialog) {
  const int32_t count = AppendedTypeCount(R());
  const int32_t answer = NameLengthCheck(dialog);
  if (answer == kNoAnswer) {
    if (AppendedTypeCount(R()) != count) FillAppendTypesList(dialog, AppendedTypes().current);
    return false;
  }
  if (answer == kCancelled) {
    EndDialog(dialog, 0);
    return false;
  }
  return true;
}

const char* StateText(int state) {
  static const char* const kTexts[5] = {"Új........"_cp.c_str(), "Meglévő......."_cp.c_str(),
                                         "Felhasznált......."_cp.c_str(), "Bontandó........"_cp.c_str(),
                                         "Cserélendő........"_cp.c_str()};
  return kTexts[state >= 1 && state <= 4 ? state : 0];
}

void StateChanged(HWND dialog) {
  ApparatusRecord& r = R();
  AppendedTypesState& a = AppendedTypes();
  const LRESULT index = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
  if (!(r.optionByte & kPartsOwnState) || index < 0 || index > 4 || !CurrentTypeInUse()) {
    MessageBeep(MB_OK);
    return;
  }
  if (r.groupFlag[a.current] == index) return;
  r.groupFlag[a.current] = static_cast<uint8_t>(index);
  DeviceEdit().recordChanged = 1;
  ShowAppendedTypeStates(a.current);
}

// The type change of every device of the current type's type, from the modify dialog's
// appended types: confirmed, this dialog and the modify dialog close with their edits
// kept and the change runs after them.
void TypeChangeOfAllDevices(HWND dialog) {
  const int32_t slot = AppendedTypes().current;
  if (AppendDialogMode().mode != 2 || slot < 0 || slot >= AppendedTypeCount(R())) return void(MessageBeep(MB_OK));
  // The types' rows are kept apart while the dialog is open: the device's rows joined.
  RestoreDevicePartsBackup(nullptr, nullptr);
  if (circuit::DeviceTypeChangeSetupDlg(dialog, 1, DeviceEdit().device, slot) != IDOK) return;
  AppendDialogMode().endedByTypeChange = true;
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The module's commands; false leaves the command to the library's procedure.
bool Command(HWND dialog, int id, int code) {
  if (id == kStateCombo) {
    if (code == CBN_SELCHANGE) StateChanged(dialog);
    return true;
  }
  if (id == kTypeModifyAll) {
    TypeChangeOfAllDevices(dialog);
    return true;
  }
  if (id != kAppend && id != kInsert && id != kChange && id != kRemove && id != kPartSign && id != kNominal)
    return false;
  if (Busy()) return true;
  Busy() = true;
  switch (id) {
    case kAppend: AppendCatalogueType(dialog, 0); break;
    case kInsert: AppendCatalogueType(dialog, 1); break;
    case kChange: SetAppendedTypeFromCatalogue(dialog); break;
    case kRemove: DeleteAppendedType(dialog); break;
    case kPartSign: RenameAppendedTypeDesignation(dialog); break;
    case kNominal: ChooseAppendedTypeNominalData(dialog); break;
    default: break;
  }
  Busy() = false;
  return true;
}

}  // namespace

const char* AppendedTypeStateText(int32_t slot) {
  const ApparatusRecord& r = R();
  if (r.optionByte & kPartsNoState) return " ---";
  if ((r.optionByte & kPartsOwnState) && slot >= 0 && slot < kApparatusGroups) return StateText(r.groupFlag[slot]);
  return StateText(DeviceEdit().state);
}

void ShowAppendedTypeStates(int32_t row) {
  HWND list = OpenDialog() ? GetDlgItem(OpenDialog(), kTypesList) : nullptr;
  if (!list) return;
  const int32_t count = AppendedTypeCount(R());
  const int32_t first = row < 0 ? 0 : row, last = row < 0 ? count - 1 : row;
  for (int32_t i = std::max(first, 0); i <= last && i < count; ++i) {
    char text[32] = {};
    std::strncpy(text, AppendedTypeStateText(i), sizeof text - 1);
    ListView_SetItemText(list, i, kStateColumn, text);
  }
}

void UpdateAppendButtons(HWND dialog) {
  const AppendedTypesState& a = AppendedTypes();
  const int32_t count = AppendedTypeCount(R());
  const bool current = CurrentTypeInUse();
  EnableWindow(GetDlgItem(dialog, kRemove), count == 0 || (current && PartHasNoPlacedItems(a.current)));
  for (int id : {kPartSign, kChange, kNominal}) EnableWindow(GetDlgItem(dialog, id), current);
  EnableWindow(GetDlgItem(dialog, kTypeModifyAll), current && TypeModificationOfAllDevicesAllowed());
  EnableWindow(GetDlgItem(dialog, kAppend), count < kApparatusGroups);
}

void FillAppendTypesList(HWND owner, int32_t select) {
  AppendedTypesListFill(owner, select);
  ShowAppendedTypeStates(-1);
  UpdateAppendButtons(owner);
}

void AppendCatalogueType(HWND owner, int32_t insert) {
  if (AppendedTypeCount(R()) >= kApparatusGroups) {
    MessageBeep(MB_OK);
    return;
  }
  if (AppendedTypeChooseAndAdd(owner, insert ? 1 : 0) != 0) return;
  circuit::DeviceEdit().partMoveAllowed = false;
  FillAppendTypesList(owner, AppendedTypes().current);
}

void MoveAppendedType(HWND owner, int32_t target) {
  const AppendedTypesState& a = AppendedTypes();
  if (target < 0 || target >= AppendedTypeCount(R())) {
    MessageBeep(MB_OK);
    return;
  }
  if (target == a.current) return;
  MoveAppendedTypeSlots(target);
  circuit::DeviceEdit().partMoveAllowed = false;
  FillAppendTypesList(owner, target);
}

void DeleteAppendedType(HWND owner) {
  if (AppendedTypeCount(R()) == 0) return;
  if (AppendedTypeRemove(owner) != 0) return;
  circuit::DeviceEdit().partMoveAllowed = false;
  if (AppendedTypeCount(R()) == 0) AppendedTypeStateControlsShow(owner);
  FillAppendTypesList(owner, AppendedTypes().current);
}

AppendDialogModeState& AppendDialogMode() {
  static AppendDialogModeState state;
  return state;
}

void SetAppendDialogMode(int32_t mode) {
  AppendDialogModeState& m = AppendDialogMode();
  m.mode = mode;
  m.endedByTypeChange = false;
}

INT_PTR CALLBACK AppendMaterialDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&Tips(), dialog, message, wParam, lParam))
    return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      OpenDialog() = dialog;
      Busy() = false;
      const INT_PTR result = AppendTypesDlgProc(dialog, message, wParam, lParam);
      Tips() = ToolTipList{};
      SetToolTipWindow(&Tips(), dialog, kNominal, 15012, kShellTexts);
      SetToolTipWindow(&Tips(), dialog, kBoxList, 4620, kModuleTexts);
      SetToolTipWindow(&Tips(), dialog, kTypeModifyAll, 4666, kModuleTexts);
      ShowWindow(GetDlgItem(dialog, kTypeModifyAll), TypeModificationOfAllDevicesAllowed() ? SW_SHOW : SW_HIDE);
      ShowAppendedTypeStates(-1);
      UpdateAppendButtons(dialog);
      return result;
    }
    case WM_COMMAND: {
      if (Command(dialog, LOWORD(wParam), HIWORD(wParam))) return TRUE;
      if (LOWORD(wParam) == IDOK && !OkAllowed(dialog)) return TRUE;
      const INT_PTR result = AppendTypesDlgProc(dialog, message, wParam, lParam);
      // The state switches change what every row's state column says.
      if (LOWORD(wParam) == kNoStateCheck || LOWORD(wParam) == kOwnStateCheck) ShowAppendedTypeStates(-1);
      return result;
    }
    case WM_NOTIFY: {
      const INT_PTR result = AppendTypesDlgProc(dialog, message, wParam, lParam);
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kTypesList) && n->code == LVN_ITEMCHANGED) UpdateAppendButtons(dialog);
      return result;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // A dropped row has moved or deleted a type: the list was filled again.
      const bool dragging = GetCapture() == dialog;
      const INT_PTR result = AppendTypesDlgProc(dialog, message, wParam, lParam);
      if (dragging) {
        ShowAppendedTypeStates(-1);
        UpdateAppendButtons(dialog);
      }
      return result;
    }
    case WM_VSCROLL:
      ListScrollByCommand(static_cast<int32_t>(wParam), dialog);
      return TRUE;
    case WM_DESTROY:
      OpenDialog() = nullptr;
      return AppendTypesDlgProc(dialog, message, wParam, lParam);
    default:
      return AppendTypesDlgProc(dialog, message, wParam, lParam);
  }
}
