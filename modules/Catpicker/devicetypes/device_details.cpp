// The read-only detail dialogs of the device dialogs: the extended values of a nominal
// row ("SetBov1Box" to "SetBov3Box"), the extended characteristics of a device
// ("BovitettJellemzoListBox") and the connection points of a type ("DobozFelepitBox").
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "devicetypes/device_details.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/name_lists.h"
#include "iec/equipment_type_kinds.h"
#include "dialogs/list_rows.h"
#include "dialogs/nominal_data.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/strip_logs.h"

using namespace modulekit;
using namespace modulelib;

namespace catpicker {
namespace {

constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kList = 1651, kBoxList = 1663, kNames = 1653, kValues = 1665, kSelectedName = 32101,
              kSelectedValue = 32103, kAttributeNames = 1628, kMarkers = 32101, kChosenName = 1614, kIecCombo = 32110,
              kHelp = 2082, kColumnsReset = 1006;
constexpr int32_t kExtendedDataHelp = 116, kCharacteristicsHelp = 115;
constexpr int32_t kNoCharacteristics = 209;
constexpr int32_t kPointEntry = 123, kPointMarkSize = 9, kPointTextAt = 9, kPointTextSize = 76;

ListControlDesc g_dataColumns = {"KeszulekAdatList", 0, 3, 0, -1, 20681, kList, {0, 1, 0}, {170, 9, 196}, {}};
ListControlDesc g_nameColumns = {"KeszulekJellemzList", 0, 1, 0, -1, 20681, kList, {0}, {195}, {}};
ListControlDesc g_pointColumns = {"BoxConnectDList", 0, 2, 0, -1, 20761, kBoxList, {0, 0}, {74, 213}, {}};
constexpr int32_t kDataWidths[3] = {170, 9, 196};
constexpr int32_t kNameWidths[1] = {195};
constexpr int32_t kPointWidths[2] = {74, 213};

struct DetailRun {
  DeviceExtendedData data;
  HWND list = nullptr;
  ListControlDesc* columns = nullptr;
  const int32_t* widths = nullptr;
  int32_t columnCount = 0;
  int32_t helpContext = 0;
  int32_t device = -1;
  int32_t unit = 0;
  std::vector<std::pair<std::string, std::string>> points;
  int16_t marks[kExtendedNames] = {};  // the characteristics some walked row has a value of
};
DetailRun& D() {
  static DetailRun run;
  return run;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string ExtendedName(int32_t index) {
  const std::string name = Text(D().data.names[index], kExtendedNameSize);
  if (!name.empty()) return name;
  char text[32];
  std::snprintf(text, sizeof text, "(%i.) ???", static_cast<int>(index + 1));
  return text;
}

void ListOpen(HWND dialog, ListControlDesc* columns, const int32_t* widths, int32_t count) {
  DetailRun& d = D();
  d.columns = columns;
  d.widths = widths;
  d.columnCount = count;
  d.list = ListCtrlColumnsCreate(dialog, PickerResources().instance, columns, kUserListIni);
  SetDlgSysMenu(dialog);
}

void ListClose() {
  DetailRun& d = D();
  if (d.list) ListCtrlColumnWidthsSave(&d.list, d.columns, kUserListIni);
  d.list = nullptr;
}

// What every detail dialog does alike: help, the column reset, closing.
bool CommonMessage(HWND dialog, UINT message, WPARAM wParam) {
  DetailRun& d = D();
  switch (message) {
    case WM_SYSCOMMAND:
      if (wParam != kColumnsReset) return false;
      ListCtrlColumnWidthsSet(d.list, d.widths, d.columnCount);
      return true;
    case WM_HELP:
      if (d.helpContext) HtmlHelpA(dialog, PickerResources().help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(d.helpContext));
      return true;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kHelp:
          if (d.helpContext) HtmlHelpA(dialog, PickerResources().help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(d.helpContext));
          return true;
        case IDOK:
        case IDCANCEL:
          ListClose();
          EndDialog(dialog, LOWORD(wParam));
          return true;
      }
      return false;
    case WM_DESTROY:
      ListClose();
      return false;
  }
  return false;
}

// A selection notice of a detail list: the row chosen, -1 for a click beside the rows.
int32_t RowChosen(LPARAM lParam, int id) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (static_cast<int>(header->idFrom) != id) return -2;
  if (header->code == NM_CLICK && reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem < 0) {
    MessageBeep(0);
    return -2;
  }
  if (header->code != LVN_ITEMCHANGED) return -2;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return -2;
  return change->iItem;
}

void DataRowShow(HWND dialog, int32_t row) {
  const DeviceExtendedData& e = D().data;
  if (row < 0 || row >= e.rows) return;
  SetDlgItemTextA(dialog, kSelectedName, ExtendedName(row).c_str());
  SetDlgItemTextA(dialog, kSelectedValue, Text(e.values[row], kExtendedValueSlot).c_str());
}

INT_PTR CALLBACK ExtendedDataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CommonMessage(dialog, message, wParam)) return TRUE;
  DetailRun& d = D();
  const DeviceExtendedData& e = d.data;
  switch (message) {
    case WM_INITDIALOG: {
      SetModulRc(PickerResources().instance);
      for (int i = 0; i < 3; ++i) {
        const bool shown = i == 0 || i < e.defined;
        SetDlgItemTextA(dialog, kNames + i, shown ? e.attributeNames[i] : "");
        SetDlgItemTextA(dialog, kValues + i, shown ? e.rowValues[i] : "");
      }
      ListOpen(dialog, &g_dataColumns, kDataWidths, 3);
      ListCtrlRowsReset(d.list, &g_dataColumns, e.rows, e.rows > 0 ? 0 : -1);
      for (int32_t row = 0; row < e.rows; ++row) {
        ListView_SetItemText(d.list, row, 0, const_cast<char*>(ExtendedName(row).c_str()));
        ListView_SetItemText(d.list, row, 1, const_cast<char*>("="));
        ListView_SetItemText(d.list, row, 2, const_cast<char*>(Text(e.values[row], kExtendedValueSlot).c_str()));
      }
      DataRowShow(dialog, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kList)) return FALSE;
      if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
        ListRowDraw(item, GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
        return TRUE;
      }
      // Name, "=" and value: the attribute painter the terminal catalogue shares.
      terminalcatalogue::AttributeListSource source;
      source.names = e.names;
      source.values = e.values;
      terminalcatalogue::AttributeListItemDraw(item, &g_dataColumns, 0, 1, source);
      return TRUE;
    }
    case WM_NOTIFY: {
      const int32_t row = RowChosen(lParam, kList);
      if (row >= 0) DataRowShow(dialog, row);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK CharacteristicsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CommonMessage(dialog, message, wParam)) return TRUE;
  DetailRun& d = D();
  const DeviceExtendedData& e = d.data;
  switch (message) {
    case WM_INITDIALOG: {
      SetModulRc(PickerResources().instance);
      for (int i = 0; i < 3; ++i) {
        SetDlgItemTextA(dialog, kAttributeNames + i, e.attributeNames[i]);
        SetDlgItemTextA(dialog, kMarkers + i, e.attributeCounts[i] > 0 ? "*" : "");
      }
      ListOpen(dialog, &g_nameColumns, kNameWidths, 1);
      ListCtrlRowsReset(d.list, &g_nameColumns, e.nameRows, e.nameRows > 0 ? 0 : -1);
      for (int32_t row = 0; row < e.nameRows; ++row)
        ListView_SetItemText(d.list, row, 0, const_cast<char*>(ExtendedName(row).c_str()));
      SetDlgItemTextA(dialog, kChosenName, e.nameRows > 0 ? ExtendedName(0).c_str() : "");
      if (GetDlgItem(dialog, kIecCombo)) TypeKindComboFill(dialog, kIecCombo, d.unit, d.device, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kList)) return FALSE;
      if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
        ListRowDraw(item, GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
        return TRUE;
      }
      // A characteristic some walked row has a value of is marked (light green).
      for (int32_t i = 0; i < kExtendedNames; ++i) d.marks[i] = e.valueCounts[i] > 0 ? 1 : 0;
      terminalcatalogue::AttributeListSource source;
      source.names = e.names;
      source.marks = d.marks;
      terminalcatalogue::AttributeListItemDraw(item, &g_nameColumns, 0, 0, source);
      return TRUE;
    }
    case WM_NOTIFY: {
      const int32_t row = RowChosen(lParam, kList);
      if (row >= 0 && row < e.nameRows) SetDlgItemTextA(dialog, kChosenName, ExtendedName(row).c_str());
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK PointsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CommonMessage(dialog, message, wParam)) return TRUE;
  DetailRun& d = D();
  switch (message) {
    case WM_INITDIALOG: {
      SetModulRc(PickerResources().instance);
      ListOpen(dialog, &g_pointColumns, kPointWidths, 2);
      const int32_t rows = static_cast<int32_t>(d.points.size());
      ListCtrlRowsReset(d.list, &g_pointColumns, rows, rows > 0 ? 0 : -1);
      for (int32_t row = 0; row < rows; ++row) {
        ListView_SetItemText(d.list, row, 0, const_cast<char*>(d.points[static_cast<size_t>(row)].first.c_str()));
        ListView_SetItemText(d.list, row, 1, const_cast<char*>(d.points[static_cast<size_t>(row)].second.c_str()));
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (static_cast<int>(header->idFrom) == kBoxList && header->code == NM_DBLCLK) {
        ListClose();
        EndDialog(dialog, IDOK);
      }
      return TRUE;
    }
  }
  return FALSE;
}

bool Defined(const char* name) { return name[0] && std::strcmp(name, "?") != 0; }

// The characteristic names of a device, its extended names and its name.
void DeviceRead(int32_t unit, int32_t device, DeviceExtendedData* e) {
  DeviceCatalogueView view{};
  DefinedAttributesRead(unit, device, &view);
  for (int i = 0; i < 3; ++i) std::memcpy(e->attributeNames[i], view.attributeNames[i], kNominalValueSize);
  e->defined = view.definedAttributes;
  std::memcpy(e->names, view.extendedNames, sizeof e->names);
  char name[kDeviceNameSize + 1] = {};
  if (device >= 1) DataBaseNameRead(unit, 2, device, name, kDeviceNameSize);
  std::memcpy(e->deviceName, name, kDeviceNameSize);
}

void NominalValues(int32_t unit, int32_t nominal, char (*values)[kNominalValueSize]) {
  for (int i = 0; i < 3; ++i) std::memset(values[i], 0, kNominalValueSize);
  char text[64] = {};
  if (nominal >= 1 && DataBaseNameRead(unit, 4, nominal, text, 63) >= 0) TabTextSplit3(text, values[0], values[1], values[2]);
}

}  // namespace

void ExtendedDataRead(int32_t unit, int32_t device, int32_t nominal, DeviceExtendedData* e) {
  *e = DeviceExtendedData{};
  DeviceRead(unit, device, e);
  NominalValues(unit, nominal, e->rowValues);
  materialsedit::DeviceDataListRead(unit, nominal, e->values);
  for (int32_t i = 0; i < kExtendedNames; ++i)
    if (e->names[i][0] || e->values[i][0]) e->rows = i + 1;
}

bool ExtendedCharacteristicsRead(int32_t unit, int32_t device, int32_t type, DeviceExtendedData* e) {
  *e = DeviceExtendedData{};
  DeviceRead(unit, device, e);
  for (int32_t i = 0; i < kExtendedNames; ++i)
    if (e->names[i][0]) e->nameRows = i + 1;
  if (type < 1 || device < 1) return true;
  HGLOBAL handle = nullptr;
  auto* nominals = static_cast<NominalList*>(TarvoMemLock(&handle, sizeof(NominalList)));
  if (!nominals) return false;
  TypeList types{};
  const int32_t typeCount = TypeListRead(unit, device, &types);
  for (int32_t t = 0; t < typeCount; ++t) {
    const int32_t rows = NominalListRead(unit, types.entries[t].element, nominals);
    for (int32_t r = 0; r < rows; ++r) {
      const int32_t element = nominals->entries[r].element;
      char values[3][kNominalValueSize];
      NominalValues(unit, element, values);
      for (int i = 0; i < 3; ++i)
        if (Defined(values[i])) ++e->attributeCounts[i];
      char extended[kExtendedNames][kExtendedValueSlot] = {};
      materialsedit::DeviceDataListRead(unit, element, extended);
      for (int32_t i = 0; i < kExtendedNames; ++i)
        if (extended[i][0]) ++e->valueCounts[i];
    }
  }
  TarvoMemFree(&handle);
  return true;
}

int32_t ConnectionPointsRead(int32_t unit, int32_t type, std::vector<std::pair<std::string, std::string>>* points) {
  points->clear();
  DeviceTypeListRead(unit, type);
  const uint8_t* list = DeviceTypeTerminalList();
  int16_t count = 0;
  std::memcpy(&count, list, sizeof count);
  for (int16_t i = 0; i < count; ++i) {
    const char* entry = reinterpret_cast<const char*>(list + 8 + kPointEntry * i);
    points->emplace_back(Text(entry, kPointMarkSize), Text(entry + kPointTextAt, kPointTextSize));
  }
  return count;
}

void ExtendedDataShow(HWND owner, int32_t unit, int32_t device, int32_t nominal) {
  DetailRun& d = D();
  ExtendedDataRead(unit, device, nominal, &d.data);
  if (d.data.defined == 0) {
    char format[160] = {};
    if (!PickerResources().instance || LoadStringA(PickerResources().instance, kNoCharacteristics, format, sizeof format) <= 0)
      std::snprintf(format, sizeof format, "%s", cp1250::FromUtf8("Nincs jellemző megadva a '%s' készülékhez!").c_str());
    char text[256];
    std::snprintf(text, sizeof text, format, Text(d.data.deviceName, kDeviceNameSize).c_str());
    Shell().question(owner, nullptr, 0, text, 48, 0);
    return;
  }
  char name[16];
  std::snprintf(name, sizeof name, "SetBov%iBox", static_cast<int>(d.data.defined));
  d.helpContext = kExtendedDataHelp;
  DialogBoxParamA(PickerResources().instance, name, owner, ExtendedDataProc, 0);
}

void ExtendedCharacteristicsShow(HWND owner, int32_t unit, int32_t device, int32_t type, int32_t) {
  DetailRun& d = D();
  if (!ExtendedCharacteristicsRead(unit, device, type, &d.data)) return;
  d.unit = unit;
  d.device = device;
  d.helpContext = kCharacteristicsHelp;
  char name[64];
  IecName(name, "BovitettJellemzoListBox", sizeof name);
  DialogBoxParamA(PickerResources().instance, name, owner, CharacteristicsProc, 0);
}

void ConnectionPointsShow(HWND owner, int32_t unit, int32_t type) {
  DetailRun& d = D();
  ConnectionPointsRead(unit, type, &d.points);
  d.helpContext = 0;
  DialogBoxParamA(PickerResources().instance, "DobozFelepitBox", owner, PointsProc, 0);
}

}  // namespace catpicker
