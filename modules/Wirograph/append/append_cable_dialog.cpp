// The cable copy settings dialog of the page append with its number and break dialogs.
#include "append/append_cable_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "append/append_cable_targets.h"
#include "append/append_dialog.h"
#include "append/append_places.h"
#include "append/append_state.h"
#include "append/append_target_rows.h"
#include "append/append_texts.h"
#include "cables/cable_rows.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "stores/cable_end_text.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "qualified_db.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kCableList = 1828, kSmallList = 1801, kPlaceList1 = 10201, kPlaceList2 = 10402;
constexpr int32_t kUnplacedValue = -16384;
constexpr int32_t kHelp = 2082, kCableTopic = 228, kNumberTopic = 229, kBreakTopic = 230;
constexpr int32_t kUndoAll = 1615, kUndoField = 1626, kUndoNumber = 1637, kUndoBreak = 1660, kUndoSelected = 22027;
constexpr int32_t kNumberUp = 1849, kNumberDown = 1850, kBreakCombo = 22021, kChooseField = 22023;
constexpr int32_t kBreakDialog = 22030, kNumberDialog = 22032, kMoveField = 23004;

ListControlDesc& CableListRecord() {
  // Number; former field, number and break; fixed mark; name; the two ends; break;
  // manufacturer, group, type and text; state, length and cores.
  static const int32_t widths[16] = {56, 80, 56, 40, 20, 60, 90, 90, 40, 90, 80, 100, 100, 80, 70, 60};
  static ListControlDesc record = ListCtrlRecordMake("CableSet", 16, 20811, kCableList, widths);
  return record;
}
ListControlDesc& NumberListRecord() {
  static const int32_t widths[5] = {56, 60, 90, 90, 40};
  static ListControlDesc record = ListCtrlRecordMake("CableNumber", 5, 20909, kSmallList, widths);
  return record;
}
ListControlDesc& BreakListRecord() {
  static const int32_t widths[4] = {40, 56, 90, 90};
  static ListControlDesc record = ListCtrlRecordMake("CableBreakSet", 4, 20914, kSmallList, widths);
  return record;
}

struct CableDialogState {
  HWND list = nullptr;
  std::vector<CableSetRow> rows;  // the rows that pass the filter, in list order
  int32_t current = -1;           // the selected page cable, -1 none
  // The remembered cable (its page cable's source field and number), kept over a refill.
  int32_t rememberedField = -1, rememberedNumber = -1;
  struct Backup {
    int32_t field, number, breakNumber;
  };
  std::vector<Backup> backup;
  bool busy = false;
  HWND smallList = nullptr;
  std::vector<CableSetRow> smallRows;
  bool showExisting = true, showFree = true;  // the number dialog's two switches
  ToolTipList tips{};
  // The window as the template makes it and the cable list's widths before the user's,
  // kept at the first start for the system menu's "default size".
  RECT designed{};
  int32_t defaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
  bool designKept = false;
};
CableDialogState g_cable;
constexpr UINT kDefaultSize = 397;
constexpr int32_t kDefaultSizeText = 1536;

std::vector<AppendPageCable>& PageCables() { return AppendCables().pageCables; }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string FieldText(int32_t field) { return MarkedName('=', FieldDesignation(field)); }

const CableSetRow* RowOf(const std::vector<CableSetRow>& rows, ULONG_PTR data) {
  return data < rows.size() ? &rows[data] : nullptr;
}

std::vector<int32_t> SelectedPages() {
  std::vector<int32_t> pages;
  if (!g_cable.list) return pages;
  for (int32_t row = ListView_GetNextItem(g_cable.list, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(g_cable.list, row, LVNI_SELECTED))
    if (row < static_cast<int32_t>(g_cable.rows.size()) && g_cable.rows[row].page >= 0)
      pages.push_back(g_cable.rows[row].page);
  return pages;
}

bool Changed() {
  for (size_t k = 0; k < PageCables().size() && k < g_cable.backup.size(); ++k) {
    const AppendPageCable& c = PageCables()[k];
    const CableDialogState::Backup& b = g_cable.backup[k];
    if (c.requestedField != b.field || c.requestedNumber != b.number || c.requestedBreak != b.breakNumber) return true;
  }
  return false;
}

void Enable(HWND dialog, std::initializer_list<int32_t> ids, bool on) {
  for (int32_t id : ids) EnableWindow(GetDlgItem(dialog, id), on);
}

void PanelShow(HWND dialog) {
  const int32_t k = g_cable.current;
  const bool page = k >= 0 && k < static_cast<int32_t>(PageCables().size());
  Enable(dialog, {32301, 32302, 23001, 23002, 23003, kMoveField, 32307, 32303, 32305}, page);
  const bool numbers = page && !CableNumbersFixed(), breaks = page && !CableBreaksFixed();
  Enable(dialog, {32304, 22035, 22033, 22034, kNumberDialog}, numbers);
  Enable(dialog, {32306, 22024, 22028, 22025, kBreakCombo, kBreakDialog}, breaks);
  EnableWindow(GetDlgItem(dialog, IDOK), Changed());
  if (!page) {
    for (int32_t id : {23001, 23002, 23003, 22035, 22034, 22033, 22024, 22025, 22028}) SetDlgItemTextA(dialog, id, "");
    SendDlgItemMessageA(dialog, kBreakCombo, CB_SETCURSEL, 62, 0);
    Enable(dialog, {kNumberUp, kNumberDown, kUndoSelected}, false);
    return;
  }
  const AppendPageCable& c = PageCables()[k];
  SetDlgItemTextA(dialog, 23001, FieldText(c.field).c_str());
  SetDlgItemTextA(dialog, 23002, c.requestedField ? "->" : "");
  SetDlgItemTextA(dialog, 23003, c.requestedField ? FieldText(c.requestedField).c_str() : "");
  SetDlgItemTextA(dialog, 22035, CableNumberText(c.field, c.number).c_str());
  const bool renumbered = c.targetNumber != c.number || c.targetField != c.field;
  SetDlgItemTextA(dialog, 22034, renumbered ? CableNumberText(c.targetField, c.targetNumber).c_str() : "");
  SetDlgItemTextA(dialog, 22033, !renumbered ? "" : c.requestedNumber ? "->" : "(->)");
  SetDlgItemTextA(dialog, 22024, CableBreakText(c.breakNumber, c.breakMark != 0).c_str());
  const bool rebroken = c.targetBreak != c.breakNumber;
  SetDlgItemTextA(dialog, 22025, rebroken ? CableBreakText(c.targetBreak, c.breakMark != 0).c_str() : "");
  SetDlgItemTextA(dialog, 22028, !rebroken ? "" : c.requestedBreak ? "->" : "(->)");
  const int32_t letter = c.targetBreak >= 1 && c.targetBreak <= 62 ? c.targetBreak - 1 : 62;
  SendDlgItemMessageA(dialog, kBreakCombo, CB_SETCURSEL, letter, 0);
  int32_t free = 0;
  EnableWindow(GetDlgItem(dialog, kNumberUp), FindFreeCableNumber(k, 1, &free));
  EnableWindow(GetDlgItem(dialog, kNumberDown), FindFreeCableNumber(k, -1, &free));
  EnableWindow(GetDlgItem(dialog, kUndoSelected), c.requestedField || c.requestedNumber || c.requestedBreak);
}

void ListFill(HWND dialog) {
  g_cable.rows.clear();
  // Until the cables are collected the list says that nothing is loaded yet.
  if (!AppendCables().built) {
    g_cable.rows.push_back(CableSetRow{0});
  } else {
    for (const CableSetRow& row : CableSetRows())
      if (CableWorkRowFilter(row)) g_cable.rows.push_back(row);
    if (g_cable.rows.empty()) g_cable.rows.push_back(CableSetRow{kCableRowEmpty});
  }
  int32_t selected = -1;
  for (size_t i = 0; i < g_cable.rows.size() && selected < 0; ++i) {
    const CableSetRow& row = g_cable.rows[i];
    if (row.page < 0) continue;
    const AppendPageCable& c = PageCables()[row.page];
    if (g_cable.rememberedField < 0 || (c.field == g_cable.rememberedField && c.number == g_cable.rememberedNumber))
      selected = static_cast<int32_t>(i);
  }
  g_cable.current = selected >= 0 ? g_cable.rows[selected].page : -1;
  ListCtrlRowsReset(g_cable.list, &CableListRecord(), static_cast<int32_t>(g_cable.rows.size()), selected);
  ListCtrlSelectionShow(g_cable.list, &CableListRecord());
  PanelShow(dialog);
}

void Refill(HWND dialog) {
  ListFill(dialog);
  InvalidateRect(g_cable.list, nullptr, TRUE);
}

void FilterShow(HWND dialog) {
  const CableSetFilter& f = AppendCableFilter();
  CheckRadioButton(dialog, 32104, 32106, 32104 + f.placeMode);
  CheckRadioButton(dialog, 32109, 32111, 32109 + f.fieldMode);
  const std::pair<int32_t, int32_t> checks[] = {
      {32107, f.inside}, {32108, f.outside}, {32112, f.existing}, {32113, f.pages}};
  for (auto [id, on] : checks) CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
  Enable(dialog, {32107, 32108}, f.placeMode == 0);
  Enable(dialog, {kPlaceList2, 10405}, f.placeMode != 0);
  Enable(dialog, {kPlaceList1, 10207}, f.placeMode == 2);
  EnableWindow(GetDlgItem(dialog, 10202), f.fieldMode == 2);
  SetDlgItemTextA(dialog, 10202, f.chosenField ? FieldText(f.chosenField).c_str() : "");
}

// A pair of switches is never both off: the other one comes on.
void Toggle(int32_t& value, int32_t& partner) {
  value ^= 1;
  if (!value && !partner) partner = 1;
}

void PlaceListFill(HWND dialog, int32_t control, int32_t selectedPlace) {
  HWND list = GetDlgItem(dialog, control);
  if (!list) return;
  ListView_DeleteAllItems(list);
  if (!ListView_GetColumnWidth(list, 0)) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 160;
    std::string title = "Szereléshely"_cp.c_str();
    column.pszText = title.data();
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  }
  const TargetPlaceList& places = AppendTargetPlaces();
  for (int32_t p = 0; p < places.count && p < static_cast<int32_t>(places.records.size()); ++p) {
    std::string text = Bounded(places.records[p].name, sizeof places.records[p].name);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = p;
    item.lParam = p + 1;
    item.pszText = text.data();
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (p + 1 == selectedPlace)
      ListView_SetItemState(list, p, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void BreakComboFill(HWND dialog) {
  for (int32_t i = 0; i <= 62; ++i)
    SendDlgItemMessageA(dialog, kBreakCombo, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(CableBreakText(i + 1, true).c_str()));
  SendDlgItemMessageA(dialog, kBreakCombo, CB_SETCURSEL, 0, 0);
}

// The layout. The template's sizes are its design: the top row holds the two place
// frames with their lists, the filter switches lie in a row of their own under it (the
// rows of the cable list's frame and the panel leave no room for them), the cable list
// fills what is left above the panel groups, and the buttons run along the bottom. The
// panel groups go on the button row after help when the window is wide enough.
constexpr int32_t kFilterFrame = 32208;
constexpr int32_t kFilterControls[] = {kFilterFrame, 32104, 32105, 32106, 32107, 32108, 32109,
                                       32110, 32111, 10202, kChooseField, 32112, 32113};
const std::vector<int32_t> kPanelGroups[4] = {
    {32301, 32302, 23001, 23002, 23003, kMoveField},
    {32303, 32304, 22035, 22033, 22034, kNumberUp, kNumberDown, kNumberDialog},
    {32305, 32306, 22024, 22028, 22025, kBreakCombo, kBreakDialog},
    {32307, kUndoSelected, kUndoAll}};

// A frame and what lies inside it, each at its offset from the frame's corner.
struct LayoutGroup {
  SIZE size{};
  std::vector<std::pair<HWND, RECT>> members;
};
struct CableLayout {
  bool taken = false;
  bool busy = false;
  int32_t designClientHeight = 0;
  SIZE placeFrame{}, button{};
  int32_t listInsetX = 0, listInsetTop = 0, listInsetBottom = 0;  // of the place lists in their frames
  int32_t cableInsetX = 0, cableInsetTop = 0, cableInsetBottom = 0;
  // The margin and gap across (dialog units differ across and down), down, and the
  // distances from the client's top and bottom.
  int32_t margin = 0, gap = 0, top = 0, bottom = 0;
  LayoutGroup filter;
  LayoutGroup groups[4];
} g_layout;

RECT ClientRectOf(HWND dialog, int32_t id) {
  RECT r{};
  HWND control = GetDlgItem(dialog, id);
  if (!control) return r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Put(HWND dialog, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (HWND control = GetDlgItem(dialog, id)) MoveWindow(control, x, y, std::max(width, 0), std::max(height, 0), FALSE);
}

LayoutGroup GroupTake(HWND dialog, const int32_t* ids, size_t count) {
  LayoutGroup g;
  const RECT frame = ClientRectOf(dialog, ids[0]);
  g.size = SIZE{frame.right - frame.left, frame.bottom - frame.top};
  for (size_t i = 0; i < count; ++i) {
    HWND control = GetDlgItem(dialog, ids[i]);
    if (!control) continue;
    RECT r = ClientRectOf(dialog, ids[i]);
    r = RECT{r.left - frame.left, r.top - frame.top, r.right - frame.left, r.bottom - frame.top};
    g.members.emplace_back(control, r);
  }
  return g;
}

void GroupPut(const LayoutGroup& g, int32_t x, int32_t y) {
  for (const auto& [control, r] : g.members) MoveWindow(control, x + r.left, y + r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

void LayoutTake(HWND dialog) {
  g_layout = CableLayout{};
  RECT client{};
  GetClientRect(dialog, &client);
  g_layout.designClientHeight = client.bottom;
  const RECT frame = ClientRectOf(dialog, 10405), list = ClientRectOf(dialog, kPlaceList2);
  g_layout.placeFrame = SIZE{frame.right - frame.left, frame.bottom - frame.top};
  g_layout.listInsetX = ((frame.right - frame.left) - (list.right - list.left)) / 2;
  g_layout.listInsetTop = list.top - frame.top;
  g_layout.listInsetBottom = frame.bottom - list.bottom;
  g_layout.margin = frame.left;
  g_layout.top = frame.top;
  g_layout.gap = ClientRectOf(dialog, kFilterFrame).top - frame.bottom;
  const RECT cableFrame = ClientRectOf(dialog, 32203), cableList = ClientRectOf(dialog, kCableList);
  g_layout.cableInsetX = ((cableFrame.right - cableFrame.left) - (cableList.right - cableList.left)) / 2;
  g_layout.cableInsetTop = cableList.top - cableFrame.top;
  g_layout.cableInsetBottom = cableFrame.bottom - cableList.bottom;
  const RECT ok = ClientRectOf(dialog, IDOK);
  g_layout.bottom = client.bottom - ok.bottom;
  g_layout.button = SIZE{ok.right - ok.left, ok.bottom - ok.top};
  g_layout.filter = GroupTake(dialog, kFilterControls, std::size(kFilterControls));
  for (int i = 0; i < 4; ++i) g_layout.groups[i] = GroupTake(dialog, kPanelGroups[i].data(), kPanelGroups[i].size());
  g_layout.taken = true;
}

// The two place frames of the top row: the left one keeps its design width when half
// the row is narrower, else both take half.
void PlaceFramesPut(HWND dialog, int32_t inner, int32_t height) {
  const CableLayout& l = g_layout;
  const int32_t half = (inner - l.margin) / 2;
  const int32_t left = half < l.placeFrame.cx ? l.placeFrame.cx : half, right = inner - l.margin - left;
  const struct {
    int32_t frame, list, x, width;
  } frames[] = {{10405, kPlaceList2, l.margin, left}, {10207, kPlaceList1, l.margin + left + l.margin, right}};
  for (const auto& f : frames) {
    Put(dialog, f.frame, f.x, l.top, f.width, height);
    Put(dialog, f.list, f.x + l.listInsetX, l.top + l.listInsetTop, f.width - 2 * l.listInsetX,
        height - l.listInsetTop - l.listInsetBottom);
  }
}

bool StoredGeometryKnown() {
  const PageAppendSettings& set = AppendSettings();
  return set.cableX != kUnplacedValue && set.cableY != kUnplacedValue && set.cableWidth != kUnplacedValue &&
         set.cableHeight != kUnplacedValue;
}

// The window at the stored point and size, kept inside the virtual screen.
void StoredGeometryPut(HWND dialog) {
  const PageAppendSettings& set = AppendSettings();
  const int32_t width = set.cableWidth, height = set.cableHeight;
  int32_t x = std::max<int32_t>(set.cableX, GetSystemMetrics(SM_XVIRTUALSCREEN));
  int32_t y = std::max<int32_t>(set.cableY, GetSystemMetrics(SM_YVIRTUALSCREEN));
  const int32_t right = GetSystemMetrics(SM_XVIRTUALSCREEN) + std::max(GetSystemMetrics(SM_CXMAXTRACK), width);
  const int32_t bottom = GetSystemMetrics(SM_YVIRTUALSCREEN) + std::max(GetSystemMetrics(SM_CYMAXTRACK), height);
  x = std::min(x, right - width);
  y = std::min(y, bottom - height);
  MoveDialogBoxToPoint(&x, &y, width, height);
  RECT now{};
  GetWindowRect(dialog, &now);
  if (now.left != x || now.top != y || now.right - now.left != width || now.bottom - now.top != height)
    MoveWindow(dialog, x, y, width, height, TRUE);
}

void CableCopySetLayout(HWND dialog) {
  CableLayout& l = g_layout;
  if (!l.taken || l.busy || !StoredGeometryKnown()) return;
  l.busy = true;
  StoredGeometryPut(dialog);
  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int32_t windowWidth = window.right - window.left, windowHeight = window.bottom - window.top;
  const int32_t inner = client.right - 2 * l.margin;
  // A tall window gives the place lists more room.
  const double ratio = l.designClientHeight > 0 ? static_cast<double>(windowHeight) / l.designClientHeight : 1.0;
  const int32_t frameHeight = ratio > 1.25 ? static_cast<int32_t>(l.placeFrame.cy * (ratio - 0.25)) : l.placeFrame.cy;
  PlaceFramesPut(dialog, inner, frameHeight);
  const int32_t filterTop = l.top + frameHeight + l.gap;
  GroupPut(l.filter, l.margin, filterTop);
  // The buttons along the bottom, all of OK's size: help at the left, Cancel left of OK
  // at the right.
  const int32_t buttonTop = client.bottom - l.bottom - l.button.cy;
  Put(dialog, kHelp, l.margin, buttonTop, l.button.cx, l.button.cy);
  Put(dialog, IDOK, client.right - l.margin - l.button.cx, buttonTop, l.button.cx, l.button.cy);
  Put(dialog, IDCANCEL, client.right - 2 * (l.margin + l.button.cx), buttonTop, l.button.cx, l.button.cy);
  int32_t groupsWidth = 0, groupsHeight = 0;
  for (const LayoutGroup& g : l.groups) {
    groupsWidth += g.size.cx;
    groupsHeight = std::max<int32_t>(groupsHeight, g.size.cy);
  }
  const bool onButtonRow = windowWidth >= 3 * l.button.cx + 10 * GetSystemMetrics(SM_CXFRAME) + groupsWidth;
  const int32_t groupsTop = onButtonRow ? client.bottom - l.bottom - groupsHeight : buttonTop - l.gap - groupsHeight;
  int32_t x = onButtonRow ? l.margin + l.button.cx + l.margin : l.margin;
  for (const LayoutGroup& g : l.groups) {
    GroupPut(g, x, groupsTop);
    x += g.size.cx + l.margin;
  }
  const int32_t cableTop = filterTop + l.filter.size.cy + l.gap;
  const int32_t cableHeight = groupsTop - l.gap - cableTop;
  Put(dialog, 32203, l.margin, cableTop, inner, cableHeight);
  Put(dialog, kCableList, l.margin + l.cableInsetX, cableTop + l.cableInsetTop, inner - 2 * l.cableInsetX,
      cableHeight - l.cableInsetTop - l.cableInsetBottom);
  InvalidateRect(dialog, nullptr, TRUE);
  l.busy = false;
}

// The window's corner and size as the user leaves them; the size never below the OK
// button's offsets less 100.
void GeometryKeep(HWND dialog, bool size) {
  if (!g_layout.taken || g_layout.busy) return;
  RECT frame{};
  GetWindowRect(dialog, &frame);
  PageAppendSettings& set = AppendSettings();
  set.cableX = frame.left;
  set.cableY = frame.top;
  if (!size) return;
  const RECT ok = ClientRectOf(dialog, IDOK);
  set.cableWidth = std::max<int32_t>(frame.right - frame.left, ok.right - 100);
  set.cableHeight = std::max<int32_t>(frame.bottom - frame.top, ok.bottom - 100);
}

void DialogInit(HWND dialog) {
  SetDlgSysMenu(dialog);
  if (!g_cable.designKept) {
    GetWindowRect(dialog, &g_cable.designed);
    std::memcpy(g_cable.defaultWidths, CableListRecord().storedWidths, sizeof g_cable.defaultWidths);
    g_cable.designKept = true;
  }
  if (HMENU system = GetSystemMenu(dialog, FALSE)) {
    char text[128] = "";
    ElSysString(kDefaultSizeText, text, sizeof text);
    InsertMenuA(system, 0, MF_BYPOSITION | MF_STRING, kDefaultSize, text[0] ? text : "Alapméret"_cp.c_str());
    InsertMenuA(system, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
  g_cable.rememberedField = g_cable.rememberedNumber = -1;
  const bool collected = AppendCables().built;
  if (collected) CableWorkListRebuild(dialog);
  else BuildTargetPlaceList(dialog, 1);
  CableSetFilter& f = AppendCableFilter();
  if (!f.place2 && AppendTargetPlaces().count) f.place2 = 1;
  if (!f.place1) f.place1 = f.place2;
  BreakComboFill(dialog);
  PlaceListFill(dialog, kPlaceList1, f.place1);
  PlaceListFill(dialog, kPlaceList2, f.place2);
  g_cable.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &CableListRecord(), kUserList);
  FilterShow(dialog);
  g_cable.backup.clear();
  for (const AppendPageCable& c : PageCables())
    g_cable.backup.push_back({c.requestedField, c.requestedNumber, c.requestedBreak});
  LayoutTake(dialog);
  CableCopySetLayout(dialog);
  ListFill(dialog);
  if (!collected) {
    // The dialog stands with the list saying that nothing is loaded while the cables of
    // the target's fields are read.
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    CableWorkListRebuild(dialog);
    ListFill(dialog);
  }
  const int32_t tips[][2] = {{22023, 4803}, {23004, 4927}, {22032, 4928}, {22030, 4929}, {kUndoSelected, 4639}};
  for (const auto& tip : tips) SetToolTipWindow(&g_cable.tips, dialog, tip[0], tip[1], 0);
}

// The colours of a cable row: the field headers, the page cables (used) by what became
// of their number, the other cables of the fields.
struct CableRowLook {
  COLORREF back, ink;
};

bool UsedOnTheSameFieldsPages(const CableSetRow& row) {
  if (!AppendSourceIsTarget()) return false;
  for (const AppendPageCable& c : PageCables())
    if (c.field == row.field && c.number == row.number) return true;
  return false;
}

// `kind` is the list's: 0 the cable list, 1 the break list, 2 the number list, whose
// free rows (kind 0 rows) take the window colour.
CableRowLook CableRowColours(const CableSetRow& row, bool selected, int32_t kind, bool disabled) {
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  if (disabled) return {RGB(127, 127, 127), black};
  if (row.kind == 0 && kind == 0) return {RGB(192, 192, 192), RGB(255, 0, 0)};
  if (row.kind == kCableRowEmpty) return {RGB(192, 192, 192), RGB(255, 0, 0)};
  if (row.kind == 0) return selected ? CableRowLook{RGB(0, 0, 127), white} : CableRowLook{GetSysColor(COLOR_WINDOW), black};
  if (row.kind == 2) return selected ? CableRowLook{RGB(44, 52, 56), white} : CableRowLook{RGB(198, 204, 254), RGB(255, 0, 0)};
  if (row.page < 0) {
    if (selected) return {RGB(128, 0, 255), white};
    return {UsedOnTheSameFieldsPages(row) ? RGB(198, 255, 198) : RGB(222, 255, 222), black};
  }
  const int32_t flags = PageCables()[row.page].flags;
  const bool current = row.page == g_cable.current;
  if (selected) return {current && kind != 1 ? RGB(0, 0, 86) : RGB(0, 0, 127), white};
  if (flags & kCableFlagNoNumber) return {RGB(255, 232, 232), black};
  const int32_t confirmed = kCableFlagUsed | (kind == 1 ? kCableFlagBreakRequested : kCableFlagNumberRequested);
  if ((flags & confirmed) == confirmed) return {current ? RGB(192, 192, 192) : RGB(222, 222, 222), black};
  if (current) return {RGB(222, 228, 255), black};
  return {GetSysColor(COLOR_WINDOW), black};
}

// While a row is drawn its ends name the target's places as the append leaves them.
class TargetPlacesInForce {
 public:
  TargetPlacesInForce() : on_(AppendTargetPlaces().count > 0) {
    if (!on_) return;
    std::swap(Places().records, AppendTargetPlaces().records);
    count_ = Places().count;
    Places().count = AppendTargetPlaces().count;
  }
  ~TargetPlacesInForce() {
    if (!on_) return;
    std::swap(Places().records, AppendTargetPlaces().records);
    Places().count = count_;
  }
  TargetPlacesInForce(const TargetPlacesInForce&) = delete;
  TargetPlacesInForce& operator=(const TargetPlacesInForce&) = delete;

 private:
  bool on_;
  int32_t count_ = 0;
};

// The designations of a row's two ends, swapped when the place filter shows the cables
// at its place and the second end is the one there.
std::pair<std::string, std::string> CableEndTexts(const CableSetRow& row) {
  static const CableRecord none{};
  const CableRecord& record = row.page >= 0 ? PageCables()[row.page].record : none;
  const CableSetFilter& f = AppendCableFilter();
  const CableIndexEntry& e = row.entry;
  const int32_t current = FieldUnit().currentField;
  const TargetPlacesInForce places;
  if (f.placeMode == 1 && e.place2 == f.place2 && e.place1 != f.place2)
    return {CableEndSignText(record, current, e.place2, e.rail2, 1),
            CableEndSignTextReversed(record, current, e.place1, e.rail1, 1)};
  return {CableEndSignText(record, current, e.place1, e.rail1, 0),
          CableEndSignTextReversed(record, current, e.place2, e.rail2, 0)};
}

// The header row's text: the table's when it takes the field's name and number in this
// order, else the module's own.
std::string FieldHeaderText(int32_t field) {
  const char* fallback = "  --->  A(z) =%s [%i.] mezőhöz rendelt kábelek adatai következnek!!!...."_cp.c_str();
  std::string format = circuit::CableSharedText(253, fallback);
  std::string conversions;
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (format[i + 1] != '%') conversions += format[i + 1];
    ++i;
  }
  if (conversions != "si" || format.back() == '%') format = fallback;
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), CableFieldName(field).c_str(), field);
  return text;
}

const char* CableStateText(int32_t state) {
  static const std::string texts[4] = {"Meglévő......."_cp.c_str(), "Felhasznált......."_cp.c_str(),
                                       "Bontandó........"_cp.c_str(), "Cserélendő........"_cp.c_str()};
  return state >= 1 && state <= 4 ? texts[state - 1].c_str() : "";
}

// The cable row, its cells in the order of the list's columns.
void CableSetRowDraw(const DRAWITEMSTRUCT* item) {
  ListControlDesc& list = CableListRecord();
  const CableSetRow* row = RowOf(g_cable.rows, item->itemData);
  if (!row) {
    COLORREF ink = 0;
    TargetRowBegin(item, &list, GetSysColor(COLOR_WINDOW), &ink);
    return;
  }
  ListColumnWidthsGet(item, &list);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const CableRowLook look = CableRowColours(*row, selected, 0, (item->itemState & ODS_DISABLED) != 0);
  HBRUSH brush = CreateSolidBrush(look.back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  const COLORREF ink = look.ink;
  const std::vector<RECT> cells = TargetRowCells(item, &list);
  const COLORREF changed = selected ? ink : RGB(128, 0, 0);
  if (row->kind == 0) {
    TargetRowText(item->hDC, circuit::CableSharedText(251, "Az adatok nincsenek betöltve!!! (ESC!!!)...."_cp.c_str()),
                  item->rcItem, ink);
    return;
  }
  if (row->kind == kCableRowEmpty) {
    TargetRowText(item->hDC, circuit::CableSharedText(142, "Nincsenek lista elemek!....."), item->rcItem, ink);
    return;
  }
  if (row->kind == 2) {
    TargetRowText(item->hDC, FieldHeaderText(row->field), item->rcItem, ink);
    return;
  }
  const auto [first, second] = CableEndTexts(*row);
  TargetRowCell(item, cells, 6, first, ink);
  TargetRowCell(item, cells, 7, second, ink);
  if (row->page < 0) {
    TargetRowCell(item, cells, 0, CableNumberText(row->field, row->number), ink);
    TargetRowCell(item, cells, 8, CableBreakText(row->breakNumber, true), ink);
    return;
  }
  const AppendPageCable& c = PageCables()[row->page];
  const bool fieldChanged = c.targetField != c.field, numberChanged = c.targetNumber != c.number;
  const bool breakChanged = c.targetBreak != c.breakNumber;
  if (c.flags & kCableFlagNoNumber) TargetRowCell(item, cells, 0, "???", changed);
  else
    TargetRowCell(item, cells, 0,
                  CableNumberText(row->field, row->number) + (c.flags & kCableFlagNumberRequested ? "<-" : ""), ink);
  TargetRowCell(item, cells, 1, FieldText(c.field) + (c.flags & kCableFlagFieldRequested ? "->" : ""),
                fieldChanged ? changed : ink);
  TargetRowCell(item, cells, 2,
                CableNumberText(c.field, c.number) + (c.flags & kCableFlagNumberRequested ? "->" : "") +
                    (c.flags & kCableFlagNumberChanged ? "!!!" : ""),
                numberChanged ? changed : ink);
  TargetRowCell(item, cells, 3,
                CableBreakText(c.breakNumber, c.breakMark != 0) + (c.flags & kCableFlagBreakRequested ? "->" : "") +
                    (c.flags & kCableFlagBreakChanged ? "!!!" : ""),
                breakChanged ? changed : ink);
  TargetRowCell(item, cells, 4, c.fixed ? "R" : "", numberChanged ? changed : ink);
  const CableRecord& record = c.record;
  TargetRowCell(item, cells, 5, Bounded(record.fieldText, 5), c.flags & kCableFlagRenumbered ? changed : ink);
  TargetRowCell(item, cells, 8, CableBreakText(c.targetBreak, c.breakMark != 0) + (c.requestedBreak ? "<-" : ""),
                breakChanged || (c.flags & kCableFlagBreakCleared) ? changed : ink);
  // The manufacturer: a type of another project's own database cannot come along as it is.
  ManufacturerReference reference{};
  static_assert(sizeof reference == sizeof record.catalogueManufacturer + sizeof record.catalogueBlock + 1);
  std::memcpy(&reference, record.catalogueManufacturer, sizeof reference);
  char maker[96] = "";
  GetManufacturerNameText(reference, record.typeLevel2, maker, sizeof maker);
  const bool ownDatabase = PageAppend().otherProject && record.typeLevel2 > 0 && reference.Name[0] == 0;
  TargetRowCell(item, cells, 9, maker, ownDatabase && !selected ? RGB(255, 0, 0) : ink);
  TargetRowCell(item, cells, 10, Bounded(record.groupName, sizeof record.groupName), ink);
  TargetRowCell(item, cells, 11, Bounded(record.typeName, sizeof record.typeName), ink);
  TargetRowCell(item, cells, 12, Bounded(record.name, sizeof record.name), ink);
  TargetRowCell(item, cells, 13, CableStateText(record.zero78), ink);
  char text[48];
  const bool measured = (record.lengthSource & 1) != 0;
  std::snprintf(text, sizeof text, "%8.2f m%s", measured ? record.measuredLength : record.length, measured ? "*" : "");
  TargetRowCell(item, cells, 14, text, ink);
  std::snprintf(text, sizeof text, "%i.%s", record.spareCores, "ér......."_cp.c_str());
  TargetRowCell(item, cells, 15, text, ink);
}

void RowSelected(HWND dialog, const NMLISTVIEW* change) {
  if (!(change->uNewState & LVIS_SELECTED)) return;
  if (change->iItem < 0 || change->iItem >= static_cast<int32_t>(g_cable.rows.size())) {
    MessageBeep(0);
    return;
  }
  const CableSetRow& row = g_cable.rows[change->iItem];
  g_cable.current = row.page;
  if (row.page >= 0) {
    g_cable.rememberedField = PageCables()[row.page].field;
    g_cable.rememberedNumber = PageCables()[row.page].number;
  }
  PanelShow(dialog);
}

bool CurrentIsPage() { return g_cable.current >= 0 && g_cable.current < static_cast<int32_t>(PageCables().size()); }

// Opens one of the dialogs of the buttons, never two at once, its button pressed.
void Guarded(HWND dialog, int32_t button, void (*open)(HWND)) {
  if (g_cable.busy) return;
  g_cable.busy = true;
  SendDlgItemMessageA(dialog, button, BM_SETSTATE, TRUE, 0);
  open(dialog);
  SendDlgItemMessageA(dialog, button, BM_SETSTATE, FALSE, 0);
  g_cable.busy = false;
  Refill(dialog);
}

void ChooseFilterField(HWND dialog) {
  const int32_t field = FieldSelectDlg(dialog, 0, 0, AppendCableFilter().chosenField);
  if (field < 1) return;
  AppendCableFilter().chosenField = field;
  AppendCableFilter().fieldMode = 2;
  FilterShow(dialog);
}

void MoveToField(HWND dialog) {
  if (!CableSelectionCheck() || !CurrentIsPage()) return;
  const int32_t field = FieldSelectDlg(dialog, 0, 0, PageCables()[g_cable.current].targetField);
  if (field >= 1 && field != PageCables()[g_cable.current].targetField)
    MoveCablesToField(dialog, SelectedPages(), field);
}

void NumberStep(HWND dialog, int32_t direction) {
  int32_t number = 0;
  if (!CurrentIsPage() || !FindFreeCableNumber(g_cable.current, direction, &number)) {
    MessageBeep(0);
    return;
  }
  PageCables()[g_cable.current].requestedNumber = number;
  CableWorkListRebuild(dialog);
  Refill(dialog);
}

void CableMenu(HWND dialog) {
  const std::vector<int32_t> pages = SelectedPages();
  bool field = false, number = false, breakSet = false, any = false;
  for (int32_t k : pages) {
    field |= PageCables()[k].requestedField != 0;
    number |= PageCables()[k].requestedNumber != 0;
    breakSet |= PageCables()[k].requestedBreak != 0;
  }
  for (const AppendPageCable& c : PageCables()) any |= c.requestedField || c.requestedNumber || c.requestedBreak;
  const bool page = !pages.empty() && CurrentIsPage();
  struct Item {
    int32_t id, text;
    const char* fallback;
    bool on;
  } items[] = {
      {kMoveField, 4927, "Kábel-(ek) áthelyezése másik mezőbe.......\t  /Insert", !pages.empty()},
      {kNumberDialog, 4928, "Új kábel sorszám megadása.......", page && !CableNumbersFixed()},
      {kBreakDialog, 4929, "Új kábel törés megadása.......", page && !CableBreaksFixed()},
      {0, 0, nullptr, false},
      {kUndoField, 4930, "Kábel-(ek) mező áthelyezés visszavonása.......", field},
      {kUndoNumber, 4931, "Kábel-(ek) sorszám változás visszavonása.......", number},
      {kUndoBreak, 4932, "Kábel-(ek) törés változás visszavonása......", breakSet},
      {kUndoSelected, 4933, "Kijelölt kábel-(ek) minden változás visszavonása......\t  /Delete",
       field || number || breakSet},
      {0, 0, nullptr, false},
      {kUndoAll, 4934, "Minden kábel minden változás visszavonása......", any},
  };
  HMENU menu = CreatePopupMenu();
  for (const Item& item : items) {
    if (!item.id) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    char text[128] = "";
    if (!ModuleResourceInstance() || LoadStringA(ModuleResourceInstance(), item.text, text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8(item.fallback).c_str());
    AppendMenuA(menu, MF_STRING | (item.on ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(item.id), text);
  }
  POINT at{};
  GetCursorPos(&at);
  const int32_t command =
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (command) PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// By column: the number (first and third), the field (second), the break (fourth and
// ninth); the others do nothing. The break's own column leaves the check of the cable
// to the break command.
void DoubleClick(HWND dialog, const NMITEMACTIVATE* click) {
  int32_t command = 0;
  bool needsPage = true;
  switch (click->iSubItem) {
    case 0:
    case 2: command = kNumberDialog; break;
    case 1: command = kMoveField; break;
    case 3: command = kBreakDialog; break;
    case 8:
      command = kBreakDialog;
      needsPage = false;
      break;
    default: return;
  }
  if (needsPage && !CurrentIsPage()) {
    MessageBeep(0);
    return;
  }
  PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void CableNotify(HWND dialog, const NMHDR* n) {
  if (n->idFrom == static_cast<UINT_PTR>(kCableList)) {
    switch (n->code) {
      case LVN_ITEMCHANGED: RowSelected(dialog, reinterpret_cast<const NMLISTVIEW*>(n)); return;
      case NM_DBLCLK: DoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)); return;
      case NM_RCLICK: CableMenu(dialog); return;
      case LVN_KEYDOWN: {
        const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
        if (key->wVKey == VK_DELETE) PostMessageA(dialog, WM_COMMAND, kUndoSelected, 0);
        if (key->wVKey == VK_INSERT) PostMessageA(dialog, WM_COMMAND, kMoveField, 0);
        return;
      }
    }
    return;
  }
  if ((n->idFrom != kPlaceList1 && n->idFrom != kPlaceList2) || n->code != LVN_ITEMCHANGED) return;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
  if (!(change->uNewState & LVIS_SELECTED)) return;
  if (change->iItem < 0 || change->iItem >= AppendTargetPlaces().count) {
    MessageBeep(0);
    return;
  }
  int32_t& place = n->idFrom == kPlaceList1 ? AppendCableFilter().place1 : AppendCableFilter().place2;
  if (place == change->iItem + 1) return;
  place = change->iItem + 1;
  Refill(dialog);
}

bool CableCommand(HWND dialog, int32_t id, int32_t code) {
  CableSetFilter& f = AppendCableFilter();
  switch (id) {
    case IDOK:
      if (Changed())
        EndDialog(dialog, 1);
      else
        MessageBeep(0);
      return true;
    case IDCANCEL:
      for (size_t k = 0; k < PageCables().size() && k < g_cable.backup.size(); ++k) {
        PageCables()[k].requestedField = g_cable.backup[k].field;
        PageCables()[k].requestedNumber = g_cable.backup[k].number;
        PageCables()[k].requestedBreak = g_cable.backup[k].breakNumber;
      }
      CableWorkListRebuild(dialog);
      EndDialog(dialog, 0);
      return true;
    case kUndoAll: CableTargetsClearAll(dialog); break;
    case kUndoField: CableTargetsClearSelected(dialog, SelectedPages(), 1); break;
    case kUndoNumber: CableTargetsClearSelected(dialog, SelectedPages(), 2); break;
    case kUndoBreak: CableTargetsClearSelected(dialog, SelectedPages(), 4); break;
    case kUndoSelected: CableTargetsClearSelected(dialog, SelectedPages(), 7); break;
    case kNumberUp: NumberStep(dialog, 1); return true;
    case kNumberDown: NumberStep(dialog, -1); return true;
    case kBreakCombo: {
      if (code != CBN_SELCHANGE) return true;
      if (!CurrentIsPage() || CableBreaksFixed()) {
        MessageBeep(0);
        return true;
      }
      const int32_t index = static_cast<int32_t>(SendDlgItemMessageA(dialog, kBreakCombo, CB_GETCURSEL, 0, 0));
      SetCableTargetBreak(dialog, g_cable.current, index, false);
      break;
    }
    case kChooseField: Guarded(dialog, kChooseField, ChooseFilterField); return true;
    case kBreakDialog:
      if (!CurrentIsPage() || CableBreaksFixed())
        MessageBeep(0);
      else
        Guarded(dialog, kBreakDialog, ShowCableBreakBox);
      return true;
    case kNumberDialog:
      if (!CurrentIsPage() || CableNumbersFixed())
        MessageBeep(0);
      else
        Guarded(dialog, kNumberDialog, ShowCableNumberBox);
      return true;
    case kMoveField: Guarded(dialog, kMoveField, MoveToField); return true;
    case 32104:
    case 32105:
    case 32106:
      f.placeMode = id - 32104;
      FilterShow(dialog);
      break;
    case 32109:
    case 32110:
    case 32111:
      f.fieldMode = id - 32109;
      FilterShow(dialog);
      break;
    case 32107:
      Toggle(f.inside, f.outside);
      FilterShow(dialog);
      break;
    case 32108:
      Toggle(f.outside, f.inside);
      FilterShow(dialog);
      break;
    case 32112:
      Toggle(f.existing, f.pages);
      FilterShow(dialog);
      break;
    case 32113:
      Toggle(f.pages, f.existing);
      FilterShow(dialog);
      break;
    case kHelp:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kCableTopic));
      return true;
    default: return false;
  }
  Refill(dialog);
  return true;
}

// The number dialog's rows: the numbers of the cable's field that page cables hold, the
// existing cables' and the free ones, by number.
void NumberRowsFill(HWND dialog) {
  const AppendPageCable& c = PageCables()[g_cable.current];
  std::vector<CableSetRow> held(kAppendCableNumbers + 1);
  for (CableSetRow& row : held) row.kind = 0;
  for (const CableSetRow& row : CableSetRows())
    if (row.kind == 1 && row.field == c.targetField && row.number >= 1 && row.number <= kAppendCableNumbers)
      held[row.number] = row;
  g_cable.smallRows.clear();
  int32_t selected = -1;
  for (int32_t n = 1; n <= kAppendCableNumbers; ++n) {
    CableSetRow row = held[n];
    if (row.kind == 0) {
      if (!g_cable.showFree) continue;
      row.field = c.targetField;
      row.number = n;
    } else if (row.page < 0 && !g_cable.showExisting) {
      continue;
    }
    if (selected < 0 && (row.kind == 0 || row.page == g_cable.current))
      selected = static_cast<int32_t>(g_cable.smallRows.size());
    g_cable.smallRows.push_back(row);
  }
  ListCtrlRowsReset(g_cable.smallList, &NumberListRecord(), static_cast<int32_t>(g_cable.smallRows.size()), selected);
  ListCtrlSelectionShow(g_cable.smallList, &NumberListRecord());
  CheckDlgButton(dialog, 22052, g_cable.showExisting ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 22053, g_cable.showFree ? BST_CHECKED : BST_UNCHECKED);
}

int32_t SmallSelected() {
  const int32_t row = g_cable.smallList ? ListView_GetNextItem(g_cable.smallList, -1, LVNI_SELECTED) : -1;
  return row >= 0 && row < static_cast<int32_t>(g_cable.smallRows.size()) ? row : -1;
}

void SmallRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, bool breaks) {
  const CableSetRow* row = RowOf(g_cable.smallRows, item->itemData);
  const bool free = row && row->kind == 0;
  if (!row) {
    COLORREF none = 0;
    TargetRowBegin(item, record, GetSysColor(COLOR_WINDOW), &none);
    return;
  }
  ListColumnWidthsGet(item, record);
  const CableRowLook look = CableRowColours(*row, (item->itemState & ODS_SELECTED) != 0, breaks ? 1 : 2,
                                            (item->itemState & ODS_DISABLED) != 0);
  HBRUSH brush = CreateSolidBrush(look.back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  const COLORREF ink = look.ink;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  size_t column = 0;
  if (breaks) TargetRowCell(item, cells, column++, CableBreakText(static_cast<int32_t>(item->itemData) + 1, true), ink);
  if (breaks && free) return;
  TargetRowCell(item, cells, column++, CableNumberText(row->field, row->number), ink);
  if (free) return;
  if (row->page >= 0) {
    const CableRecord& record0 = PageCables()[row->page].record;
    TargetRowCell(item, cells, column, Bounded(reinterpret_cast<const char*>(&record0) + 131, 5), ink);
  }
  ++column;
  const auto [first, second] = CableEndTexts(*row);
  TargetRowCell(item, cells, column++, first, ink);
  TargetRowCell(item, cells, column++, second, ink);
  if (!breaks) TargetRowCell(item, cells, column, CableBreakText(row->breakNumber, true), ink);
}

void SmallSelectionCheck(HWND dialog, bool breaks) {
  const int32_t r = SmallSelected();
  if (r < 0) {
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    return;
  }
  const CableSetRow& row = g_cable.smallRows[r];
  bool ok = row.kind == 0 || row.page >= 0;
  if (breaks && row.kind == 1) ok = row.page >= 0;
  if (breaks && r == 62) ok = true;
  EnableWindow(GetDlgItem(dialog, IDOK), ok);
}

// The break dialog's 63 rows: each letter with the cable between the same ends that
// holds it, then no letter.
void BreakRowsFill(HWND dialog) {
  const AppendPageCable& c = PageCables()[g_cable.current];
  g_cable.smallRows.assign(63, CableSetRow{});
  int32_t selected = -1;
  for (int32_t i = 0; i < 62; ++i) {
    CableSetRow holder = CableBreakHolder(g_cable.current, i);
    if (holder.kind == 0) {
      holder.number = 0;
      if (selected < 0) selected = i;
    }
    g_cable.smallRows[i] = holder;
  }
  g_cable.smallRows[62].kind = 0;
  if (selected < 0) selected = 62;
  ListCtrlRowsReset(g_cable.smallList, &BreakListRecord(), 63, selected);
  ListCtrlSelectionShow(g_cable.smallList, &BreakListRecord());
  SetDlgItemTextA(dialog, 22024, CableBreakText(c.breakNumber, c.breakMark != 0).c_str());
  const bool differs = c.targetBreak != c.breakNumber;
  SetDlgItemTextA(dialog, 22025, differs ? CableBreakText(c.targetBreak, c.breakMark != 0).c_str() : "");
  SetDlgItemTextA(dialog, 22028, !differs ? "" : c.requestedBreak ? "->" : "(->)");
}

// The number dialog (breaks false) and the break dialog share their procedure.
bool g_breaks = false;

ListControlDesc& SmallRecord() { return g_breaks ? BreakListRecord() : NumberListRecord(); }

void SmallOk(HWND dialog) {
  const int32_t r = SmallSelected();
  if (r < 0 || !IsWindowEnabled(GetDlgItem(dialog, IDOK))) {
    MessageBeep(0);
    return;
  }
  const int32_t stay = g_breaks ? SetCableTargetBreak(dialog, g_cable.current, r, true)
                                : CableTargetNumberSet(dialog, g_cable.current, g_cable.smallRows[r]);
  if (stay == 0) EndDialog(dialog, 1);
}

bool SmallCommand(HWND dialog, int32_t id) {
  switch (id) {
    case IDOK: SmallOk(dialog); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case 22052:
    case 22053:
      if (g_breaks) return false;
      (id == 22052 ? g_cable.showExisting : g_cable.showFree) ^= true;
      NumberRowsFill(dialog);
      return true;
    case kHelp:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT,
                static_cast<DWORD_PTR>(g_breaks ? kBreakTopic : kNumberTopic));
      return true;
  }
  return false;
}

INT_PTR CALLBACK CableSmallDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_cable.smallList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &SmallRecord(), kUserList);
      if (g_breaks)
        BreakRowsFill(dialog);
      else
        NumberRowsFill(dialog);
      SmallSelectionCheck(dialog, g_breaks);
      return TRUE;
    case WM_DRAWITEM:
      CableWorkRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &SmallRecord(), g_breaks ? 1 : 2);
      return TRUE;
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lParam)->code == LVN_ITEMCHANGED) SmallSelectionCheck(dialog, g_breaks);
      return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_cable.smallList, &SmallRecord(), kUserList); return FALSE;
    case WM_COMMAND: return SmallCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
  }
  return FALSE;
}

void SmallDialogRun(HWND owner, bool breaks, const char* templateName) {
  if (!CurrentIsPage()) return;
  g_breaks = breaks;
  DialogBoxParamA(ModuleResourceInstance(), templateName, owner, CableSmallDlgProc, 0);
  g_cable.smallRows.clear();
}

}  // namespace

void CableWorkRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, int32_t kind) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  if (kind == 0)
    CableSetRowDraw(item);
  else
    SmallRowDraw(item, record, kind == 1);
}

int32_t CableSelectionCheck() {
  if (!SelectedPages().empty()) return 1;
  MessageBeep(0);
  return 0;
}

INT_PTR CALLBACK CableCopySetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_cable.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_HELP: return CableCommand(dialog, kHelp, 0) ? TRUE : FALSE;
    case WM_SYSCOMMAND: {
      if ((wParam & 0xFFF0) != kDefaultSize && wParam != kDefaultSize) return FALSE;
      const RECT& d = g_cable.designed;
      MoveWindow(dialog, d.left, d.top, d.right - d.left, d.bottom - d.top, TRUE);
      ListCtrlColumnWidthsSet(g_cable.list, g_cable.defaultWidths, CableListRecord().columnCount);
      CableCopySetLayout(dialog);
      return TRUE;
    }
    case WM_DRAWITEM:
      CableWorkRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &CableListRecord(), 0);
      return TRUE;
    case WM_NOTIFY: CableNotify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_MOVE: GeometryKeep(dialog, false); return FALSE;
    case WM_SIZE:
      GeometryKeep(dialog, true);
      CableCopySetLayout(dialog);
      return FALSE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_cable.list, &CableListRecord(), kUserList);
      g_layout = CableLayout{};
      return FALSE;
    case WM_COMMAND: return CableCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
  }
  return FALSE;
}

void ShowCableCopySetBox(HWND owner) {
  if (!AppendCableFilter().chosenField) AppendCableFilter().chosenField = FieldUnit().currentField;
  DialogBoxParamA(ModuleResourceInstance(), "CableCopySetBox", owner, CableCopySetDlgProc, 0);
}

void ShowCableNumberBox(HWND owner) { SmallDialogRun(owner, false, "KabelSorSzamBox"); }

void ShowCableBreakBox(HWND owner) { SmallDialogRun(owner, true, "SetNewCableToBreakInDlgBox"); }
