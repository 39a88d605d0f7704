// The circuit symbols: each one a small drawing on a 20-unit grid with its connection
// points at the top (0, 10) and bottom (0, -10) ends, written record by record in the
// drawing record layout, so that the database comes out the same on every run (no stamp
// blocks, no time). Each circuit symbol has its frame, as the symbol designer gives it:
// the drawing's extent on the 5-unit raster, the connection points and the text places
// for the four quarter turns.
#include "circuit_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "cp1250.h"
#include "record_drawing.h"
#include "frame/name_lists.h"
#include "grafik_record.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/symbol_data_record.h"

using namespace modulekit;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kLayer = 1;
constexpr uint8_t kColor = 7;
constexpr uint8_t kSingleLineLeadColor = 1;
constexpr uint8_t kWidth = 1;
constexpr int kGroupCount = 64;
constexpr int kNameSize = 36;

using Point = DrawingPoint;
// Records of one drawing, offset by the symbol's origin, in the symbols' colour.
class Drawing : public RecordDrawing {
 public:
  Drawing(double x, double y, uint8_t leadColor = kColor) : RecordDrawing(x, y, kColor, leadColor, kWidth, kLayer) {}
};

// The parts that several symbols share.
void Leads(Drawing& d, double top, double bottom) {
  d.Lead(0, 10, 0, top);
  d.Lead(0, bottom, 0, -10);
}
// The open blade of a make contact with its two leads.
void MakeBlade(Drawing& d) {
  Leads(d, 4, -4);
  d.Line(0, -4, -4, 5);
}
void BreakBlade(Drawing& d) {
  Leads(d, 4, -4);
  d.Line(0, 4, 2.5, 4);
  d.Line(0, -4, 3.5, 5);
}
void PushActuator(Drawing& d, double bladeX) {
  d.Polyline({{bladeX, 0.5}, {-7, 0.5}}, 0);
  d.Line(-7, -1.5, -7, 2.5);
}
void EarthBars(Drawing& d, double y) {
  d.Line(-5, y, 5, y);
  d.Line(-3.3, y - 1.5, 3.3, y - 1.5);
  d.Line(-1.6, y - 3, 1.6, y - 3);
}
void Meter(Drawing& d, const char* letter) {
  Leads(d, 4, -4);
  d.Circle(0, 0, 4);
  d.Text(0, 0, 3.5, letter);
}
void Coil(Drawing& d) {
  Leads(d, 3, -3);
  d.Rectangle(-5, -3, 5, 3);
}
// Bumps of a winding facing right (side 1) or left (side -1) along x, from y top down.
void Winding(Drawing& d, double x, double top, int bumps, int side) {
  for (int k = 0; k < bumps; ++k)
    d.Arc(x, top - 1.5 - 3 * k, 1.5, side > 0 ? -90 : 90, side > 0 ? 90 : 270);
}

// The connection points of a symbol where its leads end on the raster: most symbols
// have one at each end, an earth only at the top, a change-over contact two at the top.
struct Ends {
  int count;
  Point point[3];
};
constexpr Ends kLeadEnds{2, {{0, 10}, {0, -10}}};
constexpr Ends kTopEnd{1, {{0, 10}}};
constexpr Ends kChangeOverEnds{3, {{-5, 10}, {5, 10}, {0, -10}}};

struct SymbolDef {
  int16_t number;
  const char* name;
  uint32_t groups;  // bit i: symbol group i
  void (*draw)(Drawing&);
  Ends ends = kLeadEnds;
};

// The symbol groups, in their slots.
const char* const kGroups[] = {"Érintkezők"_cp, "Tekercsek"_cp, "Kapcsolókészülékek"_cp,
                               "Védelmek, biztosítók"_cp, "Transzformátorok, mérőváltók"_cp,
                               "Jelzők, mérőműszerek"_cp, "Kapcsok, földelés"_cp};

const SymbolDef kSymbols[] = {
    {kSymbolMakeContact, "Záróérintkező"_cp, 1u << 0, [](Drawing& d) { MakeBlade(d); }},
    {kSymbolBreakContact, "Nyitóérintkező"_cp, 1u << 0, [](Drawing& d) { BreakBlade(d); }},
    {kSymbolChangeOverContact, "Váltóérintkező"_cp, 1u << 0,
     [](Drawing& d) {
       d.Line(0, -10, 0, -4);
       d.Line(0, -4, 3.5, 5);
       d.Line(-5, 10, -5, 4);
       d.Line(5, 10, 5, 4);
       d.Line(5, 4, 2, 4);
     },
     kChangeOverEnds},
    {kSymbolPushButton, "Nyomógomb, záró"_cp, 1u << 0,
     [](Drawing& d) {
       MakeBlade(d);
       PushActuator(d, -2);
     }},
    {5, "Nyomógomb, nyitó"_cp, 1u << 0,
     [](Drawing& d) {
       BreakBlade(d);
       PushActuator(d, 1.7);
     }},
    {kSymbolCoil, "Relé tekercs"_cp, 1u << 1, [](Drawing& d) { Coil(d); }},
    {kSymbolDelayedCoil, "Késleltetett relé tekercs"_cp, 1u << 1,
     [](Drawing& d) {
       Coil(d);
       d.Rectangle(-9, -3, -5, 3);
       d.Line(-9, -3, -5, 3);
       d.Line(-9, 3, -5, -3);
     }},
    {kSymbolCircuitBreaker, "Megszakító"_cp, 1u << 2,
     [](Drawing& d) {
       MakeBlade(d);
       d.Line(-1.5, 2.5, 1.5, 5.5);
       d.Line(-1.5, 5.5, 1.5, 2.5);
     }},
    {kSymbolDisconnector, "Szakaszoló"_cp, 1u << 2,
     [](Drawing& d) {
       MakeBlade(d);
       d.Line(-1.5, 4, 1.5, 4);
     }},
    {kSymbolLoadSwitch, "Terheléskapcsoló"_cp, 1u << 2,
     [](Drawing& d) {
       MakeBlade(d);
       d.Circle(0, 4.8, 0.8);
     }},
    {kSymbolEarthingSwitch, "Földelőkapcsoló"_cp, 1u << 2 | 1u << 6,
     [](Drawing& d) {
       d.Lead(0, 10, 0, 4);
       d.Line(-1.5, 4, 1.5, 4);
       d.Line(0, -4, -4, 5);
       d.Line(0, -4, 0, -6);
       EarthBars(d, -6);
     },
     kTopEnd},
    {kSymbolContactorPole, "Mágneskapcsoló főérintkező"_cp, 1u << 2,
     [](Drawing& d) {
       MakeBlade(d);
       d.Arc(0, 4, 1, 180, 360);
     }},
    {kSymbolFuse, "Olvadóbiztosító"_cp, 1u << 3,
     [](Drawing& d) {
       Leads(d, 5, -5);
       d.Line(0, 5, 0, -5);
       d.Rectangle(-2, -5, 2, 5);
     }},
    {kSymbolOvercurrentRelay, "Túláramvédelmi relé"_cp, 1u << 3,
     [](Drawing& d) {
       Leads(d, 4, -4);
       d.Rectangle(-6, -4, 6, 4);
       d.Text(0, 0, 3, "I>");
     }},
    {kSymbolThermalRelease, "Hőkioldó"_cp, 1u << 3,
     [](Drawing& d) {
       d.Rectangle(-4, -3, 4, 3);
       d.Polyline({{0, 10}, {0, 1.5}, {2, 1.5}, {2, -1.5}, {0, -1.5}, {0, -10}});
     }},
    {kSymbolCurrentTransformer, "Áramváltó"_cp, 1u << 4,
     [](Drawing& d) {
       // The conductor through the ring: its leads to the connection points, then the
       // piece the ring measures.
       Leads(d, 3, -3);
       d.Line(0, 3, 0, -3);
       d.Circle(0, 0, 3);
       d.Line(3, 0, 8, 0);
       d.Text(6, 2, 1.8, "S1");
       d.Text(6, -2, 1.8, "S2");
     }},
    {kSymbolVoltageTransformer, "Feszültségváltó"_cp, 1u << 4,
     [](Drawing& d) {
       Leads(d, 5.5, -5.5);
       d.Circle(0, 2.5, 3);
       d.Circle(0, -2.5, 3);
     }},
    {kSymbolWinding, "Transzformátor tekercs"_cp, 1u << 4,
     [](Drawing& d) {
       Leads(d, 6, -6);
       Winding(d, 0, 6, 4, 1);
     }},
    {kSymbolTransformer, "Transzformátor, két tekercses"_cp, 1u << 4,
     [](Drawing& d) {
       d.Lead({{0, 10}, {-2.5, 10}, {-2.5, 6}});
       Winding(d, -2.5, 6, 4, 1);
       d.Lead({{-2.5, -6}, {-2.5, -10}, {0, -10}});
       Winding(d, 2.5, 6, 4, -1);
       d.Line(2.5, 6, 6, 6);
       d.Line(2.5, -6, 6, -6);
       d.Line(-0.4, 7, -0.4, -7);
       d.Line(0.4, 7, 0.4, -7);
     }},
    {kSymbolLamp, "Jelzőlámpa"_cp, 1u << 5,
     [](Drawing& d) {
       Leads(d, 4, -4);
       d.Circle(0, 0, 4);
       d.Line(-2.83, -2.83, 2.83, 2.83);
       d.Line(-2.83, 2.83, 2.83, -2.83);
     }},
    {kSymbolAmmeter, "Ampermérő"_cp, 1u << 5, [](Drawing& d) { Meter(d, "A"); }},
    {kSymbolVoltmeter, "Voltmérő"_cp, 1u << 5, [](Drawing& d) { Meter(d, "V"); }},
    {kSymbolResistor, "Fűtőellenállás"_cp, 1u << 5,
     [](Drawing& d) {
       Leads(d, 5, -5);
       d.Rectangle(-2, -5, 2, 5);
     }},
    {kSymbolTerminal, "Sorkapocs"_cp, 1u << 6,
     [](Drawing& d) {
       Leads(d, 1.2, -1.2);
       d.Circle(0, 0, 1.2);
     }},
    {kSymbolDisconnectTerminal, "Szakaszolható sorkapocs"_cp, 1u << 6,
     [](Drawing& d) {
       Leads(d, 4.2, -4.2);
       d.Circle(0, 3, 1.2);
       d.Circle(0, -3, 1.2);
       d.Line(0, -1.8, 1.8, 2);
     }},
    {kSymbolEarth, "Földelés"_cp, 1u << 6,
     [](Drawing& d) {
       d.Lead(0, 10, 0, 0);
       EarthBars(d, 0);
     },
     kTopEnd},
    {kSymbolProtectiveEarth, "Védőföldelés"_cp, 1u << 6,
     [](Drawing& d) {
       d.Line(0, 10, 0, 5);
       d.Line(0, 5, 0, 0);
       EarthBars(d, 0);
       d.Circle(0, -1.5, 5);
     },
     kTopEnd},
    {kSymbolFrameEarth, "Testelés"_cp, 1u << 6,
     [](Drawing& d) {
       d.Line(0, 10, 0, 0);
       d.Line(-5, 0, 5, 0);
       for (double x : {-5.0, -2.0, 1.0, 4.0}) d.Line(x, 0, x - 2, -2.5);
     },
     kTopEnd},
    {kSymbolMotor, "Motor"_cp, 1u << 2, [](Drawing& d) { Meter(d, "M"); }},
    // The two below belong to no group: the "no group" row of the selection lists them.
    {29, "Dióda"_cp, 0,
     [](Drawing& d) {
       Leads(d, 3, -2);
       d.Filled({{-3, 3}, {3, 3}, {0, -2}, {-3, 3}});
       d.Line(-3, -2, 3, -2);
     }},
    {30, "Akkumulátor"_cp, 0,
     [](Drawing& d) {
       Leads(d, 1, -1);
       d.Line(-5, 1, 5, 1);
       d.Polyline({{-2.5, -1}, {2.5, -1}}, 3);
     }},
};

const SymbolDef* Find(int number) {
  for (const SymbolDef& s : kSymbols)
    if (s.number == number) return &s;
  return nullptr;
}

int Write(int unit, int level, int element, int segment, const void* data, size_t length) {
  return DataBaseSegmensWrite(unit, level, element, segment, data, static_cast<int>(length));
}

}  // namespace

std::vector<uint8_t> CircuitSymbolDrawing(int number, double x, double y) {
  const SymbolDef* s = Find(number);
  if (s == nullptr) return {};
  Drawing d(x, y);
  s->draw(d);
  return d.Finish();
}

std::vector<uint8_t> SingleLineSymbolDrawing(int number) {
  const SymbolDef* s = Find(number);
  if (s == nullptr) return {};
  Drawing d(0, 0, kSingleLineLeadColor);
  s->draw(d);
  return d.Finish();
}

const char* CircuitSymbolName(int number) {
  const SymbolDef* s = Find(number);
  return s ? s->name : nullptr;
}

namespace {

// A point turned by v quarter turns counterclockwise, as the raster turns a symbol.
Point Turned(Point p, int v) {
  switch (v & 3) {
    case 1:
      return {-p.y, p.x};
    case 2:
      return {-p.x, -p.y};
    case 3:
      return {p.y, -p.x};
    default:
      return p;
  }
}

// A value moved out to the 5-unit raster: down for a lower edge, up for an upper one.
double Outward(double value, bool upper) {
  return 5 * (upper ? std::ceil(value / 5 - 1e-9) : std::floor(value / 5 + 1e-9));
}

// The symbol's frame record: its drawing's extent put out to the raster, as wide on
// either side of the leads' axis, and its connection points, turned for each quarter turn, with the designation beside the
// frame's left (turned: upper) side, the page reference and the type text beside the
// other, and each point's label beside its lead inside the frame.
SymbolDataRecord FrameRecord(const SymbolDef& s) {
  Drawing d(0, 0);
  s.draw(d);
  // The frame is centred on the leads' axis, so that the symbol keeps its place on its
  // wire when it is turned or mirrored.
  const double half = Outward(std::max(-d.left, d.right), true);
  const Point low{-half, Outward(d.bottom, false)};
  const Point high{half, Outward(d.top, true)};
  SymbolDataRecord r{};
  r.terminalCount = static_cast<int16_t>(s.ends.count);
  for (int v = 0; v < 4; ++v) {
    const Point a = Turned(low, v), b = Turned(high, v);
    const float x1 = static_cast<float>(std::min(a.x, b.x)), x2 = static_cast<float>(std::max(a.x, b.x));
    const float y1 = static_cast<float>(std::min(a.y, b.y)), y2 = static_cast<float>(std::max(a.y, b.y));
    r.x1[v] = x1;
    r.y1[v] = y1;
    r.x2[v] = x2;
    r.y2[v] = y2;
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    if (v % 2 == 0) {
      r.designation[v] = {x1 - 2, cy, 90, 1};
      r.reference[v] = {x2 + 1.5f, cy, 90, 7};
      r.typeText[v] = {x2 + 4, cy, 90, 7};
    } else {
      r.designation[v] = {cx, y2 + 2, 0, 1};
      r.reference[v] = {cx, y1 - 1.5f, 0, 7};
      r.typeText[v] = {cx, y1 - 4, 0, 7};
    }
    for (int k = 0; k < s.ends.count; ++k) {
      const Point p = Turned(s.ends.point[k], v);
      SymbolTerminalPlaces& t = r.terminal[k];
      t.point[v][0] = static_cast<float>(p.x);
      t.point[v][1] = static_cast<float>(p.y);
      const float px = t.point[v][0], py = t.point[v][1];
      if (v % 2 == 0)
        t.label[v] = {px + 1, py, 0, static_cast<int16_t>(py > cy ? 6 : 0)};
      else
        t.label[v] = {px, py + 0.5f, 0, static_cast<int16_t>(px < cx ? 2 : 0)};
    }
  }
  return r;
}

// Writes the symbols of the set that `kept` keeps into a new symbol database of the
// catalogue kind under the identification; a circuit symbol set also gets a frame per
// symbol on level 2, under the symbol's number and name, listed in the frames' index
// (element 2 of level 0).
int SymbolDatabaseWrite(int unit, const char* folder, const char* base, bool keepOpen, int32_t kind,
                        const char* identification, bool (*kept)(int number)) {
  const bool framed = kind == kCatalogueCircuitSymbols;
  int count = 0, last = 0;
  for (const SymbolDef& s : kSymbols) {
    if (!kept(s.number)) continue;
    ++count;
    last = std::max<int>(last, s.number);
  }
  // The symbols are elements of level 1 by their numbers.
  const int16_t elements = static_cast<int16_t>(last + 2);
  const int16_t levels[5] = {2, elements, static_cast<int16_t>(framed ? elements : 0), 0, 0};
  Catalogues().requestKind = kind;
  if (MsfDataBaseCreate(unit, folder, base, levels, identification) != 0) return 1;
  int r = DataBaseSetSegmens(unit, 0, 1, 4);
  // The index: its count, one entry per symbol, the group names and one link per entry.
  const int16_t value = static_cast<int16_t>(count);
  r |= DataBaseJellemzoWrite(unit, 0, 1, &value, 1);
  if (framed) {
    r |= DataBaseSetSegmens(unit, 0, 2, 1);
    r |= DataBaseJellemzoWrite(unit, 0, 2, &value, 1);
  }
  std::vector<SymbolIndexEntry> index;
  std::vector<uint8_t> links;
  std::vector<char> groups(static_cast<size_t>(kGroupCount) * kNameSize, 0);
  for (size_t g = 0; g < sizeof kGroups / sizeof kGroups[0]; ++g)
    std::memcpy(&groups[g * kNameSize], kGroups[g], std::strlen(kGroups[g]));
  for (const SymbolDef& s : kSymbols) {
    if (!kept(s.number)) continue;
    SymbolIndexEntry entry{s.number, {}};
    std::memcpy(entry.name, s.name, std::strlen(s.name));
    index.push_back(entry);
    uint8_t link[10] = {};
    std::memcpy(link, &s.groups, 4);
    links.insert(links.end(), link, link + 8);
    // The symbol: its name, its frame (first value; 0 without one), its drawing and its
    // group header.
    r |= DataBaseSetSegmens(unit, 1, s.number, 3);
    r |= DataBaseNameWrite(unit, 1, s.number, s.name);
    const int16_t frame = framed ? s.number : 0;
    r |= DataBaseJellemzoWrite(unit, 1, s.number, &frame, 1);
    if (framed) {
      const SymbolDataRecord record = FrameRecord(s);
      r |= DataBaseSetSegmens(unit, 2, s.number, 1);
      r |= DataBaseNameWrite(unit, 2, s.number, s.name);
      r |= Write(unit, 2, s.number, 1, &record, sizeof record);
    }
    const std::vector<uint8_t> drawing = framed ? CircuitSymbolDrawing(s.number) : SingleLineSymbolDrawing(s.number);
    r |= Write(unit, 1, s.number, 1, drawing.data(), drawing.size());
    r |= Write(unit, 1, s.number, 3, link, sizeof link);
  }
  const size_t indexBytes = index.size() * sizeof(SymbolIndexEntry);
  r |= Write(unit, 0, 1, 1, index.data(), indexBytes);
  // The frames are listed as the symbols are: one frame per symbol, under its number.
  if (framed) r |= Write(unit, 0, 2, 1, index.data(), indexBytes);
  r |= Write(unit, 0, 1, 3, groups.data(), groups.size());
  r |= Write(unit, 0, 1, 4, links.data(), links.size());
  if (!keepOpen) r |= DataBaseUnitClose(unit);
  return r != 0;
}

// Every circuit symbol, the motor drive that the sample's circuit pages place among them:
// a new project starts with the installation's set, and the shipped sample with the same.
bool EverySymbol(int) { return true; }

}  // namespace

SymbolDataRecord CircuitSymbolFrame(int number) {
  const SymbolDef* s = Find(number);
  return s ? FrameRecord(*s) : SymbolDataRecord{};
}

int CircuitSymbolDatabaseWrite(int unit, const char* folder, const char* base, bool keepOpen) {
  return SymbolDatabaseWrite(unit, folder, base, keepOpen, kCatalogueCircuitSymbols, kCircuitSymbolIdentification,
                             EverySymbol);
}

bool SingleLineSymbolInSet(int number) {
  switch (number) {
    case kSymbolCircuitBreaker:
    case kSymbolDisconnector:
    case kSymbolLoadSwitch:
    case kSymbolEarthingSwitch:
    case kSymbolFuse:
    case kSymbolOvercurrentRelay:
    case kSymbolCurrentTransformer:
    case kSymbolVoltageTransformer:
    case kSymbolTransformer:
    case kSymbolAmmeter:
    case kSymbolVoltmeter:
    case kSymbolEarth:
      return true;
    default:
      return false;
  }
}

int SingleLineSymbolDatabaseWrite(int unit, const char* folder, const char* base, bool keepOpen) {
  return SymbolDatabaseWrite(unit, folder, base, keepOpen, kCatalogueSingleLineSymbols,
                             kSingleLineSymbolIdentification, SingleLineSymbolInSet);
}
