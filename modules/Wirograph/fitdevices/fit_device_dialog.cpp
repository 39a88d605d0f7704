// The fitting view "KeszSzerModBox" (command 22025): the mounting places of the field,
// the devices fitted at the chosen place from its placed-apparatus table, and the store
// of the edits into the device record and the place's entry.
#include <algorithm>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "devices/device_edit_fields.h"
#include "pointfiles/point_files.h"
#include "fitdevices/device_list_edits.h"
#include "fitdevices/fit_device_rows.h"
#include "fitdevices/fit_devices.h"
#include "devices/device_data.h"
#include "raster/base/module_run.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "parts/wirograph_device_functions.h"
#include "parts/part_rows.h"
#include "parts/rail_position.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/catalogues.h"
#include "typechange/device_type_change.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int kPlaceList = 10420, kDeviceList = 10421, kFunctionsList = 1663;
constexpr int kRestoreWidths = 1006, kHelpTopic = 157;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct DialogExtras {
  ToolTipList tips{};
  bool filling = false;
  int32_t defaultsTaken = 0;
  int32_t designedPlaces[LIST_CONTROL_MAX_COLUMNS] = {};
  int32_t designedDevices[LIST_CONTROL_MAX_COLUMNS] = {};
};
DialogExtras g_extras;

ListControlDesc& FunctionsRecord() {
  static const int32_t widths[7] = {82, 164, 220, 92, 360, 12, 12};
  static ListControlDesc record = ListCtrlRecordMake("BoxFunctionsList", 7, 20841, kFunctionsList, widths);
  return record;
}

int32_t PlaceCount() { return std::clamp<int32_t>(Places().count, 0, kPlaceMaximum); }

const PlaceRecord* PlaceOf(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > PlaceCount() || static_cast<size_t>(place) > places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(place - 1)];
}

void RowRedraw(int32_t row) {
  const FitDeviceView& v = FitDevices();
  if (v.devices && row >= 0) SendMessageA(v.devices, LVM_REDRAWITEMS, row, row);
}

void DeviceRowsReset(HWND dialog) {
  FitDeviceView& v = FitDevices();
  v.rows = FitDeviceRowCount(PlaceAparats());
  g_extras.filling = true;
  if (v.devices) ListCtrlRowsReset(v.devices, &FitDeviceListRecord(), v.rows, v.rows > 0 ? 0 : -1);
  g_extras.filling = false;
  v.row = v.rows > 0 ? 0 : -1;
  FitDeviceRowLoad(dialog);
}

void PlaceRowsFill() {
  FitDeviceView& v = FitDevices();
  PlaceOrderIndexBuild();
  if (!v.places) return;
  const PlaceStore& places = Places();
  int32_t selected = -1;
  for (int32_t i = 0; i < places.inUse; ++i)
    if (places.order[i] + 1 == v.place) selected = i;
  g_extras.filling = true;
  ListCtrlItemsFill(v.places, &FitPlaceListRecord(), places.order, places.inUse, selected);
  g_extras.filling = false;
}

void ListsCreate(HWND dialog) {
  FitDeviceView& v = FitDevices();
  v.places = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FitPlaceListRecord(), kUserList);
  v.devices = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FitDeviceListRecord(), kUserList);
  v.functions = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FunctionsRecord(), kUserList);
  if (!g_extras.defaultsTaken) {
    g_extras.defaultsTaken = 1;
    std::memcpy(g_extras.designedPlaces, FitPlaceListRecord().storedWidths, sizeof g_extras.designedPlaces);
    std::memcpy(g_extras.designedDevices, FitDeviceListRecord().storedWidths, sizeof g_extras.designedDevices);
  }
}

void Init(HWND dialog) {
  FitDeviceView& v = FitDevices();
  v.dialog = dialog;
  SetDlgSysMenu(dialog);
  SetNewHwnd(dialog);
  ListsCreate(dialog);
  PlaceRowsFill();
  DeviceStateAndNameCombosFill(dialog);
  DeviceRowsReset(dialog);
  const int32_t tips[][2] = {{2072, 15002}, {2071, 15001}, {kListNominal, 15012}, {kListSheet, 1673},
                             {kListTypeChange, 4666}, {kListRail, 4669}, {kListOption, 4672}};
  for (const auto& tip : tips) SetToolTipWindow(&g_extras.tips, dialog, tip[0], tip[1], 0);
  HBITMAP submenu = LoadBitmapA(ModuleResourceInstance(), "ButtonSubmenu");
  if (submenu) SendDlgItemMessageA(dialog, kListRail, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(submenu));
}

void Close(HWND dialog, INT_PTR result) {
  FitDeviceView& v = FitDevices();
  DestroyToolTipWindow(&g_extras.tips, dialog);
  ListCtrlColumnWidthsSave(&v.places, &FitPlaceListRecord(), kUserList);
  ListCtrlColumnWidthsSave(&v.devices, &FitDeviceListRecord(), kUserList);
  ListCtrlColumnWidthsSave(&v.functions, &FunctionsRecord(), kUserList);
  v.dialog = nullptr;
  EndDialog(dialog, result);
}

void AfterEdit(HWND dialog) {
  FitDeviceStore(dialog, 0, 0);
  RowRedraw(FitDevices().row);
}

bool Command(HWND dialog, int id, int code) {
  FitDeviceView& v = FitDevices();
  switch (id) {
    case IDOK:
      if (!FitDeviceStore(dialog, 0, 1)) return true;
      // A table that could not be stored keeps the view open with its edits.
      if (!PlaceAparatsStoreTold(dialog, v.place, 1)) return true;
      Close(dialog, IDOK);
      return true;
    case IDCANCEL:
      // What was taken over into the table while the dialog was open is kept.
      PlaceAparatsStoreTold(dialog, v.place, 1);
      Close(dialog, 0);
      return true;
    case kListHelp:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpTopic);
      return true;
    default: break;
  }
  switch (ListDeviceCommand(dialog, id, code, v.place, 2)) {
    case kListEditChanged: AfterEdit(dialog); return true;
    case kListEditCancelDialog: return Command(dialog, IDCANCEL, 0);
    case kListEditNone: return id == kListRail || id == kListNominal;
  }
  return false;
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  if (g_extras.filling) return FALSE;
  if (n->idFrom == static_cast<UINT_PTR>(kDeviceList)) {
    if (n->code == LVN_ITEMCHANGED) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        FitDeviceRowSelect(dialog, change->iItem);
      return TRUE;
    }
    if (n->code == NM_DBLCLK) {
      FitDeviceRowClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)->iSubItem);
      return TRUE;
    }
  }
  if (n->idFrom == static_cast<UINT_PTR>(kPlaceList) && n->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
      FitPlaceSelect(dialog, change->iItem);
    return TRUE;
  }
  return FALSE;
}

BOOL DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  FitDeviceView& v = FitDevices();
  if (item->CtlID == static_cast<UINT>(kDeviceList)) return FitDeviceRowPaint(item), TRUE;
  if (item->CtlID == static_cast<UINT>(kPlaceList)) {
    const PlaceStore& places = Places();
    PanelListRowDraw(item, &FitPlaceListRecord(), places.records.data(), places.order, places.inUse, nullptr,
                     kPlaceRowMarked);
    return TRUE;
  }
  if (item->CtlID == static_cast<UINT>(kFunctionsList)) return BoxFunctionRowDraw(item, v.functions, &FunctionsRecord()), TRUE;
  if (item->CtlID == static_cast<UINT>(kListLogo)) {
    const ApparatusRecord& r = DeviceEdit().device.record;
    ManufacturerReference reference{};
    std::memcpy(&reference, r.manufacturer, sizeof reference);
    DrawManufacturerLogoButton(dialog, kListLogo, reference, 5, DeviceEdit().number > 0 ? r.typeNumber : 0);
    return TRUE;
  }
  return FALSE;
}

// The entry's values from the edit buffers of the device.
FitEntryEdits EntryEdits() {
  const DeviceEditState& e = DeviceEdit();
  FitEntryEdits edits;
  std::memcpy(edits.name, e.naming, sizeof edits.name);
  std::memcpy(edits.nominal, e.nominal, sizeof edits.nominal);
  edits.cablable = e.optionA;
  edits.state = e.state;
  edits.terminalType = e.optionB;
  edits.railPosition = e.railPosition;
  edits.railNumber = e.railNumber;
  edits.defaultRail = DefaultRailIndex();
  return edits;
}

}  // namespace

FitDeviceView& FitDevices() {
  static FitDeviceView view;
  return view;
}

ListControlDesc& FitDeviceListRecord() {
  static const int32_t widths[kFitDeviceColumns] = {96, 110, 120, 120, 70, 70, 70, 84, 84, 190};
  static ListControlDesc record = ListCtrlRecordMake("SetFitApList", kFitDeviceColumns, 20301, kDeviceList, widths);
  return record;
}

ListControlDesc& FitPlaceListRecord() {
  static const int32_t widths[5] = {46, 56, 198, 70, 54};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceList", 5, 20101, kPlaceList, widths);
  return record;
}

bool FitDeviceStore(HWND dialog, int32_t ask, int32_t commit) {
  FitDeviceView& v = FitDevices();
  DeviceEditState& e = DeviceEdit();
  PlaceAparatEntry* entry = FitDeviceRowEntry(PlaceAparats(), v.row);
  if (e.number <= 0 || entry == nullptr) return true;
  if (dialog) ListDeviceNameRead(dialog);
  ListDeviceApply();
  if (!e.recordChanged && !e.symbolsChanged && !e.terminalsChanged) return true;
  const int32_t stored = commit ? ListDeviceCommit(dialog, ask) : 0;
  if (stored == 1) {
    *entry = v.entryCopy;
    return true;
  }
  // A device the file refused (the user was told) keeps its edits in the view's table
  // as in its controls, for the next store.
  if (FitEntryTakeOver(*entry, EntryEdits())) PlaceAparatsChangedSet();
  return stored == 0;
}

void FitDeviceRowLoad(HWND dialog) {
  FitDeviceView& v = FitDevices();
  v.entryCopy = PlaceAparatEntry{};
  const PlaceAparatEntry* entry = FitDeviceRowEntry(PlaceAparats(), v.row);
  if (entry) v.entryCopy = *entry;
  ListDeviceLoad(entry ? entry->deviceNumber : 0);
  if (v.functions) FillBoxFunctionsList(v.functions, &FunctionsRecord());
  if (dialog) ListDeviceShow(dialog);
}

void FitDeviceRowSelect(HWND dialog, int32_t row) {
  FitDeviceView& v = FitDevices();
  if (row < 0 || row >= v.rows) return void(MessageBeep(MB_OK));
  if (row == v.row) return;
  if (!FitDeviceStore(dialog, 1, 1)) {
    if (v.devices) ListCtrlSelectRow(v.devices, &FitDeviceListRecord(), v.row, 1);
    return;
  }
  const int32_t old = v.row;
  v.row = row;
  RowRedraw(old);
  FitDeviceRowLoad(dialog);
}

void FitDeviceRowClick(HWND dialog, int32_t column) {
  const int32_t command = FitDeviceClickCommand(column);
  if (command != 0) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
}

void FitPlaceSelect(HWND dialog, int32_t row) {
  FitDeviceView& v = FitDevices();
  const PlaceStore& places = Places();
  if (row < 0 || row >= places.inUse) return void(MessageBeep(MB_OK));
  const int32_t place = places.order[row] + 1;
  if (place == v.place) return;
  // A device or a table that could not be stored stays in memory with the old place,
  // whose row is chosen again: reading the next place over it would lose its edits.
  if (!FitDeviceStore(dialog, 1, 1) || !PlaceAparatsStoreTold(dialog, v.place, 1)) {
    PlaceRowsFill();
    return;
  }
  v.place = place;
  PlaceRowsFill();
  if (v.places) InvalidateRect(v.places, nullptr, TRUE);
  ReadFieldPlaceAparats(v.place, 0, 1);
  DeviceRowsReset(dialog);
}

void FitDeviceRowPaint(const DRAWITEMSTRUCT* item) {
  ListControlDesc& record = FitDeviceListRecord();
  if (!item || item->CtlType != ODT_LISTVIEW || item->CtlID != static_cast<UINT>(record.controlId)) return;
  ListColumnWidthsGet(item, &record);
  const FitDeviceView& v = FitDevices();
  const PlaceAparatEntry* entry =
      item->itemData == LIST_MODULE_PLACEHOLDER_ROW ? nullptr
                                                     : FitDeviceRowEntry(PlaceAparats(), static_cast<int32_t>(item->itemData));
  COLORREF back = 0, text = 0;
  FitDeviceRowColours(entry, (item->itemState & ODS_SELECTED) != 0, (item->itemState & ODS_DISABLED) != 0, &back,
                      &text);
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  RECT cell = item->rcItem;
  if (entry == nullptr) {
    char empty[260] = {};
    const std::string fallback = "Nincs megjeleníthető elem!"_cp.c_str();
    std::memcpy(empty, fallback.data(), std::min(fallback.size(), sizeof empty - 1));
    ElSysString(142, empty, sizeof empty);
    TextDrawFitted(dc, empty, static_cast<int32_t>(strnlen(empty, sizeof empty)), sizeof empty, &cell, DT_LEFT);
    return;
  }
  std::string cells[kFitDeviceColumns];
  FitDeviceRowCells(*entry, PlaceOf(v.place), v.place, cells);
  int32_t left = item->rcItem.left;
  for (int32_t c = 0; c < kFitDeviceColumns; ++c) {
    cell.left = left + 2;
    cell.right = left + record.currentWidths[c] - 2;
    left += record.currentWidths[c];
    char buffer[260] = {};
    std::memcpy(buffer, cells[c].data(), std::min(cells[c].size(), sizeof buffer - 1));
    if (cell.right > cell.left)
      TextDrawFitted(dc, buffer, static_cast<int32_t>(strnlen(buffer, sizeof buffer)), sizeof buffer, &cell, DT_LEFT);
  }
}

INT_PTR CALLBACK FitDeviceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_extras.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: return DrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(FitDevices().places, g_extras.designedPlaces, FitPlaceListRecord().columnCount);
      ListCtrlColumnWidthsSet(FitDevices().devices, g_extras.designedDevices, FitDeviceListRecord().columnCount);
      return TRUE;
    case WM_HELP: return Command(dialog, kListHelp, 0) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void FitDeviceListCommand() {
  // Before the plan analysis has written the field's placed-apparatus file the designer
  // is told so (or that the file is damaged), rather than the menu command doing nothing.
  if (OpenPlaceAparatsFile(1) != -1) return;
  FitDeviceView& v = FitDevices();
  v = FitDeviceView{};
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  v.place = std::clamp<int32_t>(Places().currentPlace, 1, std::max<int32_t>(PlaceCount(), 1));
  ReadFieldPlaceAparats(v.place, 0, 1);
  PlaceOrderIndexBuild();
  ListDeviceLoad(0);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KeszSzerModBox", ModuleMainWindow(), FitDeviceDlgProc, 0);
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  SetNewHwnd(ModuleMainWindow());
  if (result == 0 && v.typeChangeAsked && DeviceTypeChangeConfirmed()) DeviceTypeChangeRun();
}

}  // namespace circuit
