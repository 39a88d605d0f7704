// The owner-drawn rows of the type change lists and the comparison panels.
#include "devices/type_change_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "devices/symbol_part_draw.h"
#include "devices/type_change_check.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "moduleentry/module_entry.h"
#include "record_api.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/name_lists.h"
#include "highlight.h"
#include "qualified_db.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kQualifiedBase = 2048;
constexpr int32_t kLine = 14;
constexpr int32_t kMessageRow = LIST_MODULE_PLACEHOLDER_ROW;
constexpr COLORREF kGrey = RGB(164, 164, 164);

std::string ShellText(int32_t id, const char* fallback) {
  char text[128] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Line(HDC dc, COLORREF colour, int32_t width, int style, std::initializer_list<POINT> points) {
  HPEN pen = CreatePen(style, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  bool first = true;
  for (const POINT& p : points) {
    if (first) MoveToEx(dc, p.x, p.y, nullptr);
    else LineTo(dc, p.x, p.y);
    first = false;
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Text(HDC dc, const std::string& value, RECT band, UINT align = DT_LEFT) {
  if (value.empty() || band.right <= band.left) return;
  char text[300];
  std::snprintf(text, sizeof text, "%s", value.c_str());
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &band, align | DT_SINGLELINE | DT_VCENTER);
}

RECT Band(int32_t left, int32_t right, int32_t top, int32_t line) {
  return {left + 2, top + 1 + kLine * line, right, top + 1 + kLine * (line + 1)};
}

// The circuit pages are numbered after the pages of the first two kinds.
int32_t PageNumberOffset() { return PageList().counts[0] + PageList().counts[1]; }

std::string Cut(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Caption and value lines of one side (step 8 of the row).
void SideLines(HDC dc, const ApparatusSymbolRecord& r, const SymbolComparisonEntry& entry, const RECT& captions,
               const RECT& values, int32_t top, uint8_t quality, bool warn, COLORREF textColour) {
  const std::string label = Cut(r.freeText, sizeof r.freeText);
  if (!label.empty()) {
    Text(dc, std::string("Rész elnevezés:"_cp), Band(captions.left, captions.right, top, 0));
    Text(dc, label, Band(values.left, values.right, top, 0));
  }
  Text(dc, ShellText(375, "Szimbólum"_cp) + ":", Band(captions.left, captions.right, top, 1));
  Text(dc, Cut(r.terminalList, sizeof r.terminalList), Band(values.left, values.right, top, 1));
  Text(dc, ShellText(380, "Szimbólumszám:"_cp), Band(captions.left, captions.right, top, 2));
  Text(dc, TypeChangeNumberText(r.symbolNumber, false), Band(values.left, values.right, top, 2));
  Text(dc, ShellText(383, "Keret neve:"), Band(captions.left, captions.right, top, 3));
  Text(dc, Cut(entry.className, sizeof entry.className), Band(values.left, values.right, top, 3));
  Text(dc, ShellText(384, "Keretszám:"_cp), Band(captions.left, captions.right, top, 4));
  const bool shifted = warn && (quality & 0xF0);
  if (shifted) SetTextColor(dc, RGB(255, 0, 0));
  Text(dc, warn ? TypeChangeFrameLine(entry.symbolClass, quality) : TypeChangeNumberText(entry.symbolClass, true),
       Band(values.left, values.right, top, 4));
  SetTextColor(dc, textColour);
  char text[64];
  Text(dc, std::string("Csatlakozás:"_cp), Band(captions.left, captions.right, top, 5));
  std::snprintf(text, sizeof text, "%i. db", static_cast<int>(r.terminalTextCount));
  Text(dc, text, Band(values.left, values.right, top, 5));
  Text(dc, ShellText(446, "Lap:"), Band(captions.left, captions.right, top, 6));
  if (r.placed > 0) std::snprintf(text, sizeof text, "%i. lap", r.page + PageNumberOffset());
  else std::snprintf(text, sizeof text, "Nincs");
  Text(dc, text, Band(values.left, values.right, top, 6));
  if (r.placed <= 0) return;
  Text(dc, ShellText(449, "Hely:"), Band(captions.left, captions.right, top, 7));
  double x = 0, y = 0;
  GridCellToPoint(r.column, r.row, &x, &y);
  std::snprintf(text, sizeof text, "%i,%i (%imm,%imm)", r.column + 1, r.row + 1, static_cast<int>(x), static_cast<int>(y));
  Text(dc, text, Band(values.left, values.right, top, 7));
}

void Connections(HDC dc, const ApparatusSymbolRecord& r, const RECT& column, int32_t top) {
  const int32_t count = std::clamp<int32_t>(r.terminalTextCount, 0, 16);
  for (int32_t k = 0; k < count; ++k) {
    Line(dc, kGrey, 1, PS_DOT, {{column.left, top + kLine * (k + 1)}, {column.right, top + kLine * (k + 1)}});
    Text(dc, Cut(r.terminalText[k].text, sizeof r.terminalText[k].text), {column.left + 2, top + kLine * k, column.right, top + kLine * (k + 1)});
  }
}

COLORREF PairColour(uint8_t q, bool pale) {
  if (q == 2) return pale ? RGB(224, 180, 140) : RGB(180, 110, 48);
  if (q == 1) return pale ? RGB(204, 204, 0) : RGB(164, 164, 0);
  if (q & 0xF0) return pale ? RGB(234, 190, 150) : RGB(180, 110, 68);
  return pale ? RGB(160, 255, 160) : RGB(0, 164, 0);
}

// The red cross and the 14-pixel direction arrow of a shifted pair.
void DirectionMark(HDC dc, int32_t x0, int32_t y0, uint8_t q) {
  const COLORREF red = RGB(255, 0, 0);
  Line(dc, red, 1, PS_SOLID, {{x0 - 2, y0 - 2}, {x0 + 3, y0 + 3}});
  Line(dc, red, 1, PS_SOLID, {{x0 - 2, y0 + 2}, {x0 + 3, y0 - 3}});
  int32_t dx = 0, dy = 0;
  if (q & 16) dx = -1;
  else if (q & 32) dx = 1;
  else if (q & 64) dy = -1;
  else dy = 1;
  const POINT tip{x0 + 14 * dx, y0 + 14 * dy};
  Line(dc, red, 1, PS_SOLID, {{x0, y0}, tip});
  Line(dc, red, 1, PS_SOLID, {tip, {tip.x - 4 * dx + 4 * dy, tip.y - 4 * dy + 4 * dx}});
  Line(dc, red, 1, PS_SOLID, {tip, {tip.x - 4 * dx - 4 * dy, tip.y - 4 * dy - 4 * dx}});
}

// The part's picture in its column, on the picture background; highlighted in the
// user's modification colour when asked.
void Picture(HDC dc, const ApparatusSymbolRecord& part, int32_t index, int32_t left, int32_t right, const RECT& row,
             COLORREF background, bool highlighted) {
  const RECT rect{left, row.top + 1, right, row.bottom + 1};
  if (rect.right <= rect.left) return;
  if (highlighted) SetNewHighLightColor();
  DrawingDataAdress(0);
  SymbolPartPreviewPaint(dc, background, rect, part, index);
  DrawingDataAdress(1);
  if (highlighted) SetDrawLight();
}

COLORREF DrawingBackgroundColour() {
  return ModuleBaseState() ? static_cast<COLORREF>(ModuleBaseState()->BackgroundColor) : RGB(255, 255, 255);
}

COLORREF PictureBackground(const TypeChangeRowFacts& f) {
  if (f.focus && !f.selected) return RGB(167, 167, 167);
  if (f.selected) return IsWorkColorLow() ? RGB(0, 0, 40) : RGB(255, 255, 216);
  return DrawingBackgroundColour();
}

}  // namespace

std::string TypeChangeNumberText(int32_t number, bool frames) {
  char text[48];
  if (number > kQualifiedBase) {
    std::snprintf(text, sizeof text, "[M] %i.", number - kQualifiedBase);
    return text;
  }
  const CatalogueIdCacheEntry* cache = frames ? FrameCatalogueIdCache() : SymbolCatalogueIdCache();
  if (number >= 1 && cache[number].looked && cache[number].number > 0)
    std::snprintf(text, sizeof text, "%i. ---> [M] %i.", number, cache[number].number);
  else
    std::snprintf(text, sizeof text, "%i.", number);
  return text;
}

std::string TypeChangeFrameLine(int32_t frame, uint8_t quality) {
  std::string line = TypeChangeNumberText(frame, true);
  if (!(quality & 0xF0)) return line;
  line += "Ref: ";
  if (quality & 16) return line + "Balra!";
  if (quality & 32) return line + "Jobbra!";
  if (quality & 64) return line + "Fel!";
  return line + "Le!";
}

TypeChangeRowColours TypeChangeRowColoursOf(const TypeChangeRowFacts& f, COLORREF window) {
  TypeChangeRowColours c{};
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), grey = RGB(127, 127, 127);
  if (f.focus && !f.selected) return {RGB(167, 167, 167), black, RGB(167, 167, 167), black};
  if (f.redirect) {
    c.oldBack = f.isCurrent ? RGB(0, 0, 127) : RGB(224, 224, 224);
    c.oldText = f.isCurrent ? white : grey;
    if (f.selected) {
      c.newBack = !f.newSymbol ? RGB(167, 167, 167) : f.pairOk ? RGB(0, 0, 127) : RGB(132, 132, 255);
      c.newText = white;
    } else if (f.pairOk) {
      c.newBack = f.newPartnerIs == 1 ? RGB(173, 255, 91) : f.newPartnerIs == 0 ? RGB(230, 255, 204) : window;
      c.newText = black;
    } else {
      c.newBack = RGB(228, 228, 228);
      c.newText = grey;
    }
    return c;
  }
  if (f.selected) {
    c.oldBack = !f.oldSymbol ? RGB(167, 167, 167) : (f.oldPlaced && !f.oldPartner) ? RGB(127, 0, 0) : RGB(0, 0, 127);
    c.newBack = f.newSymbol ? RGB(0, 0, 127) : RGB(167, 167, 167);
    c.oldText = c.newText = white;
    return c;
  }
  if (f.isCurrent) c.oldBack = f.oldPartner ? RGB(244, 244, 196) : RGB(252, 176, 176);
  else if (!f.oldSymbol) c.oldBack = RGB(228, 228, 228);
  else if (!f.oldPlaced) c.oldBack = f.oldPartner ? RGB(228, 252, 228) : RGB(252, 228, 228);
  else c.oldBack = f.oldPartner ? window : RGB(255, 86, 86);
  c.newBack = f.newSymbol ? window : RGB(228, 228, 228);
  c.oldText = c.newText = black;
  return c;
}

void DrawRedirectArrow(HDC dc, const RECT& r, COLORREF colour) {
  const int32_t height = r.bottom - r.top - 2;
  const int32_t y = r.top - 2 + height / 2, q = height / 4, h = height / 2;
  const POINT points[9] = {{r.left, y},          {r.left, y + q},          {r.right - h, y + q},
                           {r.right - h, y + h}, {r.right, y},             {r.right - h, y - h},
                           {r.right - h, y - q}, {r.left, y - q},          {r.left, y}};
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  Polygon(dc, points, 9);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void TypeChangeRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  const RECT& row = item->rcItem;
  SetBkMode(dc, TRANSPARENT);
  const int32_t m = static_cast<int32_t>(item->itemData);
  if (m == kMessageRow) {
    Fill(dc, row, RGB(192, 192, 192));
    char text[261] = "";
    ListView_GetItemText(list, static_cast<int>(item->itemID), 0, text, sizeof text);
    SetTextColor(dc, RGB(255, 0, 0));
    Text(dc, text, row);
    return;
  }
  if (m < 0 || m >= kTypeChangeParts) return;
  const TypeChangeComparison& c = TypeChangeComparisonState();
  const TypeChangeMatch& match = TypeChangeMatchState();
  if (c.oldTable.empty() || c.newTable.empty()) return;
  const bool redirect = mode == 1;
  const int32_t cur = c.current;
  const bool hasOld = m < match.oldCount, hasNew = m < match.newCount;
  const ApparatusSymbolRecord& oldPart = c.oldTable[static_cast<size_t>(m)];
  const ApparatusSymbolRecord& newPart = c.newTable[static_cast<size_t>(m)];
  const int32_t p = match.oldTarget[m], o = match.newOld[m];
  TypeChangeRowFacts facts{};
  facts.selected = (item->itemState & ODS_SELECTED) != 0;
  facts.focus = (item->itemState & ODS_FOCUS) != 0;
  facts.redirect = redirect;
  facts.isCurrent = redirect ? m == cur : m == c.currentPart;
  facts.oldSymbol = hasOld && oldPart.symbolNumber > 0;
  facts.oldPlaced = hasOld && oldPart.placed > 0;
  facts.oldPartner = p >= 0;
  facts.newSymbol = hasNew && newPart.symbolNumber > 0;
  facts.pairOk = redirect && hasNew && cur >= 0 && cur < kTypeChangeParts && c.newMatrix[static_cast<size_t>(m)].pair[cur] != 0;
  facts.newPartnerIs = o < 0 ? -1 : o == cur ? 1 : 0;
  const TypeChangeRowColours colours = TypeChangeRowColoursOf(facts, GetSysColor(COLOR_WINDOW));

  int32_t x[11] = {row.left};
  for (int32_t i = 0; i < 10; ++i) x[i + 1] = x[i] + record->currentWidths[i];
  Fill(dc, {row.left, row.top, x[5], row.bottom}, colours.oldBack);
  Fill(dc, {x[5], row.top, row.right, row.bottom}, colours.newBack);
  const auto greyLines = [&](int32_t from, int32_t to) {
    Line(dc, kGrey, 1, PS_SOLID, {{from, row.top}, {to, row.top}});
    Line(dc, kGrey, 1, PS_SOLID, {{from, row.bottom - 1}, {to, row.bottom - 1}});
  };
  const int32_t top = row.top;
  if (hasOld) {
    greyLines(row.left, x[5]);
    SetTextColor(dc, colours.oldText);
    if (oldPart.symbolNumber <= 0) {
      Text(dc, ShellText(375, "Szimbólum"_cp), {x[0] + 2, top + 36, x[1], top + 71});
      SetTextColor(dc, RGB(255, 0, 0));
      Text(dc, "Nincs megadva!", {x[1] + 2, top + 36, x[2], top + 71});
    } else {
      Picture(dc, oldPart, m, x[2], x[3], row, PictureBackground(facts), redirect && m != cur);
      SetTextColor(dc, colours.oldText);
      SideLines(dc, oldPart, c.oldMatrix[static_cast<size_t>(m)], {x[0], 0, x[1], 0}, {x[1], 0, x[2], 0}, top,
                c.quality[m], true, colours.oldText);
      Connections(dc, oldPart, {x[3], 0, x[4], 0}, top);
      const RECT cell{x[4], row.top, x[5], row.bottom};
      const int32_t xc = (cell.left + cell.right) / 2, yc = (cell.top + cell.bottom) / 2;
      const bool pale = redirect && m != cur;
      if (p >= 0) {
        char text[32];
        std::snprintf(text, sizeof text, "(%i)->[%i]", m + 1, p + 1);
        Text(dc, text, Band(cell.left - 2, cell.right, top, 0), DT_CENTER);
        const uint8_t q = c.quality[m];
        const COLORREF colour = PairColour(q, pale);
        if (p == m) {
          Line(dc, colour, 1, PS_SOLID, {{cell.left, yc}, {cell.right, yc}});
        } else {
          const int32_t yEnd = p < m ? cell.top + 22 : cell.bottom - 22;
          Line(dc, colour, 1, PS_SOLID, {{cell.left, yc}, {xc, yc}, {xc, yEnd}, {cell.right, yEnd}});
          Line(dc, colour, 1, PS_SOLID, {{cell.right, yEnd}, {cell.right - 6, yEnd + 4}});
          Line(dc, colour, 1, PS_SOLID, {{cell.right, yEnd}, {cell.right - 6, yEnd - 4}});
        }
        if (q & 0xF0) DirectionMark(dc, cell.right - 2, p == m ? yc + ((q & 128) ? 14 : -14) : yc, q);
      } else if (oldPart.placed > 0) {
        const int32_t s = std::min((cell.right - cell.left) / 2, (cell.bottom - cell.top) / 2) / 2;
        const COLORREF red = pale ? RGB(255, 176, 176) : RGB(255, 0, 0);
        Line(dc, red, 3, PS_SOLID, {{xc - s, yc + 1 + s}, {xc + s, yc - s}});
        Line(dc, red, 3, PS_SOLID, {{xc - s, yc - s}, {xc + s, yc + 1 + s}});
      }
      if (oldPart.placed > 0 && (c.oldMatrix[static_cast<size_t>(m)].rowByte & kPairAmbiguous))
        DrawRedirectArrow(dc, {x[4], top + kLine * (c.largestTerminals - 1), x[5], row.bottom},
                          redirect && m != cur ? RGB(255, 176, 176) : RGB(255, 0, 0));
    }
  } else {
    greyLines(row.left, row.right);
  }
  if (!hasNew || newPart.symbolNumber <= 0) return;
  SetTextColor(dc, colours.newText);
  const RECT cell{x[5], row.top, x[6], row.bottom};
  const int32_t xc = (cell.left + cell.right) / 2, yc = (cell.top + cell.bottom) / 2;
  if (o >= 0) {
    char text[32];
    std::snprintf(text, sizeof text, "[%i]<-(%i)", m + 1, o + 1);
    Text(dc, text, Band(cell.left - 2, cell.right, top, 0), DT_CENTER);
    const uint8_t r = c.newMatrix[static_cast<size_t>(m)].rowByte;
    COLORREF colour;
    if (facts.pairOk) colour = r == 2 ? RGB(224, 180, 140) : r == 1 ? RGB(224, 224, 0) : (r & 0xF0) ? RGB(234, 190, 150) : RGB(0, 200, 0);
    else colour = r == 2 ? RGB(180, 110, 48) : r == 1 ? RGB(164, 164, 0) : r ? RGB(180, 110, 68) : RGB(0, 164, 0);
    if (o == m) {
      Line(dc, colour, 1, PS_SOLID, {{cell.left, yc}, {cell.right, yc}});
      Line(dc, colour, 1, PS_SOLID, {{cell.right, yc}, {cell.right - 6, yc + 4}});
      Line(dc, colour, 1, PS_SOLID, {{cell.right, yc}, {cell.right - 6, yc - 4}});
    } else {
      const int32_t yEnd = o < m ? cell.top + 22 : cell.bottom - 22;
      Line(dc, colour, 1, PS_SOLID, {{cell.right, yc}, {xc, yc}, {xc, yEnd}, {cell.left, yEnd}});
      Line(dc, colour, 1, PS_SOLID, {{cell.left, yEnd}, {cell.left + 6, yEnd + 4}});
      Line(dc, colour, 1, PS_SOLID, {{cell.left, yEnd}, {cell.left + 6, yEnd - 4}});
    }
  }
  Picture(dc, newPart, m, x[8], x[9], row, PictureBackground(facts), redirect && !facts.pairOk);
  SetTextColor(dc, colours.newText);
  SideLines(dc, newPart, c.newMatrix[static_cast<size_t>(m)], {x[6], 0, x[7], 0}, {x[7], 0, x[8], 0}, top, 0, false,
            colours.newText);
  Connections(dc, newPart, {x[9], 0, x[10], 0}, top);
}

void ShowTypeChangeComparison(HWND dialog) {
  const ApparatusRecord& record = TypeChangeDevice().record;
  const TypeChangeNewType& type = TypeChangeNewTypeData();
  const auto values = [dialog](const char* text, size_t size, const int32_t ids[3]) {
    char copy[64] = {};
    std::memcpy(copy, text, std::min(size, sizeof copy - 1));
    char v[3][64] = {};
    TabTextSplit3(copy, v[0], v[1], v[2]);
    for (int32_t i = 0; i < 3; ++i) SetDlgItemTextA(dialog, ids[i], v[i][0] == '?' ? "" : v[i]);
  };
  const auto count = [dialog](int32_t id, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, value > 0 ? "%i" : "-", value);
    SetDlgItemTextA(dialog, id, text);
  };
  const auto labels = [dialog](const char (*names)[21], const int32_t ids[3]) {
    for (int32_t i = 0; i < 3; ++i) SetDlgItemTextA(dialog, ids[i], Cut(names[i], sizeof names[i]).c_str());
  };
  static const int32_t kOldLabels[3] = {1628, 1629, 1630}, kNewLabels[3] = {32401, 32402, 32403};
  static const int32_t kOldValues[3] = {10501, 10502, 10503}, kNewValues[3] = {32101, 32102, 32103};
  labels(record.nominalFieldName, kOldLabels);
  values(record.nominal, sizeof record.nominal, kOldValues);
  SetDlgItemTextA(dialog, 1690, Cut(record.typeText, sizeof record.typeText).c_str());
  ManufacturerReference reference{};
  std::memcpy(&reference, record.manufacturer, sizeof reference);
  char name[64] = "";
  GetManufacturerNameText(reference, record.typeNumber, name, sizeof name);
  SetDlgItemTextA(dialog, 4102, name);
  count(32201, record.symbolCount);
  count(32301, record.terminalCount);
  char newLabels[3][21] = {};
  std::memcpy(newLabels, type.labels, sizeof newLabels);
  labels(newLabels, kNewLabels);
  values(type.construction, sizeof type.construction, kNewValues);
  SetDlgItemTextA(dialog, 32111, Cut(type.typeName, sizeof type.typeName).c_str());
  ManufacturerReference newReference{};
  std::memcpy(&newReference, type.manufacturer, sizeof newReference);
  GetManufacturerNameText(newReference, type.catalogueType, name, sizeof name);
  SetDlgItemTextA(dialog, 4107, name);
  count(32202, TypeChangeMatchState().newCount);
  count(32302, type.terminalCount);
}
