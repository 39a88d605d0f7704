// The plan-nature marking of a field's circuit diagrams (plan analysis control).
#include "circuit_marking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_place_data.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "marked_plans.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_run.h"
#include "plan_nature.h"
#include "plan_nature_marks.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "base/analysis_fields.h"
#include "view.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLastField = 254;
constexpr int32_t kMessageFieldNotInRun = 819;
constexpr int32_t kTextCircuitMarks = 531;

FieldConnectionRecord g_records[kLastField + 1];

bool Marked(uint8_t flags) { return (flags & fittingplans::kFitChanged) != 0; }
bool ItemMarked(const fittingplans::ConnectionItem& item) { return item.kind != 0 && Marked(item.flags); }

const PlanNatureMethod* Style() { return PlanNatureMarkStyle(); }
bool ChangeOn() { return Style() && Style()->Change; }
int32_t CurrentField() { return FieldUnit().currentField; }

void RedrawWhenShown() {
  if (!ProgressOption(kOptionPagesShown)) return;
  ViewSet();
  FastWindowRedraw();
}

const fittingplans::FittingDevice* FindDevice(const fittingplans::FittingPlaceList& compare, int32_t device) {
  for (const fittingplans::FittingPlaceData& place : compare)
    for (const fittingplans::FittingDevice& d : place.devices)
      if (d.apparatus == device) return &d;
  return nullptr;
}

// The compare connection point of a device that stands for point `point` of part `group`
// (a symbol part's index, -1 a terminal-kind point): the point whose connections the
// fitting module took from that point of the device's record.
template <class Visit>
bool ForDevicePoint(const fittingplans::FittingDevice& device, int32_t group, int32_t point, Visit visit) {
  auto owns = [&](const fittingplans::ConnectionItem* items) {
    for (int i = 0; i < 2; ++i)
      if (items[i].ownerApparatus == device.apparatus && items[i].ownerPoint == group && items[i].ownerIndex == point)
        return true;
    return false;
  };
  for (const fittingplans::FittingDevicePart& part : device.parts) {
    if (group >= 0)
      for (const fittingplans::FittingPointGroup& g : part.groups)
        for (const fittingplans::FittingDevicePoint& p : g.points)
          if (owns(p.item)) return visit(p.flags, p.item);
    if (group < 0)
      for (const fittingplans::FittingSinglePoint& single : part.singles)
        if (owns(single.item)) return visit(single.Flags(), single.item);
  }
  return false;
}

// The part of a device (0 its main part, k + 1 its group k) that holds entry `index` of the
// record's symbol table (or of its terminal definitions): the groups follow one another
// in the record's group sizes from their start number; before it lie the main part's.
int32_t DevicePartOfEntry(const ApparatusRecord& r, int32_t index, bool terminal) {
  if (r.groupType[0] < 1) return 0;
  int32_t from = terminal ? r.tableBStart : r.tableAStart;
  if (index < from) return 0;
  for (int k = 0; k < kApparatusGroups && r.groupType[k] > 0; ++k) {
    const int32_t size = terminal ? r.tableB[k] : r.tableA[k];
    if (index < from + size) return k + 1;
    from += size;
  }
  return -1;
}

bool DevicePartMarked(const fittingplans::FittingDevice& device, int32_t part) {
  return part >= 0 && static_cast<size_t>(part) < device.parts.size() && Marked(device.parts[static_cast<size_t>(part)].flags);
}

// The compare cable of the field, cable-file field and number; with a place (above 0)
// only in that place's record.
const fittingplans::FittingCable* FindCable(const fittingplans::FittingPlaceList& compare, int32_t field, int32_t cableField, int32_t cable,
                              int32_t place = 0) {
  for (const fittingplans::FittingPlaceData& p : compare) {
    if (place > 0 && p.place != place) continue;
    for (const fittingplans::FittingCable& c : p.cables)
      if (c.currentField == field && c.cableField == cableField && c.number == cable) return &c;
  }
  return nullptr;
}

struct TerminalFound {
  const fittingplans::FittingStrip* strip = nullptr;
  const fittingplans::FittingTerminal* terminal = nullptr;
};

// Strip `strip` (from 0) of place `place` and its terminal `terminal` (entry, from 0).
TerminalFound FindTerminal(const fittingplans::FittingPlaceList& compare, int32_t place, int32_t strip, int32_t terminal) {
  TerminalFound found;
  for (const fittingplans::FittingPlaceData& p : compare) {
    if (p.place != place) continue;
    for (const fittingplans::FittingStrip& s : p.strips) {
      if (s.rail != strip) continue;
      found.strip = &s;
      for (const fittingplans::FittingTerminal& t : s.terminals)
        if (t.pointIndex == terminal) found.terminal = &t;
      return found;
    }
    return found;
  }
  return found;
}

std::string FieldNameOf(int32_t field) {
  if (field < 1 || field > kLastField) return "";
  char name[64] = {};
  AppendFieldPrefix(name);
  const size_t at = std::strlen(name);
  std::snprintf(name + at, sizeof name - at, "%.17s", ProjectFieldNames().designation[field - 1]);
  return name;
}

// --- the cells of a page ---

void CheckDeviceConnectionPoint(const fittingplans::FittingPlaceList& compare, int32_t device, int32_t point, int32_t symbol,
                                int32_t terminalKind, int32_t column, int32_t row) {
  const fittingplans::FittingDevice* d = FindDevice(compare, device);
  if (!d) return;
  // A device whose record cannot be read is left unmarked.
  if (ApparatusRecordRead(FieldUnit().unit, device, symbol, terminalKind) < 0) return;
  bool marked = Marked(d->flags);
  const ApparatusStore& a = Apparatus();
  if (!marked && !terminalKind) marked = DevicePartMarked(*d, DevicePartOfEntry(a.record, point - 1, false));
  // A terminal-kind point is a box: each terminal definition placed in it may be the one.
  const int terminals = std::clamp<int>(a.record.terminalCount, 0, kApparatusTerminals);
  for (int t = 0; !marked && terminalKind && t < terminals; ++t)
    if (a.terminals.point[t].placement == point) marked = DevicePartMarked(*d, DevicePartOfEntry(a.record, t, true));
  if (marked) WriteConnectionPointMark(device, point, symbol, terminalKind, column, row);
}

void CheckCableAtCell(const fittingplans::FittingPlaceList& compare, int32_t field, int32_t cableField, int32_t cable,
                      int32_t column, int32_t row) {
  const fittingplans::FittingCable* c = FindCable(compare, field, cableField, cable);
  if (!c || !Marked(c->flags)) return;
  char name[sizeof c->designation + 1] = {};
  std::memcpy(name, c->designation, sizeof c->designation);
  WriteCableLabelMark(name, field, cableField, cable, column, row);
}

void CheckTerminalAtCell(const fittingplans::FittingPlaceList& compare, int32_t place, int32_t strip, int32_t terminal,
                         int32_t column, int32_t row) {
  const PlanNatureMethod* style = Style();
  if (style && style->CostCode) {
    const uint8_t state = TerminalCompareState(compare, place, strip, terminal);
    int32_t* fourth = logical::LogicalWordRef(4, column, row);
    if (state != kCostExcluded && state != kCostNotCompared && fourth &&
        ((static_cast<uint32_t>(*fourth) >> 28) & 3) != state) {
      *fourth = static_cast<int32_t>((static_cast<uint32_t>(*fourth) & ~(3u << 28)) | (uint32_t{state} << 28));
      if (ApplDllVezMu* host = ModuleHost()) host->ChangeCountWord = 2;
    }
  }
  const TerminalFound found = FindTerminal(compare, place, strip, terminal);
  if (!found.strip) return;
  if (!Marked(found.strip->flags) && !(found.terminal && Marked(found.terminal->flags))) return;
  if (ProgressOption(kOptionShowTexts)) {
    char status[160];
    char designation[80] = "";
    PlaceSignText(0, place, 0, designation);
    std::snprintf(status, sizeof status, "Hely=%s, L%cc=%.16s, Sorkapocs=%i........", designation, '\xE9',
                  found.strip->name, terminal + 1);
    ProgressStatusText(status);
  }
  WriteTerminalMark(column, row);
}

}  // namespace

FieldConnectionRecord& FieldConnections(int32_t field) {
  static FieldConnectionRecord none;
  if (field < 1 || field > kLastField) {
    none = FieldConnectionRecord{};
    return none;
  }
  return g_records[field];
}

void FieldConnectionsClear() {
  for (FieldConnectionRecord& r : g_records) r = FieldConnectionRecord{};
}

void EvaluatePageCells(const fittingplans::FittingPlaceList& compare) {
  for (int32_t row = 0; row < logical::kLogicalRows; ++row) {
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t first = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      const uint32_t third = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
      const int32_t c = static_cast<int32_t>((third >> 1) & 0xFF);
      if ((first & 1) && (first & (1u << 17))) {
        const int32_t device = static_cast<int32_t>((third >> 9) & 0xFFF);
        const bool terminalKind = (third & (1u << 22)) != 0;
        if (device != 0 && c >= 1 && c <= 248) {
          CheckDeviceConnectionPoint(compare, device, c, !terminalKind, terminalKind, column, row);
        } else if (c == logical::kKindCableMark1 || c == logical::kKindCableMark2) {
          const int32_t fourth = logical::LogicalWord(4, column, row);
          const int32_t cable = logical::LogicalCellCableIndex(&fourth);
          if (cable > 0) {
            const int32_t field = c == logical::kKindCableMark1 ? device : CurrentField();
            CheckCableAtCell(compare, field, logical::LogicalCellReferenceField(column, row), cable, column, row);
          }
        }
        continue;
      }
      if (!(first & (1u << 16)) || (first & 1)) continue;
      const int32_t index = static_cast<int32_t>((third >> 8) & 0x3FF);
      if (logical::LogicalCellTerminalSymbol(column, row) <= 1 || index == 0) continue;
      int32_t frame = 0, rail = 0;
      const int32_t place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
      if (rail == 0) rail = logical::LogicalCellRailNumber(column, row);
      CheckTerminalAtCell(compare, place, rail - 1, index - 1, column, row);
    }
  }
}

bool SameFarEnd(const fittingplans::ConnectionItem& item, const WireEnd& end) {
  if (end.kind == 6) return true;
  if (item.kind == end.kind) {
    switch (item.kind) {
      case kWireEndTerminalPoint:
        return item.coreKeys[0] == end.field && item.coreKeys[1] == end.cableField && item.coreKeys[2] == end.cable &&
               item.coreKeys[3] == end.core;
      case kWireEndDevicePoint:
        return item.devicePointKeys[0] == end.device && item.devicePointKeys[1] == end.group &&
               item.devicePointKeys[2] == end.point;
      case kWireEndCableCore:
        return item.terminalPlace == end.place && item.terminalRail == end.strip && item.terminalNumber == end.terminal &&
               item.endCode == end.connection;
      case kWireEndPageConnection:
        return item.pageWireKeys[0] == end.targetField && item.pageWireKeys[1] == end.targetPage &&
               item.pageWireKeys[2] == end.targetColumn && item.pageWireKeys[3] == end.targetRow &&
               item.pageWireKeys[4] == end.pageConnection && item.pageWireKeys[5] == end.partnerConnection;
      case kWireEndScrewJunction:
        return item.busWireKey == end.terminal;
      default:
        break;
    }
  }
  if (item.kind == 9 || item.kind == 64) return true;
  if ((item.kind == 2 || item.kind == 3 || item.kind == 4) && end.kind == kWireEndCableJunction) return true;
  // A page connection into another field carries the numbers of the core it reaches there.
  if (end.kind == kWireEndPageConnection && item.kind == kWireEndTerminalPoint)
    return item.coreKeys[0] == end.field && item.coreKeys[1] == end.cableField && item.coreKeys[2] == end.cable &&
           item.coreKeys[3] == end.core;
  return false;
}

namespace {

// One end of a wire against the comparison, with the far end of the wire as context.
void EvaluateEnd(const fittingplans::FittingPlaceList& compare, WireEnd& end, const WireEnd& far, TakenConnections& taken) {
  auto Untaken = [&taken](const fittingplans::ConnectionItem& item) { return taken.count(&item) == 0; };
  switch (end.kind) {
    case kWireEndDevicePoint: {
      const fittingplans::FittingDevice* d = FindDevice(compare, end.device);
      if (!d) return;
      if (Marked(d->flags)) {
        end.flags |= kWireEndMarked;
        return;
      }
      ForDevicePoint(*d, end.group, end.point, [&](uint8_t flags, const fittingplans::ConnectionItem* items) {
        if (Marked(flags)) {
          end.flags |= kWireEndMarked;
          return true;
        }
        for (int i = 0; i < 2; ++i) {
          // A connection another drawn wire has taken is passed over: two parallel wires
          // to one far end take the point's two connections, one each.
          if (items[i].kind == 0 || !Untaken(items[i])) continue;
          // The connection describes another far end: this wire is not the one it
          // compares, and the point's next connection is not tried in its place.
          if (!SameFarEnd(items[i], far)) return true;
          taken.insert(&items[i]);
          end.flags |= kWireEndVisited;
          if (Marked(items[i].flags)) {
            end.flags |= kWireEndMarked;
            return true;
          }
          // The second connection of the point counts only for a wire into a cable
          // junction, where both may lead.
          if (far.kind != kWireEndCableJunction) return true;
        }
        return true;
      });
      return;
    }
    case kWireEndTerminalPoint: {
      const fittingplans::FittingCable* c = FindCable(compare, end.field, end.cableField, end.cable, far.cellPlace);
      if (!c) return;
      bool marked = Marked(c->flags);
      if (!marked && end.core >= 1 && static_cast<size_t>(end.core) <= c->cores.size())
        marked = Marked(c->cores[static_cast<size_t>(end.core - 1)].flags) ||
                 ItemMarked(c->cores[static_cast<size_t>(end.core - 1)].item);
      if (marked) end.flags |= kWireEndMarked;
      return;
    }
    case kWireEndCableCore: {
      const TerminalFound found = FindTerminal(compare, end.place, end.strip - 1, end.terminal - 1);
      if (!found.strip) return;
      if (Marked(found.strip->flags) || (found.terminal && Marked(found.terminal->flags))) {
        end.flags |= kWireEndMarked;
        return;
      }
      if (!found.terminal) return;
      for (const fittingplans::FittingTerminalLevel& level : found.terminal->levels) {
        if (level.level != end.connection) continue;
        for (const fittingplans::ConnectionItem& item : level.item) {
          if (item.kind == 0 || !Untaken(item) || !SameFarEnd(item, far)) continue;
          taken.insert(&item);
          end.flags |= kWireEndVisited;
          if (Marked(item.flags)) end.flags |= kWireEndMarked;
        }
      }
      return;
    }
    default:
      return;
  }
}

// The terminal's bytes as the fitting module's comparison leaves them: its change bits
// (which bridge or rail side and which connection changed), their details (what of it
// changed, and whether in the fitting only), its lamella kind and its connection flags.
bool BridgeChangeLeavesTheTerminal(const fittingplans::FittingTerminal& t) {
  return t.connectionKind != 0 || ((t.connectionFlags & 0x09) != 0 && (t.changeBits & 0x02) == 0);
}

void CheckBridgedTerminal(const fittingplans::FittingPlaceList& compare, CircuitWire& wire) {
  const int32_t low = std::min(wire.a.terminal, wire.b.terminal), high = std::max(wire.a.terminal, wire.b.terminal);
  const int32_t strip = wire.a.strip - 1;
  const TerminalFound lower = FindTerminal(compare, wire.a.place, strip, low - 1);
  if (!lower.strip) return;
  bool marked = Marked(lower.strip->flags) || (lower.terminal && Marked(lower.terminal->flags));
  if (!marked && lower.terminal) {
    const fittingplans::FittingTerminal& t = *lower.terminal;
    const bool direct = std::any_of(t.levels.begin(), t.levels.end(),
                                    [](const fittingplans::FittingTerminalLevel& level) { return level.level == 0; });
    if (direct && !BridgeChangeLeavesTheTerminal(t)) {
      marked = true;
    } else if (direct) {
      // The wire bridges the terminals between its two: one of them marked, or changed on
      // the side the wire comes from, marks it.
      const uint8_t side = wire.a.terminal == low ? 0x80 : 0x40;
      for (int32_t n = low + 1; !marked && n < high; ++n) {
        const TerminalFound between = FindTerminal(compare, wire.a.place, strip, n - 1);
        if (between.terminal)
          marked = Marked(between.terminal->flags) || (between.terminal->changeBits & side) != 0;
      }
    }
  }
  if (!marked) return;
  wire.a.flags |= kWireEndMarked;
  wire.b.flags |= kWireEndMarked;
}

}  // namespace

void EvaluateWireEnds(const fittingplans::FittingPlaceList& compare, WireList& list, TakenConnections& taken) {
  for (CircuitWire& w : list) {
    if (w.b.kind != kWireEndCableJunction) EvaluateEnd(compare, w.a, w.b, taken);
    if (w.a.kind != kWireEndCableJunction) EvaluateEnd(compare, w.b, w.a, taken);
    const bool untouched = !(w.a.flags & (kWireEndMarked | kWireEndVisited)) && !(w.b.flags & (kWireEndMarked | kWireEndVisited));
    if (untouched && w.a.kind == kWireEndCableCore && w.b.kind == kWireEndCableCore && w.a.core == 0 &&
        w.b.core == 0 && w.a.place == w.b.place && w.a.strip == w.b.strip)
      CheckBridgedTerminal(compare, w);
  }
  for (CircuitWire& w : list) {
    if (w.b.kind == kWireEndCableJunction) EvaluateEnd(compare, w.a, w.b, taken);
    if (w.a.kind == kWireEndCableJunction) EvaluateEnd(compare, w.b, w.a, taken);
  }
  if (list.size() < 2) return;
  // A cable junction joins its wires: one marked wire at the junction marks them all.
  auto open = [](const WireEnd& e, int32_t number) {
    return e.kind == kWireEndCableJunction && !e.Visited() && e.terminal == number;
  };
  for (size_t i = 0; i < list.size(); ++i) {
    const CircuitWire& w = list[i];
    const WireEnd* start = w.a.kind == kWireEndCableJunction && !w.a.Visited()   ? &w.a
                           : w.b.kind == kWireEndCableJunction && !w.b.Visited() ? &w.b
                                                                                 : nullptr;
    if (!start) continue;
    const int32_t number = start->terminal;
    bool anyMarked = false;
    for (size_t k = i; k < list.size() && !anyMarked; ++k) {
      const CircuitWire& o = list[k];
      anyMarked = (open(o.a, number) || open(o.b, number)) && (o.a.Marked() || o.b.Marked());
    }
    for (size_t k = i; k < list.size(); ++k) {
      CircuitWire& o = list[k];
      if (!open(o.a, number) || !open(o.b, number)) continue;
      o.a.flags |= kWireEndVisited;
      o.b.flags |= kWireEndVisited;
      if (anyMarked) {
        o.a.flags |= kWireEndMarked;
        o.b.flags |= kWireEndMarked;
      }
    }
  }
}

void CheckConnectedField(WireEnd& end, const WireEnd& other, int32_t page) {
  WireEnd& target = end.kind == kWireEndPageConnection ? end : const_cast<WireEnd&>(other);
  const int32_t c = target.targetField;
  if (c < 1 || c > kLastField) return;
  const int32_t current = CurrentField();
  if (AnalysisFieldMarks()[c - 1]) {
    FieldConnectionRecord& theirs = FieldConnections(c);
    if (!theirs.hasJunctions) {
      FieldConnectionRecord& mine = FieldConnections(current);
      mine.secondPass = 1;
      if (page >= 1 && page <= 255) mine.pages[page] = 1;
      return;
    }
    for (const FieldJunctionItem& item : theirs.items)
      if (item.targetField == current && item.sourcePage == target.targetPage &&
          item.sourceColumn == target.targetColumn && item.sourceRow == target.targetRow &&
          item.sourceConnection == target.partnerConnection)
        target.flags |= item.flags & kWireEndMarked;
    return;
  }
  ErrorListAddMessage(kMessageFieldNotInRun, page, target.column, target.row);
  for (const char* line : {"De a kapcsolódó mező nincs kijelölve végrehajtásra!",
                           "Ha a csavaros kötésponttal kapcsolódó mező kapcsolat 'Bontás/Építés'",
                           "jelölését is szeretnéd helyesen megjeleníteni, jelöld ki a csatlakozó mezőt is!"})
    HibaNaplo(kErrorContinuation, cp1250::FromUtf8(line).c_str());
  const FieldTitleTable& titles = ProjectFieldTitles();
  char title[38] = {}, second[38] = {};
  std::memcpy(title, titles.title[c - 1], 37);
  std::memcpy(second, titles.title2[c - 1], 37);
  char line[200];
  std::snprintf(line, sizeof line, "%s(%i.) %s: %s", cp1250::FromUtf8("Csatlakozó mező: ").c_str(), c,
                FieldNameOf(c).c_str(), title);
  std::string text = line;
  if (second[0]) text += std::string(" ") + second;
  HibaNaplo(kErrorContinuation, text.c_str());
}

void PropagatePageConnections(std::vector<WireList>& pages) {
  const int32_t current = CurrentField();
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t i = 0; i < pages[p].size(); ++i) {
      CircuitWire& wire = pages[p][i];
      for (int e = 0; e < 2; ++e) {
        WireEnd& end = e == 0 ? wire.a : wire.b;
        const WireEnd& far = e == 0 ? wire.b : wire.a;
        if (end.kind != kWireEndPageConnection) continue;
        if (end.targetField == current || end.targetField <= 0 || far.kind != kWireEndScrewJunction) {
          for (size_t q = 0; q < pages.size(); ++q)
            for (size_t k = 0; k < pages[q].size(); ++k) {
              if (q == p && k == i) continue;
              const CircuitWire& other = pages[q][k];
              if (PageConnectionPartner(end, other.a, static_cast<int32_t>(p + 1)) ||
                  PageConnectionPartner(end, other.b, static_cast<int32_t>(p + 1)))
                end.flags |= (other.a.flags | other.b.flags) & kWireEndMarked;
            }
          continue;
        }
        CheckConnectedField(end, far, static_cast<int32_t>(p + 1));
      }
    }
  }
  CollectFieldJunctions(pages);
}

void CollectFieldJunctions(const std::vector<WireList>& pages) {
  const int32_t current = CurrentField();
  if (current < 1 || current > kLastField) return;
  FieldConnectionRecord& mine = FieldConnections(current);
  mine.items.clear();
  mine.hasJunctions = 0;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const CircuitWire& wire : pages[p]) {
      // A cross-page link record repeats the ends of the page wires it joins.
      if (wire.firstPage != 0) continue;
      for (const WireEnd* end : {&wire.a, &wire.b}) {
        if (end->kind != kWireEndPageConnection || end->targetField <= 0 || end->targetField == current) continue;
        FieldJunctionItem item;
        item.flags = static_cast<uint8_t>(wire.a.flags | wire.b.flags);
        item.targetField = end->targetField;
        item.sourcePage = static_cast<int16_t>(p + 1);
        item.sourceColumn = static_cast<int16_t>(end->column);
        item.sourceRow = static_cast<int16_t>(end->row);
        item.sourceConnection = end->pageConnection;
        mine.items.push_back(item);
        mine.hasJunctions = 1;
      }
    }
}

void DrawWireMarks(const WireList& list) {
  const bool change = ChangeOn();
  for (const CircuitWire& w : list) {
    if (change) {
      if (w.a.Marked()) WriteWireStubMark(w, 0);
      if (w.b.Marked()) WriteWireStubMark(w, 1);
    } else if (w.a.Marked() || w.b.Marked()) {
      WriteWireBandMark(w);
    }
  }
}

void CheckBridgeEnds(const fittingplans::FittingPlaceList& compare, BridgeRailList& list) {
  const PlanNatureMethod* style = Style();
  if (!style) return;
  // Per end kind: the terminal's carrying bit, change bit and fitting-change bit.
  static const uint8_t kCarry[5] = {0, 0x10, 0x20, 0x04, 0x08};
  static const uint8_t kChange[5] = {0, 0x40, 0x80, 0x01, 0x02};
  static const uint8_t kFitting[5] = {0, 0x10, 0x20, 0x04, 0x08};
  for (BridgeRail& b : list) {
    for (BridgeRailEnd* end : {&b.a, &b.b}) {
      if (end->kind < 1 || end->kind > 4) continue;
      const bool bridge = end->kind <= 2;
      if ((bridge && !style->ShortCut) || (!bridge && !style->Rail)) continue;
      const TerminalFound found = FindTerminal(compare, end->place, end->strip - 1, end->terminal - 1);
      if (!found.strip) continue;
      bool marked = Marked(found.strip->flags) || (found.terminal && Marked(found.terminal->flags));
      if (!marked && found.terminal) {
        const fittingplans::FittingTerminal& t = *found.terminal;
        const bool fitting = bridge ? style->ShortCutFitting : style->RailFitting;
        marked = (t.changeBits & kCarry[end->kind]) &&
                 ((t.changeDetails & kChange[end->kind]) || (fitting && (t.changeDetails & kFitting[end->kind])));
      }
      if (marked) end->flags |= kWireEndMarked;
    }
  }
}

void DrawPolylineMarks(const BridgeRailList& list) {
  for (const BridgeRail& b : list)
    if (b.a.Marked() || b.b.Marked()) WritePolylineBandMark(b.points);
}

namespace {

std::vector<WireList> g_wires;
std::vector<BridgeRailList> g_bridges;

struct ListsEmptied {
  ~ListsEmptied() {
    g_wires.clear();
    g_bridges.clear();
  }
};

void PassStart(int32_t pageSteps) {
  ProgressStatusText(AnalysisText(kTextCircuitMarks, "Tervjelleg jelölése az áramutas terveken.").c_str());
  Worker().total += pageSteps;
  PageProgressAdvance(0);
  PageTitlesLoad();
  // The page connections' references show the pages as their fields number them.
  FieldPageNumberOffsetsLoad();
  if (Ell* ell = ModuleEll()) std::memset(ell->PageMarkerWords, 0, sizeof ell->PageMarkerWords);
  g_wires.clear();
  g_bridges.clear();
}

void PageDone(int32_t page) {
  PageProgressAdvance(1);
  Order_Markered_Elems();
  AnalysisPageSaveProgress(page, 1);
}

char Spinner(int step) { return "|/-\\"[step % 4]; }

void SpinnerShow(int& step) {
  char text[80];
  std::snprintf(text, sizeof text, " -%s [%c]", cp1250::FromUtf8("Kapcsolat kiértékelés=").c_str(), Spinner(step++));
  ProgressStatusText(text);
}

}  // namespace

void MarkCircuitPagesOfField(const fittingplans::FittingPlaceList& compare) {
  ListsEmptied emptied;
  const int32_t pages = PageList().currentCount;
  PassStart(6 * pages + 1);
  CurrentAnalysisRun().pages = pages;
  const PlanNatureMethod* style = Style();
  DrawnConnectionKinds kinds;
  kinds.bridges = style && style->ShortCut;
  kinds.rails = style && style->Rail;
  for (int32_t page = 1; page <= pages && WorkerKeepRunning(); ++page) {
    AnalysisPageLoadProgress(page, 1, 1);
    if (EraseOldPlanNatureMarks()) RedrawWhenShown();
    WireList wires;
    BridgeRailList bridges;
    CollectCellWires(wires);
    CollectDrawingConnections(wires, bridges, kinds);
    g_wires.push_back(std::move(wires));
    g_bridges.push_back(std::move(bridges));
    EvaluatePageCells(compare);
    PageDone(page);
  }
  // The pages saved so far were renumbered: their markers' list goes with them.
  if (!WorkerKeepRunning()) {
    SaveMarkerContextList();
    return;
  }
  int step = 0;
  bool linked = false;
  CollectCrossPageLinks(g_wires, linked);
  TakenConnections taken;
  for (WireList& list : g_wires) {
    SpinnerShow(step);
    EvaluateWireEnds(compare, list, taken);
  }
  if (linked) PropagateCrossPageLinks(g_wires);
  PropagatePageConnections(g_wires);
  if (ChangeOn()) {
    for (WireList& list : g_wires)
      for (CircuitWire& w : list) {
        if (w.a.kind == kWireEndPageConnection && w.b.Marked()) w.a.flags |= kWireEndMarked;
        else if (w.b.kind == kWireEndPageConnection && w.a.Marked()) w.b.flags |= kWireEndMarked;
      }
  }
  PageProgressAdvance(1);
  for (int32_t page = 1; page <= pages && WorkerKeepRunning(); ++page) {
    AnalysisPageLoadProgress(page, 1, 1);
    const size_t index = static_cast<size_t>(page - 1);
    if (index < g_wires.size()) DrawWireMarks(g_wires[index]);
    if (index < g_bridges.size()) {
      CheckBridgeEnds(compare, g_bridges[index]);
      DrawPolylineMarks(g_bridges[index]);
    }
    PageDone(page);
  }
  SaveMarkerContextList();
}

void CheckFieldLinksOfPage(WireList& wires, int32_t page) {
  for (CircuitWire& w : wires) {
    if (w.a.kind == kWireEndPageConnection) CheckConnectedField(w.a, w.b, page);
    if (w.b.kind == kWireEndPageConnection) CheckConnectedField(w.b, w.a, page);
  }
}

void MarkCircuitPagesSecondPass(const fittingplans::FittingPlaceList&, int32_t field) {
  ListsEmptied emptied;
  const FieldConnectionRecord& record = FieldConnections(field);
  const int32_t pages = PageList().currentCount;
  int32_t marked = 0;
  for (int32_t page = 1; page <= pages && page <= 255; ++page) marked += record.pages[page] != 0;
  PassStart(4 * marked);
  for (int32_t page = 1; page <= pages && page <= 255 && WorkerKeepRunning(); ++page) {
    if (!record.pages[page]) continue;
    AnalysisPageLoadProgress(page, 1, 1);
    WireList wires;
    CollectPageConnectionWires(wires);
    CheckFieldLinksOfPage(wires, page);
    DrawWireMarks(wires);
    PageDone(page);
  }
  SaveMarkerContextList();
}
