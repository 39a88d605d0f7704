// The shipped layout and cabinet symbols, drawn record by record so that the databases
// come out the same on every run.
#include "layout_symbols.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "record_drawing.h"
#include "sample_catalogues.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/place_symbol_record.h"

using namespace modulekit;

namespace {

constexpr uint8_t kDeviceColour = 1, kCabinetColour = 7, kLineWidth = 1, kLayer = 1;
constexpr int kNameSize = 36;
// The kinds the two databases are opened as (those of their templates).
constexpr int kLayoutSymbolKind = 4, kCabinetSymbolKind = 5;

// A symbol's drawing record: extent, sizes (mm), the name place at the top middle and
// the outline rectangle, the rating as its two digits.
PlaceSymbolRecord RecordOf(double width, double height, float sizeX, float sizeY, float sizeZ, int first,
                           int second) {
  PlaceSymbolRecord r{};
  r.extent[0] = 0;
  r.extent[1] = static_cast<float>(width);
  r.extent[2] = 0;
  r.extent[3] = static_cast<float>(height);
  r.sizeX = sizeX;
  r.sizeY = sizeY;
  r.sizeZ = sizeZ;
  r.labelX = static_cast<float>(width / 2);
  r.labelY = static_cast<float>(height + 2);
  r.labelAngle = 0;
  r.labelAlignment = 1;
  const double corners[5][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
  r.outlineCount = 5;
  for (int i = 0; i < 5; ++i) {
    r.outline[i][0] = corners[i][0];
    r.outline[i][1] = corners[i][1];
  }
  r.ipRating = (first << 8) | second;
  return r;
}

// A cabinet view names its cabinet inside its frame, centred on the point given: the
// front view above the low-voltage door's window, the side view in the top compartment.
PlaceSymbolRecord NamedInside(PlaceSymbolRecord r, float x, float y) {
  r.labelX = x;
  r.labelY = y;
  r.labelAlignment = 4;
  return r;
}

struct LayoutSymbol {
  int16_t number;
  const char* name;  // UTF-8
  PlaceSymbolRecord record;
  std::vector<uint8_t> drawing;
};

RecordDrawing DeviceDrawing() { return RecordDrawing(0, 0, kDeviceColour, kDeviceColour, kLineWidth, kLayer); }

// The breaker's front: its case, the handle slot with the handle, the push buttons and
// the state window.
std::vector<uint8_t> BreakerFront() {
  RecordDrawing d = DeviceDrawing();
  d.Rectangle(0, 0, 21, 24);
  d.Rectangle(3, 14, 18, 21);
  d.Rectangle(9, 15, 12, 20);
  d.Circle(6, 8, 2);
  d.Circle(15, 8, 2);
  d.Rectangle(8.5, 3, 12.5, 5);
  d.Text(6, 4, 1.5, "I");
  d.Text(15, 4, 1.5, "O");
  return d.Finish();
}

// The disconnector's front: its case, the drive shaft and the position indicator.
std::vector<uint8_t> DisconnectorFront() {
  RecordDrawing d = DeviceDrawing();
  d.Rectangle(0, 0, 21, 16);
  d.Circle(10.5, 8, 4);
  d.Line(10.5, 4, 10.5, 12);
  d.Rectangle(15, 11, 19, 14);
  return d.Finish();
}

// The protection relay's front: its case, the display, the keys and the LEDs.
std::vector<uint8_t> RelayFront() {
  RecordDrawing d = DeviceDrawing();
  d.Rectangle(0, 0, 17.7, 17.7);
  d.Rectangle(2, 9, 12, 16);
  for (int i = 0; i < 4; ++i) d.Circle(15, 15 - 2.2 * i, 0.6);
  for (int i = 0; i < 3; ++i) d.Rectangle(2 + 3.5 * i, 3, 4.5 + 3.5 * i, 5.5);
  return d.Finish();
}

// The panel meter's front: its bezel and the display.
std::vector<uint8_t> MeterFront() {
  RecordDrawing d = DeviceDrawing();
  d.Rectangle(0, 0, 9.6, 9.6);
  d.Rectangle(1.2, 4.5, 8.4, 8.4);
  d.Circle(4.8, 2.2, 0.8);
  return d.Finish();
}

std::vector<LayoutSymbol> DeviceSymbols() {
  return {
      {kLayoutBreaker, "Megszakító 630 A előlap", RecordOf(21, 24, 210, 240, 340, 3, 0), BreakerFront()},
      {kLayoutDisconnector, "Szakaszoló 630 A előlap", RecordOf(21, 16, 210, 160, 300, 3, 0), DisconnectorFront()},
      {kLayoutRelay, "Védelmi relé előlap", RecordOf(17.7, 17.7, 177, 177, 229, 5, 4), RelayFront()},
      {kLayoutMeter, "Műszer 96x96 előlap", RecordOf(9.6, 9.6, 96, 96, 60, 5, 4), MeterFront()},
  };
}

// The cubicle's front: its frame, the low-voltage compartment door with its window, the
// switchgear door with its handle and the mimic window, and the cable compartment.
std::vector<uint8_t> CubicleFront() {
  RecordDrawing d(0, 0, kCabinetColour, kCabinetColour, kLineWidth, kLayer);
  d.Rectangle(0, 0, 75, 200);
  d.Rectangle(2, 150, 73, 198);
  d.Rectangle(8, 165, 45, 190);
  d.Rectangle(2, 60, 73, 148);
  d.Rectangle(20, 90, 55, 130);
  d.Rectangle(66, 95, 69, 115);
  d.Rectangle(2, 2, 73, 58);
  d.Circle(37.5, 30, 4);
  return d.Finish();
}

// The cubicle's left side: its frame, the compartments' walls and the roof flap.
std::vector<uint8_t> CubicleSide() {
  RecordDrawing d(0, 0, kCabinetColour, kCabinetColour, kLineWidth, kLayer);
  d.Rectangle(0, 0, 120, 200);
  d.Line(0, 150, 120, 150);
  d.Line(0, 60, 120, 60);
  d.Line(40, 60, 40, 150);
  d.Polyline({{0, 200}, {20, 210}, {100, 210}, {120, 200}});
  return d.Finish();
}

// The symbol's group link: member of the database's one group.
constexpr uint8_t kGroupLink[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kGroupCount = 64;

int SymbolWrite(int unit, int element, int segments, const std::string& name, const PlaceSymbolRecord& record,
                const std::vector<uint8_t>& drawing) {
  int r = DataBaseSetSegmens(unit, 1, element, segments) != 0;
  std::string stored = name.substr(0, kNameSize - 1);
  r |= DataBaseNameWrite(unit, 1, element, stored.c_str()) != 0;
  r |= DataBaseSegmensWrite(unit, 1, element, 1, drawing.data(), static_cast<int>(drawing.size())) != 0;
  r |= DataBaseSegmensWrite(unit, 1, element, 2, &record, sizeof record) != 0;
  r |= DataBaseSegmensWrite(unit, 1, element, 3, kGroupLink, sizeof kGroupLink) != 0;
  return r;
}

// The database's index, as the catalogue lists it: the count, one entry per symbol, the
// name of its one group and each entry's link into it.
int IndexWrite(int unit, const std::vector<SymbolIndexEntry>& index, const char* group) {
  int r = DataBaseSetSegmens(unit, 0, 1, 4) != 0;
  const int16_t count = static_cast<int16_t>(index.size());
  r |= DataBaseJellemzoWrite(unit, 0, 1, &count, 1) != 0;
  r |= DataBaseSegmensWrite(unit, 0, 1, 1, index.data(), static_cast<int>(index.size() * sizeof(SymbolIndexEntry))) != 0;
  std::vector<char> groups(static_cast<size_t>(kGroupCount) * kNameSize, 0);
  const std::string name = cp1250::FromUtf8(group);
  std::memcpy(groups.data(), name.data(), std::min<size_t>(name.size(), kNameSize - 1));
  r |= DataBaseSegmensWrite(unit, 0, 1, 3, groups.data(), static_cast<int>(groups.size())) != 0;
  std::vector<uint8_t> links;
  for (size_t i = 0; i < index.size(); ++i) links.insert(links.end(), kGroupLink, kGroupLink + 8);
  r |= DataBaseSegmensWrite(unit, 0, 1, 4, links.data(), static_cast<int>(links.size())) != 0;
  return r;
}

SymbolIndexEntry IndexEntry(int16_t number, const std::string& name) {
  SymbolIndexEntry entry{number, {}};
  std::memcpy(entry.name, name.data(), std::min<size_t>(name.size(), sizeof entry.name - 1));
  return entry;
}

#pragma pack(push, 1)
// Segment 10 of a cabinet symbol: its side views with their names and drawing records,
// and the mounting plate block.
struct [[gnu::packed]] CabinetViewData {
  char name[64];
  PlaceSymbolRecord record;
  uint8_t reserved[64];
};
struct [[gnu::packed]] CabinetSymbolData {
  char version[6];
  int32_t count;
  CabinetViewData views[12];
  uint8_t plateBlock[97];
};
#pragma pack(pop)
static_assert(sizeof(CabinetViewData) == 4338);
static_assert(offsetof(CabinetSymbolData, views) == 10);
static_assert(offsetof(CabinetSymbolData, plateBlock) == 52066);
static_assert(sizeof(CabinetSymbolData) == 52163);

int CabinetWrite(int unit) {
  const PlaceSymbolRecord front = NamedInside(RecordOf(75, 200, 750, 2000, 1200, 4, 1), 37.5, 194);
  const std::string name = cp1250::FromUtf8("KF cella 750 mm");
  int r = SymbolWrite(unit, kCabinetCubicle, 11, name, front, CubicleFront());
  r |= IndexWrite(unit, {IndexEntry(kCabinetCubicle, name)}, "Középfeszültségű cellák");
  const char material[16] = "KFC-750-2000";
  r |= DataBaseSegmensWrite(unit, 1, kCabinetCubicle, 4, material, 15) != 0;
  // A cabinet's cost record lies in its fifth segment: the cubicle's price.
  r |= CatalogueCostWrite(unit, 1, kCabinetCubicle, 5, 3450000) != 0;
  std::vector<uint8_t> data(sizeof(CabinetSymbolData), 0);
  CabinetSymbolData views{};
  std::memcpy(views.version, "V10.0", 6);
  views.count = 1;
  const std::string side = cp1250::FromUtf8("Bal oldalnézet");
  std::memcpy(views.views[0].name, side.data(), side.size());
  views.views[0].record = NamedInside(RecordOf(120, 200, 1200, 2000, 750, 4, 1), 60, 175);
  std::memcpy(data.data(), &views, sizeof views);
  r |= DataBaseSegmensWrite(unit, 1, kCabinetCubicle, 10, data.data(), static_cast<int>(data.size())) != 0;
  const std::vector<uint8_t> sideDrawing = CubicleSide();
  r |= DataBaseSegmensWrite(unit, 1, kCabinetCubicle, 11, sideDrawing.data(), static_cast<int>(sideDrawing.size())) != 0;
  return r;
}

// The current transformer's front: the body, the primary bars P1 and P2 on its top, the
// rating plate and the secondary terminal box with S1 and S2.
std::vector<uint8_t> CurrentTransformerFront() {
  RecordDrawing d = DeviceDrawing();
  d.Rectangle(0, 0, 15, 25);
  d.Rectangle(2, 25, 5, 28);
  d.Rectangle(10, 25, 13, 28);
  d.Text(3.5, 21, 2, "P1");
  d.Text(11.5, 21, 2, "P2");
  d.Rectangle(3, 12, 12, 18);
  d.Rectangle(2.5, 2, 12.5, 9);
  d.Circle(5, 4, 0.6);
  d.Circle(10, 4, 0.6);
  d.Text(5, 6, 1.5, "S1");
  d.Text(10, 6, 1.5, "S2");
  return d.Finish();
}

}  // namespace

TypeLayoutPicture CurrentTransformerLayoutPicture() {
  return {RecordOf(15, 28, 150, 280, 200, 0, 0), CurrentTransformerFront()};
}

int LayoutSymbolsWrite(int unit, const char* folder) {
  int r = 0;
  if (MsfDataBaseOpen(unit, folder, kLayoutSymbolKind, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 1) < 0)
    return 1;
  std::vector<SymbolIndexEntry> index;
  for (const LayoutSymbol& s : DeviceSymbols()) {
    r |= SymbolWrite(unit, s.number, 3, cp1250::FromUtf8(s.name), s.record, s.drawing);
    index.push_back(IndexEntry(s.number, cp1250::FromUtf8(s.name)));
  }
  r |= IndexWrite(unit, index, "Készülékek előlapjai");
  r |= DataBaseUnitClose(unit) != 0;
  if (MsfDataBaseOpen(unit, folder, kCabinetSymbolKind, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", 1) < 0)
    return 1;
  r |= CabinetWrite(unit);
  r |= DataBaseUnitClose(unit) != 0;
  return r;
}
