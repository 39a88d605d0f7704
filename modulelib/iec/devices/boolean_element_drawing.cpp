// The pieces of a Boolean logic element: gate body, pins and connection part.
#include "iec/boolean_element_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/geometry.h"
#include "moduleentry/module_entry.h"
#include "record_api.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "moduleentry/page_grid.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

// Offsets of the "Attrib" block beyond the rows' own fields.
constexpr size_t kFlags = 14, kGrid = 18, kFixedUnits = 26, kTitleRows = 30, kBoardLine = 34,
                 kHeaderLine = 46, kPinLine = 58, kHeaderText = 238, kInputText = 290, kOutputText = 342,
                 kConnectText = 550, kHeaderBrush = 602, kBodyBrush = 618;
// These offsets count from the start of the element block; the gate type and input count are read
// there as unpadded 32-bit values.
constexpr size_t kElementName = 22, kGateType = 38, kInputCount = 42;
constexpr size_t kConnectState = 14, kTargetField = 18, kTargetPage = 24, kTargetX = 26, kTargetY = 34, kPlanNumber = 46,
                 kConnectionText = 71;

// Copies the bytes out instead of casting the pointer, because offsets such as 18 or 26 need not
// be aligned for an int32_t or double. T must be trivially copyable, and the block must hold at
// least offset + sizeof(T) bytes, since nothing here checks the length.
template <class T>
T At(const uint8_t* block, size_t offset) {
  T value;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

// Reads a fixed-width field that may fill its full width without a terminator, so the length is
// capped at width. A field starting with a zero byte gives an empty string.
std::string TextAt(const uint8_t* block, size_t offset, size_t width) {
  const char* text = reinterpret_cast<const char*>(block + offset);
  return std::string(text, strnlen(text, width));
}

// Works on a copy because the measuring function takes a non-const pointer while callers pass a
// const attribute.
double MeasureWithBase(const TextAttrib& attrib, const std::string& text) {
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

// Returns a reference to the one stored measuring function, so BooleanTextMeasureSet can replace
// it and later Width calls pick up the new one.
BooleanTextMeasure& Measure() {
  static BooleanTextMeasure measure = MeasureWithBase;
  return measure;
}

double Width(const TextAttrib& attrib, const std::string& text) {
  return text.empty() ? 0 : Measure()(attrib, text);
}

// Unpacks the attributes that the drawing functions share. The blocks are held by reference and
// must outlive the Context, while flags, grid unit and row data are copies taken at construction.
struct Context {
  const BooleanPieceBlocks& b;
  int32_t flags;
  double u;
  BooleanRowsBlock element;
  BooleanRowsAttrib graphic;
  explicit Context(const BooleanPieceBlocks& blocks) : b(blocks) {
    flags = At<int32_t>(b.attrib, kFlags);
    u = At<double>(b.attrib, kGrid);
    // Written as a negation so that NaN falls back to 2.5 along with zero and negative values;
    // later code divides by this unit.
    if (!(u > 0)) u = 2.5;
    std::memcpy(&element, b.boolean, sizeof element);
    std::memcpy(&graphic, b.attrib, sizeof graphic);
  }
  TextAttrib Text(size_t offset) const { return At<TextAttrib>(b.attrib, offset); }
  LineAttrib Line(size_t offset) const { return At<LineAttrib>(b.attrib, offset); }
};

// Records the frame in the shared piece result first, so it is available even when there is no
// base state. The base state's array takes the order left, bottom, right, top.
void FrameStore(const BooleanPieceFrame& frame) {
  BooleanLastPiece().frame = frame;
  if (!ModuleBaseState()) return;
  BaseState& base = *ModuleBaseState();  // packed: its fields are set by name
  base.PasteFrame[0] = frame.left;
  base.PasteFrame[1] = frame.bottom;
  base.PasteFrame[2] = frame.right;
  base.PasteFrame[3] = frame.top;
}

void Fill(const BrushAttrib& brush, double x1, double y1, double x2, double y2) {
  // Five x/y pairs: the first corner is repeated at the end to close the outline.
  const double points[10] = {x1, y1, x1, y2, x2, y2, x2, y1, x1, y1};
  LineAttrib none{};
  SetLine(&none, 5, points);
  SetBrush(&brush);
  record_write(REC_FILLED_POLYLINE);
  ++BooleanLastPiece().fills;
}

// The first point carries the line attribute and the second passes null. The write call then emits
// the collected polyline, so it has to follow both points.
void Segment(const LineAttrib& line, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&line, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
}

// Takes two opposite corners and converts them to the origin, width and height that the polyline
// call expects.
void Rectangle(const LineAttrib& line, double x1, double y1, double x2, double y2) {
  WorkPolylineRectangle(&line, x1, y1, x2 - x1, y2 - y1);
  WorkPolylineWrite(0, 0);
}

// The attribute is taken by value, so overriding its alignment leaves the caller's copy unchanged
// for the next text.
void TextAt(TextAttrib attrib, int32_t alignment, double x, double y, const std::string& text) {
  attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, 0, 0, text.c_str());
}

// One pin: its texts (the pin text in the body, optional header lines above it).
struct PinTexts {
  std::string pin;
  std::vector<std::string> header;
};

// Common path for the six pin functions: measure the texts, size the body, then draw fills,
// outline, texts, rows and connection. The pin point is the origin; the body rises from y = 0. The
// write argument gates only the fills, while lines and texts are issued either way.
void PinDraw(const BooleanPieceBlocks& blocks, int32_t write, bool input, const PinTexts& texts) {
  BooleanLastPiece() = BooleanPieceResult{};
  const Context c(blocks);
  const TextAttrib pinText = c.Text(kInputText), headerText = c.Text(kHeaderText);
  double widest = Width(pinText, texts.pin);
  for (const std::string& line : texts.header) widest = std::max(widest, Width(headerText, line));
  BooleanRowsWidestText(widest, c.element, c.graphic);
  // A fixed width ignores the measured texts. Otherwise one extra drawing unit is added and the
  // sum rounded up to the grid: widest 11.2 with a unit of 2.5 gives 12.2, which becomes 12.5.
  const double width = (c.flags & kPieceFixedWidth) ? At<int32_t>(blocks.attrib, kFixedUnits) * c.u
                                                    : BooleanUnitsRound(widest + 1, c.u);
  // Each header line takes two grid units above the pin text's own two. With a unit of 2.5, two
  // header lines and no row height, the header is 10 high and the top lies at 15.
  const double headerHeight = BooleanRowsHeight(c.graphic) + 2 * c.u * static_cast<double>(texts.header.size());
  const double bodyTop = 2 * c.u, top = bodyTop + headerHeight;
  const double connection = BooleanConnectionWidth(blocks, input);
  // Inputs have their body right of the pin point, outputs left of it.
  const double x1 = input ? 0 : -width, x2 = input ? width : 0;
  if (write && (c.flags & kPieceBodyFill) && (c.flags & kPieceHeaderText) && headerHeight > 0)
    Fill(At<BrushAttrib>(blocks.attrib, kBodyBrush), x1, bodyTop, x2, top);
  // Fills are issued before the outline and texts, so those come later in the drawing order and
  // are not covered by them.
  if (write && (c.flags & kPieceTitleFill)) Fill(At<BrushAttrib>(blocks.attrib, kHeaderBrush), x1, 0, x2, bodyTop);
  Rectangle(c.Line(kBoardLine), x1, 0, x2, top);
  if (!texts.header.empty()) Segment(c.Line(kHeaderLine), x1, bodyTop, x2, bodyTop);
  TextAt(pinText, 4, (x1 + x2) / 2, c.u, texts.pin);
  // The first header line sits in the middle of its two-unit band, at 3 units, the next at 5, so
  // the list is drawn from bottom to top.
  double y = bodyTop + c.u;
  for (const std::string& line : texts.header) {
    TextAt(headerText, 4, (x1 + x2) / 2, y, line);
    y += 2 * c.u;
  }
  BooleanRowsDraw(x1, width, top, c.element, c.graphic);
  BooleanConnectionDraw(blocks, input);
  // The connection end is zero or negative for inputs and zero or positive for outputs, so it can
  // serve directly as the outer frame edge. An input with connection -20, width 12.5 and top 15
  // gets the frame -20, 0, 12.5, 15.
  FrameStore(input ? BooleanPieceFrame{connection, 0, x2, top} : BooleanPieceFrame{x1, 0, connection, top});
}

PinTexts PhysicalTexts(const BooleanPieceBlocks& blocks) {
  const Context c(blocks);
  // Zeroed so that the prefix call starts from an empty string to append to; the pin name from the
  // block follows the prefix.
  char pin[64] = {};
  AppendTerminalStripPrefix(pin);
  PinTexts t{std::string(pin) + TextAt(blocks.physical, 27, 9), {}};
  const std::string header = TextAt(blocks.physical, 36, 32);
  if ((c.flags & kPieceHeaderText) && !header.empty()) t.header.push_back(header);
  return t;
}

PinTexts BoardTexts(const BooleanPieceBlocks& blocks) {
  const Context c(blocks);
  PinTexts t{TextAt(blocks.inBoard, 18, 16), {}};
  const std::string header = TextAt(blocks.inBoard, 34, 128);
  if ((c.flags & kPieceHeaderText) && !header.empty()) t.header.push_back(header);
  return t;
}

template <size_t N>
std::string Filled(const char (&field)[N], size_t minimum) {
  std::string text(field, strnlen(field, N));
  while (text.size() < minimum) text += '?';
  return text;
}

template <size_t N>
std::string Plain(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The GOOSE rows in their order: logical device (with the control block's node class
// and SEQ), control block name and description, the data's node class, SEQ and
// description, data and attribute names, and the data's description as header text.
PinTexts GooseTexts(const BooleanPieceBlocks& blocks) {
  const Context c(blocks);
  GooseObjectDescriptor d;
  std::memcpy(&d, blocks.goose, sizeof d);
  PinTexts t;
  std::vector<std::string> rows;
  // With all three flags set, device "LD0", class "GGIO" and instance 1 give the single row
  // "LD0/GGIO1". The two inner flags have no effect unless this one is set.
  if (c.flags & 0x100000) {
    std::string row = Filled(d.logicalDevice.name, 3);
    if (c.flags & 0x200000) row.append(1, '/').append(Plain(d.controlBlockNode.nodeClass));
    if (c.flags & 0x400000) row += std::to_string(d.controlBlockNode.instance);
    rows.push_back(row);
  }
  // Added regardless of the flags, so the header list of a GOOSE pin is never empty and PinDraw
  // draws the line between pin text and header.
  rows.push_back(Filled(d.controlBlock.name, 2));
  if ((c.flags & 0x800000) && d.controlBlock.description[0]) rows.push_back(Plain(d.controlBlock.description));
  std::string node;
  if (c.flags & 0x2000000) node += Plain(d.dataNode.nodeClass);
  if (c.flags & 0x4000000) node += std::to_string(d.dataNode.instance);
  if (!node.empty()) rows.push_back(node);
  if ((c.flags & 0x8000000) && d.dataNode.description[0]) rows.push_back(Plain(d.dataNode.description));
  // Both halves are padded to at least one character, so a pin without data or attribute name
  // reads "?.?".
  t.pin = Filled(d.data.name, 1) + "." + Filled(d.attribute.name, 1);
  t.header = rows;
  // Appended last, and since PinDraw stacks header lines upwards, the description ends up topmost
  // and the logical device row nearest the pin text.
  if ((c.flags & kPieceHeaderText) && d.data.description[0]) t.header.push_back(Plain(d.data.description));
  return t;
}

}  // namespace

// One result shared by the drawing functions. The gate and pin functions reset it at their start,
// so a caller has to read or copy it before drawing the next piece.
BooleanPieceResult& BooleanLastPiece() {
  static BooleanPieceResult result;
  return result;
}

// Passing null restores the default measuring function, so the stored function is never empty.
void BooleanTextMeasureSet(BooleanTextMeasure measure) { Measure() = measure ? measure : MeasureWithBase; }

// Rounds up to whole units, but a quotient within 1e-9 of a whole number counts as that number.
// Without this tolerance, floating-point noise could push an exact 7.5 at unit 2.5 from 3 units to
// 4. A unit that is not positive returns the width unchanged.
double BooleanUnitsRound(double width, double unit) {
  if (!(unit > 0)) return width;
  const double units = width / unit;
  const double whole = std::round(units);
  return (std::fabs(units - whole) < 1e-9 ? whole : std::ceil(units)) * unit;
}

std::string BooleanConnectionReference(const BooleanPieceBlocks& blocks) {
  const int32_t state = At<int32_t>(blocks.connect, kConnectState);
  const int16_t page = At<int16_t>(blocks.connect, kTargetPage);
  const double x = At<double>(blocks.connect, kTargetX), y = At<double>(blocks.connect, kTargetY);
  // A target counts as unset only if both coordinates are zero; one zero alone is a valid
  // position. The question marks are escaped because an unescaped pair followed by a slash forms a
  // trigraph, which can be read as a backslash.
  if (state == 0 || page <= 0 || (x == 0 && y == 0)) return "\?\?/\?\?";
  // A page of another field is shown with that field's page offset, as its own pages are.
  const int16_t field = At<int16_t>(blocks.connect, kTargetField);
  int shown = page;
  // Field numbers start at 1 while the array starts at 0. For a target on page 3 of another field
  // whose offset is 10, page 13 is shown; the current field or a number out of range keeps the
  // plain page.
  if (field >= 1 && field <= kFieldSlots && field != FieldUnit().currentField)
    shown += ProjectFieldStates().word[field - 1];
  char text[64] = {};
  FormatPageGridReference(shown, x, y, text);
  return text;
}

// Returns a signed length: negative for inputs, whose line runs left from the pin point, positive
// for outputs. A widest text of 11 at unit 2.5 gives -12.5 or 12.5, and without the connection
// flag the result is 0.
double BooleanConnectionWidth(const BooleanPieceBlocks& blocks, bool input) {
  const Context c(blocks);
  if (!(c.flags & kPieceConnection)) return 0;
  const TextAttrib text = c.Text(kConnectText);
  const double widest = std::max({Width(text, TextAt(blocks.connect, kPlanNumber, 25)),
                                  Width(text, TextAt(blocks.connect, kConnectionText, 128)),
                                  Width(text, BooleanConnectionReference(blocks))});
  const double width = BooleanUnitsRound(widest, c.u);
  return input ? -width : width;
}

// Does not reset the piece result, because PinDraw calls it after its fills have been counted. The
// end coordinate comes from BooleanConnectionWidth, so the line matches the frame PinDraw stores.
void BooleanConnectionDraw(const BooleanPieceBlocks& blocks, bool input) {
  const Context c(blocks);
  if (!(c.flags & kPieceConnection)) return;
  const double end = BooleanConnectionWidth(blocks, input);
  Segment(c.Line(kPinLine), 0, 0, end, 0);
  const TextAttrib text = c.Text(kConnectText);
  const int32_t alignment = input ? 3 : 5;
  const bool low = (c.flags & kPieceConnectLow) != 0;
  TextAt(text, alignment, end, 3, TextAt(blocks.connect, kPlanNumber, 25));
  // In the low layout the connection text moves down to -6, which leaves the -3 position free for
  // the cross-reference.
  TextAt(text, alignment, end, low ? -6 : -3, TextAt(blocks.connect, kConnectionText, 128));
  // The page connects' reference distance moves the cross-reference beyond the line's end.
  const double shift = CurrentProjectSettings().pageConnectReference;
  const double outwards = input ? -shift : shift;
  // In the normal layout the reference stands level with the line and beyond its end: an input
  // ending at -12.5 with a distance of 2 puts it at -14.5. The low layout ignores the distance and
  // places it at the end itself.
  TextAt(text, input ? 5 : 3, low ? end : end + outwards, low ? -3 : 0, BooleanConnectionReference(blocks));
}

// Draws the gate with the first input's pin at y = 0. Further inputs go downwards, while title and
// rows are stacked above the body.
void BooleanGateDraw(const BooleanPieceBlocks& blocks, int32_t write) {
  BooleanLastPiece() = BooleanPieceResult{};
  const Context c(blocks);
  const int32_t type = At<int32_t>(blocks.boolean, kGateType);
  // Clamped so that at least one pin is drawn and the name lookup stays within sixteen entries: 0
  // becomes 1, 40 becomes 16.
  const int32_t inputs = std::clamp(At<int32_t>(blocks.boolean, kInputCount), 1, 16);
  const bool signal = type == 7 || type == 8;
  const std::string title = TextAt(blocks.boolean, kElementName, 16);
  // Names lie in consecutive 16-byte fields starting at byte 11, so index 2 is read from offset
  // 43.
  auto name = [&](const uint8_t* block, int i) { return TextAt(block, 11 + 16 * static_cast<size_t>(i), 16); };
  double width;
  if (c.flags & kPieceFixedWidth) {
    width = At<int32_t>(blocks.attrib, kFixedUnits) * c.u;
  } else {
    double widest = 0;
    if (c.flags & kPieceTitle) widest = Width(c.Text(kHeaderText), title);
    if (c.flags & kPieceNames)
      widest = std::max(widest, Width(c.Text(kInputText), name(blocks.inputNames, 0)) +
                                    Width(c.Text(kOutputText), name(blocks.outputNames, 0)) + 1);
    BooleanRowsWidestText(widest, c.element, c.graphic);
    width = BooleanUnitsRound(widest + 1, c.u);
  }
  // The pulse and step shapes drawn below span four units, so six leave at least one unit free on
  // each side. This minimum also overrides a fixed width.
  if (signal) width = std::max(width, 6 * c.u);
  // Pins are two units apart with one unit below the last: three inputs at unit 2.5 give 12.5.
  // Pulse and step gates get two more units for their symbol, so two inputs also give 12.5, with
  // the second pin at -10.
  const double height = (inputs - 1) * 2 * c.u + c.u + (signal ? 2 * c.u : 0);
  const double margin = (c.flags & kPieceMargin) ? c.u : 0;
  const double titleHeight = (c.flags & kPieceTitle) ? At<int32_t>(blocks.attrib, kTitleRows) * c.u : 0;
  const double rowsHeight = BooleanRowsHeight(c.graphic);
  const double bodyTop = c.u, top = bodyTop + titleHeight + rowsHeight;
  const double left = margin, right = margin + width;
  BooleanLastPiece().width = width;
  BooleanLastPiece().height = height;
  // The body fill spans the full outline including the title strip, so it must precede the title
  // fill, which would otherwise be painted over.
  if (write && (c.flags & kPieceBodyFill)) Fill(At<BrushAttrib>(blocks.attrib, kBodyBrush), left, -height, right, top);
  if (write && (c.flags & kPieceTitle) && (c.flags & kPieceTitleFill))
    Fill(At<BrushAttrib>(blocks.attrib, kHeaderBrush), left, bodyTop, right, bodyTop + titleHeight);
  if (c.flags & kPieceTitle) {
    Segment(c.Line(kHeaderLine), left, bodyTop, right, bodyTop);
    TextAt(c.Text(kHeaderText), 4, (left + right) / 2, bodyTop + titleHeight / 2, title);
  }
  Rectangle(c.Line(kBoardLine), left, -height, right, top);
  BooleanRowsDraw(left, width, top, c.element, c.graphic);
  const LineAttrib pin = c.Line(kPinLine);
  for (int i = 0; i < inputs; ++i) {
    // The second input of a pulse or step gate lies one pin pitch lower.
    const double y = -2 * c.u * i - (signal && i > 0 ? 2 * c.u : 0);
    Segment(pin, 0, y, left, y);
    if (c.flags & kPieceNames) TextAt(c.Text(kInputText), 3, left + 1, y, name(blocks.inputNames, i));
  }
  if (c.flags & kPieceNames) TextAt(c.Text(kOutputText), 5, right - 1, 0, name(blocks.outputNames, 0));
  if (c.flags & kPieceHeaderText) TextAt(c.Text(kOutputText), 3, right + 1, 0, TextAt(blocks.description, 18, 128));
  if (signal) {
    // The symbol's base line lies two units above the lower edge and the shape rises two units
    // from there. With two inputs at unit 2.5 it spans -7.5 to -2.5, between the pins at 0 and
    // -10.
    const double cx = (left + right) / 2, cy = -height + 2 * c.u;
    const std::vector<GeoPoint> pulse = {{-2, 0}, {-1, 0}, {-1, 2}, {1, 2}, {1, 0}, {2, 0}};
    const std::vector<GeoPoint> step = {{-2, 0}, {0, 0}, {0, 2}, {2, 2}};
    const auto& shape = type == 7 ? pulse : step;
    WorkPolylineAddPoint(&pin, cx + shape[0].x * c.u, cy + shape[0].y * c.u);
    for (size_t i = 1; i < shape.size(); ++i) WorkPolylineAddPoint(nullptr, cx + shape[i].x * c.u, cy + shape[i].y * c.u);
    WorkPolylineWrite(0, 0);
  }
  // The frame starts at the outer ends of the input pins and counts the margin on both sides of
  // the body.
  FrameStore({0, -height, 2 * margin + width, top});
}

// The six entry points differ only in which text builder they use and on which side of the pin
// point the body lies; true selects the input side.
void BooleanPhysicalInputDraw(const BooleanPieceBlocks& b, int32_t write) { PinDraw(b, write, true, PhysicalTexts(b)); }
void BooleanGooseInputDraw(const BooleanPieceBlocks& b, int32_t write) { PinDraw(b, write, true, GooseTexts(b)); }
void BooleanBoardInputDraw(const BooleanPieceBlocks& b, int32_t write) { PinDraw(b, write, true, BoardTexts(b)); }
void BooleanPhysicalOutputDraw(const BooleanPieceBlocks& b, int32_t write) { PinDraw(b, write, false, PhysicalTexts(b)); }
void BooleanGooseOutputDraw(const BooleanPieceBlocks& b, int32_t write) { PinDraw(b, write, false, GooseTexts(b)); }
void BooleanBoardOutputDraw(const BooleanPieceBlocks& b, int32_t write) { PinDraw(b, write, false, BoardTexts(b)); }

}  // namespace modulelib
