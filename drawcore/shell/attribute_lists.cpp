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
#include "cp1250.h"
#include "db_elem.h"
#include "picture.h"
#include "translation.h"
#include "../database/line_geometry.h"
#include "line_draw.h"
#include "numeric_fields.h"
#include "record_api.h"
#include "work_area.h"

namespace {

// A row at the descriptor's row count: its flags as item data, label and value set.
void RowAdd(HWND list, ListControlDesc* d, const std::string& label, const std::string& value,
            int32_t flags) {
  // The item goes in with callback text, and the loop below then stores the real strings in
  // columns 0 and 1. The flags travel in lParam, so they stay with the row.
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
    // If the insert fails, row is negative and the texts are sent to the index the row was meant
    // to have.
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row < 0 ? d->rowCount : row),
                 reinterpret_cast<LPARAM>(&sub));
  }
  // The count is also the next insert position, so it has to stay in step with the rows in the
  // list.
  d->rowCount += 1;
}

// Empties the control and resets the descriptor together; otherwise RowAdd would insert at a stale
// index. Fillers that skip this call append to what is already listed, so their caller decides
// when the list starts afresh.
void ListStart(HWND list, ListControlDesc* d) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  d->rowCount = 0;
  d->currentRow = -1;
}

std::string Text(int32_t id) { return drawbase::BaseString(id); }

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
  // The length is bounded by the array size, so a unit that fills the whole field without a
  // terminating zero is still read correctly.
  const char* unit = drawbase::Settings().UnitText;
  std::string u(unit, strnlen(unit, sizeof drawbase::Settings().UnitText));
  while (!u.empty() && u.back() == ' ') u.pop_back();
  return u;
}

std::string Length(const char* format, double x) { return Number(format, x) + " [" + Unit() + "]"; }

// Expects degrees; angles held in radians go through Degrees first.
std::string Angle(double degrees) { return Number(" %.2f", degrees) + " [" + Text(58) + "]"; }

// Colours are stored from 0 and shown from 1, so colour 0 reads " - (1.)".
std::string Colour(int32_t colour) { return Index(" - (%i.)", colour + 1); }

// The width is an index into the eight configured line widths. An index outside 0 to 7 shows zero
// millimetres but keeps its number: 9 gives 0.00 and "(10.)".
std::string Width(int32_t width) {
  const double mm = width >= 0 && width < 8 ? drawbase::Settings().LineWidths[width] : 0.0;
  return Number(" %5.2f", mm) + " [mm]" + Index(" - (%i.)", width + 1);
}

// The stored type counts from 0 and the number shown after the name from 1; trailing blanks of the
// name are dropped so that the number follows directly.
std::string LineTypeName(int32_t type) {
  char name[64] = {};
  SpecVonalNevOlv(type, name, sizeof name);
  std::string n(name);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n + Index(" - (%i.)", type + 1);
}

// The Y row carries the bottom line that closes the position block, so callers add further rows
// after it, not between.
void Position(HWND list, ListControlDesc* d, double x, double y) {
  RowAdd(list, d, Text(390) + " X:", Length(" %.2f", x), 0);
  RowAdd(list, d, Text(390) + " Y:", Length(" %.2f", y), ATTRIB_ROW_LINE_BOTTOM);
}

// The single-precision constants of the lists' geometry.
constexpr double kPi = 3.141592502593994;
constexpr double kTwoPi = 6.283185005187988;
// Tolerance for treating two ratios, angles or coordinates as equal, and for treating a length or
// ratio as zero.
constexpr double kEpsilon = 1.1920929e-7;

double Degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

// Appends only: the list is not cleared, because SetAtribbListItems has already put the stamp and
// layer rows above. The last row has no value text, just the flag that marks it as the sample.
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
  // The text ids do not follow the order of the kinds: 1 maps to 386 and 2 to 385. Every kind
  // other than 0, 1 and 2 gets 387.
  const int32_t typeText = a.kind == 0 ? 384 : a.kind == 1 ? 386 : a.kind == 2 ? 385 : 387;
  RowAdd(list, d, Text(353), Text(typeText), 0);
  RowAdd(list, d, Text(354), "", ATTRIB_ROW_FILL_SAMPLE);
}

void SetSymbolAtribbListItems(HWND list, ListControlDesc* d, SymbolAttrib a) {
  if (!list || !d) return;
  // The kind is stored from 0 and shown from 1, while the number on the next row is shown as
  // stored.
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
  // The stored angle is shown with its sign reversed, as in the picture, group and ellipse lists,
  // so the same turn reads alike in all of them.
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
  // Just the position is used here; the attributes of the text are listed by
  // SetTextAtribbListItems.
  GetText(&a, &count, position, nullptr);
  Position(list, d, position[0], position[1]);
}

void SetCircGeometriaListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  LineAttrib attrib{};
  ArcBlock arc{};
  // The block is filled through a pointer to double, so ArcBlock must remain a plain run of
  // doubles in the order GetArc writes them.
  GetArc(&attrib, reinterpret_cast<double*>(&arc));
  // The arc is held as the box around its whole ellipse plus a start and an end point. A box from
  // (10, 0) to (30, 10) gives centre (20, 5), radii 10 and 5, and ratio 0.5.
  const double cx = (arc.x1 + arc.x2) / 2, cy = (arc.y1 + arc.y2) / 2;
  const double rx = std::fabs(arc.x2 - arc.x1) / 2, ry = std::fabs(arc.y2 - arc.y1) / 2;
  // A box without width would divide by zero, so it takes the ratio of a circle.
  const double ratio = rx > 0 ? std::fabs(ry / rx) : 1.0;
  const bool circle = std::fabs(ratio - 1.0) < kEpsilon;
  // Dividing the height by the ratio stretches the ellipse into a circle, so this is the ellipse's
  // parameter, not the direction seen from the centre. With rx 10 and ratio 0.5, a point 7.07
  // right and 3.54 up gives 45 degrees.
  const double start = std::atan2((arc.startY - cy) / ratio, arc.startX - cx);
  double end = std::atan2((arc.endY - cy) / ratio, arc.endX - cx);
  // The end must lie after the start for the sweep to be positive: from 90 to -90 degrees the end
  // becomes 270. Coinciding points become one whole turn, which the test for a full shape relies
  // on.
  if (start >= end) end += kTwoPi;
  // kTwoPi is slightly smaller than a true turn, so with a start at pi and an end at -pi one
  // addition still falls just short of the start.
  if (start >= end) end += kTwoPi;
  const bool full = std::fabs(end - start) < kEpsilon || std::fabs(end - (start + kTwoPi)) < kEpsilon;
  const int32_t address = get_record_adress(1002);
  // Type 7 is the filled arc record; a negative address means there is no record to ask, and the
  // arc then counts as unfilled.
  const bool filled = address >= 0 && get_record_type(address) == 7;
  BrushAttrib brush{};
  GetBrushAttrib(&brush);
  // Ids 392 to 395 name the circle forms and 396 to 399 the same forms of an ellipse. A full shape
  // takes the first id whether filled or not; an open circle of type 7 with arcFillMode 0 gets
  // 394.
  const int32_t shape = circle ? (full ? 392 : filled ? (brush.arcFillMode ? 393 : 394) : 395)
                               : (full ? 396 : filled ? (brush.arcFillMode ? 397 : 398) : 399);
  RowAdd(list, d, Text(391) + " X:", Length(" %.2f", cx), 0);
  RowAdd(list, d, Text(391) + " Y:", Length(" %.2f", cy), ATTRIB_ROW_LINE_BOTTOM);
  RowAdd(list, d, Text(330), " " + Text(shape), ATTRIB_ROW_LINE_TOP);
  if (circle) {
    RowAdd(list, d, Text(94), Length(" %.2f", rx), 0);
    RowAdd(list, d, Text(300), Length(" %.2f", 2 * rx), 0);
    if (full) {
      // Circumference and area are given for full circles only. A radius of 10 gives 62.83 and
      // 314.16, the latter with "2" after the unit for a square measure.
      RowAdd(list, d, Text(401), Length(" %.2f", 2 * rx * kPi), 0);
      RowAdd(list, d, Text(402), Number(" %.2f", (2 * rx) * (2 * rx) * kPi / 4) + " [" + Unit() + "2]", 0);
    }
  } else {
    // The longer axis comes first whichever way it lies, but the ratio stays vertical to
    // horizontal and may exceed 1: radii 5 and 10 list 20, 10 and 2.00.
    RowAdd(list, d, Text(403), Length(" %.2f", std::max(2 * rx, 2 * ry)), 0);
    RowAdd(list, d, Text(404), Length(" %.2f", std::min(2 * rx, 2 * ry)), 0);
    RowAdd(list, d, Text(405), Number(" %.2f", ratio), 0);
  }
  // The remaining rows describe an opening, which a full shape does not have.
  if (full) return;
  // The start may be shown as negative and the end as more than 360, since neither is folded back;
  // their difference is then the sweep without further correction.
  RowAdd(list, d, Text(254) + ":", Angle(Degrees(start)), 0);
  RowAdd(list, d, Text(255) + ":", Angle(Degrees(end)), 0);
  RowAdd(list, d, Text(406) + ":", Angle(Degrees(end - start)), 0);
  // The end points are recomputed from the angles, so they lie on the curve even when the stored
  // points only give its directions. The product of rx and ratio is the vertical radius.
  const double points[2][2] = {{cx + rx * std::cos(start), cy + rx * ratio * std::sin(start)},
                               {cx + rx * std::cos(end), cy + rx * ratio * std::sin(end)}};
  for (int k = 0; k < 2; ++k) {
    const std::string label = Text(k == 0 ? 407 : 408);
    RowAdd(list, d, label + " X:", Length(" %.2f", points[k][0]), 0);
    RowAdd(list, d, label + " Y:", Length(" %.2f", points[k][1]), 0);
  }
}

namespace {

// A check-box row: ticked rows name what is on, unticked ones show a dash.
void CheckRow(HWND list, ListControlDesc* d, int32_t label, bool ticked, int32_t onText) {
  RowAdd(list, d, Text(label), ticked ? " + " + Text(onText) : std::string(" -"),
         ticked ? ATTRIB_ROW_CHECKED | ATTRIB_ROW_CHECK_BOX : ATTRIB_ROW_CHECK_BOX);
}

// A slot indexes both the configured fonts and the host's script names, which must stay parallel.
// Outside 0 to 7 neither table is read and the row shows " ?".
std::string FontText(int32_t slot) {
  if (slot < 0 || slot > 7) return " ?";
  const FontSlot& font = drawbase::Settings().Fonts[slot];
  const char* display = drawbase::Host()->FontSlotScripts[slot];
  return " " + std::string(font.Name, strnlen(font.Name, sizeof font.Name)) + " - " +
         std::string(display, strnlen(display, 32));
}

// The two rows of one target language: its font and the text translated into it.
void TranslationRows(HWND list, ListControlDesc* d, const char* prefix, int32_t fontSlot,
                     const std::string& text, int32_t targetFlag, int32_t rowFlag) {
  RowAdd(list, d, prefix + Text(367), FontText(fontSlot), 0);
  char out[128] = {};
  int32_t length = 0;
  TranslateText(text.c_str(), static_cast<int32_t>(text.size()), out, &length, targetFlag);
  // The translation is read up to its first zero or the end of the buffer, not by the returned
  // length.
  RowAdd(list, d, prefix + Text(285) + ":", std::string(out, strnlen(out, sizeof out)), rowFlag);
}

}  // namespace

// Appends to the current list, and also copies the colour and alignment into the shared
// ElementTextAttrib. A null text leaves out the text row and the whole translation block, while
// the other attributes are still listed.
void SetTextAtribbListItems(HWND list, ListControlDesc* d, TextAttrib a, const char* text) {
  if (!list || !d) return;
  const std::string shown = text ? text : "";
  if (text) RowAdd(list, d, Text(364), shown, ATTRIB_ROW_FONT0);
  RowAdd(list, d, Text(365), FontText(a.fontSlot), ATTRIB_ROW_LINE_BOTTOM);
  const TranslationSettings* translation = drawbase::Host()->TranslationSettingsRecord;
  if (translation && translation->On && text) {
    // Bit 0x01 adds a remark to the check row, 0x04 enables the first language, and the second
    // needs both bits of 0x18. Mode 0x0C therefore lists the first language only.
    const int32_t mode = translation->Mode;
    std::string value = a.translation ? " + " + Text(378) : " - " + Text(379);
    if (a.translation && (mode & 0x01)) value += " + " + Text(380);
    // The line below the block belongs to its last row: this one when the text is not translated,
    // otherwise the last language listed.
    RowAdd(list, d, Text(366), value,
           a.translation ? ATTRIB_ROW_CHECKED | ATTRIB_ROW_CHECK_BOX | ATTRIB_ROW_LINE_TOP
                         : ATTRIB_ROW_CHECK_BOX | ATTRIB_ROW_LINE_BOTTOM | ATTRIB_ROW_LINE_TOP);
    if (a.translation) {
      const bool withB = (mode & 0x18) == 0x18;
      // The first language draws the closing line itself only if the second does not follow.
      if (mode & 0x04)
        TranslationRows(list, d, "'1.' ", translation->FontSlotA, shown, 1,
                        ATTRIB_ROW_FONT1 | (withB ? 0 : ATTRIB_ROW_LINE_BOTTOM));
      if (withB)
        TranslationRows(list, d, "'2.' ", translation->FontSlotB, shown, 0,
                        ATTRIB_ROW_FONT2 | ATTRIB_ROW_LINE_BOTTOM);
    }
  }
  // The shared state receives the colour of the text being listed, so it matches the row added
  // next; the alignment is handled the same way further down.
  drawbase::State().ElementTextAttrib.color = a.color;
  RowAdd(list, d, Text(344), Colour(a.color), ATTRIB_ROW_TEXT_COLOUR | ATTRIB_ROW_LINE_TOP);
  RowAdd(list, d, Text(368), Number(" %.2f", a.height), 0);
  RowAdd(list, d, Text(369), Number(" %.2f", a.width), 0);
  RowAdd(list, d, Text(370), Angle(a.angle), 0);
  CheckRow(list, d, 371, a.italic != 0, 381);
  CheckRow(list, d, 372, a.underline != 0, 382);
  CheckRow(list, d, 373, a.bold != 0, 378);
  CheckRow(list, d, 374, a.opaque != 0, 383);
  // This box is the reverse of its field: it is ticked when keepUpsideDown is 0.
  CheckRow(list, d, 375, a.keepUpsideDown == 0, 378);
  CheckRow(list, d, 376, a.paperSize != 0, 378);
  drawbase::State().ElementTextAttrib.alignment = a.alignment;
  // Alignments 0 to 8 map to the consecutive texts 355 to 363, so 4 gives 359. Anything else
  // becomes 0, which the row shows as " ?".
  const int32_t position = a.alignment >= 0 && a.alignment <= 8 ? 355 + a.alignment : 0;
  RowAdd(list, d, Text(377), position ? " " + Text(position) : std::string(" ?"),
         ATTRIB_ROW_TEXT_POSITION);
}

void SetLinePointsListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  const BaseState& s = drawbase::State();
  // The clamp keeps both loops within MAX_WORK_POINTS whatever the count says. std::clamp takes
  // references, and the unary plus hands it a value instead of the member itself.
  const int32_t count = std::clamp<int32_t>(+s.PointCount, 0, MAX_WORK_POINTS);
  // The total is summed before any row is added because it appears in the first one. Points (0,
  // 0), (3, 4) and (3, 10) give 5 + 6 = 11.
  double total = 0;
  for (int32_t i = 1; i < count; ++i)
    total += std::hypot(s.PointList[i][0] - s.PointList[i - 1][0], s.PointList[i][1] - s.PointList[i - 1][1]);
  // Differences within the tolerance show a dash, so horizontal and vertical segments stand out.
  auto difference = [](double delta) {
    return std::fabs(delta) < kEpsilon ? std::string(" -") : Number("%.2f", delta);
  };
  for (int32_t i = 0; i < count; ++i) {
    const double p[2] = {s.PointList[i][0], s.PointList[i][1]};  // copies of packed points
    // The first point has no segment behind it, so its length column is free for the total. With
    // two points the total would merely repeat the single segment.
    const bool totalRow = i == 0 && count >= 3;
    RowAdd(list, d, Index("%i.", i + 1), Number("%.2f", p[0]), totalRow ? ATTRIB_ROW_FOURTH_RED : 0);
    // RowAdd has already advanced the count, so the new row is one below it.
    const int row = d->rowCount - 1;
    // Indexed by list column; 0 and 1 stay empty because RowAdd has filled them, and empty entries
    // are skipped when sending.
    std::string columns[7];
    columns[2] = Number("%.2f", p[1]);
    if (totalRow) columns[3] = Number("%.2f", total);
    if (i > 0) {
      const double q[2] = {s.PointList[i - 1][0], s.PointList[i - 1][1]};
      columns[3] = Number("%.2f", std::hypot(p[0] - q[0], p[1] - q[1]));
      columns[4] = difference(p[0] - q[0]);
      columns[5] = difference(p[1] - q[1]);
      double angle = 0;
      // The current point is passed first and the previous one second; swapping them would change
      // the direction being measured. The result is shown as returned, without a conversion
      // through Degrees.
      drawgeo::ket_pont_iranyszoge(&p[0], &p[1], &q[0], &q[1], &angle);
      columns[6] = Number("%.2f", angle);
    }
    for (int column = 2; column < 7; ++column) {
      if (columns[column].empty()) continue;
      LVITEMA sub{};
      sub.iSubItem = column;
      sub.pszText = const_cast<char*>(columns[column].c_str());
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
    }
  }
}

void SetEllipseGeometriaListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  const EllipseBlock e = drawbase::State().Ellipse;
  // Without a usable axis there is no ellipse to describe, and the list stays empty.
  if (e.semiAxisA < kEpsilon) return;
  RowAdd(list, d, Text(391) + " X:", Length(" %.2f", e.centerX), 0);
  RowAdd(list, d, Text(391) + " Y:", Length(" %.2f", e.centerY), ATTRIB_ROW_LINE_BOTTOM);
  RowAdd(list, d, "'X' " + Text(409) + ":", Length(" %.2f", e.semiAxisA), ATTRIB_ROW_LINE_TOP);
  // Only the first semi-axis is stored; the second is its product with the ratio, so 10 at ratio
  // 0.5 gives 5.
  RowAdd(list, d, "'Y' " + Text(409) + ":", Length(" %.2f", e.semiAxisA * e.axisRatio), 0);
  RowAdd(list, d, Text(410), Angle(Degrees(-e.rotation)), 0);
  RowAdd(list, d, Text(411), Number(" %.2f", e.axisRatio), 0);
  // Bit 0 of the flags marks an arc; without it the shape is a whole ellipse and the rows for the
  // opening are left out.
  const bool arc = e.flags & 1;
  int32_t shape = 396;
  if (arc) {
    const int32_t address = get_record_adress(1002);
    BrushAttrib brush{};
    GetBrushAttrib(&brush);
    // Record type 22 is the filled form, and arcFillMode then picks between its two names.
    shape = address >= 0 && get_record_type(address) == 22 ? (brush.arcFillMode ? 397 : 398) : 399;
  }
  RowAdd(list, d, Text(336), " " + Text(shape), 0);
  if (!arc) return;
  // The rows show the stored angles; the conversion below serves the end points alone.
  RowAdd(list, d, Text(254) + ":", Angle(Degrees(e.startAngle)), 0);
  RowAdd(list, d, Text(255) + ":", Angle(Degrees(e.endAngle)), 0);
  RowAdd(list, d, Text(406) + ":", Angle(Degrees(e.endAngle - e.startAngle)), 0);
  // The ratio is a divisor in the conversion, so a value near zero is replaced by the tolerance.
  const double ratio = std::fabs(e.axisRatio) < kEpsilon ? kEpsilon : e.axisRatio;
  auto parameter = [ratio](double angle) {
    // Turns a direction from the centre into the ellipse's parameter, brought into the range from
    // 0 to a full turn. At ratio 0.5 a direction of 45 degrees becomes 63.43, whose point has
    // equal x and y offsets.
    double t = std::atan2(std::sin(angle) / ratio, std::cos(angle));
    return t < 0 ? t + kTwoPi : t;
  };
  const double start = parameter(e.startAngle);
  double end = parameter(e.endAngle);
  if (start >= end) end += kTwoPi;
  if (start >= end) end += kTwoPi;
  const double r = e.rotation, a = e.semiAxisA;
  const double ts[2] = {start, end};
  for (int k = 0; k < 2; ++k) {
    const double t = ts[k];
    // The point is found along the ellipse's own axes, then turned by minus the rotation, in
    // keeping with the reversed angle shown above. With a rotation of 90 degrees, parameter 0
    // lands at (centerX, centerY - a).
    const double x = e.centerX + a * std::cos(t) * std::cos(r) + a * ratio * std::sin(t) * std::sin(r);
    const double y = e.centerY - a * std::cos(t) * std::sin(r) + a * ratio * std::sin(t) * std::cos(r);
    const std::string label = Text(k == 0 ? 407 : 408);
    RowAdd(list, d, label + " X:", Length(" %.2f", x), 0);
    RowAdd(list, d, label + " Y:", Length(" %.2f", y), 0);
  }
}

void SetBMPReferenciaListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  const PictureBlock p = drawbase::State().Picture;
  Position(list, d, p.refX, p.refY);
  RowAdd(list, d, Text(256) + ":", Angle(-p.angle), ATTRIB_ROW_LINE_TOP);
  RowAdd(list, d, Text(412), Length(" %5.2f", p.width), 0);
  RowAdd(list, d, Text(413), Length(" %5.2f", p.height), 0);
  const int32_t slot = BitmapMemInd(0);
  // With no bitmap in memory the placement rows stand alone, since size and scale need its pixels.
  if (slot < 0) return;
  int32_t pixelsX = 0, pixelsY = 0, perMetreX = 0, perMetreY = 0;
  BitmapMemSize(slot, &pixelsX, &pixelsY);
  BitmapMemInfo(slot, &perMetreX, &perMetreY);
  char size[64];
  std::snprintf(size, sizeof size, " %ix%i", pixelsX, pixelsY);
  RowAdd(list, d, Text(414), size, 0);
  // A picture without a usable resolution counts as one of 96 dots per inch.
  auto scale = [](double extent, int32_t pixels, int32_t perMetre) {
    if (perMetre < 11) perMetre = 3790;
    // The natural size is in millimetres: 379 pixels at 3790 per metre make 100, so an extent of
    // 50 gives scale 0.50. No pixels give 0 instead of a division by zero.
    const double natural = pixels * 1000.0 / perMetre;
    return natural > 0 ? extent / natural : 0.0;
  };
  RowAdd(list, d, Text(415) + " 'X':", Number(" %5.2f", scale(p.width, pixelsX, perMetreX)), 0);
  RowAdd(list, d, Text(415) + " 'Y':", Number(" %5.2f", scale(p.height, pixelsY, perMetreY)), 0);
}

void SetGroupReferenciaListItems(HWND list, ListControlDesc* d, int32_t lastRowLine) {
  if (!list || !d) return;
  ListStart(list, d);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  Position(list, d, reference[0], reference[1]);
  // The third reference value is the angle in degrees. It is reversed and a negative result raised
  // by a turn, so 30 is shown as 330.
  double angle = -reference[2];
  if (angle < 0) angle += 360;
  RowAdd(list, d, Text(256) + ":", Angle(angle), ATTRIB_ROW_LINE_TOP);
  // The frame's two points borrow their labels from the first and last alignment texts, 355 and
  // 363, so rewording those changes these rows too.
  RowAdd(list, d, Text(355) + " 'X':", Length(" %5.2f", frame[0]), 0);
  RowAdd(list, d, Text(355) + " 'Y':", Length(" %5.2f", frame[1]), 0);
  RowAdd(list, d, Text(363) + " 'X':", Length(" %5.2f", frame[2]), 0);
  RowAdd(list, d, Text(363) + " 'Y':", Length(" %5.2f", frame[3]), lastRowLine ? ATTRIB_ROW_LINE_BOTTOM : 0);
}

namespace {

std::string StampTime(const uint8_t* stored) {
  FILETIME utc{}, local{};
  // The stamp is stored as raw bytes; copying them avoids relying on their alignment. It holds UTC
  // and is shown in local time, with a dash if either conversion fails.
  std::memcpy(&utc, stored, sizeof utc);
  SYSTEMTIME t{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) return " - ";
  char out[64];
  std::snprintf(out, sizeof out, "%d.%02d.%02d.  %02d:%02d':%02d'':%03d", t.wYear, t.wMonth, t.wDay,
                t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  return out;
}

// Eight zero bytes stand for no time. They must be tested before StampTime, because a zero
// FILETIME is a valid moment in the year 1601 and would be printed as one.
bool IsZero(const uint8_t* stored) {
  return std::all_of(stored, stored + 8, [](uint8_t b) { return b == 0; });
}

// The field may be full without a terminating zero, hence the bounded length; an empty name shows
// a question mark.
std::string Name(const char* stored, size_t size) {
  const std::string name(stored, strnlen(stored, size));
  return name.empty() ? std::string(" ? ") : name;
}

// Who made the record and who changed it last; 1 when rows were added.
bool StampRows(HWND list, ListControlDesc* d, int32_t type) {
  StampBlock stamp{};
  if (!GetRecordOffset(type, reinterpret_cast<uint8_t*>(&stamp))) return false;
  // An unmodified record gets two rows, a modified one four, and the closing line moves to
  // whichever row is last.
  const bool modified = !IsZero(stamp.modified);
  RowAdd(list, d, "Létrehozta:"_cp.c_str(), Name(stamp.creator, sizeof stamp.creator), 0);
  RowAdd(list, d, "Létrehozás időpontja:"_cp.c_str(),
         IsZero(stamp.created) ? std::string(" - ") : StampTime(stamp.created),
         modified ? 0 : ATTRIB_ROW_LINE_BOTTOM);
  if (modified) {
    RowAdd(list, d, "Módosította:"_cp.c_str(), Name(stamp.modifier, sizeof stamp.modifier), 0);
    RowAdd(list, d, "Módosítás időpontja:"_cp.c_str(), StampTime(stamp.modified),
           ATTRIB_ROW_LINE_BOTTOM);
  }
  return true;
}

void PictureRows(HWND list, ListControlDesc* d) {
  const PictureBlock p = drawbase::State().Picture;
  RowAdd(list, d, Text(341), std::string(1, ' ').append(p.name, strnlen(p.name, sizeof p.name)), 0);
  const int32_t slot = BitmapMemInd(0);
  if (slot < 0) return;
  const int32_t bits = BitmapMemInfo(slot, nullptr, nullptr);
  std::string depth;
  switch (bits) {
    case 0: depth = Text(342); break;
    case 2: depth = Text(343); break;
    case 4: depth = "16 "; break;
    case 8: depth = "256 "; break;
    case 16: depth = "2^16 "; break;
    case 24: depth = "2^24 "; break;
    case 32: depth = "2^32 "; break;
    // An unknown depth gets a row of its own and returns, so the word that follows the colour
    // counts is not added to the question mark.
    default: RowAdd(list, d, Text(344), " ?", 0); return;
  }
  RowAdd(list, d, Text(344), " " + depth + Text(345), 0);
}

void GroupRows(HWND list, ListControlDesc* d) {
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  const int32_t items = JellCount();
  struct Known { const char* name; int32_t text; };
  static const Known known[] = {{"DimensionBlokk-Line", 346}, {"DimensionBlokk-Circ", 347},
                                {"DimensionBlokk-Angle", 348}, {"TextBlokk", 349}};
  std::string value;
  int32_t flags = ATTRIB_ROW_BLUE;
  // A name that starts with a zero, a blank or a control character counts as no name. Such a group
  // shows a dash unless its single item is "FAL", which marks a wall element.
  if (static_cast<int8_t>(name[0]) <= 32) {
    char item[51] = {};
    const bool wall = items == 1 && JellNameByIndex(0, item) == 0 && std::strcmp(item, "FAL") == 0;
    value = wall ? "Alaprajzi fal elem" : " -";
    flags = wall ? ATTRIB_ROW_RED : 0;
  } else {
    value = name;
    // The built-in block names are replaced by readable texts and marked red; any other name is
    // shown as it is, in blue.
    for (const Known& k : known)
      if (std::strcmp(name, k.name) == 0) {
        value = Text(k.text);
        flags = ATTRIB_ROW_RED;
      }
  }
  RowAdd(list, d, Text(350), " " + value, flags);
  if (items <= 0) return;
  // The item names are listed as far as a row of 260 characters holds them.
  std::string names;
  for (int32_t i = 0; i < items; ++i) {
    char item[51] = {};
    JellNameByIndex(i, item);
    const std::string next = (i ? ", \"" : " \"") + std::string(item) + "\"";
    // Stops at the first name that does not fit, so the list is never cut inside a name. The limit
    // of 259 leaves room for the terminating zero.
    if (names.size() + next.size() > 259) break;
    names += next;
  }
  RowAdd(list, d, Text(351), names, ATTRIB_ROW_RED);
}

}  // namespace

void AttribListRowAdd(HWND list, ListControlDesc* d, const char* label, const char* value, int32_t flags) {
  if (!list || !d) return;
  RowAdd(list, d, label ? label : "", value ? value : "", flags);
}

// Builds the whole attribute list of the current record: stamp rows, rows from the host's hook,
// the layer, then the rows chosen by record type. The list is cleared once here, and the fillers
// called afterwards only append.
void SetAtribbListItems(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  ListStart(list, d);
  const int32_t address = get_record_adress(1002);
  const int32_t kind = address >= 0 ? get_record_type(address) : 0;
  int32_t nextFlags = StampRows(list, d, kind) ? ATTRIB_ROW_LINE_TOP : 0;
  // The hook gets the row count and the next row's flags by address, so it can add rows and change
  // how the layer row is drawn. It must count what it adds, as the next RowAdd inserts at that
  // count.
  if (drawbase::Host()->AttribListHook) drawbase::Host()->AttribListHook(list, kind, &nextFlags, &d->rowCount);
  const int32_t layer = get_record_layer();
  std::string layerName;
  // Layers are numbered from 1 and their names indexed from 0. A number out of range leaves the
  // name blank, but the row is still added.
  if (layer >= 1 && layer <= LAYER_COUNT) {
    const char* stored = drawbase::Settings().Layers.Names[layer - 1];
    layerName = std::string(stored, strnlen(stored, LAYER_NAME_SIZE));
  }
  RowAdd(list, d, Text(340), " " + layerName, nextFlags);
  switch (kind) {
    case 1: case 4: {
      SymbolAttrib a{};
      GetSymbol(&a, nullptr, nullptr);
      SetSymbolAtribbListItems(list, d, a);
      break;
    }
    case 2: case 3: case 21: {
      LineAttrib a{};
      GetLine(&a, nullptr, nullptr);
      SetLineAtribbListItems(list, d, a);
      break;
    }
    case 5: {
      TextAttrib a{};
      int32_t count = 0;
      char text[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, nullptr, text);
      // The text is ended at the returned count, clamped so that the zero falls inside the buffer,
      // whose extra character is reserved for it.
      text[std::clamp<int32_t>(count, 0, MAX_TEXT_CHARS)] = 0;
      SetTextAtribbListItems(list, d, a, text);
      break;
    }
    case 6: case 7: case 22: {
      BrushAttrib a{};
      GetBrush(&a);
      SetFillAtribbListItems(list, d, a);
      break;
    }
    case 8: PictureRows(list, d); break;
    case 248: GroupRows(list, d); break;
    // Other types, and the 0 used when there is no record, end with the layer row.
    default: break;
  }
}
