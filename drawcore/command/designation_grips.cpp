// The grip points of selected elements: which characteristic points of each element
// kind are grips and under which kind number, built into the grip list from the
// element in the work area, or drawn as small squares over the highlighted element.
// One computation serves both: every builder takes a draw flag.
#include <cmath>
#include <cstring>

#include "coordinates.h"
#include "db_elem.h"
#include "designation.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "text_draw.h"
#include "user_transform.h"
#include "vector_geometry.h"
#include "work_area.h"
#include "../base/context.h"
#include "../render/render_state.h"
#include "designation_internal.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// Computes the grips of the element whose data lies in State and either appends them to the grip
// list or paints them. MadeDesignationElemPoints fills the list by record kind, while
// DrawSelectedElem draws the element and then its grips, so the element's data must be loaded
// before either is called. Both mostly run through the same builders, which keeps the visible
// squares and the listed points at the same places. Kind 0 marks the reference point of an
// element; the other numbers tell its remaining grips apart.
constexpr double kTwoPi = 6.283185005187988;
constexpr double kHalfPi = 1.570796251296997;
constexpr double kTiny = 1.1920928955078125e-07;
constexpr double kEpsilon = 1.1920928955078125e-07;  // 2^-23

// The colour slots of the grip colours: brush, pen, then the reference variants.
enum TrackColor { kBrush, kLine, kBrushSet, kLineSet, kBrushRef, kLineRef, kBrushRefSet, kLineRefSet };

// One grip: appended to the list, or drawn with kind-0 or kind-1 colours.
void Grip(int32_t draw, double x, double y, int32_t kind) {
  if (draw) DrawDesignationPoint(x, y, kind, 0);
  else DesignationPointListaAdd(x, y, static_cast<int8_t>(kind));
}

// Turns a point given relative to the origin (ox, oy) into drawing coordinates, rotated by angle.
void Placed(double lx, double ly, double ox, double oy, double angle, double* out) {
  double x = lx, y = ly;
  UserPointTransz(&x, &y, &ox, &oy, &angle);
  out[0] = x;
  out[1] = y;
}

// The point of an ellipse parameter t.
void EllipsePoint(const EllipseBlock& e, double t, double* out) {
  const double c = std::cos(e.rotation), s = std::sin(e.rotation);
  // u runs along the first axis and v along the second. The signs below turn the axes clockwise
  // when y points up: with a rotation of a quarter turn, t = 0 lies at centerY - semiAxisA.
  const double u = e.semiAxisA * std::cos(t), v = e.semiAxisA * e.axisRatio * std::sin(t);
  out[0] = e.centerX + c * u + s * v;
  out[1] = e.centerY + c * v - s * u;
}

double ParameterOf(const EllipseBlock& e, double angle) {
  double t = std::atan2(std::sin(angle) * e.semiAxisA / e.axisRatio, std::cos(angle) * e.semiAxisA);
  while (t < 0) t += kTwoPi;
  while (t >= kTwoPi) t -= kTwoPi;
  return t;
}

double Distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

// Works on the ellipse currently in State and hands t back unchanged.
double EllipseParameterPoint(double t, double* out) {
  EllipsePoint(State().Ellipse, t, out);
  return t;
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void DrawDesignationPoint(double x, double y, int32_t kind, int32_t mode) {
  const ApplDllVezMu* host = Host();
  HDC dc = drawrender::g_Out.CurrentDC;
  if (!dc) return;
  // Half the side of the square in pixels, with 5 standing in when no positive size is set.
  const int32_t b = host->TrackSize > 0 ? host->TrackSize : 5;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  const bool reference = mode == 2;
  COLORREF brushColor, penColor;
  // Two independent choices: kind 0 takes the Ref colours, and mode 2 takes the Set variant of
  // either pair. Kind 3 in mode 2 therefore uses slots 2 and 3, kind 0 in mode 0 slots 4 and 5.
  if (kind != 0) {
    brushColor = host->TrackColors[reference ? kBrushSet : kBrush];
    penColor = host->TrackColors[reference ? kLineSet : kLine];
  } else {
    brushColor = host->TrackColors[reference ? kBrushRefSet : kBrushRef];
    penColor = host->TrackColors[reference ? kLineRefSet : kLineRef];
  }
  // Unlike the cursor, grips paint over what is there, so drawing one twice does not remove it.
  const int previousRop = SetROP2(dc, R2_COPYPEN);
  HBRUSH brush = CreateSolidBrush(brushColor);
  HPEN pen = CreatePen(PS_SOLID, 1, penColor);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Rectangle leaves out its right and bottom edge; the added 1 keeps the square centred, 11
  // pixels wide for b = 5.
  Rectangle(dc, px - b, py - b, px + b + 1, py + b + 1);
  // The small cross is white, or black on a white brush, so that it stays visible.
  HPEN cross = CreatePen(PS_SOLID, 1, brushColor == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255));
  SelectObject(dc, cross);
  MoveToEx(dc, px - 2, py, nullptr);
  LineTo(dc, px + 3, py);
  MoveToEx(dc, px, py - 2, nullptr);
  LineTo(dc, px, py + 3);
  // The old pen and brush go back into the DC before the created ones are deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(cross);
  DeleteObject(pen);
  DeleteObject(brush);
  SetROP2(dc, previousRop);
}

// Goes backwards so that the first point is painted last and stays on top, for instance where a
// closed line ends on its start.
TARVO_EXPORT void DrawPolylineGrips(void) {
  const BaseState& s = State();
  for (int32_t i = s.PointCount - 1; i >= 1; --i)
    DrawDesignationPoint(s.PointList[i][0], s.PointList[i][1], 1, 0);
  if (s.PointCount > 0) DrawDesignationPoint(s.PointList[0][0], s.PointList[0][1], 0, 0);
}

TARVO_EXPORT void SymbolGrips(int32_t draw) {
  const BaseState& s = State();
  const double w = s.ElementSymbolAttrib.sizeX, h = s.ElementSymbolAttrib.sizeY;
  const double ox = s.SymbolPosition[0], oy = s.SymbolPosition[1], angle = s.SymbolAngle;
  // The position is the centre of the symbol, so a 10 by 4 symbol has its kind 1 corner at the
  // offset (5, 2) before rotation.
  const double corners[4][2] = {{w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
  // The reference point comes first in the list but is painted last, so that the corners cannot
  // cover it.
  if (!draw) Grip(0, ox, oy, 0);
  for (int k = 0; k < 4; ++k) {
    double p[2];
    Placed(corners[k][0], corners[k][1], ox, oy, angle, p);
    Grip(draw, p[0], p[1], k + 1);
  }
  if (draw) Grip(1, ox, oy, 0);
}

TARVO_EXPORT void ArcGrips(int32_t draw) {
  const BaseState& s = State();
  const ArcBlock& a = s.Arc;
  const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
  const double rx = std::fabs(a.x1 - a.x2) / 2, ry = std::fabs(a.y1 - a.y2) / 2;
  // An arc this small gets only its centre, which also keeps a vanishing rx out of the division
  // below.
  if (rx < s.XScale / 8 || ry < s.XScale / 8) {
    Grip(draw, cx, cy, 0);
    return;
  }
  // Dividing y by t stretches the ellipse to a circle of radius rx, where angles can be taken
  // directly; the at helper multiplies by t again. With rx 10 and ry 5, a start 5 above the centre
  // gives 10 and so a quarter turn.
  const double t = std::fabs(ry / rx);
  const double a1 = std::atan2((a.startY - cy) / t, a.startX - cx);
  double a2 = std::atan2((a.endY - cy) / t, a.endX - cx);
  // Makes the sweep run upwards from a1. A start at 150 and an end at -150 degrees become 150 and
  // 210, with the middle at 180; equal angles become a full turn.
  if (a1 >= a2) a2 += kTwoPi;
  if (a2 == a1) a2 += kTwoPi;
  auto at = [&](double phi, int32_t kind) { Grip(draw, cx + rx * std::cos(phi), cy + rx * std::sin(phi) * t, kind); };
  // A full turn has no ends to grip, so it gets four points a quarter turn apart, counted from the
  // start. An open arc gets its middle as kind 1 and its ends as 5 and 6.
  if (a2 == a1 + kTwoPi) {
    for (int k = 0; k < 4; ++k) at(a1 + k * kHalfPi, k + 1);
  } else {
    at((a1 + a2) / 2, 1);
    at(a1, 5);
    at(a2, 6);
  }
  Grip(draw, cx, cy, 0);
}

TARVO_EXPORT void EllipseGrips(int32_t draw) {
  const BaseState& s = State();
  const EllipseBlock& e = s.Ellipse;
  static const double kAxis[4] = {0.0, 1.570796251296997, 3.141592502593994, 4.712388753890991};
  // Kinds 1 and 2 are the two ends of the first axis, 7 and 8 those of the second.
  static const int32_t kAxisKind[4] = {1, 7, 2, 8};
  // Without flag 1 the ellipse is whole and its angles are not used.
  if (!(e.flags & 1)) {
    for (int k = 0; k < 4; ++k) {
      double p[2];
      EllipsePoint(e, kAxis[k], p);
      Grip(draw, p[0], p[1], kAxisKind[k]);
    }
    Grip(draw, e.centerX, e.centerY, 0);
    return;
  }
  const double t1 = ParameterOf(e, e.startAngle);
  double t2 = ParameterOf(e, e.endAngle);
  if (t2 <= t1) t2 += kTwoPi;
  if (t2 == t1) t2 += kTwoPi;
  double start[2], end[2];
  EllipsePoint(e, t1, start);
  EllipsePoint(e, t2, end);
  Grip(draw, start[0], start[1], 5);
  Grip(draw, end[0], end[1], 6);
  auto unit = [&](const double* p, double* out) {
    const double dx = p[0] - e.centerX, dy = p[1] - e.centerY, l = std::hypot(dx, dy);
    // A point on the centre has no direction and yields zero instead of a division by zero.
    out[0] = l > 0 ? dx / l : 0;
    out[1] = l > 0 ? dy / l : 0;
  };
  double startDir[2], endDir[2];
  unit(start, startDir);
  unit(end, endDir);
  // Two squares reach TrackSize pixels each towards one another, so axis ends closer than this to
  // an arc end would overlap its grip and are left out.
  const double d = 2.0 * Host()->TrackSize * s.YScale;
  for (int k = 0; k < 4; ++k) {
    double p[2], dir[2];
    EllipsePoint(e, kAxis[k], p);
    unit(p, dir);
    if (DirectionOutsideSweep(startDir, endDir, dir) != 1) continue;
    if (Distance(p[0], p[1], start[0], start[1]) <= d || Distance(p[0], p[1], end[0], end[1]) <= d) continue;
    Grip(draw, p[0], p[1], kAxisKind[k]);
  }
  Grip(draw, e.centerX, e.centerY, 0);
}

// Lays a grid of three by three points over the text box, with the insertion point on the one
// named by the alignment. In draw mode the grid is only painted, so build has no effect and
// nearest stays at the insertion point.
TARVO_EXPORT void TextGrips(int32_t draw, int32_t build, double* nearest, int32_t* nearestKind) {
  const BaseState& s = State();
  const TextAttrib& a = s.ElementTextAttrib;
  const double px = s.TextPosition[0], py = s.TextPosition[1];
  const DrawingSettings* settings = Host()->DrawingSettingsRecord;
  const double scale = settings && settings->DrawingScale > 0 ? settings->DrawingScale : 1.0;
  double h = a.height, w = a.width;
  // Keeps w / h defined for texts without a usable size.
  if (h < kEpsilon) h = 0.001;
  if (w < kEpsilon) w = 0.001;
  // Sizes given on paper are divided by the drawing scale to get drawing units.
  if (a.paperSize) {
    h /= scale;
    w /= scale;
  }
  double fx = 1, fy = 1;
  LOGFONTA font{};
  TxtBefMeretKiszamol(&font, w / h, -a.angle, &fx, &fy, s.TextCharacters, s.CharacterCount, a.bold, a.fontSlot);
  const double W = fx * w, H = fy * h;
  const int32_t align = a.alignment >= 0 && a.alignment <= 8 ? a.alignment : 0;
  // Alignment 5 gives column 2 and row 1, so the grid starts at (-W, -H / 2) from the insertion
  // point, and k = 6 falls on that point again. The loop skips it there because it is added at the
  // end as kind 0.
  const int32_t col = align % 3, row = align / 3;
  const double minusAngle = -a.angle;
  double first[2];
  Placed(-col * W / 2, -row * H / 2, px, py, minusAngle, first);
  const double limit = 4.0 * Host()->TrackSize * s.YScale;
  // The search starts from the insertion point, which also wins a tie. nearestKind is written only
  // when a grid point is nearer, so the caller must set it beforehand.
  if (nearest) {
    nearest[0] = px;
    nearest[1] = py;
  }
  if (!(W < limit && H < limit)) {
    double best = nearest ? Distance(s.PointHistory[0], s.PointHistory[1], px, py) : 0;
    for (int32_t k = 1; k <= 9; ++k) {
      const int32_t c = (k - 1) % 3, r = (k - 1) / 3;
      if (k == align + 1) continue;
      // A box too low for separate rows keeps only the row of the insertion point, and a narrow
      // one only its column. If both are too small, the insertion point alone remains.
      if (H < limit && r != row) continue;
      if (W < limit && c != col) continue;
      double p[2];
      Placed(c * W / 2, r * H / 2, first[0], first[1], minusAngle, p);
      if (draw) {
        DrawDesignationPoint(p[0], p[1], 1, 0);
        continue;
      }
      const double d = Distance(s.PointHistory[0], s.PointHistory[1], p[0], p[1]);
      if (nearest && d < best) {
        best = d;
        nearest[0] = p[0];
        nearest[1] = p[1];
        if (nearestKind) *nearestKind = k;
      }
      if (build) DesignationPointListaAdd(p[0], p[1], static_cast<int8_t>(k));
    }
  }
  if (draw) DrawDesignationPoint(px, py, 0, 0);
  else if (build) DesignationPointListaAdd(px, py, 0);
}

// The reference is one corner of the unrotated picture, and the kinds 1 to 3 go round the other
// three from it.
TARVO_EXPORT void PictureGrips(int32_t draw) {
  const PictureBlock& p = State().Picture;
  const double x0 = p.refX, y0 = p.refY;
  if (!draw) Grip(0, x0, y0, 0);
  Grip(draw, x0, y0 + p.height, 1);
  Grip(draw, x0 + p.width, y0 + p.height, 2);
  Grip(draw, x0 + p.width, y0, 3);
  if (draw) Grip(1, x0, y0, 0);
}

TARVO_EXPORT void GroupGrips(int32_t draw) {
  double frame[4] = {}, reference[3] = {}, corners[8] = {};
  DbElemFrameGet(frame, reference);
  DbElemCornersGet(corners);
  Grip(draw, reference[0], reference[1], 0);
  for (int k = 0; k < 4; ++k) {
    const double x = corners[2 * k], y = corners[2 * k + 1];
    // A corner on the reference would double that grip. The others keep their numbers: if the
    // second corner drops out, kinds 1, 3 and 4 remain.
    if (Distance(x, y, reference[0], reference[1]) <= kTiny) continue;
    Grip(draw, x, y, k + 1);
  }
}

// Appends to the list without emptying it, and adds nothing for kinds not named here.
TARVO_EXPORT void MadeDesignationElemPoints(uint8_t kind) {
  const BaseState& s = State();
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      SymbolGrips(0);
      break;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      // The kind of a polyline grip is the index of its vertex, so the first vertex is the
      // reference.
      for (int32_t i = 0; i < s.PointCount; ++i)
        DesignationPointListaAdd(s.PointList[i][0], s.PointList[i][1], static_cast<int8_t>(i));
      break;
    case REC_ARC:
    case REC_FILLED_ARC:
      ArcGrips(0);
      break;
    case REC_TEXT: {
      double nearest[2];
      int32_t nearestKind = 0;
      TextGrips(0, 1, nearest, &nearestKind);
      break;
    }
    case REC_PICTURE:
      PictureGrips(0);
      break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      EllipseGrips(0);
      break;
    case REC_GROUP_START: {
      const int32_t graphicType = GetGrafikType();
      GroupGrips(0);
      // Text and dimension blocks get their own grips in addition to the frame grips common to all
      // groups.
      if (graphicType == kTextBlockGraphicType) TextBlockGrip(0);
      if (graphicType == kDimensionBlockGraphicType) DimensionBlockGrips(0, 1);
      break;
    }
    default:
      break;
  }
}

// Draws single elements only; a group start or any other kind returns before anything is painted.
TARVO_EXPORT void DrawSelectedElem(uint8_t kind, int32_t withGrips) {
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
    case REC_ARC:
    case REC_FILLED_ARC:
    case REC_TEXT:
    case REC_PICTURE:
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      break;
    default:
      return;
  }
  // The element is drawn first so that the grips lie on top of it.
  record_wiew(kind);
  if (!withGrips) return;
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      SymbolGrips(1);
      break;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      DrawPolylineGrips();
      break;
    case REC_ARC:
    case REC_FILLED_ARC:
      ArcGrips(1);
      break;
    case REC_TEXT:
      TextGrips(1, 0, nullptr, nullptr);
      break;
    case REC_PICTURE:
      PictureGrips(1);
      break;
    // Only the ellipse kinds can arrive here, because the first switch let no others through. A
    // kind added there needs its own case here too, or it would get ellipse grips.
    default:
      EllipseGrips(1);
      break;
  }
}
