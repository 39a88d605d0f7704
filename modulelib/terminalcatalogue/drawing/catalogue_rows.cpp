// The painters of a maker's catalogue pages: the rows of the report lists and of the
// general dialog's type and code lists, the function rows with their pictures, and the
// online page button.
#include <algorithm>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr COLORREF kSelectedBack = 14120960;  // RGB(0, 120, 215)
constexpr COLORREF kFocusBack = 8355711;      // RGB(127, 127, 127)
constexpr COLORREF kFlaggedBack = 11064575;   // RGB(255, 212, 168)
constexpr COLORREF kGreyBack = 12632256;      // RGB(192, 192, 192)
constexpr COLORREF kFunctionBack = 14342874;  // RGB(218, 218, 218)
constexpr COLORREF kOnlineFace = 10153196, kOnlineText = 16711680, kOnlineDisabledFace = 14935011,
                   kOnlineDisabledText = 6908265;

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Text(HDC dc, const char* text, RECT rect, COLORREF colour, UINT format) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  DrawTextA(dc, text, -1, &rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// A row of the general dialog's lists.
void ListBoxRowDraw(const DRAWITEMSTRUCT* item, const char* text, bool flagged, bool empty, const char* emptyText) {
  if (!item) return;
  RECT rect = item->rcItem;
  if (empty) {
    Fill(item->hDC, rect, kGreyBack);
    rect.left += 2;
    Text(item->hDC, emptyText, rect, RGB(255, 0, 0), DT_LEFT);
    return;
  }
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    back = kSelectedBack;
    fore = RGB(255, 255, 255);
  } else if (item->itemState & (ODS_FOCUS | ODS_DISABLED)) {
    back = kGreyBack;
  } else if (flagged) {
    back = kFlaggedBack;
  }
  Fill(item->hDC, rect, back);
  rect.left += 2;
  Text(item->hDC, text ? text : "", rect, fore, DT_LEFT | DT_END_ELLIPSIS);
}

struct FunctionPicture {
  int sourceX, width, x;
};

const char* FunctionText(int function) {
  const FunctionRowTextSet& t = FunctionRowTexts();
  switch (function) {
    case 1: return t.breakable;
    case 2: return t.shortable;
    case 3: return t.lamellable;
    default: return t.railable;
  }
}

}  // namespace


void CatalogueRowColours(UINT itemState, bool flagged, bool placeholder, COLORREF* back, COLORREF* fore) {
  const bool disabled = (itemState & ODS_DISABLED) != 0;
  *fore = RGB(0, 0, 0);
  if (itemState & ODS_SELECTED) {
    *back = disabled ? RGB(128, 128, 128) : kSelectedBack;
    *fore = disabled ? RGB(0, 0, 127) : flagged ? kFlaggedBack : RGB(255, 255, 255);
  } else if (itemState & ODS_FOCUS) {
    *back = kFocusBack;
  } else if (placeholder) {
    *back = kGreyBack;
    *fore = RGB(255, 0, 0);
  } else if (disabled) {
    *back = kGreyBack;
  } else {
    *back = flagged ? kFlaggedBack : GetSysColor(COLOR_WINDOW);
  }
}

void CatalogListItemDraw(const DRAWITEMSTRUCT* item, HWND list, CatalogueListKind kind) {
  if (!item || !list || item->CtlType != ODT_LISTVIEW) return;
  const ListControlDesc& d = CatalogueListDesc(kind);
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  const int32_t row = static_cast<int32_t>(item->itemData);
  UINT state = item->itemState;
  if (!IsWindowEnabled(list)) state |= ODS_DISABLED;
  COLORREF back, fore;
  CatalogueRowColours(state, !placeholder && CatalogueRowFlagged(kind, row), placeholder, &back, &fore);
  Fill(item->hDC, item->rcItem, back);
  const int index = static_cast<int>(item->itemID);
  int left = item->rcItem.left;
  const int columns = placeholder ? 1 : d.columnCount;
  for (int column = 0; column < columns; ++column) {
    const int width = placeholder ? item->rcItem.right - item->rcItem.left : ListView_GetColumnWidth(list, column);
    char text[260] = {};
    ListView_GetItemText(list, index, column, text, sizeof text);
    RECT cell{left + 2, item->rcItem.top, left + width - 2, item->rcItem.bottom};
    const UINT align = d.alignment[column] == 0 ? DT_LEFT : d.alignment[column] == 1 ? DT_CENTER : DT_RIGHT;
    SetTextColor(item->hDC, fore);
    TextDrawFitted(item->hDC, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    left += width;
  }
}

void TerminalTypeItemDraw(const DRAWITEMSTRUCT* item, const char* text, bool flagged, bool empty) {
  ListBoxRowDraw(item, text, flagged, empty, "Nincsenek típusok!!!"_cp.c_str());
}

void TerminalCodeItemDraw(const DRAWITEMSTRUCT* item, const char* text, bool flagged, bool empty) {
  ListBoxRowDraw(item, text, flagged, empty, "Nincsenek sorkapcsok!!!"_cp.c_str());
}

void FunctionRowsFill(HWND list, uint8_t functions) {
  if (!list) return;
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  int rows = 0;
  for (int bit = 0; bit < 4; ++bit)
    if (functions & (0x02 << bit)) {
      SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(bit + 1));
      ++rows;
    }
  for (; rows < 4; ++rows) SendMessageA(list, LB_ADDSTRING, 0, 0);
}

HBITMAP FunctionRowBitmap() {
  CatalogueGlobals& g = Globals();
  if (!g.functionBitmap && g.resources) g.functionBitmap = LoadBitmapA(g.resources, "SorLec");
  return g.functionBitmap;
}

void FunctionRowBitmapFree() {
  CatalogueGlobals& g = Globals();
  if (g.functionBitmap) DeleteObject(g.functionBitmap);
  g.functionBitmap = nullptr;
}

void TerminalPropertyItemDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  static const FunctionPicture kPictures[4] = {{479, 20, 34}, {500, 27, 31}, {527, 69, 10}, {596, 69, 10}};
  const RECT& rect = item->rcItem;
  Fill(item->hDC, rect, kFunctionBack);
  const ULONG_PTR function = item->itemData;
  if (function < 1 || function > 4) return;
  const FunctionPicture& p = kPictures[function - 1];
  if (HBITMAP bitmap = FunctionRowBitmap()) {
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(item->hDC, rect.left + p.x, rect.top, p.width, rect.bottom - rect.top, memory, p.sourceX, 0, SRCAND);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  RECT text{rect.left + 90, rect.top, rect.right, rect.bottom};
  Text(item->hDC, FunctionText(static_cast<int>(function)), text, RGB(0, 0, 0), DT_LEFT);
}

void LinkButtonDraw(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  const bool pressed = (item->itemState & ODS_SELECTED) != 0;
  Fill(dc, r, disabled ? kOnlineDisabledFace : kOnlineFace);
  const int right = r.right - 1, bottom = r.bottom - 1;
  if (pressed) {
    HBRUSH outer = CreateSolidBrush(RGB(105, 105, 105)), inner = CreateSolidBrush(RGB(160, 160, 160));
    FrameRect(dc, &r, outer);
    RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FrameRect(dc, &in, inner);
    DeleteObject(outer);
    DeleteObject(inner);
  } else {
    Line(dc, r.left, bottom, r.left, r.top, RGB(255, 255, 255));
    Line(dc, r.left, r.top, right, r.top, RGB(255, 255, 255));
    Line(dc, right, r.top, right, bottom, RGB(105, 105, 105));
    Line(dc, r.left, bottom, right + 1, bottom, RGB(105, 105, 105));
    Line(dc, r.left + 1, bottom - 1, r.left + 1, r.top + 1, RGB(227, 227, 227));
    Line(dc, r.left + 1, r.top + 1, right - 1, r.top + 1, RGB(227, 227, 227));
    Line(dc, right - 1, r.top + 1, right - 1, bottom - 1, RGB(160, 160, 160));
    Line(dc, r.left + 1, bottom - 1, right, bottom - 1, RGB(160, 160, 160));
  }
  char caption[260] = {};
  GetWindowTextA(item->hwndItem, caption, sizeof caption);
  RECT text = r;
  if (pressed) {
    text.left += 2;
    text.right += 2;
    text.top += 1;
    text.bottom += 1;
  }
  Text(dc, caption, text, disabled ? kOnlineDisabledText : kOnlineText, DT_CENTER | DT_END_ELLIPSIS);
}

HFONT UnderlinedFontCreate(int32_t width, int32_t height, int32_t weight, const char* face, int32_t charset) {
  return CreateFontA(height, width, 0, 0, weight, 0, TRUE, 0, static_cast<DWORD>(charset), OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace terminalcatalogue
