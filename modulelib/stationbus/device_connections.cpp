// The device connections of a single-line page: crossings and their resolution.
#include "device_connections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cp1250.h"
#include "stationbus/check_log.h"
#include "stationbus/evaluation_run.h"
#include "frame/worker.h"
#include "iec/box_grid.h"
#include "iec/page_fields.h"
#include "frame/module_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr int32_t kProgressText = 2074, kTooManyTerminals = 2062;
constexpr int kMostCandidates = 8;
constexpr int32_t kMarkerRail = 2, kMarkerWire = 3, kMarkerDevice = 4, kMarkerMergedNode = 6;


double Delta() { return Topology().fltDelta; }
double Distance(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Near(GeoPoint a, GeoPoint b) { return Distance(a, b) <= Delta(); }
GeoPoint At(const LineCrossing& c) { return {c.x, c.y}; }
GeoPoint At(const NodeEntry& n) { return {n.x, n.y}; }

bool OnSegment(const Segment& s, GeoPoint p, GeoPoint* foot = nullptr) {
  GeoPoint f{};
  if (!PointMayBeNearSegment(s.first, s.second, p, Delta()) || !PointNearSegment(s.first, s.second, p, f, Delta()))
    return false;
  if (foot) *foot = f;
  return true;
}


bool OnChain(const DotChain& chain, GeoPoint p) {
  for (const Segment& s : ChainSegments(chain))
    if (OnSegment(s, p)) return true;
  return false;
}

bool IsPageElement(const SsdElement& e, int page) { return (e.flags & kSsdPrimary) && e.symbolPage == page; }

bool IsDeviceCrossing(const LineCrossing& c) { return c.other > 0 && c.other != c.device; }

void Resolve(LineCrossing& c, GeoPoint node) {
  c.resolved = 1;
  c.resolvedX = node.x;
  c.resolvedY = node.y;
}

void JunctionNodeAdd(GeoPoint p, int page) { NodeAdd(NodeMake(p, page, kNodeJunction, FindVectorItemAtPoint(p.x, p.y))); }

// --- Crossing detection -----------------------------------------------------------------

struct Spinner {
  std::string text;
  int turn = 0;
  void Step() {
    static const char kWheel[4] = {'|', '/', '-', '\\'};
    char mark[8];
    std::snprintf(mark, sizeof mark, "[%c]", kWheel[turn++ % 4]);
    ProgressInfoText((" -" + text + "... " + mark).c_str());
  }
};

// Every contact of the line's segments with the chain's segments, as crossings of the
// device with `other`.
void CrossingsWith(int16_t device, const std::vector<Segment>& line, const DotChain& chain, int16_t other,
                   int32_t marker, int& counter) {
  const std::vector<Segment> segments = ChainSegments(chain);
  for (const Segment& l : line)
    for (const Segment& s : segments) {
      GeoPoint x{};
      if (!SegmentIntersection(l.first, l.second, s.first, s.second, x)) continue;
      const uint8_t atEnd = Near(x, l.first) || Near(x, l.second) ? 1 : 0;
      if (CrossingAdd(device, other, atEnd, x.x, x.y) && Topology().draw)
        DrawEvaluationMarker(x.x, x.y, marker, device, ++counter);
    }
}

void ElementCrossings(int16_t device) {
  const TopologyLists& t = Topology();
  int counter = 0;
  for (const DotChain& line : t.deviceLines) {
    if (line.id != device || line.count < 2) continue;
    const std::vector<Segment> segments = ChainSegments(line);
    for (const DotChain& rail : t.rails) CrossingsWith(device, segments, rail, kCrossingRail, kMarkerRail, counter);
    for (const DotChain& wire : t.wires) CrossingsWith(device, segments, wire, kCrossingWire, kMarkerWire, counter);
    for (const DotChain& other : t.deviceLines)
      if (other.id != device && other.count >= 2)
        CrossingsWith(device, segments, other, other.id, kMarkerDevice, counter);
  }
}

// --- Phase 1: busbars and wires ---------------------------------------------------------

// How a crossing with a busbar or a wire finds its node: the rule that applied (A-D),
// the node point, and the node to be made first (rules C and D).
struct NodeChoice {
  char rule = 0;
  GeoPoint point{};
  bool make = false;
  NodeEntry node{};
};

bool NodeNear(GeoPoint p, int page, GeoPoint& out) {
  for (const NodeEntry& n : Topology().nodes)
    if (n.page == page && Near(At(n), p)) {
      out = At(n);
      return true;
    }
  return false;
}

// The node list as the wire node merge found it, by where the nodes lie, with the
// nodes it took away marked: while the merge runs, the searches of its nodes read the
// nodes near a point or a segment instead of the whole list (the nodes themselves do
// not change during it, they are only taken away).
struct MergeNodeGrid {
  const std::vector<NodeEntry>& nodes;
  std::vector<bool> gone;
  PackedBoxGrid grid;
  // Every wire's segments, made once, in one list: those of wire `w` from
  // `wireFirst[w]`, `wireFirst[w + 1]` ending them.
  std::vector<size_t> wireFirst;
  std::vector<Segment> segments;
  // The nodes on each of those segments (those taken away included), rising: segment
  // `k`'s from `onFirst[k]` in `on`, `onFirst[k + 1]` ending them. Found once from the
  // nodes, each through the wires near it: the searches by the segments read as many
  // cells as the segment is long, and read every node in them. One list, not one a
  // segment: a page of tens of thousands of wires would read them from all over memory.
  std::vector<uint32_t> onFirst;
  std::vector<int32_t> on;
};

// A run of ids of the merge's lists.
struct IdRun {
  const int32_t* first = nullptr;
  const int32_t* last = nullptr;
  const int32_t* begin() const { return first; }
  const int32_t* end() const { return last; }
};

MergeNodeGrid*& MergeNodes() {
  static MergeNodeGrid* grid = nullptr;
  return grid;
}

// The places in the merge's first list, rising, of the nodes still listed that may lie
// within the tolerance of the segment.
std::vector<int32_t> MergeNodesAlong(const MergeNodeGrid& g, GeoPoint from, GeoPoint to) {
  std::vector<int32_t> out;
  g.grid.Along(from, to, [&](int32_t id) {
    if (!g.gone[static_cast<size_t>(id)]) out.push_back(id);
    return true;
  });
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The page's listed nodes, in the list's order, that may lie on one of the segments:
// every listed node outside the merge.
std::vector<NodeEntry> NodesAlong(const std::vector<Segment>& segments) {
  const MergeNodeGrid* g = MergeNodes();
  if (!g) return Topology().nodes;
  std::vector<int32_t> ids;
  for (const Segment& s : segments) {
    const std::vector<int32_t> near = MergeNodesAlong(*g, s.first, s.second);
    ids.insert(ids.end(), near.begin(), near.end());
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<NodeEntry> out;
  for (const int32_t id : ids) out.push_back(g->nodes[static_cast<size_t>(id)]);
  return out;
}

// Whether the wire's segments are the merge's: none outside it.
bool MergeHasWire(const MergeNodeGrid* g, int wire) {
  return g && wire >= 0 && static_cast<size_t>(wire) + 1 < g->wireFirst.size();
}

size_t MergeSegmentCount(const MergeNodeGrid& g, int wire) {
  return g.wireFirst[static_cast<size_t>(wire) + 1] - g.wireFirst[static_cast<size_t>(wire)];
}

// The merge's nodes on the wire's segment; false outside the merge.
bool MergeNodesOn(int wire, size_t segment, IdRun& out) {
  const MergeNodeGrid* g = MergeNodes();
  if (!MergeHasWire(g, wire)) return false;
  const size_t at = g->wireFirst[static_cast<size_t>(wire)] + segment;
  if (at >= g->wireFirst[static_cast<size_t>(wire) + 1]) return false;
  out = {g->on.data() + g->onFirst[at], g->on.data() + g->onFirst[at + 1]};
  return true;
}

// Whether the point lies on the wire: during the merge through the segments it made.
bool OnWire(int wire, GeoPoint p) {
  const MergeNodeGrid* g = MergeNodes();
  if (!MergeHasWire(g, wire)) return OnChain(Topology().wires[static_cast<size_t>(wire)], p);
  for (size_t k = g->wireFirst[static_cast<size_t>(wire)]; k < g->wireFirst[static_cast<size_t>(wire) + 1]; ++k)
    if (OnSegment(g->segments[k], p)) return true;
  return false;
}

// The first node still listed on one of the wire's segments, of the page, that `accept`
// takes: what the search of the nodes along the wire's segments finds first.
bool MergeNodeOnWire(int wire, size_t segments, int page, GeoPoint& out, bool (*accept)(const NodeEntry&)) {
  const MergeNodeGrid& g = *MergeNodes();
  int32_t best = -1;
  IdRun ids;
  for (size_t k = 0; k < segments && MergeNodesOn(wire, k, ids); ++k)
    for (const int32_t id : ids) {
      if (best >= 0 && id >= best) break;
      const NodeEntry& n = g.nodes[static_cast<size_t>(id)];
      if (g.gone[static_cast<size_t>(id)] || n.page != page || !accept(n)) continue;
      best = id;
      break;
    }
  if (best < 0) return false;
  out = At(g.nodes[static_cast<size_t>(best)]);
  return true;
}

bool NodeOnChain(const DotChain& chain, int page, GeoPoint& out, bool (*accept)(const NodeEntry&)) {
  const std::vector<Segment> segments = ChainSegments(chain);
  for (const NodeEntry& n : NodesAlong(segments)) {
    if (n.page != page || !accept(n)) continue;
    for (const Segment& s : segments)
      if (OnSegment(s, At(n))) {
        out = At(n);
        return true;
      }
  }
  return false;
}

bool AnyNode(const NodeEntry&) { return true; }

// B: a node of the page on a wire the crossing lies on.
bool RuleB(const LineCrossing& c, int page, GeoPoint& out) {
  for (const DotChain& w : Topology().wires)
    if (w.count >= 2 && OnChain(w, At(c)) && NodeOnChain(w, page, out, AnyNode)) return true;
  return false;
}

// C: the node of the busbar segment nearest the crossing's foot on it, or a new one there.
bool RuleC(const LineCrossing& c, int page, NodeChoice& choice) {
  for (const DotChain& rail : Topology().rails) {
    for (const Segment& s : ChainSegments(rail)) {
      GeoPoint foot{};
      if (!OnSegment(s, At(c), &foot)) continue;
      double best = Distance(s.first, s.second);
      bool found = false;
      for (const NodeEntry& n : Topology().nodes) {
        if (n.page != page || !OnSegment(s, At(n))) continue;
        const double d = Distance(At(n), foot);
        if (!found || d < best) {
          choice.point = At(n);
          best = d;
          found = true;
        }
      }
      if (!found) {
        choice.point = foot;
        choice.make = true;
        choice.node = NodeMake(foot, page, kNodeRail, rail.id);
      }
      return true;
    }
  }
  return false;
}

// D: where another device's wire crossing lies on a segment of the crossing's wire, a
// junction node at the middle of that segment.
bool RuleD(const LineCrossing& c, int page, NodeChoice& choice) {
  const TopologyLists& t = Topology();
  for (const DotChain& w : t.wires) {
    if (w.count < 2 || !OnChain(w, At(c))) continue;
    const std::vector<Segment> segments = ChainSegments(w);
    for (const LineCrossing& q : t.crossings) {
      if (q.device == c.device || q.other != kCrossingWire) continue;
      for (const Segment& s : segments) {
        if (!OnSegment(s, At(q))) continue;
        const GeoPoint middle{(s.first.x + s.second.x) / 2, (s.first.y + s.second.y) / 2};
        choice.point = middle;
        choice.make = true;
        choice.node = NodeMake(middle, page, kNodeJunction, FindVectorItemAtPoint(middle.x, middle.y));
        return true;
      }
    }
    return false;
  }
  return false;
}

NodeChoice ChooseNode(const LineCrossing& c, int page) {
  NodeChoice choice;
  if (NodeNear(At(c), page, choice.point)) {
    choice.rule = 'A';
  } else if (c.other == kCrossingWire && RuleB(c, page, choice.point)) {
    choice.rule = 'B';
  } else if (c.other == kCrossingRail) {
    if (RuleC(c, page, choice)) choice.rule = 'C';
  } else if (c.other == kCrossingWire && RuleD(c, page, choice)) {
    choice.rule = 'D';
  }
  return choice;
}

void TooManyTerminals(char rule) {
  static const char* kLines[4] = {"System Error [G008] -", "System Error [G010] -", "System Error [G011] -",
                                  "System Error [G012] -"};
  CheckSystemError((kLines[rule - 'A'] + ModuleString(kTooManyTerminals, "")).c_str());
}

void RailAndWireCrossings(SsdElement& e, int page) {
  int terminals = 0;
  for (LineCrossing& c : Topology().crossings) {
    if (c.device != e.deviceNumber || c.other >= 0 || c.resolved) continue;
    const NodeChoice choice = ChooseNode(c, page);
    if (!choice.rule) continue;
    if (terminals >= kSsdTerminals) {
      TooManyTerminals(choice.rule);
      continue;
    }
    // A node is made only for a terminal that takes it.
    if (choice.make) NodeAdd(choice.node);
    Resolve(c, choice.point);
    e.terminalPage[terminals] = static_cast<int16_t>(page);
    e.terminalPoint[terminals][0] = choice.point.x;
    e.terminalPoint[terminals][1] = choice.point.y;
    ++terminals;
  }
}

// --- Phases 2-4: other devices ------------------------------------------------------------

// Whether one line of the device holds both points.
bool OnOneLine(int16_t device, GeoPoint p, GeoPoint q) {
  for (const DotChain& line : Topology().deviceLines)
    if (line.id == device && line.count >= 2 && OnChain(line, p) && OnChain(line, q)) return true;
  return false;
}

// A device crossing on a line of the element that meets a busbar or a wire takes the
// node of the nearest of those crossings.
void CrossingsOnConnectedLines(const SsdElement& e) {
  std::vector<LineCrossing>& crossings = Topology().crossings;
  for (LineCrossing& c : crossings) {
    if (c.device != e.deviceNumber || !IsDeviceCrossing(c) || c.resolved) continue;
    const LineCrossing* nearest = nullptr;
    int candidates = 0;
    for (const LineCrossing& q : crossings) {
      if (candidates >= kMostCandidates) break;
      if (q.device != e.deviceNumber || q.other >= 0 || !q.resolved || !OnOneLine(e.deviceNumber, At(c), At(q)))
        continue;
      ++candidates;
      if (!nearest || Distance(At(q), At(c)) < Distance(At(*nearest), At(c))) nearest = &q;
    }
    if (nearest) Resolve(c, {nearest->resolvedX, nearest->resolvedY});
  }
}

const LineCrossing* ResolvedCrossingOf(int16_t device, GeoPoint p) {
  for (const LineCrossing& q : Topology().crossings)
    if (q.device == device && q.resolved && Near(At(q), p)) return &q;
  return nullptr;
}

void CrossingsOfResolvedDevices(SsdElement& e, int page) {
  std::vector<LineCrossing>& crossings = Topology().crossings;
  for (size_t i = 0; i < crossings.size(); ++i) {
    const LineCrossing c = crossings[i];
    if (c.device != e.deviceNumber || !IsDeviceCrossing(c) || c.resolved) continue;
    const LineCrossing* q = ResolvedCrossingOf(c.other, At(c));
    if (q) DeviceTerminalSet(e, {q->resolvedX, q->resolvedY}, page, At(*q), c.other);
  }
}

// Line ends of two devices that touch: a junction node there, a terminal of both.
void TouchingLineEnds(SsdElement& e, int page) {
  std::vector<LineCrossing>& crossings = Topology().crossings;
  for (size_t i = 0; i < crossings.size(); ++i) {
    const LineCrossing c = crossings[i];
    if (c.device != e.deviceNumber || !IsDeviceCrossing(c) || c.resolved || !c.atEnd) continue;
    for (size_t j = 0; j < crossings.size(); ++j) {
      const LineCrossing q = crossings[j];
      if (q.device != c.other || q.resolved || !q.atEnd || !Near(At(q), At(c))) continue;
      const GeoPoint p = At(c);
      JunctionNodeAdd(p, page);
      DeviceTerminalSet(e, p, page, p, c.other);
      for (SsdElement& s : Topology().elements) {
        if (!IsPageElement(s, page) || s.deviceNumber != c.other) continue;
        DeviceTerminalSet(s, p, page, p, e.deviceNumber);
        PropagateDeviceConnection(page, c.other, p, p);
      }
      PropagateDeviceConnection(page, e.deviceNumber, p, p);
    }
  }
}

template <typename Pass>
void EveryPageElement(int page, Pass pass) {
  std::vector<SsdElement>& elements = Topology().elements;
  for (size_t i = 0; i < elements.size(); ++i)
    if (IsPageElement(elements[i], page)) pass(elements[i]);
}

// --- Wire nodes ---------------------------------------------------------------------------

const DotChain* Wire(int wire) {
  const std::vector<DotChain>& wires = Topology().wires;
  if (wire < 0 || static_cast<size_t>(wire) >= wires.size() || wires[static_cast<size_t>(wire)].count < 2)
    return nullptr;
  return &wires[static_cast<size_t>(wire)];
}

// The wires by the boxes of their segments, while the node merge reads them (the
// wires and their dots stay as they are during it); none outside it.
const PackedBoxGrid*& WireGrid() {
  static const PackedBoxGrid* grid = nullptr;
  return grid;
}

// The grid of the wires whose segments are listed from `wireFirst[v]` on.
PackedBoxGrid WireGridBuild(const std::vector<size_t>& wireFirst, const std::vector<Segment>& list) {
  double total = 0;
  size_t segments = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (const Segment& s : list) {
    total += Distance(s.first, s.second);
    for (const GeoPoint& p : {s.first, s.second}) {
      xMin = segments ? std::min(xMin, p.x) : p.x;
      yMin = segments ? std::min(yMin, p.y) : p.y;
      xMax = segments ? std::max(xMax, p.x) : p.x;
      yMax = segments ? std::max(yMax, p.y) : p.y;
    }
    ++segments;
  }
  // Cells of a segment's mean length, or smaller where the wires lie denser than that
  // (many wires side by side in a bay): a cell then holds a few wires, not a bay's all.
  const double mean = segments ? std::max(1.0, total / static_cast<double>(segments)) : 1.0;
  const double spread = BoxGridSpreadCell(xMin, yMin, xMax, yMax, segments);
  std::vector<PackedBoxGrid::Box> boxes;
  boxes.reserve(list.size());
  const double margin = Delta() * 1.01 + 1e-3;
  for (size_t v = 0; v + 1 < wireFirst.size(); ++v)
    for (size_t k = wireFirst[v]; k < wireFirst[v + 1]; ++k) {
      const Segment& s = list[k];
      boxes.push_back({static_cast<int32_t>(v), std::min(s.first.x, s.second.x) - margin,
                       std::min(s.first.y, s.second.y) - margin, std::max(s.first.x, s.second.x) + margin,
                       std::max(s.first.y, s.second.y) + margin});
    }
  return PackedBoxGrid(std::max(std::min(mean, spread), mean / 16), boxes);
}

// The wires, rising, that may pass through the point: with the merge's grid only those
// whose segments' boxes hold it.
std::vector<int32_t> WiresAt(GeoPoint p) {
  std::vector<int32_t> out;
  if (const PackedBoxGrid* grid = WireGrid()) {
    grid->Near(p, out);
    return out;
  }
  for (size_t v = 0; v < Topology().wires.size(); ++v) out.push_back(static_cast<int32_t>(v));
  return out;
}

void TerminalsMove(int page, GeoPoint from, GeoPoint to) {
  for (SsdElement& e : Topology().elements)
    for (int k = 0; k < kSsdTerminals; ++k) {
      if (e.terminalPage[k] != page || !Near({e.terminalPoint[k][0], e.terminalPoint[k][1]}, from)) continue;
      e.terminalPoint[k][0] = to.x;
      e.terminalPoint[k][1] = to.y;
    }
}

}  // namespace

void EvaluatePlanPageGraphics(int page) {
  char text[256];
  std::snprintf(text, sizeof text,
                ModuleString(kProgressText, "A %i. tervlap grafikai kiértékelése folyik..........."_cp).c_str(), page);
  Spinner spinner{text};
  ProgressInfoText((" -" + spinner.text + "...").c_str());
  MergeWires();
  MergeDeviceLines();
  CrossingListClear();
  EveryPageElement(page, [&](SsdElement& e) {
    spinner.Step();
    ElementCrossings(e.deviceNumber);
  });
  ConnectDeviceTerminals(page);
  CrossingListClear();
}

void ConnectDeviceTerminals(int page) {
  EveryPageElement(page, [&](SsdElement& e) { RailAndWireCrossings(e, page); });
  EveryPageElement(page, [&](SsdElement& e) { CrossingsOnConnectedLines(e); });
  EveryPageElement(page, [&](SsdElement& e) { CrossingsOfResolvedDevices(e, page); });
  EveryPageElement(page, [&](SsdElement& e) { TouchingLineEnds(e, page); });
}

int DeviceTerminalSet(SsdElement& element, GeoPoint node, int page, GeoPoint crossing, int16_t other) {
  for (LineCrossing& c : Topology().crossings)
    if (c.device == element.deviceNumber && c.other == other && !c.resolved && Near(At(c), crossing)) Resolve(c, node);
  for (int k = 0; k < kSsdTerminals; ++k)
    if (element.terminalPage[k] > 0 && Near({element.terminalPoint[k][0], element.terminalPoint[k][1]}, node)) return 1;
  for (int k = 0; k < kSsdTerminals; ++k) {
    if (element.terminalPage[k] > 0) continue;
    element.terminalPage[k] = static_cast<int16_t>(page);
    element.terminalPoint[k][0] = node.x;
    element.terminalPoint[k][1] = node.y;
    return 1;
  }
  return 0;
}

void PropagateDeviceConnection(int page, int16_t device, GeoPoint node, GeoPoint reached) {
  std::vector<LineCrossing>& crossings = Topology().crossings;
  for (size_t i = 0; i < crossings.size(); ++i) {
    const LineCrossing q = crossings[i];
    if (q.device != device || !IsDeviceCrossing(q) || q.resolved || q.atEnd) continue;
    if (!OnOneLine(device, reached, At(q))) continue;
    // Resolved before the walk goes on, so that devices meeting each other twice do not
    // hand the connection back and forth without end.
    Resolve(crossings[i], node);
    for (SsdElement& s : Topology().elements) {
      if (!IsPageElement(s, page) || s.deviceNumber != q.other) continue;
      DeviceTerminalSet(s, node, page, At(q), device);
      PropagateDeviceConnection(page, s.deviceNumber, node, At(q));
    }
    PropagateDeviceConnection(page, device, node, At(q));
  }
}

namespace {

// A cell side that gives about one node a cell over the nodes' extent.
double SpreadCell(const std::vector<NodeEntry>& nodes) {
  if (nodes.empty()) return 1.0;
  double xMin = nodes[0].x, xMax = xMin, yMin = nodes[0].y, yMax = yMin;
  for (const NodeEntry& n : nodes) {
    xMin = std::min(xMin, n.x);
    xMax = std::max(xMax, n.x);
    yMin = std::min(yMin, n.y);
    yMax = std::max(yMax, n.y);
  }
  return BoxGridSpreadCell(xMin, yMin, xMax, yMax, nodes.size());
}

}  // namespace

void MergeWireNodes(int page) {
  const std::vector<NodeEntry>& nodes = Topology().nodes;
  const double margin = Delta() * 1.01 + 1e-6;
  std::vector<PackedBoxGrid::Box> points;
  points.reserve(nodes.size());
  for (size_t n = 0; n < nodes.size(); ++n)
    points.push_back(PackedBoxGrid::PointBox(static_cast<int32_t>(n), At(nodes[n]), margin));
  MergeNodeGrid merged{nodes, std::vector<bool>(nodes.size(), false), PackedBoxGrid(SpreadCell(nodes), points),
                       {}, {}, {}, {}};
  for (const DotChain& w : Topology().wires) {
    merged.wireFirst.push_back(merged.segments.size());
    for (const Segment& s : ChainSegments(w)) merged.segments.push_back(s);
  }
  merged.wireFirst.push_back(merged.segments.size());
  const PackedBoxGrid grid = WireGridBuild(merged.wireFirst, merged.segments);
  // The (segment, node) pairs in the nodes' order, then sorted by segment keeping it.
  std::vector<std::pair<uint32_t, int32_t>> pairs;
  std::vector<int32_t> near;
  for (size_t n = 0; n < nodes.size(); ++n) {
    grid.Near(At(nodes[n]), near);
    for (const int32_t v : near)
      for (size_t k = merged.wireFirst[static_cast<size_t>(v)]; k < merged.wireFirst[static_cast<size_t>(v) + 1]; ++k)
        if (OnSegment(merged.segments[k], At(nodes[n]))) pairs.emplace_back(static_cast<uint32_t>(k), static_cast<int32_t>(n));
  }
  merged.onFirst.assign(merged.segments.size() + 1, 0);
  for (const auto& pair : pairs) ++merged.onFirst[pair.first + 1];
  for (size_t k = 0; k < merged.segments.size(); ++k) merged.onFirst[k + 1] += merged.onFirst[k];
  merged.on.resize(pairs.size());
  {
    std::vector<uint32_t> next(merged.onFirst.begin(), merged.onFirst.end() - 1);
    for (const auto& [k, n] : pairs) merged.on[next[k]++] = n;
  }
  struct GridsInUse {
    GridsInUse(const PackedBoxGrid& wires, MergeNodeGrid& nodes) {
      WireGrid() = &wires;
      MergeNodes() = &nodes;
    }
    ~GridsInUse() {
      WireGrid() = nullptr;
      MergeNodes() = nullptr;
    }
  } inUse(grid, merged);
  for (size_t w = 0; w < Topology().wires.size(); ++w) {
    GeoPoint representative{};
    if (!WireRepresentativeNode(static_cast<int>(w), page, &representative)) continue;
    for (size_t k = merged.wireFirst[w]; k < merged.wireFirst[w + 1]; ++k) {
      // The nodes still listed when the segment's turn comes, the segment's own merges
      // leaving the ones after them on it.
      std::vector<int32_t> listed;
      for (uint32_t at = merged.onFirst[k]; at < merged.onFirst[k + 1]; ++at)
        if (!merged.gone[static_cast<size_t>(merged.on[at])]) listed.push_back(merged.on[at]);
      for (const int32_t id : listed) {
        const NodeEntry node = merged.nodes[static_cast<size_t>(id)];
        if (node.page != page || node.kind == kNodeRail || Near(At(node), representative)) continue;
        TerminalsMove(page, At(node), representative);
        if (Topology().draw) DrawEvaluationMarker(node.x, node.y, kMarkerMergedNode, 0, 0);
        merged.gone[static_cast<size_t>(id)] = true;
      }
    }
  }
  // The nodes taken away leave the list at once at the end, the others in their order:
  // while the merge ran, its searches read the marks, not the list.
  std::vector<NodeEntry>& list = Topology().nodes;
  size_t kept = 0;
  for (size_t n = 0; n < list.size(); ++n)
    if (!merged.gone[n]) list[kept++] = list[n];
  list.resize(kept);
}

int WireRepresentativeNode(int wire, int page, GeoPoint* out) {
  const DotChain* w = Wire(wire);
  if (!w) return 0;
  GeoPoint p{};
  if (WireEndNode(wire, 0, page, &p) || WireEndNode(wire, 1, page, &p)) {
    if (out) *out = p;
    return 1;
  }
  // The nodes on the segment, in the list's order: during the merge from its lists.
  const MergeNodeGrid* g = MergeNodes();
  const std::vector<Segment> segments = MergeHasWire(g, wire) ? std::vector<Segment>{} : ChainSegments(*w);
  const size_t count = MergeHasWire(g, wire) ? MergeSegmentCount(*g, wire) : segments.size();
  auto onSegment = [&](size_t k) {
    std::vector<NodeEntry> on;
    if (IdRun ids; MergeNodesOn(wire, k, ids)) {
      for (const int32_t id : ids)
        if (!g->gone[static_cast<size_t>(id)]) on.push_back(g->nodes[static_cast<size_t>(id)]);
      return on;
    }
    for (const NodeEntry& n : NodesAlong({segments[k]}))
      if (OnSegment(segments[k], At(n))) on.push_back(n);
    return on;
  };
  for (size_t k = 0; k < count; ++k)
    for (const NodeEntry& n : onSegment(k))
      if (n.page == page && n.kind != kNodeRail && PointOnOtherWire(wire, At(n))) {
        if (out) *out = At(n);
        return 1;
      }
  for (size_t k = 0; k < count; ++k)
    for (const NodeEntry& n : onSegment(k)) {
      if (n.page != page) continue;
      if (!NodeOnTouchingWire(wire, page, &p)) p = At(n);
      if (out) *out = p;
      return 1;
    }
  return 0;
}

int WireEndNode(int wire, int end, int page, GeoPoint* out) {
  const DotChain* w = Wire(wire);
  GeoPoint at{};
  if (!w || !DotGet(w->dot[end ? w->count - 1 : 0], &at)) return 0;
  for (const NodeEntry& n : NodesAlong({Segment(at, at)}))
    if (n.page == page && n.kind != kNodeRail && Near(At(n), at) && PointOnOtherWire(wire, At(n))) {
      if (out) *out = At(n);
      return 1;
    }
  return 0;
}

int NodeOnWire(int wire, int page, GeoPoint* out) {
  const DotChain* w = Wire(wire);
  GeoPoint p{};
  if (!w) return 0;
  const MergeNodeGrid* g = MergeNodes();
  const size_t segments = MergeHasWire(g, wire) ? MergeSegmentCount(*g, wire) : ChainSegments(*w).size();
  IdRun first;
  const bool found = segments > 0 && MergeNodesOn(wire, 0, first) ? MergeNodeOnWire(wire, segments, page, p, AnyNode)
                                                                  : NodeOnChain(*w, page, p, AnyNode);
  if (!found) return 0;
  if (out) *out = p;
  return 1;
}

int NodeOnTouchingWire(int wire, int page, GeoPoint* out) {
  const DotChain* w = Wire(wire);
  if (!w) return 0;
  for (const int32_t dot : {w->dot[0], w->dot[w->count - 1]}) {
    GeoPoint end{};
    if (!DotGet(dot, &end)) continue;
    for (const int32_t v : WiresAt(end))
      if (v != wire && Wire(v) && OnWire(v, end) && NodeOnWire(v, page, out))
        return 1;
  }
  return 0;
}

int PointOnOtherWire(int wire, GeoPoint point) {
  for (const int32_t v : WiresAt(point)) {
    const DotChain& other = Topology().wires[static_cast<size_t>(v)];
    if (v != wire && other.count >= 2 && OnWire(v, point)) return 1;
  }
  return 0;
}

}  // namespace stationbus
