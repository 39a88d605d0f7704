// The change marks of a plan-nature fitting plan: while the pages of a place are drawn,
// the drawing asks with an element's key and rectangle whether the comparison marked the
// element new or changed, and a marked one gets a rectangle in the outline and fill of the
// active plan-nature mode on layer 3. The Select operations make an unmarked element the
// current one, so that its parts are found by position.
#include "change_marks.h"

#include <algorithm>

#include "frame/worker.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "../model/plan_nature_fitting.h"
#include "record_api.h"
#include "shape_draw.h"
#include "../model/symbol_frames.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

bool Marked(uint8_t flags) { return (flags & kFitChanged) != 0; }

// The record at the current drawing position, when the plan-nature mode is on.
FittingPlaceData* Record() {
  if (PlanNatureModeByte() == 0) return nullptr;
  const int32_t place = ChangeMarkCurrent().place;
  FittingPlaceList& list = CurrentPlaceList();
  if (place < 0 || place >= static_cast<int32_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(place)];
}

template <typename T>
T* At(std::vector<T>& v, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

FittingDevice* CurrentDevice() {
  FittingPlaceData* r = Record();
  return r ? At(r->devices, ChangeMarkCurrent().device) : nullptr;
}

FittingStrip* CurrentStrip() {
  FittingPlaceData* r = Record();
  return r ? At(r->strips, ChangeMarkCurrent().strip) : nullptr;
}

FittingTerminalLevel* CurrentLevel() {
  FittingStrip* s = CurrentStrip();
  FittingTerminal* t = s ? At(s->terminals, ChangeMarkCurrent().terminal) : nullptr;
  return t ? At(t->levels, ChangeMarkCurrent().level) : nullptr;
}

FittingCable* CableFind(FittingPlaceData& r, int32_t field, int32_t cableField, int32_t number) {
  for (FittingCable& c : r.cables)
    if (c.currentField == field && c.cableField == cableField && c.number == number) return &c;
  return nullptr;
}

// The position of the first element `key` accepts when it is not marked; -1 when it is
// marked or not there (a marked element is never current: its frame is marked instead).
template <typename T, typename K>
int32_t UnmarkedPosition(const std::vector<T>& list, K key) {
  for (size_t i = 0; i < list.size(); ++i)
    if (key(list[i])) return Marked(list[i].flags) ? -1 : static_cast<int32_t>(i);
  return -1;
}

void WriteShown(int32_t type, bool line) {
  record_write(type);
  if (!ProgressOption(kOptionShowPages)) return;
  if (line) LineDraw(3);
  else FillLineDraw(3);
}

// The item of the current device whose owner keys are (point, index, side), and whether
// it or its point is marked.
ConnectionItem* DevicePointItem(int32_t point, int32_t index, int32_t side, bool& marked) {
  FittingDevice* d = CurrentDevice();
  marked = false;
  if (!d || ChangeMarkCurrent().partMarked) return nullptr;
  auto matches = [&](const ConnectionItem& it) {
    return it.ownerPoint == point && it.ownerIndex == index && it.sideKey == side;
  };
  for (FittingDevicePart& p : d->parts) {
    if (!WorkerKeepRunning()) return nullptr;
    if (point < 0) {
      for (FittingSinglePoint& s : p.singles)
        for (ConnectionItem& it : s.item)
          if (matches(it)) {
            marked = Marked(it.flags);
            return &it;
          }
    } else {
      for (FittingPointGroup& g : p.groups)
        for (FittingDevicePoint& pt : g.points)
          for (ConnectionItem& it : pt.item)
            if (matches(it)) {
              marked = Marked(it.flags) || Marked(pt.flags);
              return &it;
            }
    }
  }
  return nullptr;
}

// The part of the current device that holds row b of a point table of `counts` (the main
// part's count first, then the sub-parts').
void PartByRow(int32_t& last, int32_t endRow, int32_t row, int32_t mainCount, const int16_t* subCounts,
               const int16_t* subPresent, double x, double y, double h, double rowSize, bool laidOut) {
  ChangeMarkPosition& pos = ChangeMarkCurrent();
  pos.part = -1;
  pos.partMarked = 0;
  FittingDevice* d = CurrentDevice();
  if (!d) return;
  int32_t part = 0, start = 0, end = mainCount;
  if (row >= mainCount) {
    part = -1;
    for (int k = 0; k < 48 && subPresent[k] > 0; ++k) {
      start = end;
      end += subCounts[k];
      if (row < end) {
        part = k + 1;
        break;
      }
    }
  }
  if (part == 0) {
    last = 0;
    pos.part = 0;
    return;
  }
  if (part < 0 || part >= static_cast<int32_t>(d->parts.size())) return;
  pos.part = part;
  if (!Marked(d->parts[static_cast<size_t>(part)].flags)) return;
  pos.partMarked = 1;
  if (part == last) return;
  last = part;
  (void)start;
  const int32_t stop = std::min(endRow, end);
  double w = (stop - row) * rowSize;
  if (laidOut) {
    const SymbolSectionOffset* rows = SymbolSectionOffsets();
    w = 0;
    for (int32_t r = std::max(row, 0); r < std::min(stop, kMeasuredSymbols); ++r) w += rows[r].width;
  }
  DrawChangeMark(x, y, w, h);
}

}  // namespace

ChangeMarkPosition& ChangeMarkCurrent() {
  static ChangeMarkPosition position;
  return position;
}

void DrawChangeMark(double x, double y, double w, double h) {
  const ChangeMarkStyleState& style = ChangeMarkStyle();
  const PlanNatureMethod& m = style.Method();
  const bool first = style.mode == 1;
  const double points[10] = {x, y, x + w, y, x + w, y + h, x, y + h, x, y};
  const int32_t keptType = SetWriteGrafikType(0);
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(3);
  SetLine(&m.Line, 5, points);
  if (m.Mode & 1) {
    SetWriteGrafikType(first ? 10103 : 10113);
    WriteShown(REC_POLYLINE, true);
  }
  const BrushAttrib background{3, 0, 0, 0};
  SetBrush(&background);
  SetWriteGrafikType(first ? 10101 : 10111);
  WriteShown(REC_FILLED_POLYLINE, false);
  SetBrush(&m.Brush);
  SetWriteGrafikType(first ? 10102 : 10112);
  WriteShown(REC_FILLED_POLYLINE, false);
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(keptType);
}

void SelectDevice(int32_t apparatus) {
  FittingPlaceData* r = Record();
  if (!r) return;
  ChangeMarkPosition& pos = ChangeMarkCurrent();
  pos.partMarked = 0;
  pos.part = -1;
  pos.device = UnmarkedPosition(r->devices, [&](const FittingDevice& d) { return d.apparatus == apparatus; });
}

void MarkNewDeviceFrame(double x, double y, double w, double h) {
  if (Record() && ChangeMarkCurrent().device < 0) DrawChangeMark(x, y, w, h);
}

void MarkChangedPartBySecondTable(int32_t& last, int32_t endRow, int32_t row, double x, double y, double h,
                                  double rowSize, const int16_t* mainCounts, const int16_t* subCounts,
                                  const int16_t* subPresent) {
  if (!Record()) return;
  PartByRow(last, endRow, row, mainCounts[1], subCounts, subPresent, x, y, h, rowSize, false);
}

void MarkChangedPartByFirstTable(int32_t& last, int32_t endRow, int32_t row, double x, double y, double h,
                                 double rowSize, const int16_t* mainCounts, const int16_t* subCounts,
                                 const int16_t* subPresent, int32_t draw) {
  if (!Record()) return;
  PartByRow(last, endRow, row, mainCounts[0], subCounts, subPresent, x, y, h, rowSize, draw != 0);
}

void MarkChangedDevicePoint(int32_t point, int32_t index, int32_t side, double x, double y, double w) {
  MarkChangedDevicePointAlt(point, index, side, x, y, w, 5.0);
}

void MarkChangedDevicePointAlt(int32_t point, int32_t index, int32_t side, double x, double y, double w, double h) {
  if (!Record()) return;
  bool marked = false;
  if (DevicePointItem(point, index, side, marked) && marked) DrawChangeMark(x, y, w, h);
}

ConnectionItem* FindDevicePointItem(int32_t point, int32_t index, int32_t side) {
  if (!Record()) return nullptr;
  bool marked = false;
  ConnectionItem* found = DevicePointItem(point, index, side, marked);
  if (!found) return nullptr;
  // The item of a point in its own place (the first of side 0, the second of side 1) gives
  // the point's sides their keys in turn: a connection drawn on the other side keeps its
  // marks there. Found again after that, the keys stay.
  ConnectionItem* items = nullptr;
  if (FittingDevice* d = CurrentDevice())
    for (FittingDevicePart& p : d->parts) {
      for (FittingPointGroup& g : p.groups)
        for (FittingDevicePoint& pt : g.points)
          if (found == &pt.item[0] || found == &pt.item[1]) items = pt.item;
      for (FittingSinglePoint& sp : p.singles)
        if (found == &sp.item[0] || found == &sp.item[1]) items = sp.item;
    }
  if (items && ((found == &items[0] && side == 0) || (found == &items[1] && side == 1))) {
    items[0].sideKey = 1;
    items[1].sideKey = 0;
  }
  return found;
}

void SelectStrip(int32_t rail) {
  FittingPlaceData* r = Record();
  if (!r) return;
  ChangeMarkPosition& pos = ChangeMarkCurrent();
  pos.terminal = pos.level = -1;
  pos.strip = UnmarkedPosition(r->strips, [&](const FittingStrip& s) { return s.rail == rail; });
}

void MarkNewStripFrame(double x, double y, double w, double h) {
  if (Record() && ChangeMarkCurrent().strip < 0) DrawChangeMark(x, y, w, h);
}

void SelectTerminal(int32_t pointIndex, int32_t level, double x, double y, double w, double h) {
  ChangeMarkPosition& pos = ChangeMarkCurrent();
  FittingStrip* s = CurrentStrip();
  if (!s) return;
  pos.terminal = pos.level = -1;
  for (size_t i = 0; i < s->terminals.size(); ++i) {
    FittingTerminal& t = s->terminals[i];
    if (t.pointIndex != pointIndex) continue;
    if (Marked(t.flags)) {
      DrawChangeMark(x, y, w, h);
      return;
    }
    pos.terminal = static_cast<int32_t>(i);
    for (size_t l = 0; l < t.levels.size(); ++l)
      if (t.levels[l].level == level) pos.level = static_cast<int32_t>(l);
    return;
  }
}

void SelectTerminalLevelItem(int32_t pointIndex, int32_t level, int32_t side, double x, double y) {
  ChangeMarkPosition& pos = ChangeMarkCurrent();
  FittingStrip* s = CurrentStrip();
  if (!s) return;
  pos.terminal = pos.level = -1;
  for (size_t i = 0; i < s->terminals.size(); ++i) {
    FittingTerminal& t = s->terminals[i];
    if (t.pointIndex != pointIndex || Marked(t.flags)) continue;
    pos.terminal = static_cast<int32_t>(i);
    for (size_t l = 0; l < t.levels.size(); ++l)
      if (t.levels[l].level == level) {
        pos.level = static_cast<int32_t>(l);
        if (Marked(t.levels[l].item[std::clamp(side, 0, 3)].flags)) DrawChangeMark(x - 2.5, y - 2.5, 5.0, 5.0);
        return;
      }
    return;
  }
}

void MarkChangedTerminalSide(int32_t side, double x, double y, double rowHeight) {
  FittingTerminalLevel* l = CurrentLevel();
  if (l && Marked(l->item[std::clamp(side, 0, 3)].flags)) DrawChangeMark(x - 2.5, y, 5.0, rowHeight);
}

void MarkTerminalBridge(int32_t pointIndex, int32_t changeBit, double x, double y) {
  FittingStrip* s = CurrentStrip();
  if (!s) return;
  for (FittingTerminal& t : s->terminals)
    if (t.pointIndex == pointIndex) {
      if (!Marked(t.flags) && (t.changeBits & changeBit)) DrawChangeMark(x - 2.5, y - 2.5, 5.0, 5.0);
      return;
    }
}

void SelectCable(int32_t field, int32_t cableField, int32_t number, double x, double y, double w, double h) {
  FittingPlaceData* r = Record();
  if (!r) return;
  ChangeMarkPosition& pos = ChangeMarkCurrent();
  pos.cable = -1;
  FittingCable* c = CableFind(*r, field, cableField, number);
  if (!c) return;
  if (Marked(c->flags)) {
    DrawChangeMark(x, y, w, h);
    return;
  }
  pos.cable = static_cast<int32_t>(c - r->cables.data());
  if (c->changeBits & 2) DrawChangeMark(x, y - 15, w, 5.0);
  if (c->changeBits & 4) DrawChangeMark(x, y - 20, w, 5.0);
}

void MarkChangedCore(int32_t core, double x, double y, double w, double h) {
  FittingPlaceData* r = Record();
  FittingCable* c = r ? At(r->cables, ChangeMarkCurrent().cable) : nullptr;
  FittingCore* k = c ? At(c->cores, core - 1) : nullptr;
  if (!k || k->item.kind == 0) return;
  if (Marked(k->item.flags)) DrawChangeMark(x, y, w, h);
  else if (k->item.kind == 3 && Marked(k->flags)) DrawChangeMark(x + w - 6, y, 6.0, h);
}

void MarkChangedCableInList(int32_t field, int32_t cableField, int32_t number, double x, double y) {
  FittingPlaceData* r = Record();
  FittingCable* c = r ? CableFind(*r, field, cableField, number) : nullptr;
  if (c && Marked(c->flags)) DrawChangeMark(x, y, 95.0, 5.0);
}

void MarkChangedCableRow(int32_t field, int32_t cableField, int32_t number, double x, double y) {
  if (CurrentStrip()) MarkChangedCableInList(field, cableField, number, x, y);
}

void MarkChangedBusWire(int32_t number, double x, double y, double w, double h) {
  FittingPlaceData* r = Record();
  if (!r) return;
  for (FittingBusWire& b : r->busWires)
    if (b.number == number) {
      if (Marked(b.flags)) DrawChangeMark(x, y, w, h);
      return;
    }
}

void MarkChangedBusLink(int32_t busWire, int32_t item, double x, double y, double w, double h) {
  FittingPlaceData* r = Record();
  FittingBusWire* b = r ? At(r->busWires, busWire) : nullptr;
  ConnectionItem* it = b ? At(b->items, item) : nullptr;
  if (it && Marked(it->flags)) DrawChangeMark(x, y, w, h);
}

void SelectJunction(int32_t potential, double x, double y, double w, double h) {
  FittingPlaceData* r = Record();
  if (!r) return;
  ChangeMarkPosition& pos = ChangeMarkCurrent();
  pos.junction = pos.jumper = -1;
  for (size_t i = 0; i < r->junctions.size(); ++i)
    if (r->junctions[i].potential == potential) {
      if (Marked(r->junctions[i].flags)) DrawChangeMark(x, y, w, h);
      pos.junction = static_cast<int32_t>(i);
      return;
    }
}

void SelectJunctionJumper(int32_t index, double x, double y, double w, double h) {
  FittingPlaceData* r = Record();
  FittingJunction* j = r ? At(r->junctions, ChangeMarkCurrent().junction) : nullptr;
  if (!j) return;
  ChangeMarkCurrent().jumper = -1;
  for (size_t i = 0; i < j->jumpers.size(); ++i)
    if (j->jumpers[i].index == index) {
      if (Marked(j->jumpers[i].fromFlags)) DrawChangeMark(x, y, w, h);
      ChangeMarkCurrent().jumper = static_cast<int32_t>(i);
      return;
    }
}

namespace {

FittingJumper* CurrentJumper() {
  FittingPlaceData* r = Record();
  FittingJunction* j = r ? At(r->junctions, ChangeMarkCurrent().junction) : nullptr;
  return j ? At(j->jumpers, ChangeMarkCurrent().jumper) : nullptr;
}

}  // namespace

void MarkChangedJumperLink(double x, double y, double w, double h) {
  FittingJumper* m = CurrentJumper();
  if (m && Marked(m->flags)) DrawChangeMark(x, y, w, h);
}

void MarkChangedJumperTo(double x, double y, double w, double h) {
  FittingJumper* m = CurrentJumper();
  if (m && Marked(m->toFlags)) DrawChangeMark(x, y, w, h);
}

}  // namespace fittingplans
