// The rubber bands of the base's commands. Each callback rebuilds its figure in the
// element work area from the rubber points and the point history at every call. In
// the inverting regime the figure is drawn for the old point (erase) and for the new
// one (draw); where the work area is the main window, whose picture lives in the
// virtual display, the figures marked V below erase by restoring the window from it
// and draw with a normal pen in the highlight colour.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/base.h"
#include "../base/context.h"
#include "drawing_commands.h"
#include "drawing_settings.h"
#include "undo.h"
#include "record_api.h"
#include "../render/render_state.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "arc_geometry_seam.h"
#include "block_commands.h"
#include "line_draw.h"
#include "coordinates.h"
#include "markers.h"
#include "mirror.h"
#include "point_mouse.h"
#include "point_state_seam.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "../database/line_geometry.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "highlight.h"
#include "output_targets.h"
#include "user_transform.h"
#include "window_commands.h"
#include "work_area.h"
#include "command.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// Shared by the reference line rubbers and handed out by ReferenceLine(). The direction is
// multiplied by a length in drawing units, so a vector of length 1 gives the computed reach and a
// zero vector shrinks the line to a point.
RubberReferenceLine g_ReferenceLine;
uint8_t g_MeasuringLetter = 0;

// Slightly below the exact two pi and equal to kFullTurn of the tool window, so both sources wrap
// angles by the same amount.
constexpr double kTwoPi = 6.283185005187988;
constexpr double kAngleEpsilon = 1.1920928955078125e-07;
// In drawing units and tested per axis: nearer than this on both axes, two history points count as
// one corner.
constexpr double kCornerSame = 0.05;
constexpr int32_t kOutlineBit = 1;
constexpr int32_t kFillBit = 2;
// The polygon bits are read from ConstructionFlags, the two above from the command parameter. The
// value 2 therefore means fill for circles and arcs but outline for polygons.
constexpr int32_t kPolygonLineBit = 2;
constexpr int32_t kPolygonFillBit = 4;
constexpr int32_t kDrawOptionsOffDuringPaste = 0x02 | 0x08 | 0x10;
// Either of the two top bits is enough. The mask is unsigned, so the signed InteractionBits must
// be cast before the test.
constexpr uint32_t kMeasureBits = 0xC0000000u;
constexpr int32_t kRotationLabel = 256;

struct Pt {
  double x, y;
};

// The history is a flat row of x, y pairs: index 2 reads elements 4 and 5. The index is not
// checked. A point's index grows by one with each further point, so the arc centre is History(1)
// in rubber_arc_start and History(2) in rubber_arc_end.
Pt History(int index) {
  const BaseState& s = State();
  return Pt{s.PointHistory[2 * index], s.PointHistory[2 * index + 1]};
}
Pt Start() { return Pt{PointInput().StartPoint[0], PointInput().StartPoint[1]}; }
// The point the figure is drawn for: after rubber_no the old point is the new one.
Pt Moving() { return Pt{PointInput().RubOldPoint[0], PointInput().RubOldPoint[1]}; }

// Only loads the line into the work area; a LineDrawScreen call must follow before another figure
// replaces it.
void TwoPointLine(Pt a, Pt b, const LineAttrib& attrib) {
  const double points[4] = {a.x, a.y, b.x, b.y};
  SetLine(&attrib, 2, points);
}

void DrawLineOf(Pt a, Pt b, const LineAttrib& attrib) {
  TwoPointLine(a, b, attrib);
  LineDrawScreen();
}

LineAttrib CurrentLineAttrib() {
  ResetWorkLine();
  return State().ElementLineAttrib;
}

// The points come by value, so whatever the builder does through its pointers cannot reach the
// caller's points.
void Rectangle(Pt a, Pt b) { RectangleLineFromTwoPoint(&a.x, &a.y, &b.x, &b.y); }

void Marker(Pt p) {
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&p.x, &p.y, &px, &py);
  const PointInputShared& pi = PointInput();
  // After rubber_no StartPixel is the pixel of the moving point, so a marker that would fall
  // exactly under it is left out.
  if (px == pi.StartPixel[0] && py == pi.StartPixel[1]) return;
  DrawScreenPointMarker(drawrender::g_Out.CurrentDC, px, py, 0);
}

// The work-area arc drawn filled and/or outlined by the command parameter's bits.
void ArcByParameter() {
  const int32_t parameter = CommandParameter();
  // The fill goes first so that it cannot cover the outline. A parameter of 3 draws both, and one
  // with neither bit draws nothing.
  if (parameter & kFillBit) FillArcDrawScreen();
  if (parameter & kOutlineBit) ArcDrawScreen();
}

void UseCurrentFill() {
  BaseState& s = State();
  s.ElementBrushAttrib = s.BrushAttribSetting;
}

using FigureProc = void (*)();

// Inverting regime: the figure for the old point, then for the new one.
void Inverting(int32_t flags, FigureProc figure, FigureProc construction = nullptr) {
  // Bit 4 asks for the erase and bit 2 for the draw; a mouse move with both (6) does one after the
  // other. Erasing works by drawing the same figure a second time, so a figure must depend only on
  // values that have not changed since it was drawn.
  if (!(flags & 6)) return;
  ScreenON();
  if (flags & 4) {
    figure();
    if (construction) construction();
  }
  if (flags & 2) {
    // Must stand between the two passes: the erase still needs the old point, which this call
    // overwrites with the new one.
    rubber_no(2);
    figure();
    if (construction) construction();
  }
  ScreenOFF();
}

void RestoreFromVirtualDisplay(int32_t flags) {
  PasteRubberReDraw(flags);
}

// The figures marked V: in the main window the erase restores the picture from the
// virtual display, and the figure is drawn in the highlight colour; its construction
// lines stay inverting.
void VirtualRegime(int32_t flags, FigureProc figure, FigureProc construction = nullptr,
                   bool byVirtualSwitch = false) {
  // WorkAreaIsMain decides for most figures; rubber_text asks for the virtual display switch
  // instead.
  const bool main = byVirtualSwitch ? Host()->VirtualDisplayOn != 0 : WorkAreaIsMain();
  if (!main) {
    Inverting(flags, figure, construction);
    return;
  }
  // Restoring the picture removes the construction lines as well, so in this branch they are drawn
  // once and never inverted a second time.
  if (flags & 4) RestoreFromVirtualDisplay(flags);
  if (!(flags & 2)) return;
  rubber_no(2);
  set_draw_maszk(1);
  ScreenON();
  SetNewHighLightColor();
  figure();
  SetDrawLight();
  ScreenOFF();
  // Back to the inverting mode before the construction lines, and left so for whatever is drawn
  // next.
  set_draw_maszk(2);
  if (construction) {
    ScreenON();
    construction();
    ScreenOFF();
  }
}

void DeltaText(Pt a, Pt b) {
  SetPointDeltaRubberToolText(a.x, a.y, b.x, b.y);
}
void RadiusText(int32_t mode) {
  SetPointRubberRadiusToolText(mode);
}
void EllipseText() {
  SetEllipseRubberToolText();
}

// The direction of a point seen from the ellipse centre, as the ellipse commands
// store it: radians from 0, less the user system's angle.
bool EllipseAngleOf(Pt p, double* out) { return EllipseAngleAt(p.x, p.y, out); }

// The midpoint of the two corners is the centre of the ellipse spanned by them: (0,0) and (10,4)
// give (5,2).
Pt EllipseCentreLineStart(Pt a, Pt b) { return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

const LineAttrib kThin{0, 0, 0};

// The half length of the reference line: the window's diagonal, so that the line
// crosses the whole visible window wherever the reference point lies in it.
double ReferenceHalfLength() {
  const BaseState& s = State();
  const double w = s.ViewRect[2] - s.ViewRect[0], h = s.ViewRect[3] - s.ViewRect[1];
  const RubberReferenceLine& r = g_ReferenceLine;
  // The per-axis distances from the window centre add up to at least the straight distance, so the
  // sum with the diagonal reaches past every corner. In a 30 by 40 window with the point 100 to
  // the right of the centre, the half length is 50 + 100 = 150, while the farthest corner is about
  // 117 away.
  const double reach = std::fabs(r.point[0] - (s.ViewRect[0] + s.ViewRect[2]) / 2) +
                       std::fabs(r.point[1] - (s.ViewRect[1] + s.ViewRect[3]) / 2);
  return std::sqrt(w * w + h * h) + reach;
}

void ReferenceLineFigure() {
  const RubberReferenceLine& r = g_ReferenceLine;
  const double l = ReferenceHalfLength();
  DrawLineOf(Pt{r.point[0] - l * r.direction[0], r.point[1] - l * r.direction[1]},
             Pt{r.point[0] + l * r.direction[0], r.point[1] + l * r.direction[1]}, kThin);
}

// The zoom windows are computed without the user system's turn.
template <typename Build>
void UnturnedWindowRectangle(Build build) {
  BaseState& s = State();
  // The switch lives in the shared state, so its former value is kept and put back, not simply set
  // to on. The build step has to return normally, or the user system would stay off.
  const int32_t on = s.OrthoOn;
  s.OrthoOn = 0;
  build();
  s.OrthoOn = on;
}

}  // namespace

// Gives figures defined elsewhere the same regime, without construction lines and with the choice
// made by WorkAreaIsMain.
void RubberVirtualRegime(int32_t flags, void (*figure)()) { VirtualRegime(flags, figure); }

// Returns the live record. Changing it while the line is on the screen makes the next erase miss
// the line that was drawn, so erase first.
RubberReferenceLine& ReferenceLine() { return g_ReferenceLine; }
uint8_t& MeasuringLetter() { return g_MeasuringLetter; }

bool EllipseAngleAt(double x, double y, double* out) {
  // Reads the centre from the work area, so the ellipse must have been built there before the
  // call.
  const EllipseBlock e = State().Ellipse;
  const double dx = x - e.centerX, dy = y - e.centerY;
  // At the centre there is no direction: the result is false and the output keeps its old value,
  // which callers use to leave the stored angle alone.
  if (std::fabs(dx) < kAngleEpsilon && std::fabs(dy) < kAngleEpsilon) return false;
  double a = std::atan2(dy, dx);
  // atan2 gives negative angles for the lower half, and a full turn brings them above 0: straight
  // down becomes 4.712 instead of -1.571.
  if (a < 0) a += kTwoPi;
  const OrthoFrame o = OrthoOf(State());
  // The user angle is in degrees and is turned into radians here. With a user angle of 30, a point
  // straight above the centre gives 90 - 30 = 60 degrees, that is 1.047.
  if (o.on && o.angle != 0) a -= o.angle * kTwoPi / 360.0;
  *out = a;
  return true;
}

}  // namespace drawcmd

using namespace drawcmd;

// Makes the new point the old one, in drawing units and in pixels. Marker and the tool window's
// anchor both read StartPixel, so they follow the cursor only after this call. The flags have no
// effect.
TARVO_EXPORT void rubber_no(int32_t flags) {
  (void)flags;
  PointInputShared& pi = PointInput();
  pi.RubOldPoint[0] = pi.RubPoint[0];
  pi.RubOldPoint[1] = pi.RubPoint[1];
  pi.StartPixel[0] = pi.RubPixel[0];
  pi.StartPixel[1] = pi.RubPixel[1];
}

TARVO_EXPORT void rubber_single_line(int32_t flags) {
  Inverting(flags, [] { DrawLineOf(Start(), Moving(), CurrentLineAttrib()); });
  // Comes after the figure, because only then do Moving() and the text's anchor pixel belong to
  // the new point.
  if (flags & 2) DeltaText(Start(), Moving());
}

TARVO_EXPORT void RubberSingleLineThick(int32_t flags) {
  Inverting(flags, [] { DrawLineOf(Start(), Moving(), kThin); });
  // Unlike rubber_single_line, the distance is shown only while one of the measuring bits is set.
  if ((flags & 2) && (static_cast<uint32_t>(Host()->InteractionBits) & kMeasureBits)) DeltaText(Start(), Moving());
}

TARVO_EXPORT void rubber_rect(int32_t flags) {
  Inverting(flags, [] {
    // A fixed plain line, while rubber_rectangle below takes the attributes that ResetWorkLine
    // puts into the work area.
    State().ElementLineAttrib = kThin;
    Rectangle(Start(), Moving());
    LineDrawScreen();
  });
}

TARVO_EXPORT void rubber_rectangle(int32_t flags) {
  Inverting(flags, [] {
    ResetWorkLine();
    Rectangle(Start(), Moving());
    LineDrawScreen();
  });
}

TARVO_EXPORT void rubber_zoom_window(int32_t flags) {
  Inverting(flags, [] {
    UnturnedWindowRectangle([] {
      Pt a = Start(), b = Moving();
      double w[4];
      // The builder turns the two corners into the window that will be shown, as two opposite
      // corners in w. It gets local copies through its pointers.
      ZoomRectFromCorners(&a.x, &a.y, &b.x, &b.y, w);
      State().ElementLineAttrib = kThin;
      Rectangle(Pt{w[0], w[1]}, Pt{w[2], w[3]});
      LineDrawScreen();
    });
  });
}

TARVO_EXPORT void rubber_zoom_window_centre(int32_t flags) {
  Inverting(flags, [] {
    UnturnedWindowRectangle([] {
      Pt a = Start(), b = Moving();
      double w[4];
      // Here the start point is the middle of the window, not a corner.
      ZoomRectFromCentre(&a.x, &a.y, &b.x, &b.y, w);
      State().ElementLineAttrib = kThin;
      Rectangle(Pt{w[0], w[1]}, Pt{w[2], w[3]});
      LineDrawScreen();
    });
  });
}

// The line does not depend on the moving point, yet it takes part in both passes: a call with 6
// inverts it away and then puts it back.
TARVO_EXPORT void rubber_ref_line(int32_t flags) { Inverting(flags, ReferenceLineFigure); }

TARVO_EXPORT void rubber_ref_line_rect(int32_t flags) {
  Inverting(flags, [] {
    ReferenceLineFigure();
    State().ElementLineAttrib = kThin;
    Rectangle(Start(), Moving());
    LineDrawScreen();
  });
}

// The block mirror's window is spanned after the axis: the axis stays in view, and the
// moving corner (then the window) is shown together with its mirror image.
TARVO_EXPORT void MirrorAxisRubberFirst(int32_t flags) {
  Inverting(flags, [] {
    ReferenceLineFigure();
    const Pt m = Moving();
    // MirrorPoint works in place, so the image starts as a copy and the unmirrored point stays
    // available for the connecting line.
    Pt image = m;
    MirrorPoint(&image.x, &image.y);
    DrawLineOf(m, image, kThin);
  });
}

TARVO_EXPORT void MirrorAxisRubberSecond(int32_t flags) {
  Inverting(flags, [] {
    ReferenceLineFigure();
    const Pt a = Start(), b = Moving();
    State().ElementLineAttrib = kThin;
    Rectangle(a, b);
    LineDrawScreen();
    // The first corner is repeated to close the outline. Each corner is mirrored by itself because
    // a slanted axis turns the window, and two opposite corners would no longer describe it.
    double corners[10] = {a.x, a.y, b.x, a.y, b.x, b.y, a.x, b.y, a.x, a.y};
    for (int i = 0; i < 5; ++i) MirrorPoint(&corners[2 * i], &corners[2 * i + 1]);
    SetLine(&kThin, 5, corners);
    LineDrawScreen();
  });
}

TARVO_EXPORT void rubber_corner_line(int32_t flags) {
  Inverting(flags, [] {
    const Pt h2 = History(1), h3 = History(2), m = Moving();
    // If both fixed points are practically the same, the second leg would only run back over the
    // first, so two points are drawn. (10,10) and (10.03,10) differ by less than 0.05 and give a
    // single line.
    const bool third = std::fabs(h3.x - h2.x) > kCornerSame || std::fabs(h3.y - h2.y) > kCornerSame;
    const double points[6] = {h2.x, h2.y, m.x, m.y, h3.x, h3.y};
    // Must precede SetLine, since it resets the work line.
    const LineAttrib attrib = CurrentLineAttrib();
    SetLine(&attrib, third ? 3 : 2, points);
    LineDrawScreen();
  });
  // The distance is measured from an older history point than the two fixed ends of the drawn
  // corner.
  if ((flags & 2) && g_MeasuringLetter) DeltaText(History(3), Moving());
}

TARVO_EXPORT void rubber_circle_diameter(int32_t flags) {
  VirtualRegime(flags, [] {
    Pt a = Start(), m = Moving();
    UseCurrentFill();
    CircleFromDiameter(&a.x, &a.y, &m.x, &m.y);
    ArcByParameter();
    Marker(a);
  });
  // Reads the arc that the figure has just left in the work area, so it must run after it. Mode 0
  // shows the diameter, mode 1 the radius.
  if (flags & 2) RadiusText(0);
}

TARVO_EXPORT void rubber_circle_centre(int32_t flags) {
  VirtualRegime(flags, [] {
    Pt a = Start(), m = Moving();
    UseCurrentFill();
    CircleFromCentre(&a.x, &a.y, &m.x, &m.y);
    ArcByParameter();
    Marker(a);
  });
  if (flags & 2) RadiusText(1);
}

TARVO_EXPORT void rubber_circle_3pt(int32_t flags) {
  VirtualRegime(flags, [] {
    Pt h2 = History(1), h1 = History(0), m = Moving();
    UseCurrentFill();
    // The top bit of the command parameter asks for an arc through the points instead of a full
    // circle.
    const int32_t arc = (static_cast<uint32_t>(CommandParameter()) & 0x80000000u) ? 1 : 0;
    // When the points give no arc, nothing is drawn, markers included. The erase pass fails for
    // the same points too, so the inverting regime stays balanced.
    if (!ArcFromThreePoints(&h2.x, &h2.y, &h1.x, &h1.y, &m.x, &m.y, arc)) return;
    ArcByParameter();
    Marker(h2);
    Marker(h1);
  });
  if (flags & 2) RadiusText(0);
}

TARVO_EXPORT void rubber_arc_start(int32_t flags) {
  VirtualRegime(
      flags,
      [] {
        Pt h2 = History(1), h1 = History(0), m = Moving();
        UseCurrentFill();
        CircleFromCentre(&h2.x, &h2.y, &h1.x, &h1.y);
        BaseState& s = State();
        // Overwrites the start only after the circle has been built, because the builder fills the
        // arc block. The end stays as the builder left it until rubber_arc_end sets it.
        s.Arc.startX = m.x;
        s.Arc.startY = m.y;
        ArcByParameter();
        Marker(h2);
        Marker(h1);
      },
      [] { DrawLineOf(History(1), Moving(), kThin); });
  if (flags & 2) RadiusText(1);
}

TARVO_EXPORT void rubber_arc_end(int32_t flags) {
  VirtualRegime(
      flags,
      [] {
        // In order of input: h3 is the centre, h2 gives the radius, h1 the start of the arc, and
        // the moving point its end. The ends only need to give a direction from the centre.
        Pt h3 = History(2), h2 = History(1), h1 = History(0), m = Moving();
        UseCurrentFill();
        CircleFromCentre(&h3.x, &h3.y, &h2.x, &h2.y);
        BaseState& s = State();
        s.Arc.startX = h1.x;
        s.Arc.startY = h1.y;
        s.Arc.endX = m.x;
        s.Arc.endY = m.y;
        ArcByParameter();
        Marker(h3);
        Marker(h2);
        Marker(h1);
      },
      [] { DrawLineOf(History(2), Moving(), kThin); });
  if (flags & 2) RadiusText(1);
}

TARVO_EXPORT void rubber_ellipse(int32_t flags) {
  VirtualRegime(flags, [] {
    const Pt a = Start(), m = Moving();
    // Leaves the ellipse in the shared state, where both the drawing and EllipseText below find
    // it.
    EllipseFromRectangle(a.x, a.y, m.x, m.y);
    EllipseDrawScreen();
    Marker(a);
  });
  if (flags & 2) EllipseText();
}

TARVO_EXPORT void rubber_ellipse_start(int32_t flags) {
  VirtualRegime(
      flags,
      [] {
        const Pt h2 = History(1), h1 = History(0);
        EllipseFromRectangle(h2.x, h2.y, h1.x, h1.y);
        double start = 0;
        // Needs the centre set by EllipseFromRectangle just above. With the cursor on the centre
        // the ellipse is drawn as built, without a start angle.
        if (EllipseAngleOf(Moving(), &start)) {
          EllipseBlock e = State().Ellipse;
          // This bit marks the angles as valid; the tool window prints the angle lines only when
          // it is set.
          e.flags |= 1;
          e.startAngle = start;
          State().Ellipse = e;
        }
        EllipseDrawScreen();
        Marker(h2);
        Marker(h1);
      },
      [] { DrawLineOf(EllipseCentreLineStart(History(1), History(0)), Moving(), kThin); });
  if (flags & 2) EllipseText();
}

TARVO_EXPORT void rubber_ellipse_end(int32_t flags) {
  VirtualRegime(
      flags,
      [] {
        const Pt h3 = History(2), h2 = History(1), h1 = History(0);
        EllipseFromRectangle(h3.x, h3.y, h2.x, h2.y);
        double start = 0, end = 0;
        // A working copy: both angles are entered in it and the block is written back once. An
        // angle whose point lies on the centre keeps the value the builder gave it.
        EllipseBlock e = State().Ellipse;
        if (EllipseAngleOf(h1, &start)) {
          e.flags |= 1;
          e.startAngle = start;
        }
        if (EllipseAngleOf(Moving(), &end)) {
          e.flags |= 1;
          e.endAngle = end;
        }
        State().Ellipse = e;
        EllipseDrawScreen();
        Marker(h3);
        Marker(h2);
        Marker(h1);
      },
      [] { DrawLineOf(EllipseCentreLineStart(History(2), History(1)), Moving(), kThin); });
  if (flags & 2) EllipseText();
}

TARVO_EXPORT void rubber_polygon(int32_t flags) {
  VirtualRegime(
      flags,
      [] {
        Pt c = Start(), m = Moving();
        RegularPolygonLine(&c.x, &c.y, &m.x, &m.y);
        const int32_t bits = State().ConstructionFlags;
        // Fill before outline, so the edge stays visible on top of the filled area.
        if (bits & kPolygonFillBit) FillLineDrawScreen();
        if (bits & kPolygonLineBit) LineDrawScreen();
      },
      [] {
        Pt c = Start(), m = Moving();
        // The circle through the moving point is a construction line only. It overwrites the arc
        // block and the line attributes of the work area, so it comes after the polygon has been
        // drawn.
        CircleFromCentre(&c.x, &c.y, &m.x, &m.y);
        State().ElementLineAttrib = LineAttrib{1, 0, 0};
        ArcDrawScreen();
      });
  if (!(flags & 2)) return;
  const Pt c = Start(), m = Moving();
  const double r = std::hypot(m.x - c.x, m.y - c.y);
  // No text while the cursor is still on the centre.
  if (r <= 0) return;
  char text[64];
  // One byte more than is copied, so the unit is terminated even when all three bytes are used.
  // With the centre at (0,0) and the cursor at (3,4) the text begins with R=5.00.
  char unit[4] = {};
  std::memcpy(unit, drawbase::Settings().UnitText, 3);
  std::snprintf(text, sizeof text, "R=%.2f%s", r, unit);
  SetPointRubberToolText(text);
}

TARVO_EXPORT void rubber_picture(int32_t flags) {
  Inverting(flags, [] {
    const Pt a = History(1), m = Moving();
    PictureBlock p = State().Picture;
    // Width and height stay positive whichever way the user drags, and the reference point becomes
    // the corner with the smaller coordinates. From (10,10) to (4,16): width 6, refX 4, height 6,
    // refY 10.
    p.width = m.x >= a.x ? m.x - a.x : a.x - m.x;
    p.refX = m.x >= a.x ? a.x : m.x;
    p.height = m.y >= a.y ? m.y - a.y : a.y - m.y;
    p.refY = m.y >= a.y ? a.y : m.y;
    State().Picture = p;
    PictureDrawScreen();
  });
}

TARVO_EXPORT void rubber_symbol(int32_t flags) {
  VirtualRegime(flags, [] {
    const Pt m = Moving();
    double angle = drawbase::UserValues().BlokkRotation;
    const OrthoFrame o = OrthoOf(State());
    // The user system's angle is taken off only while that system is on.
    if (o.on) angle -= o.angle;
    SetTranszform(0, &m.x, &m.y, &angle);
    const SymbolAttrib a = State().ElementSymbolAttrib;
    // The drawing call takes the sizes by pointer, so it gets copies and the stored attributes
    // cannot change.
    double sizeX = a.sizeX, sizeY = a.sizeY;
    SimbolDrawScreen(a.kind, a.number, a.lineType, a.color, a.width, &sizeX, &sizeY);
  });
}

TARVO_EXPORT void rubber_text(int32_t flags) {
  VirtualRegime(
      flags,
      [] {
        const Pt m = Moving();
        BaseState& s = State();
        s.TextPosition[0] = m.x;
        s.TextPosition[1] = m.y;
        TextDrawScreen();
      },
      nullptr, true);
}

// Sets the new point only; the old one follows at the next rubber_no. Null changes nothing, and
// the argument is returned so that calls can be chained.
TARVO_EXPORT double* SetRubPoint(double* point) {
  if (!point) return point;
  PointInputShared& pi = PointInput();
  pi.RubPoint[0] = point[0];
  pi.RubPoint[1] = point[1];
  return point;
}

TARVO_EXPORT double* SetPointInputFirstCurPos(double* point) {
  if (!point) return point;
  BaseState& s = State();
  // Makes the point the latest entry of the history as well, without shifting the older ones.
  s.PointHistory[0] = point[0];
  s.PointHistory[1] = point[1];
  return SetRubPoint(point);
}

namespace drawcmd {
namespace {

// Values of the command parameter that rubber_paste tells apart. With any other value the content
// follows the moving point unturned and without a text.
constexpr int32_t kParameterMove = 3;
constexpr int32_t kParameterMoveCopy = 6;
constexpr int32_t kParameterRotate = 5;
constexpr int32_t kParameterUserAngle = 10;
constexpr int32_t kWalkAll = 252;

double CurrentLevelAngle() {
  const UserTransform t = State().Transform;
  // A level outside 0 to 3 falls back to entry 0, so the table is never read past its end.
  const int32_t level = t.level >= 0 && t.level < 4 ? t.level : 0;
  return t.entries[level].angle;
}

double DirectionAngle(Pt from, Pt to) {
  double out = 0;
  drawgeo::ket_pont_iranyszoge(&to.x, &to.y, &from.x, &from.y, &out);
  return out;
}

// While a paste or block placement runs and the user does not drag the whole content,
// only the frame of the paste buffer follows the mouse.
bool PasteFrameMode() { return Host()->PastePlaceState != 0 && State().FullContentDrag == 0; }

void PasteFrameDraw(const double* frame) {
  set_draw_maszk(2);
  const BaseState& s = State();
  double corners[5][2] = {{frame[0], frame[1]}, {frame[0], frame[3]}, {frame[2], frame[3]}, {frame[2], frame[1]}};
  const OrthoFrame o = OrthoOf(s);
  if (o.on && o.angle != 0) {
    const double zero = 0.0, angle = o.angle;
    // Turns the corners about the origin, which is the reference point, since the frame is given
    // relative to it.
    for (auto& c : corners) UserPointTransz(&c[0], &c[1], &zero, &zero, &angle);
  }
  // The closing point is copied after the turn; copied earlier it would stay at the unturned
  // place.
  corners[4][0] = corners[0][0];
  corners[4][1] = corners[0][1];
  SetLine(&kThin, 5, &corners[0][0]);
  // Moves the frame to the placement set by the caller's SetTranszform, which must therefore come
  // first.
  LineTranszformacio();
  LineDrawScreen();
}

void FrameInMainWindow(const double* frame) {
  const bool main = WorkAreaIsMain();
  // For other work areas rubber_paste has already switched the screen on, so only the main window
  // needs it here. RotationLine follows the same rule.
  if (main) ScreenON();
  PasteFrameDraw(frame);
  if (main) ScreenOFF();
}

void RotationLine(Pt a, Pt b) {
  const bool main = WorkAreaIsMain();
  set_draw_maszk(2);
  if (main) ScreenON();
  DrawLineOf(a, b, kThin);
  if (main) ScreenOFF();
}

void PasteBufferInHighlight(int32_t parameter) {
  ApplDllVezMu* host = Host();
  set_draw_maszk(1);
  ScreenON();
  // Some drawing options are switched off for the highlighted walk only; the saved value must be
  // put back on leaving.
  const int32_t options = host->CaptureListBits;
  host->CaptureListBits &= ~kDrawOptionsOffDuringPaste;
  SetNewHighLightColor();
  PasteRedraw(1, parameter, kWalkAll);
  SetDrawLight();
  host->CaptureListBits = options;
  ScreenOFF();
  set_draw_maszk(2);
}

}  // namespace
}  // namespace drawcmd

TARVO_EXPORT void rubber_paste(int32_t flags) {
  const int32_t parameter = CommandParameter();
  // The frame of what is placed, relative to its reference point as the paste buffer
  // holds its elements.
  const BlokkFrame f = BlokkRubberFrame;
  // With x1 = 10, x2 = 30 and refX = 10 the frame runs from 0 to 20, so it can be placed by the
  // same transformation as the content.
  const double frame[4] = {f.x1 - f.refX, f.y1 - f.refY, f.x2 - f.refX, f.y2 - f.refY};
  const bool main = WorkAreaIsMain();
  const bool frameMode = PasteFrameMode();
  if (!main) ScreenON();
  if (flags & 4) {
    Pt position = Moving();
    double angle = 0;
    if (parameter == kParameterRotate) {
      // In the main window with full content, the restore below removes the line along with the
      // rest of the picture, so it is not inverted here.
      if (!main || frameMode) RotationLine(Start(), Moving());
      angle = -DirectionAngle(Start(), Moving());
      position = Start();
    } else if (parameter == kParameterUserAngle) {
      angle = CurrentLevelAngle();
    }
    // The erase has to use the same placement as the last draw, which is why position and angle
    // are worked out again from the old point.
    SetTranszform(0, &position.x, &position.y, &angle);
    if (frameMode) {
      FrameInMainWindow(frame);
    } else if (main) {
      RestoreFromVirtualDisplay(flags);
    } else {
      // PasteRedraw runs between the switch to 0 and the return to 1 here, as in the draw below;
      // leaving it at 0 would affect later work on the drawing.
      DrawingDataAdress(0);
      PasteRedraw(2, parameter, 252);
      DrawingDataAdress(1);
    }
  }
  if (flags & 2) {
    rubber_no(2);
    Pt position = Moving();
    double angle = 0;
    if (parameter == kParameterMove || parameter == kParameterMoveCopy) {
      DeltaText(Start(), Moving());
    } else if (parameter == kParameterRotate) {
      RotationLine(Start(), Moving());
      const double d = DirectionAngle(Start(), Moving());
      // The content is turned by the negated direction, about the start point and not the cursor,
      // while the text shows the direction unnegated.
      angle = -d;
      position = Start();
      char label[64] = {};
      drawbase::BaseStringLoad(kRotationLabel, label, sizeof label);
      char text[128];
      std::snprintf(text, sizeof text, "%s=%.2f\xB0", label, d);
      SetPointRubberToolText(text);
    } else if (parameter == kParameterUserAngle) {
      angle = CurrentLevelAngle();
    }
    SetTranszform(0, &position.x, &position.y, &angle);
    DrawingDataAdress(0);
    if (frameMode) FrameInMainWindow(frame);
    else if (main) PasteBufferInHighlight(parameter);
    else PasteRedraw(2, parameter, 252);
    DrawingDataAdress(1);
  }
  if (!main) ScreenOFF();
}

TARVO_EXPORT void rubber_paste_draw(int32_t flags) {
  if (flags & 4) {
    RefreshScreenGrafiks();
    // With bit 4 alone the refreshed screen is the whole erase. With 6 the cursor is drawn again
    // before the new content.
    if (!(flags & 2)) return;
    DrawPreviousCursor();
  }
  if (!(flags & 6)) return;
  rubber_no(flags);
  PointInputShared& pi = PointInput();
  const double zero = 0.0;
  SetTranszform(0, &pi.RubPoint[0], &pi.RubPoint[1], &zero);
  set_draw_maszk(1);
  ScreenON();
  BaseState& s = State();
  // The content is shown here at factor 1; the user's factors are kept aside and restored once the
  // walk is done.
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = 1.0;
  s.PasteFactors[1] = 1.0;
  DrawingDataAdress(0);
  SetNewHighLightColor();
  PasteRedraw(1, 1, 252);
  SetDrawLight();
  DrawingDataAdress(1);
  ScreenOFF();
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
}
