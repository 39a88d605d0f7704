// The sample project's plan pages: the drawings of a 20/0.4 kV substation, drawn record
// by record, with the logical pages of the circuit diagram pages built from the same
// wires and terminals the drawings show.
#include "sample_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablerun_places.h"
#include "circuit_symbols.h"
#include "cp1250.h"
#include "db_elem.h"
#include "db_elem_group.h"
#include "drawing_scale.h"
#include "drawing_settings_record.h"
#include "grafik_record.h"
#include "host_base_state.h"
#include "logical/logical_page.h"
#include "plan_page_file.h"
#include "platform_paths.h"
#include "plandata/plan_data.h"
#include "plans/device_placement.h"
#include "plans/plan_pages.h"
#include "raster/wires/raster_symbols.h"
#include "record_api.h"
#include "sample_project.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/places.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// ---- Drawing: millimetres on the A3 sheet whose frame the title block files draw
// (x -8..410, y -32..255); the title block takes the lower right corner.

const LineAttrib kThin{0, 7, 1};
const LineAttrib kWire{0, 7, 2};
const LineAttrib kThick{0, 7, 4};
const LineAttrib kDashed{2, 7, 1};

void Poly(std::initializer_list<double> xy, const LineAttrib& a = kThin) {
  std::vector<double> points(xy);
  SetLine(&a, static_cast<int32_t>(points.size() / 2), points.data());
  record_write(REC_POLYLINE);
}

void Line(double x1, double y1, double x2, double y2, const LineAttrib& a = kThin) {
  Poly({x1, y1, x2, y2}, a);
}

void Box(double x, double y, double w, double h, const LineAttrib& a = kThin) {
  Poly({x, y, x + w, y, x + w, y + h, x, y + h, x, y}, a);
}

void Circle(double cx, double cy, double r, const LineAttrib& a = kThin) {
  const double arc[8] = {cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy};
  SetArc(&a, arc);
  record_write(REC_ARC);
}

void Dot(double cx, double cy) {
  const double r = 0.8;
  const double arc[8] = {cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy};
  SetArc(&kThin, arc);
  BrushAttrib fill{};
  fill.color = 7;
  SetBrush(&fill);
  record_write(REC_FILLED_ARC);
}

// Alignment 0 bottom left, 1 bottom centre, 2 bottom right (the 3 x 3 grid from the
// bottom left).
void Text(const char* utf8, double x, double y, double height = 2.5, int alignment = 0, double angle = 0) {
  const std::string text = cp1250::FromUtf8(utf8);
  TextAttrib a{};
  a.color = 7;
  a.alignment = alignment;
  a.height = height;
  a.width = height * 0.8;
  a.angle = angle;
  const double position[2] = {x, y};
  SetText(&a, static_cast<int32_t>(text.size()), position, text.c_str());
  record_write(REC_TEXT);
}

// ---- The logical page of the circuit page being drawn: wires and terminals mark their
// cells as they are drawn.

constexpr int kColumns = 80;
constexpr int kRows = 50;
constexpr int kCells = kColumns * kRows;

struct Grid {
  std::vector<int32_t> plane[5];
  bool active = false;
  void Clear(bool on) {
    for (auto& p : plane) p.assign(kCells, 0);
    active = on;
  }
};
Grid g_grid;

// While a circuit page is drawn, the module library's logical page is its grid, so that
// the devices' parts take their cells through the routines the circuit module places
// them with; the library's planes come back after the page.
class GridAsLogicalPage {
 public:
  GridAsLogicalPage() {
    for (int p = 0; p < logical::kLogicalPlanes; ++p) {
      kept_[p] = logical::LogicalPage().plane[p];
      if (g_grid.active) logical::LogicalPage().plane[p] = g_grid.plane[p].data();
    }
  }
  ~GridAsLogicalPage() {
    for (int p = 0; p < logical::kLogicalPlanes; ++p) logical::LogicalPage().plane[p] = kept_[p];
  }
  GridAsLogicalPage(const GridAsLogicalPage&) = delete;
  GridAsLogicalPage& operator=(const GridAsLogicalPage&) = delete;

 private:
  int32_t* kept_[logical::kLogicalPlanes] = {};
};

// Whether the circuit pages' devices are placed as parts with their cells and points.
bool g_devicesPlaced = false;
// The field and the page number of the circuit page being drawn, and whether a device's
// part could not be stored.
int g_field = 0;
int g_pageNumber = 0;
bool g_partFailed = false;

int Column(double x) { return static_cast<int>(std::lround(x / 5.0)); }
int Row(double y) { return kRows - 1 - static_cast<int>(std::lround(y / 5.0)); }
bool Inside(int c, int r) { return c >= 0 && c < kColumns && r >= 0 && r < kRows; }
int32_t& Word(int plane, int c, int r) { return g_grid.plane[plane - 1][static_cast<size_t>(r * kColumns + c)]; }

constexpr int32_t kPlace1 = 1 << 2;   // mounting place 1 of the field

// A wire of a circuit page along the 5 mm grid: vertical or horizontal pieces only. It
// is kept in the raster alone, as the circuit module keeps the wires it draws: every view,
// print and export of the page draws it from there, and the module's wire delete takes it
// away whole. A drawn line beside it would stay on the page after the delete.
void Wire(double x1, double y1, double x2, double y2) {
  if (!g_grid.active) return;
  if (std::fabs(x1 - x2) < 0.01) {
    const int c = Column(x1);
    const int top = Row(std::max(y1, y2)), bottom = Row(std::min(y1, y2));
    for (int r = top; r < bottom; ++r)
      if (Inside(c, r)) Word(2, c, r) |= 1;
  } else {
    const int r = Row(y1);
    const int left = Column(std::min(x1, x2)), right = Column(std::max(x1, x2));
    for (int c = left; c < right; ++c)
      if (Inside(c, r)) Word(2, c, r) |= 2;
  }
}

// A junction point where a branch meets a wire: its dot, and in the raster a free cell of
// the place's area with the stop mark and type code 0, as the circuit module places one,
// so that the branches meeting there are traced to one point.
void Junction(double x, double y) {
  Dot(x, y);
  if (!g_grid.active || !Inside(Column(x), Row(y))) return;
  Word(1, Column(x), Row(y)) |= (1 << 16) | kPlace1;
  Word(3, Column(x), Row(y)) &= ~(0x1F << 3);
}

// A terminal of the place: a small circle with its strip and number, the designation at
// the circle's left, since the circuit module writes the terminal's number at its right
// (":1" just beside the circle), where the designation would run into it. It is placed as the
// circuit module places a terminal of a rail in a place without panels: the field's
// first terminal type and the rail's index in the content word, the number given as the
// area numbering gives it (with the priority mark that holds the terminal at its number
// in the strip).
void Terminal(double x, double y, const char* strip, int number) {
  Circle(x, y, 1.2);
  char text[32];
  std::snprintf(text, sizeof text, "%s:%i", strip, number);
  constexpr int kBottomRight = 2;
  Text(text, x - 2.0, y - 0.8, 2.0, kBottomRight);
  if (!g_grid.active || !Inside(Column(x), Row(y))) return;
  int rail = 1;
  for (const SampleStrip* s = kSampleStrips; s->name; ++s)
    if (std::strcmp(s->name, strip) == 0) rail = s->rail;
  constexpr int32_t kPriority = 1;
  Word(1, Column(x), Row(y)) = (1 << 16) | kPlace1;
  Word(3, Column(x), Row(y)) = (kSampleFirstTerminalType << 3) | kPriority | (number << 8) | ((rail - 1) << 18);
}

// The place designation mark of the page, where the place text stands.
void PlaceMark(double x, double y, const char* place) {
  Text(place, x, y, 3.5);
  if (!g_grid.active) return;
  Word(1, Column(x), Row(y)) = 1 | (1 << 17) | kPlace1;
  Word(3, Column(x), Row(y)) = 254 << 1;
}

// A part of a field's device placed on the circuit page as the circuit module places it:
// the symbol's frame from the symbol database, its origin at (x, y) on the raster, the
// part stored in the device's next row (or its first unplaced row of that symbol) with
// its page, cell and geometry, and its cells and connection points taken in the grid,
// within the page's mounting place. `points` are the labels of its connection points.
void DevicePart(const char* designation, int symbol, double x, double y, std::initializer_list<const char*> points) {
  // The pages of no sample field of their own (a field multiplied) carry no devices.
  if (!g_devicesPlaced || !g_grid.active || g_field == 0) return;
  const int device = SampleDeviceNumber(g_field, designation);
  const int unit = FieldUnit().unit;
  if (device < 1 || ApparatusRecordRead(unit, device, 1, 1) < 0) {
    g_partFailed = true;
    return;
  }
  ApparatusStore& a = Apparatus();
  ApparatusRecord& record = a.record;
  const int count = std::clamp<int>(record.symbolCount, 0, kApparatusSymbols);
  int slot = -1;
  for (int i = 0; i < count && slot < 0; ++i)
    if (a.symbols.symbol[i].symbolNumber == symbol && a.symbols.symbol[i].placed <= 0) slot = i;
  if (slot < 0) {
    if (count >= kApparatusSymbols) {
      g_partFailed = true;
      return;
    }
    slot = count;
    record.symbolCount = static_cast<int16_t>(count + 1);
    std::memset(&a.symbols.symbol[slot], 0, sizeof a.symbols.symbol[slot]);
  }
  const SymbolDataRecord frame = CircuitSymbolFrame(symbol);
  const int column = Column(x), row = Row(y);
  ApparatusSymbolRecord& part = a.symbols.symbol[slot];
  constexpr int16_t kPlacedHere = 2;
  part.symbolNumber = static_cast<int16_t>(symbol);
  part.terminalTextCount = frame.terminalCount;
  part.placed = kPlacedHere;
  part.kept4 = record.place;
  part.kept6 = static_cast<uint8_t>(record.rail);
  part.page = static_cast<int16_t>(g_pageNumber);
  part.column = static_cast<int16_t>(column);
  part.row = static_cast<int16_t>(row);
  part.rotation = 0;
  part.symbolIndex = static_cast<uint8_t>(slot + 1);
  FrameGeometryTake(part, frame, 0);
  int k = 0;
  for (const char* label : points)
    if (k < frame.terminalCount) RecordTextSet(part.terminalText[k++].text, label);
  if (ApparatusRecordWrite(unit, device, 1, 1, 0) < 0) g_partFailed = true;
  // The part's cells lie in the page's mounting place, as every cell of the place's area.
  const raster::RasterFrame at = raster::SymbolFrameAt(frame, 0, x, y);
  for (int c = Column(at.x1); c <= Column(at.x2); ++c)
    for (int r = Row(at.y2); r <= Row(at.y1); ++r)
      if (Inside(c, r)) Word(1, c, r) |= kPlace1;
  raster::RasterSymbolOccupy(frame, device, slot + 1, 0, column, row, 0);
}

// A connection point of a device's box: its place from the box's lower left corner and
// its terminal's label.
struct BoxPoint {
  int16_t x, y;
  const char* number;
};

// A device's box on the circuit page, as the circuit module places one: the device's
// first box entry with its page, corner cell and size, the device's first terminals
// given its connection points in order, and its cells (the corner its origin, its border
// marked) with those points in the grid. The box is drawn by the page.
void DeviceBox(const char* designation, double x, double y, double width, double height,
               std::initializer_list<BoxPoint> points) {
  // The pages of no sample field of their own (a field multiplied) carry no devices.
  if (!g_devicesPlaced || !g_grid.active || g_field == 0) return;
  const int device = SampleDeviceNumber(g_field, designation);
  const int unit = FieldUnit().unit;
  if (device < 1 || ApparatusRecordRead(unit, device, 1, 1) < 0) {
    g_partFailed = true;
    return;
  }
  constexpr int kBox = 1;
  constexpr int16_t kPlacedHere = 2;
  ApparatusStore& a = Apparatus();
  const int left = Column(x), right = Column(x + width), top = Row(y + height), bottom = Row(y);
  TerminalPlacementRecord& box = a.terminals.placement[kBox - 1];
  box.state = kPlacedHere;
  box.kept2 = a.record.place;
  box.kept4 = static_cast<uint8_t>(a.record.rail);
  box.width = static_cast<int16_t>(std::lround(width));
  box.height = static_cast<int16_t>(std::lround(height));
  box.page = static_cast<int16_t>(g_pageNumber);
  box.column = static_cast<int16_t>(left);
  box.row = static_cast<int16_t>(bottom);
  int k = 0;
  for (const BoxPoint& p : points) {
    if (k >= a.record.terminalCount) break;
    TerminalPointRecord& point = a.terminals.point[k++];
    point.placement = kBox;
    point.x = p.x;
    point.y = p.y;
    RecordTextSet(point.number, p.number);
  }
  if (ApparatusRecordWrite(unit, device, 1, 0, 1) < 0) g_partFailed = true;
  for (int c = left; c <= right; ++c)
    for (int r = top; r <= bottom; ++r)
      if (Inside(c, r)) Word(1, c, r) |= kPlace1;
  raster::RasterBoxCellsWrite(device, kBox, left, bottom, right, top);
  for (const BoxPoint& p : points) {
    const int c = Column(x + p.x), r = Row(y + p.y);
    if (Inside(c, r)) raster::RasterSetConnectionPoint(c, r);
  }
}

// ---- Symbols, vertical, drawn from (x, y) upwards over their height.

// Normally open contact, 10 mm.
void ContactNo(double x, double y, const char* name) {
  Line(x, y, x, y + 3);
  Line(x, y + 3, x - 3.5, y + 7.5);
  Line(x, y + 7, x, y + 10);
  Text(name, x + 2.5, y + 4, 2.2);
}

// Normally closed contact, 10 mm. Its name stands right of the blade, as a normally
// open contact's does, so that the names of two contacts side by side on neighbouring
// branches never meet in the gap between them.
void ContactNc(double x, double y, const char* name) {
  Line(x, y, x, y + 3);
  Line(x, y + 3, x + 3.5, y + 7.5);
  Line(x, y + 7, x, y + 10);
  Line(x, y + 7, x + 3.5, y + 7);
  Text(name, x + 4.5, y + 4, 2.2);
}

void PushButton(double x, double y, const char* name) {
  ContactNo(x, y, name);
  Line(x - 1.75, y + 5.25, x - 7, y + 5.25, kDashed);
  Poly({x - 7, y + 3.5, x - 7, y + 7, x - 8, y + 7});
}

// Coil, 10 mm.
void Coil(double x, double y, const char* name) {
  Line(x, y, x, y + 2.5);
  Box(x - 4, y + 2.5, 8, 5);
  Line(x, y + 7.5, x, y + 10);
  Text(name, x + 5, y + 4, 2.2);
}

// Signal lamp, 10 mm.
void Lamp(double x, double y, const char* name) {
  Line(x, y, x, y + 2);
  Circle(x, y + 5, 3);
  Line(x - 2.1, y + 2.9, x + 2.1, y + 7.1);
  Line(x - 2.1, y + 7.1, x + 2.1, y + 2.9);
  Line(x, y + 8, x, y + 10);
  Text(name, x + 4, y + 4, 2.2);
}

// Miniature circuit breaker or fuse, 10 mm.
void Fuse(double x, double y, const char* name) {
  Line(x, y, x, y + 10);
  Box(x - 1.5, y + 2, 3, 6);
  Text(name, x + 3, y + 4, 2.2);
}

// Power circuit breaker, 20 mm.
void Breaker(double x, double y, const char* name) {
  Line(x, y, x, y + 6);
  Line(x, y + 6, x - 6, y + 15);
  Line(x, y + 14, x, y + 20);
  Line(x - 1.5, y + 12.5, x + 1.5, y + 15.5);
  Line(x - 1.5, y + 15.5, x + 1.5, y + 12.5);
  Text(name, x + 4, y + 9, 3);
}

// Disconnector, 20 mm.
void Disconnector(double x, double y, const char* name) {
  Line(x, y, x, y + 6);
  Line(x, y + 6, x - 6, y + 15);
  Line(x, y + 14, x, y + 20);
  Line(x - 2, y + 14, x + 2, y + 14);
  Text(name, x + 4, y + 9, 3);
}

// Earthing switch, 20 mm, as the single-line symbol draws it: its upper lead, the blade
// and the earth it closes onto.
void EarthingSwitch(double x, double y, const char* name) {
  Line(x, y + 20, x, y + 14);
  Line(x - 1.5, y + 14, x + 1.5, y + 14);
  Line(x, y + 6, x - 4, y + 15);
  Line(x, y + 6, x, y + 4);
  Line(x - 5, y + 4, x + 5, y + 4);
  Line(x - 3.3, y + 2.5, x + 3.3, y + 2.5);
  Line(x - 1.6, y + 1, x + 1.6, y + 1);
  Text(name, x + 4, y + 9, 3);
}

// An earth at the end (x, y) of a wire, its bars beyond the end: below it (down 1) or
// above it (down -1) for a wire that comes up to it.
void Earth(double x, double y, double down = 1) {
  Line(x, y, x, y - 3 * down);
  Line(x - 4, y - 3 * down, x + 4, y - 3 * down);
  Line(x - 2.6, y - 4.5 * down, x + 2.6, y - 4.5 * down);
  Line(x - 1.2, y - 6 * down, x + 1.2, y - 6 * down);
}

// Current transformer on the line through (x, y).
void CurrentTransformer(double x, double y, const char* name) {
  Circle(x, y, 3);
  Text(name, x + 5, y - 1, 2.5);
}

// A current transformer as a device of a single-line page, 20 mm: its ring round the
// conductor it measures, which runs through it between its leads.
void CurrentTransformerOnConductor(double x, double y, const char* name) {
  Line(x, y, x, y + 20);
  CurrentTransformer(x, y + 10, name);
}

void Motor(double x, double y, const char* name) {
  Line(x, y, x, y + 2);
  Circle(x, y + 6, 4);
  Text("M", x, y + 4.8, 3, 1);
  Line(x, y + 10, x, y + 12);
  Text(name, x + 5, y + 5, 2.2);
}

// Motor, 10 mm, as a part between its leads.
void MotorBody(double x, double y, const char* name) {
  Line(x, y, x, y + 1);
  Circle(x, y + 5, 4);
  Text("M", x, y + 3.8, 3, 1);
  Line(x, y + 9, x, y + 10);
  Text(name, x + 5, y + 4, 2.2);
}

void CableEnd(double x, double y, const char* text) {
  Poly({x - 3, y - 4, x + 3, y - 4, x, y, x - 3, y - 4});
  Text(text, x + 5, y - 4, 2.5);
}

// Dimension line with its value, horizontal or vertical.
void Dimension(double x1, double y1, double x2, double y2, const char* value) {
  Line(x1, y1, x2, y2);
  const bool vertical = std::fabs(x1 - x2) < 0.01;
  if (vertical) {
    Line(x1 - 1.5, y1, x1 + 1.5, y1);
    Line(x2 - 1.5, y2, x2 + 1.5, y2);
    Text(value, x1 - 1.5, (y1 + y2) / 2, 2.5, 1, 90);
  } else {
    Line(x1, y1 - 1.5, x1, y1 + 1.5);
    Line(x2, y2 - 1.5, x2, y2 + 1.5);
    Text(value, (x1 + x2) / 2, y1 + 1, 2.5, 1);
  }
}

// The heading of a page, its drawing code first; on a page drawn at a scale its plan
// units are the paper millimetres times the scale's denominator.
void Heading(const char* code, const char* title, double denominator = 1) {
  char text[160];
  std::snprintf(text, sizeof text, "%s  %s", code, title);
  Text(text, 0, 246 * denominator, 4.5 * denominator);
  Line(0, 244 * denominator, 400 * denominator, 244 * denominator);
}

// ---- Circuit diagram pages: the 110 V DC control bus at the top and bottom, one
// branch per column of the page.

constexpr double kBusTop = 230;
constexpr double kBusBottom = 20;

// Both ends of each bus are its connectors to the supply and on to the next page: a bus
// that stopped in the open would leave the plan analysis a wire ending nowhere.
void ControlBus(double x1, double x2, const char* supply) {
  for (const double y : {kBusTop, kBusBottom}) {
    Wire(x1, y, x2, y);
    Junction(x1, y);
    Junction(x2, y);
  }
  Text("L+", x1 - 8, kBusTop - 1, 3);
  Text("L-", x1 - 8, kBusBottom - 1, 3);
  Text(supply, x1, kBusTop + 3, 2.5);
}

// A branch between the buses: the terminal at its top, its pieces downwards, the terminal
// at its bottom; wires fill the gaps. A piece is a part of a device: its body of 10 mm
// drawn from its given height upwards, with its leads 5 mm on to the connection points of
// its circuit symbol, which stands with its origin at the body's middle.
struct Piece {
  void (*draw)(double, double, const char*);
  double y;
  const char* name;
  const char* device;
  int symbol;
  const char* points[2];
};

// The piece with its leads, placed as its device's part.
void PieceDraw(double x, const Piece& p) {
  Line(x, p.y + 10, x, p.y + 15);
  p.draw(x, p.y, p.name);
  Line(x, p.y - 5, x, p.y);
  DevicePart(p.device, p.symbol, x, p.y + 5, {p.points[0], p.points[1]});
}

// A branch with a bottom above 35 ends there, its bottom terminal 15 mm above that end,
// instead of running on to the L- bus: the end is where its wire joins another branch.
void Branch(double x, const char* strip, int firstTerminal, std::initializer_list<Piece> pieces,
            const char* function, double bottom = 35) {
  Junction(x, kBusTop);
  Wire(x, kBusTop, x, 215);
  Terminal(x, 215, strip, firstTerminal);
  double y = 215;
  for (const Piece& p : pieces) {
    if (g_devicesPlaced) {
      Wire(x, y, x, p.y + 15);
      PieceDraw(x, p);
      y = p.y - 5;
    } else {
      Wire(x, y, x, p.y + 10);
      p.draw(x, p.y, p.name);
      y = p.y;
    }
  }
  if (bottom > 35) {
    Wire(x, y, x, bottom + 15);
    Terminal(x, bottom + 15, strip, firstTerminal + 1);
    Wire(x, bottom + 15, x, bottom);
  } else {
    Wire(x, y, x, 35);
    Terminal(x, 35, strip, firstTerminal + 1);
    Wire(x, 35, x, kBusBottom);
    Junction(x, kBusBottom);
  }
  Text(function, x, 8, 2.2, 1);
}

void FieldHeadline(const char* field, const char* place) {
  PlaceMark(5, 236, place);
  Text(field, 30, 236, 3.5);
}

void CircuitJ01Control() {
  Heading("MP-J01-A02", "Q1 megszakító be- és kikapcsolása, állásjelzés");
  FieldHeadline("=J01", "+J01");
  ControlBus(20, 200, "Egyenáramú segédüzem 110 V DC (=N01 -F21)");
  Branch(30, "X1", 1,
         {{PushButton, 185, "-S1", "S1", kSymbolPushButton, {"13", "14"}},
          {ContactNc, 160, "-Q1 (13-14)", "Q1", kSymbolBreakContact, {"13", "14"}},
          {Coil, 110, "-Q1 Y1 BE", "Q1", kSymbolCoil, {"A1", "A2"}}},
         "Bekapcsolás");
  Branch(70, "X1", 3,
         {{PushButton, 185, "-S2", "S2", kSymbolPushButton, {"13", "14"}},
          {Coil, 110, "-Q1 Y2 KI", "Q1", kSymbolCoil, {"C1", "C2"}}},
         "Kikapcsolás");
  // The trip of the relay acts on the trip coil of the breaker: with the devices placed,
  // the trip contact's branch ends on the trip wire, parallel to the off push button, so
  // that the coil lies between L+ and L-.
  Branch(110, "X1", 5, {{ContactNo, 185, "-F1 (K1)", "F1", kSymbolMakeContact, {"K1:11", "K1:14"}}},
         "Védelmi kioldás", g_devicesPlaced ? 135 : 35);
  Wire(110, 135, 70, 135);
  Junction(70, 135);
  Branch(150, "X1", 7,
         {{ContactNo, 160, "-Q1 (23-24)", "Q1", kSymbolMakeContact, {"23", "24"}},
          {Lamp, 110, "-H1 BE", "H1", kSymbolLamp, {"X1", "X2"}}},
         "Állásjelzés BE");
  Branch(190, "X1", 9,
         {{ContactNc, 160, "-Q1 (31-32)", "Q1", kSymbolBreakContact, {"31", "32"}},
          {Lamp, 110, "-H2 KI", "H2", kSymbolLamp, {"X1", "X2"}}},
         "Állásjelzés KI");
  // The legend of the devices of the page.
  Text("Készülékek", 235, 225, 3);
  const char* rows[] = {"-Q1   Megszakító 630 A, 24 kV, 16 kA", "-S1   Bekapcsoló nyomógomb",
                        "-S2   Kikapcsoló nyomógomb", "-F1   Védelmi készülék, kioldó relé K1",
                        "-H1/-H2   Jelzőlámpa 110 V DC"};
  for (int i = 0; i < 5; ++i) Text(rows[i], 235, 215 - 7.0 * i, 2.5);
  Box(230, 175, 170, 57);
}

void CircuitJ01Measuring() {
  Heading("MP-J01-A03", "F1 védelem áramváltó- és feszültségváltó-körei");
  FieldHeadline("=J01", "+J01");
  // The current transformers of phases L1-L3 with their star point.
  // With the devices placed, the three transformers of the set -T11 are its parts.
  const char* phases[3] = {"-T11 L1", g_devicesPlaced ? "-T11 L2" : "-T12 L2", g_devicesPlaced ? "-T11 L3" : "-T13 L3"};
  const char* secondaries[3][2] = {{"1S1", "1S2"}, {"2S1", "2S2"}, {"3S1", "3S2"}};
  for (int i = 0; i < 3; ++i) {
    const double x = 30 + 25.0 * i;
    if (g_devicesPlaced) {
      Wire(x, 215, x, 210);
      Line(x, 210, x, 203);
      CurrentTransformer(x, 200, phases[i]);
      Line(x, 197, x, 190);
      DevicePart("T11", kSymbolCurrentTransformer, x, 200, {secondaries[i][0], secondaries[i][1]});
      Wire(x, 190, x, 160);
    } else {
      Wire(x, 215, x, 205);
      CurrentTransformer(x, 200, phases[i]);
      Wire(x, 195, x, 160);
    }
    Terminal(x, 160, "X2", i + 1);
    Wire(x, 160, x, 60 + 25.0 * i);
    Wire(x, 60 + 25.0 * i, 140, 60 + 25.0 * i);
  }
  Text("Áramváltók 400/1 A 5P20 15 VA", 30, 225, 2.5);
  Wire(30, 215, 80, 215);
  Junction(55, 215);
  if (g_devicesPlaced) Junction(80, 215);
  Wire(80, 215, 110, 215);
  Wire(110, 215, 110, 160);
  Terminal(110, 160, "X2", 4);
  Wire(110, 160, 110, 45);
  Wire(110, 45, 140, 45);
  // The earth of the star point is drawn on the corner where the transformers' common
  // wire turns down to X2:4, not wired: a wire on to it would end at no point.
  Line(110, 215, 110, 225);
  Earth(110, 225, -1);
  // The relay's analogue inputs: a box of the relay with its current inputs, the first
  // terminals of the device, on its left side.
  Box(140, 35, 60, 105, kThick);
  Text("-F1 Védelmi készülék", 142, 142, 3);
  const char* inputs[4] = {"IN", "I1", "I2", "I3"};
  for (int i = 0; i < 4; ++i) Text(inputs[i], 143, (i == 0 ? 45.0 : 35.0 + 25.0 * i) + 1, 2.5);
  DeviceBox("F1", 140, 35, 60, 105, {{0, 25, "I1"}, {0, 50, "I2"}, {0, 75, "I3"}, {0, 10, "IN"}});
  // The voltage transformer inputs from the busbar's transformer.
  // Each phase's transformer and pole of the miniature circuit breaker are parts of
  // their three-phase devices.
  Text("=J01 -T15 feszültségváltók 20000/100 V, fázis-föld", 235, 225, 3);
  const char* windings[3][2] = {{"1A", "1a"}, {"2A", "2a"}, {"3A", "3a"}};
  const char* poles[3][2] = {{"1", "2"}, {"3", "4"}, {"5", "6"}};
  for (int i = 0; i < 3; ++i) {
    const double x = 250 + 20.0 * i;
    Circle(x, 205, 5);
    Circle(x, 197, 5);
    if (g_devicesPlaced) {
      Line(x, 192, x, 190);
      DevicePart("T15", kSymbolVoltageTransformer, x, 200, {windings[i][0], windings[i][1]});
      Wire(x, 190, x, 175);
      PieceDraw(x, {Fuse, 160, i == 0 ? "-F15" : "", "F15", kSymbolFuse, {poles[i][0], poles[i][1]}});
      Wire(x, 155, x, 130);
    } else {
      Wire(x, 192, x, 170);
      Fuse(x, 160, i == 0 ? "-F15" : "");
      Wire(x, 160, x, 130);
    }
    Terminal(x, 130, "X2", 5 + i);
  }
  Wire(250, 125, 310, 125);
  Text("a feszültségbemenetek: -F1 U1, U2, U3 (1.3 oldal)", 235, 118, 2.2);
}

void CircuitT01() {
  Heading("MP-T01-A02", "T1 transzformátor Buchholz- és hőmérséklet-védelme");
  FieldHeadline("=T01", "+T01");
  ControlBus(20, 200, "Egyenáramú segédüzem 110 V DC (=N01 -F22)");
  Branch(30, "X1", 1, {{ContactNo, 160, "-F2 gáz", "F2", kSymbolMakeContact, {"1", "2"}}},
         "Buchholz figyelmeztetés");
  Branch(70, "X1", 3, {{ContactNo, 160, "-F2 olaj", "F2", kSymbolMakeContact, {"3", "4"}}}, "Buchholz kioldás");
  Branch(110, "X1", 5, {{ContactNo, 160, "-B1 90 °C", "B1", kSymbolMakeContact, {"1", "2"}}},
         "Hőmérséklet figyelm.");
  Branch(150, "X1", 7, {{ContactNo, 160, "-B1 105 °C", "B1", kSymbolMakeContact, {"3", "4"}}},
         "Hőmérséklet kioldás");
  for (int i = 0; i < 4; ++i) {
    const double x = 30 + 40.0 * i;
    Box(x - 6, 100, 12, 10);
    char input[8];
    std::snprintf(input, sizeof input, "BI%i", i + 3);
    Text(input, x - 4, 103, 2.2);
  }
  Text("=J01 -F1 bináris bemenetek BI3-BI6", 30, 90, 2.5);
  Text("Kioldás: =J01 -Q1 Y2 (=J01 2.2)", 235, 200, 3);
}

void CircuitN01() {
  Heading("MP-N01-A02", "Q10 főmegszakító motoros hajtása és feszültségcsökkenési kioldója");
  FieldHeadline("=N01", "+N01");
  ControlBus(20, 200, "Segédfeszültség 230 V AC (=N01 -F30)");
  Branch(30, "X1", 1,
         {{Fuse, 185, "-F31 6 A", "F31", kSymbolFuse, {"1", "2"}},
          {g_devicesPlaced ? MotorBody : Motor, 110, "-Q10 M1", "Q10", kSymbolMotor, {"M1", "M2"}}},
         "Rugófelhúzás");
  Branch(70, "X1", 3,
         {{PushButton, 185, "-S10", "S10", kSymbolPushButton, {"13", "14"}},
          {Coil, 110, "-Q10 Y1 BE", "Q10", kSymbolCoil, {"A1", "A2"}}},
         "Bekapcsolás");
  Branch(110, "X1", 5,
         {{PushButton, 185, "-S11", "S11", kSymbolPushButton, {"13", "14"}},
          {Coil, 110, "-Q10 Y2 KI", "Q10", kSymbolCoil, {"C1", "C2"}}},
         "Kikapcsolás");
  Branch(150, "X1", 7, {{Coil, 110, "-Q10 U<", "Q10", kSymbolCoil, {"D1", "D2"}}}, "Feszültségcsökkenési kioldó");
  Branch(190, "X1", 9,
         {{ContactNo, 160, "-Q10 (13-14)", "Q10", kSymbolMakeContact, {"13", "14"}},
          {Lamp, 110, "-H10", "H10", kSymbolLamp, {"X1", "X2"}}},
         "Állásjelzés");
  // The multimeter's voltage inputs.
  Text("-P1 Multiméter feszültségbemenetei", 235, 225, 3);
  const char* lines[4] = {"L1", "L2", "L3", "N"};
  const char* poles[3][2] = {{"1", "2"}, {"3", "4"}, {"5", "6"}};
  for (int i = 0; i < 4; ++i) {
    const double x = 250 + 20.0 * i;
    Text(lines[i], x - 1, 215, 2.5);
    // The tap's connector to the busbar conductor its text names.
    Junction(x, 210);
    if (i < 3 && g_devicesPlaced) {
      Wire(x, 210, x, 195);
      PieceDraw(x, {Fuse, 180, i == 0 ? "-F11 2 A" : "", "F11", kSymbolFuse, {poles[i][0], poles[i][1]}});
      Wire(x, 175, x, 150);
    } else if (g_devicesPlaced) {
      Wire(x, 210, x, 150);
    } else {
      Wire(x, 210, x, 190);
      if (i < 3) Fuse(x, 180, i == 0 ? "-F11..F13 2 A" : "");
      else Wire(x, 190, x, 180);
      Wire(x, 180, x, 150);
    }
    Terminal(x, 150, "X3", i + 1);
    Wire(x, 150, x, 130);
  }
  // The multimeter's voltage inputs: a box of the device with its first terminals along
  // its upper side.
  Box(240, 115, 75, 15, kThick);
  Text("-P1  U1  U2  U3  N", 243, 120, 2.5);
  DeviceBox("P1", 240, 115, 75, 15, {{10, 15, "U1"}, {30, 15, "U2"}, {50, 15, "U3"}, {70, 15, "N"}});
}

// ---- Cover pages: the field's headline and the contents of its circuit pages.

// The title frame leaves the sheet's left strip free, above the contents: there the
// IEC 61850 edition places the field's GOOSE messages, a publisher 48 units wide with
// its bus wire running right of it to about x 110.
void Cover(const char* code, const char* field, const char* title, std::initializer_list<const char*> contents) {
  constexpr double kFrameLeft = 115, kFrameWidth = 265, kMiddle = kFrameLeft + kFrameWidth / 2;
  Heading(code, "Áramutas terv – borítólap");
  Box(kFrameLeft, 120, kFrameWidth, 110, kThick);
  Text("Minta alállomás 20/0,4 kV", kMiddle, 205, 8, 1);
  Text("Villamos kiviteli terv – áramutas tervek", kMiddle, 190, 5, 1);
  Text(field, kMiddle, 170, 7, 1);
  Text(title, kMiddle, 155, 5, 1);
  Text("Munkaszám: MP-2024-01", kMiddle, 135, 3.5, 1);
  Text("Tartalomjegyzék", 20, 100, 4);
  int i = 0;
  for (const char* line : contents) Text(line, 25, 90 - 7.0 * i++, 3);
}

void CoverJ01() {
  Cover("MP-J01-A01", "=J01", "20 kV betáp", {"1.  Borítólap", "2.  Q1 megszakító be- és kikapcsolása",
                                                 "3.  F1 védelem áramváltó- és feszültségváltó-körei"});
}
void CoverT01() {
  Cover("MP-T01-A01", "=T01", "Transzformátor 20/0,4 kV 630 kVA",
        {"1.  Borítólap", "2.  T1 transzformátor Buchholz- és hőmérséklet-védelme"});
}
void CoverN01() {
  Cover("MP-N01-A01", "=N01", "0,4 kV főelosztó",
        {"1.  Borítólap", "2.  Q10 főmegszakító motoros hajtása és feszültségcsökkenési kioldója"});
}

// ---- Single-line drawings, on the layers that the station-bus evaluation reads: the
// field's outline along the sheet frame with its identifier, its busbar, the wires
// between its devices and the devices as the single-line module places them.

constexpr SingleLineDevicePlace kPlacedDevices[] = {
    {1, 1, 110, 150},   // =J01 -Q1
    {1, 2, 110, 185},   // =J01 -Q2
    {1, 4, 110, 120},   // =J01 -T11
    {1, 5, 140, 80},    // =J01 -Q8
    {2, 1, 120, 132},   // =T01 -T1
    {3, 1, 40, 190},    // =N01 -Q10
    {3, 3, 80, 120},    // =N01 -Q11
};

bool g_evaluable = true;
// Whether the common part's pages are being drawn, and then the number before each
// field's first device among the common part's devices (null: the common part holds no
// devices).
bool g_commonPart = false;
const int* g_commonDeviceBases = nullptr;
// The BELIX evaluation reads a page's wires and connection dots from its bus bar layer.
bool g_wiresOnBusbarLayer = false;
int WireLayer() { return g_wiresOnBusbarLayer ? kSingleLineBusbars : kSingleLineWires; }

// What a single-line page shows besides: on the second layer, as the first is read as
// field outlines too; a page not drawn for the evaluation has everything on the first.
int PlainLayer() { return g_evaluable ? 2 : 1; }

void FieldOutline(int field) {
  if (!g_evaluable) return;
  SetWriteLayer(kSingleLineOutlines);
  Box(-8, -32, 410, 287);   // the sheet frame of the title block, which covers it
  SetWriteLayer(kSingleLineIdentifiers);
  Text((std::string("=") + SampleFieldDesignation(field)).c_str(), 0, 238, 3);
  SetWriteLayer(PlainLayer());
}

void Busbar(int number, double x1, double y, double x2) {
  if (g_evaluable) {
    SetWriteLayer(kSingleLineBusbars);
    SetWriteGrafikType(kBusBarTypeFirst + number - 1);
  }
  Line(x1, y, x2, y, kThick);
  SetWriteGrafikType(0);
  SetWriteLayer(PlainLayer());
}

void WireLine(double x1, double y1, double x2, double y2) {
  if (g_evaluable) SetWriteLayer(WireLayer());
  Line(x1, y1, x2, y2, kWire);
  SetWriteLayer(PlainLayer());
}

// A connection dot of a wire, where a wire of the page goes on to another field's page:
// the junction point the single-line module writes (a filled circle of size 1) on the
// wire dots' layer.
void WireDot(double x, double y) {
  if (!g_evaluable) return;
  SetWriteLayer(g_wiresOnBusbarLayer ? kSingleLineBusbars : kSingleLineWireDots);
  const SymbolAttrib junction{0, 14, 0, 7, 0, 1.0, 1.0};
  const double at[2] = {x, y}, angle = 0;
  SetSymbol(&junction, at, &angle);
  record_write(REC_SYMBOL);
  SetWriteLayer(PlainLayer());
}

// The device's symbol (drawn from 10 below its point) grouped as a placed device, with
// the placement that its record keeps. The group is drawn round its reference point,
// the device's point, where the placement puts it, as the single-line module places a
// device.
void DeviceGroup(int field, int device, const char* designation, void (*symbol)(double, double, const char*),
                 const char* label, int32_t symbolNumber) {
  const SingleLineDevicePlace* at = SingleLineDevicePlaceOf(field, device);
  if (!at) return;
  // A group names a device of the page's own field data; a common part that holds no
  // devices shows the symbol as a drawing.
  if (!g_evaluable || (g_commonPart && !g_commonDeviceBases)) {
    symbol(at->x, at->y - 10, label);
    return;
  }
  DrawingDataAdress(0);
  grafik_layers_clear();
  symbol(0, -10, label);
  DbElemHeaderReset();
  DbElemNamesSet(designation, "", "");
  const double frame[4] = {-7, -10, 7, 10};
  const double reference[3] = {at->x, at->y, 0};
  DbElemFrameSet(frame, reference);
  const int number = g_commonDeviceBases ? g_commonDeviceBases[field - 1] + device : device;
  const SingleLinePlacementData placing{at->x, at->y, 0, number, 0, 0, 0, 0, symbolNumber, kSymbolSingleLine};
  JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
  RecordsToDbElem(kBoundSingleLineGroup);
  DbElemPlaceAtLayer(kSingleLineDevices);
  DrawingDataAdress(1);
  // The placed group takes the graphic type of a device's.
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_GROUP_START) SetRecordElemType(kBoundSingleLineGroup, get_record_adress(1002));
}

// The page is stored, and the next one begun, with the first layer current, as every
// other page of the sample.
void SingleLinePageEnd() { SetWriteLayer(1); }

void SingleLineJ01() {
  SetWriteLayer(PlainLayer());
  Heading("MP-J01-E01", "20 kV kábeles betáp egyvonalas rajza");
  FieldOutline(1);
  Busbar(1, 40, 210, 200);
  Text("20 kV gyűjtősín A-B-C", 40, 214, 3);
  const double x = 110;
  Junction(x, 210);
  WireLine(x, 210, x, 195);
  DeviceGroup(1, 2, "Q2", Disconnector, "-Q2 630 A", kSymbolDisconnector);
  WireLine(x, 175, x, 160);
  DeviceGroup(1, 1, "Q1", Breaker, "-Q1 630 A 16 kA", kSymbolCircuitBreaker);
  // The breaker's lower wire runs to the current transformers and a wire from them on to
  // the incoming cable, whose end is the wire's connection to the network.
  WireLine(x, 140, x, 130);
  DeviceGroup(1, 4, "T11", CurrentTransformerOnConductor, "-T11..T13 400/5 A 5P20", kSymbolCurrentTransformer);
  // The earthing switch's branch leaves the cable's wire at a junction point of its own,
  // the node the three wires meet in, and comes down into the switch's upper terminal.
  WireLine(x, 110, x, 100);
  WireLine(x, 100, x, 70);
  WireDot(x, 70);
  Junction(x, 100);
  WireDot(x, 100);
  WireLine(x, 100, 140, 100);
  WireLine(140, 100, 140, 90);
  DeviceGroup(1, 5, "Q8", EarthingSwitch, "-Q8 földelő", kSymbolEarthingSwitch);
  CableEnd(x, 70, "NA2XS(F)2Y 3x1x150 mm2 RM/25, 20 kV");
  Text("a 20 kV-os hálózatból", x, 55, 3, 1);
  // The protection relay acting on the breaker.
  Box(20, 105, 45, 30, kDashed);
  Text("-F1 védelem", 23, 127, 3);
  Text("I> I>> Ie>", 23, 119, 2.5);
  Text("50/51 50N/51N", 23, 112, 2.5);
  Line(65, 120, 107, 120, kDashed);
  Line(65, 130, 105, 150, kDashed);
  Text("Mérés és védelem: =J01 1.3", 235, 200, 3);
  SingleLinePageEnd();
}

// The two windings of a power transformer between its leads, 20 mm.
void WindingPair(double x, double y, const char* name) {
  Circle(x, y + 6, 6);
  Circle(x, y + 14, 6);
  Text(name, x + 12, y + 9, 3.5);
}

void SingleLineT01() {
  SetWriteLayer(PlainLayer());
  Heading("MP-T01-E01", "Transzformátor 20/0,4 kV 630 kVA egyvonalas rajza");
  FieldOutline(2);
  const double x = 120;
  Text("=J01 -Q1 (20 kV betáp)", x + 5, 230, 3);
  Line(x, 230, x, 180, kWire);
  CableEnd(x, 180, "NA2XS(F)2Y 3x1x50 mm2");
  WireLine(x, 176, x, 142);
  WireDot(x, 176);
  DeviceGroup(2, 1, "T1", WindingPair, "-T1  630 kVA  20/0,4 kV  Dyn5  uk = 6 %", kSymbolTransformer);
  Text("-F2 Buchholz-relé, -B1 hőmérő", x + 12, 125, 2.5);
  WireLine(x, 122, x, 80);
  WireDot(x, 80);
  Line(x, 98, x + 30, 98);
  Earth(x + 30, 98);
  Text("csillagpont", x + 32, 100, 2.2);
  Text("4x(1x240 mm2) NYY-O", x + 5, 60, 3);
  Line(x, 80, x, 40, kWire);
  Text("=N01 -Q10 (0,4 kV főelosztó)", x + 5, 35, 3);
  SingleLinePageEnd();
}

void SingleLineN01() {
  SetWriteLayer(PlainLayer());
  Heading("MP-N01-E01", "0,4 kV főelosztó egyvonalas rajza");
  FieldOutline(3);
  // On the common part the field's bar is the common part's third.
  Busbar(g_commonPart ? 3 : 1, 20, 150, 215);
  Text("0,4 kV gyűjtősín L1-L2-L3-PEN  1000 A", 20, 154, 3);
  // The transformer's wire comes in from =T01's page.
  Text("=T01 -T1", 40, 232, 3);
  WireLine(40, 230, 40, 200);
  WireDot(40, 230);
  CurrentTransformer(40, 192, "");
  Line(43, 192, 60, 205, kDashed);
  Box(60, 200, 30, 12, kDashed);
  Text("-P1 multiméter", 62, 204, 2.5);
  DeviceGroup(3, 1, "Q10", Breaker, "-Q10 1000 A 50 kA", kSymbolCircuitBreaker);
  WireLine(40, 180, 40, 150);
  Junction(40, 150);
  // The feeder -Q11 with its outgoing cable, then the spare feeders, which have no
  // devices yet and stay plain drawing.
  const char* feeders[4] = {"-Q11 250 A", "Tartalék 1", "Tartalék 2", "Tartalék 3"};
  for (int i = 0; i < 4; ++i) {
    const double fx = 80 + 35.0 * i;
    Junction(fx, 150);
    if (i == 0) {
      WireLine(fx, 150, fx, 130);
      DeviceGroup(3, 3, "Q11", Breaker, feeders[i], kSymbolCircuitBreaker);
      WireLine(fx, 110, fx, 80);
      WireDot(fx, 80);
    } else {
      Line(fx, 150, fx, 130, kWire);
      Breaker(fx, 110, feeders[i]);
      Line(fx, 110, fx, 80, kWire);
    }
    CableEnd(fx, 80, "");
    Text(i == 0 ? "NYY-J 4x95 mm2" : "-", fx, 65, 2.5, 1);
  }
  SingleLinePageEnd();
}

// ---- Layout (front view, 1:10) and fitting (mounting plate) drawings of a place.

void LayoutJ01() {
  Heading("MP-J01-D01", "+J01 20 kV cella homlokzati elrendezése (M 1:10)");
  Box(60, 30, 75, 200, kThick);
  Box(62, 175, 71, 53);
  Text("Kisfeszültségű tér", 97.5, 222, 2.5, 1);
  Box(68, 192, 40, 25);
  Text("-F1 védelem", 70, 209, 2.5);
  Circle(118, 210, 3);
  Text("-H1", 122, 209, 2);
  Circle(118, 200, 3);
  Text("-H2", 122, 199, 2);
  Circle(75, 182, 3);
  Text("-S1", 70, 176, 2);
  Circle(95, 182, 3);
  Text("-S2", 90, 176, 2);
  // The mimic diagram of the switching devices on the operating front.
  Box(62, 35, 71, 135);
  Line(97.5, 160, 97.5, 60, kWire);
  Breaker(97.5, 100, "-Q1");
  Disconnector(97.5, 130, "-Q2");
  Text("Kezelőfelület, sémakép", 97.5, 45, 2.5, 1);
  Dimension(60, 22, 135, 22, "750");
  Dimension(50, 30, 50, 230, "2000");
  Text("Cella: 20 kV, 630 A, 16 kA 1 s, IAC AFL", 235, 200, 3);
}

void FittingJ01() {
  Heading("MP-J01-S01", "+J01 kisfeszültségű tér szerelési rajza");
  Box(20, 40, 190, 190, kThick);
  Text("Szerelőlap 600 x 600", 22, 232, 2.5);
  // Two rails with the devices and the terminal strip, and the wire channels.
  for (double y : {180.0, 110.0}) {
    Box(25, y, 180, 7.5);
    Text("35 mm kalapsín", 160, y + 9, 2);
  }
  Box(30, 170, 40, 28);
  Text("-F1", 35, 182, 3);
  Box(80, 172, 12, 24);
  Text("-F15", 81, 182, 2);
  Box(100, 172, 12, 24);
  Text("-F21", 101, 182, 2);
  for (int i = 0; i < 12; ++i) {
    Box(30 + 6.0 * i, 100, 6, 24);
    char number[8];
    std::snprintf(number, sizeof number, "%i", i + 1);
    Text(number, 33 + 6.0 * i, 102, 2, 1);
  }
  Text("-X1 (1-10), -X2 (1-7) WDU 4", 110, 112, 2.5);
  Box(25, 140, 180, 15, kDashed);
  Text("Vezetékcsatorna 40 x 60", 30, 146, 2.5);
  Box(25, 60, 180, 15, kDashed);
  Text("Vezetékcsatorna 40 x 60", 30, 66, 2.5);
}

void LayoutN01() {
  Heading("MP-N01-D01", "+N01 0,4 kV szekrény homlokzati elrendezése (M 1:10)");
  Box(60, 30, 80, 200, kThick);
  Box(65, 150, 70, 70);
  Text("-Q10 1000 A", 100, 190, 3, 1);
  Box(85, 165, 30, 30);
  Box(65, 110, 30, 30);
  Text("-P1", 80, 124, 3, 1);
  Box(100, 90, 35, 50);
  Text("-Q11 250 A", 117.5, 112, 2.5, 1);
  for (int i = 0; i < 6; ++i) Line(70, 40 + 4.0 * i, 130, 40 + 4.0 * i);
  Text("Szellőzőrács", 100, 65, 2.5, 1);
  Dimension(60, 22, 140, 22, "800");
  Dimension(50, 30, 50, 230, "2000");
  Text("Szekrény: 800 x 2000 x 600, IP 41", 235, 200, 3);
}

void FittingN01() {
  Heading("MP-N01-S01", "+N01 szerelőlap szerelési rajza");
  Box(20, 40, 190, 190, kThick);
  Text("Szerelőlap 800 x 1800", 22, 232, 2.5);
  Box(25, 180, 180, 7.5);
  for (int i = 0; i < 8; ++i) {
    Box(30 + 14.0 * i, 172, 12, 24);
    char name[8];
    std::snprintf(name, sizeof name, "-F%i", 11 + i);
    Text(name, 31 + 14.0 * i, 182, 2);
  }
  Box(25, 110, 180, 7.5);
  for (int i = 0; i < 16; ++i) Box(30 + 6.0 * i, 100, 6, 24);
  Text("-X1 (1-10), -X3 (1-4)", 130, 112, 2.5);
  Box(25, 140, 180, 15, kDashed);
  Text("Vezetékcsatorna 60 x 80", 30, 146, 2.5);
}

// ---- The cable laying plan: the mounting places of the three fields, written by the
// cable laying module's own place writer. The plan is drawn in real millimetres at
// 1:50, as the channels and the cable lengths of the laying analysis are.

constexpr double kCableLayingPlanScale = 50;

bool g_drawFailed = false;
constexpr uint8_t kCableLayingPlanField = 2;

struct SamplePlace {
  int field;
  const char* name;         // the field's and the place's designation
  const char* description;
  double x, y, sizeX, sizeY;
};

// A cabinet place: its frame with the diagonal, the designation with its description
// over a leader from the frame's top.
PlaceElementRecord SamplePlaceRecord(const SamplePlace& p) {
  PlaceElementRecord r{};
  PlaceData& d = r.data;
  d.flags = kPlaceCabinet;
  // The field's place as the place list of the plan's field, the transformer's, holds it
  // (whose data the cable laying reads for it): by its element there.
  d.field = static_cast<uint8_t>(p.field);
  d.classByte = kCableLayingPlanField;
  d.place = static_cast<int16_t>(SamplePlaceElement(kCableLayingPlanField, p.field));
  std::snprintf(d.installation, sizeof d.installation, "=%s", p.name);
  std::snprintf(d.location, sizeof d.location, "+%s", p.name);
  std::snprintf(d.description, sizeof d.description, "%s", cp1250::FromUtf8(p.description).c_str());
  d.mountingHeight = 0;
  d.symbolName[0] = '?';
  d.sizeX = p.sizeX;
  d.sizeY = p.sizeY;
  d.sizeZ = 2000;
  d.cableAllowance = 1500;
  d.deviceType = -2;
  PlaceGraphics& g = r.graphics;
  g.frameStyle = 2;
  g.referencePoint = 4;
  g.labelFlags = kLabelDesignation | kLabelWithInstallation | kLabelDescription | kLabelLeader;
  g.leaderAnchor = 7;
  g.frameLine = kThick;
  g.leaderLine = kThin;
  g.badgeLine = kThin;
  for (TextAttrib* t : {&g.designationText, &g.descriptionText}) {
    t->color = 7;
    t->height = (t == &g.designationText ? 3.5 : 2.5) * kCableLayingPlanScale;
    t->width = t->height * 0.8;
  }
  g.textX = 8 * kCableLayingPlanScale;
  g.textY = p.sizeY / 2 + 10 * kCableLayingPlanScale;
  g.badgeDiameter = 8;
  return r;
}

// The plan carries no heading band of its own: its title block's page title row names
// its pages, and the route pages made from it put their route tables where the band
// would stand, under the sheet's top edge.
void CableLayingPlan() {
  static const SamplePlace kPlaces[] = {
      {1, "J01", "20 kV cella", 3500, 7500, 2500, 1500},
      {2, "T01", "Transzformátor fülke", 9500, 7500, 3000, 2000},
      {3, "N01", "0,4 kV szekrény", 15500, 7500, 2500, 1250},
  };
  char windows[4096];
  HMODULE module = PlatformWindowsPath(CABLERUN_MODULE, windows, sizeof windows) > 0 ? LoadLibraryA(windows) : nullptr;
  using Writer = decltype(&WritePlaceElementAt);
  const Writer write = module ? reinterpret_cast<Writer>(GetProcAddress(module, "WritePlaceElementAt")) : nullptr;
  if (!write) g_drawFailed = true;
  // The module places at the size it drew, as its own commands do with the paste
  // factors of the running module set to 1.
  BaseState* base = HostBaseState(TitleBlockHost());
  const double kept[2] = {base->PasteFactors[0], base->PasteFactors[1]};
  base->PasteFactors[0] = base->PasteFactors[1] = 1.0;
  for (const SamplePlace& p : kPlaces) {
    const PlaceElementRecord r = SamplePlaceRecord(p);
    if (write && write(&r, p.x, p.y, 0) != 1) g_drawFailed = true;
  }
  base->PasteFactors[0] = kept[0];
  base->PasteFactors[1] = kept[1];
  if (module) FreeLibrary(module);
  SetWriteLayer(1);
  SetWriteGrafikType(0);
}

// ---- The pages of each field and where they are stored.

struct SamplePage {
  int kind;              // plan kind: 1, 2 circuit, 6 single-line, 8 fitting, 10 layout, 12 technical
  const char* title;
  void (*draw)();
};

struct FieldPages {
  const char* folder;
  const char* number;    // drawing number of the field's plans
  std::vector<SamplePage> pages;
  int field = 0;         // 1-3: the sample's own field, whose pages carry its potential signs
};

const std::vector<FieldPages>& Fields() {
  static const std::vector<FieldPages> fields = {
      {"MEZO__1", "MP-J01",
       {{1, "Borítólap", CoverJ01},
        {2, "Q1 megszakító be- és kikapcsolása", CircuitJ01Control},
        {2, "F1 védelem áramváltó- és feszültségváltó-körei", CircuitJ01Measuring},
        {6, "20 kV kábeles betáp egyvonalas rajza", SingleLineJ01},
        {10, "+J01 homlokzati elrendezés", LayoutJ01},
        {8, "+J01 kisfeszültségű tér szerelése", FittingJ01}},
       1},
      {"MEZO__2", "MP-T01",
       {{1, "Borítólap", CoverT01},
        {2, "T1 Buchholz- és hőmérséklet-védelem", CircuitT01},
        {6, "Transzformátor egyvonalas rajza", SingleLineT01}},
       2},
      {"MEZO__3", "MP-N01",
       {{1, "Borítólap", CoverN01},
        {2, "Q10 motoros hajtás, feszültségcsökkenési kioldó", CircuitN01},
        {6, "0,4 kV főelosztó egyvonalas rajza", SingleLineN01},
        {10, "+N01 homlokzati elrendezés", LayoutN01},
        {8, "+N01 szerelőlap", FittingN01}},
       3},
  };
  return fields;
}

// The plan kinds of the plan register and of the cable lists' table pages.
constexpr int kRegisterKind = 16;
constexpr int kCablePlanKind = 18;
constexpr int kMaterialListKind = 20;
// The field whose cable plan the cable lists module generates its table pages into.
constexpr int kCableTablesField = 2;

// Where a kind's counts, titles, title index and plan data lie (level, element and
// segments), the place element for kinds 8 and 10.
struct Store {
  int level, element, count, titleLength, titles, index, planData;
};

Store StoreOf(int kind, int placeElement) {
  switch (kind) {
    case 1: return {0, 5, 2, 3, 4, 13, 1};
    case 2: return {0, 5, 2, 5, 6, 14, 1};
    case 6: return {0, 6, 2, 3, 4, 5, 1};
    case 8: return {1, placeElement, 2, 4, 5, 10, 3};
    case 12: return {1, placeElement, 2, 3, 4, 13, 1};  // the plan's element of its plan database
    case 16: return {0, 7, 2, 3, 4, 5, 1};
    case 18: return {0, 8, 2, 3, 4, 5, 1};
    case 20: return {0, 9, 2, 3, 4, 5, 1};
    default: return {1, placeElement, 6, 8, 9, 11, 7};  // 10
  }
}

const char* PlanKindName(int kind) {
  switch (kind) {
    case 1:
    case 2: return "Áramutas terv";
    case 6: return "Egyvonalas terv";
    case 8: return "Szerelési terv";
    case 12: return "Kábelfektetési terv";
    case 16: return "Tervjegyzék";
    case 18: return "Kábellista terv";
    case 20: return "Anyaglista terv";
    default: return "Elrendezési terv";
  }
}

const char* PlanCode(int kind) {
  switch (kind) {
    case 1:
    case 2: return "A";
    case 6: return "E";
    case 8: return "S";
    case 12: return "K";
    case 16: return "J";
    case 18: return "KL";
    case 20: return "AL";
    default: return "D";
  }
}

int Put(int unit, int level, int element, int segment, const void* data, int length) {
  int have = 0;
  int lengths[32];
  if (DataBaseGetSegmens(unit, level, element, &have, lengths, 32) != 0 || have < segment)
    if (DataBaseSetSegmens(unit, level, element, segment) != 0) return 1;
  return DataBaseSegmensWrite(unit, level, element, segment, data, length) != 0;
}

// The code the plans carry instead of the job's own (the utility variant's facility).
const char* g_planCode = nullptr;

int PlanDataWrite(int unit, int kind, int placeElement, const char* number);

// Counts, titles, title index and plan data of one kind (or of the four circuit kinds
// together, whose counts share one record).

int KindStoreWrite(int unit, int kind, int placeElement, const std::vector<std::string>& titles,
                   const int16_t counts[5], const char* number) {
  const Store s = StoreOf(kind, placeElement);
  int r = Put(unit, s.level, s.element, s.count, counts, 10);
  std::string text;
  for (const std::string& t : titles) text += cp1250::FromUtf8(t) + "\n";
  const int32_t length = static_cast<int32_t>(text.size());
  r |= Put(unit, s.level, s.element, s.titleLength, &length, 4);
  r |= Put(unit, s.level, s.element, s.titles, text.data(), length);
  std::vector<uint8_t> index(6 + 4 * titles.size(), 0);
  std::memcpy(index.data(), "V9.10", 6);
  r |= Put(unit, s.level, s.element, s.index, index.data(), static_cast<int>(index.size()));
  if (kind == 2) return r;  // the circuit kinds share the plan data of the cover's
  return r | PlanDataWrite(unit, kind, placeElement, number);
}

// The plan data of a kind's plan: its numbers after the field's drawing number and the
// kind's letter, the project's names, its first issue.
int PlanDataWrite(int unit, int kind, int placeElement, const char* number) {
  const Store s = StoreOf(kind, placeElement);
  PlanDataRecord plan;
  PlanDataClear(plan);
  std::memcpy(plan.version, "V8.10", 6);
  plan.size = kPlanDataSize;
  std::snprintf(plan.drawingNumber, sizeof plan.drawingNumber, "%s-%s", number, PlanCode(kind));
  if (g_planCode)
    std::snprintf(plan.drawingCode, sizeof plan.drawingCode, "%s", g_planCode);
  else
    std::snprintf(plan.drawingCode, sizeof plan.drawingCode, "MP-2024-01/%s", PlanCode(kind));
  std::snprintf(plan.date, sizeof plan.date, "2024.03.15");
  RecordTextSet(plan.planName, cp1250::FromUtf8("Minta alállomás 20/0,4 kV").c_str());
  RecordTextSet(plan.planKind, cp1250::FromUtf8(PlanKindName(kind)).c_str());
  RecordTextSet(plan.planType, cp1250::FromUtf8("Kiviteli terv").c_str());
  // Every plan of the sample is in its first issue, and its title block names the
  // project's designers as the plan's own.
  plan.revisionCount = 1;
  PlanRevisionEntry& first = plan.revisions[0];
  RecordTextSet(first.mark, "A");
  RecordTextSet(first.date, "2024.03.15");
  RecordTextSet(first.content, cp1250::FromUtf8("Első kiadás").c_str());
  RecordTextSet(first.designer, "Nagy Anna");
  RecordTextSet(first.boss, cp1250::FromUtf8("Horváth László").c_str());
  RecordTextSet(first.controller, cp1250::FromUtf8("Szabó Gábor").c_str());
  PlanOwnStampData& own = plan.own;
  own.flags = 1 | 2;
  RecordTextSet(own.designer, "Nagy Anna");
  RecordTextSet(own.controller, cp1250::FromUtf8("Szabó Gábor").c_str());
  RecordTextSet(own.firstDesigner, cp1250::FromUtf8("Tóth István").c_str());
  RecordTextSet(own.editor, cp1250::FromUtf8("Kiss Éva").c_str());
  RecordTextSet(own.boss, cp1250::FromUtf8("Horváth László").c_str());
  RecordTextSet(own.names[0], "MP-2024-01");
  RecordTextSet(own.names[1], "R-118/2024");
  RecordTextSet(own.names[2], cp1250::FromUtf8("Villamos kiviteli terv").c_str());
  RecordTextSet(own.names[3], cp1250::FromUtf8("20/0,4 kV alállomás").c_str());
  return Put(unit, s.level, s.element, s.planData, &plan, sizeof plan);
}

// Each sign stands in a cell of a wire: the cell's sign flag and the row's ID.
void PotentialSignsMark(int field, int page) {
  const std::vector<SamplePotentialSign>& signs = SamplePotentialSigns();
  for (size_t i = 0; i < signs.size(); ++i) {
    const SamplePotentialSign& sign = signs[i];
    if (sign.field != field || sign.page != page || !Inside(Column(sign.x), Row(sign.y))) continue;
    Word(2, Column(sign.x), Row(sign.y)) |= 0x20;
    Word(5, Column(sign.x), Row(sign.y)) = static_cast<int32_t>(i + 1);
  }
}

int LogicalPageStore(int unit, int page) {
  int r = DataBaseSetSegmens(unit, 4, page, 5) != 0;
  r |= DataBaseNameWrite(unit, 4, page, "LogicalPage:V9.00") != 0;
  // Cell (0, 0) names the page's mounting place.
  Word(1, 0, 0) |= kPlace1;
  for (int plane = 1; plane <= 5; ++plane)
    r |= DataBaseSegmensWrite(unit, 4, page, plane, g_grid.plane[plane - 1].data(), kCells * 4) != 0;
  return r;
}

const char* FilePrefix(int kind) {
  switch (kind) {
    case 1: return "AramElso_";
    case 2: return "Aram_";
    case 6: return "Monoline_";
    case 8: return "Szerel_";
    case 12: return "Vuderav_";
    default: return "Duvezido_";
  }
}

// The technical plan is drawn and stored at the cable laying plan's scale. A layout
// drawing is stored at the 1:10 its pictures are drawn at, in centimetres: a plan unit is
// then a paper millimetre, as the layout symbols the module places on the page are drawn
// (a cubicle of 750 x 2000 mm is 75 x 200). A technical plan's page keeps the origin it
// is stored with (no load puts the title block's offset on it, as on the other kinds), so
// a page is stored with that offset, the plan page's default in paper millimetres, in the
// page's user units: the sheet and its title block then lie on the paper where the other
// pages have them. The drawing settings are given back after the page is stored.
class PageScale {
 public:
  explicit PageScale(int kind)
      : settings_(kind == 10 || kind == 12 ? TitleBlockHost()->DrawingSettingsRecord : nullptr) {
    if (!settings_) return;
    kept_ = *settings_;
    const double scale = kind == 10 ? 0.1 : 1.0 / kCableLayingPlanScale;
    SetApplDim_Scale(kind == 10 ? "cm" : "mm", &scale);
    DrawingDataPage sheet{};
    SetOriginalDrawingVOLMARKDataPage(&sheet);
    settings_->OriginType = 2;
    settings_->OriginX = sheet.OriginX / settings_->DrawingScale;
    settings_->OriginY = sheet.OriginY / settings_->DrawingScale;
    settings_->OriginSpare = 0.0;
  }
  ~PageScale() {
    if (settings_) *settings_ = kept_;
  }
  PageScale(const PageScale&) = delete;
  PageScale& operator=(const PageScale&) = delete;

 private:
  DrawingSettings* settings_;
  DrawingSettings kept_{};
};

int PageFileWrite(const std::string& folder, const SamplePage& page, int number, int place) {
  const PageScale scale(page.kind);
  grafik_layers_clear();
  SetWriteLayer(1);
  SetWriteGrafikType(0);
  g_grid.Clear(page.kind == 2);
  g_pageNumber = number;
  {
    const GridAsLogicalPage grid;
    page.draw();
  }
  char name[64];
  if (page.kind == 8 || page.kind == 10 || page.kind == 12)
    std::snprintf(name, sizeof name, "%s%i_%i.Grf", FilePrefix(page.kind), place, number);
  else
    std::snprintf(name, sizeof name, "%s%i.Grf", FilePrefix(page.kind), number);
  // Layout drawings and the technical plans' pages are stored with their own drawing
  // settings: sheet, unit, scale and origin.
  const bool own = page.kind == 10 || page.kind == 12;
  const int r = SaveVolmarkTervlap(PlanPageSignature(), (folder + "\\").c_str(), name, own ? 1 : 0);
  grafik_layers_clear();
  return r != 0;
}

int FieldPagesWrite(const std::string& all, const FieldPages& field) {
  const std::string folder = all + field.folder;
  const int unit = 1;
  if (DataBaseUnitOpen(unit, (folder + "\\Mezo.Dat").c_str(), 1) != 0) return 1;
  FieldUnit() = FieldUnitState{};
  FieldUnit().unit = unit;
  FieldUnit().fieldWritable = 1;
  int r = 0;
  // The field's one mounting place gets its element for its layout and fitting plans.
  // The common part's single-line pages belong to no place, and it has no circuit
  // pages: its places, if any, stay as the project writer made them.
  const int placeElement = 1;
  const bool common = field.field == 0;
  if (!common) {
    if (PlacesRead(1, 0) != 2 || Places().count < 1) r = 1;
    else {
      Places().records[0].valueA = placeElement;
      Places().records[0].planned = 1;
      r |= PlacesWrite(0);
    }
    r |= DataBaseSetSegmens(unit, 0, 5, 16) != 0;
  }
  int16_t circuitCounts[5] = {};
  std::vector<std::string> titles[11];
  g_field = field.field;
  g_partFailed = false;
  for (const SamplePage& page : field.pages) {
    const int slot = page.kind == 1 || page.kind == 2 ? page.kind - 1 : 0;
    int number = 0;
    if (page.kind <= 2) number = ++circuitCounts[slot];
    else number = static_cast<int>(titles[page.kind].size()) + 1;
    titles[page.kind].push_back(page.title);
    r |= PageFileWrite(folder, page, number, 1);
    if (page.kind == 2) {
      PotentialSignsMark(field.field, number);
      r |= LogicalPageStore(unit, number);
    }
  }
  r |= g_partFailed;
  if (!common)
    for (int kind : {1, 2}) r |= KindStoreWrite(unit, kind, placeElement, titles[kind], circuitCounts, field.number);
  for (int kind : {6, 8, 10}) {
    if (titles[kind].empty()) continue;
    const int16_t counts[5] = {static_cast<int16_t>(titles[kind].size()), 0, 0, 0, 0};
    r |= KindStoreWrite(unit, kind, placeElement, titles[kind], counts, field.number);
  }
  // The incomer's field holds the register of the project's plans, which the register
  // module generates into its pages; the designer gave that plan its data beforehand, in
  // the store a new field has (its four segments).
  // It holds the materials list plan too, onto whose pages the materials module draws
  // the specification table of the project.
  if (field.field == 1) {
    for (int kind : {kRegisterKind, kMaterialListKind}) {
      r |= DataBaseSetSegmens(unit, 0, StoreOf(kind, placeElement).element, 4) != 0;
      r |= PlanDataWrite(unit, kind, placeElement, field.number);
    }
  }
  // Likewise the transformer's field holds the plan of the cable tables, with its data.
  if (field.field == kCableTablesField) {
    r |= DataBaseSetSegmens(unit, 0, StoreOf(kCablePlanKind, placeElement).element, 4) != 0;
    r |= PlanDataWrite(unit, kCablePlanKind, placeElement, field.number);
  }
  r |= DataBaseUnitClose(unit) != 0;
  return r;
}

// The field's technical plans: the plan database with its index naming plan 1, the
// plan's counts, titles and plan data, and its one page.
int TechnicalPlanWrite(const std::string& all, const FieldPages& field) {
  const std::string folder = all + field.folder;
  const int unit = 5;
  const int16_t sizes[5] = {2, 256, 0, 0, 0};
  if (DataBaseUnitNewOpen(unit, (folder + "\\Vuderav.Dat").c_str(), sizes) != 0) return 1;
  int r = DataBaseSetSegmens(unit, 0, 1, 2) != 0;
  r |= DataBaseNameWrite(unit, 0, 1, "PlanDataBase for TarvoCAD VOLMARK V8.4") != 0;
  const int16_t count = 1;
  int16_t index[256] = {1};
  r |= DataBaseJellemzoWrite(unit, 0, 1, &count, 1) != 0;
  r |= DataBaseSegmensWrite(unit, 0, 1, 1, index, sizeof index) != 0;
  const int plan = 1;
  r |= DataBaseSetSegmens(unit, 1, plan, 4) != 0;
  const SamplePage page{12, "Szerelési helyek és kábelcsatornák", CableLayingPlan};
  const int16_t counts[5] = {1, 0, 0, 0, 0};
  r |= KindStoreWrite(unit, 12, plan, {page.title}, counts, field.number);
  g_drawFailed = false;
  r |= PageFileWrite(folder, page, 1, plan);
  r |= g_drawFailed;
  r |= DataBaseUnitClose(unit) != 0;
  return r;
}

}  // namespace

void SampleSingleLinePagesEvaluable(bool evaluable) { g_evaluable = evaluable; }
void SampleCircuitDevicesPlace(bool placed) { g_devicesPlaced = placed; }
bool SampleCircuitDevicesPlaced() { return g_devicesPlaced; }
bool SampleSingleLinePagesEvaluable() { return g_evaluable; }
void SampleSingleLineWiresOnBusbarLayer(bool onBusbarLayer) { g_wiresOnBusbarLayer = onBusbarLayer; }

const std::vector<SamplePotentialSign>& SamplePotentialSigns() {
  // The 110 V DC wires of the supply of =J01's closing and opening branches and of =T01's
  // first alarm take numbers of the DC group, the first one at the terminal from both
  // sides; the multimeter's L1 input of =N01 takes a number of the AC group after its
  // phase letters.
  static const std::vector<SamplePotentialSign> signs = {
      {1, 1, 30, 225, 2, 2, 0}, {1, 1, 70, 225, 2, 2, 0},
      {1, 1, 30, 205, 2, 2, 0}, {2, 1, 30, 225, 2, 2, 0},
      {3, 1, 250, 140, 1, 1, 1}};
  return signs;
}

// The control pages wire their branches through X1 (two terminals a branch), the
// incomer's measuring page its transformers through X2, the distribution's multimeter
// inputs go through X3. X2 and X3 stand on the fourth rail, which no cable of the sample
// ends at.
const SampleStrip kSampleStrips[] = {
    {1, "X1", 1, 10}, {1, "X2", 4, 7}, {2, "X1", 1, 8}, {3, "X1", 1, 10}, {3, "X3", 4, 4}, {0, nullptr, 0, 0}};

const SingleLineDevicePlace* SingleLineDevicePlaceOf(int field, int device) {
  for (const SingleLineDevicePlace& p : kPlacedDevices)
    if (p.field == field && p.device == device) return &p;
  return nullptr;
}

int SamplePagesWrite(const std::string& all, const char* planCode, const int* commonDeviceBases) {
  g_planCode = planCode;
  if (TitleBlockBaseStart() != 0) return 1;
  for (const FieldPages& field : Fields())
    if (FieldPagesWrite(all, field) != 0) return 1;
  // The common part holds the station's single-line plan, which the cover pages copy
  // their areas from: the fields' single-line drawings, one page each. In the utility's
  // project its groups name the common part's devices. The fields keep their own pages,
  // which the station-bus export evaluates field by field.
  FieldPages common{"Project", "MP-ME000", {}};
  for (const FieldPages& field : Fields())
    for (const SamplePage& page : field.pages)
      if (page.kind == 6) common.pages.push_back(page);
  g_commonPart = true;
  g_commonDeviceBases = commonDeviceBases;
  const int r = FieldPagesWrite(all, common);
  g_commonPart = false;
  g_commonDeviceBases = nullptr;
  if (r != 0) return 1;
  // The cable laying plan of the substation lies with the transformer field's plans.
  return TechnicalPlanWrite(all, Fields()[1]);
}

// The field database's level of logical pages has room for this many.
constexpr int kLogicalPages = 512;

int SampleFieldPagesMultiply(const std::string& all, int field, int pages) {
  if (field < 1 || field > static_cast<int>(Fields().size()) || pages < 2) return 1;
  const FieldPages& sample = Fields()[static_cast<size_t>(field - 1)];
  std::vector<SamplePage> covers, diagrams, others;
  for (const SamplePage& page : sample.pages)
    (page.kind == 1 ? covers : page.kind == 2 ? diagrams : others).push_back(page);
  if (covers.empty() || diagrams.empty()) return 1;
  // Two diagram pages to a cover page, as long as the logical pages have room.
  const int diagramCount = std::min(kLogicalPages, pages * 2 / 3);
  FieldPages many{sample.folder, sample.number, {}};
  for (int i = 0; i < pages - diagramCount; ++i) many.pages.push_back(covers[static_cast<size_t>(i) % covers.size()]);
  for (int i = 0; i < diagramCount; ++i) many.pages.push_back(diagrams[static_cast<size_t>(i) % diagrams.size()]);
  many.pages.insert(many.pages.end(), others.begin(), others.end());
  if (TitleBlockBaseStart() != 0) return 1;
  return FieldPagesWrite(all, many);
}
