// The work-area polyline on screen: each segment converted to window pixels, clipped
// to the drawing window, painted with the pen of its line type, wide dashes or a
// special pattern, and entered into (or taken out of) the capture index.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include "capture_index.h"
#include "coordinates.h"
#include "dashed_segment.h"
#include "line_draw.h"
#include "line_patterns.h"
#include "render_internal.h"
#include "render_state.h"

namespace drawrender {

int32_t g_LineRestart = 0;

namespace {

using drawbase::Host;
using drawbase::State;

// The dash phase of wide pens, carried across the segments of one polyline.
struct DashPhase {
  int16_t pair = 0;
  double run = 0;                      // pixels already run in the current pair
  double previousEnd[2] = {};
  int16_t previousType = 0;
  int16_t previousWidth = 0;
};
DashPhase g_Dash;

enum class Way { Plain, WideDashes, Pattern };

int PenStyleOfType(int32_t type) {
  switch (type) {
    case 1:
    case 6:
      return PS_DASH;
    case 2:
    case 7:
      return PS_DOT;
    case 3:
      return PS_DASHDOT;
    case 4:
      return PS_DASHDOTDOT;
    default:
      // Types 8 to 31 have no style of their own and draw solid.
      return PS_SOLID;
  }
}

bool IsWideDashType(int32_t type) {
  return type == 1 || type == 2 || type == 3 || type == 4 || type == 6 || type == 7;
}

// Drawn and gap lengths in units of the pen width.
struct DashPair {
  double drawn, gap;
};
int DashPairsOfType(int32_t type, DashPair* out) {
  switch (type) {
    case 1:
    case 6:
      out[0] = {12, 4};
      return 1;
    case 2:
    case 7:
      out[0] = {4, 4};
      return 1;
    case 3:
      out[0] = {12, 4};
      out[1] = {3, 4};
      return 2;
    case 4:
      out[0] = {12, 4};
      out[1] = {3, 4};
      out[2] = {3, 4};
      return 3;
    default:
      return 0;
  }
}

// One segment of the dash tables with each table unit `unit` pixels long; `width`
// keeps the phase apart from a segment drawn with another unit.
void DrawDashesOfUnit(int16_t type, double unit, int16_t width, HDC dc, double x0, double y0, double x1,
                      double y1) {
  const double g = std::hypot(x1 - x0, y1 - y0);
  if (g == 0) return;
  DashPair units[3];
  const int count = DashPairsOfType(type, units);
  if (count == 0) return;
  double drawn[3], whole[3];
  for (int i = 0; i < count; ++i) {
    drawn[i] = units[i].drawn * unit;
    whole[i] = (units[i].drawn + units[i].gap) * unit;
  }
  DashPhase& ph = g_Dash;
  if (g_LineRestart || x0 != ph.previousEnd[0] || y0 != ph.previousEnd[1] || type != ph.previousType ||
      width != ph.previousWidth) {
    ph.pair = 0;
    ph.run = 0;
  }
  g_LineRestart = 0;
  if (ph.pair < 0 || ph.pair >= count) ph.pair = 0;

  const double dx = (x1 - x0) / g;
  const double dy = (y1 - y0) / g;
  auto pixel = [&](double t, int* x, int* y) {
    *x = static_cast<int16_t>(RoundPixel(x0 + dx * t));
    *y = static_cast<int16_t>(RoundPixel(y0 + dy * t));
  };
  int x, y;
  pixel(0, &x, &y);
  MoveToEx(dc, x, y, nullptr);
  double t = 0;
  while (t < g) {
    const int i = ph.pair;
    if (ph.run < drawn[i]) {
      const double step = std::min(drawn[i] - ph.run, g - t);
      t += step;
      ph.run += step;
      pixel(t, &x, &y);
      LineTo(dc, x, y);
    } else {
      const double step = std::min(whole[i] - ph.run, g - t);
      t += step;
      ph.run += step;
      pixel(t, &x, &y);
      MoveToEx(dc, x, y, nullptr);
    }
    if (ph.run >= whole[i]) {
      ph.run = 0;
      ph.pair = static_cast<int16_t>((i + 1) % count);
    }
  }
  ph.previousEnd[0] = x1;
  ph.previousEnd[1] = y1;
  ph.previousType = type;
  ph.previousWidth = width;
}

void DrawWideDashedSegment(int16_t type, int16_t width, HDC dc, double x0, double y0, double x1, double y1) {
  DrawDashesOfUnit(type, width, width, dc, x0, y0, x1, y1);
}

// The length factor of the device dashes, which the output engine sets from its device
// before every page.
double g_DeviceDashScale = 1.0;

}  // namespace

TARVO_EXPORT void DashedSegmentScaleSet(double scale) { g_DeviceDashScale = scale > 0 ? scale : 1.0; }

TARVO_EXPORT void DrawDashedSegment(int32_t type, HDC dc, double* x0, double* y0, double* x1, double* y1) {
  if (!dc || !x0 || !y0 || !x1 || !y1) return;
  if (!IsWideDashType(type)) {
    // Types without a dash table of their own draw with the selected pen as they are.
    MoveToEx(dc, RoundPixel(*x0), RoundPixel(*y0), nullptr);
    LineTo(dc, RoundPixel(*x1), RoundPixel(*y1));
    return;
  }
  // The phase key -1 keeps a device's dashes from continuing a screen pen's run.
  DrawDashesOfUnit(static_cast<int16_t>(type), g_DeviceDashScale, -1, dc, *x0, *y0, *x1, *y1);
}

HPEN RedrawPen(int style, int width, COLORREF color) {
  struct Kept {
    int style = 0, width = 0;
    COLORREF color = 0;
    HPEN pen = nullptr;
  };
  // A drawing's records use a handful of pens; the oldest one kept makes way.
  static Kept kept[16];
  static size_t next = 0;
  for (const Kept& k : kept)
    if (k.pen && k.style == style && k.width == width && k.color == color) return k.pen;
  Kept& slot = kept[next];
  next = (next + 1) % std::size(kept);
  if (slot.pen) DeleteObject(slot.pen);
  slot = Kept{style, width, color, CreatePen(style, width, color)};
  return slot.pen;
}

HFONT RedrawFont(const LOGFONTA& font) {
  struct Kept {
    LOGFONTA font{};
    HFONT handle = nullptr;
  };
  // The face name is compared up to its end only: callers leave what follows it unset.
  auto same = [](const LOGFONTA& a, const LOGFONTA& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
  };
  // A sheet's texts use a few faces, each measured at a few sizes on the way to its fit.
  static Kept kept[32];
  static size_t next = 0;
  for (const Kept& k : kept)
    if (k.handle && same(k.font, font)) return k.handle;
  Kept& slot = kept[next];
  next = (next + 1) % std::size(kept);
  if (slot.handle) DeleteObject(slot.handle);
  slot.font = font;
  slot.handle = CreateFontIndirectA(&font);
  return slot.handle;
}

namespace {

// The segments of a thin solid line, each with the pixel GDI leaves out at its end,
// handed to the DC many at a time: each is the polyline of its two ends and the pixel
// beside the last, which the DC draws as the line to the end and the line on from it
// (its pixels those of MoveToEx, LineTo and LineTo, the current position untouched);
// the pen is then left where that last LineTo left it.
class ThinSegments {
 public:
  void Add(POINT from, POINT to, HDC dc) {
    if (held_ == kSegments) Flush(dc);
    POINT* p = points_ + 3 * held_++;
    p[0] = from;
    p[1] = to;
    p[2] = POINT{to.x + 1, to.y};
    last_ = p[2];
    any_ = true;
  }
  void Flush(HDC dc) {
    if (held_) PolyPolyline(dc, points_, Counts(), static_cast<DWORD>(held_));
    held_ = 0;
  }
  void LeavePen(HDC dc) const {
    if (any_) MoveToEx(dc, last_.x, last_.y, nullptr);
  }

 private:
  static constexpr size_t kSegments = 256;
  static const DWORD* Counts() {
    static const std::array<DWORD, kSegments> counts = [] {
      std::array<DWORD, kSegments> c;
      c.fill(3);
      return c;
    }();
    return counts.data();
  }
  POINT points_[3 * kSegments];
  size_t held_ = 0;
  POINT last_{0, 0};
  bool any_ = false;
};

}  // namespace

int32_t ClipSegmentToWindow(double* p0, double* p1, const double* rect) {
  const double left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
  auto code = [&](const double* p) {
    return (p[0] < left ? 1 : 0) | (p[0] > right ? 2 : 0) | (p[1] < top ? 4 : 0) | (p[1] > bottom ? 8 : 0);
  };
  const int c0 = code(p0);
  const int c1 = code(p1);
  if (c0 & c1) return 0;
  if (!c0 && !c1) return 1;
  const double a[2] = {p0[0], p0[1]};
  const double b[2] = {p1[0], p1[1]};
  auto move = [&](double* p, int c) {
    if (!c) return true;
    bool moved = false;
    if (c & 3) {
      const double edge = (c & 1) ? left : right;
      if (b[0] != a[0]) {
        const double y = a[1] + (b[1] - a[1]) * (edge - a[0]) / (b[0] - a[0]);
        if (y >= top && y <= bottom) {
          p[0] = edge;
          p[1] = y;
          moved = true;
        }
      }
    }
    const int now = code(p);
    if (now & 12) {
      const double edge = (now & 4) ? top : bottom;
      if (b[1] != a[1]) {
        const double x = a[0] + (b[0] - a[0]) * (edge - a[1]) / (b[1] - a[1]);
        if (x >= left && x <= right) {
          p[0] = x;
          p[1] = edge;
          moved = true;
        }
      }
    }
    return moved && code(p) == 0;
  };
  if (!move(p0, c0)) return 0;
  if (!move(p1, c1)) return 0;
  return 1;
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void LineDrawScreen(void) {
  BaseState& s = State();
  ApplDllVezMu* host = Host();
  // A count read from a damaged record must not take the walk past the point list.
  const int32_t pointCount = s.PointCount;
  const int32_t count = std::min<int32_t>(pointCount, MAX_WORK_POINTS);
  if (count < 2) return;
  LineAttrib& attrib = s.ElementLineAttrib;
  if (attrib.color < 0 || attrib.color > 32) attrib.color = 0;
  if (attrib.width < 0 || attrib.width > 7) attrib.width = 0;
  CaptureRecordBegin();

  const bool output = !g_Out.NoOutputMode;
  COLORREF color = 0;
  int penWidth = 1;
  if (output) {
    int32_t colorIndex = attrib.color;
    color = ElementColor(&colorIndex);
    RestartLinePattern();
    penWidth = s.ScreenPenWidths[attrib.width];
    if (penWidth <= 0 || host->AllLinesThin) penWidth = 1;
  }
  const int32_t type = attrib.lineType;
  Way way = Way::Plain;
  int32_t drawnType = type;
  if (type >= LINE_PATTERN_FIRST_TYPE) {
    const double e = PixelsPerPaperMm();
    if (e > 0 && host->MinPixelPerMm <= e) way = Way::Pattern;
    else drawnType = 0;
  } else if (penWidth >= 2 && IsWideDashType(type)) {
    way = Way::WideDashes;
  }

  const double rect[4] = {double(s.WindowRect[0]), double(s.WindowRect[1]), double(s.WindowRect[2]),
                          double(s.WindowRect[3])};
  HDC dc = g_Out.CurrentDC;
  HPEN pen = nullptr;
  HGDIOBJ previous = nullptr;
  if (way == Way::Pattern) g_PatternPhase.symbolSizeFilter = 1;
  const bool thinSolid = way == Way::Plain && penWidth == 1 && drawnType == 0;
  ThinSegments thin;
  for (int32_t i = 0; i + 1 < count; ++i) {
    double u0[2], u1[2];
    std::memcpy(u0, s.PointList[i], sizeof u0);
    std::memcpy(u1, s.PointList[i + 1], sizeof u1);
    double p0[2], p1[2];
    UserToScreenExact(&u0[0], &u0[1], &p0[0], &p0[1]);
    UserToScreenExact(&u1[0], &u1[1], &p1[0], &p1[1]);
    const double before[4] = {p0[0], p0[1], p1[0], p1[1]};
    // A view without a scale gives no pixel position to draw at.
    if (!std::isfinite(p0[0]) || !std::isfinite(p0[1]) || !std::isfinite(p1[0]) || !std::isfinite(p1[1])) continue;
    if (!ClipSegmentToWindow(p0, p1, rect)) continue;
    if (host->NullaHosszuVonalElhagy && int(p0[0]) == int(p1[0]) && int(p0[1]) == int(p1[1])) continue;
    if (output) {
      switch (way) {
        case Way::Plain:
          if (!pen) {
            pen = RedrawPen(PenStyleOfType(drawnType), penWidth, color);
            previous = SelectObject(dc, pen);
          }
          if (thinSolid) {
            // GDI leaves the last pixel of a line out; a thin solid line gets it.
            thin.Add(POINT{int(p0[0]), int(p0[1])}, POINT{int(p1[0]), int(p1[1])}, dc);
            break;
          }
          MoveToEx(dc, int(p0[0]), int(p0[1]), nullptr);
          LineTo(dc, int(p1[0]), int(p1[1]));
          break;
        case Way::WideDashes:
          if (!pen) {
            pen = RedrawPen(PS_SOLID, penWidth, color);
            previous = SelectObject(dc, pen);
          }
          DrawWideDashedSegment(static_cast<int16_t>(type), static_cast<int16_t>(penWidth), dc, p0[0], p0[1],
                                p1[0], p1[1]);
          break;
        case Way::Pattern:
          DrawSpecialPatternSegment(static_cast<int16_t>(type), attrib.color, static_cast<int16_t>(penWidth), dc,
                                    &p0[0], &p0[1], &p1[0], &p1[1]);
          break;
      }
    }
    if (g_Out.ArcInProgress) continue;
    const int32_t end0 = p0[0] == before[0] && p0[1] == before[1] ? 1 : 0;
    const int32_t end1 = p1[0] == before[2] && p1[1] == before[3] ? 1 : 0;
    if (g_Out.CaptureRecordMode == 1) RecordScreenSegment(u0, p0[0], p0[1], end0, u1, p1[0], p1[1], end1);
    else if (g_Out.CaptureRecordMode == -1) UnrecordScreenSegment(u0, u1);
  }
  g_PatternPhase.symbolSizeFilter = 0;
  thin.Flush(dc);
  thin.LeavePen(dc);
  if (pen) SelectObject(dc, previous);
  CaptureRecordEnd();
}

TARVO_EXPORT void LineDraw(int8_t target) { DrawOnTarget(target, LineDrawScreen, TargetRule::CaptureOnScreenOnly); }
