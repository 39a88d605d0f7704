// The attribute list fillers: line, fill and symbol attributes appended as rows, and
// the placements of symbols and texts, each row a label, a value and its row flags.
#include "attribute_lists.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "attribute_rows.h"
#include "line_draw.h"
#include "numeric_fields.h"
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
