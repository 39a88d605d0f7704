// The painter of the strip editor's list: one strip row per list row, read in place
// from the current strip's rows, accessory record and connection points.
#include "strip_content_list.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "../model/catalogue_browser.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "numeric_fields.h"
#include "pointfiles/point_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_check.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr int kColumns = 17;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 128, 0);
constexpr COLORREF kPlainPotential = RGB(0, 128, 255);
constexpr COLORREF kPaleSlot = RGB(108, 148, 138);
// The images of "SorLec" by their x position.
constexpr int kPlaceholderImage = 0, kDeviceImage = 130, kPartImage = 160, kPartEndImage = 190, kMarkImage = 190,
              kWarningImage = 304, kFunctionImage = 479, kExtraImage = 773;
// Columns 8-14 show these accessory slots.
constexpr int kSlotColumns[7] = {1, 2, 0, 6, 5, 3, 4};

struct Painter {
  HDC dc;
  HDC images;
  RECT row;
  const int32_t* widths;
  int left;
  COLORREF text;  // the row's own text colour

  RECT Cell(int first, int last) {
    int width = 0;
    for (int c = first; c <= last; ++c) width += widths[c];
    RECT cell{left, row.top, left + width, row.bottom};
    left += width;
    return cell;
  }
  void Draw(RECT cell, const char* value, UINT align) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.399s", value);
    cell.left += 2;
    cell.right -= 2;
    if (cell.right <= cell.left) return;
    TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                   align | DT_SINGLELINE | DT_VCENTER);
  }
  void Image(int x, int y, int width, int height, int sourceX, int sourceY) {
    BitBlt(dc, x, y, width, height, images, sourceX, sourceY, SRCCOPY);
  }
  // Marks 1 and 2 of a flag byte at the cell's left edge.
  void Marks(const RECT& cell, uint8_t flags) {
    if (flags & 0x04) Image(cell.left, cell.bottom - 3, 3, 3, kMarkImage, 0);
    if (flags & 0x08) Image(cell.left, cell.bottom - 6, 3, 3, kMarkImage, 5);
  }
};

const char* PotentialName(int index) { return StripPotentialName(index); }

char LevelSeparator() {
  const char c = CurrentProjectSettings().designationChar1;
  return static_cast<uint8_t>(c) <= 32 ? '/' : c;
}

char LevelLetter(int level) {
  const char c = CurrentProjectSettings().designationChar2;
  return static_cast<char>((static_cast<uint8_t>(c) <= 32 ? 'a' : c) + level);
}

const ConnectionPointEntry* PointOf(const connectionplace::TerminalStripRow& row) {
  const StripContentSource& source = StripContent();
  if (!source.points || row.number < 0 || row.number >= source.pointCount || row.number >= kConnectionPointsBuffer)
    return nullptr;
  return &source.points->entries[row.number];
}

int LevelCount(const ConnectionPointEntry& e) { return e.subPoints > 4 ? 4 : e.subPoints; }

// Column 3 of a terminal: the first level's potential (or text), then the others'.
void PotentialCell(Painter& p, const RECT& cell, const connectionplace::TerminalStripRow& row) {
  const ConnectionPointEntry* e = PointOf(row);
  if (!e) return;
  const StripContentSource& source = StripContent();
  const int entry = row.number;
  const COLORREF named = e->wireColour == 3 ? kOrange : kRed;
  char text[80 + 4 * 74] = "";
  uint32_t colour = named;
  const ConnectionPointLevel& first = e->sub[0];
  if (first.potential >= 0 && PotentialName(first.potential)) {
    std::snprintf(text, 12, "%s", PotentialName(first.potential));
    ConnectionPointPotentialText(*source.points, entry, text, named, kPlainPotential, &colour, 1, 1, PotentialName);
  } else if (first.text[0] != 0) {
    std::snprintf(text, 73, "%.72s", first.text);
    colour = kPlainPotential;
    ConnectionPointPotentialText(*source.points, entry, text, named, kPlainPotential, &colour, 1, 1, PotentialName);
  } else if (!ConnectionPointPotentialText(*source.points, entry, text, named, kPlainPotential, &colour, 0, 0,
                                           PotentialName)) {
    return;
  }
  SetTextColor(p.dc, colour);
  p.Draw(cell, text, DT_LEFT);
}

void Designation(char* out, size_t size, const connectionplace::TerminalStripRow& row) {
  std::snprintf(out, size, "%.14s", row.designation);
  const ConnectionPointEntry* e = row.kind == connectionplace::kRowTerminal ? PointOf(row) : nullptr;
  if (!e || LevelCount(*e) <= 1) return;
  size_t at = std::strlen(out);
  if (at + 1 < size) out[at++] = LevelSeparator();
  for (int level = 0; level < LevelCount(*e); ++level)
    if (e->sub[level].values9[0] > 0 && at + 1 < size) out[at++] = LevelLetter(level);
  out[at] = 0;
}

void MakerCell(Painter& p, const RECT& cell, const connectionplace::TerminalStripRow& row) {
  if (row.type <= 0) {
    p.Draw(cell, " ---", DT_LEFT);
    return;
  }
  RECT inner{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
  if (inner.right > inner.left) ListCtrlManufacturerCellDraw(p.dc, &inner, row.maker, 1);
}

const char* StatusWord(uint8_t status) {
  return status <= 4 ? StripListTexts().status[status] : "???";
}

void TypeCells(Painter& p, const connectionplace::TerminalStripRow& row) {
  char text[40];
  std::snprintf(text, sizeof text, "%.36s", row.typeText);
  p.Draw(p.Cell(5, 5), text, DT_LEFT);
  std::snprintf(text, sizeof text, "%.20s", row.articleText);
  p.Draw(p.Cell(6, 6), text, DT_LEFT);
}

void SlotCell(Painter& p, const RECT& cell, const AccessoryPart& part, int slot) {
  if (!(part.bits & 0x01)) return;
  char text[28];
  std::snprintf(text, sizeof text, "%.20s%s", part.refs[0].typeName, (part.bits & 0x10) ? "*" : "");
  COLORREF colour = p.text;
  if (part.bits & 0x02) colour = kRed;
  else if (slot != 3 && slot != 4 && !(part.runBits & 0x01)) colour = kPaleSlot;
  SetTextColor(p.dc, colour);
  p.Draw(cell, text, DT_LEFT);
  if (slot != 4) p.Marks(cell, part.bits);
}

void WidthCell(Painter& p, const connectionplace::TerminalStripRow& row) {
  char text[40] = "";
  FormatNumberSafe(text, "-%5.1f-", row.width);
  SetTextColor(p.dc, row.width <= 0 ? kRed : p.text);
  p.Draw(p.Cell(15, 15), text, DT_RIGHT);
}

void PositionCell(Painter& p, const connectionplace::TerminalStripRow& row) {
  char text[40] = "";
  FormatNumberSafe(text, "(%6.1f)", row.position);
  p.Draw(p.Cell(16, 16), text, DT_RIGHT);
}

void Colours(const DRAWITEMSTRUCT* item, const connectionplace::TerminalStripRow* row, COLORREF* back, COLORREF* fore) {
  const bool selected = item->itemState & ODS_SELECTED;
  if (selected) *back = RGB(0, 0, 127), *fore = RGB(255, 255, 255);
  else if (item->itemState & ODS_FOCUS) *back = RGB(127, 127, 127), *fore = RGB(0, 0, 0);
  else if (!row) *back = RGB(192, 192, 192), *fore = kRed;
  else {
    *fore = RGB(0, 0, 0);
    switch (row->kind) {
      case connectionplace::kRowDevice: *back = RGB(252, 224, 100); break;
      case connectionplace::kRowPartEnd:
      case connectionplace::kRowEmptyPart: *back = RGB(255, 255, 0); break;
      case connectionplace::kRowSeparator: *back = RGB(0, 255, 255); break;
      case connectionplace::kRowEndBracket: *back = RGB(80, 200, 255); break;
      case connectionplace::kRowEndPlate: *back = RGB(60, 240, 60); break;
      default: *back = row->width <= 0 ? RGB(250, 240, 254) : GetSysColor(COLOR_WINDOW);
    }
  }
  if (row && (row->flags & connectionplace::kRowEdited)) *back = selected ? RGB(204, 192, 204) : RGB(214, 222, 210);
}

void PaintRow(Painter& p, const connectionplace::TerminalStripRow& row, int32_t index, const AccessoryPart* slots) {
  const StripContentTexts& texts = StripListTexts();
  // Column 0: the picture, the function mark, the kind picture and the fitted separator.
  RECT cell = p.Cell(0, 0);
  TerminalStripIconsDraw(*CurrentStrip().rows, StripContent().points, index, cell, p.dc, p.images);
  const int height = cell.bottom - cell.top;
  if (row.function == 3 || row.function == 4) p.Image(cell.left + 83, cell.top, 20, height, kFunctionImage, 0);
  if (row.kind >= connectionplace::kRowDevice) {
    const int x = row.kind == connectionplace::kRowDevice ? kDeviceImage : row.kind == connectionplace::kRowPartEnd ? kPartEndImage : kPartImage;
    p.Image(cell.left, cell.top, 30, height, x, 0);
    if (row.iconColumns[4] & 0x20) p.Image(cell.left + 32, cell.top, 10, height, kExtraImage, 0);
  }
  if (slots && (slots[3].bits & 3) == 1) p.Image(cell.left, cell.top, 30, 2, kPartEndImage, 0);
  // Column 1: the warning and the changed marks.
  cell = p.Cell(1, 1);
  bool warning = row.flags & connectionplace::kRowError;
  for (int s = 0; s < 4 && slots && !warning; ++s) warning = (slots[s].bits & 3) == 3;
  if (warning) p.Image(cell.left + p.widths[1] / 2 - 5, cell.top, 11, height, kWarningImage, 0);
  if (row.flags & connectionplace::kRowError) SetTextColor(p.dc, kRed);
  if (row.flags & connectionplace::kRowChanged) p.Draw(cell, "*", DT_CENTER);
  char text[120];
  switch (row.kind) {
    case connectionplace::kRowPartEnd:
      cell = p.Cell(2, 3);
      std::snprintf(text, sizeof text, "- %i. %.29s", row.number, texts.partEnd);
      p.Draw(cell, text, DT_LEFT);
      p.Marks(cell, row.flags);
      p.Draw(p.Cell(4, 14), texts.newPart, DT_CENTER);
      p.Cell(15, 15);
      PositionCell(p, row);
      return;
    case connectionplace::kRowSeparator:
    case connectionplace::kRowEndBracket:
    case connectionplace::kRowEndPlate: {
      const char* name = row.kind == connectionplace::kRowSeparator    ? texts.separator
                         : row.kind == connectionplace::kRowEndBracket ? texts.endBracket
                                                      : texts.endPlate;
      cell = p.Cell(2, 3);
      std::snprintf(text, sizeof text, "  %i. %.22s", row.number, name);
      p.Draw(cell, text, DT_LEFT);
      p.Marks(cell, row.flags);
      MakerCell(p, p.Cell(4, 4), row);
      TypeCells(p, row);
      p.Draw(p.Cell(7, 7), StatusWord(row.status), DT_LEFT);
      p.Cell(8, 14);
      break;
    }
    case connectionplace::kRowEmptyPart:
      p.Cell(2, 3);
      p.Draw(p.Cell(4, 14), texts.emptyPart, DT_CENTER);
      break;
    default: {
      cell = p.Cell(2, 2);
      Designation(text, sizeof text, row);
      p.Draw(cell, text, DT_LEFT);
      p.Marks(cell, row.flags);
      cell = p.Cell(3, 3);
      if (row.kind == connectionplace::kRowTerminal) PotentialCell(p, cell, row);
      SetTextColor(p.dc, (row.flags & connectionplace::kRowError) ? kRed : p.text);
      MakerCell(p, p.Cell(4, 4), row);
      TypeCells(p, row);
      SetTextColor(p.dc, p.text);
      cell = p.Cell(7, 7);
      if (row.kind == connectionplace::kRowTerminal) p.Draw(cell, StatusWord(row.status), DT_LEFT);
      for (int column = 0; column < 7; ++column) {
        cell = p.Cell(8 + column, 8 + column);
        if (slots) SlotCell(p, cell, slots[kSlotColumns[column]], kSlotColumns[column]);
      }
    }
  }
  WidthCell(p, row);
  PositionCell(p, row);
}

}  // namespace

void BuildTerminalStripContent(const DRAWITEMSTRUCT* item, ListControlDesc* desc) {
  if (!item || !desc || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != desc->controlId) return;
  ListColumnWidthsGet(item, desc);
  const StripUnderCheck& strip = CurrentStrip();
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  const int32_t count = strip.rows ? std::min(strip.rows->count, connectionplace::kStripRowListMost) : 0;
  const int32_t index = static_cast<int32_t>(item->itemData);
  const connectionplace::TerminalStripRow* row = !placeholder && index >= 0 && index < count ? &strip.rows->rows[index] : nullptr;
  COLORREF back, fore;
  Colours(item, row, &back, &fore);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  const int oldMode = SetBkMode(item->hDC, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(item->hDC, fore);
  HDC images = CreateCompatibleDC(item->hDC);
  HGDIOBJ oldBitmap = images && StripContent().bitmap ? SelectObject(images, StripContent().bitmap) : nullptr;
  int32_t widths[kColumns] = {};
  for (int c = 0; c < kColumns && c < desc->columnCount; ++c) widths[c] = desc->currentWidths[c] & 0xFFFF;
  Painter p{item->hDC, images, item->rcItem, widths, item->rcItem.left, fore};
  if (placeholder) {
    p.Image(item->rcItem.left, item->rcItem.top, 10, item->rcItem.bottom - item->rcItem.top, kPlaceholderImage, 0);
    p.Cell(0, 0);
    if (!StripListTexts().placeholder[0]) ElSysString(142, StripListTexts().placeholder, 260);
    p.Draw(p.Cell(1, 6), StripListTexts().placeholder, DT_LEFT);
  } else if (row) {
    const StripAccessoryRecord* accessories = strip.accessories;
    PaintRow(p, *row, index, accessories && index < kStripRowsMost ? accessories->rows[index] : nullptr);
  }
  if (oldBitmap) SelectObject(images, oldBitmap);
  if (images) DeleteDC(images);
  SetTextColor(item->hDC, oldColour);
  SetBkMode(item->hDC, oldMode);
}

}  // namespace terminalcatalogue
