// The symbol palette: its layout, its rows of four, its cells and their frames.
#include "symbols/symbol_palette.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "moduleentry/example_windows.h"
#include "frame/module_shell.h"
#include "record_api.h"
#include "user_transform.h"
#include "view.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kGridWidth = kColumns * kSymbolPaletteCellWidth;
constexpr int kGridHeight = kRows * kSymbolPaletteCellHeight;
constexpr int kScrollGap = 440;
constexpr int kTextHeight = 20, kListHeight = 24, kButtonHeight = 26, kGap = 4;
constexpr int kSelectShift = 3;
constexpr int kEmptyValue = 2;
constexpr int kSymbolBufferBytes = 65536;

SymbolPaletteState& P() { return SymbolPalette(); }

int32_t Rounded(int32_t count) { return (std::max(count, 0) + kColumns - 1) / kColumns * kColumns; }

int32_t IndexOfSymbol(int32_t symbol) {
  const SymbolPaletteState& p = P();
  for (int32_t i = 0; p.list && i < p.count; ++i)
    if (p.list[i].number == symbol) return i;
  return -1;
}

void ScrollPositionSet(int32_t position) {
  if (P().scrollBar) SetScrollPos(P().scrollBar, SB_CTL, position, TRUE);
}

// The cells from the first visible entry; the selected symbol is found among them.
int32_t CellsFill() {
  SymbolPaletteState& p = P();
  p.selectedCell = -1;
  p.selectionVisible = 0;
  int32_t filled = 0;
  for (int i = 0; i < kSymbolPaletteCells; ++i) {
    SymbolPaletteCell& c = p.cells[i];
    c.drawn = 0;
    const int32_t at = p.first + i;
    if (!p.list || at >= p.count) {
      c.symbol = -1;
      c.value = kEmptyValue;
      continue;
    }
    c.symbol = p.list[at].number;
    c.value = p.values ? p.values[at] : 1;
    ++filled;
    if (c.symbol == p.selectedSymbol) {
      p.selectedCell = i;
      p.selectionVisible = 1;
    }
  }
  return filled;
}

HWND CellButton(HWND dialog, int cell) {
  SymbolPaletteCell& c = P().cells[cell];
  if (!c.button && dialog) c.button = GetDlgItem(dialog, c.buttonId);
  return c.button;
}

// The selected cell pressed: its picture 3 pixels right and down in the sunken frame.
void CellSunkenDraw(HWND dialog, int cell) {
  HWND button = CellButton(dialog, cell);
  if (!button) return;
  HDC dc = GetDC(button);
  RECT r{};
  GetClientRect(button, &r);
  BitBlt(dc, r.left + kSelectShift, r.top + kSelectShift, r.right - r.left - kSelectShift,
         r.bottom - r.top - kSelectShift, dc, r.left, r.top, SRCCOPY);
  SymbolPaletteFrameRectDraw(dc, r, 0);
  ReleaseDC(button, dc);
}

void RowsDraw(HWND dialog, int firstRow, int rows) {
  SymbolPaletteState& p = P();
  for (int cell = firstRow * kColumns; cell < (firstRow + rows) * kColumns; ++cell) {
    SymbolPaletteCellDraw(dialog, p.cells[cell].buttonId, cell);
    if (cell == p.selectedCell) CellSunkenDraw(dialog, cell);
  }
}

// One row's move: the three rows that stay take their neighbours' pictures.
void PicturesShift(HWND dialog, bool down) {
  for (int k = 0; k < kRows - 1; ++k) {
    const int row = down ? k : kRows - 1 - k;
    const int from = down ? row + 1 : row - 1;
    for (int col = 0; col < kColumns; ++col) {
      HWND target = CellButton(dialog, row * kColumns + col);
      HWND source = CellButton(dialog, from * kColumns + col);
      if (!target || !source) continue;
      HDC to = GetDC(target);
      HDC of = GetDC(source);
      BitBlt(to, 0, 0, kSymbolPaletteCellWidth, kSymbolPaletteCellHeight, of, 0, 0, SRCCOPY);
      ReleaseDC(source, of);
      ReleaseDC(target, to);
    }
  }
}

void FrameLine(HDC dc, COLORREF colour, int width, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void ControlPlace(HWND dialog, int id, int x, int y, int width, int height) {
  if (HWND control = GetDlgItem(dialog, id)) MoveWindow(control, x, y, width, height, TRUE);
}

void NameListFill(HWND dialog, int32_t layoutMode) {
  const SymbolPaletteState& p = P();
  const UINT add = layoutMode == 0 ? LB_ADDSTRING : CB_ADDSTRING;
  const UINT select = layoutMode == 0 ? LB_SETCURSEL : CB_SETCURSEL;
  for (int32_t i = 0; p.list && i < p.count; ++i) {
    char name[sizeof p.list[i].name + 1] = {};
    std::memcpy(name, p.list[i].name, sizeof p.list[i].name);
    SendDlgItemMessageA(dialog, kSymbolPaletteNameList, add, 0, reinterpret_cast<LPARAM>(name));
  }
  SendDlgItemMessageA(dialog, kSymbolPaletteNameList, select, static_cast<WPARAM>(IndexOfSymbol(p.selectedSymbol)), 0);
}

}  // namespace

SymbolPaletteState& SymbolPalette() {
  static SymbolPaletteState state;
  return state;
}

void SymbolPaletteLayout(HWND dialog, int32_t layoutMode, int32_t x, int32_t y) {
  SymbolPaletteState& p = P();
  for (int i = 0; i < kSymbolPaletteCells; ++i) {
    SymbolPaletteCell& c = p.cells[i];
    c.buttonId = kSymbolPaletteFirstButton + i;
    c.rect = RECT{x + (i % kColumns) * kSymbolPaletteCellWidth, y + (i / kColumns) * kSymbolPaletteCellHeight, 0, 0};
    c.rect.right = c.rect.left + kSymbolPaletteCellWidth;
    c.rect.bottom = c.rect.top + kSymbolPaletteCellHeight;
    c.button = GetDlgItem(dialog, c.buttonId);
    if (!c.button)
      c.button = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, c.rect.left, c.rect.top,
                                 kSymbolPaletteCellWidth, kSymbolPaletteCellHeight, dialog,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(c.buttonId)), nullptr, nullptr);
    else
      MoveWindow(c.button, c.rect.left, c.rect.top, kSymbolPaletteCellWidth, kSymbolPaletteCellHeight, TRUE);
  }
  p.scrollBar = GetDlgItem(dialog, kSymbolPaletteScrollBar);
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  if (p.scrollBar) {
    RECT bar{};
    GetWindowRect(p.scrollBar, &bar);
    if (bar.right > bar.left) barWidth = bar.right - bar.left;
    MoveWindow(p.scrollBar, x + kScrollGap, y, barWidth, kGridHeight, TRUE);
  }
  RECT client{};
  GetClientRect(dialog, &client);
  const int width = kScrollGap + barWidth;
  const int under = y + kGridHeight + kGap;
  if (layoutMode == 0) {
    const int listX = x + width + kGap;
    ControlPlace(dialog, kSymbolPaletteNameList, listX, y, std::max<int>(client.right - listX - kGap, 0), kGridHeight);
    ControlPlace(dialog, kSymbolPaletteNameText, x, under, width, kTextHeight);
  } else if (layoutMode < 0) {
    ControlPlace(dialog, kSymbolPaletteNameText, x, under, width, kTextHeight);
  } else if (layoutMode == 2) {
    const int fieldWidth = width * 3 / 4;
    const int buttonX = x + fieldWidth + kGap, buttonWidth = width - fieldWidth - kGap;
    ControlPlace(dialog, kSymbolPaletteNameText, x, under, fieldWidth, kTextHeight);
    ControlPlace(dialog, IDCANCEL, buttonX, under, buttonWidth, kTextHeight);
    ControlPlace(dialog, kSymbolPaletteNameList, x, under + kTextHeight + kGap, fieldWidth, kListHeight);
    ControlPlace(dialog, IDOK, buttonX, under + kTextHeight + kGap, buttonWidth, kListHeight);
  } else {
    ControlPlace(dialog, kSymbolPaletteNameText, x, under, width, kTextHeight);
    ControlPlace(dialog, kSymbolPaletteNameList, x, under + kTextHeight + kGap, width, kListHeight);
    const int rowY = under + kTextHeight + kListHeight + 2 * kGap;
    const int column = (width - 2 * kGap) / 3;
    const int ids[3] = {layoutMode == 1 ? 1690 : 0, IDCANCEL, IDOK};
    for (int k = 0; k < 3; ++k)
      if (ids[k]) ControlPlace(dialog, ids[k], x + k * (column + kGap), rowY, column, kButtonHeight);
  }
  if (layoutMode > 0) {
    RECT frame{}, inside{};
    GetWindowRect(dialog, &frame);
    GetClientRect(dialog, &inside);
    const int extraX = (frame.right - frame.left) - inside.right;
    const int extraY = (frame.bottom - frame.top) - inside.bottom;
    const int bottom = under + kTextHeight + kListHeight + (layoutMode == 2 ? 0 : kButtonHeight + kGap) + 2 * kGap;
    int32_t w = x + width + kGap + extraX, h = bottom + extraY;
    int32_t left = frame.left, top = frame.top;
    MoveDialogBoxToPoint(&left, &top, w, h);
    MoveWindow(dialog, left, top, w, h, TRUE);
  }
  NameListFill(dialog, layoutMode);
}

void SymbolPaletteInit() {
  SymbolPaletteState& p = P();
  p.selectionVisible = 0;
  p.selectedCell = -1;
  p.lastNameShown = -1;
  p.firstPaint = 1;
  for (int i = 0; i < kSymbolPaletteCells; ++i) {
    p.cells[i].buttonId = kSymbolPaletteFirstButton + i;
    p.cells[i].symbol = -1;
    p.cells[i].drawn = 0;
  }
  p.rangeMax = std::max(Rounded(p.count) - 1, 0);
  p.page = kSymbolPaletteCells;
  if (p.scrollBar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = p.rangeMax;
    info.nPage = static_cast<UINT>(p.page);
    SetScrollInfo(p.scrollBar, SB_CTL, &info, TRUE);
  }
  const int32_t at = IndexOfSymbol(p.selectedSymbol);
  p.selectedIndex = at;
  int32_t first = at < 0 ? 0 : at / kColumns * kColumns;
  while (first > 0 && first + 12 >= p.count) first -= kColumns;
  const int32_t lastFull = std::max(Rounded(p.count) - kSymbolPaletteCells, 0);
  if (first > lastFull) first = lastFull;
  p.first = std::max(first, 0);
  const int32_t filled = CellsFill();
  p.last = p.first + filled;
  ScrollPositionSet(p.first + 12 >= p.count && p.first > 0 ? p.rangeMax : p.first);
}

void SymbolPaletteScrollTo(HWND dialog, int32_t first) {
  SymbolPaletteState& p = P();
  if (first == p.first) return;
  const int32_t move = first - p.first;
  const bool oneRow = move == kColumns || move == -kColumns;
  if (oneRow) PicturesShift(dialog, move > 0);
  p.first = first;
  const int32_t filled = CellsFill();
  p.last = p.first + filled;
  if (oneRow)
    RowsDraw(dialog, move > 0 ? kRows - 1 : 0, 1);
  else
    RowsDraw(dialog, 0, kRows);
  ScrollPositionSet(p.first);
}

int32_t SymbolPaletteScrollTarget(int32_t first, int32_t count, int32_t code, int32_t position) {
  switch (code) {
    case SB_LINEUP:
      return first <= 0 ? -1 : std::max(first - kColumns, 0);
    case SB_LINEDOWN:
      return first + kSymbolPaletteCells < count ? first + kColumns : -1;
    case SB_PAGEUP:
      return first <= 0 ? -1 : std::max(first - kSymbolPaletteCells, 0);
    case SB_PAGEDOWN: {
      if (first + kSymbolPaletteCells >= count) return -1;
      int32_t next = first;
      while (next + kSymbolPaletteCells < count && next < first + kSymbolPaletteCells) next += kColumns;
      return next;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      const int32_t rounded = std::max(position, 0) / kColumns * kColumns;
      return std::abs(rounded - first) < kColumns ? first : rounded;
    }
    default:
      return first;
  }
}

void SymbolPaletteScrollCommand(int32_t code, HWND dialog) {
  if (code < 0 || code > SB_THUMBTRACK) return;
  SymbolPaletteState& p = P();
  int32_t position = 0;
  if ((code == SB_THUMBPOSITION || code == SB_THUMBTRACK) && p.scrollBar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(p.scrollBar, SB_CTL, &info);
    position = code == SB_THUMBTRACK ? info.nTrackPos : info.nPos;
  }
  const int32_t first = SymbolPaletteScrollTarget(p.first, p.count, code, position);
  if (first < 0) {
    MessageBeep(MB_OK);
    return;
  }
  SymbolPaletteScrollTo(dialog, first);
}

void SymbolPaletteCellDraw(HWND dialog, int32_t, int32_t cell) {
  SymbolPaletteState& p = P();
  if (cell < 0 || cell >= kSymbolPaletteCells) return;
  SymbolPaletteCell& c = p.cells[cell];
  HWND button = CellButton(dialog, cell);
  if (!button) return;
  RECT r{};
  GetClientRect(button, &r);
  if (c.symbol < 1 || c.symbol > 31999) {
    HDC dc = GetDC(button);
    const int stock = c.symbol >= 32000 ? c.value : GRAY_BRUSH;
    RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(stock)));
    ReleaseDC(button, dc);
    return;
  }
  if (p.painting) return;
  p.painting = 1;
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  RecordBufferDesc* kept = DrawingDataAdress(0);
  double view[4] = {}, unit = 1.0;
  if (base) std::memcpy(view, base->ViewRect, sizeof view);
  if (settings) std::memcpy(&unit, &settings->UnitFactor, sizeof unit);
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  const int32_t kind = ZoomExample().symbolKind;
  const double factor = kind == 4 || kind == 5 ? 0.1 : 1.0;
  if (settings) std::memcpy(&settings->UnitFactor, &factor, sizeof factor);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kSymbolBufferBytes]());
  if (p.load) p.load(c.symbol, buffer.get());
  if (p.paint) p.paint(button, c.buttonId, c.value);
  HDC dc = GetDC(button);
  SymbolPaletteFrameRectDraw(dc, r, 1);
  ReleaseDC(button, dc);
  c.drawn = 1;
  DrawingDataAdressExt(kept, 0);
  DrawingDataAdress(1);
  if (base) std::memcpy(base->ViewRect, view, sizeof view);
  if (settings) std::memcpy(&settings->UnitFactor, &unit, sizeof unit);
  ViewSet();
  p.painting = 0;
}

void SymbolPaletteCellSunkenDraw(HWND dialog, int32_t cell) {
  if (cell >= 0 && cell < kSymbolPaletteCells) CellSunkenDraw(dialog, cell);
}

void SymbolPaletteFrameDraw(HDC dc, int32_t cell, int32_t raised) {
  if (cell < 0 || cell >= kSymbolPaletteCells) return;
  const RECT& placed = P().cells[cell].rect;
  const RECT r{0, 0, placed.right - placed.left, placed.bottom - placed.top};
  SymbolPaletteFrameRectDraw(dc, r, raised);
}

void SymbolPaletteFrameRectDraw(HDC dc, const RECT& r, int32_t raised) {
  const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  const COLORREF light = raised ? RGB(255, 255, 255) : 0x0000FF;
  const COLORREF dark = raised ? 0xA8A8A8 : 0x0000A8;
  FrameLine(dc, light, 3, l + 1, b - 1, l + 1, t + 1);
  FrameLine(dc, light, 3, l + 1, t + 1, rr - 1, t + 1);
  FrameLine(dc, dark, 3, rr - 1, t + 1, rr - 1, b - 1);
  FrameLine(dc, dark, 3, rr - 1, b - 1, l + 1, b - 1);
  if (!raised) {
    FrameLine(dc, RGB(255, 255, 255), 4, l + 4, t + 4, rr - 4, t + 4);
    FrameLine(dc, RGB(255, 255, 255), 4, l + 4, t + 4, l + 4, b - 4);
  }
  FrameLine(dc, 0, 1, l, t, rr, t);
  FrameLine(dc, 0, 1, rr, t, rr, b);
  FrameLine(dc, 0, 1, rr, b, l, b);
  FrameLine(dc, 0, 1, l, b, l, t);
  FrameLine(dc, 0x808080, 1, l + 1, b - 1, rr - 1, b - 1);
  FrameLine(dc, 0x808080, 1, rr - 1, t + 1, rr - 1, b - 1);
}

void SymbolPaletteClick(HWND dialog, int32_t buttonId, const DRAWITEMSTRUCT* item, UINT listMessage) {
  const int cell = buttonId - kSymbolPaletteFirstButton;
  if (!item || cell < 0 || cell >= kSymbolPaletteCells) return;
  SymbolPaletteState& p = P();
  SymbolPaletteCell& c = p.cells[cell];
  if (item->itemAction & ODA_SELECT) {
    if (!(item->itemState & ODS_SELECTED) || !c.drawn) return;
    const int old = p.selectedCell;
    CellSunkenDraw(dialog, cell);
    p.selectedSymbol = c.symbol;
    p.selectedIndex = p.first + cell;
    p.selectedCell = cell;
    p.selectionVisible = 1;
    if (old >= 0 && old != cell) SymbolPaletteCellDraw(dialog, p.cells[old].buttonId, old);
    if (p.list && p.selectedIndex < p.count) {
      char name[sizeof p.list[0].name + 1] = {};
      std::memcpy(name, p.list[p.selectedIndex].name, sizeof p.list[0].name);
      SendDlgItemMessageA(dialog, kSymbolPaletteNameList, listMessage, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(name));
    }
    return;
  }
  if (item->itemAction & ODA_DRAWENTIRE) {
    SymbolPaletteCellDraw(dialog, buttonId, cell);
    if (c.symbol >= 0 && c.symbol == p.selectedSymbol) {
      CellSunkenDraw(dialog, cell);
      if (p.firstPaint) {
        p.selectedCell = cell;
        p.selectionVisible = 1;
        p.firstPaint = 0;
      }
    }
  }
}

int32_t SymbolPaletteIndexOfName(const char* name) {
  const SymbolPaletteState& p = P();
  for (int32_t i = 0; name && p.list && i < p.count; ++i)
    if (std::strncmp(p.list[i].name, name, sizeof p.list[i].name) == 0) return i;
  return -1;
}

int SymbolPaletteSelectName(const char* name, HWND dialog) {
  SymbolPaletteState& p = P();
  const int32_t at = SymbolPaletteIndexOfName(name);
  if (at < 0) return 0;
  if (p.list[at].number == p.selectedSymbol) return 1;
  if (at >= p.first && at < p.first + kSymbolPaletteCells) {
    const int old = p.selectedCell;
    p.selectedSymbol = p.list[at].number;
    p.selectedIndex = at;
    p.selectedCell = at - p.first;
    p.selectionVisible = 1;
    if (old >= 0 && old != p.selectedCell) SymbolPaletteCellDraw(dialog, p.cells[old].buttonId, old);
    SymbolPaletteCellDraw(dialog, p.cells[p.selectedCell].buttonId, p.selectedCell);
    CellSunkenDraw(dialog, p.selectedCell);
    return 1;
  }
  p.selectedSymbol = p.list[at].number;
  SymbolPaletteInit();
  SymbolPaletteRepaint();
  return 1;
}

void SymbolPaletteRepaint() {
  for (const SymbolPaletteCell& c : P().cells)
    if (c.button) PostMessageA(c.button, WM_PAINT, 0, 0);
}

void SymbolPaletteNameShow(HWND button, HWND dialog) {
  SymbolPaletteState& p = P();
  for (int i = 0; i < kSymbolPaletteCells; ++i) {
    if (CellButton(dialog, i) != button) continue;
    const SymbolPaletteCell& c = p.cells[i];
    if (c.symbol == p.lastNameShown) return;
    const int32_t at = p.first + i;
    if (c.symbol < 0 || !p.list || at >= p.count) {
      SetDlgItemTextA(dialog, kSymbolPaletteNameText, "");
      p.lastNameShown = -1;
      return;
    }
    char name[sizeof p.list[0].name + 1] = {};
    std::memcpy(name, p.list[at].name, sizeof p.list[0].name);
    SetDlgItemTextA(dialog, kSymbolPaletteNameText, name);
    p.lastNameShown = c.symbol;
    return;
  }
}

}  // namespace modulelib
