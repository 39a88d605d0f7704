// The cable ways dialog: the place pairs of the plan, the cables of the current pair and
// its paths, with a preview of the channel network and the current path in it; the
// compartment selector it shares with the compartments dialog.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablelists/cable_ways.h"
#include "cable_assignment_dialogs.h"
#include "drawing_settings.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/example_windows.h"
#include "numeric_fields.h"
#include "output_targets.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists::cableways {

namespace {

enum Control : int32_t {
  kPairList = 1652, kCableList = 1651, kPathList = 1819, kPairHeader = 1665, kPathHeader = 1666, kPreview = 1670,
  kAssignSelected = 1614, kAssignAll = 2061,
};
constexpr int32_t kHelpTopic = 210, kRestoreDefaults = 1006, kPairHeaderText = 436;
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

ListControlDesc& PairLayout() {
  static const int32_t widths[9] = {0, 50, 90, 110, 44, 44, 50, 90, 110};
  static ListControlDesc layout = ListCtrlRecordMake("SetChanelPlaceWays", 9, 22260, kPairList, widths);
  return layout;
}
ListControlDesc& CableLayout() {
  static ListControlDesc layout = CableRowLayoutMake("SetKabelWays", kCableList);
  return layout;
}
ListControlDesc& PathLayout() {
  static const int32_t widths[5] = {0, 40, 70, 60, 44};
  static ListControlDesc layout = ListCtrlRecordMake("SetChanelWays", 5, 22270, kPathList, widths);
  return layout;
}

struct WaysDialog : AssignmentDialogState {
  HWND dialog = nullptr;
  HWND pairs = nullptr, cables = nullptr, paths = nullptr;
  bool defaultsTaken = false;
  int32_t defaults[3][LIST_CONTROL_MAX_COLUMNS] = {};
  int32_t field = 0;
};
WaysDialog& D() {
  static WaysDialog d;
  return d;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void CellText(HDC dc, RECT cell, const std::string& text, UINT align) {
  char buffer[260];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  cell.left += 2, cell.right -= 2;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                 align | DT_VCENTER | DT_SINGLELINE);
}

// The colours of a place-pair or path row.
void RowColours(const DRAWITEMSTRUCT* item, HWND list, bool beyond, COLORREF* back, COLORREF* text) {
  if (item->itemState & ODS_SELECTED) *back = 0x7F0000, *text = 0xFFFFFF;
  else if (item->itemState & ODS_FOCUS) *back = 0x7F7F7F, *text = 0;
  else if (beyond) *back = 0xC0C0C0, *text = 0x0000FF;
  else *back = IsWindowEnabled(list) ? GetSysColor(COLOR_WINDOW) : 0xC0C0C0, *text = 0;
}

bool RowBegin(const DRAWITEMSTRUCT* item, HWND list, bool beyond, RECT* cells, const ListControlDesc& layout) {
  COLORREF back, text;
  RowColours(item, list, beyond, &back, &text);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, text);
  if (beyond) {
    char caption[260] = "";
    ListView_GetItemText(list, item->itemID, 0, caption, sizeof caption);
    CellText(item->hDC, item->rcItem, caption, DT_LEFT);
    return false;
  }
  int32_t x = item->rcItem.left;
  for (int32_t c = 1; c < layout.columnCount; ++c) {
    cells[c] = {x, item->rcItem.top, x + layout.currentWidths[c], item->rcItem.bottom};
    x += layout.currentWidths[c];
  }
  return true;
}

void PathListFill(HWND dialog);

}  // namespace

void DrawPlacePairRow(const DRAWITEMSTRUCT* item) {
  WaysDialog& d = D();
  ListControlDesc& layout = PairLayout();
  ListColumnWidthsGet(item, &layout);
  const CableWaysData& w = CableWays();
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  const bool beyond = data == kPlaceholderItem || data < 0 || data >= static_cast<LPARAM>(w.pairEnds.size());
  RECT cells[9];
  if (!RowBegin(item, d.pairs, beyond, cells, layout)) return;
  const PairEndsRow& p = w.pairEnds[static_cast<size_t>(data)];
  char n[16] = " - ";
  if (static_cast<size_t>(data) < w.pairs.size())
    std::snprintf(n, sizeof n, "%i ", static_cast<int32_t>(w.pairs[static_cast<size_t>(data)].paths.size()));
  char cables[16];
  std::snprintf(cables, sizeof cables, "%i ", p.cables);
  CellText(item->hDC, cells[1], Bounded(p.fieldA, 18), DT_LEFT);
  CellText(item->hDC, cells[2], Bounded(p.placeA, 35), DT_LEFT);
  CellText(item->hDC, cells[3], Bounded(p.descriptionA, 33), DT_LEFT);
  CellText(item->hDC, cells[4], n, DT_CENTER);
  CellText(item->hDC, cells[5], cables, DT_CENTER);
  CellText(item->hDC, cells[6], Bounded(p.fieldB, 18), DT_LEFT);
  CellText(item->hDC, cells[7], Bounded(p.placeB, 35), DT_LEFT);
  CellText(item->hDC, cells[8], Bounded(p.descriptionB, 33), DT_LEFT);
}

// The number of cables of the current pair on path `index`.
int32_t CablesOnPath(int32_t index) {
  int32_t n = 0;
  for (int32_t k = 0; k < CableListCount(); ++k)
    if (CableRunsOnCurrentPair(k) && CableListRow(k).pathIndex == index) ++n;
  return n;
}

void DrawPathRow(const DRAWITEMSTRUCT* item) {
  WaysDialog& d = D();
  ListControlDesc& layout = PathLayout();
  ListColumnWidthsGet(item, &layout);
  const CableWaysData& w = CableWays();
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  const bool beyond = data == kPlaceholderItem || data < 0 || data >= CablePairPathCount();
  RECT cells[5];
  if (!RowBegin(item, d.paths, beyond, cells, layout)) return;
  const ChanelPath& p = w.pairs[static_cast<size_t>(w.currentPair)].paths[static_cast<size_t>(data)];
  char text[64];
  std::snprintf(text, sizeof text, "%i.", static_cast<int32_t>(data) + 1);
  CellText(item->hDC, cells[1], text, DT_LEFT);
  FormatNumberSafe(text, "%.2f", p.Length);
  CellText(item->hDC, cells[2], std::string(text) + "[m]", DT_RIGHT);
  FormatNumberSafe(text, "%.1f", p.DirectionChange);
  CellText(item->hDC, cells[3], std::string(text) + "\xB0", DT_RIGHT);
  const int32_t cables = CableListCount() > 0 ? CablesOnPath(static_cast<int32_t>(data)) : 0;
  if (cables > 0) std::snprintf(text, sizeof text, "%i", cables);
  else std::snprintf(text, sizeof text, "-");
  CellText(item->hDC, cells[4], text, DT_CENTER);
}

void ShowPlacePairHeader(HWND dialog) {
  const CableWaysData& w = CableWays();
  char format[256] = "";
  if (LoadStringA(ModuleResourceInstance(), kPairHeaderText, format, sizeof format) <= 0)
    std::snprintf(format, sizeof format, "%s", "%s - %s");
  std::string a = "-", b = "-";
  if (!w.pairEnds.empty() && w.currentPair >= 0 && w.currentPair < static_cast<int32_t>(w.pairEnds.size())) {
    const PairEndsRow& p = w.pairEnds[static_cast<size_t>(w.currentPair)];
    a = Bounded(p.fieldA, 18) + Bounded(p.placeA, 35);
    b = Bounded(p.fieldB, 18) + Bounded(p.placeB, 35);
  }
  char text[512];
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
  SetDlgItemTextA(dialog, kPairHeader, text);
}

void ShowPathHeader(HWND dialog) {
  const CableWaysData& w = CableWays();
  char n[16] = "-", length[64] = "-", turns[64] = "-";
  if (const ChanelPath* p = w.pairEnds.empty() ? nullptr : CurrentPath()) {
    std::snprintf(n, sizeof n, "%i", w.pairs[static_cast<size_t>(w.currentPair)].current + 1);
    FormatNumberSafe(length, "%.2f", p->Length);
    FormatNumberSafe(turns, "%.0f", p->DirectionChange);
  }
  char text[256];
  std::snprintf(text, sizeof text, Texts().pathHeader, n, length, turns);
  SetDlgItemTextA(dialog, kPathHeader, text);
}

namespace {

// The preview's view: the extent of the preview drawing (at least -200..200) widened by
// 100 units on every side, also the base state's view.
void PreviewViewFit(BoxExampleRedrawProc) {
  double min[2] = {-200, -200}, max[2] = {200, 200};
  RajzHatarKeres(min, max, nullptr, 0);
  BoxExampleState& b = BoxExample();
  b.view[0] = min[0] - 100, b.view[1] = min[1] - 100, b.view[2] = max[0] + 100, b.view[3] = max[1] + 100;
  if (BaseState* base = ModuleBaseState()) std::memcpy(base->ViewRect, b.view, sizeof b.view);
}

bool OnCurrentPath(int32_t segment) {
  const ChanelPath* p = CurrentPath();
  return p && std::find(p->SegmentRows.begin(), p->SegmentRows.end(), segment) != p->SegmentRows.end();
}

// The field and place texts of a segment that starts at a place: the current pair's end
// first (then it is an end of the pair), else the first pair that names the place.
bool PlaceLabel(int32_t placeIndex, std::string* field, std::string* place) {
  const CableWaysData& w = CableWays();
  *field = *place = "";
  if (!w.pairEnds.empty() && w.currentPair >= 0 && w.currentPair < static_cast<int32_t>(w.pairEnds.size())) {
    const PairEndsRow& c = w.pairEnds[static_cast<size_t>(w.currentPair)];
    if (c.placeIndexA == placeIndex) return *field = Bounded(c.fieldA, 18), *place = Bounded(c.placeA, 35), true;
    if (c.placeIndexB == placeIndex) return *field = Bounded(c.fieldB, 18), *place = Bounded(c.placeB, 35), true;
  }
  for (const PairEndsRow& p : w.pairEnds) {
    if (p.placeIndexA == placeIndex) return *field = Bounded(p.fieldA, 18), *place = Bounded(p.placeA, 35), false;
    if (p.placeIndexB == placeIndex) return *field = Bounded(p.fieldB, 18), *place = Bounded(p.placeB, 35), false;
  }
  return false;
}

}  // namespace

// The network drawn into the paste buffer, which is the current record buffer while the
// dialog is open: each segment with its end ticks and number, the current path's
// segments highlighted, the places labelled; the preview window repaints it.
void DrawPathPreview() {
  // The sort-layer reset alone leaves the buffer's records: the last preview goes first.
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  const CableWaysData& w = CableWays();
  for (size_t i = 0; i < w.segments.size(); ++i) {
    const ChanelSegment& s = w.segments[i];
    const int32_t index = static_cast<int32_t>(i);
    DrawSegmentWithTicks(s, OnCurrentPath(index) ? 1 : 0, false);
    DrawSegmentNumber(s, index, false);
    if (s.Kind & 0x10) {
      std::string field, place;
      const bool pairEnd = PlaceLabel(s.PlaceIndex, &field, &place);
      DrawSegmentPlaceLabel(s, pairEnd ? 1 : 0, field.c_str(), place.c_str(), false);
    }
  }
  PreviewViewFit(nullptr);
  BoxExampleRepaint(0);
}

void FillCablesOfCurrentPair(HWND dialog) {
  WaysDialog& d = D();
  CableWaysData& w = CableWays();
  w.currentCable = -1;
  ListControlDesc& layout = CableLayout();
  SendMessageA(d.cables, LVM_DELETEALLITEMS, 0, 0);
  int32_t rows = 0;
  for (int32_t k = 0; k < CableListCount(); ++k)
    if (CableRunsOnCurrentPair(k)) {
      ListCtrlRowAppend(d.cables, &layout, k);
      ++rows;
    }
  layout.rowCount = rows;
  if (rows > 0) {
    EnableWindow(d.cables, TRUE);
    ListCtrlSelectRow(d.cables, &layout, 0, 1);
  } else {
    SendMessageA(d.paths, LVM_DELETEALLITEMS, 0, 0);
  }
  ListCtrlSelectionShow(d.cables, &layout);
  UpdateAssignmentCommands(dialog, true);
}

void PlacePairSelected(HWND dialog, intptr_t item) {
  CableWaysData& w = CableWays();
  if (item < 0 || item >= static_cast<intptr_t>(w.pairEnds.size())) {
    MessageBeep(0);
    return;
  }
  w.currentPair = static_cast<int32_t>(item);
  ShowPlacePairHeader(dialog);
  FillCablesOfCurrentPair(dialog);
  if (CableListCount() == 0 || CableWays().currentCable < 0) {
    PathListFill(dialog);
    ShowPathHeader(dialog);
    DrawPathPreview();
  }
}

namespace {

void PathListFill(HWND dialog) {
  WaysDialog& d = D();
  CableWaysData& w = CableWays();
  ListControlDesc& layout = PathLayout();
  SendMessageA(d.paths, LVM_DELETEALLITEMS, 0, 0);
  const int32_t count = CablePairPathCount();
  for (int32_t j = 0; j < count; ++j) ListCtrlRowAppend(d.paths, &layout, j);
  layout.rowCount = count;
  int32_t selected = -1;
  if (count > 0) {
    PlacePair& pair = w.pairs[static_cast<size_t>(w.currentPair)];
    if (w.currentCable >= 0) pair.current = CableListRow(w.currentCable).pathIndex;
    if (pair.current >= count) pair.current = 0;
    selected = pair.current;
    EnableWindow(d.paths, TRUE);
    ListCtrlSelectRow(d.paths, &layout, selected, 1);
  }
  ListCtrlSelectionShow(d.paths, &layout);
  (void)dialog;
}

}  // namespace

void CableWaysCableSelected(HWND dialog, intptr_t item) {
  CableWaysData& w = CableWays();
  if (item < 0 || item >= CableListCount()) {
    MessageBeep(0);
    return;
  }
  w.currentCable = static_cast<int32_t>(item);
  PathListFill(dialog);
  ShowPathHeader(dialog);
  DrawPathPreview();
  UpdateAssignmentCommands(dialog, true);
}

void PathSelected(HWND dialog, intptr_t item) {
  CableWaysData& w = CableWays();
  if (item < 0 || item >= CablePairPathCount()) {
    MessageBeep(0);
    return;
  }
  w.pairs[static_cast<size_t>(w.currentPair)].current = static_cast<int32_t>(item);
  ShowPathHeader(dialog);
  DrawPathPreview();
  UpdateAssignmentCommands(dialog, true);
}

void CableWaysRowClick(HWND dialog, POINT cursor) {
  if (!FieldWritable()) return;
  const int32_t c = CableRowColumnAt(D().cables, CableLayout(), cursor);
  if (c == 0) return;
  if (c <= 12) AssignSelectedCablesToPath(dialog);
  else if (c == 13) SetCompartmentOfSelected(dialog, true, CompartmentSetting());
  else ToggleRouteMarkOfCurrent(dialog);
}

namespace {

void FirstLoad(HWND dialog) {
  WaysDialog& d = D();
  // Cleared first: the list's refill below draws its rows again, which must not load twice.
  d.firstDraw = false;
  WaitCursorBegin();
  ReadKabFile(PlanFilePath("KabelList", "Kab").c_str());
  SnapshotAssignments();
  ReadChannelPlacesReport();
  ReadChannelPartsReport();
  CountCablesPerPlacePair();
  CableWays().currentPair = 0;
  ListControlDesc& layout = PairLayout();
  const int32_t pairs = static_cast<int32_t>(CableWays().pairEnds.size());
  ListCtrlRowsReset(d.pairs, &layout, pairs, pairs > 0 ? 0 : -1);
  if (pairs > 0) PlacePairSelected(dialog, 0);
  WaitCursorEnd();
}

void RoutesAndPartsWriteBack() {
  CableWaysRoutesWriteBack();
  RewriteChannelPartsReport();
}

void Command(HWND dialog, int32_t id) {
  WaysDialog& d = D();
  if (id == kAssignSelected) return AssignSelectedCablesToPath(dialog);
  if (id == kAssignAll) return AssignAllCablesToPath(dialog);
  AssignmentDialogCommand(dialog, d, id, true, d.cables, RoutesAndPartsWriteBack, kHelpTopic);
}

void Init(HWND dialog) {
  WaysDialog& d = D();
  d.dialog = dialog;
  ListControlDesc* layouts[3] = {&PairLayout(), &CableLayout(), &PathLayout()};
  if (!d.defaultsTaken) {
    for (int k = 0; k < 3; ++k) std::memcpy(d.defaults[k], layouts[k]->currentWidths, sizeof d.defaults[k]);
    d.defaultsTaken = true;
  }
  AssignmentDialogOpen(dialog, d, CableWaysSettingsGet().ways);
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  BoxExampleWindowCreate(dialog, kPreview, nullptr, PreviewViewFit);
  d.pairs = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), layouts[0], kUserListIni);
  d.cables = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), layouts[1], kUserListIni);
  d.paths = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), layouts[2], kUserListIni);
  ListCtrlRowsReset(d.pairs, layouts[0], 0, -1);
  ListCtrlRowsReset(d.cables, layouts[1], 0, -1);
  ListCtrlRowsReset(d.paths, layouts[2], 0, -1);
  ShowPlacePairHeader(dialog);
  ShowPathHeader(dialog);
  AssignmentDialogShown(dialog, d, true);
}

void Destroy(HWND dialog) {
  WaysDialog& d = D();
  d.placed = false;
  BoxExampleWindowClose();
  DrawingDataAdress(1);
  ListCtrlColumnWidthsSave(&d.pairs, &PairLayout(), kUserListIni);
  ListCtrlColumnWidthsSave(&d.cables, &CableLayout(), kUserListIni);
  ListCtrlColumnWidthsSave(&d.paths, &PathLayout(), kUserListIni);
  AssignmentDialogClosed(dialog, d);
  d.dialog = nullptr;
}

void Notify(HWND dialog, int32_t id, const NMHDR* n) {
  if (id == kPairList) {
    ListControlNotify(dialog, id, n, &PairLayout(), PlacePairSelected, nullptr, nullptr, nullptr, nullptr, 0);
  } else if (id == kCableList) {
    AssignmentCableListNotify(dialog, n, &CableLayout(), CableWaysCableSelected, CableWaysRowClick, true);
  } else if (id == kPathList) {
    ListControlNotify(dialog, id, n, &PathLayout(), PathSelected, nullptr, nullptr, nullptr, nullptr, 0);
    // As a click in the cable list, one on a path assigns nothing in a read-only field.
    if (n->code == NM_CLICK && FieldWritable()) AssignSelectedCablesToPath(dialog);
  }
}

}  // namespace

INT_PTR CALLBACK CableWaysDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  WaysDialog& d = D();
  INT_PTR result = FALSE;
  if (AssignmentDialogMessage(dialog, d, message, wParam, lParam, CableWaysSettingsGet().ways, kHelpTopic, &result))
    return result;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlType != ODT_LISTVIEW || !(item->itemAction & ODA_DRAWENTIRE)) return TRUE;
      if (item->CtlID == static_cast<UINT>(kPairList)) {
        DrawPlacePairRow(item);
        if (d.firstDraw) FirstLoad(dialog);
      } else if (item->CtlID == static_cast<UINT>(kCableList)) {
        DrawCableRow(item, d.cables, &CableLayout(), 0);
      } else if (item->CtlID == static_cast<UINT>(kPathList)) {
        DrawPathRow(item);
      }
      return TRUE;
    }
    case WM_NOTIFY: Notify(dialog, static_cast<int32_t>(wParam), reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam)); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == kRestoreDefaults) {
        ListCtrlColumnWidthsSet(d.pairs, d.defaults[0], PairLayout().columnCount);
        ListCtrlColumnWidthsSet(d.cables, d.defaults[1], CableLayout().columnCount);
        ListCtrlColumnWidthsSet(d.paths, d.defaults[2], PathLayout().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    default: return FALSE;
  }
}

void CableWaysBox(HWND mainWindow) {
  int32_t& current = FieldUnit().currentField;
  const int32_t kept = current;
  AssignmentDialogRun(mainWindow, 13863, "ParalelWaysBox", CableWaysDlgProc);
  current = kept;
}

}  // namespace cablelists::cableways
