// The measuring of a strip's panel devices: each device's symbol records laid out along
// the rail (a simple layout when every record has one or two points on opposite sides,
// else points on a 10-unit grid by their x), its terminal records in pairs after them,
// and a device wider than a page given the width of the pages it needs.
#include "panel_devices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "circuitshell/connection_names.h"
#include "../model/core_connections.h"
#include "fittingplans/fitting_symbols.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "fittingplans/junction_lists.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_unit.h"
#include "fittingplans/strip_pages.h"
#include "../model/symbol_frames.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

// The lead of the name reports: 721 of the module library's texts is taken.
constexpr int32_t kLongPointNames = 907, kTwicePointNames = 908, kNameReportLead = 7721;

bool Running() { return WorkerKeepRunning(); }

int32_t EvenUp(int32_t n) { return n % 2 ? n + 1 : n; }

int32_t SymbolRecords() { return std::clamp<int32_t>(Apparatus().record.symbolCount, 0, kApparatusSymbols); }
int32_t TerminalRecords() { return std::clamp<int32_t>(Apparatus().record.terminalCount, 0, kApparatusTerminals); }
int32_t PointCount(int32_t j) { return std::clamp<int32_t>(Apparatus().symbols.symbol[j].terminalTextCount, 0, 16); }

std::string& LeadText() {
  static std::string lead;
  return lead;
}

void ReportLine(int32_t, const char* line) { HibaNaplo(0, line); }

// A finding of the device: its message, the lead line with the device's name, then the
// check once more writing a line per offending name.
void DeviceReport(int32_t message, int32_t (*check)(int32_t mode), const char* name) {
  ErrorListAddMessage(message, -1, -1, -1);
  HibaNaplo(0, (LeadText() + " -" + name).c_str());
  check(0);
}

int32_t LongNames(int32_t mode) { return circuitshell::CheckPrefixedNameLengths(mode, mode ? nullptr : ReportLine); }
int32_t TwiceNames(int32_t mode) { return PointNameDuplicatesCheck(mode, mode ? nullptr : ReportLine, 0); }

}  // namespace

PanelDeviceLayout& PanelLayout() {
  static PanelDeviceLayout layout;
  return layout;
}

int32_t TerminalPairsWidth(int32_t k) { return 5 * std::max(3, EvenUp(k + 1)); }

int32_t PanelDeviceColumns(int32_t symbolColumns) {
  return std::max(3, symbolColumns + EvenUp(TerminalRecords()));
}

int32_t LayoutSymbolPoints() {
  PanelDeviceLayout& l = PanelLayout();
  std::memset(&l, 0, sizeof l);
  for (auto& sides : l.pointSide) std::fill(std::begin(sides), std::end(sides), kPanelNoPoint);
  const ApparatusStore& a = Apparatus();
  const int32_t records = SymbolRecords();
  int32_t lower[kApparatusSymbols] = {}, upper[kApparatusSymbols] = {};
  bool simple = true;
  for (int32_t j = 0; j < records; ++j) {
    const ApparatusSymbolRecord& r = a.symbols.symbol[j];
    const double mid = (r.frame[1] + r.frame[3]) / 2;
    const int32_t n = PointCount(j);
    for (int32_t p = 0; p < n; ++p) {
      const bool below = r.terminalText[p].pointY < mid;
      l.pointSide[j][p] = below ? kPanelLowerSide : kPanelUpperSide;
      ++(below ? lower[j] : upper[j]);
    }
    if (n < 1 || n > 2 || (n == 2 && lower[j] != 1)) simple = false;
  }
  double start = 0;
  for (int32_t j = 0; j < records; ++j) {
    const ApparatusSymbolRecord& r = a.symbols.symbol[j];
    const double x1 = r.frame[0], x2 = r.frame[2];
    double e = std::fabs(x2 - x1);
    double w = 0;
    if (simple) {
      w = std::max(10.0, e);
      if (w < 15 && records == 1) w = 15;
      for (int32_t p = 0; p < PointCount(j); ++p) {
        l.pointLeft[j][p] = start;
        l.pointRight[j][p] = start + w;
        l.pointCentre[j][p] = start + w / 2;
      }
    } else {
      if (PointCount(j) == 0 && std::max(x1, x2) == 0) e += 5;
      w = std::max({10.0 * lower[j], 10.0 * upper[j], e});
      int32_t lowerNext = 0, upperNext = 0;
      for (int32_t m = -25; m <= 15; m += 5)
        for (int32_t p = 0; p < PointCount(j); ++p) {
          if (std::fabs(r.terminalText[p].pointX - m) > 0.1) continue;
          int32_t& next = l.pointSide[j][p] <= 7.8 ? lowerNext : upperNext;
          l.pointCentre[j][p] = start + 5 + 10.0 * next++;
          l.pointLeft[j][p] = start;
          l.pointRight[j][p] = start + 10;
        }
    }
    l.symbolStart[j] = start;
    l.symbolWidth[j] = w;
    l.symbolEnd[j] = start + w;
    l.symbolOffset[j] = start - std::min(x1, x2);
    start += w;
  }
  const int32_t columns = records == 0 ? 0 : static_cast<int32_t>(std::trunc(std::max(15.0, start))) / 5;
  // The point label table of the device tells its symbol part's columns too.
  PointLabels().sectionWidth = static_cast<int16_t>(columns);
  return columns;
}

void SplitPanelDeviceWidth(int32_t* width, int32_t columnsPerPage) {
  if (columnsPerPage >= *width) return;
  const PanelDeviceLayout& l = PanelLayout();
  const double page = 5.0 * std::max(1, columnsPerPage);
  const int32_t records = SymbolRecords(), terminals = TerminalRecords();
  int32_t j = 0, t = 0;
  double shift = 0, total = 0;
  while (true) {
    double symbolsEnd = 0;
    const int32_t firstRecord = j, firstTerminal = t;
    while (j < records && l.symbolStart[j] - shift + l.symbolWidth[j] <= page) symbolsEnd = l.symbolEnd[j++] - shift;
    double used = symbolsEnd;
    if (j == records) {
      int32_t taken = 0;
      while (t + taken < terminals && TerminalPairsWidth(taken) + used <= page) ++taken;
      if (taken > 0) used += TerminalPairsWidth(taken - 1);
      t += taken;
    }
    shift += symbolsEnd;
    const bool more = j < records || t < terminals;
    // A record wider than a page takes a page of its own.
    if (more && j == firstRecord && t == firstTerminal) {
      if (j < records) shift = l.symbolEnd[j++];
      else ++t;
    }
    total += more ? page : used;
    if (!more || !WorkerKeepRunning()) break;
  }
  *width = static_cast<int32_t>(total / 5);
}

void MeasurePanelDevices(const int32_t* railColumns, int32_t* widths) {
  if (LeadText().empty()) {
    char lead[260] = {};
    LoadStringA(ModuleResourceInstance(), kNameReportLead, lead, sizeof lead);
    LeadText() = lead;
  }
  std::fill(widths, widths + kPanelWidthEntries, 0);
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, std::min(kPlaceAparatsMaximum, kPanelWidthEntries));
  for (int32_t i = 1; i < count; ++i) {
    const PlaceAparatEntry& entry = table.entries[i];
    if (entry.railPosition < 0) continue;
    if (ApparatusRecordRead(FieldUnit().unit, entry.deviceNumber, 1, 1) < 0) continue;
    const ApparatusStore& a = Apparatus();
    const std::string name(a.record.designation, strnlen(a.record.designation, sizeof a.record.designation));
    if (a.record.groupType[0] > 0 && LongNames(1)) DeviceReport(kLongPointNames, LongNames, name.c_str());
    if (TwiceNames(1)) DeviceReport(kTwicePointNames, TwiceNames, name.c_str());
    FitDeviceSymbolFrames(1);
    NumberSymbolPoints();
    int32_t width = PanelDeviceColumns(LayoutSymbolPoints());
    // A device on no rail stands on no strip's page: it is never split.
    if (entry.railNumber >= 1 && entry.railNumber <= kPanelRails)
      SplitPanelDeviceWidth(&width, std::max(1, railColumns[entry.railNumber - 1]));
    widths[i] = width;
    if (!WorkerKeepRunning()) return;
  }
}

bool PanelDeviceSwapped() { return (Apparatus().record.oppositeSide & 1) != 0; }

void PanelTerminalSidesSet(int32_t first, int32_t end) {
  PanelDeviceLayout& l = PanelLayout();
  const double s0 = PanelDeviceSwapped() ? 1 : 0;
  for (int32_t t = std::max(first, 0), k = 0; t < std::min(end, kApparatusTerminals); ++t, ++k) {
    l.terminalSide[t] = k % 2 == 0 ? 1 - s0 : s0;
    l.terminalX[t] = 10.0 * (k / 2) + 5;
  }
}

PanelSplitRange& PanelSplit() {
  static PanelSplitRange range;
  return range;
}

namespace {

// The split device's layout as its last page left it, shifted for the next page.
PanelDeviceLayout& KeptSplitLayout() {
  static PanelDeviceLayout kept;
  return kept;
}

// The symbol records and points of a layout moved left by `by` along the device.
void ShiftSymbolLayout(PanelDeviceLayout& l, double by) {
  for (int32_t j = 0; j < SymbolRecords(); ++j) {
    l.symbolStart[j] -= by;
    l.symbolEnd[j] -= by;
    l.symbolOffset[j] -= by;
    for (int32_t p = 0; p < 16; ++p) {
      l.pointCentre[j][p] -= by;
      l.pointLeft[j][p] -= by;
      l.pointRight[j][p] -= by;
    }
  }
}

int32_t ColumnsPerPage() {
  const StripState& s = Strip();
  return std::max(1, std::min(s.columns, s.columnLimit));
}

const PlaceAparatEntry* PanelEntry(int32_t i) {
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, std::min(kPlaceAparatsMaximum, kPanelWidthEntries));
  return i >= 1 && i < count ? &table.entries[i] : nullptr;
}

uint8_t RawByte(const AparatPointEntry& e, int32_t at) { return reinterpret_cast<const uint8_t*>(&e)[at]; }

// Reserves the rows of one point entry's two sides (side 0 first); false when a side
// found no row.
bool ReserveEntry(StripCableRowTable& boxes, const AparatPointEntry& e, bool upper) {
  for (int32_t side = 0; side < 2; ++side) {
    PanelCore k{};
    if (!PanelCoreOf(e, side, k)) continue;
    int32_t zone = 0, row = 0;
    const CableRowKey key{k.number, k.dataField, k.cableField, k.place, k.rail, k.letter};
    if (!CableRowFind(boxes, upper, key, side == 1 && PanelSidesOnOneCable(e), true, zone, row)) return false;
  }
  return true;
}

}  // namespace

bool PanelCoreOf(const AparatPointEntry& e, int32_t side, PanelCore& k) {
  if (e.connection[side] != 1) return false;
  const int32_t field = e.value4[side];
  k.number = e.value12[side];
  k.dataField = field == 0 ? FieldUnit().currentField : field;
  k.cableField = ReferencedField(e.value2[side], k.dataField);
  k.place = e.value8[side];
  k.rail = RawByte(e, 20 + 17 * side);
  k.letter = RawByte(e, 54 + 9 * side);
  k.core = RawByte(e, 54 + 9 * side + 1);
  return k.number >= 0;
}

bool PanelSidesOnOneCable(const AparatPointEntry& e) {
  return e.connection[0] == 1 && e.connection[1] == 1 && e.value12[0] == e.value12[1];
}

bool PanelDeviceLoad(int32_t device, int32_t& symbolColumns) {
  symbolColumns = 0;
  if (ApparatusRecordRead(FieldUnit().unit, device, 1, 1) < 0) return false;
  if (SymbolRecords() > 0) {
    FitDeviceSymbolFrames(1);
    ReadAparatPointData(device, std::min(SymbolRecords(), kAparatGroupsMaximum), 0);
    ApplyChainWiresToDevicePoints(device, 0);
    NumberSymbolPoints();
  }
  symbolColumns = LayoutSymbolPoints();
  if (TerminalRecords() > 0) {
    ReadAparatPointData(device, 0, std::min(TerminalRecords(), kAparatPointsMaximum));
    ApplyChainWiresToDevicePoints(device, 1);
  }
  return true;
}

void PanelSplitPageRange(int32_t compute) {
  const StripPageWindow& w = Strip().window;
  const PlaceAparatEntry* e = w.splitActive ? PanelEntry(w.splitDevice) : nullptr;
  if (!e) return;
  int32_t columns = 0;
  if (!PanelDeviceLoad(e->deviceNumber, columns)) return;
  PanelDeviceLayout& l = PanelLayout();
  if (!w.splitFirstPage) l = KeptSplitLayout();
  if (!compute) return;
  const double page = 5.0 * ColumnsPerPage();
  const int32_t records = SymbolRecords(), terminals = TerminalRecords();
  PanelSplitRange& r = PanelSplit();
  if (w.splitFirstPage) r = PanelSplitRange{};
  const PanelSplitRange before = r;
  r.firstSymbol = r.endSymbol;
  r.firstTerminal = r.endTerminal;
  if (!w.splitFirstPage && r.firstSymbol < records) ShiftSymbolLayout(l, before.symbolWidth);
  // Whole symbol records while they fit; one wider than a page takes a page of its own,
  // as the measuring counted it.
  int32_t j = r.firstSymbol;
  double used = 0;
  while (j < records && l.symbolStart[j] + l.symbolWidth[j] <= page) used = l.symbolEnd[j++];
  if (j == r.firstSymbol && j < records) used = l.symbolEnd[j++];
  r.endSymbol = j;
  r.symbolWidth = used;
  int32_t taken = 0;
  if (j == records) {
    while (r.firstTerminal + taken < terminals && TerminalPairsWidth(taken) + used <= page) ++taken;
    if (taken == 0 && r.firstSymbol == r.endSymbol && r.firstTerminal < terminals) taken = 1;
    if (taken > 0) used += TerminalPairsWidth(taken - 1);
  }
  r.endTerminal = r.firstTerminal + taken;
  r.usedWidth = used;
  KeptSplitLayout() = l;
}

void ReserveSymbolPointCableBoxes(StripCableRowTable& boxes, int32_t first, int32_t end) {
  const PanelDeviceLayout& l = PanelLayout();
  const ApparatusStore& a = Apparatus();
  for (int32_t j = std::max(first, 0); j < std::min(end, SymbolRecords()) && Running(); ++j) {
    if (a.symbols.symbol[j].symbolNumber < 1) continue;
    for (int32_t p = 0; p < PointCount(j); ++p) {
      if (l.pointSide[j][p] == kPanelNoPoint) continue;
      const AparatPointEntry& e = AparatGroups().entries[j * kAparatGroupEntries + p];
      // A point without a row leaves the rest of its record without rows.
      if (!ReserveEntry(boxes, e, l.pointSide[j][p] > 7.8)) break;
    }
  }
}

void ReserveTerminalCableBoxes(StripCableRowTable& boxes, int32_t first, int32_t end) {
  PanelTerminalSidesSet(first, end);
  const PanelDeviceLayout& l = PanelLayout();
  const ApparatusStore& a = Apparatus();
  for (int32_t t = std::max(first, 0); t < std::min(end, TerminalRecords()) && Running(); ++t) {
    if (a.terminals.point[t].placement == -1) continue;
    ReserveEntry(boxes, AparatPoints().entries[t], l.terminalSide[t] == 1);
  }
}

void ReservePanelCableBoxes(StripCableRowTable& boxes) {
  const StripState& s = Strip();
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, std::min(kPlaceAparatsMaximum, kPanelWidthEntries));
  for (int32_t i = 1; i < count && Running(); ++i) {
    if (!StripPageHoldsDevice(s.panelX[i])) continue;
    if (s.window.splitActive && i == s.window.splitDevice) {
      PanelSplitPageRange(1);
      const PanelSplitRange& r = PanelSplit();
      ReserveSymbolPointCableBoxes(boxes, r.firstSymbol, r.endSymbol);
      ReserveTerminalCableBoxes(boxes, r.firstTerminal, r.endTerminal);
      continue;
    }
    int32_t columns = 0;
    if (!PanelDeviceLoad(table.entries[i].deviceNumber, columns)) continue;
    ReserveSymbolPointCableBoxes(boxes, 0, SymbolRecords());
    ReserveTerminalCableBoxes(boxes, 0, TerminalRecords());
  }
}

}  // namespace fittingplans
