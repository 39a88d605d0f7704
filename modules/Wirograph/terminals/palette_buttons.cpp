// The device symbol palette's buttons.
#include "terminals/palette_buttons.h"

using namespace modulelib;

namespace {

void Edge(HDC dc, COLORREF colour, int width, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

bool CellValid(int32_t cell) { return cell >= 0 && cell < kPaletteButtons; }

void CellPaint(HWND window, int32_t controlId, int32_t cell) {
  PaletteCellPaintProc paint = PaletteButtons().paint;
  (paint ? paint : SymbolPaletteCellDraw)(window, controlId, cell);
}

// The chosen cell shown pressed: its picture sunk into the pressed frame.
void ChosenCellShow(HWND window, int32_t controlId, int32_t cell) {
  PaletteButtonCell& c = PaletteButtons().cells[cell];
  c.pressed = 1;
  PaletteButtonPress(window, controlId, cell);
}

}  // namespace

PaletteButtonState& PaletteButtons() {
  static PaletteButtonState state;
  return state;
}

void PaletteCellFrameDraw(HDC dc, int32_t cell, int32_t raised) {
  if (!dc || !CellValid(cell)) return;
  const RECT& r = PaletteButtons().cells[cell].rect;
  const int l = r.left, t = r.top, rt = r.right - 1, b = r.bottom - 1;
  const COLORREF light = raised ? RGB(255, 255, 255) : RGB(140, 16, 16);
  const COLORREF dark = raised ? RGB(168, 168, 168) : RGB(168, 0, 0);
  Edge(dc, light, 3, l + 1, b - 1, l + 1, t + 1);
  Edge(dc, light, 3, l + 1, t + 1, rt - 1, t + 1);
  Edge(dc, dark, 3, rt - 1, t + 1, rt - 1, b - 1);
  Edge(dc, dark, 3, rt - 1, b - 1, l + 1, b - 1);
  if (!raised) {
    Edge(dc, RGB(255, 255, 255), 4, l + 6, b - 6, l + 6, t + 6);
    Edge(dc, RGB(255, 255, 255), 4, l + 6, t + 6, rt - 6, t + 6);
  }
  // The outline one pixel inside, joined to the inner rectangle by bevel lines.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HPEN outline = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, outline);
  Rectangle(dc, l + 1, t + 1, rt, b);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(outline);
  const COLORREF grey = RGB(128, 128, 128);
  Edge(dc, grey, 1, l + 1, t + 1, l + 4, t + 4);
  Edge(dc, grey, 1, rt - 1, t + 1, rt - 4, t + 4);
  Edge(dc, grey, 1, rt - 1, b - 1, rt - 4, b - 4);
  Edge(dc, grey, 1, l + 1, b - 1, l + 4, b - 4);
}

void PaletteButtonPress(HWND window, int32_t controlId, int32_t cell) {
  if (!CellValid(cell)) return;
  PaletteButtonCell& c = PaletteButtons().cells[cell];
  if (c.pressed < 1) return;
  // A dialog's cell is its own button: its picture and frame are drawn there.
  HWND button = window ? GetDlgItem(window, controlId) : nullptr;
  HWND target = button ? button : window;
  if (button) GetClientRect(button, &c.rect);
  HDC dc = GetDC(target);
  if (!dc) return;
  // The picture sinks 3 pixels right and down inside the frame.
  const int x = c.rect.left + 5, y = c.rect.top + 4;
  const int w = (c.rect.right - 3) - x - 3, h = (c.rect.bottom - 3) - y - 3;
  if (w > 0 && h > 0) {
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP picture = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(copy, picture);
    BitBlt(copy, 0, 0, w, h, dc, x, y, SRCCOPY);
    BitBlt(dc, x + 3, y + 3, w, h, copy, 0, 0, SRCCOPY);
    SelectObject(copy, old);
    DeleteObject(picture);
    DeleteDC(copy);
  }
  PaletteCellFrameDraw(dc, cell, 0);
  ReleaseDC(target, dc);
  c.restore = 0;
}

void PaletteButtonDraw(HWND window, int32_t controlId, const DRAWITEMSTRUCT* item, UINT nameMessage) {
  if (!item || controlId < kPaletteFirstButton || controlId >= kPaletteFirstButton + kPaletteButtons) return;
  PaletteButtonState& p = PaletteButtons();
  const int32_t cell = controlId - kPaletteFirstButton;
  PaletteButtonCell& c = p.cells[cell];
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED) && c.holds) {
    ChosenCellShow(window, controlId, cell);
    p.chosen = c.symbol;
    if (p.highlightShown && CellValid(p.highlighted) && p.highlighted != cell) {
      PaletteButtonCell& old = p.cells[p.highlighted];
      if (!old.holds || old.symbol < p.first || old.symbol >= p.first + kPaletteButtons) {
        old.pressed = 0;
        CellPaint(window, kPaletteFirstButton + p.highlighted, p.highlighted);
        p.highlightShown = false;
      }
    }
    p.highlighted = cell;
    const int32_t index = p.first + cell;
    if (p.list && index >= 0 && index < p.count)
      SendDlgItemMessageA(window, kPaletteNameControl, nameMessage, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(p.list[index].name));
    return;
  }
  if (!(item->itemAction & ODA_DRAWENTIRE)) return;
  CellPaint(window, controlId, cell);
  if (c.holds && c.symbol == p.chosen) {
    ChosenCellShow(window, controlId, cell);
    p.highlightShown = true;
    if (p.pageChanged) {
      p.highlighted = cell;
      p.pageChanged = false;
    }
  } else if (c.holds && c.pressed) {
    PaletteButtonPress(window, controlId, cell);
  }
}
