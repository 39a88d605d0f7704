// The routing network of the field gathered from its pages.
#include "network/network_gathering.h"

#include "cp1250.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "cablelists/cable_list.h"
#include "channels/channel_geometry.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "base/analysis_settings.h"
#include "network/cable_end_places.h"
#include "base/network_texts.h"
#include "base/place_graphics.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "vector_geometry.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNetworkLayer = 4;
constexpr double kLongestVerticalRun = 2700.0;
constexpr double kMinimumPiece = 1.0;

constexpr int32_t kPlaceMessageText = 9270;
constexpr int32_t kChannelWordText = 9271;
constexpr int32_t kZmText = 9272;
constexpr int32_t kZdText = 9273;
constexpr int32_t kElevationText = 9274;
constexpr int32_t kLocationText = 501;
constexpr int32_t kTooManyChannelsText = 9347;
constexpr int32_t kMostIndexed = 32767;

// Text of a fixed field up to its zero.
template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// "Szerelédhely ............" of 26 bytes, loaded once.
const char* PlaceWord() {
  static char word[26] = "";
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    const char* fallback = "Szerelédhely ............"_cp.c_str();
    std::memcpy(word, fallback, strnlen(fallback, sizeof word - 1));
    const std::string s = NetworkString(kPlaceMessageText);
    if (!s.empty()) {
      std::memset(word, 0, sizeof word);
      std::memcpy(word, s.data(), std::min(s.size(), sizeof word - 1));
    }
  }
  return word;
}

std::string PlaceIdentity(const CableEndPlace& p) {
  return Text(p.data.data.installation) + Text(p.data.data.location) + "  :" + Text(p.data.data.description);
}

double ChannelElevationAt(const ChanelElement& c, double position) {
  const double length = c.data.length;
  if (length == 0) return c.data.zStart;
  return c.data.zStart - (c.data.zStart - c.data.zEnd) * position / length;
}

// World point to channel coordinates (x along the axis from the start, y across).
void ToChannel(const ChanelElement& c, const double p[2], double out[2]) {
  const double dx = c.data.end[0] - c.data.start[0], dy = c.data.end[1] - c.data.start[1];
  const double length = std::hypot(dx, dy);
  const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  const double rx = p[0] - c.data.start[0], ry = p[1] - c.data.start[1];
  out[0] = rx * ux + ry * uy;
  out[1] = -rx * uy + ry * ux;
}

void FromChannel(const ChanelElement& c, double x, double y, double out[2]) {
  const double dx = c.data.end[0] - c.data.start[0], dy = c.data.end[1] - c.data.start[1];
  const double length = std::hypot(dx, dy);
  const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  out[0] = c.data.start[0] + x * ux - y * uy;
  out[1] = c.data.start[1] + x * uy + y * ux;
}

// The place's footprint: its frame turned by its angle about the insertion point.
struct Footprint {
  double corner[4][2];
  double centre[2], axis[2], half[2];
  bool Inside(const double p[2]) const {
    const double rx = p[0] - centre[0], ry = p[1] - centre[1];
    const double u = rx * axis[0] + ry * axis[1];
    const double v = -rx * axis[1] + ry * axis[0];
    constexpr double e = 1e-9;
    return std::fabs(u) <= half[0] + e && std::fabs(v) <= half[1] + e;
  }
};

Footprint PlaceFootprintOf(const CableEndPlace& p) {
  double half[2], offset[2];
  PlaceReferenceOffset(p.data, p.data.graphics, half, offset);
  Footprint f{};
  const double turn = -p.angle * M_PI / 180.0;  // the stored angle is the negated direction
  f.axis[0] = std::cos(turn);
  f.axis[1] = std::sin(turn);
  f.half[0] = half[0];
  f.half[1] = half[1];
  f.centre[0] = p.x + offset[0] * f.axis[0] - offset[1] * f.axis[1];
  f.centre[1] = p.y + offset[0] * f.axis[1] + offset[1] * f.axis[0];
  const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
  for (int k = 0; k < 4; ++k) {
    const double u = sx[k] * half[0], v = sy[k] * half[1];
    f.corner[k][0] = f.centre[0] + u * f.axis[0] - v * f.axis[1];
    f.corner[k][1] = f.centre[1] + u * f.axis[1] + v * f.axis[0];
  }
  return f;
}

// The outline rectangle of the channel in world points.
void ChannelOutline(const ChanelElement& c, double out[4][2]) {
  const double pos = SideDistPos(c), neg = SideDistNeg(c);
  FromChannel(c, c.data.p[2].x, pos, out[0]);
  FromChannel(c, c.data.p[6].x, pos, out[1]);
  FromChannel(c, c.data.p[4].x, -neg, out[2]);
  FromChannel(c, c.data.p[0].x, -neg, out[3]);
}

// The bounding boxes of channel body and footprint overlap: without that no pass can
// connect the place to the channel, so the rectangles need not be compared.
void BodyBox(const ChanelElement& c, double box[4]) {
  double corners[8][2];
  ChannelOutline(c, corners);
  const double pos = SideDistPos(c), neg = SideDistNeg(c);
  FromChannel(c, 0, pos, corners[4]);
  FromChannel(c, 0, -neg, corners[5]);
  FromChannel(c, c.data.length, pos, corners[6]);
  FromChannel(c, c.data.length, -neg, corners[7]);
  box[0] = box[2] = corners[0][0];
  box[1] = box[3] = corners[0][1];
  for (auto& q : corners) {
    box[0] = std::min(box[0], q[0] - 1.0);
    box[1] = std::min(box[1], q[1] - 1.0);
    box[2] = std::max(box[2], q[0] + 1.0);
    box[3] = std::max(box[3], q[1] + 1.0);
  }
}

bool BoxesMeet(const ChanelElement& c, const Footprint& f) {
  double box[4];
  BodyBox(c, box);
  const double cx1 = box[0], cy1 = box[1], cx2 = box[2], cy2 = box[3];
  double fx1 = f.corner[0][0], fx2 = fx1, fy1 = f.corner[0][1], fy2 = fy1;
  for (auto& q : f.corner) {
    fx1 = std::min(fx1, q[0]);
    fx2 = std::max(fx2, q[0]);
    fy1 = std::min(fy1, q[1]);
    fy2 = std::max(fy2, q[1]);
  }
  return fx1 <= cx2 && fx2 >= cx1 && fy1 <= cy2 && fy2 >= cy1;
}

bool InsideBody(const ChanelElement& c, const double p[2]) {
  double l[2];
  ToChannel(c, p, l);
  constexpr double e = 1e-9;
  return l[0] >= -e && l[0] <= c.data.length + e && l[1] >= -SideDistNeg(c) - e && l[1] <= SideDistPos(c) + e;
}

// Inside the outline rectangle (its four corners in order round it), the boundary
// included: on the same side of every edge.
bool InsideOutline(const double outline[4][2], const double p[2]) {
  bool left = false, right = false;
  for (int k = 0; k < 4; ++k) {
    const double* a = outline[k];
    const double* b = outline[(k + 1) % 4];
    const double cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
    const double scale = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (cross > 1e-9 * scale) left = true;
    if (cross < -1e-9 * scale) right = true;
  }
  return !(left && right);
}

double ProjectedPosition(const ChanelElement& c, const double p[2]) {
  double l[2];
  ChanelLocalPoint(c, -1, p, l);
  return l[0];
}

// Passes 2 and 3 of the connection test: the position on channel c, or false when the
// footprint does not meet it in this pass.
bool ConnectionIn(int pass, const ChanelElement& c, const Footprint& f, double& position) {
  double outline[4][2];
  ChannelOutline(c, outline);
  std::vector<std::array<double, 2>> points;
  for (auto& q : outline)
    if (f.Inside(q)) points.push_back({q[0], q[1]});
  for (auto& q : f.corner)
    if (InsideOutline(outline, q)) points.push_back({q[0], q[1]});
  auto mean = [&](std::vector<std::array<double, 2>>& v) {
    double m[2] = {0, 0};
    for (auto& q : v) m[0] += q[0], m[1] += q[1];
    m[0] /= v.size();
    m[1] /= v.size();
    position = ProjectedPosition(c, m);
  };
  if (pass == 2) {
    if (points.size() <= 2) return false;
    mean(points);
    return true;
  }
  if (points.size() > 2) points.resize(2);
  for (int i = 0; i < 4; ++i) {
    const double fe[4] = {f.corner[i][0], f.corner[i][1], f.corner[(i + 1) % 4][0], f.corner[(i + 1) % 4][1]};
    for (int k = 0; k < 4; ++k) {
      const double oe[4] = {outline[k][0], outline[k][1], outline[(k + 1) % 4][0], outline[(k + 1) % 4][1]};
      double x[2];
      if (KetSzakaszMetsz_2D(fe, oe, x) == 1) points.push_back({x[0], x[1]});
    }
  }
  if (points.empty()) return false;
  mean(points);
  return true;
}

std::string LocationLine(const CableEndPlace& p, bool withZ) {
  const std::string unit = DrawingUnitName();
  char head[256];
  std::snprintf(head, sizeof head, NetworkString(kLocationText).c_str(), CurrentFieldState().pageNumber);
  std::string line = head;
  line += SafeNumber(",  X=%.1f ", p.x) + unit + SafeNumber(",  Y=%.1f ", p.y) + unit;
  if (withZ) line += SafeNumber(",  Z=%.1f ", p.data.data.mountingHeight) + unit;
  return line;
}

void AddLocation(const CableEndPlace& p, bool withZ) {
  ErrorListAddLocation(LocationLine(p, withZ).c_str(), 0, FieldUnit().currentField,
                       CurrentFieldState().pageNumber, CurrentFieldState().pageNumber, p.x, p.y);
}

bool TextIs(const char* a, size_t na, const char* b, size_t nb) {
  const size_t la = strnlen(a, na), lb = strnlen(b, nb);
  return la == lb && std::memcmp(a, b, la) == 0;
}

bool EndMatches(const cablelists::CableEnd& end, const CableEndPlace& place) {
  const PlaceData& d = place.data.data;
  if (!TextIs(end.fieldText, sizeof end.fieldText, d.installation, sizeof d.installation)) return false;
  if (end.deviceValue1 >= 1) return TextIs(d.location, sizeof d.location, end.endText, sizeof end.endText);
  return TextIs(d.location, sizeof d.location, end.placeText, sizeof end.placeText);
}

bool IsCable(const cablelists::CableListRecord& row) { return !cablelists::IsOtherMaterialRow(row) && !cablelists::IsErrorRow(row); }

bool Routable(const CableEndPlace& p) {
  constexpr uint8_t kAll = kPlaceNamedByCable | kPlaceFoundOnDrawing | kPlaceConnected;
  return (p.state & kAll) == kAll;
}

// The designations `EndMatches` compares, as one key each: a place's installation and
// location, a cable end's field and its place (or, of a device end, its end text).
std::string PlaceKey(const PlaceData& d) { return Text(d.installation) + '\x01' + Text(d.location); }
std::string EndKey(const cablelists::CableEnd& e) {
  return Text(e.fieldText) + '\x01' + (e.deviceValue1 >= 1 ? Text(e.endText) : Text(e.placeText));
}

}  // namespace

double ChanelDepth(const ChanelElement& channel) {
  double depth;
  std::memcpy(&depth, reinterpret_cast<const uint8_t*>(&channel) + 761, sizeof depth);
  return depth;
}

int32_t ScanPageChannels(int32_t collect) {
  NetworkTables& n = Network();
  bool found = false;
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != REC_TERMINATOR; t = next_record(REC_GROUP_START, 1)) {
    if (!WorkerKeepRunning()) break;
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (t != REC_GROUP_START || GetGrafikType() != kChanelGroupType) continue;
    if (DbElemReadAt(address) != 1) continue;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kChanelElementName) != 0) {
      DrawingDataAdress(1);
      set_record_adress(address);
      continue;
    }
    if (!collect) {
      found = true;
      break;
    }
    // A piece names its channel, a pair its places, by 16-bit indexes.
    if (n.channels.Count >= kMostIndexed) {
      if (!n.tooManyChannelsTold) NetworkLogLine(NetworkString(kTooManyChannelsText));
      n.tooManyChannelsTold = true;
      break;
    }
    if (TableReserve(&n.channels, &n.channelRows, 4) != 0) break;
    ChanelTableRow& row = n.channelRows[n.channels.Count];
    if (ReadChannelElementData(row.Element) == 1) {
      row.RecordAddress = address;
      row.Page = CurrentFieldState().pageNumber;
      ++n.channels.Count;
      found = true;
    }
    DrawingDataAdress(1);
    set_record_adress(address);
  }
  return found ? 0 : 1;
}

void ScanChannelPages(int32_t collect) {
  const int32_t minimum = ChannelAnalyzeSettingsRecord().MinChannelPages;
  const int32_t count = PageList().currentCount;
  int32_t last = 0;
  Network().tooManyChannelsTold = false;
  if (count > 0) Worker().total += count;
  int32_t walked = 0;
  for (int32_t page = 1; page <= count; ++page) {
    if (!WorkerKeepRunning()) break;
    PageLoadWithProgress(page);
    ++walked;
    PageProgressAdvance(1);
    bool empty;
    if (!collect) {
      empty = ScanPageChannels(0) == 1;
    } else {
      const bool noPlaces = CollectPageElements(1) == 1;
      const bool noChannels = ScanPageChannels(1) == 1;
      empty = noPlaces && noChannels;
    }
    if (empty && page >= minimum) break;
    last = page;
  }
  Network().analysedPageCount = std::max(last + 1, minimum);
  // The pages after the first empty one are not walked: they leave the total.
  if (count > walked) Worker().total -= count - walked;
  PageProgressAdvance(0);
}

namespace {

// The channels of one page by the cells their bodies' boxes cover, so that a place
// looks only at the channels near it (in table order, as a walk of the table would).
class ChannelCells {
 public:
  explicit ChannelCells(int32_t page) {
    NetworkTables& n = Network();
    for (int32_t c = 0; c < n.channels.Count; ++c) {
      if (n.channelRows[c].Page != page) continue;
      double box[4];
      BodyBox(n.channelRows[c].Element, box);
      for (int64_t i = Cell(box[0]); i <= Cell(box[2]); ++i)
        for (int64_t j = Cell(box[1]); j <= Cell(box[3]); ++j) cells_[Key(i, j)].push_back(c);
    }
  }
  std::vector<int32_t> Near(const Footprint& f) const {
    double x1 = f.corner[0][0], x2 = x1, y1 = f.corner[0][1], y2 = y1;
    for (auto& q : f.corner) {
      x1 = std::min(x1, q[0]);
      x2 = std::max(x2, q[0]);
      y1 = std::min(y1, q[1]);
      y2 = std::max(y2, q[1]);
    }
    std::vector<int32_t> near;
    for (int64_t i = Cell(x1); i <= Cell(x2); ++i)
      for (int64_t j = Cell(y1); j <= Cell(y2); ++j) {
        auto it = cells_.find(Key(i, j));
        if (it != cells_.end()) near.insert(near.end(), it->second.begin(), it->second.end());
      }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
  }

 private:
  static constexpr double kCell = 2000.0;
  static int64_t Cell(double v) { return static_cast<int64_t>(std::floor(v / kCell)); }
  static uint64_t Key(int64_t i, int64_t j) {
    return (static_cast<uint64_t>(i) << 32) ^ (static_cast<uint64_t>(j) & 0xFFFFFFFFu);
  }
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

void AttachPlaceAmong(int32_t place, const std::vector<int32_t>& candidates);

}  // namespace

void AttachPlaceToChannels(int32_t place) {
  std::vector<int32_t> all;
  for (int32_t c = 0; c < Network().channels.Count; ++c) all.push_back(c);
  AttachPlaceAmong(place, all);
}

namespace {

void AttachPlaceAmong(int32_t place, const std::vector<int32_t>& candidates) {
  NetworkTables& n = Network();
  CableEndPlace& p = PlaceRow(place);
  if (AnalysisTexts().detailedLog) {
    std::string status = std::string(PlaceWord()) + PlaceIdentity(p);
    if (status.size() > 255) status.resize(255);
    ProgressStatusText(status.c_str());
  }
  const Footprint f = PlaceFootprintOf(p);
  int32_t channel = -1;
  double position = 0;
  for (int pass = 1; pass <= 3 && channel < 0; ++pass) {
    for (int32_t c : candidates) {
      const ChanelTableRow& row = n.channelRows[c];
      if (row.Page != p.page || !BoxesMeet(row.Element, f)) continue;
      if (pass == 1) {
        double outline[4][2];
        ChannelOutline(row.Element, outline);
        int outlineIn = 0, footIn = 0;
        for (auto& q : outline) outlineIn += f.Inside(q) ? 1 : 0;
        for (auto& q : f.corner) footIn += InsideBody(row.Element, q) ? 1 : 0;
        if (outlineIn == 4) {
          position = row.Element.data.length * 0.5;
        } else if (footIn == 4) {
          const double at[2] = {p.x, p.y};
          position = ProjectedPosition(row.Element, at);
        } else {
          continue;
        }
        channel = c;
        break;
      }
      if (ConnectionIn(pass, row.Element, f, position)) {
        channel = c;
        break;
      }
    }
  }
  if (channel < 0) return;
  ChanelBreak brk{};
  brk.position = position;
  brk.place = place;
  if (CheckPlaceHeight(place, channel, brk) != 0) return;
  if (InsertChanelBreak(n.channelRows[channel].Element, brk) == 0) {
    p.state |= kPlaceConnected;
    p.connectionAllowance = 0;
    return;
  }
  NetworkError(109);
  AddLocation(p, false);
  NetworkLogLine(std::string(PlaceWord()) + "  " + PlaceIdentity(p));
}

}  // namespace

int32_t CheckPlaceHeight(int32_t place, int32_t channel, ChanelBreak& brk) {
  const CableEndPlace& p = PlaceRow(place);
  const ChanelElement& c = Network().channelRows[channel].Element;
  const double e = ChannelElevationAt(c, brk.position);
  const double z = p.data.data.mountingHeight, zm = p.data.data.sizeZ, zd = ChanelDepth(c);
  int32_t error = 0;
  if (zm + z <= e - zd) {
    if (z < e && (e - zd) - z > kLongestVerticalRun) error = 108;
  } else if (z < e) {
    error = 107;
  }
  if (error == 0 && z > e && z - e > kLongestVerticalRun - zm) error = 106;
  if (error == 0) {
    if (z < e) {
      brk.kind = 4;
      brk.gapStart = (e - zd) - z - zm;
    } else {
      brk.kind = 8;
      brk.gapStart = z - e;
    }
    return 0;
  }
  NetworkError(error);
  AddLocation(p, true);
  const std::string unit = DrawingUnitName();
  NetworkLogLine(std::string(PlaceWord()) + "  " + PlaceIdentity(p));
  NetworkLogLine("        " + NetworkString(kElevationText) + SafeNumber("  Z=%.1f ", z) + unit + "  " +
                 NetworkString(kZmText) + SafeNumber("  Zm=%.1f ", zm) + unit);
  NetworkLogLine(NetworkString(kChannelWordText) + "      " + NetworkString(kElevationText) +
                 SafeNumber("  Z=%.1f ", e) + unit + "  " + NetworkString(kZdText) + SafeNumber("  Zd=%.1f ", zd) +
                 unit);
  return 1;
}

void AttachPlacesOnPage(int32_t page) {
  const ChannelCells cells(page);
  PlaceEntryArray& t = CableEndPlaceTable();
  for (int32_t i = 0; i < t.count; ++i) {
    if (!WorkerKeepRunning()) return;
    const CableEndPlace& p = t.entries[i];
    if (p.page == page && (p.state & kPlaceNamedByCable) && (p.state & kPlaceFoundOnDrawing))
      AttachPlaceAmong(i, cells.Near(PlaceFootprintOf(p)));
  }
}

void AttachPlacesToChannels() {
  NetworkStepTitle(421);
  for (int32_t page = 1; page < Network().analysedPageCount; ++page) {
    if (!WorkerKeepRunning()) return;
    PageLoadWithProgress(page);
    grafik_layer_clear(kNetworkLayer, 0);
    SetWriteLayer(kNetworkLayer);
    AttachPlacesOnPage(page);
  }
  PlaceEntryArray& t = CableEndPlaceTable();
  bool reported = false;
  for (int32_t i = 0; i < t.count; ++i) {
    const CableEndPlace& p = t.entries[i];
    if (p.page <= 0 || !(p.state & kPlaceNamedByCable) || !(p.state & kPlaceFoundOnDrawing) ||
        (p.state & kPlaceConnected))
      continue;
    if (!reported) {
      NetworkError(404);
      NetworkLogLine("");
      reported = true;
    }
    ReportCableEndPlace(i);
  }
}

void SplitChannelIntoSegments(int32_t channel) {
  NetworkTables& n = Network();
  const ChanelElement c = n.channelRows[channel].Element;
  const double length = c.data.length;
  auto at = [&](double d, double out[3]) {
    GeoPoint q{};
    PolarPoint(c.data.start[0], c.data.start[1], d, c.data.angle, q);  // the stored angle, negated
    out[0] = q.x;
    out[1] = q.y;
    out[2] = ChannelElevationAt(c, d);
  };
  auto add = [&](const double a[3], const double b[3], uint8_t kind, int32_t breakIndex, bool always) -> bool {
    const double l = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                               (b[2] - a[2]) * (b[2] - a[2]));
    if (!always && l < kMinimumPiece) return true;
    if (TableReserve(&n.segments, &n.segmentRows, 4) != 0) return false;
    ChanelSegment& s = n.segmentRows[n.segments.Count];
    std::memset(&s, 0, sizeof s);
    s.Owner = static_cast<int16_t>(channel);
    s.Kind = kind;
    for (int k = 0; k < 3; ++k) {
      s.Start[k] = a[k];
      s.End[k] = b[k];
    }
    if (breakIndex >= 0) {
      s.BreakIndex = static_cast<uint8_t>(breakIndex);
      const ChanelBreak& brk = c.data.breaks[breakIndex];
      if (brk.kind & (4 | 8)) {
        s.Kind |= kSegmentAtPlace;
        if (brk.kind & 8) s.Kind |= kSegmentPlaceAbove;
        s.PlaceIndex = brk.place;
        s.VerticalOffset = brk.gapStart;
      }
    }
    ++n.segments.Count;
    return true;
  };
  double start[3] = {c.data.start[0], c.data.start[1], c.data.zStart};
  double end[3] = {c.data.end[0], c.data.end[1], c.data.zEnd};
  const int32_t breaks = std::clamp(c.data.breakCount, 0, kChanelBreaksHeld);
  if (breaks == 0) {
    add(start, end, kSegmentWhole, -1, false);
    return;
  }
  double a[3], b[3];
  at(c.data.breaks[0].position, a);
  if (!add(start, a, kSegmentFirst, -1, false)) return;
  for (int32_t k = 0; k + 1 < breaks; ++k) {
    at(c.data.breaks[k].position, a);
    at(c.data.breaks[k + 1].position, b);
    if (!add(a, b, kSegmentMiddle, k, true)) return;
  }
  at(c.data.breaks[breaks - 1].position, a);
  add(a, end, kSegmentLast, breaks - 1, false);
  (void)length;
}

void SplitPageChannels(int32_t page) {
  NetworkTables& n = Network();
  for (int32_t c = 0; c < n.channels.Count; ++c) {
    if (!WorkerKeepRunning()) return;
    if (n.channelRows[c].Page == page) SplitChannelIntoSegments(c);
  }
}

void BuildChannelSegments() {
  NetworkStepTitle(422);
  for (int32_t page = 1; page < Network().analysedPageCount; ++page) {
    if (!WorkerKeepRunning()) return;
    PageLoadWithProgress(page);
    SetWriteLayer(kNetworkLayer);
    SplitPageChannels(page);
  }
}

int32_t CableRunsBetween(int32_t cable, int32_t a, int32_t b) {
  const cablelists::CableListRecord& row = cablelists::CableListRow(cable);
  return EndMatches(row.endA, PlaceRow(a)) && EndMatches(row.endB, PlaceRow(b)) ? 1 : 0;
}

int32_t PairHasCable(int32_t a, int32_t b) {
  for (int32_t c = 0; c < cablelists::CableListCount(); ++c)
    if (IsCable(cablelists::CableListRow(c)) && (CableRunsBetween(c, a, b) || CableRunsBetween(c, b, a))) return 1;
  return 0;
}

// The pairs come out as the walk over every two places would make them (the lower index
// first, in the order of that index, then of the other), but from the cables' ends: each
// end finds its places by their designations at once.
void BuildPlacePairs() {
  NetworkStepTitle(423);
  NetworkTables& n = Network();
  PlaceEntryArray& t = CableEndPlaceTable();
  std::unordered_map<std::string, std::vector<int32_t>> byName;
  for (int32_t i = 0; i < t.count && i <= kMostIndexed; ++i) {
    if (!Routable(t.entries[i])) continue;
    const PlaceData& d = t.entries[i].data.data;
    byName[PlaceKey(d)].push_back(i);
  }
  auto placesOf = [&](const cablelists::CableEnd& e) -> const std::vector<int32_t>* {
    auto it = byName.find(EndKey(e));
    return it == byName.end() ? nullptr : &it->second;
  };
  std::vector<std::pair<int32_t, int32_t>> found;
  for (int32_t c = 0; c < cablelists::CableListCount(); ++c) {
    if (!WorkerKeepRunning()) return;
    const cablelists::CableListRecord& row = cablelists::CableListRow(c);
    if (!IsCable(row)) continue;
    const auto* as = placesOf(row.endA);
    const auto* bs = placesOf(row.endB);
    if (!as || !bs) continue;
    for (int32_t a : *as)
      for (int32_t b : *bs)
        if (a != b) found.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (const auto& [a, b] : found) {
    if (!WorkerKeepRunning()) return;
    if (TableReserve(&n.pairs, &n.pairRows, 4) != 0) return;
    PlacePair& pair = n.pairRows[n.pairs.Count];
    std::memset(&pair, 0, sizeof pair);
    pair.PlaceA = static_cast<int16_t>(a);
    pair.PlaceB = static_cast<int16_t>(b);
    ++n.pairs.Count;
    if (AnalysisTexts().detailedLog) {
      const PlaceData& pa = t.entries[a].data.data;
      const PlaceData& pb = t.entries[b].data.data;
      char status[512];
      std::snprintf(status, sizeof status, "-%s: %s%s <---> %s%s", AnalysisTexts().title,
                    Text(pa.installation).c_str(), Text(pa.location).c_str(), Text(pb.installation).c_str(),
                    Text(pb.location).c_str());
      ProgressStatusText(status);
    }
  }
  ProgressStatusText(" ---");
}

// Each cable finds the pairs of its two ends' places by their designations, as
// `EndMatches` compares them, so that the work grows with the cables and not with
// pairs times cables; a pair's cables stay in the order of the list.
void AssignCablesToPairs() {
  NetworkStepTitle(424);
  NetworkTables& n = Network();
  std::unordered_map<std::string, std::vector<int32_t>> byName;
  std::unordered_map<uint64_t, std::vector<int32_t>> pairsOf;
  auto pairKey = [](int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(std::min(a, b))) << 32) |
           static_cast<uint32_t>(std::max(a, b));
  };
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const PlacePair& pair = n.pairRows[r];
    for (int32_t place : {pair.PlaceA, pair.PlaceB}) {
      std::vector<int32_t>& named = byName[PlaceKey(PlaceRow(place).data.data)];
      if (std::find(named.begin(), named.end(), place) == named.end()) named.push_back(place);
    }
    pairsOf[pairKey(pair.PlaceA, pair.PlaceB)].push_back(r);
  }
  std::vector<std::vector<int32_t>> cables(static_cast<size_t>(n.pairs.Count));
  for (int32_t c = 0; c < cablelists::CableListCount(); ++c) {
    if (!WorkerKeepRunning()) return;
    const cablelists::CableListRecord& row = cablelists::CableListRow(c);
    if (!IsCable(row)) continue;
    auto as = byName.find(EndKey(row.endA));
    auto bs = byName.find(EndKey(row.endB));
    if (as == byName.end() || bs == byName.end()) continue;
    for (int32_t a : as->second)
      for (int32_t b : bs->second) {
        auto found = pairsOf.find(pairKey(a, b));
        if (found == pairsOf.end()) continue;
        for (int32_t r : found->second) {
          // Both ends named alike meet a pair from either of its places.
          std::vector<int32_t>& list = cables[static_cast<size_t>(r)];
          if (list.empty() || list.back() != c) list.push_back(c);
        }
      }
  }
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    if (!WorkerKeepRunning()) return;
    const std::vector<int32_t>& list = cables[static_cast<size_t>(r)];
    if (list.empty()) continue;
    PlacePair& pair = n.pairRows[r];
    if (TableReserve(&pair.Cables, &pair.CableRows, static_cast<int>(list.size())) != 0) return;
    std::memcpy(pair.CableRows, list.data(), list.size() * sizeof(int32_t));
    pair.Cables.Count = static_cast<int32_t>(list.size());
  }
}
