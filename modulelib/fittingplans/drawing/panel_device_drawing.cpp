// The panel devices of a terminal strip page drawn after the strip's own passes: each
// device's header with its designation and descriptions, its circuit symbols with their
// labels and cross-references, its terminal records in pairs, the cable cores wired to
// the cable rows reserved for them and every other connection as connection texts; a
// device split over pages gets its continuation marks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "block_cables.h"
#include "change_marks.h"
#include "../model/potencial_list.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "panel_devices.h"
#include "../model/plan_nature_fitting.h"
#include "plans/error_log.h"
#include "plans/page_titles.h"
#include "line_draw.h"
#include "plate_cutout.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "shape_draw.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "fittingplans/strip_pages.h"
#include "../model/symbol_frames.h"
#include "symbols/symbol_place.h"
#include "terminal_texts.h"
#include "text_draw.h"
#include "volmarkmain.h"
#include "../model/wire_list.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kTerminalPrefixByte = 10;
constexpr int kReferenceOptionsByte = 12;
constexpr int kWithinPlaceText = 1660;
constexpr int kDashLine = 2548;
constexpr int kReferenceSwitch = 4368;
constexpr int kReferenceText = 4424;
constexpr int kFirstStripText = 4797;
constexpr int kSecondStripText = 4805;
constexpr int kStripWireMark = 4813;
constexpr int32_t kGostOption = 0x10000;
constexpr int32_t kDesignationType = 2200000;
constexpr int32_t kNoRowMessage = 414;
constexpr int32_t kLabelLimit = 9;
constexpr int32_t kOffsetOfPosition = 32000;

bool Running() { return WorkerKeepRunning(); }
bool Shown() { return ProgressOption(kOptionShowPages) != 0; }

bool Gost() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kGostOption) != 0;
}

// The cross-reference row is drawn under the strip only without the GOST option.
bool ReferenceRow() { return !Gost() && FittingSettingWord(kReferenceSwitch) != 0; }

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string DeviceName() {
  const ApparatusRecord& r = Apparatus().record;
  return Field(r.designation, sizeof r.designation);
}

std::string PrefixedDeviceName() {
  const uint8_t prefix = FittingSettingByte(kFitDevicePrefixByte);
  return (prefix > ' ' ? std::string(1, static_cast<char>(prefix)) : std::string()) + DeviceName();
}

int32_t SymbolRecords() { return std::clamp<int32_t>(Apparatus().record.symbolCount, 0, kApparatusSymbols); }
int32_t TerminalRecords() { return std::clamp<int32_t>(Apparatus().record.terminalCount, 0, kApparatusTerminals); }
int32_t PointCount(int32_t j) { return std::clamp<int32_t>(Apparatus().symbols.symbol[j].terminalTextCount, 0, 16); }

void Line(const LineAttrib& a, double x0, double y0, double x1, double y1) { ListPageLineWrite(a, x0, y0, x1, y1); }

void Polyline(const LineAttrib& a, const double (*points)[2], int n) {
  WorkPolylineAddPoint(&a, points[0][0], points[0][1]);
  for (int i = 1; i < n; ++i) WorkPolylineAddPoint(nullptr, points[i][0], points[i][1]);
  WorkPolylineWrite(0, 0);
  if (Shown()) LineDraw(3);
}

void Text(TextAttrib a, double x, double y, double angle, const std::string& text, int32_t limit = 0) {
  if (text.empty()) return;
  TextRecordWrite(&a, x, y, angle, limit, text.c_str());
  if (Shown()) TextDraw(3);
}

// The labels along the body's edges: the within-place attribute centred, at angle 0.
TextAttrib EdgeLabelAttrib() {
  TextAttrib a = FittingSettingText(kWithinPlaceText);
  a.alignment = 4;
  a.angle = 0;
  return a;
}

// A cross-reference "page/column": the field's page base added, the column on the grid
// of the settings.
std::string ReferenceText(int32_t page, int32_t column) {
  const int32_t field = FieldUnit().currentField;
  const int32_t base = field >= 1 && field <= kFieldSlots ? ProjectFieldStates().word[field - 1] : 0;
  const int32_t shown = (FittingSettingByte(kReferenceOptionsByte) & 0x2) ? column / 10 + 1
                                                                          : static_cast<int32_t>(column / 5.0 + 1);
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", base + page, shown);
  return text;
}

void ReferenceDash(double x, double y) { Line(FittingSettingLine(kDashLine), x, y, x + 5, y); }

void Reference(double x, double y, const std::string& text) {
  TextAttrib a = FittingSettingText(kReferenceText);
  a.alignment = 4;
  Text(a, x, y, 0, text);
}

struct Page {
  double x0, y0, y4;
  int32_t H;
  double rowY[4];
};
Page PageOf() {
  const StripState& s = Strip();
  return {s.x0, s.y0, s.y4, s.H, {s.y[0], s.y[1], s.y[2], s.y[3]}};
}

// The base of a point side's connection texts: below the body side 0 nearer to it, above
// the body side 0 nearer to it too.
double SideBase(bool upper, int32_t side) {
  const Page p = PageOf();
  if (upper) return p.y0 + (p.H + 16) * 5.0 + (side == 1 ? 40 : 0);
  return p.y0 + (side == 0 ? 45 : 5);
}

// What one point of a device is: a symbol point (record, point) or a terminal record
// (record -1, point = its index), with its entry, side and column.
struct PanelPoint {
  int32_t record, point;
  AparatPointEntry* entry;
  bool upper;
  double x, halfWidth;
  std::string label;
};

void PointSideText(const PanelPoint& p, int32_t side, double base) {
  const ConnectionDescriptor d = AparatPointDescriptor(*p.entry, side);
  if (d.kind == 255) return;
  PotencialListClearTo();
  ConnectionTextPlace at;
  at.x = p.x;
  at.base = base;
  at.first = FittingSettingDouble(kFirstStripText);
  at.second = FittingSettingDouble(kSecondStripText);
  at.mark = FittingSettingDouble(kStripWireMark);
  at.wireListKind = 2;
  at.deviceByte = Apparatus().record.state;
  at.device = Apparatus().number;
  at.terminalRecord = p.record < 0 ? p.point : -1;
  at.errorLine = "-" + DeviceName() + ":" + p.label;
  at.otherPlaceShift = 2.5 - 0.16;
  at.junctionMark = false;
  at.pageWireAtBase = true;
  const double x = p.x;
  at.markChanged = [&]() {
    MarkChangedDevicePointAlt(p.record, p.point, side, x - 5, base, 10, 40);
    return Running();
  };
  WriteConnectionTexts(d, at);
}

// A text connection on the side whose row a cable core of the point took moves to the
// other side, its compare flags with it; a core or nothing stays where it is.
void MoveSideText(const PanelPoint& p, int32_t row) {
  const int32_t side = row == 0 || row == 3 ? 0 : 1;
  if (p.entry->connection[side] < 2) return;
  AparatPointSideMove(*p.entry, side);
  FindDevicePointItem(p.record, p.point, side);
}

// The cores of the point's sides to their cable rows; false when a side found no row
// (the point's record then leaves its other points).
bool PointCoreWires(StripCableRowTable& boxes, const PanelPoint& p) {
  for (int32_t side = 0; side < 2; ++side) {
    PanelCore k{};
    if (!PanelCoreOf(*p.entry, side, k)) continue;
    const CableRowKey key{k.number, k.dataField, k.cableField, k.place, k.rail, k.letter};
    int32_t zone = 0, row = 0;
    if (CableRowFind(boxes, p.upper, key, side == 1 && PanelSidesOnOneCable(*p.entry), false, zone, row)) {
      MarkChangedDevicePoint(p.record, p.point, side, p.x - 5, PageOf().rowY[zone] - 5.0 * row - 2.5, 10);
      if (!Running()) return false;
      if (Gost())
        CoreLabelDraw(row, zone, side, p.x, p.halfWidth, k.dataField, k.cableField, k.number, k.core);
      else
        DrawCableCore(row, zone, side, k.core, p.x, p.halfWidth);
      MoveSideText(p, zone);
      continue;
    }
    ErrorListAddMessage(kNoRowMessage, -1, -1, -1);
    const int32_t shown = FittingCableNumberBase(k.cableField) + k.number - 1;
    char line[160], text[64];
    const std::string core = CoreLabelText();
    std::snprintf(line, sizeof line, "%s= -%s:%s %s: %i/%i", DeviceLabelText().c_str(), DeviceName().c_str(),
                  p.label.c_str(), core.c_str(), shown, k.core);
    HibaNaplo(0, line);
    std::snprintf(text, sizeof text, "%s: %i/%i", core.c_str(), shown, k.core);
    SetWriteLayer(3);
    Text(FittingSettingText(kWithinPlaceText), p.x, SideBase(p.upper, side) + FittingSettingDouble(kFirstStripText),
         90, text);
    return false;
  }
  return true;
}

PanelPoint SymbolPoint(double origin, int32_t j, int32_t p) {
  const PanelDeviceLayout& l = PanelLayout();
  const ApparatusSymbolRecord& r = Apparatus().symbols.symbol[j];
  return {j,
          p,
          &AparatGroups().entries[j * kAparatGroupEntries + p],
          l.pointSide[j][p] > 7.8,
          origin + l.pointCentre[j][p],
          (l.pointRight[j][p] - l.pointLeft[j][p]) / 2,
          JoinedLabel(j, 0, r.terminalText[p].text)};
}

PanelPoint TerminalPoint(double origin, int32_t t) {
  const PanelDeviceLayout& l = PanelLayout();
  return {-1, t, &AparatPoints().entries[t], l.terminalSide[t] == 1, origin + l.terminalX[t], 5,
          JoinedLabel(t, 1, Apparatus().terminals.point[t].number)};
}

bool SymbolShown(int32_t j) { return Apparatus().symbols.symbol[j].symbolNumber > 0; }
bool TerminalInUse(int32_t t) { return Apparatus().terminals.point[t].placement != -1; }

}  // namespace

void DrawPanelDeviceHeader(double x, int32_t a, const PlaceAparatEntry& entry, int32_t device) {
  const Page p = PageOf();
  MarkNewDeviceFrame(x, p.y0, 5.0 * a, (2.0 * p.H + 15) * 5);
  if (!Running()) return;
  const LineAttrib body = DeviceBodyLineAttrib();
  for (const double y : {p.y4 + 10, p.y4 + 75, p.y4 + 35}) Line(body, x, y, x + 5.0 * a, y);
  for (int32_t k = 0; k < 6; ++k)
    if (k < 3 || a > k) Line(body, x + 5.0 * k, p.y4 + 35, x + 5.0 * k, p.y4 + 75);
  const double y = p.y4 + 36;
  SetWriteLayer(3);
  SetWriteGrafikType(kDesignationType + device);
  Text(FittingSettingText(kFitDesignationText), x + 2.5, y, 90, PrefixedDeviceName());
  SetWriteGrafikType(0);
  const TextAttrib description = FittingSettingText(kFitHeaderText);
  Text(description, x + 7.5, y, 90, Field(entry.typeText, sizeof entry.typeText));
  char text[64] = {};
  std::memcpy(text, entry.nominalText, std::min(sizeof entry.nominalText, sizeof text - 1));
  char part[3][21] = {};
  TabTextSplit3(text, part[0], part[1], part[2]);
  Text(description, x + 12.5, y, 90, part[0]);
  if (a >= 4 && part[1][0] != '?') Text(description, x + 17.5, y, 90, part[1]);
  if (a >= 5 && part[2][0] != '?') Text(description, x + 22.5, y, 90, part[2]);
}

void DrawPanelDeviceSymbols(double x, int32_t first, int32_t end) {
  const Page p = PageOf();
  const ApparatusStore& a = Apparatus();
  const PanelDeviceLayout& l = PanelLayout();
  const bool shown = Shown(), swapped = PanelDeviceSwapped();
  int32_t lastGroup = -1;
  for (int32_t c = std::max(first, 0); c < std::min(end, SymbolRecords()); ++c) {
    const ApparatusSymbolRecord& r = a.symbols.symbol[c];
    if (!SymbolShown(c)) continue;
    MarkChangedSymbolGroup(lastGroup, end, c, x, p.y0, 5.0 * std::max(PointCount(c), 1), (2.0 * p.H + 15) * 5);
    if (!Running()) return;
    const double ox = x + l.symbolOffset[c];
    DrawingDataAdress(0);
    Sort_grafik_layers_clear();
    const bool loaded = SymbolIntoPasteBuffer(r.symbolNumber);
    if (loaded && swapped) PasteBlockkTranszformacio(0, 0, 0, 2);
    DrawingDataAdress(1);
    if (loaded) PastePlaceAtPoint(3, ox, p.y4 + 22.5, shown ? 1 : 0, 1.0);
    if (ReferenceRow()) {
      if (c != SymbolRecords() - 1) Line(DeviceBodyLineAttrib(), x + l.symbolEnd[c], p.y0 - 5, x + l.symbolEnd[c], p.y0 - 15);
      if (r.placed < 1) ReferenceDash(ox - 2.5, p.y0 - 5);
      else Reference(ox, p.y0 - 5, ReferenceText(r.page, r.column));
    }
    for (int32_t k = 0; k < PointCount(c); ++k) {
      if (l.pointSide[c][k] == kPanelNoPoint) continue;
      const ApparatusTerminalText& t = r.terminalText[k];
      TextAttrib label = SymbolLabelAttrib();
      label.alignment = std::clamp<int16_t>(t.alignment, 0, 8);
      SetWriteLayer(3);
      Text(label, ox + t.textX, p.y4 + 22.5 + t.textY, t.textAngle, JoinedLabel(c, 0, t.text), kLabelLimit);
    }
  }
}

void DrawPanelDeviceTerminals(double x, int32_t a, int32_t first, int32_t end) {
  const Page p = PageOf();
  const ApparatusStore& ap = Apparatus();
  PanelTerminalSidesSet(first, end);
  const PanelDeviceLayout& l = PanelLayout();
  const LineAttrib body = DeviceBodyLineAttrib();
  const double cell = (p.H + 1) * 5.0;
  SetWriteLayer(3);
  for (int32_t t = std::max(first, 0), i = 0; t < std::min(end, TerminalRecords()) && Running(); ++t, ++i) {
    const int32_t k = i / 2;
    const bool firstOfPair = i % 2 == 0;
    const double xk = x + 10.0 * k + 5;
    const TerminalPointRecord& record = ap.terminals.point[t];
    if (ReferenceRow()) {
      const double by = firstOfPair ? p.y0 - 5 : p.y0 - 15, dy = firstOfPair ? -5 : 5;
      const double bracket[4][2] = {{xk - 5, by}, {xk - 5, by + dy}, {xk + 5, by + dy}, {xk + 5, by}};
      Polyline(body, bracket, 4);
      const double ry = firstOfPair ? p.y0 - 2.5 : p.y0 - 7.5;
      const int32_t reference = record.placement;
      if (reference <= 0 || reference > kApparatusSymbols) {
        ReferenceDash(xk - 2.5, ry);
      } else {
        const TerminalPlacementRecord& position = ap.terminals.placement[reference - 1];
        int32_t column = position.column;
        if (record.x != -1) column += static_cast<int32_t>((record.x == kOffsetOfPosition ? position.width : record.x) / 5);
        Reference(xk, ry, ReferenceText(position.page, column));
      }
    }
    Text(EdgeLabelAttrib(), xk + 0.5, l.terminalSide[t] == 1 ? p.y4 + 77.5 : p.y4 + 7.5, 0,
         JoinedLabel(t, 1, record.number), kLabelLimit);
    const double after = x + 10.0 * (k + 1);
    if (firstOfPair) {
      if (a > 0 && k == 0) Line(body, x, p.y4 + 75, x, p.y4 + 75 + cell);
      Line(body, after, p.y4 + 75, after, p.y4 + 75 + cell);
    } else {
      if (a > 0 && k == 0) Line(body, x, p.y4 + 10, x, p.y4 + 10 - cell);
      Line(body, after, p.y4 + 10, after, p.y4 + 10 - cell);
    }
  }
}

void DrawSymbolPointCoreWires(StripCableRowTable& boxes, double x, int32_t first, int32_t end) {
  SetWriteLayer(3);
  for (int32_t j = std::max(first, 0); j < std::min(end, SymbolRecords()) && Running(); ++j) {
    if (!SymbolShown(j)) continue;
    for (int32_t k = 0; k < PointCount(j); ++k) {
      if (PanelLayout().pointSide[j][k] == kPanelNoPoint) continue;
      if (!PointCoreWires(boxes, SymbolPoint(x, j, k))) break;
    }
  }
}

void DrawTerminalCoreWires(StripCableRowTable& boxes, double x, int32_t first, int32_t end) {
  PanelTerminalSidesSet(first, end);
  SetWriteLayer(3);
  for (int32_t t = std::max(first, 0); t < std::min(end, TerminalRecords()) && Running(); ++t)
    if (TerminalInUse(t)) PointCoreWires(boxes, TerminalPoint(x, t));
}

void DrawSymbolPointConnections(double x, int32_t first, int32_t end) {
  const Page p = PageOf();
  const LineAttrib body = DeviceBodyLineAttrib();
  const double cell = (p.H + 1) * 5.0;
  int32_t lastGroup = -1;
  for (int32_t j = std::max(first, 0); j < std::min(end, SymbolRecords()); ++j) {
    if (!SymbolShown(j)) continue;
    MarkChangedSymbolGroup(lastGroup, end, j, 0, 0, 0, 0);
    if (!Running()) return;
    const bool walled = SymbolRecords() > 1 || PointCount(j) > 2;
    for (int32_t k = 0; k < PointCount(j) && Running(); ++k) {
      if (PanelLayout().pointSide[j][k] == kPanelNoPoint) continue;
      const PanelPoint point = SymbolPoint(x, j, k);
      SetWriteLayer(3);
      Text(EdgeLabelAttrib(), point.x, point.upper ? p.y4 + 77.5 : p.y4 + 7.5, 0, point.label, kLabelLimit);
      PotencialListSetFrom(DeviceName().c_str(), point.label.c_str());
      WireListOriginSet(DeviceName().c_str(), point.label.c_str());
      if (walled)
        for (const double wx : {point.x - 5, point.x + 5}) {
          if (point.upper) Line(body, wx, p.y4 + 75, wx, p.y4 + 75 + cell);
          else Line(body, wx, p.y4 + 10, wx, p.y4 + 10 - cell);
        }
      PointSideText(point, 0, SideBase(point.upper, 0));
      PointSideText(point, 1, SideBase(point.upper, 1));
    }
  }
}

void DrawTerminalConnections(double x, int32_t first, int32_t end) {
  const Page p = PageOf();
  PanelTerminalSidesSet(first, end);
  int32_t lastGroup = -1;
  for (int32_t t = std::max(first, 0); t < std::min(end, TerminalRecords()); ++t) {
    const PanelPoint point = TerminalPoint(x, t);
    MarkChangedTerminalGroup(lastGroup, end, t, point.x - 5, point.upper ? p.y0 + (p.H + 15) * 5.0 : p.y0 + 5, 10, 85);
    if (!Running()) return;
    if (!TerminalInUse(t)) continue;
    PotencialListSetFrom(DeviceName().c_str(), point.label.c_str());
    WireListOriginSet(DeviceName().c_str(), point.label.c_str());
    PointSideText(point, 0, SideBase(point.upper, 0));
    PointSideText(point, 1, SideBase(point.upper, 1));
  }
}

void DrawContinuationArrow(double origin, int32_t angle, int32_t edge, double offset) {
  const Page p = PageOf();
  const double d = angle == 180 ? 4 : -4, e = angle == 180 ? 12 : -12;
  const double ax = origin + offset, ay = edge == 0 ? p.y0 + 2.5 : p.y0 + (2.0 * p.H + 17) * 5 - 2.5;
  const double shape[8][2] = {{0, 0}, {d, 1.6}, {d, 0.5}, {e, 1.6}, {e, -1.6}, {d, -0.5}, {d, -1.6}, {0, 0}};
  double points[16];
  for (int i = 0; i < 8; ++i) {
    points[2 * i] = ax + shape[i][0];
    points[2 * i + 1] = ay + shape[i][1];
  }
  const LineAttrib line = FittingSettingLine(kFitOutlineLine);
  const BrushAttrib fill{0, FittingSettingWord(kFitArrowFill), 0, 0};
  SetWriteLayer(3);
  SetLine(&line, 8, points);
  SetBrush(&fill);
  record_write(REC_FILLED_POLYLINE);
  if (Shown()) FillLineDraw(3);
}

void DrawSplitRightBorder(double origin, double used) {
  const StripState& s = Strip();
  if (!s.window.splitContinuing || used >= 5.0 * std::max(1, std::min(s.columns, s.columnLimit))) return;
  Line(DeviceBodyLineAttrib(), origin + used, s.y4 + 10, origin + used, s.y4 + 75);
}

void DrawPanelDevices(StripCableRowTable& boxes) {
  const StripState& s = Strip();
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, std::min(kPlaceAparatsMaximum, kPanelWidthEntries));
  SetWriteLayer(3);
  SetWriteGrafikType(0);
  for (int32_t i = 1; i < count && Running(); ++i) {
    if (!StripPageHoldsDevice(s.panelX[i])) continue;
    const PlaceAparatEntry& entry = table.entries[i];
    SelectDevice(entry.deviceNumber);
    if (!Running()) return;
    const double origin = s.x5 + s.panelX[i] - s.window.offset;
    if (s.window.splitActive && i == s.window.splitDevice) {
      PanelSplitPageRange(0);
      AppendAutoTitleName(PrefixedDeviceName().c_str());
      const PanelSplitRange& r = PanelSplit();
      const double u = r.usedWidth;
      DrawPanelDeviceHeader(origin, static_cast<int32_t>(std::trunc(u / 5)), entry, entry.deviceNumber);
      DrawSplitRightBorder(origin, u);
      if (r.endSymbol < SymbolRecords() || r.endTerminal < TerminalRecords())
        for (const int32_t edge : {0, 1}) DrawContinuationArrow(origin, 0, edge, u);
      if (r.firstSymbol > 0 || r.firstTerminal > 0)
        for (const int32_t edge : {0, 1}) DrawContinuationArrow(origin, 180, edge, 0);
      if (r.firstSymbol < r.endSymbol) {
        DrawPanelDeviceSymbols(origin, r.firstSymbol, r.endSymbol);
        DrawSymbolPointCoreWires(boxes, origin, r.firstSymbol, r.endSymbol);
        DrawSymbolPointConnections(origin, r.firstSymbol, r.endSymbol);
      }
      if (r.firstTerminal < r.endTerminal) {
        const double at = origin + r.symbolWidth;
        DrawPanelDeviceTerminals(at, static_cast<int32_t>(r.symbolWidth / 5), r.firstTerminal, r.endTerminal);
        DrawTerminalCoreWires(boxes, at, r.firstTerminal, r.endTerminal);
        DrawTerminalConnections(at, r.firstTerminal, r.endTerminal);
      }
      continue;
    }
    int32_t columns = 0;
    if (!PanelDeviceLoad(entry.deviceNumber, columns)) continue;
    AppendAutoTitleName(PrefixedDeviceName().c_str());
    // A device with nothing to show on the strip gets no header either.
    if (SymbolRecords() > 0 || TerminalRecords() > 0)
      DrawPanelDeviceHeader(origin, s.panelWidth[i], entry, entry.deviceNumber);
    if (SymbolRecords() > 0) {
      DrawPanelDeviceSymbols(origin, 0, SymbolRecords());
      DrawSymbolPointCoreWires(boxes, origin, 0, SymbolRecords());
      DrawSymbolPointConnections(origin, 0, SymbolRecords());
    }
    if (TerminalRecords() > 0) {
      const double at = origin + 5.0 * columns;
      DrawPanelDeviceTerminals(at, columns, 0, TerminalRecords());
      DrawTerminalCoreWires(boxes, at, 0, TerminalRecords());
      DrawTerminalConnections(at, 0, TerminalRecords());
    }
  }
  SetWriteGrafikType(0);
}

}  // namespace fittingplans
