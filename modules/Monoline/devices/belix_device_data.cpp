// The BELIX device data controls and the extended data view.
#include "devices/belix_device_data.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "materialsedit/device_data_list.h"
#include "devices/device_dialog_controls.h"
#include "device_kinds.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "base/monoline_module_state.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "devices/utility_data_windows.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kHelpButton = 2082, kList = 14001;
constexpr int kRowLabel = 32101, kRowValue = 32103;
constexpr int kFirstDataLabel = 1653, kFirstDataValue = 1665;
constexpr int32_t kTitles = 2841, kStopIcon = 16;
constexpr int32_t kExtendedItems = 3;
static_assert(kOperatingDataSlot == 72, "the extended values are copied whole");

ListControlDesc g_list = {"BelixBovAdat", 0, 3, 0, -1, kTitles, kList, {0, 1, 0}, {150, 16, 120}, {150, 16, 120}};
ListColumnEdits g_bar{};
// The kind's nominal data labels in use (not empty, not "?...").
char g_labels[3][21] = {};
int32_t g_labelsInUse = 0;

bool LabelInUse(const char* label) { return label[0] != 0 && label[0] != '?'; }

BelixExtendedLabels EnclosedLabels() {
  BelixExtendedLabels l{};
  const char* const labels[3] = {"Szigetelő közeg"_cp, "Hálózati elhelyeszkedés"_cp, "Kapcsoló készülék"_cp};
  const char* const elements[3] = {"Szigetelo_kozeg", "Halozati_elhely", "Kapcsolo_keszul"};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(l.label[i], sizeof l.label[i], "%s", labels[i]);
    std::snprintf(l.element[i], sizeof l.element[i], "%s", elements[i]);
  }
  return l;
}

int32_t SelectedRow(const NMHDR* n) {
  if (!n || n->idFrom != static_cast<UINT_PTR>(kList) || n->code != LVN_ITEMCHANGED) return -1;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
  return (change->uNewState & LVIS_SELECTED) ? change->iItem : -1;
}

void DialogInit(HWND dialog) {
  char values[3][21] = {};
  if (DeviceEdit().construct >= 1) TabTextSplit3(DeviceEdit().nominal, values[0], values[1], values[2]);
  for (int i = 0; i < g_labelsInUse; ++i) {
    SetDlgItemTextA(dialog, kFirstDataLabel + i, g_labels[i]);
    SetDlgItemTextA(dialog, kFirstDataValue + i, values[i]);
  }
  const CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  const int32_t rows = ExtendedNominalDataRowCount(d);
  HWND list = UtilityDataListCreate(dialog, &g_list, rows);
  g_bar = ListColumnEdits{};
  // The controls move in the dialog's client area, below its caption.
  ListCtrlButtonBarInit(dialog, &g_list, &g_bar, kRowLabel, 0);
  if (list) ListCtrlEditsPlace(list, &g_list, &g_bar);
  SetDlgItemTextA(dialog, kRowLabel, d.extendedName[0]);
  SetDlgItemTextA(dialog, kRowValue, d.extendedValue[0]);
  if (list && rows > 0) ListRowFocus(list, 0);
}

}  // namespace

const BelixExtendedLabels& BelixExtendedDataLabels(int32_t kind) {
  static const BelixExtendedLabels kNone{};
  static const BelixExtendedLabels kEnclosed = EnclosedLabels();
  return kind == kBelixEnclosedKind ? kEnclosed : kNone;
}

int BelixDeviceCommand(HWND dialog, int32_t id) {
  const bool handled = id == kBelixExtendedDataButton || (id >= 32111 && id <= 32114) || id == 32122 || id == 32125;
  if (!handled) return 0;
  if (id == kBelixExtendedDataButton) ShowBelixExtendedData(dialog);
  else SingleLineUtilityPanelCommand(dialog, id, BN_CLICKED);
  return 1;
}

void ShowBelixExtendedData(HWND dialog) {
  const int32_t code = SingleLineEdit().voltage;
  if (code <= 0) {
    MessageBeep(0);
    return;
  }
  int32_t kind = code, voltage = 0;
  if (!BelixCodeIdentify(&kind, &voltage)) return;
  if (kind != kBelixEnclosedKind) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kBelixNotEnclosedDevice, "", kStopIcon, 0);
    return;
  }
  const BelixElementKind& row = BelixElementKindTable()[kind];
  g_labelsInUse = 0;
  std::memset(g_labels, 0, sizeof g_labels);
  for (int i = 0; i < 3; ++i)
    if (LabelInUse(row.dataLabel[i])) std::snprintf(g_labels[g_labelsInUse++], 21, "%.20s", row.dataLabel[i]);
  if (MsfDataBaseOpen(utilitymode::kDeviceCatalogueUnit, utilitymode::CatalogueDataFolder(), kCatalogueApparatus, utilitymode::kDeviceCatalogueName,
                      utilitymode::kDeviceCatalogueIdentification, 0) < 0)
    return;
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  std::memset(d.extendedName, 0, sizeof d.extendedName);
  std::memset(d.extendedValue, 0, sizeof d.extendedValue);
  const BelixExtendedLabels& labels = BelixExtendedDataLabels(kind);
  for (int i = 0; i < kExtendedItems; ++i) std::snprintf(d.extendedName[i], sizeof d.extendedName[i], "%s", labels.label[i]);
  d.extendedRows = kExtendedItems;
  materialsedit::DeviceDataTable values;
  materialsedit::DeviceDataListRead(utilitymode::kDeviceCatalogueUnit, DeviceEdit().construct, values);
  for (int i = 0; i < kExtendedItems; ++i) {
    values[i][71] = 0;
    std::memcpy(d.extendedValue[i], values[i], sizeof values[i]);
  }
  DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
  if (g_labelsInUse == 0) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kBelixNoDataLabels, "", kStopIcon, 0);
    return;
  }
  static const char* const kTemplates[3] = {"SetBov1Box", "SetBov2Box", "SetBov3Box"};
  DialogBoxParamA(ModuleResourceInstance(), kTemplates[g_labelsInUse - 1], dialog, BelixExtendedDataDlgProc, 0);
}

void BelixExtendedDataRowShow(HWND dialog, int32_t row) {
  const CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  if (row < 0 || row >= ExtendedNominalDataRowCount(d)) {
    MessageBeep(0);
    return;
  }
  SetDlgItemTextA(dialog, kRowLabel, d.extendedName[row]);
  SetDlgItemTextA(dialog, kRowValue, d.extendedValue[row]);
}

INT_PTR CALLBACK BelixExtendedDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_MEASUREITEM: reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18; return TRUE;
    case WM_DRAWITEM: DrawExtendedNominalDataRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: {
      ListCtrlEditsPlace(GetDlgItem(dialog, kList), &g_list, &g_bar);
      const int32_t row = SelectedRow(reinterpret_cast<const NMHDR*>(lParam));
      if (row >= 0) BelixExtendedDataRowShow(dialog, row);
      return FALSE;
    }
    case WM_HELP: SingleLineDialogHelp(dialog, kBelixExtendedDataHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        case kHelpButton: SingleLineDialogHelp(dialog, kBelixExtendedDataHelp); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY: UtilityDataListRelease(); return FALSE;
    default: return FALSE;
  }
}
