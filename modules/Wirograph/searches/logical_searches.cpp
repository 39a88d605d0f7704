// The screw point, bus wire and place searches and their shared dialog.
#include "searches/logical_searches.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "raster/connections/search_work_files.h"
#include "cp1250.h"
#include "drawing_size.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "plans/bus_wire_editing.h"
#include "plans/plan_pages.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/project_records.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kSwitchSection[] = "LogikalSearchMod";
constexpr char kPositionSection[] = "Dialog-Positions";
constexpr int32_t kPlaceList = 10201, kRailList = 10207, kGroupList = 1651, kBusWireList = 10034;
constexpr int32_t kResultList = 1652, kAllPlaces = 26015, kAllRails = 26011, kAllBusWires = 26016;
constexpr int32_t kClearMarks = 26018, kShowButton = 10414, kHelpButton = 2082, kRestoreWidths = 1006;
constexpr int32_t kPageWord = 101, kOwnPlaceText = 176, kCableWord = 179, kWireWord = 177, kFieldWord = 178;

struct Member {
  LogicalSearchKind kind;
  int32_t toolbarButton;
  const char* templateName;
  const char* positionKey;
  int32_t helpTopic;
  int32_t emptyText;
  int32_t (*read)();
  int32_t (*fill)(HWND, HWND, ListControlDesc*);
  void (*show)();
  ListControlDesc* record;
};

ListControlDesc& ScrewRecord() {
  static const int32_t widths[7] = {94, 96, 96, 76, 76, 27, 27};
  static ListControlDesc record = ListCtrlRecordMake("SetCsavSearchList", 7, 22451, kResultList, widths);
  return record;
}
ListControlDesc& BusWireRecord() {
  static const int32_t widths[6] = {88, 102, 44, 64, 74, 120};
  static ListControlDesc record = ListCtrlRecordMake("BusWireSearchList", 6, 20461, kResultList, widths);
  return record;
}
ListControlDesc& PlaceRecordList() {
  static const int32_t widths[5] = {62, 64, 74, 48, 55};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceSearch", 5, 20481, kResultList, widths);
  return record;
}
ListControlDesc& PlaceChoiceRecord() {
  static const int32_t widths[5] = {64, 68, 198, 70, 53};
  static ListControlDesc record = ListCtrlRecordMake("PlaceSearchList", 5, 20101, kPlaceList, widths);
  return record;
}

const Member& MemberOf(LogicalSearchKind kind) {
  static const Member members[] = {
      {kScrewPointSearch, 16003, "CsavarKeresBox", "ScrewSearch", 134, 818, raster::ReadFitConnectFile, FillScrewPointList,
       ShowSelectedConnectionPoint, &ScrewRecord()},
      {kBusWireSearch, 13039, "KorvezetKeresBox", "BusWireSearch", 123, 816, raster::ReadBusWiresPlacingFile,
       FillBusWireRunList, ShowSelectedBusWireRun, &BusWireRecord()},
      {kPlaceSearch, 13037, "SzerhelyKeresBox", "PlaceSearch", 121, 814, raster::ReadPlaceFile, FillPlaceOccupationList,
       ShowSelectedPlace, &PlaceRecordList()},
  };
  return members[kind];
}

struct DialogState {
  LogicalSearchKind kind = kPlaceSearch;
  HWND results = nullptr, places = nullptr;
  bool positionRead[3] = {};
  int32_t x[3] = {}, y[3] = {}, savedX[3] = {}, savedY[3] = {};
  int32_t savedSwitches[3] = {};
  ToolTipList tips{};
};
DialogState& Dialog() {
  static DialogState state;
  return state;
}

std::string SystemString(int32_t id, const char* fallback) {
  char text[128] = {};
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

int32_t PlaceCount() {
  const PlaceStore& places = Places();
  return places.count < static_cast<int32_t>(places.records.size()) ? places.count
                                                                     : static_cast<int32_t>(places.records.size());
}
const PlaceRecord* ChosenPlace() {
  const int32_t index = LogicalSearchState().place - 1;
  return index >= 0 && index < PlaceCount() ? &Places().records[index] : nullptr;
}
bool Panelled(const PlaceRecord* place) { return place && (place->kind == 2 || place->kind == 4); }

bool PassesPlace(int32_t placeNumber) {
  return LogicalSearchState().allPlaces || placeNumber == LogicalSearchState().place;
}
bool PassesRail(int32_t rail) { return LogicalSearchState().allRails || rail == LogicalSearchRail(); }
bool PassesBusWire(int32_t busWire) {
  return LogicalSearchState().allBusWires || busWire == LogicalSearchState().busWire;
}

std::string PlaceSign(int32_t place, int32_t rail) {
  char text[64] = {};
  PlaceSignText(1, place, rail, text);
  return text;
}
// The field designation of a place: its full designation without the place's own.
std::string FieldSign(int32_t place, int32_t rail) {
  char full[96] = {};
  PlaceFullSignText(1, place, rail, full);
  std::string text = full;
  const std::string own = PlaceSign(place, rail);
  if (text.size() >= own.size() && text.compare(text.size() - own.size(), own.size(), own) == 0)
    text.resize(text.size() - own.size());
  return text;
}
std::string Position(int32_t page, int32_t column, int32_t row) {
  char text[32] = {};
  PageGridRefFormat(page + PageList().firstPage, column, row, text);
  return text;
}
std::string BusWireName(int32_t number) {
  if (number < 0 || number >= kBusWires) return "";
  const char* name = FieldRecords().busWires.name[number];
  return std::string(name, strnlen(name, sizeof FieldRecords().busWires.name[0]));
}

// Rows of texts into the result list with the shown record's index as item data; the
// member's empty text when none passes.
int32_t RowsPut(HWND list, ListControlDesc* record, const std::vector<std::vector<std::string>>& rows,
                const std::vector<int16_t>& kept, int32_t emptyText) {
  raster::SearchWorkRecords& r = raster::SearchRecords();
  if (list) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    r.rows[i] = kept[i];
    ListRowTextsInsert(list, static_cast<int32_t>(i), static_cast<LPARAM>(i), rows[i].data(),
                       static_cast<int32_t>(rows[i].size()));
  }
  r.shown = static_cast<int32_t>(rows.size());
  r.selected = r.shown > 0 ? 0 : -1;
  record->rowCount = r.shown;
  record->currentRow = r.selected;
  if (r.shown == 0) {
    const std::string text = ModuleString(emptyText, "Nincs a szűrésnek megfelelő találat..."_cp);
    ListRowTextsInsert(list, 0, LIST_MODULE_PLACEHOLDER_ROW, &text, 1);
  } else if (list) {
    ListRowFocus(list, 0);
  }
  return r.shown;
}

void ButtonsUpdate(HWND dialog) {
  const bool any = raster::SearchRecords().shown > 0;
  EnableWindow(GetDlgItem(dialog, IDOK), any);
  EnableWindow(GetDlgItem(dialog, kShowButton), any);
}

void ResultsFill(HWND dialog) {
  const Member& m = MemberOf(Dialog().kind);
  m.fill(dialog, GetDlgItem(dialog, kResultList), m.record);
  ButtonsUpdate(dialog);
}

void Greying(HWND dialog) {
  const LogicalSearchFilter& f = LogicalSearchState();
  const PlaceRecord* place = ChosenPlace();
  EnableWindow(GetDlgItem(dialog, kPlaceList), !f.allPlaces);
  EnableWindow(GetDlgItem(dialog, kRailList), !f.allRails && place && place->kind != 0);
  EnableWindow(GetDlgItem(dialog, kBusWireList), !f.allBusWires);
  CheckDlgButton(dialog, kAllPlaces, f.allPlaces ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kAllRails, f.allRails ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kAllBusWires, f.allBusWires ? BST_CHECKED : BST_UNCHECKED);
}

void RailsFill(HWND dialog) {
  HWND box = GetDlgItem(dialog, kRailList);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  const PlaceRecord* place = ChosenPlace();
  if (!place) return;
  for (int32_t i = 0; i < kPlaceRails; ++i) {
    char name[20] = {};
    BoundedStrCopy(name, place->railName[i], sizeof place->railName[i]);
    if (!name[0]) PlaceRailDefaultName(name, i);
    SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(LogicalSearchState().railIndex), 0);
}

void PlaceChosen(HWND dialog) {
  Places().currentPlace = LogicalSearchState().place;
  PlaceOrderIndexBuild();
  PanelInfoShow(dialog);
  RailsFill(dialog);
}

void SwitchesRead(bool withBusWire) {
  LogicalSearchFilter& f = LogicalSearchState();
  if (f.switchesRead) return;
  int32_t* saved = Dialog().savedSwitches;
  saved[0] = saved[1] = saved[2] = 1;
  SettingIntRead(kSwitchSection, "PlaceMod", &f.allPlaces, &saved[0], 0, 1);
  SettingIntRead(kSwitchSection, "PlaceSpaceMod", &f.allRails, &saved[1], 0, 1);
  if (withBusWire) SettingIntRead(kSwitchSection, "BusWireMod", &f.allBusWires, &saved[2], 0, 1);
  f.switchesRead = true;
}

void SwitchesWrite(bool withBusWire) {
  const LogicalSearchFilter& f = LogicalSearchState();
  int32_t* saved = Dialog().savedSwitches;
  SettingIntWrite(kSwitchSection, "PlaceMod", saved[0], f.allPlaces);
  SettingIntWrite(kSwitchSection, "PlaceSpaceMod", saved[1], f.allRails);
  saved[0] = f.allPlaces, saved[1] = f.allRails;
  if (!withBusWire) return;
  SettingIntWrite(kSwitchSection, "BusWireMod", saved[2], f.allBusWires);
  saved[2] = f.allBusWires;
}

std::string Key(const char* name, const char* axis) { return std::string(name) + ".Point." + axis; }

void PositionRestore(HWND dialog) {
  DialogState& d = Dialog();
  const int32_t k = d.kind;
  const Member& m = MemberOf(d.kind);
  if (!d.positionRead[k]) {
    d.x[k] = d.savedX[k] = DIALOG_POS_UNSET;
    d.y[k] = d.savedY[k] = DIALOG_POS_UNSET;
    SettingIntRead(kPositionSection, Key(m.positionKey, "X").c_str(), &d.x[k], &d.savedX[k], -16000, 16000);
    SettingIntRead(kPositionSection, Key(m.positionKey, "Y").c_str(), &d.y[k], &d.savedY[k], -16000, 16000);
    d.positionRead[k] = true;
  }
  if (d.x[k] != DIALOG_POS_UNSET && d.y[k] != DIALOG_POS_UNSET) WindowMoveToSaved(dialog, d.x[k], d.y[k]);
}

void PositionSave(HWND dialog) {
  DialogState& d = Dialog();
  const int32_t k = d.kind;
  RECT r{};
  GetWindowRect(dialog, &r);
  d.x[k] = r.left, d.y[k] = r.top;
  const Member& m = MemberOf(d.kind);
  SettingIntWrite(kPositionSection, Key(m.positionKey, "X").c_str(), d.savedX[k], d.x[k]);
  SettingIntWrite(kPositionSection, Key(m.positionKey, "Y").c_str(), d.savedY[k], d.y[k]);
  d.savedX[k] = d.x[k], d.savedY[k] = d.y[k];
}

bool HasBusWires(LogicalSearchKind kind) { return kind != kPlaceSearch; }

void DialogOpen(HWND dialog) {
  DialogState& d = Dialog();
  const Member& m = MemberOf(d.kind);
  SetDlgSysMenu(dialog);
  PositionRestore(dialog);
  d.places = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlaceChoiceRecord(), kUserList);
  const PlaceStore& places = Places();
  ListCtrlItemsFill(d.places, &PlaceChoiceRecord(), places.order, places.inUse, LogicalSearchState().place - 1);
  PlaceChosen(dialog);
  if (HasBusWires(d.kind)) {
    BusWireListColumnsMake(dialog);
    FillBusWireGroupListView(GetDlgItem(dialog, kGroupList), 0);
    FillBusWireListView(GetDlgItem(dialog, kBusWireList), LogicalSearchState().busWire);
  }
  d.results = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), m.record, kUserList);
  SetToolTipWindow(&d.tips, dialog, kClearMarks, 4801, 0);
  SetToolTipWindow(&d.tips, dialog, kShowButton, 4825, 0);
  Greying(dialog);
  ResultsFill(dialog);
}

void DialogClose(HWND dialog) {
  DialogState& d = Dialog();
  ListCtrlColumnWidthsSave(&d.results, MemberOf(d.kind).record, kUserList);
  ListCtrlColumnWidthsSave(&d.places, &PlaceChoiceRecord(), kUserList);
  PositionSave(dialog);
  DestroyToolTipWindow(&d.tips, dialog);
}

void SwitchChanged(HWND dialog, int32_t id) {
  LogicalSearchFilter& f = LogicalSearchState();
  const bool on = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
  if (id == kAllPlaces) {
    f.allPlaces = on;
    if (on) f.allRails = 1;
  } else if (id == kAllRails) {
    f.allRails = on;
    if (!on) f.allPlaces = 0;
  } else {
    f.allBusWires = on;
  }
  Greying(dialog);
  ResultsFill(dialog);
}

void BusWireViewsRefresh(HWND dialog) {
  FillBusWireListView(GetDlgItem(dialog, kBusWireList), BusWireView().currentBusWire);
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  const UINT_PTR id = n->idFrom;
  if (id == static_cast<UINT_PTR>(kPlaceList) && (n->code == NM_CLICK || n->code == LVN_ITEMCHANGED)) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if (n->code == LVN_ITEMCHANGED && !(change->uNewState & LVIS_SELECTED)) return TRUE;
    const int32_t row = change->iItem;
    const PlaceStore& places = Places();
    if (row < 0 || row >= places.inUse || places.order[row] < 0) {
      if (n->code == NM_CLICK) MessageBeep(0);
      return TRUE;
    }
    if (places.order[row] + 1 == LogicalSearchState().place) return TRUE;
    LogicalSearchState().place = places.order[row] + 1;
    LogicalSearchState().railIndex = 0;
    PlaceChosen(dialog);
    Greying(dialog);
    ResultsFill(dialog);
    return TRUE;
  }
  if (id == static_cast<UINT_PTR>(kGroupList) || id == static_cast<UINT_PTR>(kBusWireList)) {
    if (n->code != LVN_ITEMCHANGED) return FALSE;
    BusWireViewsChoose(dialog, reinterpret_cast<LPARAM>(n), BusWireViewsRefresh);
    LogicalSearchState().busWire = BusWireView().currentBusWire;
    ResultsFill(dialog);
    return TRUE;
  }
  if (id == static_cast<UINT_PTR>(kResultList)) {
    if (n->code != LVN_ITEMCHANGED && n->code != NM_CLICK) return FALSE;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if (n->code == LVN_ITEMCHANGED && !(change->uNewState & LVIS_SELECTED)) return TRUE;
    raster::SearchWorkRecords& r = raster::SearchRecords();
    if (change->iItem < 0 || change->iItem >= r.shown) {
      if (n->code == NM_CLICK) MessageBeep(0);
      return TRUE;
    }
    r.selected = change->iItem;
    return TRUE;
  }
  return FALSE;
}

INT_PTR SearchDlgProc(LogicalSearchKind kind, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& d = Dialog();
  switch (message) {
    case WM_INITDIALOG:
      d.kind = kind;
      DialogOpen(dialog);
      return TRUE;
    case WM_PAINT:
      if (!HasBusWires(kind)) return FALSE;
      ShowBusWireGroupInfo(dialog);
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (static_cast<int32_t>(wParam) == kPlaceList) {
        const PlaceStore& places = Places();
        PanelListRowDraw(item, &PlaceChoiceRecord(), places.records.data(), places.order, places.inUse, nullptr,
                         kPlaceRowPlain);
        return TRUE;
      }
      if (static_cast<int32_t>(wParam) == kResultList) {
        ListCtrlRowDraw(item, item->hwndItem, MemberOf(kind).record, GetFocus() == item->hwndItem);
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_SETCURSOR: CallToolTipWindow(&d.tips, dialog, wParam, lParam); return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&d.tips, dialog);
      return TRUE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&d.tips, dialog); return FALSE;
    case WM_HELP: LogicalHelpShow(GetDesktopWindow(), MemberOf(kind).helpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kResultList), MemberOf(kind).record->storedWidths,
                              MemberOf(kind).record->columnCount);
      return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kAllPlaces:
    case kAllRails:
    case kAllBusWires: SwitchChanged(dialog, id); return TRUE;
    case kRailList: {
      if (code != LBN_SELCHANGE) return TRUE;
      const LRESULT chosen = SendDlgItemMessageA(dialog, kRailList, LB_GETCURSEL, 0, 0);
      if (chosen < 0 || chosen >= kPlaceRails) {
        MessageBeep(0);
        return TRUE;
      }
      LogicalSearchState().railIndex = static_cast<int32_t>(chosen);
      ResultsFill(dialog);
      return TRUE;
    }
    case kClearMarks: raster::ClearMarksAndRedraw(1); return TRUE;
    case kShowButton:
      if (raster::SearchRecords().selected >= 0) MemberOf(kind).show();
      return TRUE;
    case kHelpButton: LogicalHelpShow(GetDesktopWindow(), MemberOf(kind).helpTopic); return TRUE;
    case IDOK:
    case IDCANCEL:
      DialogClose(dialog);
      EndDialog(dialog, id);
      return TRUE;
  }
  return FALSE;
}

// A page of the field made current for showing what a search found on it.
void PageMakeCurrent(int32_t page) {
  if (page == CurrentFieldState().pageNumber) return;
  GoToPage(page);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

// The kept record of the selected row, -1 without one.
int32_t SelectedRecord(size_t kept) {
  const raster::SearchWorkRecords& r = raster::SearchRecords();
  if (r.selected < 0 || r.selected >= r.shown || r.selected >= static_cast<int32_t>(r.rows.size())) return -1;
  const int32_t index = r.rows[static_cast<size_t>(r.selected)];
  return index >= 0 && static_cast<size_t>(index) < kept ? index : -1;
}

void SearchRun(LogicalSearchKind kind) {
  const Member& m = MemberOf(kind);
  PressedToolBar(m.toolbarButton);
  if (kind != kPlaceSearch) raster::ClearMarksAndRedraw(0);
  SwitchesRead(kind != kScrewPointSearch);
  if (m.read() != 0) {
    EnabledToolBarAll();
    return;
  }
  if (kind == kPlaceSearch) raster::ClearMarksAndRedraw(0);
  LogicalSearchFilter& f = LogicalSearchState();
  const PlaceStore& places = Places();
  if (PlaceCount() < 1) {
    f.place = 1, f.railIndex = 0;
  } else {
    f.place = places.currentPlace >= 1 && places.currentPlace <= PlaceCount() ? places.currentPlace : 1;
    const int32_t rail = places.selectionMark;
    f.railIndex = Panelled(ChosenPlace()) && rail >= 1 && rail <= kPlaceRails ? rail - 1 : 0;
  }
  if (kind != kPlaceSearch) {
    SelectBusWireBySequence(-1);
    f.busWire = BusWireView().moduleBusWire;
  }
  PlaceOrderIndexBuild();
  // The place list shows the chosen place as the current one; Cancel gives the module's
  // own back.
  const int32_t keptPlace = Places().currentPlace;
  DLGPROC procs[] = {ScrewPointSearchDlgProc, BusWireSearchDlgProc, PlaceSearchDlgProc};
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), m.templateName, ModuleMainWindow(), procs[kind], 0);
  if (kind != kScrewPointSearch) SwitchesWrite(kind == kBusWireSearch);
  Places().currentPlace = keptPlace;
  if (result == IDOK) {
    Places().currentPlace = f.place;
    Places().selectionMark = Panelled(ChosenPlace()) ? f.railIndex + 1 : 0;
    CurrentFieldState().placeNumber = static_cast<int16_t>(f.place);
    CurrentFieldState().placeMark = static_cast<uint8_t>(Places().selectionMark);
    if (kind != kPlaceSearch) BusWireView().moduleBusWire = f.busWire;
    PlaceOrderIndexBuild();
    if (raster::SearchRecords().selected >= 0) m.show();
  }
  PlaceOrderIndexBuild();
  raster::SearchRecords() = raster::SearchWorkRecords{};
  EnabledToolBarAll();
}

}  // namespace

LogicalSearchFilter& LogicalSearchState() {
  static LogicalSearchFilter filter;
  return filter;
}

int32_t LogicalSearchRail() {
  const int32_t index = LogicalSearchState().railIndex;
  return Panelled(ChosenPlace()) ? index + 1 : index;
}

void ScrewPointSearchCommand() { SearchRun(kScrewPointSearch); }
void BusWireSearchCommand() { SearchRun(kBusWireSearch); }
void PlaceSearchCommand() { SearchRun(kPlaceSearch); }

INT_PTR CALLBACK ScrewPointSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SearchDlgProc(kScrewPointSearch, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK BusWireSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SearchDlgProc(kBusWireSearch, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK PlaceSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SearchDlgProc(kPlaceSearch, dialog, message, wParam, lParam);
}

int32_t FillScrewPointList(HWND, HWND list, ListControlDesc* record) {
  const std::vector<raster::ScrewConnectionPoint>& points = raster::SearchRecords().points;
  std::vector<std::vector<std::string>> rows;
  std::vector<int16_t> kept;
  for (size_t i = 0; i < points.size(); ++i) {
    const raster::ScrewConnectionPoint& p = points[i];
    if (!PassesPlace(p.place) || !PassesRail(p.rail) || !PassesBusWire(p.busWire - 1)) continue;
    std::vector<std::string> row = {Position(p.page, p.column, p.row), PlaceSign(p.place, p.rail),
                                    p.busWire >= 1 && p.busWire <= 255 ? BusWireName(p.busWire - 1) : "- !!!"};
    for (const char* text : p.text) row.emplace_back(text, strnlen(text, raster::kFitConnectTextSize));
    rows.push_back(std::move(row));
    kept.push_back(static_cast<int16_t>(i));
  }
  return RowsPut(list, record, rows, kept, MemberOf(kScrewPointSearch).emptyText);
}

int32_t FillBusWireRunList(HWND, HWND list, ListControlDesc* record) {
  const raster::SearchWorkRecords& r = raster::SearchRecords();
  std::vector<std::vector<std::string>> rows;
  std::vector<int16_t> kept;
  for (size_t i = 0; i < r.runs.size(); ++i) {
    const raster::BusWireRun& run = r.runs[i];
    const raster::BusWireRunConnection& c = r.connections[i];
    if (!PassesPlace(run.place + 1) || !PassesRail(run.rail) || !PassesBusWire(run.potential)) continue;
    std::vector<std::string> row = {Position(run.page, run.firstColumn, run.firstRow), "", "", "", ""};
    if (run.pairMark == raster::kBusWireFirstPair) {
      const bool vertical = run.firstColumn == run.secondColumn && run.firstRow < run.secondRow;
      char length[16];
      std::snprintf(length, sizeof length, "(%i.)",
                    vertical ? run.secondRow - run.firstRow : run.secondColumn - run.firstColumn);
      row[1] = BusWireName(run.potential);
      row[2] = length;
      row[3] = FieldSign(run.place + 1, run.rail);
      row[4] = PlaceSign(run.place + 1, run.rail);
    }
    std::string connection;
    if (c.kind == 1) {
      const int32_t field = c.field >= 1 ? c.field : 1;
      const int32_t first = field <= kFieldSlots ? ProjectFieldNames().indent[field - 1] : 1;
      const int32_t number = first + c.cable - 1;
      char text[48];
      std::snprintf(text, sizeof text, number > 0 ? "%i/" : "?/", number);
      connection = ModuleString(kCableWord, "kábel.."_cp) + ":  " + text;
      if (c.core > 0) connection += std::to_string(c.core);
      else connection += "?";
      if (c.letter > 0) {
        char letters[8] = {};
        NumberToLetterCode(c.letter, 1, letters, sizeof letters);
        connection += std::string("/") + letters;
      } else {
        connection += "/?";
      }
    } else if (c.kind == 2 || c.kind == 3) {
      connection = "- " + ModuleString(c.kind == 2 ? kWireWord : kFieldWord,
                                       c.kind == 2 ? "vezeték.."_cp : "mező kapcsolat.."_cp) +
                   " -  " + PlaceSign(c.farPlace, c.farRail);
    }
    row.push_back(connection);
    rows.push_back(std::move(row));
    kept.push_back(static_cast<int16_t>(i));
  }
  return RowsPut(list, record, rows, kept, MemberOf(kBusWireSearch).emptyText);
}

int32_t FillPlaceOccupationList(HWND, HWND list, ListControlDesc* record) {
  const std::vector<raster::PlaceOccupation>& places = raster::SearchRecords().places;
  const std::string pageWord = SystemString(kPageWord, "lap...");
  const std::string ownPlace = ModuleString(kOwnPlaceText, "Alaplap!...");
  std::vector<std::vector<std::string>> rows;
  std::vector<int16_t> kept;
  for (size_t i = 0; i < places.size(); ++i) {
    const raster::PlaceOccupation& p = places[i];
    if (!PassesPlace(p.place + 1) || !PassesRail(p.rail)) continue;
    char page[48], cells[16];
    std::snprintf(page, sizeof page, "%i. %s", p.page + PageList().firstPage, pageWord.c_str());
    std::snprintf(cells, sizeof cells, "(%i.)", p.cells);
    rows.push_back({page, FieldSign(p.place + 1, p.rail), PlaceSign(p.place + 1, p.rail), cells,
                    p.ownPlace ? ownPlace : ""});
    kept.push_back(static_cast<int16_t>(i));
  }
  return RowsPut(list, record, rows, kept, MemberOf(kPlaceSearch).emptyText);
}

void ShowSelectedConnectionPoint() {
  const int32_t index = SelectedRecord(raster::SearchRecords().points.size());
  if (index < 0) return;
  const raster::ScrewConnectionPoint p = raster::SearchRecords().points[static_cast<size_t>(index)];
  if (p.page < 1 || p.page > 512) return;
  PageMakeCurrent(p.page);
  raster::DrawMarkLine(p.column, p.row, p.column, p.row, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  raster::AddMarkAtRaster(4, p.column, p.row);
  WindowRedraw();
}

void ShowSelectedBusWireRun() {
  const int32_t index = SelectedRecord(raster::SearchRecords().runs.size());
  if (index < 0) return;
  const raster::BusWireRun run = raster::SearchRecords().runs[static_cast<size_t>(index)];
  if (run.page < 1 || run.page > 512 || run.place < 0 || run.place >= PlaceCount() || run.rail > 62) return;
  PageMakeCurrent(run.page);
  if (run.firstColumn == run.secondColumn && run.firstRow < run.secondRow)
    raster::DrawMarkLine(run.firstColumn, run.firstRow, run.secondColumn, run.secondRow, -2.5, 2.5, 2.5, -2.5, 1, 0, 1);
  else
    raster::DrawMarkLine(run.firstColumn, run.firstRow, run.secondColumn, run.firstRow, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  raster::AddMarkAtRaster(9, run.secondColumn, run.secondRow);
  raster::AddMarkAtRaster(8, run.firstColumn, run.firstRow);
  WindowRedraw();
}

void ShowSelectedPlace() {
  const int32_t index = SelectedRecord(raster::SearchRecords().places.size());
  if (index < 0) return;
  const raster::PlaceOccupation p = raster::SearchRecords().places[static_cast<size_t>(index)];
  if (p.page < 1 || p.page > 512 || p.place < 0 || p.place >= PlaceCount() || p.rail < 0 || p.rail > 62) return;
  PageMakeCurrent(p.page);
  auto ofRecord = [&](int32_t column, int32_t row) {
    int32_t frame = 0, rail = 0;
    const int32_t place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
    return place == p.place + 1 && rail == p.rail;
  };
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns;) {
      if (!ofRecord(column, row)) {
        ++column;
        continue;
      }
      int32_t last = column;
      while (last + 1 < logical::kLogicalColumns && ofRecord(last + 1, row)) ++last;
      raster::DrawMarkLine(column, row, last, row, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
      for (int32_t c = column; c <= last; ++c)
        if (logical::IsLogicalCellElement(c, row)) raster::AddMarkAtRaster(3, c, row);
      column = last + 1;
    }
  WindowRedraw();
}
