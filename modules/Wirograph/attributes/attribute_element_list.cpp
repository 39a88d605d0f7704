// The main list of the element tool window: the rows of the shown element by its kind
// and graphic type (a plain drawing record, a wire of a wire type, the circuit's texts,
// the logical elements of the raster), the drawing record's layer and attribute rows
// after them; and the second lists of the logical elements, the traced points and the
// raster position.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_rows.h"
#include "attributes/wirograph_attribute_lists.h"
#include "attributes/element_designation.h"
#include "attributes/element_tool_open.h"
#include "attributes/raster_elements.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "raster/base/module_texts.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "logical/logical_page.h"
#include "optical_data.h"
#include "plans/symbol_data.h"
#include "logical/potential.h"
#include "logical/potential_sign.h"
#include "potnumbering/potential_signs.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/symbol_data_record.h"
#include "symbols/symbol_graphics.h"
#include "terminals/terminal_cell_words.h"
#include "raster/wires/bus_wires.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlainGraphic = 10000;
constexpr int32_t kRowSymbolSample = 0x400;
constexpr int32_t kRowTextWindow = 0x40;
constexpr uint32_t kContentBoxFrame = 0x400000u;
constexpr int32_t kRowDeviceSymbols = 0x40010001;
constexpr int32_t kRowBoxTerminals = 0x20010000;
constexpr int32_t kRowPlaceRails = static_cast<int32_t>(0x80010000u);
constexpr int32_t kRowPotentialName = 0xc12002;
constexpr int32_t kRowPotentialText = 0xc10000;
constexpr int32_t kQualifiedSymbols = 2048;
constexpr int32_t kPolylinePoints = 256;

bool Between(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string Format(const char* format, int32_t value) {
  char text[64] = "";
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const DrawingSettings* Display() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

std::string UnitText() {
  const DrawingSettings* display = Display();
  return display ? Text(display->UnitText, sizeof display->UnitText) : "";
}

std::string LayerName(int32_t layer) {
  const DrawingSettings* display = Display();
  if (!display || layer < 1 || layer > LAYER_COUNT) return "";
  return Text(display->Layers.Names[layer - 1], LAYER_NAME_SIZE);
}

std::string BusWireName(int32_t index) {
  if (index < 0 || index >= kBusWires) return "";
  return Text(FieldRecords().busWires.name[index], 11);
}

std::string BusWireText(int32_t index) {
  if (index < 0 || index >= kBusWires) return "";
  return Text(FieldRecords().busWires.text[index], 33);
}

// The work area's polyline.
struct WorkLine {
  LineAttrib attrib{};
  int32_t count = 0;
  double points[2 * kPolylinePoints] = {};
};

WorkLine WorkPolyline() {
  WorkLine line;
  GetLine(&line.attrib, &line.count, line.points);
  if (line.count < 0) line.count = 0;
  if (line.count > kPolylinePoints) line.count = kPolylinePoints;
  return line;
}

void PositionRow(HWND list, ListControlDesc* record, const WorkLine& line, int32_t vertex, int32_t flags) {
  if (line.count < 1) return;
  AddRasterPositionRow(list, record, line.points[2 * vertex], line.points[2 * vertex + 1], flags);
}

void PlainElement(HWND list, ListControlDesc* record) {
  AttributeRowAdd(list, record, GraphicText(353), ElectricalText(337), kRowValueBlue | kRowRuleBelow);
}

void WireOfType(HWND list, ListControlDesc* record, int32_t type) {
  const WireTypeList& types = FieldRecords().wireTypes;
  if (type < 0 || type >= kWireTypesMaximum) return;
  const WireTypeEntry& entry = types.entry[type];
  WorkLine line = WorkPolyline();
  std::memcpy(&line.attrib, entry.lineAttribute, sizeof line.attrib);
  SetLine(&line.attrib, line.count, line.points);
  AttributeRowAdd(list, record, ElectricalText(370), Text(entry.name, sizeof entry.name), kRowValueBlue);
  AttributeRowAdd(list, record, ElectricalText(371) + ":", Text(entry.crossText, 9), kRowRuleBelow);
  PositionRow(list, record, line, 0, kRowRuleAbove);
  PositionRow(list, record, line, line.count - 1, kRowRuleBelow);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&entry);
  SymbolAttrib symbol{};
  double position[2] = {}, angle[1] = {};
  GetSymbol(&symbol, position, angle);
  std::memcpy(&symbol, bytes + 57, sizeof symbol);
  SetSymbol(&symbol, position, angle);
  AttributeRowAdd(list, record, ElectricalText(372), "", kRowButton | kRowSymbolSample | kRowRuleAbove);
  TextAttrib text{};
  int32_t count = 0;
  double textPosition[2] = {};
  char characters[256] = "";
  GetText(&text, &count, textPosition, characters);
  std::memcpy(&text, bytes + 93, sizeof text);
  SetText(&text, count, textPosition, characters);
  AttributeRowAdd(list, record, ElectricalText(373), "", kRowButton | kRowTextWindow);
  const uint8_t state = bytes[44];
  AttributeRowAdd(list, record, ElectricalText(374) + ":",
                  state == 1 ? ElectricalText(375) : state == 0 ? ElectricalText(376) + "!" : ElectricalText(371),
                  kRowValueBlue | kRowRuleBelow);
}

// A connection wire: its ends and every bend on a terminal.
void ConnectionWire(HWND list, ListControlDesc* record) {
  WorkLine line = WorkPolyline();
  int32_t kept = 0;
  for (int32_t i = 0; i < line.count; ++i) {
    if (kept > 0 && std::hypot(line.points[2 * i] - line.points[2 * kept - 2],
                               line.points[2 * i + 1] - line.points[2 * kept - 1]) < 1e-4)
      continue;
    line.points[2 * kept] = line.points[2 * i];
    line.points[2 * kept + 1] = line.points[2 * i + 1];
    ++kept;
  }
  line.count = kept;
  SetLine(&line.attrib, line.count, line.points);
  PositionRow(list, record, line, 0, 0);
  for (int32_t i = 1; i + 1 < line.count; ++i) {
    int32_t c = 0, r = 0;
    PointToGridCell(line.points[2 * i], line.points[2 * i + 1], &c, &r);
    double x = 0, y = 0;
    GridCellToPoint(c, r, &x, &y);
    if (std::hypot(line.points[2 * i] - x, line.points[2 * i + 1] - y) < 0.5 && logical::IsLogicalCellTerminal(c, r))
      PositionRow(list, record, line, i, 0);
  }
  PositionRow(list, record, line, line.count - 1, kRowRuleBelow);
}

void DrawingTextRow(HWND list, ListControlDesc* record, int32_t graphicType) {
  std::string value;
  switch (graphicType) {
    case 10001: value = ElectricalText(308); break;
    case 32001: value = ElectricalText(377); break;
    case 20001:
    case 20002: value = ElectricalText(366) + ElectricalText(364); break;
    case 20003: value = ElectricalText(366) + ElectricalText(365); break;
    case 20004: value = ElectricalText(378); break;
    case 10010: value = ElectricalText(379); break;
    default: break;
  }
  AttributeRowAdd(list, record, GraphicText(353), value, kRowValueBlue | kRowRuleBelow);
}

void PlaceArea(HWND list, ListControlDesc* record, int32_t kind, int32_t column, int32_t row) {
  int32_t frame = 0, rail = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return;
  char sign[160] = "";
  PlaceFullSignText(1, place, rail, sign);
  ToolListShownState& state = ToolListState();
  state.ToolPlaceIndex = place - 1;
  state.CurrentPlaceNumber = place;
  state.CurrentRailNumber = rail;
  PlaceOrderIndexBuild();
  const PlaceRecord& p = Places().records[place - 1];
  AttributeRowAdd(list, record, ElectricalText(380), sign, kRowValueBlue);
  AttributeRowAdd(list, record, ElectricalText(381) + ":", Text(p.name, sizeof p.name), kRowRuleBelow);
  const bool planned = p.planned != 0;
  AttributeRowAdd(list, record, std::string(raster::CircuitTextGet(raster::kTextPlanned)) + ":",
                  raster::CircuitTextGet(planned ? raster::kTextPlanned : raster::kTextDisplayed),
                  kRowCheck | kRowRuleAbove | (planned ? kRowChecked : 0));
  const int32_t below = kind == kToolFieldName ? kRowRuleBelow : 0;
  if (p.kind == 2 || p.kind == 4) {
    AttributeRowAdd(list, record, std::string(raster::CircuitTextGet(raster::kTextPanelled)) + ":",
                    raster::CircuitTextGet(p.kind == 2 ? raster::kTextPanelled : raster::kTextSmallPanel),
                    kRowPlaceRails | kRowCheck | kRowChecked | below);
  } else {
    std::string rails;
    for (int32_t k = 0; k < kPlaceRails; ++k) {
      const std::string name = Text(p.railName[k], 17);
      if (name.empty()) continue;
      char prefix[8] = "";
      AppendDevicePrefix(prefix);
      if (!rails.empty()) rails += ", ";
      rails += prefix + name;
    }
    AttributeRowAdd(list, record, ElectricalText(312), rails, kRowPlaceRails | below);
  }
  if (kind != kToolFieldName) return;
  const bool turned = ((static_cast<uint32_t>(logical::LogicalWord(1, column, row)) >> 18) & 3) != 0;
  AttributeRowAdd(list, record, GraphicText(256) + ":", turned ? " + " + GraphicText(378) : " -",
                  kRowCheck | kRowRuleAbove | (turned ? kRowChecked : 0));
}

std::string ExtentText(int32_t cells) {
  char text[128] = "";
  std::snprintf(text, sizeof text, " %.2f [%s]  %i [%s]", cells * 5.0, UnitText().c_str(), cells,
                GraphicText(261).c_str());
  return text;
}

void SymbolOrigin(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  int32_t c0 = 0, r0 = 0, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &c0, &r0, &box, &element, &part, 0) != 0 || part != 0) return;
  if (static_cast<uint32_t>(logical::LogicalWord(3, c0, r0)) & kContentBoxFrame) {
    ToolShown().kind = static_cast<uint8_t>(kToolBoxPart);
    int32_t c1 = 0, bottom = 0, c2 = 0, top = 0;
    if (raster::RasterSymbolExtent(element, part, c0, r0, &c1, &bottom, &c2, &top) != 0) return;
    AttributeRowAdd(list, record, "X " + GraphicText(414) + ":", ExtentText(c2 - c1), kRowValueBlue);
    AttributeRowAdd(list, record, "Y " + GraphicText(414) + ":", ExtentText(bottom - top), kRowValueBlue);
    return;
  }
  const int32_t unit = UnitNumber_From_SymbolNumber(4, element, 0);
  const int32_t number = SymbolNumber_From_SymbolNumber(element);
  AttributeRowAdd(list, record, SourceLabel(false),
                  element > kQualifiedSymbols ? static_cast<const char*>("Minősített szimbólum adatbázis"_cp)
                                              : static_cast<const char*>("<Létesítmény>"_cp),
                  kRowValueBlue);
  char name[37] = "";
  DataBaseNameRead(unit, 1, number, name, 36);
  AttributeRowAdd(list, record, ElectricalText(375) + ":", name, kRowValueBlue);
  AttributeRowAdd(list, record, GraphicText(389), Format(" %i", number), kRowRuleBelow);
  int16_t values[1] = {};
  const int32_t frame = DataBaseJellemzoRead(unit, 1, number, values, 1) >= 0 && values[0] > 0 ? values[0] : 0;
  SymbolDataRecord layout{};
  SymbolDataDefaults(layout);
  SymbolDataRecordRead(unit, frame, layout);
  char frameName[37] = "";
  if (frame > 0) DataBaseNameRead(unit, 2, frame, frameName, 36);
  AttributeRowAdd(list, record, ElectricalText(383), frameName, kRowValueBlue | kRowRuleAbove);
  AttributeRowAdd(list, record, ElectricalText(384), Format(" %i", frame), 0);
  AttributeRowAdd(list, record, ElectricalText(385), Format(" %i", layout.terminalCount), 0);
}

bool NameGiven(const char* name) { return name[0] && name[0] != '?'; }

// The device of a symbol part: its designation and place, catalogue data, parameters,
// state and display flags, and the rows that open its symbol and terminal windows.
void DevicePart(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  int32_t c0 = 0, r0 = 0, box = 0, device = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &c0, &r0, &box, &device, &part, 0) != 0 || part == 0 || device < 1 ||
      part > kApparatusSymbols || ApparatusRecordRead(FieldUnit().unit, device, 1, 1) < 0) {
    AttributeRowAdd(list, record, ElectricalText(158) + ":", ElectricalText(386), kRowValueRed);
    return;
  }
  const ApparatusStore& store = Apparatus();
  const ApparatusRecord& apparatus = store.record;
  const bool boxPart = box != 0;
  char text[300] = "";
  const PlaceStore& places = Places();
  const PlaceRecord* place = apparatus.place >= 1 && apparatus.place <= static_cast<int32_t>(places.records.size())
                                 ? &places.records[apparatus.place - 1]
                                 : nullptr;
  const int32_t placeField = place ? (place->field == 0 ? 1 : place->field) : 1;
  if (placeField == CurrentProjectSettings().currentField) PlaceSignText(1, apparatus.place, apparatus.rail, text);
  else PlaceFullSignText(1, apparatus.place, apparatus.rail, text);
  const std::string placeText = text;

  char nominal[sizeof apparatus.nominal + 1] = "";
  std::memcpy(nominal, apparatus.nominal, sizeof apparatus.nominal);
  char p1[64] = "", p2[64] = "", p3[64] = "";
  if (nominal[0]) TabTextSplit3(nominal, p1, p2, p3);
  std::string l1 = ElectricalText(329) + " 1:", l2 = ElectricalText(329) + " 2:", l3 = ElectricalText(329) + " 3:";
  char n1[22] = "", n2[22] = "", n3[22] = "";
  const char* names = reinterpret_cast<const char*>(&apparatus) + offsetof(ApparatusRecord, nominalFieldName);
  std::memcpy(n1, names, 21);
  std::memcpy(n2, names + 21, 21);
  std::memcpy(n3, names + 42, 21);
  if (NameGiven(n1)) {
    l1 = std::string(n1) + " =";
    if (NameGiven(n2)) {
      l2 = std::string(n2) + " =";
      if (NameGiven(n3)) l3 = std::string(n3) + " =";
      else if (!NameGiven(p3)) l3.clear();
    } else if (!NameGiven(p2)) {
      l2.clear();
      l3.clear();
    }
  }

  char prefix[32] = "";
  AppendDevicePrefix(prefix);
  AttributeRowAdd(list, record, ElectricalText(326), prefix + Text(apparatus.designation, sizeof apparatus.designation),
                  kRowValueRed);
  AttributeRowAdd(list, record, ElectricalText(387) + ":", placeText, kRowRuleBelow);
  ManufacturerReference reference{};
  std::memcpy(&reference, &apparatus.manufacturer, sizeof reference);
  char maker[260] = "";
  GetManufacturerNameText(reference, apparatus.typeNumber, maker, sizeof maker);
  const bool manufacturer = reinterpret_cast<const uint8_t*>(&apparatus.manufacturer)[0] != 0;
  AttributeRowAdd(list, record, SourceLabel(manufacturer), maker,
                  manufacturer ? kRowValueBlue | kRowRuleAbove : kRowRuleAbove);
  AttributeRowAdd(list, record, ElectricalText(327), Text(apparatus.typeText, sizeof apparatus.typeText), 0);
  AttributeRowAdd(list, record, l1, p1, l2.empty() && l3.empty() ? kRowRuleBelow : 0);
  if (!l2.empty()) AttributeRowAdd(list, record, l2, p2, l3.empty() ? kRowRuleBelow : 0);
  if (!l3.empty()) AttributeRowAdd(list, record, l3, p3, kRowRuleBelow);
  AttributeRowAdd(list, record, ElectricalText(328), Text(apparatus.comment, sizeof apparatus.comment), kRowRuleAbove);
  AttributeRowAdd(list, record, ElectricalText(388) + ":", StateText(apparatus.state), kRowRuleBelow);

  const TerminalPlacementRecord& boxEntry = store.terminals.placement[part - 1];
  const ApparatusSymbolRecord& symbolEntry = store.symbols.symbol[part - 1];
  const bool x = boxPart ? (boxEntry.designationBits & 1) != 0 : symbolEntry.designationMark != 0;
  const bool y = boxPart ? (boxEntry.pageNumberBits & 1) == 0 : symbolEntry.pageNumberMark == 0;
  AttributeRowAdd(list, record, ElectricalText(389) + ":", x ? " + " + ElectricalText(324) : " -",
                  kRowCheck | kRowRuleAbove | (x ? kRowChecked : 0));
  AttributeRowAdd(list, record, ElectricalText(390) + ":", y ? " + " + ElectricalText(324) : " -",
                  kRowCheck | (y ? kRowChecked : 0));
  AttributeRowAdd(list, record, ElectricalText(391) + ":", apparatus.cablable ? " + " + GraphicText(378) : " -",
                  kRowCheck | (apparatus.cablable ? kRowChecked : 0));
  AttributeRowAdd(list, record, ElectricalText(392) + ":", apparatus.terminalDevice ? " + " + GraphicText(378) : " -",
                  kRowCheck | kRowRuleBelow | (apparatus.terminalDevice ? kRowChecked : 0));

  const int32_t symbols = apparatus.symbolCount < 0 ? 0 : apparatus.symbolCount > kApparatusSymbols ? kApparatusSymbols
                                                                                                     : apparatus.symbolCount;
  const int32_t terminals = apparatus.terminalCount < 0 ? 0
                            : apparatus.terminalCount > kApparatusTerminals ? kApparatusTerminals
                                                                            : apparatus.terminalCount;
  ToolListShownState& state = ToolListState();
  std::memset(state.ToolOpticalFlags, 0, sizeof state.ToolOpticalFlags);
  for (int32_t s = 0; s < symbols; ++s) {
    if (IsFibreReference(store.symbols.symbol[s].fibre)) state.ToolOpticalFlags[0] = s + 1;
    if (IsJackReference(store.symbols.symbol[s].connector)) state.ToolOpticalFlags[1] = s + 1;
  }
  for (int32_t i = 0; i < terminals; ++i) {
    if (IsFibreReference(store.terminals.point[i].fibre)) state.ToolOpticalFlags[2] = 1;
    if (IsJackReference(store.terminals.point[i].connector)) state.ToolOpticalFlags[3] = 1;
  }
  const int32_t* optical = state.ToolOpticalFlags;
  if (optical[0] || optical[1] || optical[2] || optical[3])
    AttributeRowAdd(list, record, ElectricalText(optical[0] || optical[2] ? 1597 : 1598) + ":", "",
                    kRowCheck | kRowChecked | kRowRuleAbove | kRowRuleBelow);

  state.ToolShownSymbolEntry = -1;
  state.ToolShownPartCode = -1;
  state.ToolShownTerminalRow = -1;
  char count[300] = "";
  if (symbols > 0) {
    if (!boxPart) state.ToolShownSymbolEntry = part;
    int32_t n = symbols, placed = 0;
    if (apparatus.typeNumber <= 0) {
      n = 0;
      for (int32_t s = 0; s < symbols; ++s)
        if (store.symbols.symbol[s].symbolNumber > 0) n = s + 1;
    }
    for (int32_t s = 0; s < symbols; ++s)
      if (store.symbols.symbol[s].placed > 0) ++placed;
    std::snprintf(count, sizeof count, "%i. %s=%i.", n, ElectricalText(393).c_str(), placed);
    AttributeRowAdd(list, record, ElectricalText(367), count, n > 0 ? kRowDeviceSymbols : kRowRuleAbove);
  }
  if (terminals > 0) {
    if (boxPart) {
      state.ToolShownTerminalRow = raster::BoxTerminalIndexAtCursor(c0, r0, part);
      state.ToolShownPartCode = part;
    }
    int32_t n = terminals, onParts = 0;
    if (apparatus.typeNumber <= 0) {
      n = 0;
      for (int32_t i = 0; i < terminals; ++i)
        if (store.terminals.point[i].placement > 0) n = i + 1;
    }
    for (int32_t i = 0; i < terminals; ++i)
      if (store.terminals.point[i].placement > 0) ++onParts;
    std::snprintf(count, sizeof count, "%i. %s=%i.", n, ElectricalText(393).c_str(), onParts);
    AttributeRowAdd(list, record, ElectricalText(368), count, n > 0 ? kRowBoxTerminals : 0);
  }
}

std::string TargetText(int32_t column, int32_t row) {
  int32_t page = 0, targetColumn = 0, targetRow = 0;
  if (!RasterCellPageTarget(column, row, &page, &targetColumn, &targetRow)) return " -";
  char text[64] = "";
  PageGridRefFormat(page, targetColumn, targetRow, text);
  return text;
}

void WireRun(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
  const int32_t wire = raster::RasterWireRunExtent(column, row, &c1, &c2, &r1, &r2);
  TracedPointList& traced = TracedPoints();
  traced.count = 2;
  GridCellToPoint(c1, r1, &traced.x[0], &traced.y[0]);
  GridCellToPoint(c2, r2, &traced.x[1], &traced.y[1]);
  AttributeRowAdd(list, record, ElectricalText(380), BusWireName(wire), kRowValueBlue);
  AttributeRowAdd(list, record, ElectricalText(381) + ":", BusWireText(wire), kRowRuleBelow);
  AttributeRowAdd(list, record, ElectricalText(394), TargetText(c1, row), kRowRuleAbove);
  AttributeRowAdd(list, record, ElectricalText(395), TargetText(c2, row), 0);
}

// A connection line: the traced points turned round, so that the list starts at the
// end the trace reached.
void ConnectionLine(HWND list, ListControlDesc* record) {
  TracedPointList& traced = TracedPoints();
  const int32_t count = traced.count < 0 ? 0 : traced.count > kTracedPointsMax ? kTracedPointsMax : traced.count;
  double points[2 * kTracedPointsMax];
  for (int32_t i = 0; i < count; ++i) {
    points[2 * i] = traced.x[i];
    points[2 * i + 1] = traced.y[i];
  }
  const LineAttrib attrib = WorkPolyline().attrib;
  SetLine(&attrib, count, points);
  for (int32_t i = 0; i < count; ++i) {
    traced.x[i] = points[2 * (count - 1 - i)];
    traced.y[i] = points[2 * (count - 1 - i) + 1];
  }
  const TracedCableMark mark = TracedMark();
  AttributeRowAdd(list, record, GraphicText(353),
                  ElectricalText(mark.kind == 2 ? 396 : mark.kind == 1 ? 397 : 398), kRowValueBlue | kRowRuleBelow);
  if (count < 1) return;
  AddRasterPositionRow(list, record, traced.x[0], traced.y[0], kRowRuleAbove);
  if (mark.kind == 1 || mark.kind == 2) AddCableCoreSummaryRow(list, record, mark.column, mark.row, mark.kind == 2);
  AddRasterPositionRow(list, record, traced.x[count - 1], traced.y[count - 1], 0);
}

void Potential(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  const int32_t id = potnumbering::PotentialIdAtCell(column, row);
  logical::PotentialDisplayRecord display{};
  if (id > 0) {
    const ApplDllVezMu* host = ModuleHost();
    logical::PotencialDisplayById(id, &display, host ? host->MainWindowHandle : nullptr, column, row, 1);
  } else {
    std::memcpy(&display, "???", 4);
  }
  char name[260] = "";
  logical::PotentialSignText(display, name, sizeof name);
  AttributeRowAdd(list, record, ElectricalText(380), name, kRowPotentialName);
  const int32_t kind = display.mainGroup;
  AttributeRowAdd(list, record, ModuleString(1117), ModuleString(kind >= 1 && kind <= 3 ? 1099 + kind : 1103),
                  kRowRuleAbove);
  AttributeRowAdd(list, record, ModuleString(1116), Text(display.equalName, sizeof display.equalName),
                  kRowPotentialText);
}

// The layer and the graphic base's attribute rows of a drawing record.
void DrawingTail(HWND list, ListControlDesc* record, int32_t kind) {
  if (kind >= 100) return;
  AttributeRowAdd(list, record, GraphicText(340), LayerName(get_record_layer()), kRowRuleAbove);
  switch (kind) {
    case 2: case 3: case 21:
      SetLineAtribbListItems(list, record, WorkPolyline().attrib);
      break;
    case 5: {
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char text[260] = "";
      GetText(&attrib, &count, position, text);
      if (count >= 0 && count < static_cast<int32_t>(sizeof text)) text[count] = 0;
      SetTextAtribbListItems(list, record, attrib, text);
      break;
    }
    case 6: case 7: case 22: {
      BrushAttrib attrib{};
      GetBrush(&attrib);
      SetFillAtribbListItems(list, record, attrib);
      break;
    }
    case 1: case 4: {
      SymbolAttrib attrib{};
      double position[2] = {}, angle[1] = {};
      GetSymbol(&attrib, position, angle);
      SetSymbolAtribbListItems(list, record, attrib);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void FillElementAttributeList(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  AttributeListClear(list, record);
  // The sub-windows open on what this element names, never on the one shown before.
  ToolListShownState& state = ToolListState();
  state.CurrentPlaceNumber = 0;
  state.CurrentRailNumber = 0;
  state.ToolPickedPointRow = -1;
  state.ToolPickedSide = 0;
  state.ToolTargetStateLevel = 0;
  const ToolShownElement& shown = ToolShown();
  const int32_t kind = shown.kind, graphicType = shown.graphicType;
  int32_t column = 0, row = 0;
  RasterPositionUnpack(shown.position, &column, &row);
  if (graphicType == kPlainGraphic) PlainElement(list, record);
  else if (kind == 2 && Between(graphicType, 800000, 800127)) WireOfType(list, record, graphicType - 800000);
  else if (Between(graphicType, 28000, 28064)) {
    const WorkLine line = WorkPolyline();
    PositionRow(list, record, line, 0, 0);
    PositionRow(list, record, line, line.count - 1, kRowRuleBelow);
  } else if (Between(graphicType, 30000, 30064)) ConnectionWire(list, record);
  else if (kind == 5) DrawingTextRow(list, record, graphicType);
  else {
    switch (kind) {
      case kToolFieldName:
      case kToolPlaceArea: PlaceArea(list, record, kind, column, row); return;
      case kToolPageConnector: FillPageConnectorAttributeList(list, record, column, row); break;
      case kToolCableCoreMark: FillCableCoreAttributeList(list, record, column, row); break;
      case kToolFieldCableMark: FillCableAttributeList(list, record, column, row); break;
      case kToolTerminal: FillTerminalAttributeList(list, record, column, row); break;
      case kToolSymbolOrigin: SymbolOrigin(list, record, column, row); break;
      case kToolSymbolPart: DevicePart(list, record, column, row); return;
      case kToolWireRun: WireRun(list, record, column, row); break;
      case kToolPotentialName: {
        const int32_t wire = logical::LogicalCellBusWireIndex(logical::LogicalWordRef(2, column, row));
        AttributeRowAdd(list, record, ElectricalText(380), BusWireName(wire), kRowValueBlue);
        AttributeRowAdd(list, record, ElectricalText(381) + ":", BusWireText(wire), 0);
        break;
      }
      case kToolConnectionLine: ConnectionLine(list, record); break;
      case kToolPotential: Potential(list, record, column, row); break;
      default: break;
    }
  }
  DrawingTail(list, record, kind);
}

void FillTracedPointRows(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  AttributeListClear(list, record);
  const TracedPointList& traced = TracedPoints();
  const int32_t count = traced.count < 0 ? 0 : traced.count > kTracedPointsMax ? kTracedPointsMax : traced.count;
  for (int32_t i = 0; i < count; ++i) {
    std::string texts[5];
    char text[64] = "";
    std::snprintf(text, sizeof text, "%i.", i + 1);
    texts[0] = text;
    std::snprintf(text, sizeof text, "%.2f", traced.x[i]);
    texts[1] = text;
    std::snprintf(text, sizeof text, "%.2f", traced.y[i]);
    texts[2] = text;
    int32_t c = 0, r = 0;
    PointToGridCell(traced.x[i], traced.y[i], &c, &r);
    char columnText[16] = "", rowText[16] = "";
    RasterPositionText(c, r, sizeof columnText, columnText, rowText);
    texts[3] = columnText;
    texts[4] = rowText;
    AttributeRowAddColumns(list, record, texts, 5, 0);
  }
}

void TextGeometryListFill(HWND list, ListControlDesc* record, const double* offset) {
  if (!list || !record) return;
  AttributeListClear(list, record);
  TextAttrib attrib{};
  int32_t count = 0;
  double position[2] = {};
  GetText(&attrib, &count, position, nullptr);
  const std::string unit = UnitText();
  auto row = [&](const std::string& label, double value, int32_t flags) {
    char text[64] = "";
    std::snprintf(text, sizeof text, " %.2f [%s]", value, unit.c_str());
    AttributeRowAdd(list, record, label, text, flags);
  };
  row(GraphicText(390) + " X:", position[0], 0);
  row(GraphicText(390) + " Y:", position[1], ATTRIB_ROW_LINE_BOTTOM);
  if (!offset) return;
  constexpr int32_t kOffsetLabel = 14097;
  const std::string label = ModuleString(kOffsetLabel);
  row(label + " X:", offset[0], 0);
  row(label + " Y:", offset[1], ATTRIB_ROW_LINE_BOTTOM);
}

void FillRasterPositionList(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  AttributeListClear(list, record);
  int32_t column = 0, row = 0;
  RasterPositionUnpack(ToolShown().position, &column, &row);
  char columnText[16] = "", rowText[16] = "";
  RasterPositionText(column, row, sizeof columnText, columnText, rowText);
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const std::string unit = UnitText();
  char value[64] = "";
  std::snprintf(value, sizeof value, " %.2f [%s]", x, unit.c_str());
  const std::string first[3] = {GraphicText(390) + " X:", value, columnText};
  AttributeRowAddColumns(list, record, first, 3, 0);
  std::snprintf(value, sizeof value, " %.2f [%s]", y, unit.c_str());
  const std::string second[3] = {GraphicText(390) + " Y:", value, rowText};
  AttributeRowAddColumns(list, record, second, 3, 0);
}
