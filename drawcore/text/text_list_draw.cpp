// One row of the text search and replace result lists: the found text, the replace
// state and replacement, the translated mark, the font, the colour, the layer, the
// page and the position, each cell cut with "..." to its column.
#include "text_list_draw.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "element_edit.h"
#include "selection_lists.h"
#include "text.h"
#include "text_search.h"
#include "text_internal.h"
#include "text_services.h"

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawtext {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLightYellow = RGB(255, 255, 185);
// Values of an entry's Kind that change how its row is drawn.
constexpr int32_t kTextBlock = 2;
constexpr int32_t kMarkedText = 5;
// The ticked check box of the "TextPozitions" pictures (the box pair starts at 607).
constexpr int32_t kCheckX = 607;
constexpr int32_t kCheckSide = 13;

struct RowColours {
  COLORREF back;
  COLORREF text;
};

// The page-wide texts loaded once: the page label and the three type names.
struct PageTexts {
  bool loaded = false;
  char page[8] = {};
  char types[3][64] = {};
};
PageTexts g_Page;

// Runs at the first page-wide row; the flag is set at once, so the strings are fetched a single
// time and kept for later rows.
void PageTextsLoad() {
  if (g_Page.loaded) return;
  g_Page.loaded = true;
  char label[64] = {};
  CopyText(label, sizeof label, drawbase::BaseString(19179));
  if (!label[0]) CopyText(label, sizeof label, "lap...");
  // Six characters and the ending zero, just what the fallback label needs.
  CopyText(g_Page.page, 7, label);
  const int32_t ids[3] = {77, 78, 119};
  for (int i = 0; i < 3; ++i) CopyText(g_Page.types[i], sizeof g_Page.types[i], drawbase::BaseString(ids[i]));
}

// The tests go by priority: a row without an entry, then selection, focus, type 2 and the plain
// window colour. In the replace list the selected rows other than the current one get a brighter
// blue, so the current row stands out within a multiple selection.
RowColours ColoursOf(const DRAWITEMSTRUCT* item, const ListControlDesc* d, const TextsElem* e, bool replace,
                     bool pageWide) {
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool typeTwo = pageWide && e && e->Byte1 == 2;
  if (!e) return {RGB(192, 192, 192), kRed};
  if (selected) {
    const bool current = static_cast<int32_t>(item->itemID) == d->currentRow;
    return {replace && !current ? RGB(0, 0, 196) : RGB(0, 0, 127), typeTwo ? kRed : kWhite};
  }
  if (item->itemState & ODS_FOCUS) return {RGB(127, 127, 127), kBlack};
  if (typeTwo) return {RGB(234, 234, 234), kBlack};
  return {GetSysColor(COLOR_WINDOW), kBlack};
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A cell's text cut to its column; the buffer is the routine's own copy.
void CellText(HDC dc, const char* text, RECT cell, uint32_t format) {
  char buffer[4200];
  CopyText(buffer, sizeof buffer, text);
  cell.left += 2;
  cell.right -= 2;
  // The 2-pixel margins use up a column of 4 pixels or less, so a hidden or missing column of
  // width 0 draws nothing.
  if (cell.right <= cell.left) return;
  // DT_NOPREFIX keeps an ampersand in a drawing's text as a character instead of an underline.
  DrawTextEllipsis(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                   format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

// Builds the font anew at each call, and the caller must delete it. Page-wide entries carry their
// own face and character set; otherwise both come from the drawing's font slot. An empty face
// gives null, and the caller then stays with the font it has.
HFONT TextEntryFont(const TextsElem& e, bool pageWide) {
  char face[41] = {};
  int32_t charset = 0;
  if (pageWide) {
    std::memcpy(face, e.Name2, sizeof e.Name2);
    charset = e.Byte2;
  } else {
    // The mask keeps the index within the eight slots: a slot number of 9 would read slot 1.
    const FontSlot& f = Settings().Fonts[e.FontSlot & 7];
    std::memcpy(face, f.Name, sizeof f.Name);
    charset = f.CharSetFound;
  }
  if (!face[0]) return nullptr;
  const bool wingdings = std::strcmp(face, "Wingdings") == 0;
  const bool webdings = std::strcmp(face, "Webdings") == 0;
  const int32_t width = pageWide ? (wingdings ? 16 : webdings ? 14 : 6) : (wingdings || webdings ? 14 : 6);
  return CreateFontA(16, width, 0, 0, 300, 0, 0, 0, static_cast<DWORD>(charset), 0, 0, 0, 0, face);
}

namespace {

// The value is printed as it comes, without conversion to the unit: 12.5 gives "12.50 m" with two
// decimals and "12.5 mm" with one.
std::string Number(double value, bool twoDecimals, const char* unit) {
  char text[96];
  std::snprintf(text, sizeof text, twoDecimals ? "%.2f %s" : "%.1f %s", value, unit);
  return text;
}

void ColourCell(HDC dc, RECT cell, const TextsElem& e, bool selected) {
  // The colour is shown on the drawing's background, as on the page; a selected row keeps its
  // selection colour around the sample instead.
  if (!selected) Fill(dc, cell, State().BackgroundColor);
  const COLORREF colour = static_cast<COLORREF>(Settings().Colors[e.Color & 31]);
  const bool block = e.Kind == kTextBlock;
  // A text block gets a smaller sample set lower, which leaves the top right corner to the
  // triangle. In a cell of 40 by 18 pixels the sample is 20 by 10 for a block and 32 by 12 for
  // other texts.
  RECT inner{cell.left + (block ? 8 : 4), cell.top + (block ? 7 : 3), cell.right - (block ? 12 : 4),
             cell.bottom - (block ? 1 : 3)};
  if (inner.right > inner.left && inner.bottom > inner.top) Fill(dc, inner, colour);
  if (!block) return;
  // The small triangle at the top right marks a text block.
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const POINT corner[3] = {{cell.right - 10, cell.top + 1}, {cell.right - 2, cell.top + 1}, {cell.right - 2, cell.top + 9}};
  Polygon(dc, corner, 3);
  // The old objects go back first, because a brush or pen must not be deleted while it is selected
  // into a device context.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// The strip holds square pictures side by side, so its height is also the width of one. State 3 of
// a strip 16 pixels high is copied from x = 32. State 0 has no picture and leaves the cell empty.
void StatePicture(HDC dc, RECT cell, HBITMAP strip, int32_t state) {
  if (!strip || state < 1 || state > 4) return;
  BITMAP info{};
  GetObjectA(strip, sizeof info, &info);
  const int32_t side = info.bmHeight;
  if (side <= 0) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, strip);
  const int32_t x = cell.left + (cell.right - cell.left - side) / 2;
  const int32_t y = cell.top + (cell.bottom - cell.top - side) / 2;
  BitBlt(dc, x, y, side, side, source, (state - 1) * side, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

// The translated mark: the ticked box of the "TextPozitions" pictures, centred.
void MarkPicture(HDC dc, RECT cell) {
  // Loaded at the first marked row and kept for all later ones, so it is not deleted here.
  static HBITMAP pictures = LoadBitmapA(Host()->BaseResourceInstance, "TextPozitions");
  if (!pictures) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, pictures);
  const int32_t side = kCheckSide;
  const int32_t x = cell.left + (cell.right - cell.left - side) / 2;
  const int32_t y = cell.top + (cell.bottom - cell.top - side) / 2;
  // The ticked box is the second of the pair, so the copy starts at 607 + 13 = 620.
  BitBlt(dc, x, y, side, side, source, kCheckX + side, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

// Paints a whole row of either list; a strip of state pictures makes it the replace list. The
// cells are drawn strictly from left to right, so the list's columns must follow the same order:
// eight basic ones, two more for replace, one for translation and two for page-wide work.
TARVO_EXPORT void TextListDrawItem(const DRAWITEMSTRUCT* item, ListControlDesc* d, HBITMAP states) {
  if (!item || !d || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != d->controlId) return;
  HDC dc = item->hDC;
  const bool replace = states != nullptr;
  const bool pageWide = TextServiceMode() == 1;
  const int32_t index = static_cast<int32_t>(item->itemData);
  TextsElem entry{};
  // The item data is the entry's index and not the row number. An index that cannot be read leaves
  // known false, and the row shows a message instead of cells.
  const bool known = index != kNoTextEntry && index >= 0 && TextEntryRead(index, &entry);
  const RowColours colours = ColoursOf(item, d, known ? &entry : nullptr, replace, pageWide);
  RECT row = item->rcItem;
  Fill(dc, row, colours.back);
  // Texts must not paint their own background, or they would cover the cell fills beneath them.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colours.text);
  HGDIOBJ oldFont = SelectObject(dc, Host()->DialogFont);
  if (!known) {
    CellText(dc, drawbase::BaseString(replace ? 19042 : 19049), row, DT_LEFT);
    SelectObject(dc, oldFont);
    return;
  }
  // Has to come before the first next(), which reads currentWidths.
  ListColumnWidthsGet(item, d);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  int32_t column = 0;
  int32_t left = row.left;
  // Each call hands out one column and moves on, so a column that exists must be taken even when
  // nothing is drawn in it. Past the last column the width is 0: widths of 100 and 50 give cells
  // at 0 and 100, then an empty one at 150.
  auto next = [&]() {
    const int32_t width = column < d->columnCount && column < LIST_CONTROL_MAX_COLUMNS ? d->currentWidths[column] : 0;
    RECT cell{left, row.top, left + width, row.bottom};
    left += width;
    ++column;
    return cell;
  };

  // The found text, in its own font.
  {
    RECT cell = next();
    const bool block = entry.Kind == kTextBlock;
    std::string text = TextEntryCell(entry);
    if (block && !selected) Fill(dc, cell, kLightYellow);
    HFONT font = TextEntryFont(entry, pageWide);
    if (font) SelectObject(dc, font);
    CellText(dc, text.c_str(), cell, DT_LEFT);
    // The dialog font is selected again before the entry's own font is deleted, and it serves the
    // remaining cells.
    SelectObject(dc, Host()->DialogFont);
    if (font) DeleteObject(font);
  }
  if (replace) {
    StatePicture(dc, next(), states, entry.ReplaceMark);
    RECT cell = next();
    const int32_t state = entry.ReplaceMark;
    if (state == 0 || state == 4) {
      CellText(dc, "-", cell, DT_LEFT);
    } else {
      // The replacement is put into a copy of the entry, so TextEntryCell prepares it by the same
      // rules as the found text.
      TextsElem shown = entry;
      std::memcpy(shown.Text, entry.NewText, sizeof shown.Text);
      const COLORREF colour = state == 1 ? kRed : state == 2 ? RGB(0, 128, 0) : RGB(128, 128, 0);
      // The state colours are meant for the light row; on the dark selection the row's own text
      // colour stays.
      SetTextColor(dc, selected ? colours.text : colour);
      CellText(dc, TextEntryCell(shown).c_str(), cell, DT_LEFT);
      SetTextColor(dc, colours.text);
    }
  }
  if (TranslationSwitchedOn()) {
    // The cell is taken before the kind is tested, otherwise the cells after an unmarked entry
    // would shift one column to the left.
    RECT cell = next();
    if (entry.Kind == kMarkedText) MarkPicture(dc, cell);
  }
  char face[41] = {}, fontName[33] = {}, layer[33] = {};
  if (pageWide) {
    std::memcpy(face, entry.Name2, sizeof entry.Name2);
    std::memcpy(fontName, entry.Name3, sizeof entry.Name3);
    std::memcpy(layer, entry.Name1, sizeof entry.Name1);
  } else {
    std::memcpy(face, Settings().Fonts[entry.FontSlot & 7].Name, sizeof Settings().Fonts[0].Name);
    std::memcpy(fontName, Host()->FontSlotScripts[entry.FontSlot & 7], 32);
    // Layers count from 1, so layer 1 reads the first name and 0 leaves the cell empty. At most 32
    // bytes are copied, which keeps the last of the 33 as the ending zero.
    if (entry.Layer >= 1) std::memcpy(layer, Settings().Layers.Names[entry.Layer - 1], LAYER_NAME_SIZE < 32 ? LAYER_NAME_SIZE : 32);
  }
  CellText(dc, face, next(), DT_LEFT);
  CellText(dc, fontName, next(), DT_LEFT);
  ColourCell(dc, next(), entry, selected);
  CellText(dc, layer, next(), DT_LEFT);
  if (pageWide) {
    PageTextsLoad();
    const char* type = entry.Byte1 <= 2 ? g_Page.types[entry.Byte1] : "???";
    CellText(dc, type, next(), DT_LEFT);
    char page[48];
    // The page shown is the entry's key plus the command's base: key 4 with base 1 is shown as
    // page 5.
    std::snprintf(page, sizeof page, "%3i. %s", entry.SortKey + drawtext::TextCommand().pageBase, g_Page.page);
    CellText(dc, page, next(), DT_RIGHT);
  }
  char unit[8] = {};
  bool twoDecimals;
  if (pageWide) {
    std::memcpy(unit, entry.Code, sizeof entry.Code);
    // The blank in the comparison tells metres from "mm", which keeps one decimal.
    twoDecimals = std::memcmp(entry.Code, "m ", 2) == 0;
  } else {
    std::memcpy(unit, Settings().UnitText, sizeof Settings().UnitText);
    twoDecimals = Settings().UnitFactor == 1000;
  }
  CellText(dc, Number(entry.Position[0], twoDecimals, unit).c_str(), next(), DT_RIGHT);
  CellText(dc, Number(entry.Position[1], twoDecimals, unit).c_str(), next(), DT_RIGHT);
  char angle[48];
  // The byte 0xB0 is the degree sign in the Windows ANSI code page of these texts.
  std::snprintf(angle, sizeof angle, "%.1f\xB0", entry.Angle);
  CellText(dc, angle, next(), DT_RIGHT);
  // The device context belongs to the list, so it gets back the font it came with, as on the early
  // return above.
  SelectObject(dc, oldFont);
}
