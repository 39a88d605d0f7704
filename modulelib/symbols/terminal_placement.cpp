// Terminal placements of a device: designation and page-number texts, terminal numbers
// and labels, stubs, optical marks, nominal-data texts and the outline, and the store
// of a placement's drawing in the apparatus element.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/geometry.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "optical_data.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kOutlineLayer = 1, kDotLayer = 4, kMarkLayer = 5, kTerminalLayer = 6, kTextLayer = 7;
constexpr size_t kMarkLine = 986, kOutlineLine = 1218, kPageNumberSwitch = 4292;
constexpr size_t kLabelAttrib = 4845, kLabelHeight = 4881, kSecondAttrib = 15079, kSecondHeight = 15115;
constexpr int kPlacementSegmentBase = 252, kPlacementSegments = 499, kFieldLevel = 3;

std::string WithPrefix(char prefix, const std::string& text) {
  return prefix ? std::string(1, prefix) + text : text;
}

int32_t CodeAt(const uint8_t* bytes) {
  int32_t v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&attrib, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
}

// The anchor of a designation or page-number text by its position code.
struct Anchor {
  double x, y;
  int32_t alignment;
  double angle;
};
Anchor PlacementTextAnchor(uint8_t bits, double w, double hgt, double h) {
  const int p = (bits & 0x02) ? (bits >> 3) & 0x1F : 0;
  const bool vertical = (bits & 0x02) && (bits & 0x04);
  const double angle = vertical ? 90 : 0;
  // Codes above 8 have no anchor of their own: they are centred like code 0.
  switch (p) {
    case 1: return vertical ? Anchor{w / 2, 0.5, 3, angle} : Anchor{w / 2, h, 4, angle};
    case 2: return vertical ? Anchor{w - h, 0.5, 3, angle} : Anchor{w - 0.5, h, 5, angle};
    case 3: return vertical ? Anchor{h, hgt / 2, 4, angle} : Anchor{0.5, hgt / 2, 3, angle};
    case 4: return vertical ? Anchor{h, 0.5, 3, angle} : Anchor{0.5, h, 3, angle};
    case 5: return vertical ? Anchor{w - h, hgt / 2, 4, angle} : Anchor{w - 0.5, hgt / 2, 5, angle};
    case 6: return vertical ? Anchor{h, hgt - 0.5, 5, angle} : Anchor{0.5, hgt - h, 3, angle};
    case 7: return vertical ? Anchor{w / 2, hgt - 0.5, 5, angle} : Anchor{w / 2, hgt - h, 4, angle};
    case 8: return vertical ? Anchor{w - h, hgt - 0.5, 5, angle} : Anchor{w - 0.5, hgt - h, 5, angle};
    default: return Anchor{w / 2, hgt / 2, 4, angle};
  }
}

void LabelWrite(const std::string& label, uint8_t bits, const TextAttrib& base, double h,
                const PlacementTerminal& t, double width) {
  if (label.empty() || label[0] == '?') return;
  char first[73], second[73];
  LabelTwoLineSplit(bits & 0x10, label.c_str(), first, second, base);
  const bool twoLines = (bits & 0x10) && second[0];
  const LabelPlacement p = t.edge != 0 ? PlacementLabelAtEdge(t.edge > 0, width, t.y, bits, h, twoLines)
                                       : PlacementLabelInner(t.y > 0, t.x, t.y, bits, h, twoLines);
  TextAttrib a = base;
  a.alignment = p.alignment;
  TextRecordWrite(&a, p.x1, p.y1, p.angle, 0, first);
  if (twoLines) TextRecordWrite(&a, p.x2, p.y2, p.angle, 0, second);
}

}  // namespace

int PortDirection(uint8_t stored, const char* text) {
  if (stored != 0) return stored;
  char kind[3] = {};
  return RxTxKindOfText(0, text, kind);
}

std::vector<MarkStroke> OpticalMarkStrokes(double x, double y, double dx, double dy, bool jack,
                                           bool fibre, int direction, double jackLength, double near,
                                           double far) {
  std::vector<MarkStroke> strokes;
  const double nx = -dy, ny = dx;  // across the terminal line
  if (jack)
    for (double side : {0.5, -0.5})
      strokes.push_back({x + nx * side, y + ny * side, x + nx * side + dx * jackLength,
                         y + ny * side + dy * jackLength});
  if (fibre && (direction == 1 || direction == 2)) {
    const double tip = direction == 1 ? near : far, tail = direction == 1 ? far : near;
    for (double side : {1.0, -1.0})
      strokes.push_back({x + dx * tail + nx * side, y + dy * tail + ny * side, x + dx * tip, y + dy * tip});
  }
  return strokes;
}

void TerminalPlacementDraw(int32_t index, uint8_t designationBits, uint8_t pageNumberBits,
                           uint8_t labelBits, uint8_t secondLabelBits, NominalTextBlock block) {
  if (index < 0 || index >= kApparatusSymbols) return;
  Sort_grafik_layers_clear();
  ApparatusStore& store = Apparatus();
  TerminalPlacementRecord& placement = store.terminals.placement[index];
  if (placement.height < kPlacementMinimumHeight) placement.height = kPlacementMinimumHeight;
  const double w = placement.width, hgt = placement.height;
  const int32_t keptLayer = GetWriteLayer();
  const SymbolTextSettings& texts = SymbolTexts();
  const std::string designation = SymbolFieldText(store.record.designation);
  if (designationBits & 0x01) {
    const char prefix = SymbolPrefix(2);
    const Anchor a = PlacementTextAnchor(designationBits, w, hgt, texts.designationHeight / 2);
    TextAttrib attrib = texts.designation;
    attrib.alignment = a.alignment;
    SetWriteLayer(kTextLayer);
    TextRecordWrite(&attrib, a.x, a.y, a.angle, prefix ? 18 : 17, WithPrefix(prefix, designation).c_str());
  }
  if (SymbolSettingsGet<int32_t>(kPageNumberSwitch) != 0 && !(pageNumberBits & 0x01) &&
      store.record.referenceNumber >= 1) {
    const Anchor a = PlacementTextAnchor(pageNumberBits, w, hgt, texts.pageNumberHeight / 2);
    TextAttrib attrib = texts.pageNumber;
    attrib.alignment = a.alignment;
    PageCountsLoad();
    const int number = store.record.referenceNumber + PageList().counts[0] + PageList().counts[1];
    char text[96];
    std::snprintf(text, sizeof text, "%s%i%s", texts.pageNumberPrefix, number, texts.pageNumberSuffix);
    SetWriteLayer(kTextLayer);
    TextRecordWrite(&attrib, a.x, a.y, a.angle, 0, text);
  }
  const uint8_t labels = (secondLabelBits & 0x01) ? PlacementLabelBitsAdjust(labelBits, secondLabelBits) : labelBits;
  const TextAttrib labelAttrib = SymbolSettingsGet<TextAttrib>(kLabelAttrib);
  const TextAttrib secondAttrib = SymbolSettingsGet<TextAttrib>(kSecondAttrib);
  const LineAttrib markLine = SymbolSettingsGet<LineAttrib>(kMarkLine);
  const char terminalPrefix = SymbolPrefix(3);
  for (int i = 0; i < kApparatusTerminals; ++i) {
    const TerminalPointRecord& point = store.terminals.point[i];
    if (point.placement != index + 1) continue;
    SetWriteLayer(kTerminalLayer);
    const PlacementTerminal t = PlacementTerminalGeometry(point.x, point.y, w);
    char group[64] = {};
    std::string number = SymbolFieldText(point.number);
    if (TerminalGroupNameGet(i, 1, group) > 0 && group[0]) {
      char joined[128] = {};
      TerminalLabelJoin(joined, group, number.c_str());
      number = joined;
    }
    TextAttrib numberAttrib = texts.terminal;
    numberAttrib.alignment = 4;
    TextRecordWrite(&numberAttrib, t.textX, t.textY, 0, terminalPrefix ? 10 : 9,
                    WithPrefix(terminalPrefix, number).c_str());
    if (labels & 0x01)
      LabelWrite(SymbolFieldText(point.label), labels, labelAttrib, SymbolSettingsGet<double>(kLabelHeight) / 2, t, w);
    if (secondLabelBits & 0x01)
      LabelWrite(SymbolFieldText(point.secondLabel), secondLabelBits, secondAttrib, SymbolSettingsGet<double>(kSecondHeight) / 2, t, w);
    Line(markLine, t.x, t.y, t.stubX, t.stubY);
    const double dx = t.edge < 0 ? -1 : t.edge > 0 ? 1 : 0;
    const double dy = t.edge != 0 ? 0 : (t.y <= 0 ? -1 : 1);
    const bool jack = IsOpticalJack(CodeAt(point.connector)) != 0;
    const bool fibre = IsOpticalFiber(CodeAt(point.fibre), CodeAt(point.fibre + 4)) != 0;
    const auto strokes = OpticalMarkStrokes(t.x, t.y, dx, dy, jack, fibre,
                                            PortDirection(point.portDirection, point.number), 1, 1, 3);
    if (!strokes.empty()) SetWriteLayer(kMarkLayer);
    for (const MarkStroke& s : strokes) Line(markLine, s.x1, s.y1, s.x2, s.y2);
  }
  if (block.flags & kNominalDraw) NominalTextsDraw(block, 0, 0, w, hgt, 0);
  const LineAttrib outline = SymbolSettingsGet<LineAttrib>(kOutlineLine);
  SetWriteLayer(kOutlineLayer);
  WorkPolylineAddPoint(&outline, 0, 0);
  WorkPolylineAddPoint(nullptr, 0, hgt);
  WorkPolylineAddPoint(nullptr, w, hgt);
  WorkPolylineAddPoint(nullptr, w, 0);
  WorkPolylineAddPoint(nullptr, 0, 0);
  WorkPolylineWrite(0, 0);
  SetWriteLayer(keptLayer);
}

RecordBufferDesc* ApparatusPlacementBuild(int32_t index) {
  if (index < 0 || index >= kApparatusSymbols) return nullptr;
  DrawingDataAdress(0);
  // The placement is built whole in the paste buffer: nothing drawn before may stay in it.
  grafik_layers_clear();
  const TerminalPlacementRecord& p = Apparatus().terminals.placement[index];
  NominalTextBlock block;
  std::memcpy(&block, p.nominalText, sizeof block);
  TerminalPlacementDraw(index, p.designationBits, p.pageNumberBits, p.labelBits, p.secondLabelBits, block);
  return GetPasteDataAdress();
}

void ApparatusSymbolGraphicsStore(int32_t apparatus, int32_t index) {
  if (index < 0 || index >= kApparatusSymbols || apparatus < 0) return;
  RecordBufferDesc* paste = ApparatusPlacementBuild(index);
  const int unit = FieldUnit().unit;
  int count = 0;
  if (DataBaseGetSegmens(unit, kFieldLevel, apparatus, &count, nullptr, 0) == 0 && count < kPlacementSegments)
    DataBaseSetSegmens(unit, kFieldLevel, apparatus, kPlacementSegments);
  // The used records and the buffer's terminator, never past what lies in memory.
  const int32_t used = std::min(get_record_adress(1001) + 13, paste ? paste->memoryCapacity : 0);
  if (paste && paste->data && used > 0)
    DataBaseSegmensWrite(unit, kFieldLevel, apparatus, kPlacementSegmentBase + index, paste->data, used);
  DrawingDataAdress(1);
}

void TerminalOpticalMarksDraw(const ApparatusSymbolRecord& record, int32_t terminal, double x, double y,
                              double angle) {
  if (terminal < 0 || terminal >= 16) return;
  const float* f = record.frame;
  double dx = 1, dy = 0;
  if (std::fabs(y - f[1]) <= 1) dx = 0, dy = -1;
  else if (std::fabs(y - f[3]) <= 1) dx = 0, dy = 1;
  else if (std::fabs(x - f[0]) <= 1) dx = -1, dy = 0;
  const bool jack = IsOpticalJack(CodeAt(record.connector)) != 0;
  const bool fibre = IsOpticalFiber(CodeAt(record.fibre), CodeAt(record.fibre + 4)) != 0;
  const int direction = PortDirection(record.portDirection[terminal][0], record.terminalText[terminal].text);
  const auto strokes = OpticalMarkStrokes(x, y, dx, dy, jack, fibre, direction, 1.5, 1.5, 3.5);
  if (strokes.empty()) return;
  const LineAttrib markLine = SymbolSettingsGet<LineAttrib>(kMarkLine);
  SetWriteLayer(kMarkLayer);
  for (MarkStroke s : strokes) {
    PointRotateInPlace(s.x1, s.y1, 0, 0, angle);
    PointRotateInPlace(s.x2, s.y2, 0, 0, angle);
    Line(markLine, s.x1, s.y1, s.x2, s.y2);
  }
  SetWriteLayer(kDotLayer);
}

}  // namespace modulelib
