// The symbol part row painter. The working copies are what the dialogs edit; the
// device's own symbol segment is what the build-up marks compare with.
#include "parts/symbol_part_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "devices/symbol_part_draw.h"
#include "devices/type_change_check.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "parts/part_rows.h"
#include "parts/row_paint.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"
#include "win32_gdi.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLine = 14;
constexpr int32_t kProjectSymbolUnit = 4;
constexpr uintptr_t kMessageRow = LIST_MODULE_PLACEHOLDER_ROW;
constexpr COLORREF kGrey = RGB(164, 164, 164), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kSelected = RGB(0, 0, 127), kFocus = RGB(167, 167, 167), kMessage = RGB(192, 192, 192);
constexpr COLORREF kCurrentPart = RGB(244, 244, 196), kNoSymbol = RGB(228, 228, 228), kUnplaced = RGB(228, 252, 228);
constexpr COLORREF kMarkCurrent = RGB(36, 36, 202), kMarkOther = RGB(72, 72, 202), kMark = RGB(255, 220, 220);

std::string ShellText(int32_t id, const char* fallback) {
  char text[128] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

COLORREF DrawingBackground() {
  return ModuleBaseState() ? static_cast<COLORREF>(ModuleBaseState()->BackgroundColor) : kWhite;
}

int32_t Width(const ListControlDesc* record, int32_t column) {
  return column < record->columnCount ? record->currentWidths[column] : 0;
}

// The left edge of each column and the row's right edge after the last.
struct Edges {
  int32_t x[8] = {};
};
Edges EdgesOf(const DRAWITEMSTRUCT* item, const ListControlDesc* record) {
  Edges e;
  e.x[0] = item->rcItem.left;
  for (int32_t c = 0; c < 7; ++c) e.x[c + 1] = e.x[c] + Width(record, c);
  return e;
}

// Caption and value line k.
RECT ValueBand(int32_t left, int32_t right, int32_t top, int32_t k) {
  return {left, top + 15 + kLine * k, right, top + 29 + kLine * k};
}

void Draw(HDC dc, const std::string& text, const RECT& r) { RowText(dc, text.c_str(), text.size(), r, 2, DT_LEFT | DT_VCENTER); }

std::string Cut(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string SymbolName(int32_t number) {
  const int32_t unit = number > 2048 ? UnitNumber_From_SymbolNumber(kProjectSymbolUnit, number, 0) : kProjectSymbolUnit;
  if (unit <= 0) return "";
  char name[37] = {};
  if (DataBaseNameRead(unit, 1, SymbolNumber_From_SymbolNumber(number), name, 36) < 0) return "";
  return Cut(name, 36);
}

void Mark(HDC dc, const RECT& band, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN tick = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ kept = SelectObject(dc, tick);
  DrawCellCornerMark(dc, band.left, band.top, band.right, band.bottom, brush);
  SelectObject(dc, kept);
  DeleteObject(tick);
  DeleteObject(brush);
}

}  // namespace

// The column and row marks of a raster cell, as a page reference shows them.
void SymbolPartCellTexts(int32_t column, int32_t row, std::string& columnText, std::string& rowText) {
  char reference[48] = {};
  PageGridRefFormat(1, column, row, reference);
  const std::string r = reference;
  const auto trimmed = [](std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  };
  columnText = trimmed(r.substr(4, 6));
  rowText = trimmed(r.substr(11, 5));
}

std::string SymbolPartTerminalName(int32_t part, const ApparatusSymbolRecord& r, int32_t k) {
  const std::string name = Cut(r.terminalText[k].text, sizeof r.terminalText[k].text);
  char group[40] = {};
  if (TerminalGroupNameGet(part, 0, group) <= 0 || !group[0]) return name;
  char label[64] = {};
  TerminalLabelJoin(label, group, name.c_str());
  return label;
}

SymbolRowsState& SymbolRows() {
  static SymbolRowsState state;
  return state;
}

int32_t SymbolRowLines() {
  const ApparatusRecord& r = circuit::DeviceEdit().device.record;
  int32_t lines = 8;
  for (int32_t i = 0; i < std::clamp<int32_t>(r.symbolCount, 0, kApparatusSymbols); ++i)
    lines = std::max<int32_t>(lines, std::clamp<int32_t>(DeviceWorking().symbols[i].terminalTextCount, 0, 16));
  return lines;
}

void SymbolPartRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  const RECT& row = item->rcItem;
  const int32_t top = row.top;
  const bool selected = (item->itemState & ODS_SELECTED) != 0, focus = (item->itemState & ODS_FOCUS) != 0;
  SetBkMode(dc, TRANSPARENT);
  if (item->itemData == kMessageRow) {
    RowFill(dc, {row.left, top + 1, row.right, row.bottom}, kMessage);
    SetTextColor(dc, RGB(255, 0, 0));
    char text[261] = "";
    ListView_GetItemText(list, static_cast<int>(item->itemID), 0, text, 260);
    RowText(dc, text, sizeof text, row, 2, DT_LEFT | DT_VCENTER);
    return;
  }
  const int32_t m = static_cast<int32_t>(item->itemData);
  if (m < 0 || m >= kApparatusSymbols) return;
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusSymbolRecord& part = DeviceWorking().symbols[m];
  const bool hasSymbol = part.symbolNumber > 0, placed = part.placed > 0;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  COLORREF colour = window, ink = kBlack, picture = DrawingBackground();
  if (selected) {
    colour = hasSymbol ? kSelected : kFocus, ink = kWhite;
    picture = IsWorkColorLow() ? RGB(0, 0, 40) : RGB(255, 255, 216);
  } else if (focus) {
    colour = picture = kFocus;
  } else if (m == e.part && e.partKind <= 0) {
    colour = kCurrentPart;
  } else if (!hasSymbol) {
    colour = kNoSymbol;
  } else if (!placed) {
    colour = kUnplaced;
  }
  const Edges x = EdgesOf(item, record);
  RowFill(dc, row, placed ? window : hasSymbol ? kUnplaced : colour);
  RowFill(dc, {x.x[0], top + 1, x.x[2], row.bottom}, colour);
  if (hasSymbol) {
    if (part.placed < 2) LoadSymbolConnectionGeometry(DeviceWorking().symbols, m, 0);
    DrawingDataAdress(0);
    SymbolPartPreviewPaint(dc, picture, {x.x[2], top + 1, x.x[3], row.bottom + 1}, part, m);
    DrawingDataAdress(1);
  }
  RowLine(dc, kGrey, PS_SOLID, row.left, top, row.right, top);
  RowLine(dc, kGrey, PS_SOLID, row.left, row.bottom - 1, row.right, row.bottom - 1);
  SetTextColor(dc, ink);
  const std::string symbolCaption = ShellText(375, "Szimbólum"_cp);
  if (!hasSymbol) {
    Draw(dc, symbolCaption, {x.x[0], top + 43, x.x[1], top + 71});
    SetTextColor(dc, RGB(255, 0, 0));
    Draw(dc, std::string("Nincs megadva!"), {x.x[1], top + 43, x.x[2], top + 71});
    return;
  }
  const SymbolRowsState& state = SymbolRows();
  const ApparatusSymbolRecord& stored = e.device.symbols.symbol[m];
  const bool currentRow = m == record->currentRow;
  const COLORREF markColour = selected ? (currentRow ? kMarkCurrent : kMarkOther) : kMark;
  const std::string label = Cut(part.freeText, sizeof part.freeText);
  if (!label.empty()) {
    Draw(dc, std::string("Rész elnevezés:"_cp), ValueBand(x.x[0], x.x[1], top, 0));
    const RECT band = ValueBand(x.x[1], x.x[2], top, 0);
    if (state.marks && std::strncmp(part.freeText, stored.freeText, sizeof part.freeText) != 0)
      Mark(dc, band, markColour);
    Draw(dc, label, band);
  }
  char text[64];
  Draw(dc, symbolCaption + ":", ValueBand(x.x[0], x.x[1], top, 1));
  Draw(dc, SymbolName(part.symbolNumber), ValueBand(x.x[1], x.x[2], top, 1));
  Draw(dc, std::string("Csatlakozás:"_cp), ValueBand(x.x[0], x.x[1], top, 2));
  std::snprintf(text, sizeof text, "%i. db", static_cast<int>(part.terminalTextCount));
  Draw(dc, text, ValueBand(x.x[1], x.x[2], top, 2));
  Draw(dc, ShellText(446, "Lap:"), ValueBand(x.x[0], x.x[1], top, 3));
  if (placed) std::snprintf(text, sizeof text, "%i. lap", part.page + PageList().counts[0] + PageList().counts[1]);
  else std::snprintf(text, sizeof text, "Nincs");
  Draw(dc, text, ValueBand(x.x[1], x.x[2], top, 3));
  if (placed) {
    std::string columnText, rowText;
    SymbolPartCellTexts(part.column, part.row, columnText, rowText);
    double px = 0, py = 0;
    GridCellToPoint(part.column, part.row, &px, &py);
    Draw(dc, ShellText(447, "Vízszintes hely:"_cp), ValueBand(x.x[0], x.x[1], top, 4));
    std::snprintf(text, sizeof text, " (%imm)", static_cast<int>(px));
    Draw(dc, columnText + text, ValueBand(x.x[1], x.x[2], top, 4));
    Draw(dc, ShellText(449, "Függőleges hely:"_cp), ValueBand(x.x[0], x.x[1], top, 5));
    std::snprintf(text, sizeof text, " (%imm)", static_cast<int>(py));
    Draw(dc, rowText + text, ValueBand(x.x[1], x.x[2], top, 5));
    Draw(dc, std::string("Szög:"_cp), ValueBand(x.x[0], x.x[1], top, 6));
    const char* angles[4] = {"0", "90", "180", "270"};
    const int16_t variant = part.rotation;
    Draw(dc, std::string(angles[variant >= 1 && variant <= 3 ? variant : 0]) + " fok", ValueBand(x.x[1], x.x[2], top, 6));
  }
  const int32_t count = std::clamp<int32_t>(part.terminalTextCount, 0, 16);
  const int32_t c = state.currentLine;
  const bool lineValid = c >= 0 && c < count;
  if ((selected || focus) && lineValid) RowFill(dc, {x.x[3], top + kLine * c, x.x[7], top + kLine * c + 15}, colour);
  for (int32_t k = 0; k < count; ++k) {
    RowLine(dc, kGrey, PS_DOT, x.x[3], top + kLine * (k + 1), x.x[7], top + kLine * (k + 1));
    COLORREF lineInk = kBlack;
    if (k == c && selected) lineInk = kWhite;
    else if (k != c || !focus) RowFill(dc, {x.x[3], top + kLine * k + 1, x.x[7], top + kLine * (k + 1)}, window);
    SetTextColor(dc, lineInk);
    const RECT nameBand{x.x[3], top + kLine * k, x.x[4], top + kLine * (k + 1)};
    if (state.marks && std::strncmp(part.terminalText[k].text, stored.terminalText[k].text, 9) != 0)
      Mark(dc, nameBand, selected && k == c ? (currentRow ? kMarkCurrent : kMarkOther) : kMark);
    Draw(dc, SymbolPartTerminalName(m, part, k), nameBand);
    Draw(dc, Cut(part.terminalLabel[k], 73), {x.x[4], top + kLine * k, x.x[5], top + kLine * (k + 1)});
  }
  if (selected && lineValid && x.x[7] > x.x[5])
    ComboButtonFaceDraw(dc, {x.x[5], top + kLine * c, x.x[7], top + kLine * c + 15});
}
