// The core order maps of the current cable and the order, arrangement and question
// dialogs over them.
#include "cables/core_order.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cables/cable_data.h"
#include "cables/cable_info_panel.h"
#include "cables/core_sign_settings.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "ui/shared_window_routines.h"
#include "stores/designations.h"
#include "raster/wires/cable_mark_texts.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kCoreNamesShown = 0x3004;
constexpr int32_t kOrderList = 1828, kArrangeList = 1828;
constexpr int32_t kByPosition = 1656, kArrange = 10215, kKeepOrder = 7, kHelpButton = 2082;
constexpr int32_t kRestoreColumns = 1006, kOrderHelp = 226, kQuestionHelp = 227;
constexpr int32_t kQuestionText = 32101, kQuestionPanel = 32102, kGraphicsCheck = 1810;
constexpr int32_t kQuestionFormat = 253;
constexpr int32_t kNoDataRow = 32000;
constexpr int32_t kArrowBitmapX = 665, kArrowWidth = 18;
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct Lists {
  HWND order = nullptr, arrange = nullptr;
  ListControlDesc* orderRecord = nullptr;
  ListControlDesc* arrangeRecord = nullptr;
  int32_t orderDefaults[LIST_CONTROL_MAX_COLUMNS] = {};
  int32_t arrangeDefaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool orderDefaultsTaken = false, arrangeDefaultsTaken = false;
  bool dragging = false;
  HBITMAP arrow = nullptr;
  HFONT questionFont = nullptr;
};
Lists& L() {
  static Lists lists;
  return lists;
}

bool NamesShown() { return (raster::CableMarkLabelWord() & kCoreNamesShown) != 0; }

ListControlDesc& OrderRecord() {
  static const int32_t plain[4] = {40, 80, 110, 60};
  static const int32_t named[5] = {40, 80, 80, 110, 60};
  static ListControlDesc a = ListCtrlRecordMake("KabelErSort", 4, 35900, kOrderList, plain);
  static ListControlDesc b = ListCtrlRecordMake("KabelErSortC", 5, 35905, kOrderList, named);
  return NamesShown() ? b : a;
}

ListControlDesc& ArrangeRecord() {
  static const int32_t plain[4] = {40, 80, 110, 60};
  static const int32_t named[5] = {40, 80, 80, 110, 60};
  static ListControlDesc a = ListCtrlRecordMake("KabelErRend", 4, 35900, kArrangeList, plain);
  static ListControlDesc b = ListCtrlRecordMake("KabelErRendC", 5, 35905, kArrangeList, named);
  return NamesShown() ? b : a;
}

int32_t CoreCount() { return Cables().record.coreCount; }

bool Used(int32_t core) { return core >= 0 && core < CoreCount() && Cables().record.core[core].inUse > 0; }

std::vector<int32_t> SelectedRows(HWND list) {
  std::vector<int32_t> rows;
  if (!list) return rows;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i)
    if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(i);
  return rows;
}

void SystemMenuExtend(HWND dialog) {
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kRestoreColumns, "Alapméret"_cp);
  }
}

// The rows again with `current` the current one and the `selected` rows selected with it
// (the row selection of the list service would leave only one row selected).
void RowsReset(HWND list, ListControlDesc* record, int32_t current, const std::vector<int32_t>& selected) {
  ListCtrlRowsReset(list, record, CoreCount(), current);
  for (int32_t row : selected) {
    if (row == current) continue;
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

void OrderButtons(HWND dialog) {
  const CoreOrderState& s = CoreOrder();
  int32_t probe[kCableCoresMaximum];
  std::memcpy(probe, s.order, sizeof probe);
  EnableWindow(GetDlgItem(dialog, IDOK), CoreOrderChanged(Cables().record, s.order) ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kByPosition), CoreOrderByPosition(Cables().record, probe, false) ? TRUE : FALSE);
}

void Drop(HWND dialog, HWND list, ListControlDesc* record, int32_t* map, int32_t* current, int32_t drop) {
  const std::vector<int32_t> received = CoreMapDrop(map, CoreCount(), SelectedRows(list), drop, *current);
  if (received.empty()) return;
  *current = drop;
  RowsReset(list, record, drop, received.size() > 1 ? received : std::vector<int32_t>{});
  (void)dialog;
}

void Paint(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, const int32_t* map) {
  if (item && item->CtlType == ODT_LISTVIEW) CoreOrderRowDraw(item, list, record, map, L().arrow);
}

void ColumnWidthsSave(HWND* list, ListControlDesc* record) {
  if (record) ListCtrlColumnWidthsSave(list, record, kUserListIni);
}

// The move each core makes under the order map, for the question's panel.
void NewOrderForPanel() {
  int32_t move[kCableCoresMaximum];
  CoreMoveMapFromOrder(CoreOrder().order, Cables().record.core, move);
  CoreNewOrder().assign(move, move + kCableCoresMaximum);
}

void OrderSelect(HWND dialog, intptr_t row) { CoreOrderItemChanged(dialog, static_cast<int32_t>(row)); }
void ArrangeSelect(HWND dialog, intptr_t row) { CoreArrangeItemChanged(dialog, static_cast<int32_t>(row)); }
void OrderActivate(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kArrange, 0); }
void ArrangeActivate(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

void TextCell(HDC dc, RECT cell, const char* text, UINT format) {
  cell.left += 3;
  cell.right -= 3;
  DrawTextA(dc, text, -1, &cell, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// What the order list and the arrangement list handle alike: their notifications, the
// row drag, the default widths of the system menu, help, and the widths kept on closing.
struct ListSide {
  HWND* list;
  ListControlDesc** record;
  int32_t* defaults;
  int32_t controlId;
  ListSelectCallback select;
  ListDialogCallback activate;
  void (*drop)(HWND dialog, int32_t row);
};

ListSide OrderSide() {
  Lists& l = L();
  return {&l.order, &l.orderRecord, l.orderDefaults, kOrderList, OrderSelect, OrderActivate, CoreOrderDrop};
}
ListSide ArrangeSide() {
  Lists& l = L();
  return {&l.arrange, &l.arrangeRecord, l.arrangeDefaults, kArrangeList, ArrangeSelect, ArrangeActivate,
          CoreArrangeDrop};
}

INT_PTR ListSideMessage(const ListSide& side, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Lists& l = L();
  switch (message) {
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && ListControlNotify(dialog, side.controlId, n, *side.record, side.select, nullptr, nullptr, side.activate,
                                 nullptr, 1))
        l.dragging = true;
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (l.dragging) ListDragTrack(wParam, lParam, 0);
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!l.dragging) return FALSE;
      l.dragging = false;
      side.drop(dialog, ListDragEnd(lParam));
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreColumns) return FALSE;
      ListCtrlColumnWidthsSet(*side.list, side.defaults, (*side.record)->columnCount);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kOrderHelp); return TRUE;
    case WM_DESTROY:
      ColumnWidthsSave(side.list, *side.record);
      *side.list = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// The panel of the question grown to the lines it paints, the controls below it moved
// down with the dialog's bottom.
void QuestionFit(HWND dialog, int32_t needed) {
  HWND panel = GetDlgItem(dialog, kQuestionPanel);
  if (!panel || needed <= 0) return;
  RECT area{};
  GetClientRect(panel, &area);
  const int32_t grow = needed + 4 - (area.bottom - area.top);
  if (grow <= 0) return;
  RECT frame{};
  GetWindowRect(panel, &frame);
  POINT top{frame.left, frame.top};
  ScreenToClient(dialog, &top);
  const int32_t panelBottom = top.y + (frame.bottom - frame.top);
  SetWindowPos(panel, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + grow,
               SWP_NOMOVE | SWP_NOZORDER);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == panel) continue;
    RECT r{};
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(dialog, &p);
    if (p.y >= panelBottom) SetWindowPos(child, nullptr, p.x, p.y + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  RECT box{};
  GetWindowRect(dialog, &box);
  SetWindowPos(dialog, nullptr, 0, 0, box.right - box.left, box.bottom - box.top + grow, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

CoreOrderState& CoreOrder() {
  static CoreOrderState state;
  return state;
}

int32_t CorePositionKey(const CableCore& core) {
  if (core.inUse < 1) return kCoreUnplacedKey;
  return core.page * 20000 + core.row * 100 + core.column;
}

void CoreOrderMapBuild(const CableRecord& record, int32_t* map) {
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) map[i] = i < record.coreCount && record.core[i].inUse > 0 ? i : -1;
}

bool CoreOrderByPosition(const CableRecord& record, int32_t* map, bool store) {
  const int32_t count = record.coreCount < kCableCoresMaximum ? record.coreCount : kCableCoresMaximum;
  int32_t result[kCableCoresMaximum];
  for (int32_t& e : result) e = -1;
  int32_t taken = 0;
  int64_t lastKey = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (record.core[i].inUse < 1) continue;
    int32_t best = -1;
    for (int32_t j = 0; j < count; ++j) {
      if (record.core[j].inUse < 1) continue;
      const int32_t key = CorePositionKey(record.core[j]);
      if (key > lastKey && (best < 0 || key < CorePositionKey(record.core[best]))) best = j;
    }
    if (best < 0) {
      result[taken++] = i;
    } else {
      result[taken++] = best;
      lastKey = CorePositionKey(record.core[best]);
    }
  }
  bool differs = false;
  for (int32_t r = 0; r < count; ++r) differs |= result[r] != map[r];
  if (store) std::memcpy(map, result, sizeof(int32_t) * static_cast<size_t>(count));
  return differs;
}

bool CoreOrderChanged(const CableRecord& record, const int32_t* map) {
  for (int32_t r = 0; r < record.coreCount && r < kCableCoresMaximum; ++r) {
    const int32_t e = map[r];
    if (e >= 0 && e != r && e < record.coreCount && record.core[e].inUse > 0) return true;
  }
  return false;
}

void CoreMapMoveEntry(int32_t* map, int32_t coreCount, int32_t from, int32_t to) {
  if (from == to || from < 0 || to < 0 || from >= coreCount || to >= coreCount) return;
  const int32_t taken = map[from];
  if (from < to) std::memmove(map + from, map + from + 1, sizeof(int32_t) * static_cast<size_t>(to - from));
  else std::memmove(map + to + 1, map + to, sizeof(int32_t) * static_cast<size_t>(from - to));
  map[to] = taken;
}

void CoreOrderMoveEntry(int32_t from, int32_t to) { CoreMapMoveEntry(CoreOrder().order, CoreCount(), from, to); }
void CoreArrangeMoveEntry(int32_t from, int32_t to) { CoreMapMoveEntry(CoreOrder().arrange, CoreCount(), from, to); }

std::vector<int32_t> CoreMapDrop(int32_t* map, int32_t coreCount, const std::vector<int32_t>& selected,
                                 int32_t drop, int32_t current) {
  std::vector<int32_t> received;
  if (drop < 0 || drop >= coreCount) {
    MessageBeep(0);
    return received;
  }
  if (drop == current || selected.empty()) return received;
  const int32_t m = static_cast<int32_t>(selected.size());
  if (selected.front() < drop) {
    int32_t moved = 0;
    for (int32_t row : selected) CoreMapMoveEntry(map, coreCount, row - moved++, drop);
    for (int32_t r = drop - m + 1; r <= drop; ++r) received.push_back(r);
  } else {
    int32_t moved = 0;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) CoreMapMoveEntry(map, coreCount, *it + moved++, drop);
    for (int32_t r = drop; r < drop + m; ++r) received.push_back(r);
  }
  return received;
}

void CoreMoveMapFromOrder(const int32_t* order, const CableCore* cores, int32_t* move) {
  for (int32_t k = 0; k < kCableCoresMaximum; ++k) move[k] = k;
  for (int32_t k = 0; k < kCableCoresMaximum; ++k) {
    if (order[k] == k || cores[k].inUse < 1) continue;
    for (int32_t l = 0; l < kCableCoresMaximum; ++l)
      if (l != k && order[l] == k) {
        move[k] = l;
        break;
      }
  }
}

void CoreOrderRowTexts(const CableRecord& record, const int32_t* map, int32_t row, bool withNames,
                       int32_t pageOffset, char texts[5][64]) {
  for (int c = 0; c < 5; ++c) texts[c][0] = 0;
  if (row < 0 || row >= kCableCoresMaximum) return;
  const int32_t e = map[row];
  int column = 0;
  std::snprintf(texts[column++], 64, "%i.", row + 1);
  if (withNames) {
    const CableCore& own = record.core[row];
    std::snprintf(texts[column++], 64, "%.*s", static_cast<int>(strnlen(own.designation, sizeof own.designation)),
                  own.designation);
  }
  const bool used = e >= 0 && e < record.coreCount && record.core[e].inUse > 0;
  const char* status = used ? (record.core[e].confirmed >= 1 ? "P" : "f") : "";
  if (row >= record.coreCount - record.spareCores) std::snprintf(texts[column++], 64, "%s-%s", status, CableSpareText());
  else std::snprintf(texts[column++], 64, "%s", status);
  if (used && record.core[e].page > 0)
    PageGridRefFormat(record.core[e].page + pageOffset, record.core[e].column, record.core[e].row, texts[column]);
  ++column;
  if (used && e != row) std::snprintf(texts[column], 64, "%i.", e + 1);
}

void CoreOrderRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, const int32_t* map,
                      HBITMAP arrow) {
  if (!item || !record || !map) return;
  HDC dc = item->hDC;
  const int32_t row = static_cast<int32_t>(item->itemID);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = 0x000000;
  const int32_t e = row >= 0 && row < kCableCoresMaximum ? map[row] : -1;
  if (selected) {
    back = row == record->currentRow ? 0x7F0000 : 0xC40000;
    text = 0xFFFFFF;
  } else if (focused) {
    back = 0x7F7F7F;
  } else if (row == kNoDataRow) {
    back = 0xC0C0C0;
    text = 0x0000FF;
  } else if (e >= 0 && e != row && Used(e)) {
    back = 0xFFFFEC;
    text = 0x0000C8;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  ListColumnWidthsGet(item, record);
  char texts[5][64];
  const bool withNames = record->columnCount >= 5;
  CoreOrderRowTexts(Cables().record, map, row, withNames, CableWork().pageOffset, texts);
  RECT cell = item->rcItem;
  cell.right = cell.left;
  const int32_t columns = record->columnCount;
  for (int32_t c = 0; c < columns && c < 5; ++c) {
    cell.left = cell.right;
    cell.right = cell.left + record->currentWidths[c];
    if (c == columns - 1 && texts[c][0]) {
      // The arrow, then the old number of the core that comes to the row.
      RECT rest = cell;
      if (arrow) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, arrow);
        BITMAP info{};
        GetObjectA(arrow, sizeof info, &info);
        const int32_t height = info.bmHeight < (cell.bottom - cell.top) ? info.bmHeight : cell.bottom - cell.top;
        if (info.bmWidth >= kArrowBitmapX + kArrowWidth)
          BitBlt(dc, cell.left + 2, cell.top + (cell.bottom - cell.top - height) / 2, kArrowWidth, height, memory,
                 kArrowBitmapX, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
      }
      rest.left += kArrowWidth + 4;
      TextCell(dc, rest, texts[c], DT_LEFT);
      continue;
    }
    TextCell(dc, cell, texts[c], c == 0 ? DT_RIGHT : DT_LEFT);
  }
  (void)list;
}

void CoreOrderItemChanged(HWND dialog, int32_t row) {
  CoreOrderState& s = CoreOrder();
  if (row >= CoreCount()) {
    MessageBeep(0);
    return;
  }
  s.currentRow = row;
  OrderButtons(dialog);
}

void CoreArrangeItemChanged(HWND dialog, int32_t row) {
  CoreOrderState& s = CoreOrder();
  Lists& l = L();
  if (row >= CoreCount()) {
    MessageBeep(0);
    return;
  }
  const bool differs = std::memcmp(s.arrange, s.order, sizeof s.order) != 0;
  if (row != s.arrangeRow && SelectedRows(l.arrange).size() == 1) {
    CoreArrangeMoveEntry(s.arrangeRow, row);
    s.arrangeRow = row;
    RowsReset(l.arrange, l.arrangeRecord, row, {});
  }
  s.arrangeRow = row;
  EnableWindow(GetDlgItem(dialog, IDOK),
               (differs || std::memcmp(s.arrange, s.order, sizeof s.order) != 0) ? TRUE : FALSE);
}

void CoreOrderDrop(HWND dialog, int32_t drop) {
  Lists& l = L();
  CoreOrderState& s = CoreOrder();
  Drop(dialog, l.order, l.orderRecord, s.order, &s.currentRow, drop);
  OrderButtons(dialog);
}

void CoreArrangeDrop(HWND dialog, int32_t drop) {
  Lists& l = L();
  CoreOrderState& s = CoreOrder();
  Drop(dialog, l.arrange, l.arrangeRecord, s.arrange, &s.arrangeRow, drop);
  EnableWindow(GetDlgItem(dialog, IDOK), std::memcmp(s.arrange, s.order, sizeof s.order) != 0 ? TRUE : FALSE);
}

INT_PTR CALLBACK CoreOrderQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Lists& l = L();
  switch (message) {
    case WM_INITDIALOG: {
      CableWireSortSettingsRead();
      SetWindowTextA(dialog, "Kábelerek átszámozása"_cp);
      SetDlgItemTextA(dialog, IDOK, "Átszámozás"_cp);
      SetDlgItemTextA(dialog, kKeepOrder, "Vissza"_cp);
      SetDlgItemTextA(dialog, IDCANCEL, "Kilépés"_cp);
      SetDlgItemTextA(dialog, kGraphicsCheck, "Lapok rajzolása átszámozás közben"_cp);
      char format[160] = "";
      BoundedStrCopy(format, "A(z) %s kábel erei az új sorrend szerint kapnak számot."_cp, sizeof format);
      LoadStringA(ModuleResourceInstance(), kQuestionFormat, format, sizeof format);
      const CableWorkingSet& work = CableWork();
      const CableRecord& r = Cables().record;
      char cable[64];
      std::snprintf(cable, sizeof cable, "%i. [%.*s]", work.displayBase + work.number,
                    static_cast<int>(strnlen(r.fieldText, sizeof r.fieldText)), r.fieldText);
      char text[256];
      std::snprintf(text, sizeof text, format, cable);
      SetDlgItemTextA(dialog, kQuestionText, text);
      l.questionFont = CreateFontA(6, 6, 0, 0, 600, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
      CheckDlgButton(dialog, kGraphicsCheck, CableWireSort().graphics ? BST_CHECKED : BST_UNCHECKED);
      NewOrderForPanel();
      QuestionFit(dialog, CableLengthReport(dialog, l.questionFont, 0));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kQuestionPanel)) return FALSE;
      CableLengthReport(dialog, l.questionFont, 1);
      return TRUE;
    }
    case WM_DESTROY:
      if (l.questionFont) DeleteObject(l.questionFont);
      l.questionFont = nullptr;
      return FALSE;
    case WM_HELP: LogicalHelpShow(dialog, kQuestionHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 2); return TRUE;
        case kKeepOrder:
          CableWireSortSettingsWrite();
          EndDialog(dialog, 7);
          return TRUE;
        case kGraphicsCheck: CableWireSort().graphics = CableWireSort().graphics ? 0 : 1; return TRUE;
        case kHelpButton: LogicalHelpShow(dialog, kQuestionHelp); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK CoreArrangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Lists& l = L();
  CoreOrderState& s = CoreOrder();
  switch (message) {
    case WM_INITDIALOG: {
      l.arrangeRecord = &ArrangeRecord();
      if (!l.arrangeDefaultsTaken) {
        std::memcpy(l.arrangeDefaults, l.arrangeRecord->storedWidths, sizeof l.arrangeDefaults);
        l.arrangeDefaultsTaken = true;
      }
      SystemMenuExtend(dialog);
      FitCircuitDialogFrameToClient(dialog);
      s.arrangeRow = s.currentRow;
      std::memcpy(s.arrange, s.order, sizeof s.order);
      l.arrange = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), l.arrangeRecord, kUserListIni);
      RowsReset(l.arrange, l.arrangeRecord, s.arrangeRow, SelectedRows(l.order));
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      return TRUE;
    }
    case WM_DRAWITEM: Paint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), l.arrange, l.arrangeRecord, s.arrange); return TRUE;
    case WM_NOTIFY:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_SYSCOMMAND:
    case WM_HELP:
    case WM_DESTROY:
      return ListSideMessage(ArrangeSide(), dialog, message, wParam, lParam);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const std::vector<int32_t> selected = SelectedRows(l.arrange);
          s.currentRow = s.arrangeRow;
          std::memcpy(s.order, s.arrange, sizeof s.order);
          // Opened on its own (by the cable list editor) it has no order list under it.
          if (l.order && l.orderRecord) RowsReset(l.order, l.orderRecord, s.currentRow, selected);
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: LogicalHelpShow(dialog, kOrderHelp); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK CoreOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Lists& l = L();
  CoreOrderState& s = CoreOrder();
  switch (message) {
    case WM_INITDIALOG:
      l.orderRecord = &OrderRecord();
      if (!l.orderDefaultsTaken) {
        std::memcpy(l.orderDefaults, l.orderRecord->storedWidths, sizeof l.orderDefaults);
        l.orderDefaultsTaken = true;
      }
      SystemMenuExtend(dialog);
      l.order = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), l.orderRecord, kUserListIni);
      if (s.currentRow < 0 || s.currentRow >= CoreCount()) s.currentRow = 0;
      RowsReset(l.order, l.orderRecord, s.currentRow, {});
      OrderButtons(dialog);
      return TRUE;
    case WM_DRAWITEM: Paint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), l.order, l.orderRecord, s.order); return TRUE;
    case WM_NOTIFY:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_SYSCOMMAND:
    case WM_HELP:
    case WM_DESTROY:
      return ListSideMessage(OrderSide(), dialog, message, wParam, lParam);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          if (s.subDialogOpen) return TRUE;
          s.subDialogOpen = true;
          SendDlgItemMessageA(dialog, IDOK, BM_SETSTATE, TRUE, 0);
          const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "QuestionForKabelErBox", dialog,
                                                 CoreOrderQuestionDlgProc, 0);
          SendDlgItemMessageA(dialog, IDOK, BM_SETSTATE, FALSE, 0);
          s.subDialogOpen = false;
          if (answer == 7) return TRUE;
          if (answer == 2) {
            EndDialog(dialog, 0);
            return TRUE;
          }
          s.renumberRequested = true;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kKeepOrder:
          s.keepOrder = true;
          EndDialog(dialog, 0);
          return TRUE;
        case kByPosition:
          if (CoreOrderByPosition(Cables().record, s.order, true)) RowsReset(l.order, l.orderRecord, s.currentRow, {});
          OrderButtons(dialog);
          return TRUE;
        case kArrange: {
          if (s.subDialogOpen) return TRUE;
          s.subDialogOpen = true;
          SendDlgItemMessageA(dialog, kArrange, BM_SETSTATE, TRUE, 0);
          DialogBoxParamA(ModuleResourceInstance(), "KabelErRendezeseBox", dialog, CoreArrangeDlgProc, 0);
          SendDlgItemMessageA(dialog, kArrange, BM_SETSTATE, FALSE, 0);
          s.subDialogOpen = false;
          OrderButtons(dialog);
          return TRUE;
        }
        case kHelpButton: LogicalHelpShow(dialog, kOrderHelp); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

int32_t CoreOrderDialog(HWND owner, int32_t currentRow) {
  CoreOrderState& s = CoreOrder();
  if (!s.keepOrder) CoreOrderMapBuild(Cables().record, s.order);
  s.renumberRequested = false;
  s.currentRow = currentRow >= 0 ? currentRow : 0;
  Lists& l = L();
  l.arrow = LoadBitmapA(ModuleResourceInstance(), "SorLec");
  DialogBoxParamA(ModuleResourceInstance(), "KabelErRendezBox", owner, CoreOrderDlgProc, 0);
  if (l.arrow) DeleteObject(l.arrow);
  l.arrow = nullptr;
  return s.renumberRequested ? 1 : 0;
}

int32_t CoreArrangeDialog(HWND owner, const CableRecord& record, int32_t* map, int32_t count) {
  CoreOrderState& s = CoreOrder();
  Lists& l = L();
  const CoreOrderState kept = s;
  const HWND keptOrder = l.order;
  ListControlDesc* const keptRecord = l.orderRecord;
  const CableRecord keptCable = Cables().record;
  Cables().record = record;
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) s.order[i] = i < count ? map[i] : -1;
  s.currentRow = 0;
  l.order = nullptr;
  l.orderRecord = nullptr;
  // Without the order dialog under it the arrangement list needs its own arrow.
  const bool ownArrow = l.arrow == nullptr;
  if (ownArrow) l.arrow = LoadBitmapA(ModuleResourceInstance(), "SorLec");
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "KabelErRendezeseBox", owner, CoreArrangeDlgProc, 0);
  if (ownArrow && l.arrow) DeleteObject(l.arrow);
  if (ownArrow) l.arrow = nullptr;
  if (result == 1)
    for (int32_t i = 0; i < count && i < kCableCoresMaximum; ++i) map[i] = s.order[i];
  l.order = keptOrder;
  l.orderRecord = keptRecord;
  Cables().record = keptCable;
  s = kept;
  return result == 1 ? 1 : 0;
}

}  // namespace circuit
