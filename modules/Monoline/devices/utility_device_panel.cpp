// The QXV-PELO device panel's identifier, extended data and operating data.
#include "devices/utility_device_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"

#include "materialsedit/device_data_list.h"
#include "device_kinds.h"
#include "frame/list_routines.h"
#include "moduleentry/list_editors.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "list_control.h"
#include "base/monoline_module_state.h"
#include "teronis/teronis_dictionary.h"
#include "phase_operating_data.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "devices/utility_data_windows.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kExtendedButton = 1237, kIdentifier = 1631, kOperatingButton = 1819, kExample = 1616;
constexpr int kHelpButton = 2082, kList = 14001;
constexpr int kRowLabel = 32101, kFirstValueEdit = 32103;
constexpr int kFirstDataLabel = 1653, kFirstDataValue = 1665;
constexpr int kExtendedHelp = 401, kOperatingHelp = 402;
constexpr int32_t kNoDataLabels = 209, kStopIcon = 16;
constexpr int32_t kTitles = 2841;
constexpr int32_t kValueLimit = 71;

ListControlDesc g_extendedList = {"BovitettAdat", 0, 3, 0, -1, kTitles, kList, {0, 1, 0}, {150, 16, 120},
                                  {150, 16, 120}};
ListControlDesc g_operatingLists[3] = {
    {"Uzemi1FAdat", 0, 3, 0, -1, kTitles, kList, {0, 1, 0}, {180, 16, 110}, {180, 16, 110}},
    {"Uzemi2FAdat", 0, 4, 0, -1, kTitles, kList, {0, 1, 0, 0}, {180, 16, 110, 110}, {180, 16, 110, 110}},
    {"Uzemi3FAdat", 0, 5, 0, -1, kTitles, kList, {0, 1, 0, 0, 0}, {180, 16, 110, 110, 110},
     {180, 16, 110, 110, 110}}};
const char* const kPhaseTitles[3] = {"'R' fázis üzemviteli adat"_cp, "'S' fázis üzemviteli adat"_cp,
                                     "'T' fázis üzemviteli adat"_cp};

// The data labels of the edited device's kind, those in use (not empty, not "?...").
int32_t g_labelsInUse = 0;
char g_labels[3][21] = {};
// The operating data being edited.
OperatingDataBlocks g_working{};
int32_t g_row = 0;
// The selected row's controls under the list's columns, from 32101 on.
ListColumnEdits g_bar{};

void BarInit(HWND dialog, HWND list, ListControlDesc* record) {
  g_bar = ListColumnEdits{};
  // The controls move in the dialog's client area, below its caption.
  ListCtrlButtonBarInit(dialog, record, &g_bar, kRowLabel, 0);
  if (list) ListCtrlEditsPlace(list, record, &g_bar);
}

bool LabelInUse(const char* label) { return label[0] != 0 && label[0] != '?'; }

void RepaintExample(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kExample), nullptr, FALSE); }

bool DifferenceShown() { return IsDiffrent(4) != 0; }

int32_t SelectedRow(const NMHDR* n) {
  if (!n || n->idFrom != static_cast<UINT_PTR>(kList) || n->code != LVN_ITEMCHANGED) return -1;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
  return (change->uNewState & LVIS_SELECTED) ? change->iItem : -1;
}

void ExtendedRowShow(HWND dialog, int32_t row) {
  const CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  if (row < 0 || row >= ExtendedNominalDataRowCount(d)) {
    MessageBeep(0);
    return;
  }
  SetDlgItemTextA(dialog, kRowLabel, d.extendedName[row]);
  SetDlgItemTextA(dialog, kFirstValueEdit, d.extendedValue[row]);
}

INT_PTR CALLBACK ExtendedDataShowDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      char values[3][21] = {};
      if (DeviceEdit().construct > 0) TabTextSplit3(DeviceEdit().nominal, values[0], values[1], values[2]);
      for (int i = 0; i < g_labelsInUse; ++i) {
        SetDlgItemTextA(dialog, kFirstDataLabel + i, g_labels[i]);
        SetDlgItemTextA(dialog, kFirstDataValue + i, values[i]);
      }
      const int32_t rows = ExtendedNominalDataRowCount(CurrentDeviceUtility());
      HWND list = UtilityDataListCreate(dialog, &g_extendedList, rows);
      BarInit(dialog, list, &g_extendedList);
      // Without rows the list holds its no-data row only, which nothing selects.
      if (list && rows > 0) ListRowFocus(list, 0);
      return TRUE;
    }
    case WM_MEASUREITEM: reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18; return TRUE;
    case WM_DRAWITEM: DrawExtendedNominalDataRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: {
      // A column resized or the list scrolled: the bar follows its columns.
      ListCtrlEditsPlace(GetDlgItem(dialog, kList), &g_extendedList, &g_bar);
      const int32_t row = SelectedRow(reinterpret_cast<const NMHDR*>(lParam));
      if (row >= 0) ExtendedRowShow(dialog, row);
      return FALSE;
    }
    case WM_HELP: SingleLineDialogHelp(dialog, kExtendedHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        case kHelpButton: SingleLineDialogHelp(dialog, kExtendedHelp); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY: UtilityDataListRelease(); return FALSE;
    default: return FALSE;
  }
}

void OperatingRowShow(HWND dialog, int32_t row) {
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  if (row < 0 || row >= std::max<int32_t>(1, OperatingDataRowCount(d))) {
    MessageBeep(0);
    return;
  }
  g_row = row;
  g_operatingLists[d.columns - 1].currentRow = row;  // the in-place editor's row
  const UtilityDataRowTexts texts = OperatingDataRowTexts(d, row);
  SetDlgItemTextA(dialog, kRowLabel, texts.name);
  for (int c = 0; c < d.columns; ++c) SetDlgItemTextA(dialog, kFirstValueEdit + c, g_working.value[d.blocks[c]][row]);
}

bool WorkingDiffers() { return std::memcmp(&g_working, &PhaseOperatingData(), sizeof g_working) != 0; }

void OperatingValueChanged(HWND dialog, int column) {
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  if (DifferenceShown() || column >= d.columns || g_row < 0 || g_row >= kOperatingDataRows) return;
  char text[kOperatingDataSlot] = "";
  GetDlgItemTextA(dialog, kFirstValueEdit + column, text, sizeof text);
  const char* start = text;
  while (*start == ' ') ++start;
  char* slot = g_working.value[d.blocks[column]][g_row];
  if (std::strncmp(slot, start, kOperatingDataSlot) == 0) return;
  std::memset(slot, 0, kOperatingDataSlot);
  std::snprintf(slot, kOperatingDataSlot, "%s", start);
  // The list paints from the device's data, which now follows the edit.
  std::memcpy(&d.operating, &g_working, sizeof g_working);
  HWND list = GetDlgItem(dialog, kList);
  ListView_RedrawItems(list, g_row, g_row);
  EnableWindow(GetDlgItem(dialog, IDOK), WorkingDiffers() ? TRUE : FALSE);
}

// The in-place editor over the selected row's cell of a phase column; Enter or Down go on
// to the row below, Up to the row above, with the editor started again there.
void OperatingCellEditRun(HWND dialog, int column) {
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  HWND list = GetDlgItem(dialog, kList);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  const int32_t rows = std::max<int32_t>(1, OperatingDataRowCount(d));
  for (;;) {
    char text[kOperatingDataSlot] = "";
    std::snprintf(text, sizeof text, "%s", g_working.value[d.blocks[column]][g_row]);
    int32_t move = 0;
    ListCtrlTextEditorRun(dialog, list, &g_operatingLists[d.columns - 1], column + 2, text, kValueLimit + 1,
                          kFirstValueEdit + column, 0, font, &move);
    const int32_t next = move == VK_DOWN ? g_row + 1 : move == VK_UP ? g_row - 1 : -1;
    if (next < 0 || next >= rows) return;
    ListRowFocus(list, next);
    ListScrollForKey(list, next, move);
    OperatingRowShow(dialog, next);
  }
}

INT_PTR CALLBACK OperatingDataEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  switch (message) {
    case WM_INITDIALOG: {
      for (int c = 0; c < d.columns; ++c) {
        SendDlgItemMessageA(dialog, kFirstValueEdit + c, EM_LIMITTEXT, kValueLimit, 0);
        EnableWindow(GetDlgItem(dialog, kFirstValueEdit + c), DifferenceShown() ? FALSE : TRUE);
      }
      HWND list = UtilityDataListCreate(dialog, &g_operatingLists[d.columns - 1], OperatingDataRowCount(d));
      BarInit(dialog, list, &g_operatingLists[d.columns - 1]);
      for (int32_t c = 0; c < d.columns && list; ++c) {
        std::string title = kPhaseTitles[d.blocks[c]];
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = title.data();
        ListView_SetColumn(list, 2 + c, &column);
      }
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      if (list) ListRowFocus(list, 0);
      OperatingRowShow(dialog, 0);
      return TRUE;
    }
    case WM_MEASUREITEM: reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18; return TRUE;
    case WM_DRAWITEM: DrawOperatingDataRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: {
      ListCtrlEditsPlace(GetDlgItem(dialog, kList), &g_operatingLists[d.columns - 1], &g_bar);
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == static_cast<UINT_PTR>(kList) && n->code == NM_CLICK) {
        // A click into a phase cell of the selected row edits it in place.
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(n);
        const int column = click->iSubItem - 2;
        if (!DifferenceShown() && click->iItem == g_row && column >= 0 && column < d.columns)
          OperatingCellEditRun(dialog, column);
        return FALSE;
      }
      const int32_t row = SelectedRow(n);
      if (row >= 0) OperatingRowShow(dialog, row);
      return FALSE;
    }
    case WM_HELP: SingleLineDialogHelp(dialog, kOperatingHelp); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kFirstValueEdit && id < kFirstValueEdit + 3 && HIWORD(wParam) == EN_CHANGE) {
        OperatingValueChanged(dialog, id - kFirstValueEdit);
        return TRUE;
      }
      switch (id) {
        case IDOK:
          if (WorkingDiffers()) {
            std::memcpy(&PhaseOperatingData(), &g_working, sizeof g_working);
            PhaseOperatingDataWrite(FieldUnit().unit, SingleLineEdit().device);
          }
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: SingleLineDialogHelp(dialog, kOperatingHelp); return TRUE;
        default: return FALSE;
      }
    }
    case WM_DESTROY: UtilityDataListRelease(); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void ExtendedDataShow(HWND parent) {
  const SingleLineEditState& e = SingleLineEdit();
  if (e.voltage <= 0) {
    MessageBeep(0);
    return;
  }
  int32_t kind = e.voltage, level = 0;
  if (!PeloCodeIdentify(&kind, &level)) return;
  const PeloDeviceKind& row = PeloDeviceKindTable()[kind];
  g_labelsInUse = 0;
  std::memset(g_labels, 0, sizeof g_labels);
  for (int i = 0; i < 3; ++i)
    if (LabelInUse(row.dataLabel[i])) std::snprintf(g_labels[g_labelsInUse++], 21, "%.20s", row.dataLabel[i]);
  if (MsfDataBaseOpen(utilitymode::kDeviceCatalogueUnit, utilitymode::CatalogueDataFolder(), 6, utilitymode::kDeviceCatalogueName,
                      utilitymode::kDeviceCatalogueIdentification, 0) < 0)
    return;
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  std::memset(d.extendedName, 0, sizeof d.extendedName);
  std::memset(d.extendedValue, 0, sizeof d.extendedValue);
  for (int32_t r = 0; r < kUtilityDataShownRows; ++r)
    std::snprintf(d.extendedName[r], sizeof d.extendedName[r], "%.47s", TeronisNameplateLabel(kind, r));
  d.extendedRows = kUtilityDataShownRows;
  materialsedit::DeviceDataTable values;
  materialsedit::DeviceDataListRead(utilitymode::kDeviceCatalogueUnit, DeviceEdit().construct, values);
  for (int32_t r = 0; r < kUtilityDataShownRows; ++r) std::memcpy(d.extendedValue[r], values[r], sizeof d.extendedValue[r]);
  DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
  if (g_labelsInUse == 0) {
    VolmarkBoxQuestion(parent, ModuleResourceInstance(), kNoDataLabels, "", kStopIcon, 0);
    return;
  }
  static const char* const kTemplates[3] = {"SetBov1Box", "SetBov2Box", "SetBov3Box"};
  DialogBoxParamA(ModuleResourceInstance(), kTemplates[g_labelsInUse - 1], parent, ExtendedDataShowDlgProc, 0);
}

int32_t OperatingDataEdit(HWND parent) {
  const SingleLineEditState& e = SingleLineEdit();
  if (e.voltage <= 0 || LoadCurrentDeviceUtilityData(e.device, e.voltage, e.phases) != 0) {
    MessageBeep(0);
    return 1;
  }
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  std::memcpy(&g_working, &d.operating, sizeof g_working);
  g_row = 0;
  static const char* const kTemplates[3] = {"Uzem1FBox", "Uzem2FBox", "Uzem3FBox"};
  const int32_t columns = d.columns >= 1 && d.columns <= 3 ? d.columns : 1;
  return DialogBoxParamA(ModuleResourceInstance(), kTemplates[columns - 1], parent, OperatingDataEditDlgProc, 0) == 1 ? 0
                                                                                                                  : 1;
}

bool UtilityDevicePanelCommand(HWND dialog, WPARAM command, int32_t) {
  const int id = LOWORD(command);
  SingleLineEditState& e = SingleLineEdit();
  switch (id) {
    case kExtendedButton: ExtendedDataShow(dialog); return true;
    case kOperatingButton:
      if (OperatingDataEdit(dialog) == 0) RepaintExample(dialog);
      return true;
    case kIdentifier: {
      if (HIWORD(command) != EN_CHANGE) return false;
      char text[14] = "";
      GetDlgItemTextA(dialog, kIdentifier, text, sizeof text);
      if (std::strncmp(text, e.operatingDesignation, sizeof e.operatingDesignation) == 0) return true;
      std::memset(e.operatingDesignation, 0, sizeof e.operatingDesignation);
      std::snprintf(e.operatingDesignation, sizeof e.operatingDesignation, "%.13s", text);
      RepaintExample(dialog);
      return true;
    }
    default: return false;
  }
}
