// The painting of attribute list rows: the first column with the row's colours and
// grid, the value column by the row flags, the further plain columns, and the one
// pushed row button shared by all lists.
#include "attribute_rows.h"

#include <cstdio>
#include <cstring>

#include "../base/base.h"
#include "../base/context.h"
#include "attribute_samples.h"
#include "shell_internal.h"
#include "text_draw.h"
#include "work_area.h"

namespace {

// TextIn uses this size both for the buffer it has ListCellText fill and as the capacity it gives
// to DrawTextEllipsis, so the two cannot drift apart.
constexpr int kTextBuffer = 260;
constexpr int kCellHeight = 13;
// Pixels kept free at the right edge of a value cell that has a button. The button picture starts
// 24 pixels before the edge, so in a cell ending at 200 the text stops at 172 and the button
// begins at 176.
constexpr int kButtonRoom = 28;

// One bitmap holds the text positions, the check boxes and the button in both states. While it is
// null, DrawTextPozitionBMP copies nothing but still reports success.
HBITMAP g_textPositions = nullptr;
// The item index of the row whose button is down, -1 for none. Only SetLineButtonPush changes it.
int32_t g_pushedRow = -1;
// Indices into the font table of the settings, for the rows flagged FONT0, FONT1 and FONT2 in that
// order. They are written from outside through AttribRowFonts and range-checked only when a row is
// painted.
int32_t g_fonts[3] = {0, 0, 0};

COLORREF Palette(int32_t index) {
  // The check keeps the index inside the 32 colours read here; anything else, such as -1 or 32,
  // paints black.
  if (index < 0 || index >= 32) return RGB(0, 0, 0);
  return static_cast<COLORREF>(drawbase::Settings().Colors[index]);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// LineTo leaves out its end pixel, so callers pass the exclusive right or bottom edge as the end,
// and edge minus one for the fixed coordinate of a right or bottom line.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // GDI does not delete a pen that is still selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// 0 left, 1 centred, others right.
UINT Alignment(const ListControlDesc* d, int32_t column) {
  // A column past the alignment array is treated as left aligned instead of being read.
  const int32_t a = column < LIST_CONTROL_MAX_COLUMNS ? d->alignment[column] : 0;
  return a == 0 ? DT_LEFT : a == 1 ? DT_CENTER : DT_RIGHT;
}

// The rectangle is taken by value, so DrawTextEllipsis works on a copy and the caller's cell keeps
// its edges for the columns that follow.
void TextIn(HDC dc, HWND list, int32_t item, int32_t column, RECT r, UINT align, COLORREF colour) {
  char text[kTextBuffer];
  drawbase::ListCellText(list, item, column, text, kTextBuffer);
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  DrawTextEllipsis(dc, text, static_cast<int32_t>(std::strlen(text)), kTextBuffer, &r,
                   align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

COLORREF ValueColour(int32_t flags, COLORREF colour) {
  // Red wins when a row carries both flags; with neither, the row's own text colour stays, which
  // is white on a selected row.
  if (flags & ATTRIB_ROW_RED) return RGB(255, 0, 0);
  if (flags & ATTRIB_ROW_BLUE) return RGB(0, 0, 255);
  return colour;
}

// Paints only the button of a cell. The cell width of -1 makes DrawTextPozitionBMP skip the
// position picture. The clip starts one pixel below the cell's top to spare the grid line, and the
// row's clip is set again before returning.
void Button(HDC dc, HRGN clip, const RECT& cell, int32_t flags) {
  if (!(flags & ATTRIB_ROW_BUTTON)) return;
  HRGN region = CreateRectRgn(cell.left, cell.top + 1, cell.right, cell.bottom);
  SelectClipRgn(dc, region);
  DrawTextPozitionBMP(dc, cell.left, cell.top, cell.right, cell.bottom, TEXT_POSITION_BUTTON_X, -1,
                      0, 1, TEXT_POSITION_BUTTON_X, TEXT_POSITION_BUTTON_WIDTH,
                      (flags & ATTRIB_ROW_BUTTON_PUSHED) != 0);
  SelectClipRgn(dc, clip);
  DeleteObject(region);
}

// Draws a sample clipped to the cell (less the button's room), then the button.
template <class DrawSample>
void Sample(HDC dc, HRGN clip, const RECT& cell, int32_t flags, int bottomOff, DrawSample draw) {
  // The first pixel row is left to the grid line, and bottomOff spares further rows at the bottom.
  // With a button, a cell from 100 to 200 gives the sample the pixels from 100 to 172.
  RECT r = cell;
  r.top += 1;
  r.bottom -= bottomOff;
  if (flags & ATTRIB_ROW_BUTTON) r.right -= kButtonRoom;
  HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom);
  SelectClipRgn(dc, region);
  draw(r);
  SelectClipRgn(dc, clip);
  DeleteObject(region);
  // The button gets the whole cell, not the shortened rectangle, because its place is measured
  // from the cell's right edge.
  Button(dc, clip, cell, flags);
}

}  // namespace

namespace drawshell {
// Hands out the live array of three, so a value written through the pointer takes effect at the
// next painting of a row.
int32_t* AttribRowFonts() { return g_fonts; }
}  // namespace drawshell

void TextPozitionsBitmapLoad(void) {
  // A second call keeps the loaded bitmap rather than leaking it; after a failed load the handle
  // is still null, so the next call tries again.
  if (g_textPositions) return;
  const ApplDllVezMu* host = drawbase::Host();
  g_textPositions = LoadBitmapA(host ? host->BaseResourceInstance : nullptr, "TextPozitions");
}

void TextPozitionsBitmapFree(void) {
  if (g_textPositions) DeleteObject(g_textPositions);
  // Cleared so that painting skips the pictures from now on and a later load really loads again.
  g_textPositions = nullptr;
}

BOOL DrawTextPozitionBMP(HDC dc, int32_t left, int32_t top, int32_t right, int32_t, int32_t sourceX,
                         int32_t cellWidth, int32_t cellIndex, int32_t withButton, int32_t buttonX,
                         int32_t buttonWidth, int32_t buttonPushed) {
  // The source pictures lie side by side in the bitmap, all from its top row. Cell n starts at
  // sourceX + cellWidth * n, and the pushed button lies one buttonWidth to the right of the
  // released one.
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return FALSE;
  HGDIOBJ old = g_textPositions ? SelectObject(memory, g_textPositions) : nullptr;
  if (g_textPositions) {
    // A negative width means that no cell picture is wanted, which is how Button asks for the
    // button alone.
    if (cellWidth >= 0)
      BitBlt(dc, left + 2, top + 1, cellWidth, kCellHeight, memory, sourceX + cellWidth * cellIndex,
             0, SRCCOPY);
    if (withButton)
      BitBlt(dc, right - 24, top + 1, buttonWidth, kCellHeight, memory,
             buttonPushed ? buttonX + buttonWidth : buttonX, 0, SRCCOPY);
    // The bitmap is taken out before the memory context goes, since it can be selected into only
    // one context at a time and the next call needs it again.
    SelectObject(memory, old);
  }
  return DeleteDC(memory);
}

// Paints the background and grid of the whole row, not just of the first column, so it has to run
// before the other columns. The cell comes in as the row and goes out as the rectangle of the
// second column; the flags and both colours are handed on for the later columns.
int32_t DrawListControlFirstCouloms(const DRAWITEMSTRUCT* item, HWND list, RECT* cell,
                                    ListControlDesc* d, int32_t* itemIndex, int32_t* flags,
                                    COLORREF* background, COLORREF* textColour) {
  const int32_t rowFlags = static_cast<int32_t>(item->itemData);
  COLORREF back, fore = RGB(0, 0, 0);
  // The first match decides: selection, focus, white, silver, then the host's colour. Only a
  // selected row changes the text colour, to white on dark blue (a COLORREF has blue in its high
  // byte).
  if (item->itemState & ODS_SELECTED) {
    back = 0x7F0000;
    fore = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (rowFlags & ATTRIB_ROW_WHITE) {
    back = RGB(255, 255, 255);
  } else if (rowFlags & ATTRIB_ROW_SILVER) {
    back = 0xC0C0C0;
  } else {
    const ApplDllVezMu* host = drawbase::Host();
    back = host ? host->ToolWindowBrush : RGB(255, 255, 185);
  }
  HDC dc = item->hDC;
  const RECT row = *cell;
  Fill(dc, row, back);
  Line(dc, row.left, row.top, row.right, row.top, 0xA4A4A4);
  Line(dc, row.right - 1, row.top, row.right - 1, row.bottom, 0xA4A4A4);
  Line(dc, row.left, row.bottom - 1, row.right, row.bottom - 1, 0xA4A4A4);
  // The black separators go over the grey grid lines just drawn, so they have to come after them.
  if (rowFlags & ATTRIB_ROW_LINE_TOP) Line(dc, row.left, row.top, row.right, row.top, 0);
  if (rowFlags & ATTRIB_ROW_LINE_BOTTOM) Line(dc, row.left, row.bottom - 1, row.right, row.bottom - 1, 0);
  RECT first = row;
  first.left += 2;
  // Rows taller than 17 pixels get two pixels of air above and below: a height of 20 leaves 16 for
  // the text, while 17 or less is used in full.
  if (row.bottom - row.top > 17) {
    first.top += 2;
    first.bottom -= 2;
  }
  first.right = row.left + d->currentWidths[0];
  TextIn(dc, list, static_cast<int32_t>(item->itemID), 0, first, Alignment(d, 0), fore);
  // With the row at 10 and widths of 80 and 120, the second cell runs from 90 to 210. A list with
  // one column gets an empty cell here, with left and right both 90.
  cell->left = row.left + d->currentWidths[0];
  cell->right = cell->left + (d->columnCount > 1 ? d->currentWidths[1] : 0);
  *itemIndex = static_cast<int32_t>(item->itemID);
  *flags = rowFlags;
  *background = back;
  *textColour = fore;
  return cell->right;
}

// Paints the value column by the first flag that matches, in the order of the tests below, so a
// row with several kinds of flag shows only the earliest. Samples and swatches are read from the
// current attributes at each painting; the row holds only flags.
void DrawListControlSzekundCouloms(HDC dc, HWND list, HRGN clip, RECT cell, RECT row,
                                   ListControlDesc* d, int32_t itemIndex, int32_t flags,
                                   COLORREF background, COLORREF textColour, int32_t selected) {
  (void)d;
  RECT text = cell;
  text.left += 2;
  if (flags & ATTRIB_ROW_LINE_SAMPLE) {
    LineAttrib a{};
    GetLineAttrib(&a);
    // The inset of 1 keeps the sample's background fill off its first and last pixel rows, and the
    // 0 selects the menu colour instead of the drawing's background.
    Sample(dc, clip, cell, flags, 0, [&](RECT r) { LineSampleDraw(dc, r, a, 1, 0); });
    return;
  }
  constexpr int32_t kSwatches = ATTRIB_ROW_LINE_COLOUR | ATTRIB_ROW_TEXT_COLOUR |
                                ATTRIB_ROW_FILL_COLOUR | ATTRIB_ROW_SYMBOL_COLOUR;
  if (flags & kSwatches) {
    int32_t colour = 0;
    if (flags & ATTRIB_ROW_LINE_COLOUR) {
      LineAttrib a{};
      GetLineAttrib(&a);
      colour = a.color;
    } else if (flags & ATTRIB_ROW_TEXT_COLOUR) {
      TextAttrib a{};
      GetTextAttrib(&a);
      colour = a.color;
    } else if (flags & ATTRIB_ROW_FILL_COLOUR) {
      BrushAttrib a{};
      GetBrushAttrib(&a);
      colour = a.color;
    } else {
      SymbolAttrib a{};
      GetSymbolAttrib(&a);
      colour = a.color;
    }
    // The swatch takes the left half of the cell and the text the right: for a cell from 100 to
    // 200 the colour fills 102 to 150 and the text starts at 152.
    const int middle = (cell.left + cell.right) / 2;
    Fill(dc, RECT{cell.left + 2, row.top + 2, middle, row.bottom - 1}, Palette(colour));
    text.left = middle + 2;
    TextIn(dc, list, itemIndex, 1, text, DT_LEFT, textColour);
    return;
  }
  if (flags & ATTRIB_ROW_TEXT_POSITION) {
    TextAttrib a{};
    GetTextAttrib(&a);
    const bool button = (flags & ATTRIB_ROW_BUTTON) != 0;
    // The alignment is the index of the picture to copy. With a button, picture and button come
    // from this one call and the text is left out.
    DrawTextPozitionBMP(dc, cell.left, cell.top, cell.right, cell.bottom, 0,
                        TEXT_POSITION_CELL_WIDTH, a.alignment, button, TEXT_POSITION_BUTTON_X,
                        TEXT_POSITION_BUTTON_WIDTH, (flags & ATTRIB_ROW_BUTTON_PUSHED) != 0);
    if (button) return;
    text.left = cell.left + 71;
    TextIn(dc, list, itemIndex, 1, text, DT_LEFT, textColour);
    return;
  }
  if (flags & ATTRIB_ROW_FILL_SAMPLE) {
    BrushAttrib a{};
    GetBrushAttrib(&a);
    Sample(dc, clip, cell, flags, 0, [&](RECT r) { FillSampleDraw(dc, r, a, 1, 0); });
    return;
  }
  if (flags & ATTRIB_ROW_SYMBOL_SAMPLE) {
    SymbolAttrib a{};
    GetSymbolAttrib(&a);
    Sample(dc, clip, cell, flags, 1, [&](RECT r) { SymbolSampleDraw(dc, r, a, 1, 0, 0.0); });
    return;
  }
  if (flags & ATTRIB_ROW_CHECK_BOX) {
    // Index 1 is the checked picture. The button is not asked for here but drawn by Button after
    // the text, which has been shortened to make room for it.
    DrawTextPozitionBMP(dc, cell.left, cell.top, cell.right, cell.bottom, TEXT_POSITION_CHECK_X,
                        TEXT_POSITION_CHECK_WIDTH, (flags & ATTRIB_ROW_CHECKED) ? 1 : 0, 0, 0, 0, 0);
    text.left = cell.left + 2 + 21;
    if (flags & ATTRIB_ROW_BUTTON) text.right -= kButtonRoom;
    TextIn(dc, list, itemIndex, 1, text, DT_LEFT, ValueColour(flags, textColour));
    Button(dc, clip, cell, flags);
    return;
  }
  if (flags & (ATTRIB_ROW_FONT0 | ATTRIB_ROW_FONT1 | ATTRIB_ROW_FONT2)) {
    // An unselected font row gets a white field that leaves the last four pixels in the row's
    // colour; a selected one keeps the selection colour.
    if (!selected) {
      Fill(dc, RECT{cell.left, cell.top, cell.right - 4, cell.bottom}, RGB(255, 255, 255));
      background = RGB(255, 255, 255);
    }
    SetBkColor(dc, background);
    const int32_t index = (flags & ATTRIB_ROW_FONT1) ? 1 : (flags & ATTRIB_ROW_FONT2) ? 2 : 0;
    // A font index outside 0 to 7 falls back to slot 0, so the settings table is never read past
    // these eight entries.
    const int32_t slot = g_fonts[index] >= 0 && g_fonts[index] < 8 ? g_fonts[index] : 0;
    const char* face = drawbase::Settings().Fonts[slot].Name;
    const bool symbols = std::strcmp(face, "Wingdings") == 0 || std::strcmp(face, "Webdings") == 0;
    HFONT font = CreateHfontForDlgBoxControl(symbols ? 14 : 6, 16, 100, static_cast<int8_t>(slot));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TextIn(dc, list, itemIndex, 1, text, DT_LEFT, ValueColour(flags, textColour));
    // If no font could be created, the text was drawn in the font already selected and there is
    // nothing to put back. Otherwise the old font returns before the new one is deleted.
    if (old) SelectObject(dc, old);
    if (font) DeleteObject(font);
    return;
  }
  if (flags & ATTRIB_ROW_BUTTON) text.right -= kButtonRoom;
  TextIn(dc, list, itemIndex, 1, text, DT_LEFT, ValueColour(flags, textColour));
  Button(dc, clip, cell, flags);
}

void DrawListControlOtherCouloms(HDC dc, HWND list, RECT cell, ListControlDesc* d,
                                 int32_t itemIndex, int32_t flags, COLORREF textColour) {
  const int32_t columns =
      d->columnCount < LIST_CONTROL_MAX_COLUMNS ? d->columnCount : LIST_CONTROL_MAX_COLUMNS;
  if (columns < 3) return;
  RECT r = cell;
  for (int32_t c = 2; c < columns; ++c) {
    // Each column starts where the one before ended, beginning with the right edge of the second
    // cell. If that is 210 and the third column is 50 wide, it runs from 210 to 260.
    r.left = r.right;
    r.right = r.left + d->currentWidths[c];
    RECT inner = r;
    inner.left += 2;
    const COLORREF colour = (c == 3 && (flags & ATTRIB_ROW_FOURTH_RED)) ? RGB(255, 0, 0) : textColour;
    TextIn(dc, list, itemIndex, c, inner, Alignment(d, c), colour);
  }
}

void DrawAttribEntireItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* d) {
  // Messages for other controls are ignored here, so a dialog can pass on its draw messages
  // without sorting them first.
  if (!item || !d || item->CtlType != ODT_LISTVIEW ||
      static_cast<int32_t>(item->CtlID) != d->controlId)
    return;
  if (!list) list = item->hwndItem;
  // The widths have to be current before anything is painted, because all three column functions
  // take their cell edges from them.
  ListColumnWidthsGet(item, d);
  HDC dc = item->hDC;
  HRGN clip = CreateRectRgn(item->rcItem.left, item->rcItem.top, item->rcItem.right,
                            item->rcItem.bottom);
  SelectClipRgn(dc, clip);
  RECT cell = item->rcItem;
  int32_t index = 0, flags = 0;
  COLORREF back = 0, fore = 0;
  DrawListControlFirstCouloms(item, list, &cell, d, &index, &flags, &back, &fore);
  DrawListControlSzekundCouloms(dc, list, clip, cell, item->rcItem, d, index, flags, back, fore,
                                (item->itemState & ODS_SELECTED) != 0);
  DrawListControlOtherCouloms(dc, list, cell, d, index, flags, fore);
  // A null region lifts the clipping, so the context goes back without the row's limits.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

// Keeps at most one button down. A push releases the remembered row before marking the current
// one: with row 2 down and row 5 current, 2 is cleared and redrawn, then 5 is set. A release goes
// by the remembered row and ignores the current one.
void SetLineButtonPush(HWND list, ListControlDesc d, int32_t push) {
  auto flagsOf = [&](int32_t row, LVITEMA& lv) {
    lv = LVITEMA{};
    // The mask stays in the structure for the later LVM_SETITEMA, so only the row's flags are
    // written back. A row that cannot be read makes the lambda return false, and it is left
    // untouched.
    lv.mask = LVIF_PARAM;
    lv.iItem = row;
    return SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv)) != 0;
  };
  int32_t change = d.currentRow;
  if (push) {
    if (g_pushedRow >= 0) {
      LVITEMA lv;
      if (flagsOf(g_pushedRow, lv)) {
        lv.lParam &= ~static_cast<LPARAM>(ATTRIB_ROW_BUTTON_PUSHED);
        SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
        SendMessageA(list, LVM_REDRAWITEMS, g_pushedRow, g_pushedRow);
      }
    }
    g_pushedRow = d.currentRow;
  } else {
    change = g_pushedRow;
    g_pushedRow = -1;
  }
  // Negative when a release finds no button down or a push comes without a current row.
  if (change < 0) return;
  LVITEMA lv;
  if (!flagsOf(change, lv)) return;
  if (push) lv.lParam |= ATTRIB_ROW_BUTTON_PUSHED;
  else lv.lParam &= ~static_cast<LPARAM>(ATTRIB_ROW_BUTTON_PUSHED);
  SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
  SendMessageA(list, LVM_REDRAWITEMS, change, change);
}
