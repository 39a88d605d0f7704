// The generation of a terminal row drawing and its placement on the page.
#include "strips/terminal_row_drawing.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "output_targets.h"
#include "layout/layout_device_placing.h"
#include "paste_buffer.h"
#include "qualified_db.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/designations.h"
#include "stores/place_symbol_record.h"
#include "stores/project_state.h"
#include "cableentry/layout_scale.h"
#include "strips/strip_placement_window.h"
#include "strips/terminal_row_placing.h"
#include "strips/terminal_row_state.h"
#include "text_measure.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace {

// topDown counts only while vertical is set. The point p = 100, u = 5 lands at (100, 5) in a
// horizontal row, at (5, 100) in one running up and at (5, -100) in one running down.
struct Orientation {
  bool vertical = false, topDown = false;
  // (p along the row, u across it) to page coordinates.
  void Map(double p, double u, double* x, double* y) const {
    if (!vertical) *x = p, *y = u;
    else if (!topDown) *x = u, *y = p;
    else *x = u, *y = -p;
  }
};

// The order is left, bottom, right, top. The frame can only widen, so the caller has to seed it
// with real bounds before the first point is added.
void FrameGrow(double* frame, double x, double y) {
  frame[0] = std::min(frame[0], x);
  frame[1] = std::min(frame[1], y);
  frame[2] = std::max(frame[2], x);
  frame[3] = std::max(frame[3], y);
}

// The longest designation text a device row writes.
constexpr size_t kDesignationMost = 128;
// The device catalogue and the place symbol database the window keeps open.
constexpr int32_t kDeviceCatalogueUnit = 2, kPlaceSymbolUnit = 6;

// Where a device row's symbol is read: its unit (-1 none) and the level, element,
// drawing segment and place record segment. 5000 and 10000 name the drawing the
// device catalogue keeps with the type or the nominal data; any other number a place
// symbol, both of the row's maker's catalogues when it names one.
struct DeviceSymbolSource {
  // The level and segment defaults are those of a place symbol, so that case sets only the
  // element. A unit left at -1 means no symbol is read.
  int32_t unit = -1, level = 1, element = 0, drawing = 1, record = 2;
};

// Without a maker a unit from the catalogue's own number upwards is accepted; with one, only units
// 17 to 127. Otherwise the result keeps unit -1, and the device gets its outline and designation
// but no symbol.
DeviceSymbolSource DeviceSymbolSourceOf(const connectionplace::TerminalStripRow& row) {
  DeviceSymbolSource s;
  const int32_t number = row.item;
  const bool catalogue = number == 5000 || number == 10000;
  // strnlen stops at the field's end, because a name that fills the field has no closing zero.
  const std::string maker(row.maker.Name, strnlen(row.maker.Name, sizeof row.maker.Name));
  const int32_t own = catalogue ? kDeviceCatalogueUnit : kPlaceSymbolUnit;
  const int32_t unit = UnitNumber_From_ManufacturerName(nullptr, maker.c_str(), own, catalogue ? 5 : 3);
  if (maker.empty() ? unit < own : unit < 17 || unit > 127) return s;
  s.unit = unit;
  if (number == 5000) s.level = 3, s.element = row.device154, s.drawing = 10, s.record = 9;
  else if (number == 10000) s.level = 4, s.element = row.device156, s.drawing = 8, s.record = 7;
  else s.element = number;
  return s;
}

// Writes the parts of one row as records into the buffer that is current at the call. State and
// source are held by reference and must outlive the painter. Positions are computed along and
// across the row, and Orientation turns them to the page.
class RowPainter {
 public:
  RowPainter(const TerminalRowDrawState& state, const TerminalRowSource& source, double scale)
      : s_(state), src_(source), scale_(scale) {
    o_.vertical = state.vertical != 0;
    o_.topDown = state.topDown != 0;
  }

  // The outline from s to e along the row, u either way across it.
  void Outline(double s, double e, double u, const LineAttrib& line, const BrushAttrib* fill) const {
    // The first corner is repeated as the fifth point to close the rectangle. With s = 0, e = 15,
    // u = 20 a horizontal row gets the corners (0, 20), (0, -20), (15, -20), (15, 20).
    const double ps[5][2] = {{s, u}, {s, -u}, {e, -u}, {e, u}, {s, u}};
    double points[10];
    for (int i = 0; i < 5; ++i) o_.Map(ps[i][0], ps[i][1], &points[2 * i], &points[2 * i + 1]);
    if (fill) {
      SetLine(&line, 5, points);
      SetBrush(fill);
      record_write(REC_FILLED_POLYLINE);
    }
    // The first point brings the line attributes and the later ones pass null. This outline is
    // written with or without a fill, after the filled record when there is one.
    WorkPolylineAddPoint(&line, points[0], points[1]);
    for (int i = 1; i < 5; ++i) WorkPolylineAddPoint(nullptr, points[2 * i], points[2 * i + 1]);
    WorkPolylineWrite(0, 0);
  }

  // The rail sticks out 15 units beyond both ends of the row, the same margin the frame is seeded
  // with, so the line needs no frame growth of its own.
  void RailLine(double length) const {
    double x1, y1, x2, y2;
    o_.Map(-15, 0, &x1, &y1);
    o_.Map(length + 15, 0, &x2, &y2);
    WorkPolylineAddPoint(&s_.railLine, x1, y1);
    WorkPolylineAddPoint(nullptr, x2, y2);
    WorkPolylineWrite(0, 0);
  }

  // The given alignment replaces the one stored in the attributes. Each written text also widens
  // the frame; an empty one leaves both drawing and frame alone.
  void Text(double* frame, const TextAttrib& attrib, int32_t alignment, double x, double y, double angle,
            const std::string& text) const {
    if (text.empty()) return;
    TextAttrib a = attrib;
    a.alignment = alignment;
    TextRecordWrite(&a, x, y, angle, 0, text.c_str());
    TextFrameExtend(frame, a, x, y, angle, text, scale_);
  }

  // A row's position is where it ends, so it starts at the position of the row before it, and the
  // part's first row starts at 0. The walk stops at the part's last row, at a part end row or at
  // the end of the list.
  void Rows(const terminalcatalogue::TerminalStripPart& part) const {
    const connectionplace::TerminalStripRowList& list = *src_.list;
    const int32_t count = std::clamp(list.count, 0, connectionplace::kStripRowListMost);
    bool inRun = false;
    double runStart = 0, runHeight = 0;
    for (int32_t r = part.firstRow; r <= part.lastRow && r < count; ++r) {
      const connectionplace::TerminalStripRow& row = list.rows[r];
      if (row.kind == connectionplace::kRowPartEnd) break;
      const double s = r > part.firstRow ? list.rows[r - 1].position : 0.0;
      const double e = row.position;
      // Separators and end plates are drawn as high as the row before them in the list; only the
      // list's very first row falls back on its own height.
      const double before = r > 0 ? list.rows[r - 1].height : row.height;
      if (row.kind < connectionplace::kRowDevice) {
        if (!inRun) inRun = true, runStart = s, runHeight = row.height;
        const bool last = r == part.lastRow || r + 1 >= count;
        const connectionplace::TerminalStripRow* next = last ? nullptr : &list.rows[r + 1];
        // Neighbouring terminals of equal height share one outline, closed when the next row is no
        // terminal, has another height or does not exist. Terminals ending at 5, 10 and 15 with
        // height 40, followed by one ending at 25 with height 50, give two outlines: 0 to 15 and
        // 15 to 25.
        if (!next || next->kind >= connectionplace::kRowDevice || next->height != runHeight) {
          Outline(runStart, e, runHeight / 2, s_.terminalLine, s_.terminalFilled ? &s_.terminalFill : nullptr);
          inRun = false;
        }
        continue;
      }
      inRun = false;
      switch (row.kind) {
        case connectionplace::kRowDevice:
          Outline(s, e, row.height / 2, s_.deviceLine, s_.deviceFilled ? &s_.deviceFill : nullptr);
          Device(row, s, e);
          break;
        case connectionplace::kRowSeparator:
          Outline(s, e, before / 2, s_.separatorLine, s_.separatorFilled ? &s_.separatorFill : nullptr);
          break;
        case connectionplace::kRowEndPlate:
          Outline(s, e, before / 2, s_.endPlateLine, s_.endPlateFilled ? &s_.endPlateFill : nullptr);
          break;
        case connectionplace::kRowEndBracket:
          // End brackets are a fixed 45 across and empty parts a fixed 32, whatever the height of
          // their neighbours.
          Outline(s, e, 22.5, s_.endBracketLine, s_.endBracketFilled ? &s_.endBracketFill : nullptr);
          break;
        case connectionplace::kRowEmptyPart:
          Outline(s, e, 16, s_.emptyLine, s_.emptyFilled ? &s_.emptyFill : nullptr);
          break;
        default: break;
      }
    }
  }

  // The device's catalogue symbol laid into the row with its bottom left corner at the
  // outline's, and its designation placed by its position code through the same
  // placement.
  void Device(const connectionplace::TerminalStripRow& row, double s, double e) const {
    // This return skips the designation too: a device without a symbol number, or with symbols
    // switched off, shows only its outline.
    if (!s_.deviceSymbols || row.item < 1) return;
    const double u = row.height / 2;
    double x = 0, y = 0, angle = 0;
    // In both vertical forms the symbol reads up the page, so it starts at the outline's lower
    // right page corner; for a row running down that is the device's end e. With s = 10, e = 30
    // and height 40 the corners are (10, -20), (20, 10) and (20, -30).
    if (!o_.vertical) x = s, y = -u;
    else if (!o_.topDown) x = u, y = s, angle = -90;
    else x = u, y = -e, angle = -90;
    PlaceSymbolRecord record{};
    if (RecordBufferDesc* symbols = PlaceSymbolRecords()) {
      // The row is the drawing the symbol is placed into; the symbol buffer the paste.
      DrawingDataAdress(1);
      // Both buffers are remembered because they are exchanged for the symbol's placement and put
      // back after it. Without that the following rows would not go into the row's own buffer.
      RecordBufferDesc* rowBuffer = GetPasteDataAdress();
      RecordBufferDesc* drawing = DrawingDataAdressExt(rowBuffer, 1);
      PasteDataAdressExt(symbols, 1);
      DrawingDataAdress(0);
      // All devices share the one symbol buffer. If it were not emptied, the symbol of the device
      // before would be placed again, also where this device has no source.
      grafik_layers_clear();
      Sort_grafik_layers_clear();
      const DeviceSymbolSource source = DeviceSymbolSourceOf(row);
      if (source.unit >= 0) {
        SymbolDrawingToPaste(source.unit, source.level, source.element, source.drawing);
        if (PlaceSymbolRecordRead(source.unit, source.level, source.element, source.record, &record) < 0)
          record = PlaceSymbolRecord{};
        // Layer 2 holds the symbol's construction aids, not part of the mounted device.
        DrawingDataAdress(0);
        rewind_record();
        for (uint8_t t = next_record(254, 1); t != REC_TERMINATOR; t = next_record(254, 1))
          if (t != REC_EMPTY && get_record_layer() == 2) set_record_sign(0, get_record_adress(1002));
      }
      {
        // The braces confine factor 1 to the symbol's placement. The generation around it runs
        // with 1 / scale, and the object is gone before the buffers are switched back.
        PasteScaleKept one(1.0);
        SetTranszform(0, &x, &y, &angle);
        PastePlaceDraw(1, 1, 1);
      }
      PasteDataAdressExt(rowBuffer, 1);
      DrawingDataAdressExt(drawing, 1);
      DrawingDataAdress(0);
    } else {
      // The transformation is needed even without a symbol, since DeviceDesignation runs its text
      // through it.
      SetTranszform(0, &x, &y, &angle);
    }
    DeviceDesignation(row, record);
  }

  // The designation by its position code, in the symbol's own coordinates: 3 in the
  // middle, 2 above, 4 below the device, any other where the symbol's place record puts
  // it; 1 none.
  void DeviceDesignation(const connectionplace::TerminalStripRow& row, const PlaceSymbolRecord& record) const {
    // The text is positioned in the device's own box, x from 0 to its width and y from 0 to its
    // height, and turned to the page afterwards. For width 36 and height 80, code 3 gives (18,
    // 40), code 2 (18, 95) and code 4 (18, -15).
    if (!s_.deviceDesignations || row.group == 1) return;
    std::string text(row.designation, strnlen(row.designation, sizeof row.designation));
    if (text.empty()) return;
    if (text.size() > kDesignationMost) text.resize(kDesignationMost);
    const double w = row.width, h = row.height;
    double at[2] = {w / 2, h / 2};
    TextAttrib a = s_.deviceText;
    a.angle = 90;
    switch (row.group) {
      case 3: a.alignment = 4; break;
      // The text stands at 90 degrees, so alignment 3 lets it start 15 above the device and run
      // away from it, while alignment 5 below makes it end 15 under the device.
      case 2: at[1] = h + 15, a.alignment = 3; break;
      case 4: at[1] = -15, a.alignment = 5; break;
      default:
        // If no place record was read, the record is all zero and the text sits at the box's
        // corner with alignment 0 and angle 0.
        at[0] = record.labelX, at[1] = record.labelY;
        a.alignment = std::clamp<int32_t>(record.labelAlignment, 0, 8);
        a.angle = record.labelAngle;
        break;
    }
    // SetText leaves the text in the base state and TextTranszformacio moves it there to its place
    // in the row. Position and attributes are read back only after that, so the frame grows around
    // the placed text and not around the symbol's coordinates.
    SetText(&a, static_cast<int32_t>(text.size()), at, text.c_str());
    TextTranszformacio();
    const BaseState* b = modulekit::ModuleBaseState();
    if (!b) return;
    const TextAttrib placed = b->ElementTextAttrib;
    const double px = b->TextPosition[0], py = b->TextPosition[1];
    record_write(REC_TEXT);
    TextFrameExtend(frame_, placed, px, py, placed.angle, text, scale_);
  }

  void RailName(double length, double height) const {
    if (!s_.railTextShown) return;
    // The prefix is appended, so the buffer has to begin as an empty string.
    char prefixed[64] = "";
    AppendDevicePrefix(prefixed);
    const std::string text = std::string(prefixed) + src_.stripName;
    const double L = length, H = height;
    struct At {
      double p, u;
      int32_t alignment[3];
    };
    // p along the row (as the horizontal form gives it), u across it, the alignment of
    // the horizontal, bottom to top and top to bottom rows.
    const At table[11] = {
        {-15, 0, {5, 5, 3}},        {L + 15, 0, {3, 3, 5}},      {L / 2, H / 2 + 1, {7, 7, 7}},
        {L / 2, H / 2 + 1, {4, 4, 4}}, {L / 2, H / 2 + 1, {1, 1, 1}}, {L / 2, -H / 2 - 1, {7, 7, 7}},
        {L / 2, -H / 2 - 1, {4, 4, 4}}, {L / 2, -H / 2 - 1, {1, 1, 1}}, {L / 2, 0, {4, 4, 4}},
        {15, 0, {3, 3, 5}},         {L - 15, 0, {5, 5, 3}},
    };
    // Position numbers above 10 use the last entry. For L = 200 and H = 80, position 2 means p =
    // 100, u = 41: (100, 41) in a horizontal row and (-41, 100) in one running up.
    const At& at = table[std::min<int>(s_.railTextPosition, 10)];
    const int form = !o_.vertical ? 0 : o_.topDown ? 2 : 1;
    // Across the row the vertical forms put the label on the other side.
    double x, y;
    // Text at 90 degrees has its upper side towards negative x, so u changes sign to keep "above
    // the row" above the turned text. Entries beside the row's ends swap alignments 3 and 5 for
    // rows running down, so the name still runs away from the row.
    o_.Map(at.p, o_.vertical ? -at.u : at.u, &x, &y);
    Text(frame_, s_.railText, at.alignment[form], x, y, o_.vertical ? 90 : 0, text);
  }

  // The start (`start` true) or end label at p = 0 or L.
  void Label(bool start, double L, double H, const std::string& text) const {
    // The label keeps one unit of distance from the row's edge, and its text stands either across
    // the row or parallel to it. For H = 80 the distance d is 41.
    if (text.empty()) return;
    const double p = start ? 0 : L, d = H / 2 + 1;
    const bool across = start ? s_.startAcross : s_.endAcross;
    double x = 0, y = 0, angle = 0;
    int32_t alignment = 0;
    const double sp = o_.topDown ? -p : p;
    if (across) {
      const int code = start ? s_.startAcrossPosition : s_.endAcrossPosition;
      // Codes 0 to 2 lie on the near side and 3 to 5 on the far one. Vertical rows mirror the
      // alignment as 8 minus it: code 1 is alignment 0 at y = 41 in a horizontal row, but
      // alignment 8 at x = -41 in a vertical one, so both texts lead away from the row.
      static const int kAlign[6] = {3, 0, 6, 5, 2, 8};
      const bool far = code >= 3;
      alignment = code <= 5 ? kAlign[code] : start ? 3 : 5;
      if (!o_.vertical) x = p, y = far || code > 5 ? -d : d, angle = 90;
      else x = far || code > 5 ? d : -d, y = sp, angle = 0, alignment = 8 - alignment;
      if (code > 5) {
        if (!o_.vertical) y = -d;
        else x = d;
      }
    } else {
      // The parallel value holds side and alignment together: 20 and more is the far side, the
      // rest the alignment. 27 means far side, alignment 7.
      const int v = start ? s_.startParallel : s_.endParallel;
      const bool far = v >= 20;
      alignment = far ? v - 20 : v;
      if (!o_.vertical) x = p, y = far ? -d : d, angle = 0;
      else if (!o_.topDown) x = far ? d : -d, y = p, angle = 90;
      else x = far ? d : -d, y = -p, angle = 90, alignment = (alignment / 3) * 3 + 2 - alignment % 3;
    }
    Text(frame_, s_.labelText, std::clamp(alignment, 0, 8), x, y, angle, text);
  }

  // Must point to four seeded doubles before Rows, RailName or Label is called, since their texts
  // widen it. The painter does not own it.
  double* frame_ = nullptr;

 private:
  const TerminalRowDrawState& s_;
  const TerminalRowSource& src_;
  double scale_;
  Orientation o_;
};

std::string Designation(const connectionplace::TerminalStripRow& row) {
  return std::string(row.designation, strnlen(row.designation, sizeof row.designation));
}

}  // namespace

// One instance serves the whole module: generation reads the list and parts from it and leaves
// length, height and frame there, and the placement takes length and height from it.
TerminalRowSource& TerminalRowCurrent() {
  static TerminalRowSource source;
  return source;
}

// Drops the repeated strip name from two joined designations: in "-X1:1-X1:5" the last dash before
// the second colon is kept and "X1:" after it erased, giving "-X1:1-5". Text without two colons or
// without a dash between them stays as it is.
void TerminalRangeTextShorten(std::string& text) {
  const size_t first = text.find(':');
  if (first == std::string::npos) return;
  const size_t second = text.find(':', first + 1);
  if (second == std::string::npos) return;
  const size_t dash = text.rfind('-', second);
  if (dash == std::string::npos || dash <= first) return;
  text.erase(dash + 1, second - dash);
}

// Alignment modulo 3 is left, centre, right and divided by 3 bottom, middle, top. Angles from 45
// to 135 count as upright. A text 30 long and 4 high with alignment 5 at (0, -15) and 90 degrees
// covers x from -2 to 2 and y from -45 to -15.
void TextFrameExtend(double* frame, const TextAttrib& attrib, double x, double y, double angle, const std::string& text,
                     double scale) {
  TextAttrib measured = attrib;
  const double w = TxtBefHosszUserKiszamol(&measured, text.c_str(), static_cast<int32_t>(text.size()));
  // A height given in paper size is divided by the scale to match the drawing's units: 2.5 at
  // scale 0.5 counts as 5.
  const double h = attrib.paperSize ? attrib.height / scale : attrib.height;
  const int column = attrib.alignment % 3, row = attrib.alignment / 3;
  const double a0 = column == 0 ? 0 : column == 1 ? -w / 2 : -w;
  const double b0 = row == 0 ? 0 : row == 1 ? -h / 2 : -h;
  double x1, x2, y1, y2;
  if (angle < 45) x1 = x + a0, x2 = x + a0 + w, y1 = y + b0, y2 = y + b0 + h;
  else if (angle > 135) x1 = x - a0, x2 = x - a0 - w, y1 = y + b0, y2 = y + b0 + h;
  else x1 = x - b0, x2 = x - b0 - h, y1 = y + a0, y2 = y + a0 + w;
  FrameGrow(frame, x1, y1);
  FrameGrow(frame, x2, y2);
}

// TerminalRowCurrent must already hold the wanted rail's list and parts. The drawing is written
// into the paste buffer, and the page's drawing is made current again at the end.
void GenerateTerminalRowDrawing(int32_t rail, int32_t part) {
  (void)rail;
  TerminalRowSource& src = TerminalRowCurrent();
  const TerminalRowDrawState& state = TerminalRows().edited;
  DrawingDataAdress(0);
  // The buffer emptied: the drawing generated before must not be placed with this one.
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  if (BaseState* s = modulekit::ModuleBaseState()) s->GrafikType = 0;
  const double scale = cableentry::LayoutDrawingScale();
  PasteScaleKept factors(1.0 / scale);
  double* frame = src.frame;
  const bool none = part < 0 || part >= src.parts.count || !src.list;
  if (none) {
    // With no part to draw the buffer stays empty, but the frame still gets a usable size: at
    // scale 0.5 it is 600 by 60.
    frame[0] = -150 / scale, frame[2] = 150 / scale, frame[1] = -15 / scale, frame[3] = 15 / scale;
    src.length = src.height = 0;
  } else {
    const terminalcatalogue::TerminalStripPart& p = src.parts.parts[part];
    const double H = p.height, L = p.length;
    src.length = L;
    src.height = H;
    // The frame starts as the row with 15 at each end, before any text widens it. For L = 200 and
    // H = 80 it is -15 to 215 by -40 to 40; running down, y goes from -215 to 15.
    if (!state.vertical) frame[0] = -15, frame[2] = L + 15, frame[1] = -H / 2, frame[3] = H / 2;
    else if (!state.topDown) frame[0] = -H / 2, frame[2] = H / 2, frame[1] = -15, frame[3] = L + 15;
    else frame[0] = -H / 2, frame[2] = H / 2, frame[1] = -L - 15, frame[3] = 15;
    RowPainter painter(state, src, scale);
    painter.frame_ = frame;
    painter.RailLine(L);
    painter.Rows(p);
    painter.RailName(L, H);
    const connectionplace::TerminalStripRowList& list = *src.list;
    std::string first = Designation(list.rows[p.firstTerminal]), last = Designation(list.rows[p.lastTerminal]);
    std::string startText = state.startLabel ? first : "", endText = state.endLabel ? last : "";
    // Setting 2 writes the whole range in one label, but only while the other end has none;
    // otherwise it acts like 1. "-X1:1" and "-X1:5" become "-X1:1-5".
    if (state.startLabel == 2 && state.endLabel == 0) TerminalRangeTextShorten(startText = first + last);
    if (state.endLabel == 2 && state.startLabel == 0) TerminalRangeTextShorten(endText = first + last);
    painter.Label(true, L, H, startText);
    painter.Label(false, L, H, endText);
  }
  if (BaseState* s = modulekit::ModuleBaseState()) std::memcpy(s->PasteFrame, frame, sizeof src.frame);
  DrawingDataAdress(1);
}

// Places what GenerateTerminalRowDrawing last left in the paste buffer, so that call has to come
// first for the same part. A rail or part outside the table is drawn but not noted in it.
void TerminalRowDrawingPlace(double x, double y, int32_t screen, int32_t layer, int32_t rail, int32_t part) {
  TerminalRowTable& t = TerminalRows();
  const TerminalRowSource& src = TerminalRowCurrent();
  PasteScaleKept factors(1.0);
  if (part >= 0 && rail >= 0 && rail < kTerminalRowRails && part < terminalcatalogue::kStripPartsMost) {
    TerminalRowPlacement& entry = t.entries[rail][part];
    entry.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
    entry.mark = 1;
    entry.x = x;
    entry.y = y;
    entry.length = src.length;
    entry.height = src.height;
    entry.layer = static_cast<uint8_t>(layer);
  }
  DrawingDataAdress(0);
  set_draw_maszk(1);
  // A drawing put on a page not shown is written only.
  if (!screen) SetScreenDrawFlag(0);
  double angle = 0;
  SetTranszform(0, &x, &y, &angle);
  // The active layer is only borrowed for the placement and is set back below, whether or not the
  // placement was refused.
  const int32_t keptLayer = ActiveLayerGet();
  SetActiveWriteLayer(layer);
  if (screen) ScreenON();
  const int32_t refused = PastePlaceDraw(1, 1, 1);
  if (screen) ScreenOFF();
  if (screen && !refused) {
    // The virtual display the window is repainted from shows the row as well.
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
  if (!screen) SetScreenDrawFlag(1);
  SetActiveWriteLayer(keptLayer);
  DrawingDataAdress(1);
  TerminalRowPlaceFlagsClear();
}
