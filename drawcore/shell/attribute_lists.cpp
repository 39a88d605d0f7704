// The attribute list fillers: line, fill and symbol attributes appended as rows, and
// the placements of symbols and texts, each row a label, a value and its row flags.
#include "attribute_lists.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "attribute_rows.h"
#include "line_draw.h"
#include "numeric_fields.h"
#include "record_api.h"
#include "work_area.h"

namespace {

// A row at the descriptor's row count: its flags as item data, label and value set.
void RowAdd(HWND list, ListControlDesc* d, const std::string& label, const std::string& value,
            int32_t flags) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = d->rowCount;
  item.pszText = LPSTR_TEXTCALLBACKA;
  item.lParam = flags;
  const int row = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  const std::string* texts[2] = {&label, &value};
  for (int column = 0; column < 2; ++column) {
    LVITEMA sub{};
    sub.iSubItem = column;
    sub.pszText = const_cast<char*>(texts[column]->c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row < 0 ? d->rowCount : row),
                 reinterpret_cast<LPARAM>(&sub));
  }
  d->rowCount += 1;
}

void ListStart(HWND list, ListControlDesc* d) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  d->rowCount = 0;
  d->currentRow = -1;
}

std::string Text(int32_t id) { return drawdb::BaseString(id); }

std::string Number(const char* format, double x) {
  char out[64];
  FormatNumberSafe(out, format, x);
  return out;
}

std::string Index(const char* format, int32_t i) {
  char out[32];
  std::snprintf(out, sizeof out, format, i);
  return out;
}

// The drawing's unit name, without the filler blank of "m ".
std::string Unit() {
  const char* unit = drawdb::Settings().UnitText;
  std::string u(unit, strnlen(unit, sizeof drawdb::Settings().UnitText));
  while (!u.empty() && u.back() == ' ') u.pop_back();
  return u;
}

std::string Length(const char* format, double x) { return Number(format, x) + " [" + Unit() + "]"; }

std::string Angle(double degrees) { return Number(" %.2f", degrees) + " [" + Text(58) + "]"; }

std::string Colour(int32_t colour) { return Index(" - (%i.)", colour + 1); }

std::string Width(int32_t width) {
  const double mm = width >= 0 && width < 8 ? drawdb::Settings().LineWidths[width] : 0.0;
  return Number(" %5.2f", mm) + " [mm]" + Index(" - (%i.)", width + 1);
}

std::string LineTypeName(int32_t type) {
  char name[64] = {};
  SpecVonalNevOlv(type, name, sizeof name);
  std::string n(name);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n + Index(" - (%i.)", type + 1);
}

void Position(HWND list, ListControlDesc* d, double x, double y) {
  RowAdd(list, d, Text(390) + " X:", Length(" %.2f", x), 0);
  RowAdd(list, d, Text(390) + " Y:", Length(" %.2f", y), ATTRIB_ROW_LINE_BOTTOM);
}

// The single-precision constants of the lists' geometry.
constexpr double kPi = 3.141592502593994;
constexpr double kTwoPi = 6.283185005187988;
constexpr double kEpsilon = 1.1920929e-7;

double Degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

void SetLineAtribbListItems(HWND list, ListControlDesc* d, LineAttrib a) {
  if (!list || !d) return;
  RowAdd(list, d, Text(344), Colour(a.color), ATTRIB_ROW_LINE_COLOUR);
  RowAdd(list, d, Text(352), Width(a.width), 0);
  RowAdd(list, d, Text(353), LineTypeName(a.lineType), 0);
  RowAdd(list, d, Text(354), "", ATTRIB_ROW_LINE_SAMPLE);
}

void SetFillAtribbListItems(HWND list, ListControlDesc* d, BrushAttrib a) {
  if (!list || !d) return;
  RowAdd(list, d, Text(344), Colour(a.color), ATTRIB_ROW_FILL_COLOUR);
  const int32_t typeText = a.kind == 0 ? 384 : a.kind == 1 ? 386 : a.kind == 2 ? 385 : 387;
  RowAdd(list, d, Text(353), Text(typeText), 0);
  RowAdd(list, d, Text(354), "", ATTRIB_ROW_FILL_SAMPLE);
}

void SetSymbolAtribbListItems(HWND list, ListControlDesc* d, SymbolAttrib a) {
  if (!list || !d) return;
  RowAdd(list, d, Text(388), Index(" %i.", a.kind + 1), 0);
  RowAdd(list, d, Text(389), Index(" %i.", a.number), 0);
  RowAdd(list, d, Text(344), Colour(a.color), ATTRIB_ROW_SYMBOL_COLOUR);
  RowAdd(list, d, Text(352), Width(a.width), 0);
  RowAdd(list, d, Text(353), LineTypeName(a.lineType), 0);
  RowAdd(list, d, Text(354), "", ATTRIB_ROW_SYMBOL_SAMPLE);
}

void SetSymbolReferenciaListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  SymbolAttrib a{};
  double position[2] = {}, angle = 0;
  GetSymbol(&a, position, &angle);
  Position(list, d, position[0], position[1]);
  RowAdd(list, d, Text(256) + ":", Angle(-angle), ATTRIB_ROW_LINE_TOP);
  RowAdd(list, d, Text(412), Length(" %5.2f", a.sizeX), 0);
  RowAdd(list, d, Text(413), Length(" %5.2f", a.sizeY), 0);
}

void SetTextReferenciaListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  TextAttrib a{};
  int32_t count = 0;
  double position[2] = {};
  GetText(&a, &count, position, nullptr);
  Position(list, d, position[0], position[1]);
}

void SetCircGeometriaListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  LineAttrib attrib{};
  ArcBlock arc{};
  GetArc(&attrib, reinterpret_cast<double*>(&arc));
  const double cx = (arc.x1 + arc.x2) / 2, cy = (arc.y1 + arc.y2) / 2;
  const double rx = std::fabs(arc.x2 - arc.x1) / 2, ry = std::fabs(arc.y2 - arc.y1) / 2;
  const double ratio = rx > 0 ? std::fabs(ry / rx) : 1.0;
  const bool circle = std::fabs(ratio - 1.0) < kEpsilon;
  const double start = std::atan2((arc.startY - cy) / ratio, arc.startX - cx);
  double end = std::atan2((arc.endY - cy) / ratio, arc.endX - cx);
  if (start >= end) end += kTwoPi;
  if (start >= end) end += kTwoPi;
  const bool full = std::fabs(end - start) < kEpsilon || std::fabs(end - (start + kTwoPi)) < kEpsilon;
  const int32_t address = get_record_adress(1002);
  const bool filled = address >= 0 && get_record_type(address) == 7;
  BrushAttrib brush{};
  GetBrushAttrib(&brush);
  const int32_t shape = circle ? (full ? 392 : filled ? (brush.arcFillMode ? 393 : 394) : 395)
                               : (full ? 396 : filled ? (brush.arcFillMode ? 397 : 398) : 399);
  RowAdd(list, d, Text(391) + " X:", Length(" %.2f", cx), 0);
  RowAdd(list, d, Text(391) + " Y:", Length(" %.2f", cy), ATTRIB_ROW_LINE_BOTTOM);
  RowAdd(list, d, Text(330), " " + Text(shape), ATTRIB_ROW_LINE_TOP);
  if (circle) {
    RowAdd(list, d, Text(94), Length(" %.2f", rx), 0);
    RowAdd(list, d, Text(300), Length(" %.2f", 2 * rx), 0);
    if (full) {
      RowAdd(list, d, Text(401), Length(" %.2f", 2 * rx * kPi), 0);
      RowAdd(list, d, Text(402), Number(" %.2f", (2 * rx) * (2 * rx) * kPi / 4) + " [" + Unit() + "2]", 0);
    }
  } else {
    RowAdd(list, d, Text(403), Length(" %.2f", std::max(2 * rx, 2 * ry)), 0);
    RowAdd(list, d, Text(404), Length(" %.2f", std::min(2 * rx, 2 * ry)), 0);
    RowAdd(list, d, Text(405), Number(" %.2f", ratio), 0);
  }
  if (full) return;
  RowAdd(list, d, Text(254) + ":", Angle(Degrees(start)), 0);
  RowAdd(list, d, Text(255) + ":", Angle(Degrees(end)), 0);
  RowAdd(list, d, Text(406) + ":", Angle(Degrees(end - start)), 0);
  const double points[2][2] = {{cx + rx * std::cos(start), cy + rx * ratio * std::sin(start)},
                               {cx + rx * std::cos(end), cy + rx * ratio * std::sin(end)}};
  for (int k = 0; k < 2; ++k) {
    const std::string label = Text(k == 0 ? 407 : 408);
    RowAdd(list, d, label + " X:", Length(" %.2f", points[k][0]), 0);
    RowAdd(list, d, label + " Y:", Length(" %.2f", points[k][1]), 0);
  }
}
