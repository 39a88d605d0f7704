// The nominal-data text of a catalogue type's fields, and the dialog of a device without
// catalogue type: its type text, its three field names and their values.
#include <cstring>
#include <string>

#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "plans/report_lists.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kTypeName = 1633, kTypeText = 1690;
constexpr int kFieldNames[3] = {1628, 1629, 1630};
constexpr int kValues[3] = {1665, 1666, 1667};
constexpr const char kHistoryFile[] = "DeviceAttributes.Ini";
constexpr const char* kFieldSections[3] = {"DeviceAttributes-1", "DeviceAttributes-2", "DeviceAttributes-3"};
constexpr int kTypeAdd = 2071, kTypeRemove = 2072, kFieldRemove = 32201, kFieldAdd = 32301;
constexpr int kHelpCommand = 2082, kHelpTopic = 273;

bool Defined(const char* name) { return name[0] && std::strcmp(name, "?") != 0; }
bool Present(const char* value) { return value[0] && std::strcmp(value, "?") != 0; }

// The dialog's work: type text, field names and values, and what the device had.
struct TypelessWork {
  char type[37] = {};
  char names[3][21] = {};
  char values[3][21] = {};
  char startType[37] = {};
  char startNames[3][21] = {};
  char startValues[3][21] = {};
};
TypelessWork& Work() {
  static TypelessWork work;
  return work;
}

int DefinedFields(const TypelessWork& w) {
  int n = 0;
  while (n < 3 && Defined(w.names[n])) ++n;
  return n;
}

INT_PTR CALLBACK TypelessDeviceDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ToolTipList tips{};
  if (DialogToolTipMessage(&tips, dialog, message, wParam, lParam)) return TRUE;
  TypelessWork& w = Work();
  switch (message) {
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&tips, dialog);
      return TRUE;
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      SetModulRc(ModuleResourceInstance());
      for (int control : {kTypeRemove, kFieldRemove, kFieldRemove + 1, kFieldRemove + 2})
        SetToolTipWindow(&tips, dialog, control, 15002, 1);
      for (int control : {kTypeAdd, kFieldAdd, kFieldAdd + 1, kFieldAdd + 2})
        SetToolTipWindow(&tips, dialog, control, 15001, 1);
      SetToolTipWindow(&tips, dialog, 32101, 4610, 0);
      SetToolTipWindow(&tips, dialog, 32102, 4611, 0);
      ComboHistoryLoad(dialog, kTypeName, "DeviceTypeNames", kHistoryFile);
      SendDlgItemMessageA(dialog, kTypeName, CB_LIMITTEXT, 36, 0);
      SetDlgItemTextA(dialog, kTypeName, w.type);
      for (int i = 0; i < 3; ++i) {
        ComboHistoryLoad(dialog, kFieldNames[i], kFieldSections[i], kHistoryFile);
        SendDlgItemMessageA(dialog, kFieldNames[i], CB_LIMITTEXT, 20, 0);
        SendDlgItemMessageA(dialog, kValues[i], EM_LIMITTEXT, 20, 0);
        SetDlgItemTextA(dialog, kFieldNames[i], w.names[i]);
        SetDlgItemTextA(dialog, kValues[i], w.values[i]);
      }
      EnableAttributeControls(dialog);
      EnableTypelessDeviceOk(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int control = LOWORD(wParam), code = HIWORD(wParam);
      if (control == kTypeName && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
        RecordTextSet(w.type, DialogComboText(dialog, kTypeName, code, 36).c_str());
        EnableTypelessDeviceOk(dialog);
        return TRUE;
      }
      for (int i = 0; i < 3; ++i) {
        if (control == kFieldNames[i] && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
          RecordTextSet(w.names[i], DialogComboText(dialog, kFieldNames[i], code, 20).c_str());
          EnableAttributeControls(dialog);
          EnableTypelessDeviceOk(dialog);
          return TRUE;
        }
        if (control == kValues[i] && code == EN_CHANGE) {
          GetDlgItemTextA(dialog, kValues[i], w.values[i], sizeof w.values[i]);
          EnableTypelessDeviceOk(dialog);
          return TRUE;
        }
      }
      if (control == kTypeAdd || control == kTypeRemove) {
        int changed = 0;
        if (control == kTypeAdd) ComboHistoryWrite(dialog, kTypeName, "DeviceTypeNames", kHistoryFile, 37, &changed);
        else ComboHistoryRemoveText(dialog, kTypeName, "DeviceTypeNames", kHistoryFile, 37, &changed);
        return TRUE;
      }
      for (int i = 0; i < 3; ++i) {
        if (control != kFieldAdd + i && control != kFieldRemove + i) continue;
        int changed = 0;
        if (control == kFieldAdd + i)
          ComboHistoryWrite(dialog, kFieldNames[i], kFieldSections[i], kHistoryFile, 21, &changed);
        else
          ComboHistoryRemoveText(dialog, kFieldNames[i], kFieldSections[i], kHistoryFile, 21, &changed);
        return TRUE;
      }
      if (control == kHelpCommand) {
        LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
        return TRUE;
      }
      if (control == IDOK || control == IDCANCEL) {
        EndDialog(dialog, control == IDOK ? 1 : 0);
        return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

}  // namespace

int NormalizeNominalDataText(char* text) {
  const char (&fields)[3][21] = CatalogueRecords().attributes;
  char values[3][21] = {};
  TabTextSplit3(text, values[0], values[1], values[2]);
  int result = 0;
  bool cleared = false;
  const auto clear = [&](int i) {
    if (Present(values[i])) cleared = true;
    values[i][0] = 0;
  };
  if (Defined(fields[0])) {
    if (Defined(fields[1])) {
      result = 2;
      if (!Defined(fields[2])) clear(2);
    } else {
      result = 1;
      clear(1);
      clear(2);
    }
  } else if (Present(values[0])) {
    clear(0);
    clear(1);
    clear(2);
  } else {
    clear(1);
    clear(2);
  }
  if (cleared) TextPartsJoin(text, values[0], values[1], values[2], 3);
  return result;
}

void EnableAttributeControls(HWND dialog) {
  TypelessWork& w = Work();
  for (auto& name : w.names)
    if (!name[0]) std::strcpy(name, "?");
  for (int i = 0; i < 3; ++i)
    if (!Defined(w.names[i])) {
      for (int j = i + 1; j < 3; ++j) std::strcpy(w.names[j], "?");
      for (int j = i; j < 3; ++j) w.values[j][0] = 0;
      break;
    }
  const int n = DefinedFields(w);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) EnableWindow(GetDlgItem(dialog, kFieldNames[i]), n >= i);
    EnableWindow(GetDlgItem(dialog, kValues[i]), n >= i + 1);
    // The history buttons of a field go with its value.
    EnableWindow(GetDlgItem(dialog, kFieldRemove + i), n >= i + 1);
    EnableWindow(GetDlgItem(dialog, kFieldAdd + i), n >= i + 1);
  }
  // The fields' labels and the value buttons of the templates that have them.
  for (int control : {1654, 32401, 32402}) EnableWindow(GetDlgItem(dialog, control), n >= 1);
  for (int control : {1655, 32403}) EnableWindow(GetDlgItem(dialog, control), n >= 2);
}

void EnableTypelessDeviceOk(HWND dialog) {
  const TypelessWork& w = Work();
  const bool differs = std::memcmp(w.type, w.startType, sizeof w.type) != 0 ||
                       std::memcmp(w.names, w.startNames, sizeof w.names) != 0 ||
                       std::memcmp(w.values, w.startValues, sizeof w.values) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), differs);
}

TypelessDescriptionShow& TypelessDescriptionLine() {
  static TypelessDescriptionShow show = nullptr;
  return show;
}

int EditTypelessDeviceBox(HWND dialog) {
  ApparatusRecord& r = Apparatus().record;
  TypelessWork& w = Work();
  w = TypelessWork{};
  std::memcpy(w.type, r.typeText, sizeof w.type);
  w.type[36] = 0;
  for (int i = 0; i < 3; ++i) RecordTextCopy(w.names[i], r.nominalFieldName[i], 20);
  TabTextSplit3(r.nominal, w.values[0], w.values[1], w.values[2]);
  std::memcpy(w.startType, w.type, sizeof w.type);
  std::memcpy(w.startNames, w.names, sizeof w.names);
  std::memcpy(w.startValues, w.values, sizeof w.values);
  DialogAnchorControl() = GetFocus();
  if (DialogBoxParamA(ModuleResourceInstance(), "WithoutTypeDeviceSetBox", dialog, TypelessDeviceDlg, 0) != 1)
    return 0;
  DeviceEditState& d = DeviceEdit();
  bool changed = false;
  if (std::memcmp(w.type, w.startType, sizeof w.type) != 0) {
    RecordTextSet(r.typeText, w.type);
    RecordTextSet(d.typeText, w.type);
    if (TypelessDescriptionShow show = TypelessDescriptionLine()) show(dialog);
    else SetDlgItemTextA(dialog, kTypeText, w.type);
    changed = true;
  }
  if (std::memcmp(w.names, w.startNames, sizeof w.names) != 0) {
    for (int i = 0; i < 3; ++i) RecordTextSet(r.nominalFieldName[i], w.names[i]);
    changed = true;
  }
  if (std::memcmp(w.values, w.startValues, sizeof w.values) != 0) {
    for (auto& value : w.values)
      if (std::strcmp(value, "?") == 0) value[0] = 0;
    const int n = DefinedFields(w);
    for (int i = n; i < 3; ++i) w.values[i][0] = 0;
    TextPartsJoin(r.nominal, w.values[0], w.values[1], w.values[2], 3);
    RecordTextSet(d.nominal, r.nominal);
    ShowNominalDataValues(dialog, r.typeNumber, r.nominal);
    changed = true;
  }
  if (changed) d.marksToRefresh = d.designationStored = 1;
  return 1;
}

}  // namespace modulelib
