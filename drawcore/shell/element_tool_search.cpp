// The element tool's search over a copy of the drawing's records. Each record is
// decoded from the copy into locals and measured by the rendering layer's measures on
// given geometry, so that the walk shares nothing with the window thread but the
// font metrics, which the window thread measures before the search starts.
#include "element_tool_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../render/identify_rules.h"
#include "grafik_record.h"

namespace drawshell {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFullTurn = 2 * kPi;
constexpr int32_t kEllipseSamples = 360;

struct Winner {
  int32_t address = 0;
  int32_t group = 0;
  int32_t segment = 0;
};

template <typename T>
bool PayloadAs(const uint8_t* payload, int32_t size, T* out) {
  if (size < static_cast<int32_t>(sizeof(T))) return false;
  std::memcpy(out, payload, sizeof(T));
  return true;
}

// q in the frame of a placement turned clockwise by degrees about (x, y).
void IntoTurnedFrame(const double* q, double x, double y, double degrees, double* out) {
  const double a = degrees * kPi / 180.0;
  const double c = std::cos(a), s = -std::sin(a);
  const double dx = q[0] - x, dy = q[1] - y;
  out[0] = dx * c + dy * s;
  out[1] = -dx * s + dy * c;
}

// A symbol by its frame: the nearer its insertion point, the better.
bool SymbolFrameHit(const SymbolPayload& p, const double* q, double* best) {
  double local[2];
  IntoTurnedFrame(q, p.x, p.y, p.angle, local);
  if (!(std::fabs(local[0]) <= p.sizeX / 2) || !(std::fabs(local[1]) <= p.sizeY / 2)) return false;
  const double d = std::hypot(local[0], local[1]);
  if (!(d < *best)) return false;
  *best = d;
  return true;
}

bool PictureFrameHitAt(const PictureBlock& p, const double* q) {
  const double x1 = p.refX, y1 = p.refY, x2 = x1 + p.width, y2 = y1 + p.height;
  const bool inX = (q[0] >= x1 && q[0] <= x2) || (q[0] >= x2 && q[0] <= x1);
  const bool inY = (q[1] >= y1 && q[1] <= y2) || (q[1] >= y2 && q[1] <= y1);
  return inX && inY;
}

// The ellipse (or elliptic arc) as a fine polyline, measured as one.
bool EllipseHit(const EllipseBlock& e, const double* q, double* best) {
  const double a = e.semiAxisA, r = e.axisRatio, b = a * r;
  if (!(a > 0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(e.rotation)) return false;
  double ts = 0, te = kFullTurn;
  if (e.flags & 1) {
    auto parameter = [r](double alpha) {
      double p = std::atan2(std::sin(alpha) / r, std::cos(alpha));
      return p < 0 ? p + kFullTurn : p;
    };
    ts = parameter(e.startAngle);
    te = parameter(e.endAngle);
    if (ts >= te) te += kFullTurn;
    if (!std::isfinite(ts) || !std::isfinite(te)) return false;
  }
  const double c = std::cos(e.rotation), sn = std::sin(e.rotation);
  double points[(kEllipseSamples + 1) * 2];
  for (int32_t i = 0; i <= kEllipseSamples; ++i) {
    const double p = ts + (te - ts) * i / kEllipseSamples;
    points[2 * i] = e.centerX + a * std::cos(p) * c + b * std::sin(p) * sn;
    points[2 * i + 1] = e.centerY + b * std::sin(p) * c - a * std::cos(p) * sn;
  }
  return drawrender::PolylinePointsHit(reinterpret_cast<const uint8_t*>(points), kEllipseSamples + 1,
                                       q, best, nullptr);
}

bool TextHit(const ElemToolSnapshot& s, const uint8_t* payload, int32_t size) {
  TextPayloadHead h;
  if (!PayloadAs(payload, size, &h)) return false;
  const int32_t count = std::min<int32_t>(h.count, size - static_cast<int32_t>(sizeof h));
  TextAttrib t{};
  t.italic = h.italic;
  t.bold = h.boldAndMark & 1;
  t.underline = h.flags & 1;
  t.paperSize = (h.flags >> 1) & 1;
  t.opaque = (h.flags >> 2) & 1;
  t.keepUpsideDown = (h.flags >> 3) & 1;
  t.fontSlot = static_cast<uint8_t>(h.flags >> 4);
  t.alignment = h.alignment;
  const double unit = t.paperSize && s.drawingScale != 0 ? 1.0 / s.drawingScale : 1.0;
  t.width = h.width > 1.1920928955078125e-07 ? +h.width : unit;  // a value, not the packed field
  t.height = h.height > 1.1920928955078125e-07 ? +h.height : unit;
  t.angle = std::isfinite(h.angle) ? h.angle : 0;
  const double position[2] = {h.x, h.y};
  return drawrender::TextBoxHit(t, reinterpret_cast<const char*>(payload + sizeof h), count, position,
                                s.viewTurn, s.drawingScale, s.pixel, s.point);
}

}  // namespace

ElemToolFound ElemToolSearchRecords(const ElemToolSnapshot& s,
                                    const std::atomic<int32_t>& keepGoing) {
  const std::vector<uint8_t>& r = s.records;
  const int64_t end = static_cast<int64_t>(r.size());
  double best = s.tolerance;
  Winner text, symbol, line, picture;
  int32_t lineSegment = 0;
  int32_t groupStart = 0;
  bool inGroup = false;
  for (int64_t a = 0; a + static_cast<int64_t>(sizeof(GrafikRecord)) <= end;) {
    if (keepGoing.load(std::memory_order_relaxed) == 0) return ElemToolFound{};
    GrafikRecord h;
    std::memcpy(&h, r.data() + a, sizeof h);
    if (h.type == REC_TERMINATOR) break;
    // A record whose length does not lead on inside the copy ends the walk.
    if (h.length < GRAFIK_RECORD_OVERHEAD || a + h.length > end) break;
    const int32_t address = static_cast<int32_t>(a);
    a += h.length;
    if (!h.live || h.type == REC_EMPTY) continue;
    if (h.type == REC_GROUP_START) {
      inGroup = true;
      groupStart = address;
      continue;
    }
    if (h.type == REC_GROUP_END) {
      inGroup = false;
      groupStart = 0;
      continue;
    }
    if (s.layerState[h.layer] != 1) continue;
    const int32_t stamp = h.stampSize == STAMP_BLOCK_SIZE ? STAMP_BLOCK_SIZE : 0;
    const uint8_t* payload = r.data() + address + sizeof(GrafikRecord) + stamp;
    const int32_t size = h.length - GRAFIK_RECORD_OVERHEAD - stamp;
    if (size < 0) continue;
    const Winner here{address, inGroup ? groupStart : 0, 0};
    switch (h.type) {
      case REC_POINT_SYMBOL:
      case REC_SYMBOL: {
        SymbolPayload p;
        if (PayloadAs(payload, size, &p) && SymbolFrameHit(p, s.point, &best)) symbol = here;
        break;
      }
      case REC_TEXT:
        // Texts and pictures have no distance: the first one hit stays.
        if (!text.address && TextHit(s, payload, size)) text = here;
        break;
      case REC_PICTURE: {
        PictureBlock p;
        if (!picture.address && PayloadAs(payload, size, &p) && PictureFrameHitAt(p, s.point)) picture = here;
        break;
      }
      case REC_POLYLINE:
      case REC_FILLED_POLYLINE: {
        PolylinePayloadHead p;
        if (!PayloadAs(payload, size, &p)) break;
        const int32_t room = (size - static_cast<int32_t>(sizeof p)) / static_cast<int32_t>(2 * sizeof(double));
        int32_t segment = 0;
        if (drawrender::PolylinePointsHit(payload + sizeof p, std::min<int32_t>(p.count, room), s.point,
                                          &best, &segment)) {
          line = here;
          lineSegment = segment;
        }
        break;
      }
      case REC_ARC: {
        ArcPayload p;
        if (PayloadAs(payload, size, &p) && drawrender::ArcBlockHit(p.arc, s.point, &best)) line = here;
        break;
      }
      case REC_FILLED_ARC: {
        FilledArcPayload p;
        if (PayloadAs(payload, size, &p) && drawrender::ArcBlockHit(p.arc, s.point, &best)) line = here;
        break;
      }
      case REC_ELLIPSE: {
        EllipsePayload p;
        if (PayloadAs(payload, size, &p) && EllipseHit(p.ellipse, s.point, &best)) line = here;
        break;
      }
      case REC_FILLED_ELLIPSE: {
        FilledEllipsePayload p;
        if (PayloadAs(payload, size, &p) && EllipseHit(p.ellipse, s.point, &best)) line = here;
        break;
      }
      default:
        break;
    }
    if (line.address == address && h.type != REC_POLYLINE && h.type != REC_FILLED_POLYLINE)
      lineSegment = 0;
  }
  const Winner* chosen = text.address ? &text
                         : symbol.address ? &symbol
                         : line.address ? &line
                         : picture.address ? &picture
                                           : nullptr;
  if (!chosen) return ElemToolFound{};
  ElemToolFound found;
  found.segment = chosen == &line ? lineSegment : 0;
  if (chosen->group) {
    found.address = chosen->group;
    found.inGroup = chosen->address;
    found.type = REC_GROUP_START;
  } else {
    found.address = chosen->address;
    uint8_t type;
    std::memcpy(&type, r.data() + chosen->address + offsetof(GrafikRecord, type), 1);
    found.type = type;
  }
  return found;
}

}  // namespace drawshell
