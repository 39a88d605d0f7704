// Routing networks made in memory as the page scan would leave them: channels with their
// outlines, mounting places on them, and cables between the places; and generated
// fields of districts, each a ring of channels with branches, and grids of crossing
// channels, for the route search's comparison and its benchmark.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "cablelists/cable_list.h"
#include "base/channel_element.h"
#include "network/network_gathering.h"
#include "base/network_tables.h"
#include "network/route_search.h"

namespace netgen {

inline ChanelElement Channel(double x1, double y1, double x2, double y2, int32_t half = 100, double z1 = 0,
                             double z2 = 0, double depth = 0) {
  ChanelElement c{};
  std::memcpy(c.data.version, "V10.0", 6);
  c.data.start[0] = x1;
  c.data.start[1] = y1;
  c.data.end[0] = x2;
  c.data.end[1] = y2;
  c.data.length = std::hypot(x2 - x1, y2 - y1);
  c.data.angle = -std::atan2(y2 - y1, x2 - x1) * 180.0 / M_PI;
  c.data.zStart = z1;
  c.data.zEnd = z2;
  c.data.p[0] = {0, -static_cast<double>(half)};
  c.data.p[2] = {0, static_cast<double>(half)};
  c.data.p[4] = {c.data.length, -static_cast<double>(half)};
  c.data.p[6] = {c.data.length, static_cast<double>(half)};
  c.settings.leftHalfWidth = half;
  c.settings.rightHalfWidth = half;
  std::memcpy(reinterpret_cast<uint8_t*>(&c) + 761, &depth, sizeof depth);
  return c;
}

// A break where another channel joins the side (kind 1), at channel x.
inline void JoinBreak(ChanelElement& c, double position) {
  ChanelBreak& b = c.data.breaks[c.data.breakCount++];
  b = ChanelBreak{};
  b.kind = 1;
  b.position = position;
}

inline int32_t AddChannel(const ChanelElement& c, int32_t page = 1) {
  NetworkTables& n = Network();
  if (TableReserve(&n.channels, &n.channelRows, 4) != 0) return -1;
  ChanelTableRow& row = n.channelRows[n.channels.Count];
  row.Element = c;
  row.RecordAddress = 0;
  row.Page = page;
  return n.channels.Count++;
}

struct PlaceSpec {
  const char* field;
  const char* place;
  double x, y;
  double elevation = 0, depth = 0, allowance = 0;
  int16_t page = 1;
  uint8_t state = 0x03;  // named by a cable and found on a page
  double size = 100;
};

inline int32_t AddPlace(const PlaceSpec& s) {
  CableEndPlace* e = PlaceEntryAppend();
  if (!e) return -1;
  PlaceData& d = e->data.data;
  std::memcpy(d.version, "V10.0", 6);
  std::snprintf(d.installation, sizeof d.installation, "%s", s.field);
  std::snprintf(d.location, sizeof d.location, "%s", s.place);
  d.mountingHeight = s.elevation;
  d.sizeX = d.sizeY = s.size;
  d.sizeZ = s.depth;
  d.cableAllowance = s.allowance;
  e->data.graphics.referencePoint = 4;  // the frame centred on the insertion point
  e->x = s.x;
  e->y = s.y;
  e->page = s.page;
  e->state = s.state;
  return PlaceTable().count++;
}

inline int32_t AddCable(const char* fieldA, const char* placeA, const char* fieldB, const char* placeB) {
  cablelists::CableListRecord* r = cablelists::CableListAppend();
  if (!r) return -1;
  std::snprintf(r->fieldText, sizeof r->fieldText, "=K");
  for (auto [end, field, place] : {std::tuple{&r->endA, fieldA, placeA}, std::tuple{&r->endB, fieldB, placeB}}) {
    std::snprintf(end->fieldText, sizeof end->fieldText, "%s", field);
    std::snprintf(end->placeText, sizeof end->placeText, "%s", place);
    end->deviceValue1 = -1;
    end->deviceValue2 = -1;
  }
  return cablelists::CableListCount() - 1;
}

inline void Clear() {
  FreeNetworkTables();
  cablelists::CableListMemoryFree();
  Network().analysedPageCount = 0;
}

// One district: a ring of four channels (a rectangle of random sides), a branch joined
// at the middle of its bottom side, a branch on from a corner, and places on the branch
// ends and on the ring's top; cables run between the district's places. Returns the
// district's place names.
struct District {
  char names[4][12];
};

// `cuts` more breaks (where channels once joined) cut each side of the ring further.
inline District AddDistrict(std::mt19937& random, int32_t index, double x0, double y0, int cuts = 0) {
  std::uniform_real_distribution<double> side(600, 1400), spur(500, 900);
  const double w = std::round(side(random)), h = std::round(side(random));
  const double s1 = std::round(spur(random)), s2 = std::round(spur(random));
  auto cut = [&](ChanelElement c, double keepFrom, double keepTo) {
    for (int k = 1; k <= cuts; ++k) {
      const double at = std::round(c.data.length * k / (cuts + 1.0)) + 7;
      if (at < keepFrom || at > keepTo) JoinBreak(c, at);
    }
    return c;
  };
  ChanelElement bottom = Channel(x0, y0, x0 + w, y0);
  JoinBreak(bottom, w / 2);
  bottom = cut(bottom, 0, 0);
  std::sort(bottom.data.breaks, bottom.data.breaks + bottom.data.breakCount,
            [](const ChanelBreak& a, const ChanelBreak& b) { return a.position < b.position; });
  AddChannel(bottom);
  AddChannel(cut(Channel(x0 + w, y0, x0 + w, y0 + h), 0, 0));
  // Kept clear of the places on the top and the left side.
  AddChannel(cut(Channel(x0 + w, y0 + h, x0, y0 + h), w - std::round(w / 3) - 100, w - std::round(w / 3) + 100));
  AddChannel(cut(Channel(x0, y0 + h, x0, y0), std::round(h / 2) - 100, h - std::round(h / 2) + 100));
  AddChannel(Channel(x0 + w / 2, y0, x0 + w / 2, y0 - s1));
  AddChannel(Channel(x0 + w, y0 + h, x0 + w + s2, y0 + h));
  District d{};
  const double at[4][2] = {{x0 + w / 2, y0 - s1 + 150},
                           {x0 + w + s2 - 150, y0 + h},
                           {x0 + std::round(w / 3), y0 + h},
                           {x0, y0 + std::round(h / 2)}};
  for (int k = 0; k < 4; ++k) {
    std::snprintf(d.names[k], sizeof d.names[k], "+D%iP%i", index, k);
    AddPlace({"=F1", d.names[k], at[k][0], at[k][1]});
  }
  return d;
}

// A meshed field: `n` channels across and `n` down at random spacings, crossing at every
// meeting (each joined there by a break of the other), and `places` mounting places at
// the middle of pieces between crossings, at most two a channel. Returns the places'
// names.
struct Grid {
  std::vector<std::array<char, 12>> names;
};

inline Grid AddGrid(std::mt19937& random, int n, int places, double x0 = 0, double y0 = 0) {
  std::uniform_real_distribution<double> spacing(600, 1400);
  std::vector<double> xs{x0}, ys{y0};
  for (int k = 1; k < n; ++k) {
    xs.push_back(xs.back() + std::round(spacing(random)));
    ys.push_back(ys.back() + std::round(spacing(random)));
  }
  for (int i = 0; i < n; ++i) {
    ChanelElement across = Channel(xs.front(), ys[i], xs.back(), ys[i]);
    for (int j = 1; j + 1 < n; ++j) JoinBreak(across, xs[j] - xs.front());
    AddChannel(across);
    ChanelElement down = Channel(xs[i], ys.front(), xs[i], ys.back());
    for (int j = 1; j + 1 < n; ++j) JoinBreak(down, ys[j] - ys.front());
    AddChannel(down);
  }
  Grid g;
  std::vector<int> taken;
  std::uniform_int_distribution<int> row(0, n - 1), piece(0, n - 2);
  while (static_cast<int>(g.names.size()) < places && static_cast<int>(taken.size()) < n * (n - 1)) {
    const int r = row(random), c = piece(random);
    if (std::count(taken.begin(), taken.end(), r * n + c) ||
        std::count_if(taken.begin(), taken.end(), [&](int t) { return t / n == r; }) >= 2)
      continue;
    taken.push_back(r * n + c);
    std::array<char, 12> name{};
    std::snprintf(name.data(), name.size(), "+G%iP%zu", n, g.names.size());
    AddPlace({"=F1", name.data(), std::round((xs[static_cast<size_t>(c)] + xs[static_cast<size_t>(c) + 1]) / 2),
              ys[static_cast<size_t>(r)]});
    g.names.push_back(name);
  }
  return g;
}

// The analysis of page 1 up to its routes measured and ordered, the pairs searched by
// `threads` threads (0: as many as the analysis takes).
inline void AnalysisRun(int32_t threads = 0) {
  AttachPlacesOnPage(1);
  SplitPageChannels(1);
  BuildPlacePairs();
  AssignCablesToPairs();
  {
    RouteSearchSpace space(Network().segments.Count);
    SearchAllPlaceRoutes(space, threads > 0 ? threads : RouteSearchThreads());
  }
  EvaluatePlaceRoutes();
}

}  // namespace netgen
