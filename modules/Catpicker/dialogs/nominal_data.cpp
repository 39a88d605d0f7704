// The nominal data selection of a typed device: the type's rows with their values, the
// material number of the chosen row, the source and the manufacturer's logo.
#include "dialogs/nominal_data.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/selection_run.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/name_lists.h"
#include "segbase.h"
#include "stores/catalogues.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kList = 1656, kSource = 4102, kLogo = 4104, kDevice = 1621, kType = 1632, kNames = 1628, kValues = 1653,
              kMaterialNumber = 1221;

ListControlDesc g_columns = {"NominalDataList", 0, 3, 0, -1, 20701, kList, {0, 0, 0}, {134, 133, 133}, {}};
HWND g_list = nullptr;
ToolTipList g_tips;

void TextSet(char* to, size_t size, const char* text) {
  std::memset(to, 0, size);
  if (text) std::memcpy(to, text, strnlen(text, size - 1));
}

int32_t Defined() { return Nominals().view.definedAttributes; }

void MaterialNumberRead(int32_t nominal) {
  NominalRun& n = Nominals();
  std::strcpy(n.materialNumber, "?");
  char number[16] = {};
  int read = 0;
  if (nominal > 0 && DataBaseSegmensRead(n.unit, 4, nominal, 1, number, 15, &read) >= 0 && read > 0 && number[0])
    TextSet(n.materialNumber, sizeof n.materialNumber, number);
}

void ValuesSplit(const char* text, DeviceSelectionState* state) {
  char line[64] = {};
  std::memcpy(line, text, strnlen(text, 63));
  TabTextSplit3(line, state->values[0], state->values[1], state->values[2]);
}

// The values of the chosen row under the list, as far as names are defined.
void ValuesShow(HWND dialog) {
  const NominalRun& n = Nominals();
  for (int i = 0; i < 3; ++i) {
    const char* text = i < Defined() ? n.state.values[i] : "";
    if (i == 0 && Defined() == 0) text = PickerTexts().none;
    SetDlgItemTextA(dialog, kValues + i, text);
  }
  SetDlgItemTextA(dialog, kMaterialNumber, n.materialNumber);
  const bool row = n.state.nominal > 0;
  EnableWindow(GetDlgItem(dialog, kIdCost), row);
  EnableWindow(GetDlgItem(dialog, IDOK), row && n.view.nominalCount > 0);
}

void ListFill() {
  const NominalRun& n = Nominals();
  int32_t selected = -1;
  for (int32_t i = 0; i < n.view.nominalCount && selected < 0; ++i)
    if (n.view.nominals.entries[i].element == n.state.nominal) selected = i;
  ListCtrlRowsReset(g_list, &g_columns, n.view.nominalCount, selected);
  for (int32_t row = 0; row < n.view.nominalCount; ++row) {
    DeviceSelectionState values{};
    ValuesSplit(n.view.nominals.entries[row].text, &values);
    for (int c = 0; c < 3 && c < Defined(); ++c) ListView_SetItemText(g_list, row, c, values.values[c]);
  }
  ListCtrlSelectionShow(g_list, &g_columns);
}

void RowChosen(HWND dialog, int32_t row) {
  NominalRun& n = Nominals();
  if (row < 0 || row >= n.view.nominalCount) {
    MessageBeep(0);
    return;
  }
  const NominalListEntry& entry = n.view.nominals.entries[row];
  n.state.nominal = entry.element > 0 ? entry.element : -1;
  for (char* value : n.state.values) TextSet(value, kNominalValueSize, PickerTexts().none);
  ValuesSplit(entry.text, &n.state);
  MaterialNumberRead(n.state.nominal);
  ValuesShow(dialog);
}

void DialogInit(HWND dialog) {
  NominalRun& n = Nominals();
  SetModulRc(PickerResources().instance);
  SetDlgItemTextA(dialog, kDevice, n.state.deviceName);
  SetDlgItemTextA(dialog, kType, n.state.typeName);
  for (int i = 0; i < 3; ++i)
    SetDlgItemTextA(dialog, kNames + i, i == 0 || i < Defined() ? n.view.attributeNames[i] : "");
  g_list = ListCtrlColumnsCreate(dialog, PickerResources().instance, &g_columns, kUserListIni);
  ListFill();
  ValuesShow(dialog);
  TitleVersionShow(dialog);
  ManufacturerReference reference{};
  std::memcpy(reference.Name, n.manufacturer, QUALIFIED_NAME_SIZE);
  char source[64] = {};
  GetManufacturerNameText(reference, 1, source, sizeof source);
  SetDlgItemTextA(dialog, kSource, source);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), n.manufacturer[0] != 0);
  SetToolTipWindow(&g_tips, dialog, kIdManufacturerSheet, 1673, 0);
}

INT_PTR CALLBACK KeszulekAdatDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  NominalRun& n = Nominals();
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kLogo) || n.slot < 0 || n.slot >= QUALIFIED_SLOTS) return FALSE;
      ManufacturerLogoBMPDrawInButton(dialog, kLogo, kKindDevices, n.slot);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (static_cast<int>(header->idFrom) != kList) return FALSE;
      if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) RowChosen(dialog, change->iItem);
      } else if (header->code == NM_CLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (click->iItem < 0) MessageBeep(0);
      } else if (header->code == NM_DBLCLK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (click->iItem >= 0) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    }
    case WM_SETCURSOR:
      CallToolTipWindow(&g_tips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&g_tips, dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kIdManufacturerSheet: {
          ManufacturerReference reference{};
          std::memcpy(reference.Name, n.manufacturer, QUALIFIED_NAME_SIZE);
          Shell().propertyShow(dialog, reference, kKindDevices, kIdManufacturerSheet);
          return TRUE;
        }
        case kIdCost:
          CostDataShow(dialog, 4, n.state.nominal, 1);
          return TRUE;
        case kIdAbout:
          AboutShow(dialog);
          return TRUE;
        case IDOK:
          if (n.state.nominal < 1) return TRUE;
          [[fallthrough]];
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&g_list, &g_columns, kUserListIni);
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_tips, dialog);
      if (g_list) ListCtrlColumnWidthsSave(&g_list, &g_columns, kUserListIni);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

NominalRun& Nominals() {
  static NominalRun run;
  return run;
}

int32_t NominalDataSelect(HWND owner, const char* folder, const char* manufacturer, int32_t type, int32_t nominal,
                          NominalResult* result) {
  SelectionState& g = Selection();
  if (type < 1 || !g.ell || !g.host) return 0;
  NominalRun& n = Nominals();
  n = NominalRun{};
  SelectionKindCode() = kDeviceKindCode;
  const HWND previousOwner = GetDatabaseHwnd();
  const int32_t savedEll = g.ell->ReservedWord, savedHost = g.host->EditAllowed;
  g.host->EditAllowed = 0;
  TextSet(n.manufacturer, QUALIFIED_NAME_SIZE + 1, manufacturer);
  std::snprintf(g.run.folder, sizeof g.run.folder, "%s", folder ? folder : "");

  int32_t confirmed = 0;
  bool own = false;
  if (n.manufacturer[0]) {
    n.unit = Shell().manufacturerOpen(owner, kKindDevices, n.manufacturer, 1);
    if (n.unit >= 17 && n.unit <= 127) {
      n.slot = Shell().manufacturerSlotOf(owner, kKindDevices, n.manufacturer);
      g.run.format = kManufacturerFormat;
    }
  } else if (MsfDataBaseOpen(kOwnUnit, g.run.folder, kDeviceCatalogueType, kDeviceBase, kDeviceIdentification, 0) >= 0) {
    n.unit = kOwnUnit;
    own = true;
    g.run.format = Catalogues().formatMark;
  }
  if (n.unit >= 12 && n.unit <= 127) {
    DeviceStateReset(&n.state);
    n.state.type = static_cast<int16_t>(type);
    n.state.nominal = static_cast<int16_t>(nominal);
    int16_t device = 0;
    int read = 0;
    if (DataBaseSegmensRead(n.unit, 3, type, 2, &device, sizeof device, &read) >= 0 && read == sizeof device) {
      n.state.device = device;
      char name[64] = {};
      if (DataBaseNameRead(n.unit, 2, device, name, kDeviceNameSize) >= 0)
        TextSet(n.state.deviceName, kDeviceNameSize, name);
    }
    DefinedAttributesRead(n.unit, n.state.device, &n.view);
    char typeName[64] = {};
    if (DataBaseNameRead(n.unit, 3, type, typeName, kDeviceNameSize) >= 0)
      TextSet(n.state.typeName, kDeviceNameSize, typeName);
    n.view.nominalCount = NominalListRead(n.unit, type, &n.view.nominals);
    if (n.view.nominalCount == 0) {
      n.state.nominal = -1;
      TextSet(n.state.values[0], kNominalValueSize, PickerTexts().none);
    } else if (n.state.nominal > 0) {
      char text[64] = {};
      if (DataBaseNameRead(n.unit, 4, n.state.nominal, text, kNominalNameSize) >= 0) ValuesSplit(text, &n.state);
      MaterialNumberRead(n.state.nominal);
    }
    const INT_PTR answer = DialogBoxParamA(PickerResources().instance, "KeszulekAdatBox", owner, KeszulekAdatDlgProc, 0);
    SetNewHwnd(previousOwner);
    if (answer > 0 && n.state.nominal > 0) {
      char name[64] = {};
      if (DataBaseNameRead(n.unit, 4, n.state.nominal, name, kNominalNameSize) >= 0)
        TextSet(result->name, sizeof result->name, name);
    }
    if (own) DataBaseUnitCloseQuiet(kOwnUnit);
    if (answer > 0) {
      confirmed = 1;
      result->nominal = n.state.nominal;
      for (int i = 0; i < 3; ++i) TextSet(result->values[i], kNominalValueSize, n.state.values[i]);
    }
  }
  g.ell->ReservedWord = savedEll;
  g.host->EditAllowed = savedHost;
  SetNewHwnd(previousOwner);
  ResourcesRelease();
  return confirmed;
}

}  // namespace catpicker
