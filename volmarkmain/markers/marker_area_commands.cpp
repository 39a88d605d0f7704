// The marker area commands: rectangle, polygon, rounded rectangle by three points and
// rounded rectangle with a given corner radius, each drawn with the selected marker kind
// as outline, background fill and pattern fill, restarted after every marker; and the
// radius dialog.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem.h"
#include "designation.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "highlight.h"
#include "host_base_state.h"
#include "line_draw.h"
#include "markers_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "markers.h"
#include "measurement.h"
#include "message_box.h"
#include "paths.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "spin_buttons.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "window_redraw.h"
#include "work_area.h"

namespace volmark {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kMaxPolygonPoints = 256;
constexpr double kRadiusMin = 0.5, kRadiusMax = 420.0;
constexpr int32_t kRadiusCombo = 32001, kPlus = 32002, kMinus = 32003, kMeasure = 32004, kStored = 32019;
constexpr int32_t kAddHistory = 2071, kRemoveHistory = 2072, kHelpButton = 2082;
constexpr int32_t kMeasured = 2;

// The drawing settings a marker command displaces. CommonStart fills it before loading the kind's
// own attributes, and RestoreDrawing puts it back. The running field lies outside that pair: it
// keeps the number of the toolbar button to show pressed when the rounded rectangle command
// restarts itself.
struct SavedDrawing {
  LineAttrib line{};
  BrushAttrib brush{};
  int32_t options = 0;
  uint8_t pointMode = 0;
  int32_t running = 0;  // 31727 or 31728
};
SavedDrawing g_Saved;
// Corner radius shared by both rounded rectangle commands. The radius dialog sets it on OK, the
// three-point command sets it from its second point, and MarkerRoundedRectShape reads it for the
// band as well as for the finished marker.
double g_Radius = 10.0;
// Set while the radius dialog is left for a distance measurement, so that the reopened dialog
// starts from the measured distance and not from the stored radius.
bool g_MeasuredFlag = false;
// First corner, kept here because the rubber band procedures receive nothing but flags.
double g_FirstPoint[2] = {};

BaseState& Base() { return *HostBaseState(ShellHost()); }
HINSTANCE HostResources() { return ShellHost() ? ShellHost()->BaseResourceInstance : nullptr; }
// The selected kind's live definition, returned by reference so that MarkerTakeOverAttributes can
// write into it. An index outside 0 to MARKER_KINDS - 1 falls back to kind 0.
MarkerDefinition& Kind() {
  MarkerState& live = LiveMarkerState();
  return live.Kinds[live.SelectedKind >= 0 && live.SelectedKind < MARKER_KINDS ? live.SelectedKind : 0];
}
bool OutlineOn() { return (Base().ConstructionFlags & 2) != 0; }

// Must run before a command writes its own attributes into the base state; a save made after that
// would record the marker's attributes as the user's drawing settings.
void SaveDrawing() {
  BaseState& b = Base();
  g_Saved.line = b.LineAttribSetting;
  g_Saved.brush = b.BrushAttribSetting;
  g_Saved.options = b.ConstructionFlags;
  g_Saved.pointMode = b.PointMod;
}
void RestoreDrawing() {
  BaseState& b = Base();
  b.LineAttribSetting = g_Saved.line;
  b.BrushAttribSetting = g_Saved.brush;
  b.ConstructionFlags = g_Saved.options;
  b.PointMod = g_Saved.pointMode;
}

// The unit text of the drawing for the rubber tool window.
const char* UnitText() {
  static char unit[4];
  const DrawingSettings* settings = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr;
  std::snprintf(unit, sizeof unit, "%.3s", settings ? settings->UnitText : "mm");
  for (int i = 2; i >= 0 && (unit[i] == ' ' || unit[i] == 0); --i) unit[i] = 0;
  return unit;
}

// Points of an arc from a0 to a1 degrees inclusive in steps of 10 degrees.
void ArcPointsAdd(std::vector<double>& points, double cx, double cy, double r, double a0, double a1) {
  for (double a = a0;; a += 10.0) {
    if (a > a1) a = a1;
    points.push_back(cx + r * std::cos(a * kPi / 180.0));
    points.push_back(cy + r * std::sin(a * kPi / 180.0));
    if (a >= a1) break;
  }
}

// The user frame's angle, in which the box of the two points is taken.
double FrameAngle() {
  const UserTransform& t = Base().Transform;
  const int32_t level = t.level < 0 ? 0 : (t.level > 3 ? 3 : t.level);
  return t.entries[level].angle;
}
void Rotate(double& x, double& y, double degrees) {
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  const double rx = x * c - y * s, ry = x * s + y * c;
  x = rx;
  y = ry;
}

// The box of the two points in the user frame: its lower-left corner, width and height.
struct Box {
  double x, y, w, h;
};
// Both points are turned back by the frame angle, so the box is parallel to the user frame and may
// be given from any two opposite corners. With angle 0, (30, 10) and (10, 50) give x = 10, y = 10,
// w = 20, h = 40. ToWorkArea turns the finished shape forward again by the same angle.
Box BoxOf(const double* a, const double* b, double angle) {
  double ax = a[0], ay = a[1], bx = b[0], by = b[1];
  if (angle != 0.0) {
    Rotate(ax, ay, -angle);
    Rotate(bx, by, -angle);
  }
  return Box{std::fmin(ax, bx), std::fmin(ay, by), std::fabs(bx - ax), std::fabs(by - ay)};
}

// Expects at least one point, with coordinates relative to the box corner. The shift has to come
// before the rotation, because the box corner is itself given in the turned-back frame. The result
// goes into the work area with the selected kind's line attributes, cut at MAX_WORK_POINTS.
void ToWorkArea(std::vector<double>& points, const Box& box, double angle) {
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    points[i] += box.x;
    points[i + 1] += box.y;
    if (angle != 0.0) Rotate(points[i], points[i + 1], angle);
  }
  // Closed by repeating its first point.
  points.push_back(points[0]);
  points.push_back(points[1]);
  const int32_t count = static_cast<int32_t>(points.size() / 2);
  LineAttrib line = Kind().Line;
  SetLine(&line, count > MAX_WORK_POINTS ? MAX_WORK_POINTS : count, points.data());
}

// Adds the outline of a box whose shorter sides are full half circles and returns their radius,
// half of the shorter side. The straight sides need no points of their own, since they arise
// between the end of one arc and the start of the next. A 20 by 40 box gets radius 10, with arcs
// around (10, 10) and (10, 30).
double StadiumPoints(std::vector<double>& p, const Box& box) {
  const double rx = box.w / 2, ry = box.h / 2;
  // A square box becomes one full circle; both arc centres would coincide here.
  if (rx == ry) {
    ArcPointsAdd(p, rx, rx, rx, 0, 360);
    return rx;
  }
  if (box.h > box.w) {
    ArcPointsAdd(p, rx, rx, rx, 180, 360);
    ArcPointsAdd(p, rx, box.h - rx, rx, 0, 180);
    return rx;
  }
  ArcPointsAdd(p, ry, ry, ry, 90, 270);
  ArcPointsAdd(p, box.w - ry, ry, ry, -90, 90);
  return ry;
}

}  // namespace

double& MarkerRadius() { return g_Radius; }

// Leaves the closed shape in the work area and returns the radius it came out with, which the
// three-point command keeps as the corner radius for the rectangles that follow.
double MarkerStadiumShape(const double* first, const double* second, int32_t) {
  const double angle = FrameAngle();
  const Box box = BoxOf(first, second, angle);
  std::vector<double> p;
  const double radius = StadiumPoints(p, box);
  ToWorkArea(p, box, angle);
  return radius;
}

// Builds the shape from g_Radius in the work area. A radius of zero or less gives a plain
// rectangle, and one larger than half a side gives the stadium. In a 100 by 60 box, radius 10 puts
// the first corner arc around (90, 10), running from (90, 0) to (100, 10); radius 40 exceeds the
// half height of 30, so the ends become half circles of radius 30.
void MarkerRoundedRectShape(const double* first, const double* second, int32_t) {
  const double angle = FrameAngle();
  const Box box = BoxOf(first, second, angle);
  const double r = g_Radius, rx = box.w / 2, ry = box.h / 2;
  if (r <= 0) {
    RectangleLineFromTwoPoint(&first[0], &first[1], &second[0], &second[1]);
    return;
  }
  std::vector<double> p;
  if (r > rx || r > ry) {
    StadiumPoints(p, box);
  } else {
    // The four quarters run counterclockwise from the lower right corner. Their order matters,
    // because consecutive arcs are joined by straight lines that form the sides.
    ArcPointsAdd(p, box.w - r, r, r, -90, 0);
    ArcPointsAdd(p, box.w - r, box.h - r, r, 0, 90);
    ArcPointsAdd(p, r, box.h - r, r, 90, 180);
    ArcPointsAdd(p, r, r, r, 180, 270);
  }
  ToWorkArea(p, box, angle);
}

// Carries what the user changed in the drawing settings during the command over to the selected
// kind: the outline switch into bit 0 of its flags, then the line and the brush. The line is taken
// over only while the outline is on. Restoring comes last, since it overwrites the very settings
// read here; it also lets the following restart save the user's own settings again.
void MarkerTakeOverAttributes() {
  BaseState& b = Base();
  MarkerDefinition& kind = Kind();
  if (OutlineOn()) {
    kind.Flags |= 1;
    if (std::memcmp(&b.LineAttribSetting, &kind.Line, sizeof kind.Line) != 0) kind.Line = b.LineAttribSetting;
  } else {
    kind.Flags &= ~1;
  }
  if (std::memcmp(&b.BrushAttribSetting, &kind.Brush, sizeof kind.Brush) != 0) kind.Brush = b.BrushAttribSetting;
  RestoreDrawing();
}

void MarkerCommandEnd() {
  RestoreDrawing();
  ProcessClear();
  MessageLine(114, HostResources());
}

// Brings the page's marker data up to date after a marker was written. The change bits are
// combined for the module callback: 2 when Order_Markered_Elems reports a change, 1 when the
// context list does, so both together give 3. With no change, or without a callback, nothing is
// called.
void MarkerPageRefresh() {
  int32_t changes = Order_Markered_Elems() ? 2 : 0;
  if (RefreshContextListOnePage()) changes |= 1;
  if (changes && MarkerModuleCallback()) MarkerModuleCallback()(changes);
  all_command_arrow_clear();
  SetWriteGrafikType(0);
  MarkersChanged();
  const int32_t page = MarkerCurrentPage();
  // Pages count from 1 and the words from 0; a page without a word leaves the toolbar as it is.
  if (page > 0 && page <= ELL_PAGE_MARKER_WORDS) MarkeredDisabledVOLMARKToolBar(1, EllRecord().PageMarkerWords[page - 1]);
}

// Gives the type number stored with each part of a marker, from which the deletion commands find
// the kind again. Kinds 0 and 1 have fixed numbers. From kind 2 on each kind owns a block of five:
// kind 2 starts at 5 * 2 + 10111 = 10121 and kind 3 at 10126, with the role added. KindOfType in
// the marker commands inverts this, so both must change together.
int32_t MarkerAreaType(int32_t role) {
  const int32_t k = LiveMarkerState().SelectedKind;
  // role: 0 outline, 1 background fill, 2 pattern fill, 3 text
  static const int32_t kFixed[2][4] = {{10107, 10105, 10106, 10108}, {10117, 10115, 10116, 10118}};
  if (k == 0 || k == 1) return kFixed[k][role];
  return 5 * k + 10111 + role;
}

// Writes the closed shape in the work area as up to three records on the same points: the outline
// if the kind has one, the background fill, and the pattern fill. Type and layer are set anew
// ahead of each write. Deletion relies on the parts sharing their points, as it looks for the
// remaining ones at a single pick point.
void MarkerWriteArea() {
  const MarkerDefinition& kind = Kind();
  const int32_t layer = ActiveLayerGet();
  set_draw_maszk(1);
  CommandTypeChange();
  if (kind.Flags & 1) {
    LineAttrib line{};
    int32_t count = 0;
    // The points are read out and put back unchanged; the round trip replaces the line attributes
    // by those of the kind.
    std::vector<double> points(2 * MAX_WORK_POINTS);
    GetLine(&line, &count, points.data());
    SetLine(&kind.Line, count, points.data());
    SetWriteGrafikType(MarkerAreaType(0));
    SetWriteLayer(layer);
    record_write(REC_POLYLINE);
    LineDraw(3);
  }
  // The background goes in before the pattern, so that the pattern is drawn on top of it.
  const BrushAttrib background{3, 0, 0, 0};
  SetBrush(&background);
  SetWriteGrafikType(MarkerAreaType(1));
  SetWriteLayer(layer);
  record_write(REC_FILLED_POLYLINE);
  FillLineDraw(3);
  SetBrush(&kind.Brush);
  SetWriteGrafikType(MarkerAreaType(2));
  SetWriteLayer(layer);
  record_write(REC_FILLED_POLYLINE);
  FillLineDraw(3);
}

namespace {

// Draws the work-area shape as a preview in the highlight colour.
void PreviewShape() {
  SetNewHighLightColor();
  if (OutlineOn()) LineDraw(1);
  BrushAttrib brush = Base().BrushAttribSetting;
  SetBrush(&brush);
  FillLineDraw(1);
}

// Bit 4 asks for the old band to be removed. The cursor is drawn again only when bit 2 announces a
// new band as well.
void EraseRubber(int32_t flags) {
  if (flags & 4) {
    RefreshScreenGrafiks();
    if (flags & 2) DrawPreviousCursor();
  }
}

void CommonSetup(int32_t commandId) {
  ProcessClear();
  PressedToolBar(commandId);
}

// Last part of each area command's start, called after the steps have been queued. It saves the
// user's settings, loads the kind's outline switch, line and brush in their place, and hands
// control to the sequencer. CommandProcessing has to stay last, because the steps depend on
// everything set before it.
void CommonStart(int32_t param, bool polygon) {
  SaveDrawing();
  BaseState& b = Base();
  const bool outline = (Kind().Flags & 1) != 0;
  b.ConstructionFlags = 4 | (outline ? 2 : 0);
  ProcessParam(outline ? 3 : 2);
  (void)param;
  ApplDllVezMu* host = ShellHost();
  host->CommandMenuBits |= 1 | 4 | 0x800;
  if (polygon) host->CommandMenuBits |= static_cast<int32_t>(0x80000000u);
  b.LineAttribSetting = Kind().Line;
  b.BrushAttribSetting = Kind().Brush;
  CommandProcessing();
}

// The point history holds the latest point first, the one before it next.
void HistoryPoint(double* point, int index) {
  double history[8] = {};
  GetPoint(history);
  point[0] = history[2 * index];
  point[1] = history[2 * index + 1];
}
void Current(double* point) { HistoryPoint(point, 0); }
void Previous(double* point) { HistoryPoint(point, 1); }

// A point step goes on only with an accepted point; anything else ends the command.
bool PointAccepted() {
  if (Base().PointStatus == 1) return true;
  MarkerCommandEnd();
  return false;
}

// The common head of the rubber bands: a wrong call is reported, the old band is erased,
// and the rubber point is given when a new band is to be drawn.
bool RubberPoint(int32_t flags, const char* errorCode, double* rub) {
  if (!(flags & 6)) {
    GumiModHiba(errorCode);
    return false;
  }
  EraseRubber(flags);
  if (!(flags & 2)) return false;
  GetRubPoint(rub);
  return true;
}

// The work-area shape is written as the selected kind's marker and the command restarts.
int32_t AreaWriteAndRestart(void (*restart)()) {
  MarkerWriteArea();
  MarkerPageRefresh();
  WindowRedraw();
  restart();
  return 0;
}

// The steps of a command of two points: the first point, then the second with its band.
void TwoPointSteps(RubberBandProc rubber, CommandStepProc finish) {
  ProcessItem(Point, nullptr, 6, HostResources(), 0);
  ProcessItem(MarkerFirstPointStep, nullptr, 0, nullptr, 0);
  ProcessItem(Point, rubber, 7, HostResources(), 0);
  ProcessItem(finish, nullptr, 0, nullptr, 0);
}

// The differences are shown without sign along the drawing's axes, even when the user frame is
// turned. The radius line is added only for a radius above zero.
void RadiusTexts(const double* a, const double* b) {
  char text[160];
  const char* unit = UnitText();
  int n = std::snprintf(text, sizeof text, "dX=%.2f%s\ndY=%.2f%s", std::fabs(b[0] - a[0]), unit,
                        std::fabs(b[1] - a[1]), unit);
  if (g_Radius > 0) std::snprintf(text + n, sizeof text - n, "\nR=%.2f%s", g_Radius, unit);
  SetPointRubberToolText(text);
}

}  // namespace

int32_t MarkerFirstPointStep() {
  if (!PointAccepted()) return 0;
  Current(g_FirstPoint);
  return CommandProcessing();
}

// Both corners are fetched before the attributes are taken over, and the shape is built after
// that, so the marker is written with what the user set during the command.
int32_t MarkerRectangleFinish() {
  if (!PointAccepted()) return 0;
  double a[2], b[2];
  Previous(a);
  Current(b);
  set_draw_maszk(1);
  MarkerTakeOverAttributes();
  RectangleLineFromTwoPoint(&a[0], &a[1], &b[0], &b[1]);
  return AreaWriteAndRestart(MarkerRectangleStart);
}

void MarkerRectangleStart() {
  CommonSetup(31725);
  TwoPointSteps(rubber_rectangle, MarkerRectangleFinish);
  CommonStart(0, false);
}

// ---- Polygon ----

namespace {

// Draws the collected points again under the given mask; stepping back calls it with 0 for the old
// course and with 1 for the shortened one. With no points it does nothing.
void DrawInputPolyline(int32_t mode) {
  if (Base().InputPointCount < 1) return;
  set_draw_maszk(mode);
  LineFromPufferToLine();
  LineAttrib line = Kind().Line;
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  LineAttrib ignored{};
  GetLine(&ignored, &count, points.data());
  SetLine(&line, count, points.data());
  LineDraw(3);
}

// A point beyond the limit is dropped silently. MarkerPolygonStep closes the polygon at 255
// points, one below kMaxPolygonPoints.
void PolygonAppend(const double* point) {
  BaseState& b = Base();
  if (b.InputPointCount >= kMaxPolygonPoints || b.InputPointCount >= MAX_WORK_POINTS) return;
  b.InputPointList[b.InputPointCount][0] = point[0];
  b.InputPointList[b.InputPointCount][1] = point[1];
  ++b.InputPointCount;
}

}  // namespace

// Writes the collected polygon and empties the point list; fewer than two points write nothing,
// but the list is still cleared and the page refreshed. The points (0, 0), (10, 0), (10, 10) get
// (0, 0) as a fourth. If the last point already equals the first, none is added.
void MarkerPolygonFinish() {
  BaseState& b = Base();
  if (b.InputPointCount > 1) {
    LineFromPufferToLine();
    // The area is closed by repeating its first point.
    LineAttrib line = Kind().Line;
    int32_t count = 0;
    std::vector<double> points(2 * (MAX_WORK_POINTS + 1));
    LineAttrib ignored{};
    GetLine(&ignored, &count, points.data());
    if (count < MAX_WORK_POINTS && (points[0] != points[2 * count - 2] || points[1] != points[2 * count - 1])) {
      points[2 * count] = points[0];
      points[2 * count + 1] = points[1];
      ++count;
    }
    SetLine(&line, count, points.data());
    MarkerWriteArea();
  }
  ClearInputPointList();
  b.InputPointCount = 0;
  MarkerPageRefresh();
}

// Shows the polygon as it would be if the cursor were the next point: the fill runs through the
// collected points, the cursor and back to the first. The collected outline must be drawn before
// the fill, because SetLine then replaces the work area. Before the first point there is nothing
// to draw.
void MarkerPolygonRubber(int32_t flags) {
  double rub[2];
  if (!RubberPoint(flags, "Marker.001", rub)) return;
  BaseState& b = Base();
  if (b.InputPointCount < 1) return;
  SetNewHighLightColor();
  LineFromPufferToLine();
  if (OutlineOn()) LineDraw(1);
  if (b.InputPointCount >= 2 && b.InputPointCount <= 255) {
    int32_t count = 0;
    std::vector<double> points(2 * (MAX_WORK_POINTS + 2));
    LineAttrib line{};
    GetLine(&line, &count, points.data());
    // Two points are added, so the buffer is allocated with room for two beyond MAX_WORK_POINTS.
    points[2 * count] = rub[0];
    points[2 * count + 1] = rub[1];
    points[2 * count + 2] = points[0];
    points[2 * count + 3] = points[1];
    SetLine(&line, count + 2, points.data());
    BrushAttrib brush = b.BrushAttribSetting;
    SetBrush(&brush);
    FillLineDraw(1);
  }
  // A copy of the packed base state's last point.
  const double last[2] = {b.InputPointList[b.InputPointCount - 1][0], b.InputPointList[b.InputPointCount - 1][1]};
  set_draw_maszk(2);
  const double segment[4] = {last[0], last[1], rub[0], rub[1]};
  SetLine(&b.LineAttribSetting, 2, segment);
  LineDraw(1);
  SetPointDeltaRubberToolText(last[0], last[1], rub[0], rub[1]);
}

// Handles one answer of the point input and queues the next step itself. Status 1 adds a point;
// 102, 103 and 104 add one and finish; 101 takes the last point back; 2 and 105 finish without a
// new point; anything else discards the polygon. After 103 and 2 the command ends, while 104, 105
// and 106 begin a new polygon.
int32_t MarkerPolygonStep() {
  BaseState& b = Base();
  const int32_t status = b.PointStatus;
  double point[2];
  Current(point);
  ApplDllVezMu* host = ShellHost();
  const auto restartNew = [&]() {
    host->InteractionBits |= 2;
    MarkerPolygonStart();
  };
  switch (status) {
    case 1:
    case 102:
    case 103:
    case 104: {
      MarkerTakeOverAttributes();
      PolygonAppend(point);
      bool finish = status != 1 || b.InputPointCount >= 255;
      if (!finish && b.InputPointCount > 1) {
        const double prev[2] = {b.InputPointList[b.InputPointCount - 2][0], b.InputPointList[b.InputPointCount - 2][1]};
        // Giving the same point twice closes the polygon, and the repeated point is removed again.
        // A, B, B leaves two points and finishes; A, A leaves one, so input simply goes on.
        if (prev[0] == point[0] && prev[1] == point[1]) {
          --b.InputPointCount;
          finish = b.InputPointCount > 1;
        } else {
          set_draw_maszk(1);
          LineFromPufferToLine();
          if (OutlineOn()) LineDraw(1);
          FillLineDraw(1);
        }
      }
      if (finish) {
        if (status == 103 || status == 104) MarkerCommandEnd();
        MarkerPolygonFinish();
        if (status == 103) return 0;
        if (status == 104) {
          restartNew();
          return 0;
        }
        WindowRedraw();
      }
      MarkerPolygonStart();
      return 0;
    }
    case 101:
      DrawInputPolyline(0);
      // The list keeps its other points through the restart below, where MarkerPolygonStart sees
      // them and continues the same polygon.
      if (b.InputPointCount > 0) --b.InputPointCount;
      DrawInputPolyline(1);
      if (b.InputPointCount > 0) {
        // The removed point must not remain the latest one in the history, so the point that is
        // now last takes its place.
        b.PointHistory[0] = b.InputPointList[b.InputPointCount - 1][0];
        b.PointHistory[1] = b.InputPointList[b.InputPointCount - 1][1];
      }
      MarkerTakeOverAttributes();
      MarkerCommandEnd();
      MarkerPolygonStart();
      return 0;
    case 2:
    case 105:
      // Has to precede MarkerCommandEnd, which restores the saved settings and with them loses the
      // changes made during the command.
      MarkerTakeOverAttributes();
      MarkerCommandEnd();
      MarkerPolygonFinish();
      WindowRedraw();
      if (status == 105) restartNew();
      return 0;
    default:
      // Cancelling does not carry attribute changes over to the kind. The drawn course is removed
      // while its points are still in the list, and the list is emptied afterwards.
      MarkerCommandEnd();
      PointInputModEcho(b.PointMod);
      DrawInputPolyline(0);
      ClearInputPointList();
      b.InputPointCount = 0;
      WindowRedraw();
      if (status == 106) restartNew();
      return 0;
  }
}

// Serves both the start of a polygon and each further point. Points still in the list mean that a
// polygon is being drawn, which selects another prompt, extra menu and interaction bits, and point
// mode 4 in place of 1.
void MarkerPolygonStart() {
  CommonSetup(31726);
  BaseState& b = Base();
  const bool pending = b.InputPointCount > 0;
  ProcessItem(Point, MarkerPolygonRubber, pending ? 4 : 3, HostResources(), 0);
  ProcessItem(MarkerPolygonStep, nullptr, 0, nullptr, 0);
  SaveDrawing();
  if (pending) {
    ShellHost()->CommandMenuBits |= 0x100;
    ShellHost()->InteractionBits |= 0x10;
    g_Saved.pointMode = b.PointMod;
    b.PointMod = 4;
  } else {
    b.PointMod = 1;
  }
  PointInputModEcho(b.PointMod);
  const uint8_t mode = b.PointMod;
  CommonStart(0, true);
  (void)mode;
}

// ---- Rounded rectangles ----

void MarkerStadiumRubber(int32_t flags) {
  double rub[2];
  if (!RubberPoint(flags, "Marker.002", rub)) return;
  // The radius follows the cursor here, and the second point later fixes it by the same
  // calculation.
  g_Radius = MarkerStadiumShape(g_FirstPoint, rub, 1);
  PreviewShape();
  // The radius indicator: from the stadium's centre line out across its edge.
  const double angle = FrameAngle();
  const Box box = BoxOf(g_FirstPoint, rub, angle);
  // The indicator starts at an arc centre and extends 1.5 radii, so it crosses the edge by half a
  // radius. For a 20 by 40 box the radius is 10 and the line runs from (10, 30) to (25, 30), past
  // the edge at x = 20. It is computed inside the box, then shifted and rotated like the shape,
  // and its outer end carries the label.
  double cx = box.w / 2, cy = box.h / 2, ex, ey;
  if (box.h > box.w) {
    cy = box.h - g_Radius;
    ex = cx + g_Radius * 1.5;
    ey = cy;
  } else {
    cx = box.w - g_Radius;
    ex = cx;
    ey = cy + g_Radius * 1.5;
  }
  cx += box.x, cy += box.y, ex += box.x, ey += box.y;
  if (angle != 0.0) {
    Rotate(cx, cy, angle);
    Rotate(ex, ey, angle);
  }
  const double indicator[4] = {cx, cy, ex, ey};
  SetLine(&Base().LineAttribSetting, 2, indicator);
  LineDraw(1);
  char text[64];
  std::snprintf(text, sizeof text, "R=%.2f%s", g_Radius, UnitText());
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&ex, &ey, &px, &py);
  SetPointRubberToolTextPont(text, px, py);
}

// The band of both rounded rectangles: the radius is fixed, the corner follows the cursor.
void MarkerRoundedRectRubber(int32_t flags) {
  double rub[2];
  if (!RubberPoint(flags, "Marker.003", rub)) return;
  MarkerRoundedRectShape(g_FirstPoint, rub, 1);
  PreviewShape();
  RadiusTexts(g_FirstPoint, rub);
}

namespace {

// Both rounded rectangle commands restart here with two points. After its first marker the
// three-point command therefore keeps the radius it found and asks for no radius point again; its
// button stays pressed through g_Saved.running.
int32_t RoundedFinish(const double* a, const double* b) {
  set_draw_maszk(1);
  MarkerTakeOverAttributes();
  MarkerRoundedRectShape(a, b, 0);
  return AreaWriteAndRestart(MarkerRadiusRectStart);
}

}  // namespace

// Takes the first corner from g_FirstPoint, because the point before the latest in the history is
// the one that gave the radius.
int32_t MarkerThreePointFinish() {
  if (!PointAccepted()) return 0;
  double b[2];
  Current(b);
  g_Saved.running = 31727;
  return RoundedFinish(g_FirstPoint, b);
}

// Queues three points for the first marker: the first corner, the point that gives the radius with
// the stadium as its band, and the opposite corner with the rounded rectangle as its band.
void MarkerThreePointStart() {
  CommonSetup(31727);
  g_Saved.running = 31727;
  ProcessItem(Point, nullptr, 6, HostResources(), 0);
  ProcessItem(MarkerFirstPointStep, nullptr, 0, nullptr, 0);
  ProcessItem(Point, MarkerStadiumRubber, 182, HostResources(), 0);
  ProcessItem(MarkerFirstPointStep2, nullptr, 0, nullptr, 0);
  ProcessItem(Point, MarkerRoundedRectRubber, 7, HostResources(), 0);
  ProcessItem(MarkerThreePointFinish, nullptr, 0, nullptr, 0);
  CommonStart(0, false);
}

// The second point of the three-point command fixes the radius; the first point stays.
int32_t MarkerFirstPointStep2() {
  if (!PointAccepted()) return 0;
  double b[2];
  Current(b);
  // Points (0, 0) and (30, 12) in an unturned frame give a radius of 6, half of the shorter side.
  g_Radius = MarkerStadiumShape(g_FirstPoint, b, 0);
  return CommandProcessing();
}

int32_t MarkerRadiusRectFinish() {
  if (!PointAccepted()) return 0;
  double a[2], b[2];
  Previous(a);
  Current(b);
  return RoundedFinish(a, b);
}

// Start and restart with a known radius. The pressed button is that of the command which led here,
// or 31728 if none was noted.
void MarkerRadiusRectStart() {
  ProcessClear();
  PressedToolBar(g_Saved.running ? g_Saved.running : 31728);
  TwoPointSteps(MarkerRoundedRectRubber, MarkerRadiusRectFinish);
  CommonStart(0, false);
}

// ---- Radius dialog ----

namespace {

ToolTipList g_RadiusTips;
double g_DialogRadius = 10.0;

// Writes the dialog value into the field and disables the spin button that could go no further at
// a limit.
void RadiusShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f [mm]", g_DialogRadius);
  SetDlgItemTextA(dialog, kRadiusCombo, text);
  EnableWindow(GetDlgItem(dialog, kMinus), g_DialogRadius > kRadiusMin);
  EnableWindow(GetDlgItem(dialog, kPlus), g_DialogRadius < kRadiusMax);
}

// Limits the value to 0.5 to 420 and reports whether it had to change, which the callers use to
// beep or to rewrite the field.
bool Clamp(double& value) {
  if (value < kRadiusMin) {
    value = kRadiusMin;
    return true;
  }
  if (value > kRadiusMax) {
    value = kRadiusMax;
    return true;
  }
  return false;
}

// Prefers the selected list entry, since on CBN_SELCHANGE the edit field still holds the old text.
// atof stops at the unit, so "12.50 [mm]" gives 12.5, and text without a number gives 0. The value
// is not limited here, so that typing is not disturbed halfway; leaving the field and OK do that.
// Empty text or a leading blank keeps the old value.
void ComboValue(HWND dialog) {
  char text[32] = {};
  const HWND combo = GetDlgItem(dialog, kRadiusCombo);
  const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (selected != CB_ERR) SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
  else GetWindowTextA(combo, text, sizeof text);
  if (text[0] == 0 || text[0] == ' ') return;
  g_DialogRadius = std::atof(text);
  EnableWindow(GetDlgItem(dialog, kMinus), g_DialogRadius > kRadiusMin);
  EnableWindow(GetDlgItem(dialog, kPlus), g_DialogRadius < kRadiusMax);
}

void Help(HWND dialog, int32_t topic) {
  char file[MAX_PATH] = {};
  SetSystemHelpName("Register", file, sizeof file);
  HtmlHelpA(dialog, file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

}  // namespace

// The marker value in either coordinate means that no position was stored, and the dialog stays
// where its template puts it.
void MarkerDialogPlace(HWND dialog, int32_t which) {
  const MarkerSettings& s = Markers();
  if (s.point[which][0] == kMarkerNoPosition || s.point[which][1] == kMarkerNoPosition) return;
  SetWindowPos(dialog, nullptr, s.point[which][0], s.point[which][1], 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
void MarkerDialogMoved(HWND dialog, int32_t which) {
  RECT r{};
  GetWindowRect(dialog, &r);
  Markers().point[which][0] = r.left;
  Markers().point[which][1] = r.top;
}
void MarkerHelp(HWND dialog, int32_t topic) { Help(dialog, topic); }

// Handles what the marker dialogs have in common: remembering the position and opening help. On
// true the dialog procedure must return the result at once; on false the result is not written. A
// negative index switches the position memory off.
bool MarkerDialogFrameMessage(HWND dialog, UINT message, WPARAM wParam, int32_t which, int32_t topic,
                              INT_PTR* result) {
  if (message == WM_MOVE && which >= 0) {
    MarkerDialogMoved(dialog, which);
    *result = FALSE;
    return true;
  }
  if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == kHelpButton)) {
    Help(dialog, topic);
    *result = TRUE;
    return true;
  }
  return false;
}

INT_PTR CALLBACK MarkerRadiusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR framed = FALSE;
  if (MarkerDialogFrameMessage(dialog, message, wParam, kPointRadius, 105, &framed)) return framed;
  switch (message) {
    case WM_INITDIALOG: {
      MarkerDialogPlace(dialog, kPointRadius);
      SendDlgItemMessageA(dialog, kRadiusCombo, CB_LIMITTEXT, 29, 0);
      ComboTextHistoryLoad(dialog, kRadiusCombo, "Radian", "Marker.ini");
      g_DialogRadius = g_MeasuredFlag ? Base().CurrentDistance : Markers().radius;
      Clamp(g_DialogRadius);
      RadiusShow(dialog);
      g_RadiusTips = ToolTipList{};
      SetToolTipWindow(&g_RadiusTips, dialog, kRemoveHistory, 15002, 1);
      SetToolTipWindow(&g_RadiusTips, dialog, kAddHistory, 15001, 1);
      return TRUE;
    }
    case WM_SETCURSOR:
      CallToolTipWindow(&g_RadiusTips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_RadiusTips, dialog);
      // The held spin button repeats.
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&g_RadiusTips, dialog);
      return FALSE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kPlus) CheckIncrementButton(item, 1, dialog);
      else if (item->CtlID == kMinus) CheckIncrementButton(item, 2, dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPlus:
        case kMinus: {
          const double step = LOWORD(wParam) == kPlus ? 0.5 : -0.5;
          g_DialogRadius += step;
          // From 419.8 a step up gives 420.3, which is cut to 420 with a beep.
          if (Clamp(g_DialogRadius)) MessageBeep(MB_OK);
          RadiusShow(dialog);
          return TRUE;
        }
        case kRadiusCombo:
          if (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELCHANGE) ComboValue(dialog);
          if (HIWORD(wParam) == CBN_KILLFOCUS && Clamp(g_DialogRadius)) {
            MessageBeep(MB_OK);
            RadiusShow(dialog);
          }
          return TRUE;
        case kAddHistory: {
          ComboValue(dialog);
          int32_t changed = 0;
          ComboTextHistoryAdd(dialog, kRadiusCombo, "Radian", "Marker.ini", 29, &changed);
          return TRUE;
        }
        case kRemoveHistory: {
          int32_t changed = 0;
          ComboTextHistoryStore(dialog, kRadiusCombo, "Radian", "Marker.ini", 29, &changed);
          g_DialogRadius = 10.0;
          RadiusShow(dialog);
          return TRUE;
        }
        case kStored: {
          double value = g_DialogRadius;
          if (MeresBufferLekerdezes(dialog, 0, &value, kStored)) {
            g_DialogRadius = value;
            if (Clamp(g_DialogRadius)) MessageBeep(MB_OK);
            RadiusShow(dialog);
          }
          return TRUE;
        }
        case kMeasure:
          // kMeasured has the same value as IDCANCEL, 2. Cancel therefore ends the dialog with 0,
          // so that MarkerRadiusCommand can tell the two apart.
          EndDialog(dialog, kMeasured);
          return TRUE;
        case IDOK:
          // The field is read once more, as OK may arrive by the Enter key before the field has
          // lost the focus.
          ComboValue(dialog);
          Clamp(g_DialogRadius);
          Markers().radius = g_DialogRadius;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      DestroyToolTipWindow(&g_RadiusTips, dialog);
      return FALSE;
  }
  return FALSE;
}

void MarkerMeasuredFlagClear() { g_MeasuredFlag = false; }

// Asks for the radius and then starts the two-point command. If the user chooses to measure, this
// function is passed on as the continuation, so the dialog opens again afterwards with the
// measured distance. On cancel the toolbar button is released and no command starts.
int32_t MarkerRadiusCommand() {
  ProcessClear();
  PressedToolBar(31728);
  g_Saved.running = 31728;
  MarkerSettingsLoad();
  const HWND owner = ShellHost() ? ShellHost()->MainWindowHandle : nullptr;
  const INT_PTR result = DialogBoxParamA(ShellResources(), "Markered_Set_Radius", owner, MarkerRadiusDlgProc, 0);
  if (result == IDOK) {
    g_MeasuredFlag = false;
    g_Radius = Markers().radius;
    MarkerRadiusRectStart();
  } else if (result == kMeasured) {
    g_MeasuredFlag = true;
    DistanceMeasurement(MarkerRadiusCommand, 31728);
  } else {
    g_MeasuredFlag = false;
    EnabledToolBarExact(31728);
  }
  return 0;
}

}  // namespace volmark
