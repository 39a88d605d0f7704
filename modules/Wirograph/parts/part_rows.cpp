// The row painters of the box terminal lists. The widths are read from the list at every
// paint, so a column the user dragged is painted where it is now.
#include "parts/part_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/list_ctrl.h"
#include "parts/row_paint.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "win32_gdi.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr COLORREF kSelectedCurrent = RGB(0, 0, 127), kSelectedOther = RGB(0, 0, 202);
constexpr COLORREF kFocus = RGB(127, 127, 127), kMessage = RGB(192, 192, 192), kMessageText = RGB(255, 0, 0);
constexpr COLORREF kUnplacedBox = RGB(228, 252, 228), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kMarkCurrent = RGB(36, 36, 202), kMarkOther = RGB(72, 72, 202), kMark = RGB(255, 220, 220);
constexpr uintptr_t kMessageRow = LIST_MODULE_PLACEHOLDER_ROW;

bool ForThisList(const DRAWITEMSTRUCT* item, const ListControlDesc* record) {
  return item && record && item->CtlType == ODT_LISTVIEW && static_cast<int32_t>(item->CtlID) == record->controlId;
}

// The left and right edge of column `c` (columns a..b together when b > a).
RECT Columns(const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t a, int32_t b) {
  RECT r = item->rcItem;
  int32_t left = r.left;
  for (int32_t i = 0; i < a; ++i) left += record->currentWidths[i];
  int32_t right = left;
  for (int32_t i = a; i <= b; ++i) right += record->currentWidths[i];
  r.left = left;
  r.right = right;
  return r;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) { RowFill(dc, r, colour); }

void Text(HDC dc, const char* text, size_t length, RECT r, int32_t indent, UINT format) {
  RowText(dc, text, length, r, indent, format);
}

// The row's own text of a message row, over the whole row.
void MessageRowDraw(const DRAWITEMSTRUCT* item, HWND list) {
  char text[261] = "";
  ListView_GetItemText(list, static_cast<int>(item->itemID), 0, text, 260);
  Text(item->hDC, text, std::strlen(text), item->rcItem, 2, DT_LEFT | DT_TOP);
}

int32_t PageOffset() {
  const PageListState& pages = PageList();
  return pages.counts[0] + pages.counts[1];
}

}  // namespace

void RowFill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void RowText(HDC dc, const char* text, size_t length, RECT r, int32_t indent, UINT format) {
  char buffer[261] = {};
  std::memcpy(buffer, text, std::min<size_t>(strnlen(text, length), 260));
  r.left += indent;
  if (r.right <= r.left) return;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r, format | DT_SINGLELINE);
}

void RowLine(HDC dc, COLORREF colour, int style, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  HPEN pen = CreatePen(style, 1, colour);
  HGDIOBJ kept = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, kept);
  DeleteObject(pen);
}

void BoxTerminalReference(const ApparatusStore& device, const TerminalPointRecord& t, char* out) {
  const int32_t b = t.placement >= 1 && t.placement <= kApparatusSymbols ? t.placement : 1;
  const TerminalPlacementRecord& box = device.terminals.placement[b - 1];
  const int32_t row = t.y > 0 ? box.row - t.y / 5 : box.row;
  PageGridRefFormat(box.page + PageOffset(), box.column + t.x / 5, row, out);
}

void DrawCellCornerMark(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, HBRUSH brush) {
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
  MoveToEx(dc, left, top + 1, nullptr);
  LineTo(dc, left + 3, top + 1);
  MoveToEx(dc, left + 1, top, nullptr);
  LineTo(dc, left + 1, top + 3);
}

void ComboButtonFaceDraw(HDC dc, const RECT& rect) {
  Fill(dc, rect, RGB(192, 192, 192));
  HPEN light = CreatePen(PS_SOLID, 1, kWhite), dark = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HGDIOBJ kept = SelectObject(dc, light);
  MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
  LineTo(dc, rect.left, rect.top);
  LineTo(dc, rect.right - 1, rect.top);
  SelectObject(dc, dark);
  LineTo(dc, rect.right - 1, rect.bottom - 1);
  LineTo(dc, rect.left, rect.bottom - 1);
  // The arrow: a small triangle pointing down in the middle.
  HPEN ink = CreatePen(PS_SOLID, 1, kBlack);
  SelectObject(dc, ink);
  const int32_t cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2 - 1;
  for (int32_t i = 0; i < 3; ++i) {
    MoveToEx(dc, cx - 2 + i, cy + i, nullptr);
    LineTo(dc, cx + 3 - i, cy + i);
  }
  SelectObject(dc, kept);
  DeleteObject(light);
  DeleteObject(dark);
  DeleteObject(ink);
}

void BoxTerminalRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!ForThisList(item, record)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  const bool message = item->itemData == kMessageRow;
  const bool selected = (item->itemState & ODS_SELECTED) != 0, focus = (item->itemState & ODS_FOCUS) != 0;
  const int32_t m = static_cast<int32_t>(item->itemData);
  const bool current = m == record->currentRow;
  COLORREF row = GetSysColor(COLOR_WINDOW), ink = kBlack;
  if (selected) row = current ? kSelectedCurrent : kSelectedOther, ink = kWhite;
  else if (focus) row = kFocus;
  else if (message) row = kMessage, ink = kMessageText;
  Fill(dc, item->rcItem, row);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  if (message) return MessageRowDraw(item, list);
  if (m < 0 || m >= kApparatusTerminals) return;
  const ApparatusStore& device = circuit::DeviceEdit().device;
  const TerminalPointRecord& stored = device.terminals.point[m];
  const TerminalPointRecord& working = DeviceWorking().terminals[m];
  HBRUSH mark = CreateSolidBrush(selected ? (current ? kMarkCurrent : kMarkOther) : kMark);
  HPEN tick = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ kept = SelectObject(dc, tick);
  const UINT format = DT_LEFT | DT_TOP;
  const auto cell = [&](int32_t column, const char* now, const char* was, size_t size) {
    const RECT r = Columns(item, record, column, column);
    if (std::strncmp(now, was, size) != 0) DrawCellCornerMark(dc, r.left, r.top, r.right, r.bottom, mark);
    Text(dc, now, strnlen(now, size), r, 4, format);
  };
  cell(0, working.number, stored.number, sizeof stored.number);
  cell(1, working.label, stored.label, 73);
  if (selected) ComboButtonFaceDraw(dc, Columns(item, record, 2, 3));
  Text(dc, stored.secondLabel, strnlen(stored.secondLabel, 73), Columns(item, record, 4, 4), 2, format);
  if (stored.placement > 0) {
    char text[48];
    std::snprintf(text, sizeof text, "(%2i): ", stored.placement);
    Text(dc, text, std::strlen(text), Columns(item, record, 5, 5), 2, format);
    BoxTerminalReference(device, stored, text);
    Text(dc, text, std::strlen(text), Columns(item, record, 6, 6), 2, format);
  }
  SelectObject(dc, kept);
  DeleteObject(tick);
  DeleteObject(mark);
}

void BoxFunctionRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!ForThisList(item, record)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  const bool message = item->itemData == kMessageRow;
  const bool selected = (item->itemState & ODS_SELECTED) != 0, focus = (item->itemState & ODS_FOCUS) != 0;
  const int32_t m = static_cast<int32_t>(item->itemData);
  const ApparatusStore& device = circuit::DeviceEdit().device;
  const bool placed = m >= 0 && m < kApparatusTerminals && device.terminals.point[m].placement > 0;
  COLORREF row = placed ? GetSysColor(COLOR_WINDOW) : kUnplacedBox, ink = kBlack;
  if (message) row = kMessage, ink = kMessageText;
  else if (selected) row = kSelectedCurrent, ink = kWhite;
  else if (focus) row = kFocus;
  Fill(dc, item->rcItem, row);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  if (message) return MessageRowDraw(item, list);
  const int32_t n = std::clamp(record->columnCount, 5, LIST_CONTROL_MAX_COLUMNS);
  const auto column = [&](int32_t c) {
    char text[261] = "";
    ListView_GetItemText(list, static_cast<int>(item->itemID), c, text, 260);
    const int32_t align = record->alignment[c];
    const UINT format = align == 1 ? DT_CENTER : align ? DT_RIGHT : DT_LEFT;
    Text(dc, text, std::strlen(text), Columns(item, record, c, c), 2, format | DT_TOP);
  };
  for (int32_t c = 0; c <= n - 5; ++c) column(c);
  if (selected) ComboButtonFaceDraw(dc, Columns(item, record, n - 4, n - 3));
  column(n - 2);
  column(n - 1);
}
