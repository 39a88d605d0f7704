// Records on screen: the draw mode, the element of the work area drawn by its record
// type, records and database element groups drawn by address onto the draw targets,
// and the placement of one paste buffer record by a placement mode (scaled, placed by
// the user transformation, stretched or mirrored), written into the drawing on request.
#include "render_hooks.h"
#include "../database/database.h"
#include "record_render.h"

#include <cmath>
#include <cstdlib>
#include <cstring>


#include "highlight.h"
#include "line_draw.h"
#include "mirror_transforms.h"
#include "record_api.h"
#include "redraw_interrupt.h"
#include "render_internal.h"
#include "render_state.h"
#include "shape_draw.h"
#include "stretch_transform.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "work_area.h"

namespace drawrender {

// While this is 0, RecordPlaceView still places and writes records but draws nothing. A direct
// call of record_wiew does not look at it.
int32_t g_ScreenDrawFlag = 1;

namespace {

using drawbase::Host;
using drawbase::Live;
using drawbase::State;

constexpr int32_t kHighlightBit = 0x800;
// Modes without a name here (2 to 5) take the plain path: user transformation, no scaling. Most
// placement functions compare with < kModeMirror, so the numeric order of the modes matters and a
// new mode has to be numbered with that in mind.
constexpr int32_t kModeScale = 1;
constexpr int32_t kModeStretch = 6;
constexpr int32_t kModeMirror = 7;
// Alignment codes 0..8 of a text mirrored across its baseline: the top and bottom rows
// of the 3 x 3 grid change places.
constexpr int32_t kMirroredAlignment[9] = {6, 7, 8, 3, 4, 5, 0, 1, 2};

// DrawOnTarget takes a function without arguments, so the record type travels to DrawTargetType
// through this variable. It has to be set before that call.
uint8_t g_TargetType = 0;

// Runs a fill as it is, or in the semi-highlight colour when the host's mode bit is set. The
// previous colour is put back afterwards, so the change does not reach later drawing.
void SemiHighlighted(void (*fill)()) {
  if (!(Host()->MouseModeBits & kHighlightBit)) {
    fill();
    return;
  }
  const uint32_t old = SetSemiHighLightColor();
  fill();
  SetOldColor(old);
}

void DrawTargetType() { record_wiew(g_TargetType); }

// The element of the work area on a draw target.
void DrawOnTargets(int32_t target, uint8_t type) {
  g_TargetType = type;
  DrawOnTarget(static_cast<int8_t>(target), DrawTargetType, TargetRule::Plain);
}

// fmod keeps the sign of its argument, so the result lies between -360 and 360, both exclusive:
// 570 gives 210, but -420 gives -60.
double Remainder360(double angle) { return std::fmod(angle, 360.0); }

void MirrorTextAlignment(TextAttrib& a) {
  // Code 1 becomes 7 and 7 becomes 1, so mirroring twice restores the alignment. A code outside
  // 0..8 stays as it is, which also keeps the table index in range.
  if (a.alignment >= 0 && a.alignment <= 8) a.alignment = kMirroredAlignment[a.alignment];
}

// Returns a copy of the active entry. The level is clamped to 0..3 so that a bad value cannot
// index outside the entries.
UserTransformEntry CurrentLevel() {
  const UserTransform t = State().Transform;
  const int32_t level = t.level < 0 ? 0 : (t.level > 3 ? 3 : t.level);
  return t.entries[level];
}

void PlaceByCurrentLevel(double* x, double* y) {
  const UserTransformEntry e = CurrentLevel();
  const double ox = e.x, oy = e.y, angle = e.angle;
  UserPointTransz(x, y, &ox, &oy, &angle);
}

// Scaling is about the origin and comes before the user transformation, so the factors act along
// the record's own axes. A mode above 7 leaves the points untouched here, whereas arcs, texts,
// symbols and ellipses are mirrored for it.
void PlacePolyline(int32_t mode) {
  BaseState& s = State();
  if (mode == kModeScale) {
    const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
    const int32_t stored = s.PointCount;
    // The count comes from the loaded record data, so it is held within the size of the point
    // array before the loop writes there.
    const int32_t n = stored < 0 ? 0 : (stored > MAX_WORK_POINTS ? MAX_WORK_POINTS : stored);
    for (int32_t i = 0; i < n; ++i) {
      s.PointList[i][0] = s.PointList[i][0] * fx;
      s.PointList[i][1] = s.PointList[i][1] * fy;
    }
    LineTranszformacio();
  } else if (mode == kModeStretch) {
    StretchPolylinePoints();
  } else if (mode == kModeMirror) {
    MirrorPolyline();
  } else if (mode < kModeMirror) {
    LineTranszformacio();
  }
}

void PlaceArc(int32_t mode) {
  BaseState& s = State();
  if (mode == kModeScale) {
    const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
    ArcBlock a = s.Arc;
    a.x1 *= fx;
    a.x2 *= fx;
    a.startX *= fx;
    a.endX *= fx;
    a.y1 *= fy;
    a.y2 *= fy;
    a.startY *= fy;
    a.endY *= fy;
    // A single mirror turns the arc's sense: start and end change places to keep it.
    // The block is packed: its doubles are swapped by value, not through references.
    if (fx * fy < 0) {
      // With factors -1 and 1 the product is -1 and the ends are swapped. With -1 and -1 it is 1:
      // two mirrors make a half turn, which keeps the sense, so the ends stay.
      const double startX = a.startX, startY = a.startY;
      a.startX = a.endX;
      a.startY = a.endY;
      a.endX = startX;
      a.endY = startY;
    }
    // ArcTranszformacio takes no arguments and works on the shared state, so the scaled copy must
    // be stored before the call.
    s.Arc = a;
    ArcTranszformacio();
  } else if (mode < kModeMirror) {
    ArcTranszformacio();
  } else {
    MirrorArc();
  }
}

void PlaceText(int32_t mode) {
  BaseState& s = State();
  if (mode == kModeScale) {
    const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
    s.TextPosition[0] = s.TextPosition[0] * fx;
    s.TextPosition[1] = s.TextPosition[1] * fy;
    TextAttrib a = s.ElementTextAttrib;
    // The first size value follows y and the second x, as the records were always placed.
    a.width *= std::fabs(fy);
    a.height *= std::fabs(fx);
    // A negative x factor mirrors left to right: an angle of 30 becomes 150. If the y factor is
    // negative too, the next step makes it 210, the half turn expected of a double mirror, and the
    // alignment, mirrored twice, is back at its first value.
    if (fx < 0) {
      a.angle = Remainder360(180.0 - a.angle);
      MirrorTextAlignment(a);
    }
    if (fy < 0) {
      a.angle = Remainder360(360.0 - a.angle);
      MirrorTextAlignment(a);
    }
    s.ElementTextAttrib = a;
    TextTranszformacio();
  } else if (mode < kModeMirror) {
    TextTranszformacio();
  } else {
    MirrorText();
  }
}

// Unlike the other placement functions this one also draws, which is why RecordPlaceView leaves
// symbols out of its own drawing step. On return the state holds the placed position and angle,
// ready to be written.
void PlaceSymbol(int32_t mode) {
  BaseState& s = State();
  if (mode == kModeScale) {
    const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
    s.SymbolPosition[0] = s.SymbolPosition[0] * fx;
    s.SymbolPosition[1] = s.SymbolPosition[1] * fy;
    SymbolAttrib a = s.ElementSymbolAttrib;
    a.sizeX *= std::fabs(fx);
    a.sizeY *= std::fabs(fy);
    s.ElementSymbolAttrib = a;
    // The sizes were scaled by absolute values, so the sign of a factor shows in the angle alone:
    // 30 becomes 150 for a negative x factor and 330 for a negative y factor.
    if (fx < 0) s.SymbolAngle = Remainder360(180.0 - s.SymbolAngle);
    if (fy < 0) s.SymbolAngle = Remainder360(360.0 - s.SymbolAngle);
  }
  if (mode < kModeMirror) {
    // The symbol drawer places the symbol through the user transformation itself.
    if (g_ScreenDrawFlag) SymbolDraw();
    // This must follow the drawing. If the position were placed first, SymbolDraw would apply the
    // user transformation to it a second time. SymbolDraw restores the transformation, so the same
    // level is read here.
    double x = s.SymbolPosition[0], y = s.SymbolPosition[1];
    PlaceByCurrentLevel(&x, &y);
    s.SymbolPosition[0] = x;
    s.SymbolPosition[1] = y;
    // The sum is not brought back into 0..360.
    s.SymbolAngle = s.SymbolAngle + CurrentLevel().angle;
    return;
  }
  double x = s.SymbolPosition[0], y = s.SymbolPosition[1], angle = s.SymbolAngle;
  MirrorPointAngle(&x, &y, &angle);
  s.SymbolPosition[0] = x;
  s.SymbolPosition[1] = y;
  s.SymbolAngle = angle;
  const double zero = 0.0;
  // The mirrored position and angle are final drawing coordinates, so the symbol is drawn under an
  // identity transformation instead of being moved again.
  SetTranszform(0, &zero, &zero, &zero);
  if (g_ScreenDrawFlag) SymbolDraw();
}

// The ellipse mirrored about the y axis (vertical) or the x axis through the origin,
// step by step as the general mirror does it about any axis.
void MirrorEllipseAboutAxis(bool vertical) {
  // Works with points rather than angle formulas: the axis end and, for an arc, both arc ends are
  // computed, mirrored, and turned back into angles about the new centre. The axis ratio does not
  // change.
  BaseState& s = State();
  EllipseBlock e = s.Ellipse;
  auto mirror = [vertical](double& x, double& y) {
    double& across = vertical ? x : y;
    // A point on the axis stays where it is.
    if (std::fabs(across) >= 0.001) across = -across;
  };
  const double a = e.semiAxisA, c = std::cos(e.rotation), sn = std::sin(e.rotation);
  const double cx = e.centerX, cy = e.centerY;
  // Gives the point at angle phi - rotation on a circle of radius a. The circle is enough because
  // only directions are read back, by atan2, where adding the new rotation undoes the subtraction.
  auto at = [&](double phi, double& x, double& y) {
    x = cx + a * std::cos(phi) * c + a * std::sin(phi) * sn;
    y = cy + a * std::sin(phi) * c - a * std::cos(phi) * sn;
  };
  double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  const bool arc = (e.flags & 1) != 0;
  if (arc) {
    at(e.startAngle, p1x, p1y);
    at(e.endAngle, p2x, p2y);
    mirror(p1x, p1y);
    mirror(p2x, p2y);
  }
  double p0x = a * c + cx, p0y = cy - a * sn;
  mirror(p0x, p0y);
  double ncx = cx, ncy = cy;
  mirror(ncx, ncy);
  e.centerX = ncx;
  e.centerY = ncy;
  e.rotation = -std::atan2(p0y - ncy, p0x - ncx);
  if (arc) {
    // The ends change places because a mirror reverses the sense. Mirroring x with centre (5, 0),
    // a = 2, rotation 0 and an arc from 0 to pi/2 gives centre (-5, 0), rotation -pi, start -pi/2
    // and end 0.
    e.startAngle = std::atan2(p2y - ncy, p2x - ncx) + e.rotation;
    e.endAngle = std::atan2(p1y - ncy, p1x - ncx) + e.rotation;
  }
  s.Ellipse = e;
}

// Scales three corners of the rectangle around the ellipse and reads the new half axes from its
// side lengths. With a = 4, ratio 0.5, rotation 0 and factors 2 and 3 the corners are (8, 6), (-8,
// 6) and (8, -6), so a becomes 8 and the ratio 0.75. The centre is the caller's task.
void ScaleEllipseAxes(double ax, double ay) {
  BaseState& s = State();
  EllipseBlock e = s.Ellipse;
  const double a = e.semiAxisA, b = a * e.axisRatio, t = e.rotation;
  const double c = std::cos(t), sn = std::sin(t);
  auto corner = [&](double x, double y, double& ox, double& oy) {
    ox = (x * c - y * sn) * ax;
    oy = (x * sn + y * c) * ay;
  };
  double p1x, p1y, p2x, p2y, p3x, p3y;
  corner(a, b, p1x, p1y);
  corner(-a, b, p2x, p2y);
  corner(a, -b, p3x, p3y);
  const double newA = std::hypot(p1x - p2x, p1y - p2y) / 2.0;
  e.rotation = std::atan2(p1y - p2y, p1x - p2x);
  e.semiAxisA = newA;
  // An ellipse scaled to nothing keeps its ratio instead of dividing by zero.
  if (newA > 0) e.axisRatio = std::hypot(p1x - p3x, p1y - p3y) / 2.0 / newA;
  s.Ellipse = e;
}

void PlaceEllipse(int32_t mode) {
  BaseState& s = State();
  if (mode == kModeScale) {
    const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
    const double ax = std::fabs(fx), ay = std::fabs(fy);
    EllipseBlock e = s.Ellipse;
    // The centre is scaled by absolute values because the mirror steps below bring in the signs.
    // Using the signed factors here would flip it twice.
    e.centerX *= ax;
    e.centerY *= ay;
    s.Ellipse = e;
    if (fx < 0) MirrorEllipseAboutAxis(true);
    if (fy < 0) MirrorEllipseAboutAxis(false);
    // Factors of 1 or -1 need no new axes, so a pure mirror keeps its half axis and ratio exactly.
    if (!(ax == 1.0 && ay == 1.0)) ScaleEllipseAxes(ax, ay);
    EllipseTranszformacio();
  } else if (mode < kModeMirror) {
    EllipseTranszformacio();
  } else {
    MirrorEllipse();
  }
}

void PlacePicture(int32_t mode) {
  // Pictures have no mirrored placement: from mode 7 on the block stays as it was read.
  if (mode > kModeStretch) return;
  BaseState& s = State();
  PictureBlock p = s.Picture;
  if (mode == kModeScale) {
    const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
    p.width *= std::fabs(fx);
    p.height *= std::fabs(fy);
    p.refX *= fx;
    p.refY *= fy;
  }
  double refX = p.refX, refY = p.refY;
  PlaceByCurrentLevel(&refX, &refY);
  p.refX = refX;
  p.refY = refY;
  s.Picture = p;
}

// The result can be 0 or 360 itself, since 360 is not reduced: -30 gives 330 and 750 gives 30. An
// infinite angle or a NaN becomes 0.
double AngleInto0To360(double angle) {
  // A far-off angle is brought near first, so that the steps of 360 end.
  if (!(std::fabs(angle) < 1e6)) angle = std::isfinite(angle) ? std::fmod(angle, 360.0) : 0.0;
  while (angle < 0) angle += 360.0;
  while (angle > 360.0) angle -= 360.0;
  return angle;
}

// Places the group header's reference point and frame; returns the reference point as
// it was before the user transformation, which the header gets back after writing.
void PlaceGroupStart(int32_t mode, DbElemHeader& h, double saved[2]) {
  BaseState& s = State();
  const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
  if (mode == kModeScale) {
    h.reference[0] *= fx;
    h.reference[1] *= fy;
  }
  // Taken after the scaling, so in scale mode the header gets back the scaled reference point, not
  // the one first read.
  saved[0] = h.reference[0];
  saved[1] = h.reference[1];
  if (mode < kModeMirror) {
    double x = h.reference[0], y = h.reference[1];
    PlaceByCurrentLevel(&x, &y);
    h.reference[0] = x;
    h.reference[1] = y;
    // The frame angle follows the user transformation in modes 1 and 5; the others, mirroring
    // included, leave it as stored.
    if (mode == kModeScale || mode == 5) h.angle = AngleInto0To360(h.angle + CurrentLevel().angle);
  } else {
    double x = h.reference[0], y = h.reference[1];
    MirrorPoint(&x, &y);
    h.reference[0] = x;
    h.reference[1] = y;
  }
  // The four frame corners borrow the work area's point list so that the polyline routines can
  // place them. This overwrites the polyline held there.
  for (int i = 0; i < 4; ++i) {
    s.PointList[i][0] = h.corners[2 * i] * (mode == kModeScale ? fx : 1.0);
    s.PointList[i][1] = h.corners[2 * i + 1] * (mode == kModeScale ? fy : 1.0);
  }
  s.PointCount = 4;
  if (mode < kModeMirror) LineTranszformacio();
  else MirrorPolyline();
  for (int i = 0; i < 4; ++i) {
    h.corners[2 * i] = s.PointList[i][0];
    h.corners[2 * i + 1] = s.PointList[i][1];
  }
}

// The buffer pointer can be null, so callers check the result before use.
DbElemHeader* GroupHeader() { return reinterpret_cast<DbElemHeader*>(Live().GroupHeaderBuffer); }

}  // namespace

void SymbolDraw() {
  BaseState& s = State();
  const UserTransform saved = s.Transform;
  const int32_t level = saved.level < 0 ? 0 : saved.level;
  // Four levels are all there are: a symbol under the deepest one has no level left to
  // be placed by.
  if (level >= 3) return;
  const double x = s.SymbolPosition[0], y = s.SymbolPosition[1], angle = s.SymbolAngle;
  // The symbol's own position and angle become the transformation one level deeper, so its parts
  // are placed by the symbol first and then by the levels around it. A symbol at level 2 uses
  // level 3, the last one.
  SetTranszform(level + 1, &x, &y, &angle);
  const SymbolAttrib a = s.ElementSymbolAttrib;
  double sizeX = a.sizeX, sizeY = a.sizeY;
  SimbolDrawScreen(a.kind, a.number, a.lineType, a.color, a.width, &sizeX, &sizeY);
  // Putting back the whole transformation also returns to the former level, which lets nested
  // symbols and the caller go on as before.
  s.Transform = saved;
}

// Not a pure query: the probe may take a mouse message out of the queue and keep it for replay,
// and it may refresh the main window.
int32_t Interrupted() { return CheckMouseState(); }

}  // namespace drawrender

using namespace drawrender;

// Any other value leaves the draw mode unchanged. With R2_NOT the screen pixels are inverted, so
// drawing the same thing twice restores them.
TARVO_EXPORT void set_draw_maszk(int32_t mask) {
  BaseState& s = drawbase::State();
  if (mask == 1) s.DrawMode = R2_COPYPEN;
  else if (mask == 0) s.DrawMode = R2_WHITE;
  else if (mask == 2) s.DrawMode = R2_NOT;
}

TARVO_EXPORT void SetScreenDrawFlag(int32_t flag) { g_ScreenDrawFlag = flag; }

TARVO_EXPORT void record_wiew(int32_t type) {
  switch (static_cast<uint8_t>(type)) {
    case REC_POLYLINE:
      LineDrawScreen();
      break;
    case REC_ARC:
      ArcDrawScreen();
      break;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      // The record holds drawing coordinates: the symbol is drawn under an identity
      // transformation.
      BaseState& s = drawbase::State();
      // SetTranszform overwrites the shared transformation, so the caller's one is kept and put
      // back after the drawing.
      const UserTransform saved = s.Transform;
      const double zero = 0.0;
      SetTranszform(0, &zero, &zero, &zero);
      SymbolDraw();
      s.Transform = saved;
      break;
    }
    case REC_TEXT:
      TextDrawScreen();
      break;
    case REC_FILLED_POLYLINE:
      SemiHighlighted(FillLineDrawScreen);
      break;
    case REC_FILLED_ARC:
      SemiHighlighted(FillArcDrawScreen);
      break;
    case REC_PICTURE:
      BitmapDraw(0);
      break;
    case REC_ELLIPSE:
      EllipseDrawScreen();
      break;
    case REC_FILLED_ELLIPSE:
      SemiHighlighted(FillEllipseDrawScreen);
      break;
    // Group start, group end and the terminator have no picture of their own and end here.
    default:
      break;
  }
}

TARVO_EXPORT void record_adress_wiew(int32_t address) {
  const uint8_t type = get_record_type(address);
  // This call gets a type but no address: it relies on get_record_type having just been called for
  // the record, so the two must stay together in this order.
  record_data_read(type);
  if (type != REC_TERMINATOR) record_wiew(type);
}

TARVO_EXPORT void ReadRecordAdress(int32_t address) { record_data_read(get_record_type(address)); }

TARVO_EXPORT int32_t DrawRecordOnTargets(int32_t target, int32_t address) {
  set_draw_maszk(1);
  const uint8_t type = get_record_type(address);
  if (type == REC_TERMINATOR) return 0;
  record_data_read(type);
  if (type == REC_GROUP_START) {
    // DataBaseElemWiew finds its group through the identified element, so the address has to be
    // registered before the call. The group stays identified afterwards.
    drawdb::SetIdentified(address, 0);
    return DataBaseElemWiew(target);
  }
  DrawOnTargets(target, type);
  return 0;
}

TARVO_EXPORT int32_t DataBaseElemWiew(int32_t target) {
  set_record_adress(GetIndentElem());
  drawbase::Host()->InGroupFlag = 1;
  // Walks the records from the identified element up to the group end, or to the terminator if
  // that comes first.
  for (uint8_t type = next_record(251, 1); type != REC_TERMINATOR; type = next_record(251, 1)) {
    record_data_read(type);
    // The header is read into the work area but has nothing to draw; its members follow.
    if (type == REC_GROUP_START) continue;
    DrawOnTargets(target, type);
    if (type == REC_GROUP_END) break;
  }
  return 0;
}

// Places the record already held in the work area, so it must have been read before. Returns 1
// when the write fails and 0 otherwise.
TARVO_EXPORT int32_t RecordPlaceView(int32_t type, int32_t mode, int32_t write) {
  const uint8_t t = static_cast<uint8_t>(type);
  DbElemHeader* header = GroupHeader();
  double savedReference[2] = {};
  switch (t) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      PlacePolyline(mode);
      break;
    case REC_ARC:
    case REC_FILLED_ARC:
      PlaceArc(mode);
      break;
    case REC_TEXT:
      PlaceText(mode);
      break;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      PlaceSymbol(mode);
      break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      PlaceEllipse(mode);
      break;
    case REC_PICTURE:
      PlacePicture(mode);
      break;
    case REC_GROUP_START:
      if (header) {
        DbElemHeader h;
        // The header is worked on as a local copy and then copied back, so the raw buffer is not
        // accessed through typed members.
        std::memcpy(&h, header, sizeof h);
        PlaceGroupStart(mode, h, savedReference);
        std::memcpy(header, &h, sizeof h);
      }
      break;
    default:
      break;
  }
  if (write) {
    DrawingDataAdress(1);
    if (record_write(t) == -1) return 1;
    DrawingDataAdress(0);
  }
  // This has to come after the write: the record receives the fully placed reference point, while
  // the buffer goes back to the point before the user transformation.
  if (t == REC_GROUP_START && header) {
    DbElemHeader h;
    std::memcpy(&h, header, sizeof h);
    h.reference[0] = savedReference[0];
    h.reference[1] = savedReference[1];
    std::memcpy(header, &h, sizeof h);
  }
  // Symbols were drawn during their placement, and drawing them again would show them twice; group
  // records have nothing to draw.
  const bool symbolOrGroup = t == REC_POINT_SYMBOL || t == REC_SYMBOL || t == REC_GROUP_START || t == REC_GROUP_END;
  if (g_ScreenDrawFlag && !symbolOrGroup) record_wiew(t);
  set_record_adress(get_record_adress(1002));
  return 0;
}
