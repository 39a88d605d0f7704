// The rows of a terminal of a circuit page: its full designation, number and label, its
// flags and two sides, its type with the catalogue data, state and level, its style, the
// cross-reference text, an optical connector and the connection points of its rail; and
// the outline of a mounting place's area traced over the raster.
#include <cstdio>
#include <cstring>

#include "attributes/wirograph_attribute_lists.h"
#include "attributes/element_designation.h"
#include "designation.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "raster/base/module_texts.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "grafik_record.h"
#include "line_draw.h"
#include "logical/logical_page.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminals/terminal_cell_words.h"
#include "raster/wires/bus_wires.h"
#include "raster/wires/raster_point_labels.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr size_t kNoNumberText = 933;
constexpr int32_t kCrossReferenceText = 32001;
constexpr int32_t kRowCrossReference = 0x8012003;
constexpr int32_t kRowConnectionPoints = 0x4010001;
constexpr int32_t kRowStyleA = 0x2010400;
constexpr int32_t kRowStyleB = 0x1010400;
constexpr uint32_t kAreaBit = 2u;
// The line the page draws its mounting place areas with.
constexpr size_t kOutlineLine = 318;

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string Format(const char* format, int32_t value) {
  char text[64] = "";
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const PlaceRecord* PlaceOf(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return nullptr;
  return &places.records[place - 1];
}

// The names of the terminal drawing symbols 2 to 6: the shell's names of the terminal
// functions.
std::string TerminalSymbolName(int32_t symbol) {
  static const int32_t kIds[5] = {1281, 1282, 1283, 1284, 1285};
  if (symbol < 2 || symbol > 6) return "";
  return ElectricalText(kIds[symbol - 2]).substr(0, 19);
}

std::string SideValue(int32_t value, const std::string& missing) {
  return value < 1 ? "- " + missing : ElectricalText(319) + "!";
}

bool StyleOf(const uint8_t* block, uint8_t* out) {
  StyleRecord in{};
  std::memcpy(&in, block, sizeof in);
  StyleRecord made{};
  const int ok = StyleRecordMake(in.kind, in.index, in.values[0], in.values[1], in.values[2], in.size[0], in.size[1],
                                 made);
  std::memcpy(out, &made, sizeof made);
  return ok != 0;
}

// The terminal's designation: place and rail, number or label, level and double marker.
std::string Designation(int32_t column, int32_t row, int32_t place, int32_t railByte, int32_t rail, int32_t base,
                        int32_t number, const char* label, int32_t labelNumber, int32_t level, int32_t levels) {
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  const PlaceRecord* record = PlaceOf(place);
  const int32_t field = record ? (record->field == 0 ? 1 : record->field) : 1;
  char text[300] = "";
  if (field == settings.currentField) PlaceSignText(1, place, railByte, text);
  else PlaceFullSignText(1, place, railByte, text);
  AppendDevicePrefix(text);
  if (record && rail >= 0 && rail < kPlaceRails) BoundedStrCat(text, Text(record->railName[rail], 17).c_str(), 280);
  AppendTerminalStripPrefix(text);
  std::string out = text;
  if (labelNumber > 0) out += Format("%i", labelNumber);
  else if (label[0]) out += label;
  else if (number == 0) out += Text(reinterpret_cast<const char*>(&settings) + kNoNumberText, 8);
  else out += Format("%i", number + base);
  if (!label[0] && (levels > 1 || level > 0) && settings.designationOption) {
    if (settings.designationChar1 > 0) out += settings.designationChar1;
    if (settings.designationChar2 > 0) out += level < levels ? static_cast<char>(settings.designationChar2 + level) : '?';
  }
  if (out.size() > 259) out.resize(259);
  int32_t pc = 0, pr = 0;
  if (logical::LogicalCellPartner(column, row, &pc, &pr)) {
    const bool reversed = logical::IsLogicalCellReversed(column, row) != 0;
    const bool doubled = logical::IsLogicalTerminalDouble(column, row) != 0;
    out += "   (Dupla-" + ElectricalText(doubled ? (reversed ? 405 : 406) : (reversed ? 406 : 405)) + ")";
  }
  return out;
}

// The connection-point row: the count of the rail's points, and the picked terminal's
// row and side among them for the connection-point window.
void ConnectionPointRow(HWND list, ListControlDesc* record, int32_t column, int32_t row, int32_t place,
                        int32_t rail, int32_t base, int32_t number, int32_t level) {
  std::string value = " -";
  int32_t flags = kRowRuleAbove;
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) == -1) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail + 1);
    const ConnectionPointTable& table = ConnectionPoints();
    const int32_t count = table.count > kConnectionPointsBuffer ? kConnectionPointsBuffer : table.count;
    if (count > 0) {
      char text[300] = "";
      std::snprintf(text, sizeof text, "%i. %s", count, ElectricalText(468).c_str());
      value = text;
      flags = kRowConnectionPoints;
      ToolListShownState& state = ToolListState();
      state.CurrentPlaceNumber = place;
      state.CurrentRailNumber = rail;
      state.CurrentRailNumberBase = base;
      state.ToolPickedPointRow = number - 1 < 0 ? 0 : number - 1 >= count ? count - 1 : number - 1;
      state.ToolPickedSide = 0;
      state.ToolTargetSide = 0;
      int32_t c = column, r = row, pc = 0, pr = 0;
      if (logical::LogicalCellPartner(column, row, &pc, &pr) && !logical::IsLogicalTerminalDouble(column, row)) c = pc, r = pr;
      const ConnectionPointLevel& sides = table.entries[state.ToolPickedPointRow].sub[level & 3];
      for (int32_t i = 0; i < 4; ++i) {
        if (sides.values9[i] == logical::LogicalPage().page && sides.values17[i] == c && sides.values21[i] == r) {
          state.ToolPickedSide = i;
          break;
        }
      }
      const PlaceRecord* placeRecord = PlaceOf(place);
      std::memset(state.CurrentRailName, 0, sizeof state.CurrentRailName);
      if (placeRecord && rail >= 0 && rail < kPlaceRails)
        std::memcpy(state.CurrentRailName, placeRecord->railName[rail], sizeof state.CurrentRailName);
    }
    DataBaseUnitClose(kConnectionPointsUnit);
  }
  AttributeRowAdd(list, record, ElectricalText(469), value, flags);
}

}  // namespace

void FillTerminalAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  if (!list || !record || !logical::LogicalCellInside(column, row)) return;
  const int32_t symbol = logical::LogicalCellTerminalSymbol(column, row);
  if (symbol == 0) {
    AttributeRowAdd(list, record, GraphicText(353), " - " + ElectricalText(178), kRowValueBlue);
    return;
  }
  if (symbol == 1) {
    std::string value = " - " + ElectricalText(179);
    if (logical::LogicalCellWireBit4(column, row) == 16) {
      const int32_t index = logical::LogicalCellBusWireIndex(logical::LogicalWordRef(2, column, row));
      value.clear();
      if (index >= 0 && index < kBusWires) {
        const char* name = FieldRecords().busWires.name[index];
        value = Text(name, 11) + "; - " + ElectricalText(179);
      }
    }
    AttributeRowAdd(list, record, GraphicText(353), value, kRowValueBlue);
    return;
  }
  const uint32_t w1 = CellWord(kFlagPlane, column, row), w3 = CellWord(kContentPlane, column, row);
  int32_t frame = 0, railByte = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, &frame, &railByte);
  const int32_t rail = LogicalCellFieldPart(column, row) - 1;
  const PlaceRecord* placeRecord = PlaceOf(place);
  const int32_t base = placeRecord && rail >= 0 && rail < kPlaceRails ? placeRecord->railValue[rail] : 0;
  const int32_t level = static_cast<int32_t>((w1 >> kFlagLevelShift) & 7);
  ToolListState().ToolTargetLevel = level;
  ToolListState().ToolTargetStateLevel = level;
  const int32_t typeCode = logical::LogicalCellTerminalType(column, row);
  const int32_t t = typeCode - 2 >= 0 && typeCode - 2 < kTerminalTypes ? typeCode - 2 : 0;
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const int32_t levels = types.values9[t][0];
  const int32_t number = static_cast<int32_t>((w3 >> kContentNumberShift) & 0x3ff);
  char label[8] = "";
  int32_t labelNumber = 0;
  logical::LogicalCellLabelRead(column, row, label, &labelNumber);

  AttributeRowAdd(list, record, ElectricalText(450),
                  Designation(column, row, place, railByte, rail, base, number, label, labelNumber, level, levels),
                  kRowValueBlue | kRowRuleBelow);
  if (labelNumber > 0) {
    AttributeRowAdd(list, record, ElectricalText(451), Format("%i.", number), kRowRuleAbove);
    AttributeRowAdd(list, record, ElectricalText(452), Format("%i", labelNumber), kRowRuleBelow);
  } else if (label[0]) {
    AttributeRowAdd(list, record, ElectricalText(451), Format("%i.", number), kRowRuleAbove);
    AttributeRowAdd(list, record, ElectricalText(453), label, kRowValueBlue | kRowRuleBelow);
  } else if (base > 1) {
    AttributeRowAdd(list, record, ElectricalText(421), Format("%i", base + 1), kRowRuleAbove);
    AttributeRowAdd(list, record, ElectricalText(422), Format("%i", number), kRowRuleBelow);
  }
  const bool planSign = (w3 & kContentPlanSign) != 0, priority = (w3 & kContentPriority) != 0,
             fixed = (w3 & kContentFixed) != 0;
  AttributeRowAdd(list, record, ElectricalText(389) + ":",
                  planSign ? ElectricalText(324) + "!" : " -" + ElectricalText(454),
                  kRowCheck | kRowRuleAbove | (planSign ? kRowChecked : 0));
  AttributeRowAdd(list, record, ElectricalText(434) + ":", priority ? ElectricalText(435) : " -",
                  kRowCheck | (priority ? kRowChecked : 0));
  AttributeRowAdd(list, record, ElectricalText(436) + ":", fixed ? ElectricalText(455) : " -",
                  kRowCheck | kRowRuleBelow | (fixed ? kRowChecked : 0));

  // Sides: a two-cell terminal reads one side from each cell, by its double and reverse bits.
  int32_t pc = 0, pr = 0;
  const bool twoCell = logical::LogicalCellPartner(column, row, &pc, &pr) != 0;
  int32_t ac = column, ar = row, bc = column, br = row;
  std::string prefix1 = "1. ", prefix2 = "2. ";
  if (twoCell) {
    const bool doubled = logical::IsLogicalTerminalDouble(column, row) != 0;
    const bool reversed = logical::IsLogicalCellReversed(column, row) != 0;
    if (doubled == reversed) ac = pc, ar = pr;
    else bc = pc, br = pr;
    prefix1 = ElectricalText(406) + " ";
    prefix2 = ElectricalText(405) + " ";
  }
  const int32_t a = logical::LogicalTerminalR1Number(ac, ar), s = logical::LogicalTerminalS1Number(ac, ar);
  const int32_t fa = s > 0 ? logical::LogicalTerminalS1Flag(ac, ar) : 0;
  const int32_t q = logical::LogicalTerminalR2Number(bc, br), b = logical::LogicalTerminalS2Number(bc, br);
  const int32_t fb = b > 0 ? logical::LogicalTerminalS2Flag(bc, br) : 0;
  const std::string none = ElectricalText(318);
  AttributeRowAdd(list, record, prefix1 + ElectricalText(437) + ":", SideValue(a, none),
                  kRowCheck | kRowRuleAbove | (a > 0 ? kRowChecked : 0));
  AttributeRowAdd(list, record, prefix2 + ElectricalText(437) + ":", SideValue(q, none),
                  kRowCheck | (q > 0 ? kRowChecked : 0));
  AttributeRowAdd(list, record, prefix1 + ElectricalText(438) + ":",
                  s < 1 ? "- " + none : fa == 0 ? "- " + ElectricalText(456) : ElectricalText(319) + "!",
                  kRowCheck | (s > 0 ? kRowChecked : 0) | (s > 0 && fa == 0 ? kRowValueBlue : 0));
  AttributeRowAdd(list, record, prefix2 + ElectricalText(438) + ":",
                  b < 1 ? "- " + none : fb == 0 ? "- " + ElectricalText(456) : ElectricalText(319) + "!",
                  kRowCheck | kRowRuleBelow | (b > 0 ? kRowChecked : 0) | (b > 0 && fb == 0 ? kRowValueBlue : 0));

  // The type.
  AttributeRowAdd(list, record, ElectricalText(439) + ":", TerminalSymbolName(types.secondNumber[t]), kRowRuleAbove);
  ManufacturerReference reference{};
  std::memcpy(&reference, types.manufacturer[t], sizeof reference);
  char maker[260] = "";
  GetManufacturerNameText(reference, types.catalogueId1[t], maker, sizeof maker);
  const bool manufacturer = types.manufacturer[t][0] != 0;
  AttributeRowAdd(list, record, SourceLabel(manufacturer), maker, manufacturer ? kRowValueBlue : 0);
  AttributeRowAdd(list, record, ElectricalText(327),
                  types.catalogueId1[t] < 1 ? raster::CircuitTextGet(raster::kTextNoType) : Text(types.name[t], 21), 0);
  AttributeRowAdd(list, record, ElectricalText(440) + ":",
                  types.catalogueId2[t] < 1 ? raster::CircuitTextGet(raster::kTextNoName) : Text(types.article[t], 21), 0);
  AttributeRowAdd(list, record, ElectricalText(388) + ":", StateText(logical::LogicalTerminalKind(column, row)),
                  kRowRuleBelow);
  if (levels > 1 || level > 0) {
    char text[300] = "";
    std::snprintf(text, sizeof text, "%i./%i - %s", level + 1, levels, ElectricalText(1604).c_str());
    std::string value = text;
    if (levels <= level) value += " -" + ElectricalText(119) + "!";
    AttributeRowAdd(list, record, ElectricalText(1603) + ":", value,
                    kRowCheck | kRowChecked | kRowRuleAbove | kRowRuleBelow | (levels < level ? kRowValueRed : 0));
  }

  // The style.
  ToolListShownState& state = ToolListState();
  if (!twoCell) {
    AttributeRowAdd(list, record, ElectricalText(457), " -" + GraphicText(379), kRowRuleAbove | kRowRuleBelow);
  } else {
    const bool styleA = StyleOf(types.block1[t], state.ToolSymbolAttribA);
    AttributeRowAdd(list, record, ElectricalText(457), GraphicText(378) + "!", kRowRuleAbove | (styleA ? kRowStyleA : 0));
    const bool turned = logical::IsLogicalCellTurned(column, row) != 0, reversed = logical::IsLogicalCellReversed(column, row) != 0;
    AttributeRowAdd(list, record, ElectricalText(458),
                    ElectricalText(turned ? (reversed ? 459 : 460) : (reversed ? 461 : 462)), 0);
    const bool styleB = StyleOf(types.block2[t], state.ToolSymbolAttribB);
    AttributeRowAdd(list, record, ElectricalText(465), ElectricalText(styleB ? 463 : 464),
                    kRowRuleBelow | (styleB ? kRowStyleB : 0));
  }
  const bool horizontal = (w3 & (1u << 24)) != 0;
  AttributeRowAdd(list, record, ElectricalText(466), ElectricalText(horizontal ? 239 : 238), kRowRuleAbove);
  int32_t position = 414;
  if (w3 & (1u << 26)) position = horizontal ? 442 : 445;
  else if (w3 & (1u << 27)) position = horizontal ? 441 : 443;
  else if (w3 & (1u << 25)) position = 444;
  AttributeRowAdd(list, record, ElectricalText(467), ElectricalText(position), kRowRuleBelow);

  // The cross-reference text, left in the work area for the text geometry window.
  char crossReference[128] = "";
  double dx = 0, dy = 0;
  int32_t layer = 0;
  TextAttrib attrib{};
  if (raster::FindTextOfTypeAtRaster(column, row, crossReference, kCrossReferenceText, sizeof crossReference, 0, &dx, &dy,
                             &layer, &attrib, 0))
    AttributeRowAdd(list, record, ElectricalText(342) + ":", crossReference, kRowCrossReference);
  else
    AttributeRowAdd(list, record, ElectricalText(342) + ":", " -", kRowRuleAbove | kRowRuleBelow);

  if (IsJackReference(types.values12[t])) {
    std::string jack[2];
    JackReferenceTexts(types.values12[t], jack);
    AttributeRowAdd(list, record, ElectricalText(1598) + ":", "", kRowCheck | kRowChecked | kRowRuleAbove);
    AttributeRowAdd(list, record, ElectricalText(327), jack[0], 0);
    AttributeRowAdd(list, record, GraphicText(353), jack[1], kRowRuleBelow);
  }
  ConnectionPointRow(list, record, column, row, place, rail, base, number, level);
}

raster::RasterWorkPolyline* TraceMountingPlaceOutline(int32_t target, int32_t column, int32_t row, int32_t drawFlag) {
  TracedPointList& traced = TracedPoints();
  if (!logical::LogicalCellInside(column, row) || !(CellWord(kFlagPlane, column, row) & kAreaBit)) return &traced;
  int32_t frame = 0, rail = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
  auto belongs = [&](int32_t c, int32_t r) {
    if (!logical::LogicalCellInside(c, r) || !(CellWord(kFlagPlane, c, r) & kAreaBit)) return false;
    int32_t f = 0, cellRail = 0;
    return logical::LogicalCellPlaceNumber(c, r, &f, &cellRail) == place && cellRail == rail;
  };
  int32_t c = column, r = row;
  while (belongs(c - 1, r)) --c;
  while (belongs(c, r - 1)) --r;
  int32_t corners[kTracedPointsMax][2];
  int32_t count = 0;
  corners[count][0] = c;
  corners[count][1] = r;
  ++count;
  const int32_t startColumn = c, startRow = r;
  // A run: horizontal (dc = +-1) or vertical (dr = +-1) from the corner while the next
  // cell belongs; the first step of a run is taken without the test, as the walk turns
  // into the area's own border.
  int32_t dc = c == logical::kLogicalColumns - 1 ? -1 : 1, dr = 0;
  for (;;) {
    int32_t nc = c, nr = r;
    while (belongs(nc + dc, nr + dr)) nc += dc, nr += dr;
    c = nc;
    r = nr;
    bool repeated = false;
    for (int32_t i = 1; i < count; ++i)
      if (corners[i][0] == c && corners[i][1] == r) repeated = true;
    corners[count][0] = c;
    corners[count][1] = r;
    ++count;
    if ((c == startColumn && r == startRow) || count >= kTracedPointsMax - 1 || repeated) break;
    if (dr == 0) {
      dc = 0;
      dr = r == logical::kLogicalRows - 1 || belongs(c, r - 1) ? -1 : 1;
    } else {
      dr = 0;
      dc = c == logical::kLogicalColumns - 1 || belongs(c - 1, r) ? -1 : 1;
    }
  }
  LineAttrib pen{};
  if (const uint8_t* settings = ModuleGlobalsRecord().settings) std::memcpy(&pen, settings + kOutlineLine, sizeof pen);
  traced.count = 0;
  for (int32_t i = 0; i < count; ++i) GridCellToPoint(corners[i][0], corners[i][1], &traced.x[i], &traced.y[i]);
  for (int32_t i = 0; i + 1 < count; ++i) {
    double p[4] = {traced.x[i], traced.y[i], traced.x[i + 1], traced.y[i + 1]};
    if (p[2] < p[0] || (p[2] == p[0] && p[3] > p[1])) {
      std::swap(p[0], p[2]);
      std::swap(p[1], p[3]);
    }
    SetLine(&pen, 2, p);
    if (drawFlag) LineDraw(static_cast<int8_t>(target));
  }
  if (drawFlag)
    for (int32_t i = 0; i + 1 < count; ++i) DrawDesignationPoint(traced.x[i], traced.y[i], i == 0 ? 0 : 1, 0);
  traced.count = count - 1;
  double vertices[2 * kTracedPointsMax];
  for (int32_t i = 0; i < traced.count; ++i) {
    vertices[2 * i] = traced.x[i];
    vertices[2 * i + 1] = traced.y[i];
  }
  SetLine(&pen, traced.count, vertices);
  return &traced;
}
