// The layout list window.
#include "layout/layout_list_window.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/duvezido_command_ids.h"
#include "cableentry/cable_entry_dialog.h"
#include "cableentry/cableentry_command_ids.h"
#include "cableentry/dialog_point.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "layout/device_order.h"
#include "dialog_place.h"
#include "base/duvezido_module_state.h"
#include "cableentry/field_material_updates.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "layout/layout_cabinet_placing.h"
#include "layout/layout_device_placing.h"
#include "layout/layout_list_rows.h"
#include "layout/layout_refresh.h"
#include "layout/layout_removal.h"
#include "base/layout_table.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "output_targets.h"
#include "plans/device_type.h"
#include "pointfiles/point_files.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/place_symbol_record.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kDeviceList = 1651, kViewList = 10201, kStatusCombo = 10410;
constexpr int kPlaceCabinet = 1105, kAddDevice = 1106, kSignEdit = 1511, kRemovePlacement = 1615,
              kChangeType = 1690, kHelp = 2082, kDataSheet = 4103, kManufacturerName = 4102, kLogo = 4104,
              kManufacturerButton = 4105, kOrder = 10215, kCabinetRating = 12024, kPlaceRating = 12025,
              kHideOption = 16009, kRefresh = 16031, kCabinetName = 16032, kDimensionOption = 16034,
              kDropDevice = 16035, kRemoveCabinet = 16036, kSizeDepth = 32101, kSizeHeight = 32102,
              kSizeWidth = 32103, kPlaceView = 32111, kDeleteView = 32112, kViewThird = 32121, kSizePicture = 1670;
constexpr int kRestoreWidths = 1006;
constexpr int32_t kRemoveQuestion = 510, kCabinetQuestion = 511;
constexpr int32_t kYesNo = 4, kQuestionIcon = 32;
constexpr int32_t kDataSheetTip = 1673;
constexpr int kDeviceColumns = 12, kViewColumns = 3;
constexpr int32_t kDeviceWidths[kDeviceColumns] = {60, 120, 124, 150, 92, 92, 92, 66, 74, 158, 162, 79};
constexpr int32_t kViewWidths[kViewColumns] = {206, 200, 148};
constexpr int32_t kModuleClosingBit = 0x100;  // of the host's second option word: no element tool window
constexpr int32_t kLayoutKindCommands[3] = {0, IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE};
constexpr int32_t kPlacingButtons[] = {
    IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, IDM_DUVEZIDO_DEVICE_STAMP, IDM_CABLEENTRY_CABLE_GLANDS,
    IDM_DUVEZIDO_INSCRIPTION_TABLE, IDM_CABLEENTRY_TERMINAL_STAMP, IDM_DUVEZIDO_PLACE_SELECT};

struct Window {
  HWND handle = nullptr;
  ListControlDesc devices = ListCtrlRecordMake("SetElrApList", kDeviceColumns, 20401, kDeviceList, kDeviceWidths);
  ListControlDesc views = ListCtrlRecordMake("SetWiewList", kViewColumns, 901, kViewList, kViewWidths);
  HWND deviceList = nullptr, viewList = nullptr;
  bool textsLoaded = false;
  ToolTipList tips{};
  HBITMAP sizePicture = nullptr;
  HBRUSH face = nullptr;
};
Window& W() {
  static Window w;
  return w;
}

HWND Item(int id) { return GetDlgItem(W().handle, id); }
void Enable(int id, bool on) { EnableWindow(Item(id), on ? TRUE : FALSE); }

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

ManufacturerReference Reference(const char* bytes) {
  ManufacturerReference r{};
  std::memcpy(&r, bytes, sizeof r);
  return r;
}

bool CabinetGiven() { return CabinetEntry().symbolNumber > 0; }
bool CabinetHasMaker() { return CabinetGiven() && CabinetEntry().manufacturer[0] != 0; }

void DeviceRowsRefill(int row) { ListCtrlRowsReset(W().deviceList, &W().devices, LayoutDeviceCount(), row); }
void ViewRowsRefill() {
  ListCtrlRowsReset(W().viewList, &W().views, LayoutTableHead().sideViewCount + 1, LayoutList().selectedView);
}

// A window command that runs with the window and its button disabled.
template <class F>
void Busy(HWND window, int button, F f) {
  EnableWindow(window, FALSE);
  Enable(button, false);
  f();
  EnableWindow(window, TRUE);
  Enable(button, true);
}

void Help() {
  HtmlHelpA(GetDesktopWindow(), LayoutModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(LayoutList().helpContext));
}

std::string SizeText(int which) {
  const PlaceAparatEntry& cabinet = CabinetEntry();
  if (!CabinetGiven()) return "-";
  if (!cabinet.value191) return "- ?";
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f[mm]", layout_entry::Size(cabinet, which));
  return text;
}

int32_t PlaceRating() {
  const PlaceStore& places = Places();
  const int index = places.currentPlace - 1;
  if (index < 0 || index >= static_cast<int>(places.records.size())) return 0;
  return places.records[static_cast<size_t>(index)].protection;
}

void PlaceRatingShow(HWND window) {
  const int32_t rating = PlaceRating();
  char text[64] = "-";
  if (IPCompare(rating, 0) >= 1) {
    char ip[48] = "";
    IPTextSet(rating, ip, sizeof ip);
    std::snprintf(text, sizeof text, "->%s", ip);
  }
  SetDlgItemTextA(window, kPlaceRating, text);
}

void DeviceRowSelected(HWND window, intptr_t row) {
  if (row < 0 || row >= LayoutDeviceCount()) {
    MessageBeep(0);
    return;
  }
  if (row != LayoutList().selectedRow) ShowDeviceState(window, static_cast<int>(row), 1);
}

void ViewRowSelected(HWND window, intptr_t row) {
  LayoutList().selectedView = static_cast<int>(row);
  if (row >= 0 && row <= LayoutTableHead().sideViewCount) {
    ViewButtonsState(window, 1);
  } else {
    MessageBeep(0);
  }
}

void ViewRowDoubleClicked(HWND window) {
  const int row = LayoutList().selectedView;
  if (!CabinetGiven() || row < 0 || row > LayoutTableHead().sideViewCount) {
    MessageBeep(0);
    return;
  }
  if (CabinetViewPlaced(row + 1))
    DeleteCabinetView(window);
  else
    PlaceCabinetView();
}

void DeviceListDoubleClicked(HWND window) { PlaceSelectedDevice(window); }

void OptionToggle(HWND window, int control, bool& option) {
  option = !option;
  CheckDlgButton(window, control, option ? BST_CHECKED : BST_UNCHECKED);
  LayoutList().optionsChanged = true;
}

}  // namespace

void LayoutOptionsLoad() {
  LayoutListState& s = LayoutList();
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  s.optionA = settings.layoutOptionA == 1;
  s.optionB = settings.layoutOptionB == 1;
  s.optionsChanged = false;
}

void LayoutOptionsStore() {
  LayoutListState& s = LayoutList();
  if (!s.optionsChanged) return;
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  settings.layoutOptionA = s.optionA ? 1 : 0;
  settings.layoutOptionB = s.optionB ? 1 : 0;
  settings.changed = 1;
}

namespace {

void StatusChosen(HWND window, WPARAM wParam) {
  if (HIWORD(wParam) != CBN_SELCHANGE) return;
  const LRESULT chosen = SendDlgItemMessageA(window, kStatusCombo, CB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen > 4) {
    MessageBeep(0);
    return;
  }
  CabinetEntry().state = static_cast<uint8_t>(chosen);
  LayoutList().tableChanged = true;
}

void OrderDevices(HWND window) {
  int row = LayoutList().selectedRow;
  if (!DeviceOrderDlg(window, &row)) return;
  LayoutList().tableChanged = true;
  ShowDeviceState(window, row, 1);
  DeviceRowsRefill(row);
  RefreshDeviceRow();
}

// The window's last top-left corner, kept in the system paths record in the main
// window's client coordinates; one off the screens comes back 10 pixels inside the
// virtual screen's edge.
constexpr int32_t kPathsWindowX = 816;

void WindowPlace(HWND window) { cableentry::DialogAtStoredPoint(window, kPathsWindowX, 10); }

void WindowMoved(HWND window) {
  if (W().handle != window) return;  // still in its creation
  cableentry::DialogPointStore(window, kPathsWindowX);
}

void Initialise(HWND window) {
  Window& w = W();
  w.handle = window;
  SetDlgSysMenu(window);
  SetNewHwnd(window);
  w.deviceList = ListCtrlColumnsCreate(window, ModuleResourceInstance(), &w.devices, kUserList);
  for (int status = 0; status < kDeviceStatusCount; ++status)
    SendDlgItemMessageA(window, kStatusCombo, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(LayoutModule().statusLong[status]));
  ShowCabinetData(window);
  ShowDeviceState(window, 0, 1);
  DeviceRowsRefill(0);
  CheckDlgButton(window, kHideOption, LayoutList().optionA ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window, kDimensionOption, LayoutList().optionB ? BST_CHECKED : BST_UNCHECKED);
  WindowPlace(window);
  w.viewList = ListCtrlColumnsCreate(window, ModuleResourceInstance(), &w.views, kUserList);
  ViewRowsRefill();
  Enable(kOrder, PlaceAparats().count > 2);
  w.sizePicture = LoadBitmapA(ModuleResourceInstance(), "SizeXYZ");
  if (w.sizePicture) {
    SetBmpBackColor(window, w.sizePicture);
    SendDlgItemMessageA(window, kSizePicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(w.sizePicture));
  }
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&w.tips, window, kDataSheet, kDataSheetTip, 1);
  w.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  PlaceRatingShow(window);
}

void Destroyed(HWND window) {
  Window& w = W();
  SetNewHwnd(ModuleMainWindow());
  DestroyToolTipWindow(&w.tips, window);
  KillTimer(window, 32000);
  if (w.sizePicture) DeleteObject(w.sizePicture);
  if (w.face) DeleteObject(w.face);
  w.sizePicture = nullptr;
  w.face = nullptr;
  ListCtrlColumnWidthsSave(&w.deviceList, &w.devices, kUserList);
  ListCtrlColumnWidthsSave(&w.viewList, &w.views, kUserList);
  w.handle = nullptr;
  LayoutModule().layoutListWindow = nullptr;
}

INT_PTR RatingColour(HWND window, HDC dc, HWND control) {
  if (GetDlgCtrlID(control) != kCabinetRating) return 0;
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const int32_t place = PlaceRating();
  const bool differs = place > 0 && CabinetGiven() && IPCompare(place, layout_entry::Rating(CabinetEntry())) != 0;
  SetTextColor(dc, differs ? RGB(192, 0, 0) : RGB(0, 0, 0));
  (void)window;
  return reinterpret_cast<INT_PTR>(W().face);
}

BOOL Command(HWND window, WPARAM wParam) {
  LayoutListState& s = LayoutList();
  switch (LOWORD(wParam)) {
    case IDOK: PlaceSelectedDevice(window); return TRUE;
    case IDCANCEL: CloseLayoutListWindow(); return TRUE;
    case kPlaceCabinet: PlaceCabinetSymbol(); return TRUE;
    case kAddDevice:
      Busy(window, kAddDevice, [] { OtherDeviceFromCatalogue(1); });
      Enable(kOrder, PlaceAparats().count > 2);
      return TRUE;
    case kSignEdit: Busy(window, kSignEdit, [&] { EditOtherDeviceSign(window, kSignEdit); }); return TRUE;
    case kRemovePlacement:
    case kDropDevice: {
      const int id = LOWORD(wParam);
      const int declined = RemoveDevicePlacement(window, id == kDropDevice ? 1 : 0);
      EnableWindow(window, TRUE);
      Enable(id, declined != 0);
      return TRUE;
    }
    case kChangeType: Busy(window, kChangeType, [] { OtherDeviceFromCatalogue(0); }); return TRUE;
    case kHelp: Help(); return TRUE;
    case kDataSheet: GetQualifiedDataBase_Property(window, Reference(CabinetEntry().manufacturer), 4, kDataSheet); return TRUE;
    case kOrder: OrderDevices(window); return TRUE;
    case kStatusCombo: StatusChosen(window, wParam); return TRUE;
    case kHideOption: OptionToggle(window, kHideOption, s.optionA); return TRUE;
    case kDimensionOption: OptionToggle(window, kDimensionOption, s.optionB); return TRUE;
    case kRefresh: Busy(window, kRefresh, [] { RefreshPlacedLayoutSymbols(); }); return TRUE;
    case kRemoveCabinet:
      Busy(window, kRemoveCabinet, [] { RemoveCabinet(); });
      Enable(kRemoveCabinet, CabinetGiven());
      return TRUE;
    case kPlaceView: PlaceCabinetView(); return TRUE;
    case kDeleteView: DeleteCabinetView(window); return TRUE;
    default: return FALSE;
  }
}

BOOL Notify(HWND window, const NMHDR* n) {
  Window& w = W();
  if (n->idFrom == static_cast<UINT_PTR>(kDeviceList)) {
    ListControlNotify(window, kDeviceList, n, &w.devices, DeviceRowSelected, nullptr, nullptr, DeviceListDoubleClicked,
                      nullptr, 1);
    return TRUE;
  }
  if (n->idFrom == static_cast<UINT_PTR>(kViewList)) {
    ListControlNotify(window, kViewList, n, &w.views, ViewRowSelected, nullptr, nullptr, ViewRowDoubleClicked, nullptr,
                      0);
    return TRUE;
  }
  return FALSE;
}

BOOL DrawItem(HWND window, const DRAWITEMSTRUCT* item) {
  if (item->CtlID == static_cast<UINT>(kDeviceList)) {
    DrawLayoutListItem(item, &W().devices);
    return TRUE;
  }
  if (item->CtlID == static_cast<UINT>(kViewList)) {
    cableentry::CabinetViewListPaint(item, W().viewList, &W().views);
    return TRUE;
  }
  if (item->CtlID == static_cast<UINT>(kLogo)) {
    DrawManufacturerLogoButton(window, kLogo, Reference(CabinetEntry().manufacturer), 4, CabinetEntry().symbolNumber);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

LayoutListState& LayoutList() {
  static LayoutListState state;
  return state;
}

namespace {

// The toolbar and the host's option bit as they were before the window opened.
void ToolbarAndHostBack(int kind) {
  EnabledToolBarExact(kLayoutKindCommands[kind]);
  static constexpr int32_t kReleased[] = {
      IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE,
      IDM_DUVEZIDO_DEVICE_STAMP,          IDM_CABLEENTRY_CABLE_GLANDS,  IDM_DUVEZIDO_INSCRIPTION_TABLE,
      IDM_CABLEENTRY_TERMINAL_STAMP,        IDM_DUVEZIDO_PLACE_SELECT};
  for (int32_t id : kReleased) DisabledVOLMARKToolBar(id, 0);
  LayoutModule().openWindowCommand = 0;
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits &= ~kModuleClosingBit;
}

}  // namespace

void OpenLayoutListWindow(int kind) {
  LayoutModuleState& m = LayoutModule();
  if (m.layoutListOpen || (kind != 1 && kind != 2)) {
    MessageBeep(0);
    return;
  }
  if (!W().textsLoaded) {
    LayoutListTextsLoad();
    W().textsLoaded = true;
  }
  LayoutListState& s = LayoutList();
  s.kind = kind;
  m.placementKind = kind;
  s.deviceGraphicType = kind == 1 ? 250000 : 270000;
  s.cabinetGraphicType = kind == 1 ? 240000 : 260000;
  s.helpContext = kind == 1 ? 101 : 102;
  m.openWindowCommand = -kLayoutKindCommands[kind];
  DisabledVOLMARKToolBar(kLayoutKindCommands[3 - kind], 1);
  if (OpenPlaceAparatsFile(1) > 0) {
    DisabledVOLMARKToolBar(kLayoutKindCommands[3 - kind], 0);
    m.openWindowCommand = 0;
    return;
  }
  ReadFieldPlaceAparats(Places().currentPlace, 0, kind);
  cableentry::CabinetMaterialSync(nullptr, 1, kind);
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kModuleClosingBit;
  LayoutOptionsLoad();
  s.tableChanged = false;
  s.selectedRow = 0;
  s.selectedView = 0;
  PressedToolBar(m.openWindowCommand);
  for (int32_t id : kPlacingButtons) DisabledVOLMARKToolBar(id, 1);
  const char* name = kind == 1 ? "KeszulekElhelyezBox" : "EgyebKeszulekElhelyezBox";
  HWND window = CreateDialogParamA(ModuleResourceInstance(), name, ModuleMainWindow(), LayoutListDlgProc, 0);
  if (!window) {  // nothing of the opening stays
    DataBaseUnitClose(kPlaceAparatsUnit);
    ToolbarAndHostBack(kind);
    MessageBeep(0);
    return;
  }
  m.layoutListWindow = window;
  m.layoutListOpen = 1;
  ShowWindow(window, SW_SHOWNORMAL);
}

void CloseLayoutListWindow() {
  LayoutModuleState& m = LayoutModule();
  if (!m.layoutListOpen) return;
  if (LayoutList().tableChanged) {
    PlaceAparatsChangedSet();
    WriteFieldPlaceAparats(Places().currentPlace, LayoutList().kind);
    cableentry::CabinetChangeFollow(m.layoutListWindow, 0, LayoutList().kind);  // against the opening's snapshot
  }
  DataBaseUnitClose(kPlaceAparatsUnit);
  if (m.layoutListWindow && IsWindow(m.layoutListWindow)) DestroyWindow(m.layoutListWindow);
  m.layoutListWindow = nullptr;
  m.layoutListOpen = 0;
  HWND main = ModuleMainWindow();
  SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ToolbarAndHostBack(LayoutList().kind);
}

INT_PTR CALLBACK LayoutListDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window& w = W();
  switch (message) {
    case WM_INITDIALOG: Initialise(window); return TRUE;
    case WM_COMMAND: return Command(window, wParam);
    case WM_NOTIFY: return Notify(window, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: return DrawItem(window, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_CTLCOLORSTATIC:
      return RatingColour(window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR: CallToolTipWindow(&w.tips, window, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&w.tips, window); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&w.tips, window);
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(window, message, wParam, lParam, 0, &drop)) return FALSE;
      if (drop >= 0) DropDeviceRow(drop);
      return TRUE;
    }
    case WM_HELP: Help(); return TRUE;
    case WM_MOVE: WindowMoved(window); return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(w.deviceList, w.devices.storedWidths, w.devices.columnCount);
      ListCtrlColumnWidthsSet(w.viewList, w.views.storedWidths, w.views.columnCount);
      return TRUE;
    case WM_DESTROY: Destroyed(window); return FALSE;
    default: return FALSE;
  }
}

void ShowDeviceState(HWND window, int row, int enable) {
  ViewButtonsState(window, enable);
  const LayoutListState& s = LayoutList();
  if (!enable) {
    for (int id : {IDOK, kRemovePlacement, kSignEdit, kChangeType, kDropDevice, kAddDevice, kRemoveCabinet, kOrder,
                   kHideOption, kDimensionOption, kRefresh, kPlaceCabinet, IDCANCEL, kDataSheet})
      Enable(id, false);
    EnableWindow(window, FALSE);
    return;
  }
  EnableWindow(window, TRUE);
  for (int id : {kHideOption, kDimensionOption, kRefresh, kPlaceCabinet, IDCANCEL}) Enable(id, true);
  Enable(kDataSheet, CabinetHasMaker());
  LayoutList().selectedRow = row;
  if (s.kind == 2) Enable(kAddDevice, PlaceAparats().count < kLayoutDevicesMost);
  if (PlaceAparats().count <= 1) {
    Enable(kRemovePlacement, false);
    Enable(IDOK, false);
    if (s.kind == 2)
      for (int id : {kSignEdit, kChangeType, kDropDevice}) Enable(id, false);
    return;
  }
  const PlaceAparatEntry& entry = LayoutDeviceEntry(row);
  const bool placed = entry.page > 0;
  SetDlgItemTextA(window, IDOK, placed ? LayoutModule().modifyText : LayoutModule().placeText);
  Enable(kRemovePlacement, placed);
  const bool free = entry.railPosition < 0;
  Enable(IDOK, free);
  if (!free) MessageBeep(0);
  if (s.kind == 2) {
    Enable(kSignEdit, true);
    Enable(kChangeType, true);
    Enable(kDropDevice, free);
  }
  Enable(kRemoveCabinet, CabinetGiven());
  Enable(kOrder, PlaceAparats().count > 1);
}

void RefreshDeviceRow() {
  if (LayoutDeviceCount() < 1 || !W().handle) return;
  const int row = LayoutList().selectedRow;
  ShowDeviceState(W().handle, row, 1);
  SendMessageA(W().deviceList, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

void ShowCabinetData(HWND window) {
  const PlaceAparatEntry& cabinet = CabinetEntry();
  const bool given = CabinetGiven();
  SetDlgItemTextA(window, kCabinetName,
                  given ? Fixed(cabinet.text267, sizeof cabinet.text267).c_str() : LayoutModule().notGivenText);
  char maker[64] = "";
  GetManufacturerNameText(Reference(cabinet.manufacturer), 1, maker, sizeof maker);
  SetDlgItemTextA(window, kManufacturerName, maker);
  Enable(kDataSheet, CabinetHasMaker());
  Enable(kManufacturerButton, CabinetHasMaker());
  char rating[48] = "";
  IPTextSet(layout_entry::Rating(cabinet), rating, sizeof rating);
  SetDlgItemTextA(window, kCabinetRating, rating);
  SetDlgItemTextA(window, kSizeDepth, SizeText(3).c_str());
  SetDlgItemTextA(window, kSizeHeight, SizeText(2).c_str());
  SetDlgItemTextA(window, kSizeWidth, SizeText(1).c_str());
  Enable(kRemoveCabinet, given);
  Enable(kStatusCombo, given);
  SendDlgItemMessageA(window, kStatusCombo, CB_SETCURSEL, cabinet.state, 0);
  InvalidateRect(Item(kLogo), nullptr, TRUE);
}

void ViewButtonsState(HWND window, int enable) {
  if (!enable) {
    for (int id : {kPlaceView, kDeleteView, kViewThird}) Enable(id, false);
    return;
  }
  const ViewButtons b = ViewButtonsFor(LayoutList().selectedView);
  Enable(kPlaceView, b.place);
  Enable(kDeleteView, b.remove);
  Enable(kViewThird, b.third);
  if (b.placeText) SetDlgItemTextA(window, kPlaceView, b.placeText);
  if (b.removeText) SetDlgItemTextA(window, kDeleteView, b.removeText);
}

void LayoutDeviceRowsRefill(int row) {
  if (W().handle) DeviceRowsRefill(row);
}

void LayoutViewRowsRefill() {
  if (W().handle) ViewRowsRefill();
}

void ClearCabinet() {
  CabinetClear();
  LayoutList().tableChanged = true;
  if (!W().handle) return;
  ViewRowsRefill();
  ShowCabinetData(W().handle);
  InvalidateRect(W().deviceList, nullptr, TRUE);
}

void RemoveCabinet() {
  bool anyPlaced = false;
  for (int view = kFrontView; view <= kCabinetSideViews + 1; ++view) anyPlaced |= CabinetViewPlaced(view);
  if (anyPlaced) {
    char text[1024];
    CabinetPlacementText(text, sizeof text, LayoutModule().pageText);
    if (VolmarkBoxQuestion(W().handle, ModuleResourceInstance(), kCabinetQuestion, text, kQuestionIcon, kYesNo) != IDYES) return;
    RemovePlacedCabinetViews();
  }
  ClearCabinet();
}

int RemoveDevicePlacement(HWND window, int deleteFlag) {
  LayoutListState& s = LayoutList();
  if (LayoutDeviceCount() < 1) return 1;
  PlaceAparatEntry& entry = LayoutDeviceEntry(s.selectedRow);
  if (entry.page > 0) {
    char text[512];
    DevicePlacementText(entry, text, sizeof text, LayoutModule().pageText);
    if (VolmarkBoxQuestion(window, ModuleResourceInstance(), kRemoveQuestion, text, kQuestionIcon, kYesNo) != IDYES) return 1;
    RemovePlacedLayoutItem(s.selectedRow + 1, s.deviceGraphicType, entry.deviceNumber);
  }
  if (deleteFlag && s.kind == 2 && DeviceEntryDrop(s.selectedRow)) {
    s.selectedRow = std::max(std::min(s.selectedRow, LayoutDeviceCount() - 1), 0);
    ShowDeviceState(window, s.selectedRow, 1);
    DeviceRowsRefill(s.selectedRow);
    s.tableChanged = true;
  }
  RefreshDeviceRow();
  return 0;
}

void DropDeviceRow(int row) {
  LayoutListState& s = LayoutList();
  if (!DeviceEntryMove(s.selectedRow, row)) {
    MessageBeep(0);
    return;
  }
  s.selectedRow = row;
  s.tableChanged = true;
  DeviceRowsRefill(row);
}

void PlaceSelectedDevice(HWND window) {
  EnableWindow(window, FALSE);
  Enable(IDOK, false);
  if (PlaceDeviceSymbol() == 0) {
    EnableWindow(window, TRUE);
    Enable(IDOK, true);
  }
}

void LayoutDeviceRowAdded(int row) {
  Window& w = W();
  if (PlaceAparats().count < 3) {
    DeviceRowsRefill(row);
    return;
  }
  ListRowAppend(w.deviceList, &w.devices, 1);
  ListCtrlSelectRow(w.deviceList, &w.devices, row, 1);
}
