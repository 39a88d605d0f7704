// The comparison of a place's fitting data with the same place of the reference project:
// everything of the current record that the reference lacks or holds otherwise gets bit 0
// of its flags; a reference item matched once gets bit 5, so that it matches no second
// current item.
#include <cstring>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "frame/worker.h"
#include "plan_nature.h"
#include "plan_nature_fitting.h"

using namespace modulekit;

namespace fittingplans {

namespace {

bool Running() { return WorkerKeepRunning(); }

template <size_t N>
bool Eq(const char (&a)[N], const char (&b)[N]) {
  return std::strncmp(a, b, N) == 0;
}

void Mark(uint8_t& flags) { flags |= kFitChanged; }

// The first element of `list` that `pred` accepts, or none.
template <typename T, typename P>
T* FirstOf(std::vector<T>& list, P pred) {
  for (T& e : list)
    if (pred(e)) return &e;
  return nullptr;
}
bool Marked(uint8_t flags) { return (flags & kFitChanged) != 0; }

// The first unmatched, equal reference item among `count` takes the match; else the
// current item is new.
void MatchItem(ConnectionItem& c, ConnectionItem* r, int count) {
  for (int i = 0; i < count; ++i) {
    if (r[i].kind == 0 || (r[i].flags & kFitMatched) || !ConnectionItemsEqual(c, r[i])) continue;
    r[i].flags |= kFitMatched;
    return;
  }
  Mark(c.flags);
}

// A reference (kind, apparatus, point, index) names part P of device D.
bool NamesPart(int16_t apparatus, int16_t point, int16_t index, const FittingDevice& d, const FittingDevicePart& p,
               bool groups, bool singles) {
  if (apparatus != d.apparatus) return false;
  if (point >= 0) return groups && p.firstGroupPoint <= point && point < p.endGroupPoint;
  return singles && p.firstSinglePoint <= index && index < p.endSinglePoint;
}

bool OwnerNames(const ConnectionItem& it, const FittingDevice& d, const FittingDevicePart& p, bool groups, bool singles) {
  return NamesPart(it.ownerApparatus, it.ownerPoint, it.ownerIndex, d, p, groups, singles);
}
bool TargetNames(const ConnectionItem& it, const FittingDevice& d, const FittingDevicePart& p, bool groups,
                 bool singles) {
  return NamesPart(it.devicePointKeys[0], it.devicePointKeys[1], it.devicePointKeys[2], d, p, groups, singles);
}

// Some kind-1 item of P's points names this core of this cable.
bool PartHoldsCore(const FittingDevicePart& p, const FittingCable& cable, int core) {
  const int16_t keys[4] = {cable.currentField, cable.cableField, cable.number, static_cast<int16_t>(core + 1)};
  auto names = [&](const ConnectionItem& it) {
    return it.kind == 1 && (std::memcmp(it.coreKeys, keys, sizeof keys) == 0 || std::memcmp(it.cableKeys, keys, sizeof keys) == 0);
  };
  for (const FittingPointGroup& g : p.groups)
    for (const FittingDevicePoint& pt : g.points)
      for (const ConnectionItem& it : pt.item)
        if (names(it)) return true;
  for (const FittingSinglePoint& s : p.singles)
    for (const ConnectionItem& it : s.item)
      if (names(it)) return true;
  return false;
}

bool SignIs(const char* prefixed, const char* sign, size_t n) { return prefixed[0] && std::strncmp(prefixed + 1, sign, n) == 0; }

// Table A: device D unchanged, its part P changed.
void PropagatePart(FittingPlaceData& cur, const FittingDevice& D, const FittingDevicePart& P) {
  for (FittingDevice& d : cur.devices)
    for (FittingDevicePart& part : d.parts) {
      if (Marked(part.flags)) continue;
      for (FittingPointGroup& g : part.groups)
        for (FittingDevicePoint& pt : g.points)
          for (ConnectionItem& it : pt.item)
            if (it.kind == 2 && (OwnerNames(it, D, P, true, false) || TargetNames(it, D, P, true, false))) Mark(it.flags);
      for (FittingSinglePoint& s : part.singles)
        for (ConnectionItem& it : s.item)
          if (it.kind == 2 && (OwnerNames(it, D, P, false, true) || TargetNames(it, D, P, false, true))) Mark(it.flags);
    }
  for (FittingStrip& s : cur.strips) {
    if (Marked(s.flags)) continue;
    for (FittingTerminal& t : s.terminals) {
      if (Marked(t.flags)) continue;
      for (FittingTerminalLevel& l : t.levels)
        for (ConnectionItem& it : l.item)
          if (it.kind == 2 && ((it.ownerKind == 2 && OwnerNames(it, D, P, true, true)) ||
                               (it.kindCopy == 2 && TargetNames(it, D, P, true, true))))
            Mark(it.flags);
    }
  }
  for (FittingCable& c : cur.cables) {
    if (Marked(c.flags)) continue;
    for (size_t k = 0; k < c.cores.size(); ++k) {
      ConnectionItem& it = c.cores[k].item;
      if (it.kind != 2) continue;
      const bool carries = (it.ownerKind == 2 && it.ownerApparatus == D.apparatus) ||
                           (it.kindCopy == 2 && it.devicePointKeys[0] == D.apparatus);
      if (carries && PartHoldsCore(P, c, static_cast<int>(k))) {
        Mark(c.cores[k].flags);
        Mark(it.flags);
      }
    }
  }
  for (FittingBusWire& b : cur.busWires) {
    if (Marked(b.flags)) continue;
    for (ConnectionItem& it : b.items)
      if (!Marked(it.flags) && it.kind == 2 && it.ownerKind == 2 && OwnerNames(it, D, P, true, true)) Mark(it.flags);
  }
  auto partLabel = [&](const char* label) {
    for (const FittingPointGroup& g : P.groups)
      for (const FittingDevicePoint& pt : g.points)
        if (std::strncmp(label, pt.label, 9) == 0) return true;
    for (const FittingSinglePoint& s : P.singles)
      if (std::strncmp(label, s.label, 9) == 0) return true;
    return false;
  };
  for (FittingJunction& j : cur.junctions) {
    if (Marked(j.flags)) continue;
    for (FittingJumper& m : j.jumpers) {
      if (Marked(m.flags)) continue;
      if (!Marked(m.fromFlags) && std::strncmp(m.fromDesignation, D.sign, 18) == 0 && partLabel(m.fromPoint))
        Mark(m.fromFlags);
      if (!Marked(m.toFlags) && std::strncmp(m.toDesignation, D.sign, 18) == 0 && partLabel(m.toPoint)) Mark(m.toFlags);
    }
  }
  for (PotencialListEntry& e : cur.wires) {
    if (Marked(e.marks)) continue;
    if ((SignIs(e.fromSign, D.sign, 17) && e.fromPoint[0] && partLabel(e.fromPoint + 1)) ||
        (SignIs(e.toSign, D.sign, 17) && e.toPoint[0] && partLabel(e.toPoint + 1)))
      Mark(e.marks);
  }
}

// Table B: device D changed as a whole.
void PropagateDevice(FittingPlaceData& cur, const FittingDevice& D) {
  for (FittingDevice& d : cur.devices) {
    if (Marked(d.flags)) continue;
    for (FittingDevicePart& part : d.parts) {
      auto names = [&](const ConnectionItem& it) {
        return it.kind == 2 && (it.ownerApparatus == D.apparatus || it.devicePointKeys[0] == D.apparatus);
      };
      for (FittingPointGroup& g : part.groups)
        for (FittingDevicePoint& pt : g.points)
          for (ConnectionItem& it : pt.item)
            if (names(it)) Mark(it.flags);
      for (FittingSinglePoint& s : part.singles)
        for (ConnectionItem& it : s.item)
          if (names(it)) Mark(it.flags);
    }
  }
  auto carries = [&](const ConnectionItem& it) {
    return (it.ownerKind == 2 && it.ownerApparatus == D.apparatus) ||
           (it.kindCopy == 2 && it.devicePointKeys[0] == D.apparatus);
  };
  for (FittingStrip& s : cur.strips) {
    if (Marked(s.flags)) continue;
    for (FittingTerminal& t : s.terminals) {
      if (Marked(t.flags)) continue;
      for (FittingTerminalLevel& l : t.levels)
        for (ConnectionItem& it : l.item)
          if (it.kind == 2 && carries(it)) Mark(it.flags);
    }
  }
  for (FittingCable& c : cur.cables) {
    if (Marked(c.flags)) continue;
    for (FittingCore& core : c.cores)
      if (core.item.kind == 2 && carries(core.item)) {
        Mark(core.flags);
        Mark(core.item.flags);
      }
  }
  for (FittingBusWire& b : cur.busWires) {
    if (Marked(b.flags)) continue;
    for (ConnectionItem& it : b.items)
      if (!Marked(it.flags) && it.kind == 2 && it.ownerKind == 2 && it.ownerApparatus == D.apparatus) Mark(it.flags);
  }
}

}  // namespace

bool ConnectionItemsEqual(ConnectionItem a, ConnectionItem b) {
  switch (a.kind) {
    case 0:
      return false;
    case 1:
      return b.kind == 1 && Eq(a.designation, b.designation) && a.number == b.number && a.coreNumber == b.coreNumber &&
             Eq(a.placeText, b.placeText) && Eq(a.typeText, b.typeText);
    case 64:
      return b.kind == 64;
    default:
      return b.kind != 0 && Eq(a.placeText, b.placeText) && Eq(a.extraText, b.extraText) &&
             Eq(a.designation, b.designation) && Eq(a.pointLabel, b.pointLabel) && Eq(a.typeText, b.typeText);
  }
}

void CompareDevicePointItems(ConnectionItem* c, ConnectionItem* r) {
  for (int i = 0; i < 2; ++i)
    if (c[i].kind != 0) MatchItem(c[i], r, 2);
}

void CompareDevicePartPoints(FittingDevicePart& c, FittingDevicePart& r) {
  for (size_t n = 0; n < c.groups.size() && Running(); ++n) {
    FittingPointGroup& g = c.groups[n];
    if (g.points.empty() || n >= r.groups.size() || r.groups[n].points.empty()) continue;
    FittingPointGroup& rg = r.groups[n];
    for (size_t m = 0; m < g.points.size() && Running(); ++m) {
      FittingDevicePoint& p = g.points[m];
      FittingDevicePoint* match = m < rg.points.size() && Eq(rg.points[m].label, p.label) ? &rg.points[m] : nullptr;
      for (size_t k = 0; !match && k < rg.points.size(); ++k)
        if (Eq(rg.points[k].label, p.label)) match = &rg.points[k];
      if (match) CompareDevicePointItems(p.item, match->item);
      else Mark(p.flags);
    }
  }
  for (FittingSinglePoint& s : c.singles) {
    if (!Running()) return;
    FittingSinglePoint* match = FirstOf(r.singles, [&](const FittingSinglePoint& rs) { return Eq(rs.label, s.label); });
    if (match) CompareDevicePointItems(s.item, match->item);
    else s.Flags() |= kFitChanged;
  }
}

void CompareDevicePart(FittingDevicePart& c, FittingDevicePart& r) {
  if (Eq(c.partName, r.partName) && Eq(c.text[0], r.text[0]) && Eq(c.text[1], r.text[1]) && Eq(c.text[2], r.text[2]))
    CompareDevicePartPoints(c, r);
  else
    Mark(c.flags);
}

void CompareFittingDevices(FittingPlaceData& current, FittingPlaceData& reference) {
  for (FittingDevice& d : current.devices) {
    if (!Running()) return;
    if (d.secondKindByte == 4) {
      Mark(d.flags);
      continue;
    }
    FittingDevice* r = FirstOf(reference.devices, [&](const FittingDevice& rd) { return Eq(rd.sign, d.sign); });
    if (!r) {
      Mark(d.flags);
      continue;
    }
    for (size_t k = 0; k < d.parts.size() && Running(); ++k) {
      if (k < r->parts.size()) {
        CompareDevicePart(d.parts[k], r->parts[k]);
        if (k == 0 && (Marked(d.parts[0].flags) || r->secondKindByte == 4)) Mark(d.flags);
      } else {
        Mark(d.parts[k].flags);
        if (k == 0) Mark(d.flags);
      }
    }
  }
  if (ChangeMarkStyle().Method().SameDevice == 0) return;
  for (size_t i = 0; i < current.devices.size() && Running(); ++i) {
    const FittingDevice D = current.devices[i];
    if (!Marked(D.flags)) {
      for (size_t k = 1; k < D.parts.size(); ++k)
        if (Marked(D.parts[k].flags)) PropagatePart(current, D, D.parts[k]);
    } else {
      PropagateDevice(current, D);
    }
  }
}

void CompareTerminalLevelItems(FittingTerminalLevel& l, FittingTerminalLevel& r) {
  for (int i = 0; i < 2; ++i)
    if (l.item[i].kind != 0) MatchItem(l.item[i], r.item, 2);
  for (int i = 2; i < 4; ++i)
    if (l.item[i].kind != 0) MatchItem(l.item[i], r.item + 2, 2);
}

namespace {

bool S1(int x) { return (x & 0x18) == 0x18 || (x & 3) == 3; }
bool S2(int x) { return (x & 0x28) == 0x28 || (x & 5) == 5; }

// A run state and its not-drawn mark: 10 is 1 not drawn, 20 and 30 are 2 not drawn.
void RunMapped(uint8_t v, int& value, bool& notDrawn) {
  notDrawn = v == 10 || v == 20 || v == 30;
  value = v == 10 ? 1 : (v == 20 || v == 30) ? 2 : v;
}

void RunCompare(uint8_t c, uint8_t r, uint8_t cDisplay, uint8_t rDisplay, uint8_t stateDetail, uint8_t displayDetail,
                uint8_t bit, FittingTerminal& t) {
  if (static_cast<int8_t>(c) <= 0) return;
  if (c != r) {
    int cv, rv;
    bool cm, rm;
    RunMapped(c, cv, cm);
    RunMapped(r, rv, rm);
    if (cv != rv) t.changeDetails |= stateDetail, t.changeBits |= bit;
    if (cm != rm) t.changeDetails |= displayDetail, t.changeBits |= bit;
  }
  if (cDisplay != rDisplay) t.changeDetails |= displayDetail, t.changeBits |= bit;
}

void BridgeCompare(uint8_t c, uint8_t r, uint8_t markBit, uint8_t cDisplay, uint8_t rDisplay, uint8_t bitsDetail,
                   uint8_t markDetail, uint8_t bit, FittingTerminal& t) {
  if (static_cast<int8_t>(c) <= 0) return;
  if (c != r) {
    if ((c & ~markBit) != (r & ~markBit)) t.changeDetails |= bitsDetail, t.changeBits |= bit;
    if ((c & markBit) != (r & markBit)) t.changeDetails |= markDetail, t.changeBits |= bit;
  }
  if (cDisplay != rDisplay) t.changeDetails |= markDetail, t.changeBits |= bit;
}

}  // namespace

int32_t CompareFittingTerminal(FittingTerminal& c, const FittingTerminal& r) {
  if (!Eq(c.typeName, r.typeName) || !Eq(c.secondTypeName, r.secondTypeName)) {
    Mark(c.flags);
    return 1;
  }
  const int K = c.connectionKind, KR = r.connectionKind;
  const int F = c.connectionFlags & 0xFF, FR = r.connectionFlags & 0xFF;
  if (K > 0 && (K != KR || c.wireEndKind != r.wireEndKind)) c.changeBits |= 1;
  if (c.connectionFlags != r.connectionFlags) c.changeBits |= 2;
  auto in = [](int k, int a, int b) { return k == a || k == b; };
  if ((in(K, 1, 2) && !in(KR, 1, 2) && !S1(FR)) || (K == 3 && S1(F) && KR != 2 && !S1(FR)) ||
      (K == 0 && S1(F) && KR != 1 && !S1(FR)) || (KR == 3 && S1(FR) && K != 2 && !S1(F)) ||
      (KR == 0 && S1(FR) && K != 1 && !S1(F)) || (in(KR, 1, 2) && !in(K, 1, 2) && !S1(F)))
    c.changeBits |= 64;
  if ((in(K, 3, 2) && !in(KR, 3, 2) && !S2(FR)) || (K == 1 && S2(F) && KR != 2 && !S2(FR)) ||
      (K == 0 && S2(F) && KR != 3 && !S2(FR)) || (KR == 1 && S2(FR) && K != 2 && !S2(F)) ||
      (KR == 0 && S2(FR) && K != 1 && !S2(F)) || (in(KR, 3, 2) && !in(K, 3, 2) && !S2(F)))
    c.changeBits |= 128;
  RunCompare(c.run1, r.run1, c.display1, r.display1, 1, 4, 4, c);
  RunCompare(c.run2, r.run2, c.display2, r.display2, 2, 8, 8, c);
  BridgeCompare(c.bridge1, r.bridge1, 4, c.bridgeDisplay1, r.bridgeDisplay1, 64, 16, 16, c);
  BridgeCompare(c.bridge2, r.bridge2, 32, c.bridgeDisplay2, r.bridgeDisplay2, 128, 32, 32, c);
  return 0;
}

void CompareStripTerminals(FittingStrip& s, FittingStrip& r) {
  for (FittingTerminal& t : s.terminals) {
    if (!Running()) return;
    if (t.terminalKind == 4 || t.levels.empty()) {
      Mark(t.flags);
      continue;
    }
    bool found = false, skip = false;
    for (FittingTerminalLevel& l : t.levels) {
      for (FittingTerminal& rt : r.terminals) {
        if (!Running()) return;
        if (rt.levels.empty()) {
          Mark(t.flags);
          break;
        }
        FittingTerminalLevel* counterpart =
            FirstOf(rt.levels, [&](const FittingTerminalLevel& rl) { return Eq(rl.label, l.label); });
        if (!counterpart) continue;
        if (!found) {
          found = true;
          if (CompareFittingTerminal(t, rt) == 1) {
            skip = true;
            break;
          }
        }
        CompareTerminalLevelItems(l, *counterpart);
        break;
      }
      if (skip) break;
    }
    if (!found) Mark(t.flags);
  }
}

void CompareFittingStrips(FittingPlaceData& current, FittingPlaceData& reference) {
  for (FittingStrip& s : current.strips) {
    if (!Running()) return;
    FittingStrip* r = FirstOf(reference.strips, [&](const FittingStrip& rs) { return Eq(rs.name, s.name); });
    if (r) CompareStripTerminals(s, *r);
    else Mark(s.flags);
  }
}

namespace {

void CableNew(FittingCable& c) {
  Mark(c.flags);
  for (FittingCore& core : c.cores) {
    if (core.item.kind == 3) Mark(core.flags);
    if (core.item.kind != 0) Mark(core.item.flags);
  }
}

}  // namespace

void CompareCables(FittingPlaceData& current, FittingPlaceData& reference) {
  for (FittingCable& c : current.cables) {
    if (!Running()) return;
    if (c.state == 4) {
      c.changeBits = 7;
      CableNew(c);
      continue;
    }
    FittingCable* r = FirstOf(reference.cables, [&](const FittingCable& rc) {
      return Eq(rc.designation, c.designation) && Eq(rc.type, c.type) && Eq(rc.text, c.text) && rc.number == c.number &&
             rc.cores.size() == c.cores.size();
    });
    if (!r) {
      CableNew(c);
      continue;
    }
    for (size_t k = 0; k < c.cores.size(); ++k) {
      FittingCore& core = c.cores[k];
      if (core.item.kind == 3 && core.coreByte != r->cores[k].coreByte) Mark(core.flags);
      if (core.item.kind != 0 && !ConnectionItemsEqual(core.item, r->cores[k].item)) Mark(core.item.flags);
    }
    if (!Eq(c.thisEnd, r->thisEnd)) c.changeBits |= 1 | 2;
    if (!Eq(c.farEnd, r->farEnd)) c.changeBits |= 1 | 4;
  }
}

void CompareBusWires(FittingPlaceData& current, FittingPlaceData& reference) {
  for (FittingBusWire& b : current.busWires) {
    if (!Running()) return;
    FittingBusWire* r = FirstOf(reference.busWires, [&](const FittingBusWire& rb) { return Eq(rb.name, b.name); });
    if (!r) {
      Mark(b.flags);
      for (ConnectionItem& it : b.items) Mark(it.flags);
      continue;
    }
    for (ConnectionItem& it : b.items) MatchItem(it, r->items.data(), static_cast<int>(r->items.size()));
  }
}

void CompareJunctions(FittingPlaceData& current, FittingPlaceData& reference) {
  auto chained = [](int16_t role) { return role == 1 || role == 2 || role == 10; };
  for (FittingJunction& j : current.junctions) {
    if (!Running()) return;
    FittingJunction* r = FirstOf(reference.junctions,
                                 [&](const FittingJunction& rj) { return Eq(rj.name, j.name) && Eq(rj.suffix, j.suffix); });
    if (!r) {
      Mark(j.flags);
      for (FittingJumper& m : j.jumpers) Mark(m.flags), Mark(m.fromFlags), Mark(m.toFlags);
      continue;
    }
    for (size_t l = 0; l < j.jumpers.size(); ++l) {
      FittingJumper& m = j.jumpers[l];
      size_t pos = r->jumpers.size();
      for (size_t k = 0; k < r->jumpers.size(); ++k)
        if (Eq(r->jumpers[k].fromDesignation, m.fromDesignation) && Eq(r->jumpers[k].fromPoint, m.fromPoint)) {
          pos = k;
          break;
        }
      if (pos == r->jumpers.size()) {
        Mark(m.flags), Mark(m.fromFlags), Mark(m.toFlags);
        continue;
      }
      const FittingJumper& rm = r->jumpers[pos];
      auto differ = [](const FittingJumper& a, const FittingJumper& b) {
        return !Eq(a.fromDesignation, b.fromDesignation) || !Eq(a.fromPoint, b.fromPoint);
      };
      if (l > 0 && pos > 0 && chained(j.jumpers[l - 1].role) && chained(r->jumpers[pos - 1].role)) {
        if (differ(j.jumpers[l - 1], r->jumpers[pos - 1])) Mark(m.fromFlags);
      } else if (l + 1 < j.jumpers.size() && pos + 1 < r->jumpers.size() && chained(m.role) && chained(rm.role)) {
        if (differ(j.jumpers[l + 1], r->jumpers[pos + 1])) Mark(m.fromFlags);
      }
      if (m.role != rm.role) Mark(m.flags);
      if (!Eq(m.toDesignation, rm.toDesignation) || !Eq(m.toPoint, rm.toPoint)) Mark(m.toFlags);
    }
  }
}

void CompareFittingWires(FittingPlaceData& current, FittingPlaceData& reference) {
  for (PotencialListEntry& e : current.wires) {
    if (e.marks & kFitMatched) continue;
    if (!Running()) return;
    PotencialListEntry* match = FirstOf(reference.wires, [&](const PotencialListEntry& r) {
      return !(r.marks & kFitMatched) && Eq(r.fromSign, e.fromSign) && Eq(r.fromPoint, e.fromPoint) &&
             Eq(r.toField, e.toField) && Eq(r.toPlace, e.toPlace) && Eq(r.toSign, e.toSign) && Eq(r.toPoint, e.toPoint);
    });
    if (match) {
      match->marks |= kFitMatched;
      e.marks |= kFitMatched;
    } else {
      Mark(e.marks);
      e.state = ChangeMarkStyle().mode == 1 ? 3 : 0;
    }
  }
}

void MarkPlaceNew(FittingPlaceData& record) {
  Mark(record.flags);
  for (FittingDevice& d : record.devices) Mark(d.flags);
  for (FittingStrip& s : record.strips) Mark(s.flags);
  for (FittingCable& c : record.cables) CableNew(c);
  for (FittingBusWire& b : record.busWires) {
    Mark(b.flags);
    for (ConnectionItem& it : b.items) Mark(it.flags);
  }
  for (FittingJunction& j : record.junctions) {
    Mark(j.flags);
    for (FittingJumper& m : j.jumpers) Mark(m.flags), Mark(m.fromFlags), Mark(m.toFlags);
  }
  for (PotencialListEntry& e : record.wires) {
    Mark(e.marks);
    e.state = ChangeMarkStyle().mode == 1 ? 3 : 0;
  }
}

}  // namespace fittingplans
