// The connection point search and the jumps to junction points and terminals.
#include "terminals/connection_point_search.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "docfiles/point_files.h"
#include "frame/circuit_module.h"
#include "frame/junction_list.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "logical_page.h"
#include "logical_page_store.h"
#include "plans/place_dialogs.h"
#include "plans/plan_pages.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/module_messages.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminals/strip_tables.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_links.h"
#include "toolbar_state.h"
#include "view.h"
#include "window_redraw.h"
#include "wires/marks.h"

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kCommand = 16002;
constexpr int kNoJunctionList = 308;
constexpr int kTab = 1651, kList = 1652, kPlaceChange = 1616, kGoTo = 10414, kClearMarks = 26018, kHelp = 2082;
constexpr int kPointBytes = 169, kPointsOffset = 10, kEndBytes = 40, kEnds = 4;
constexpr int kPages = 512;

struct SearchState {
  std::vector<uint8_t> points;
  int32_t entry = -1;
  int32_t chosen = -1;
  HWND page = nullptr, list = nullptr;
  int32_t tabIndex = 0;
};
SearchState& Search() {
  static SearchState state;
  return state;
}

ListControlDesc& PointList() {
  static const int32_t widths[6] = {70, 120, 120, 120, 120, 20};
  static ListControlDesc record = ListCtrlRecordMake("ConnectPointSearch", 6, 22501, kList, widths);
  return record;
}

const uint8_t* Point(int32_t a) {
  if (a < 0 || a >= JunctionPointCount()) return nullptr;
  const size_t at = kPointsOffset + static_cast<size_t>(a) * kPointBytes;
  return at + kPointBytes <= Search().points.size() ? Search().points.data() + at : nullptr;
}

int16_t I16(const uint8_t* p) {
  int16_t v = 0;
  std::memcpy(&v, p, 2);
  return v;
}

std::string Text17(const uint8_t* p) {
  return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), 16));
}

std::string EndText(const uint8_t* e) {
  const int kind = e[0];
  const int field = e[1] >= 1 && e[1] <= 254 ? e[1] : 1;
  char text[160] = "";
  switch (kind) {
    case 1:
      std::snprintf(text, sizeof text, "%s:(%i) %i/%i,", "Kábel.."_cp.c_str(), field, I16(e + 6), e[26]);
      return text;
    case 2: {
      std::snprintf(text, sizeof text, "%s", "");
      AppendDevicePrefix(text);
      std::string shown = text + Text17(e + 8);
      char strip[40] = "";
      AppendTerminalStripPrefix(strip);
      if (e[25]) shown += strip + Text17(e + 25);
      return shown;
    }
    case 3: {
      char strip[40] = "";
      AppendTerminalStripPrefix(strip);
      std::snprintf(text, sizeof text, "%s%s:%i", strip, Text17(e + 25).c_str(), I16(e + 6));
      return text;
    }
    case 5:
    case 8: return Text17(e + 8).substr(0, 11);
    case 4:
    case 255: return "";
    default: return "?";
  }
}

void PageShow(int32_t page) {
  const int32_t current = CurrentFieldState().pageNumber;
  if (page == current) return;
  PageNumberRegister(current);
  CurrentPageSet(page);
  ViewSet();
  SetSrollButtom();
  SetPageToolbarButtons();
}

void CellMark(int32_t c, int32_t r, int32_t selector) {
  DrawMarkLine(c, r, c, r, -2.5, -2.5, 2.5, 2.5, selector, 0, 1);
}

void PageRowsFill() {
  SearchState& s = Search();
  if (s.list) ListCtrlRowsReset(s.list, &PointList(), JunctionPointCount(), 0);
}

void RecordsRead() {
  SearchState& s = Search();
  s.points.assign(static_cast<size_t>(JunctionLayout(kJunctionProject).bufferSize), 0);
  JunctionProjectListRead(FieldUnit().currentField, s.points.data(), &s.entry);
  s.chosen = -1;
}

void PointChosen(HWND page, intptr_t row) {
  HWND main = GetParent(page);
  if (row < 0 || row >= JunctionPointCount()) {
    MessageBeep(0);
    return;
  }
  Search().chosen = static_cast<int32_t>(row);
  EnableWindow(GetDlgItem(main, IDOK), TRUE);
  EnableWindow(GetDlgItem(main, kGoTo), TRUE);
}

void PointDoubleClick(HWND page) { PostMessageA(GetParent(page), WM_COMMAND, IDOK, 0); }

}  // namespace

uint8_t* JunctionPoints() { return Search().points.data(); }

int32_t JunctionPointCount() {
  const std::vector<uint8_t>& points = Search().points;
  if (points.size() < 2) return 0;
  const int16_t count = I16(points.data());
  const int32_t fit = static_cast<int32_t>((points.size() - kPointsOffset) / kPointBytes);
  return count < 0 ? 0 : count > fit ? fit : count;
}

std::string JunctionPointColumnText(int32_t a, int32_t column) {
  const uint8_t* p = Point(a);
  if (!p) return "";
  if (column == 0) {
    char reference[32] = "";
    PageGridRefFormat(I16(p + 3) + PageList().firstPage, p[5], p[6], reference);
    return reference;
  }
  if (column >= 1 && column <= kEnds) return EndText(p + 7 + (column - 1) * kEndBytes);
  return "";
}

void PlaceTitleShow(HWND dialog) {
  char text[64] = "";
  const PlaceStore& places = Places();
  if (places.currentPlace >= 1 && places.currentPlace <= static_cast<int>(places.records.size()))
    PlaceSignText(1, places.currentPlace, 0, text);
  SetDlgItemTextA(dialog, 10504, text);
}

int32_t PolylineOfTypeDraw(int32_t graphicType, int32_t target) {
  const int32_t address = LineOfType(graphicType);
  if (address == 0) return 0;
  DrawRecordOnTargets(target, address);
  return 1;
}

int32_t GoToJunctionPoint(int32_t a) {
  const uint8_t* p = Point(a);
  if (!p) return 1;
  const int32_t page = I16(p + 3), c = p[5], r = p[6];
  if (page < 1 || page > kPages || c > 79 || r > 49) return 1;
  PageShow(page);
  CellMark(c, r, 1);
  AddMarkAtRaster(4, c, r);
  WindowRedraw();
  return 0;
}

int32_t GoToTerminal(int32_t page, int32_t c, int32_t r, int32_t markSame) {
  if (page < 1 || page > kPages || !LogicalCellInside(c, r)) return 1;
  PageShow(page);
  auto mark = [](int32_t column, int32_t row, int32_t selector) {
    DrawMarkLine(column, row, column + 1, row, -2.5, -2.5, 2.5, 2.5, selector, 0, 1);
    int32_t pc = 0, pr = 0;
    if (LogicalCellPartner(column, row, &pc, &pr)) DrawMarkLine(pc, pr, pc + 1, pr, -2.5, -2.5, 2.5, 2.5, selector, 0, 1);
    AddMarkAtRaster(5, column, row);
  };
  mark(c, r, 1);
  if (markSame && IsLogicalCellTerminal(c, r)) {
    const uint32_t number = CellWord(kContentPlane, c, r) & kContentNumber;
    const int32_t place = LogicalCellPlaceNumber(c, r, nullptr, nullptr), strip = LogicalCellFieldPart(c, r);
    for (int32_t row = 0; row < kLogicalRows; ++row)
      for (int32_t column = 0; column < kLogicalColumns; ++column) {
        if ((column == c && row == r) || !IsLogicalCellTerminal(column, row)) continue;
        if (RasterContentBit29(column, row) && !RasterContentBit30(column, row)) continue;
        if ((CellWord(kContentPlane, column, row) & kContentNumber) != number) continue;
        if (LogicalCellPlaceNumber(column, row, nullptr, nullptr) != place || LogicalCellFieldPart(column, row) != strip)
          continue;
        mark(column, row, 0);
      }
  }
  WindowRedraw();
  return 0;
}

void JunctionPointRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != record->controlId) return;
  const int row = static_cast<int>(item->itemData);
  const bool placeholder = row == LIST_MODULE_PLACEHOLDER_ROW;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF background = selected ? RGB(0, 0, 127) : RGB(255, 255, 255);
  COLORREF text = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  if (placeholder) background = RGB(192, 192, 192), text = RGB(255, 0, 0);
  RECT whole = item->rcItem;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(item->hDC, &whole, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, text);
  int left = whole.left;
  for (int c = 0; c < record->columnCount; ++c) {
    const int width = record->currentWidths[c] & 0xFFFF;
    RECT cell = {left + 2, whole.top, left + width - 2, whole.bottom};
    left += width;
    std::string shown = placeholder ? (c == 0 ? "Nincsenek átkötéspontok...."_cp.c_str() : "")
                                    : JunctionPointColumnText(row, c);
    if (shown.empty() || cell.right <= cell.left) continue;
    std::vector<char> buffer(shown.begin(), shown.end());
    buffer.push_back(0);
    TextDrawFitted(item->hDC, buffer.data(), static_cast<int32_t>(shown.size()), static_cast<int32_t>(buffer.size()),
                   &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

INT_PTR CALLBACK JunctionListPageDlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  SearchState& s = Search();
  switch (message) {
    case WM_INITDIALOG:
      s.chosen = -1;
      EnableWindow(GetDlgItem(GetParent(dialog), IDOK), FALSE);
      EnableWindow(GetDlgItem(GetParent(dialog), kGoTo), FALSE);
      s.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PointList(), kUserList);
      PageRowsFill();
      return TRUE;
    case WM_DRAWITEM:
      JunctionPointRowPaint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &PointList());
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      ListControlNotify(dialog, kList, n, &PointList(), PointChosen, nullptr, nullptr, PointDoubleClick, nullptr, 0);
      return TRUE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&s.list, &PointList(), kUserList);
      return FALSE;
    default:
      return FALSE;
  }
}

HWND BindingsSearchPageCreate(HWND tab, int32_t page) {
  SearchState& s = Search();
  if (s.page) DestroyWindow(s.page);
  s.page = nullptr;
  if (page != 0) return nullptr;
  HWND dialog = GetParent(tab);
  s.page = CreateDialogParamA(ModuleResourceInstance(), "AtkotesListaBox", dialog, JunctionListPageDlgProc, 0);
  if (s.page) {
    RECT area{};
    GetWindowRect(tab, &area);
    POINT at = {area.left, area.top};
    ScreenToClient(dialog, &at);
    SetWindowPos(s.page, nullptr, at.x + 4, at.y + 24, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(s.page, SW_SHOW);
  }
  return s.page;
}

INT_PTR CALLBACK BindingsSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  SearchState& s = Search();
  switch (message) {
    case WM_INITDIALOG: {
      PlaceTitleShow(dialog);
      RecordsRead();
      HWND tab = GetDlgItem(dialog, kTab);
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      std::string title = "Átkötéspontok"_cp.c_str();
      item.pszText = title.data();
      SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      BindingsSearchPageCreate(tab, 0);
      return TRUE;
    }
    case WM_HELP:
      CircuitHelpShow();
      return TRUE;
    case WM_DESTROY:
      if (s.page) DestroyWindow(s.page);
      s.page = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPlaceChange:
          if (SelectMountingPlaceBox(dialog) == 0) return TRUE;
          PlaceTitleShow(dialog);
          RecordsRead();
          BindingsSearchPageCreate(GetDlgItem(dialog, kTab), 0);
          return TRUE;
        case kGoTo:
          GoToJunctionPoint(s.chosen);
          return TRUE;
        case kClearMarks:
          ClearMarksAndRedraw(1);
          return TRUE;
        case kHelp:
          CircuitHelpShow();
          return TRUE;
        case IDOK:
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void ConnectionPointSearchCommand() {
  PressedToolBar(kCommand);
  ClearMarksAndRedraw(0);
  if (JunctionListOpen(0, 1) != -1) {
    ModuleMessageBox(CircuitMainWindow(), kNoJunctionList, "", 16, 0);
    EnabledToolBarAll();
    return;
  }
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 1, 1) != -1) {
    DataBaseUnitClose(kJunctionUnit);
    EnabledToolBarAll();
    return;
  }
  SearchState& s = Search();
  s = SearchState{};
  if (DialogBoxParamA(ModuleResourceInstance(), "AtkotesKeresBox", CircuitMainWindow(), BindingsSearchDlgProc, 0) ==
          IDOK &&
      s.chosen >= 0)
    GoToJunctionPoint(s.chosen);
  s.points.clear();
  DataBaseUnitClose(kConnectionPointsUnit);
  DataBaseUnitClose(kJunctionUnit);
  EnabledToolBarAll();
}
