// The conversion of the object in the entity accumulator into drawing records: points
// and shapes as symbols, circles and arcs, lines, traces, solids and 3D faces,
// polylines with their bulges, texts and multi-line texts, and hatches.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "dxf_import.h"
#include "line_draw.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "vector_geometry.h"
#include "work_area.h"

namespace {

// Turns one object read from a DXF file into drawing records, with ConvertDxfEntities choosing the
// branch by the accumulator's kind number. A branch computes in file coordinates, sends its points
// through TransformDxfPoint, fills the work area with a Set call and hands it to Emit. Polylines
// and hatches differ: their vertices gather in g.poly over several calls, already transformed, and
// are written when the object ends or the buffer is full. That buffer, the pending bulge and the
// first vertex live in the shared import state, so a list must be started before its vertices
// arrive and finished before the next one begins.
constexpr double kDegToRad = 0.017453277777777776;
// The rounded value goes with kDegToRad, which is 3.14159 / 180; the half turn 1.570795 in
// AddBulgeArc is half of this same value.
constexpr double kPi = 3.14159;
constexpr double kEqual = 1.1920928955078125e-7;

DxfImportState& G() { return Dxf(); }
// Answers for the object now in the accumulator. A vertex list keeps its own copy in polyPaper,
// because the accumulator changes while its vertices are read.
bool Paper() { return G().acc.hasSpace && G().acc.space == 1; }

// Writes the work-area element as a record and, outside block definitions, draws it.
void Emit(int32_t type) {
  DxfImportState& g = G();
  // The element must already be in the work area. A refused record is not drawn either, so the
  // screen shows nothing that the drawing lacks.
  if (record_write(type) != 1) return;
  if (g.inBlockDefinition || !g.drawOnScreen) return;
  switch (type) {
    case REC_POINT_SYMBOL: SymDraw(3); break;
    case REC_POLYLINE: LineDraw(3); break;
    case REC_ARC: ArcDraw(3); break;
    case REC_TEXT: TextDraw(3); break;
    case REC_FILLED_POLYLINE: FillLineDraw(3); break;
    case REC_FILLED_ARC: FillArcDraw(3); break;
    default: break;
  }
}

void ProjectElevation(int32_t count, double (*p)[2]) {
  const DxfAccumulator& a = G().acc;
  // Only an object with a non-zero elevation and an extrusion whose z part is given as exactly 0
  // is changed; for others the points stay as they are.
  if (!a.hasElevation || a.elevation == 0 || !a.hasExtrusion[2] || a.extrusion[2] != 0) return;
  const double e = a.elevation, ex = a.extrusion[0], ey = a.extrusion[1];
  for (int32_t i = 0; i < count; ++i) {
    // Both old coordinates are kept first, since each new one may need either of them after p[i]
    // has been overwritten.
    const double x = p[i][0], y = p[i][1];
    if (a.hasExtrusion[0] && ex == 1 && ey == 0) {
      p[i][0] = y + e, p[i][1] = x;
    } else if (a.hasExtrusion[1] && ex == 0 && ey == 1) {
      p[i][0] = -x, p[i][1] = y + e;
    } else {
      p[i][0] = (y - x) * ey + ex * e, p[i][1] = (x - y) * ex + ey * e;
    }
  }
}

// Takes a stored point back to file coordinates, the reverse of TransformDxfPoint. It is needed
// because g.poly holds transformed points while new vertices arrive untransformed. With rate 2 and
// offset 5, a stored 25 gives 10 again. A rate of 0 counts as 1 to avoid a division by zero.
void InverseTransform(double* x, double* y, bool paper) {
  const DxfImportState& g = G();
  const double rx = g.opt.userRateX != 0 ? g.opt.userRateX : 1, ry = g.opt.userRateY != 0 ? g.opt.userRateY : 1;
  if (paper) {
    *x = (*x - g.paperOffset[0]) / (g.paperSpaceFactor * rx);
    *y = (*y - g.paperOffset[1]) / (g.paperSpaceFactor * ry);
  } else {
    *x = (*x - g.opt.userX) / rx;
    *y = (*y - g.opt.userY) / ry;
  }
}

void WritePolylineBuffer(int32_t type) {
  DxfImportState& g = G();
  // Projects g.poly in place, so the points in the buffer must not be used as transformed points
  // afterwards; callers reset the count or store the first point anew.
  ProjectElevation(g.polyCount, g.poly);
  SetLine(&g.line, g.polyCount, &g.poly[0][0]);
  Emit(type);
}

// Expects file coordinates and transforms them itself. A point exactly equal to the last stored
// one is dropped, so no segment of zero length arises.
void AddPolylinePoint(double x, double y) {
  DxfImportState& g = G();
  TransformDxfPoint(&x, &y, g.polyPaper);
  if (g.polyCount > 0 && g.poly[g.polyCount - 1][0] == x && g.poly[g.polyCount - 1][1] == y) return;
  g.poly[g.polyCount][0] = x, g.poly[g.polyCount][1] = y;
  // A full buffer is written at once, and its last point becomes the first of the next piece, so
  // that the pieces join. The point is taken from x and y because the buffer has just been
  // projected in place. This also keeps polyCount below the buffer's size on return.
  if (++g.polyCount == kPolylineBufferPoints) {
    WritePolylineBuffer(REC_POLYLINE);
    g.poly[0][0] = x, g.poly[0][1] = y;
    g.polyCount = 1;
  }
}

// Intermediate points of the bulge arc from the last point to (x1, y1).
void AddBulgeArc(double x1, double y1) {
  DxfImportState& g = G();
  if (g.polyCount == 0) return;
  double x0 = g.poly[g.polyCount - 1][0], y0 = g.poly[g.polyCount - 1][1];
  // The arc is computed in file coordinates and each of its points transformed afterwards; with
  // unequal x and y rates the circle's formulas would not hold for transformed points.
  InverseTransform(&x0, &y0, g.polyPaper);
  const double b = g.pendingBulge;
  const double dx = x1 - x0, dy = y1 - y0, c = std::sqrt(dx * dx + dy * dy);
  // Written as a negation so that a NaN length is turned away as well as 0.
  if (!(c > 0)) return;
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2, ux = dx / c, uy = dy / c;
  const double s = b < 0 ? -1 : 1;
  double theta, cx, cy, r;
  // A bulge of 1 or -1 is a half circle: its centre is the chord's middle, and the tangent below,
  // which has no finite value there, is avoided.
  if (std::fabs(std::fabs(b) - 1) < kEqual) {
    theta = kPi, cx = mx, cy = my, r = c / 2;
  } else {
    // The bulge is the tangent of a quarter of the arc's angle. For bulge 2 and a chord of 10,
    // theta is about 253.7 degrees, h is 5 / tan(126.9) = -3.75 and r is sqrt(56.25 + 100) / 2 =
    // 6.25. The negative h puts the centre on the other side of the chord, as an arc beyond a half
    // circle needs. The sign s mirrors the centre for a negative bulge, which runs clockwise.
    theta = 4 * std::atan(std::fabs(b));
    const double h = std::fabs(theta / 2 - 1.570795) < 1e-12 ? 0 : (c / 2) / std::tan(theta / 2);
    cx = mx + s * h * -uy, cy = my + s * h * ux;
    r = std::sqrt(4 * h * h + c * c) / 2;
  }
  const double stepDeg = g.opt.bulgeStepDegrees > 0.01 ? g.opt.bulgeStepDegrees : 5.0;
  // Rounded up so that no step exceeds the set angle: 90 degrees at 4 degrees a step gives 23
  // chords and 22 added points. With a single chord there is nothing to add, since the caller
  // stores the end vertex.
  const int n = int(std::ceil(theta / (stepDeg * kDegToRad)));
  if (n <= 1 || n > 100000) return;
  const double delta = s * theta / n, a0 = std::atan2(y0 - cy, x0 - cx);
  // Every division point but the vertex itself: the chords stay equal.
  for (int k = 1; k <= n - 1; ++k) AddPolylinePoint(cx + r * std::cos(a0 + k * delta), cy + r * std::sin(a0 + k * delta));
}

// The x and y slots are chosen separately, and a coordinate that the object did not give counts as
// 0.
void Point(int32_t x, int32_t y, double* out) {
  const DxfAccumulator& a = G().acc;
  out[0] = a.hasX[x] ? a.x[x] : 0;
  out[1] = a.hasY[y] ? a.y[y] : 0;
}

void SymbolEntity(const char* key, double sizeX, double sizeY, double px, double py, double angle) {
  DxfImportState& g = G();
  char path[MAX_PATH], value[64];
  DxfImportIniPath(path, sizeof path);
  // The settings hold "group,number" counted from 1, while the attributes count from 0: "2,5"
  // becomes group 1, number 4. A missing entry, a missing comma or a value out of range falls back
  // to 0.
  GetPrivateProfileStringA("PontSzimbolumok", key, "1,1", value, sizeof value, path);
  int group = std::atoi(value) - 1, number = 0;
  if (const char* comma = std::strchr(value, ',')) number = std::atoi(comma + 1) - 1;
  if (group < 0 || group > 5) group = 0;
  if (number < 0 || number > 35) number = 0;
  SymbolAttrib s{group, number, g.line.lineType, g.line.color, g.line.width, sizeX, sizeY};
  const double position[2] = {px, py};
  SetSymbol(&s, position, &angle);
  Emit(REC_POINT_SYMBOL);
}

void ArcEntity(bool circle) {
  DxfImportState& g = G();
  const DxfAccumulator& a = g.acc;
  double c[2];
  Point(0, 0, c);
  const double r = a.hasReal[0] ? std::fabs(a.real[0]) : 0;
  // The layout is two opposite corners of the circle's box, then the start and the end point.
  // Centre (10, 20) with radius 5 gives (5, 15), (15, 25) and twice (15, 20); equal start and end
  // points mean a full circle.
  double p[8] = {c[0] - r, c[1] - r, c[0] + r, c[1] + r, c[0] + r, c[1], c[0] + r, c[1]};
  if (!circle) {
    const double s = (a.hasAngle[0] ? a.angle[0] : 0) * kDegToRad, e = (a.hasAngle[1] ? a.angle[1] : 0) * kDegToRad;
    p[4] = c[0] + r * std::cos(s), p[5] = c[1] + r * std::sin(s);
    p[6] = c[0] + r * std::cos(e), p[7] = c[1] + r * std::sin(e);
  }
  // An extrusion of -1 mirrors x, which reverses the arc's direction, so start and end change
  // places. Centre (10, 0), radius 5, from 0 to 90 degrees becomes an arc from (-10, 5) to (-15,
  // 0). The last swap keeps the smaller x in the first corner.
  if (a.hasExtrusion[2] && a.extrusion[2] == -1) {
    for (int i = 0; i < 8; i += 2) p[i] = -p[i];
    std::swap(p[4], p[6]);
    std::swap(p[5], p[7]);
    std::swap(p[0], p[2]);
  }
  for (int i = 0; i < 8; i += 2) TransformDxfPoint(&p[i], &p[i + 1], Paper());
  SetArc(&g.line, p);
  Emit(REC_ARC);
}

void LineEntity(bool xline) {
  DxfImportState& g = G();
  double p[2][2];
  Point(0, 0, p[0]);
  Point(1, 1, p[1]);
  // The second point of this kind is a direction, not a position. It is added to the first before
  // the transformation, so the offset drops out of the difference taken below.
  if (xline) p[1][0] += p[0][0], p[1][1] += p[0][1];
  TransformDxfPoint(&p[0][0], &p[0][1], Paper());
  TransformDxfPoint(&p[1][0], &p[1][1], Paper());
  if (xline) {
    // The endless line is cut to a finite one, lengthened at both ends by k times the direction.
    // With paperFactor 1000, k is 50, and direction (1, 0) from the origin runs from -50 to 51 at
    // rate 1.
    const double k = 50000 / g.paperFactor, dx = p[1][0] - p[0][0], dy = p[1][1] - p[0][1];
    p[0][0] -= k * dx, p[0][1] -= k * dy, p[1][0] += k * dx, p[1][1] += k * dy;
  }
  ProjectElevation(2, p);
  SetLine(&g.line, 2, &p[0][0]);
  Emit(REC_POLYLINE);
}

bool Same(const double* a, const double* b) { return std::fabs(a[0] - b[0]) <= kEqual && std::fabs(a[1] - b[1]) <= kEqual; }

bool Degenerate(const double* a, const double* b, const double* c) {
  // Coinciding corners are sorted out first, which also guarantees that the longest side l, the
  // divisor below, is not 0.
  if (Same(a, b) || Same(b, c) || Same(a, c)) return true;
  const double cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  const double l = std::max({std::hypot(b[0] - a[0], b[1] - a[1]), std::hypot(c[0] - b[0], c[1] - b[1]),
                             std::hypot(a[0] - c[0], a[1] - c[1])});
  // The doubled area divided by the longest side is the triangle's height over that side; a nearly
  // flat triangle counts as degenerate even when its sides are long.
  return std::fabs(cross) / l < 1.1920928955078125e-6;
}

void Fill(int32_t count, double (*p)[2]) {
  DxfImportState& g = G();
  // The option to leave out fillings ends here for solids and faces; HatchEntity tests it for
  // itself.
  if (g.opt.fillingMissOut) return;
  const BrushAttrib brush{0, g.line.color, 0, 0};
  SetBrush(&brush);
  SetLine(&g.line, count, &p[0][0]);
  Emit(REC_FILLED_POLYLINE);
}

void FaceEntity(int32_t kind) {
  DxfImportState& g = G();
  const DxfAccumulator& a = g.acc;
  double p[5][2];
  int n = 0;
  // Corners lacking a coordinate are skipped and the others move up, so n may be less than 4 and p
  // has no gaps.
  for (int i = 0; i < 4; ++i)
    if (a.hasX[i] && a.hasY[i]) p[n][0] = a.x[i], p[n][1] = a.y[i], ++n;
  if (kind == 5 && a.hasExtrusion[2] && a.extrusion[2] == -1)
    for (int i = 0; i < n; ++i) p[i][0] = -p[i][0];
  for (int i = 0; i < n; ++i) TransformDxfPoint(&p[i][0], &p[i][1], Paper());
  // Solids and traces may list their corners crosswise. For (0,0), (10,0), (0,10), (10,10) the
  // first pair of sides is parallel, but the second pair crosses at (5,5), so the last two corners
  // are exchanged and the outline runs round the square. Kind 18 lists its corners in order
  // already.
  if (n == 4 && kind != 18) {
    double s1[4] = {p[0][0], p[0][1], p[1][0], p[1][1]}, s2[4] = {p[2][0], p[2][1], p[3][0], p[3][1]}, out[2];
    // Only a crossing counts (1): parallel sides, as every rectangle has, give a
    // negative answer and keep their order.
    if (KetSzakaszMetsz_2D(s1, s2, out) == 1) {
      std::swap(p[1], p[2]);
    } else {
      double t1[4] = {p[1][0], p[1][1], p[2][0], p[2][1]}, t2[4] = {p[3][0], p[3][1], p[0][0], p[0][1]};
      if (KetSzakaszMetsz_2D(t1, t2, out) == 1) std::swap(p[2], p[3]);
    }
  }
  if (kind != 18) {
    if (n >= 3) Fill(n, p);
    return;
  }
  // One message says that the face was converted, the other that both face options are off; the
  // position and the file's line number follow in either case.
  DxfLog(g.opt.faceLines || g.opt.faceFills ? 10136 : 10135, "");
  DxfLogf(10137, "%8.3f, %8.3f, - %li", n ? p[0][0] : 0, n ? p[0][1] : 0, g.lineNumber);
  if (g.opt.faceFills && !g.opt.fillingMissOut && n >= 3) {
    if (n == 3) {
      if (Degenerate(p[0], p[1], p[2])) ++g.degenerateFaces;
      else ProjectElevation(3, p), Fill(3, p);
    } else {
      // A face of four corners is filled as two triangles that share the diagonal from corner 1 to
      // corner 3. Each is tested alone, so one flat half is counted and the other is still filled.
      double t[3][2] = {{p[0][0], p[0][1]}, {p[1][0], p[1][1]}, {p[3][0], p[3][1]}};
      if (Degenerate(t[0], t[1], t[2])) ++g.degenerateFaces;
      else Fill(3, t);
      double u[3][2] = {{p[1][0], p[1][1]}, {p[2][0], p[2][1]}, {p[3][0], p[3][1]}};
      if (Degenerate(u[0], u[1], u[2])) ++g.degenerateFaces;
      else Fill(3, u);
    }
  }
  if (!g.opt.faceLines || n < 2) return;
  const int32_t flags = a.hasInteger[0] ? a.integer[0] : 0;
  // With no hidden edge the outline is one closed polyline: index n wraps round to corner 0, and
  // coinciding neighbours are dropped. The array has room for four corners and the closing point.
  if (flags == 0) {
    double o[5][2];
    int m = 0;
    for (int i = 0; i <= n; ++i) {
      const double* q = p[i % n];
      if (m > 0 && Same(o[m - 1], q)) continue;
      o[m][0] = q[0], o[m][1] = q[1], ++m;
    }
    if (m > 1) {
      ProjectElevation(m, o);
      SetLine(&g.line, m, &o[0][0]);
      Emit(REC_POLYLINE);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    // Bit i hides the edge from corner i to the next one. With flags 5, edges 0 and 2 are left out
    // and edges 1 and 3 are written as separate lines.
    if (flags & (1 << i)) continue;
    double e[2][2] = {{p[i][0], p[i][1]}, {p[(i + 1) % n][0], p[(i + 1) % n][1]}};
    if (Same(e[0], e[1])) continue;
    SetLine(&g.line, 2, &e[0][0]);
    Emit(REC_POLYLINE);
  }
}

// Position and sizes are still in file units when BuildTextAttributes fills this in; the caller
// scales them once, just before writing.
struct TextLayout {
  TextAttrib attrib;
  double x, y;
};

void BuildTextAttributes(bool fit, const char* text, int32_t length, TextLayout* out) {
  DxfImportState& g = G();
  DxfAccumulator& a = g.acc;
  SelectDxfLayer();
  const int32_t si = FindTextStyle();
  const DxfImportStyle* style = si >= 0 ? &g.styles[size_t(si)] : nullptr;
  const DxfImportStyle* def = g.defaultStyleIndex >= 0 ? &g.styles[size_t(g.defaultStyleIndex)] : nullptr;
  double angle = a.hasAngle[0] ? a.angle[0] : 0;
  const double Y = style && style->hasDistortionY ? style->distortionY : 1.0;
  const double X = style && style->hasDistortionX ? style->distortionX : 1.0;
  // The first source that has a usable value wins: the object, its style, the default style, then
  // 1. The width factor below follows the same order.
  double h = a.hasReal[0] ? a.real[0] : style && style->hasHeight && style->height > 0 ? style->height
                                        : def && def->hasHeight && def->height > 0      ? def->height
                                                                                         : 1.0;
  double w = a.hasReal[1] && a.real[1] != 0 ? a.real[1] : style && style->hasWidthFactor ? style->widthFactor
                                                          : def && def->hasWidthFactor   ? def->widthFactor
                                                                                         : 1.0;
  // The export writes ry times the height less its descender and rx / ry times the
  // width factor: undone here, so that a text keeps its size through both.
  const DxfImportOptions& o = g.opt;
  // With a height ratio of 1, a descender of 0.2 and no distortion, a file height of 8 gives 8 /
  // 0.8 = 10, and the descender comes to 2.
  const double H = h / (o.textHeightRatio * (1 - o.textDescender)) * Y;
  double W = w * H * o.textHeightRatio / o.textWidthRatio * X;
  const double descender = H * o.textHeightRatio * o.textDescender;
  TextAttrib t{};
  t.color = DxfObjectColour();
  t.italic = a.hasAngle[1] && a.angle[1] != 0;
  t.keepUpsideDown = 1;
  t.fontSlot = style ? style->fontSlot : 0;
  t.height = H;
  t.width = W;
  double px = a.hasX[0] ? a.x[0] : 0, py = a.hasY[0] ? a.y[0] : 0;
  const int32_t h72 = a.hasInteger[2] ? a.integer[2] : 0;
  const int32_t v73 = a.hasInteger[3] ? a.integer[3] : 0;
  // Only a text placed by its first point stands on the base line the export lifted by
  // the descender; one placed by its alignment point is where the drawing has it.
  bool baseLine = false;
  if (h72 == 4) {
    px = a.hasX[1] ? a.x[1] : 0, py = a.hasY[1] ? a.y[1] : 0;
    t.alignment = 4;
  } else if (h72 == 3 || h72 >= 5) {
    const double x1 = a.hasX[1] ? a.x[1] : 0, y1 = a.hasY[1] ? a.y[1] : 0;
    const double L = std::hypot(x1 - px, y1 - py);
    t.alignment = 1;
    t.width = length > 0 ? L / length : L;
    if (h72 == 3) t.height = t.width / (w != 0 ? w : 1);
    if (L > 0) angle = std::atan2(y1 - py, x1 - px) * 180 / kPi;
    px = (px + x1) / 2, py = (py + y1) / 2;
    // Value 5 keeps the height, so the measured length can exceed the distance, and the width is
    // then reduced in proportion: 50 measured for 40 gives a factor of 0.8. A shorter text is not
    // widened. The angle is set first because the measuring call receives the attributes.
    if (h72 == 5 && fit && L > 0) {
      t.angle = angle;
      const double real = TxtBefHosszUserKiszamol(&t, text, length);
      if (real > L) t.width *= L / real;
    }
  } else {
    static const int kVertical[4] = {0, 0, 3, 6};
    // Alignments are numbered by rows of three from the bottom: v73 = 2 with h72 = 1 gives 3 + 1 =
    // 4, the centre. The vertical values 0 and 1 share the bottom row, and a value out of range
    // counts as 0.
    t.alignment = (v73 >= 0 && v73 <= 3 ? kVertical[v73] : 0) + (h72 >= 0 && h72 <= 2 ? h72 : 0);
    if ((h72 != 0 || v73 != 0) && a.hasX[1] && a.hasY[1]) px = a.x[1], py = a.y[1];
    else baseLine = true;
  }
  t.angle = angle;
  if (baseLine && descender != 0) {
    // The shift by the descender is passed through the text's angle, so that it stays at right
    // angles to the base line of a turned text.
    double dx = 0, dy = -descender;
    const double origin[2] = {0, 0};
    UserPointTransz(&dx, &dy, &origin[0], &origin[1], &angle);
    px += dx, py += dy;
  }
  out->attrib = t;
  out->x = px, out->y = py;
}

void TextTail(TextLayout& l, const char* text, int32_t length) {
  DxfImportState& g = G();
  // A text has one scale, so unequal rates are averaged without their signs: 2 and -4 give 3. The
  // layout is changed in place, hence this may run only once for each layout.
  double s = (std::fabs(g.opt.userRateX) + std::fabs(g.opt.userRateY)) * 0.5;
  TransformDxfPoint(&l.x, &l.y, Paper());
  if (Paper()) s *= g.paperSpaceFactor;
  l.attrib.width *= s;
  l.attrib.height *= s;
  const double position[2] = {l.x, l.y};
  SetText(&l.attrib, length, position, text);
  Emit(REC_TEXT);
}

void TextEntity(int32_t kind) {
  DxfImportState& g = G();
  DxfAccumulator& a = g.acc;
  if (kind != 6) {
    // Kinds 11 and 12 can be hidden, either by the lowest flag bit or by their visibility; nothing
    // is written then.
    if ((a.hasInteger[0] && (a.integer[0] & 1)) || (a.hasVisibility && a.visibility == 1)) return;
    // These kinds keep their vertical alignment in another slot than kind 6. It is moved to where
    // BuildTextAttributes reads it.
    a.hasInteger[3] = a.hasInteger[4], a.integer[3] = a.integer[4];
  }
  char text[kDxfValueMax + 1];
  if (kind == 11) {
    // Kind 11 is written with its name in place of its text, and is left out when its flags are
    // given as 0.
    if (a.hasInteger[0] && a.integer[0] == 0) return;
    std::snprintf(text, sizeof text, "%s", a.hasName ? a.name : "");
  } else {
    std::snprintf(text, sizeof text, "%s", a.hasText ? a.text : "");
  }
  int32_t length = int32_t(std::strlen(text));
  // A record takes at most 127 characters here. The local copy is cut, and for kind 6 the log gets
  // the transformed position.
  if (length > 127) {
    length = 127;
    text[127] = 0;
    if (kind == 6) {
      double x = a.hasX[0] ? a.x[0] : 0, y = a.hasY[0] ? a.y[0] : 0;
      TransformDxfPoint(&x, &y, Paper());
      DxfLogf(10145, "%8.3f, %8.3f, - %li", x, y, g.lineNumber);
    }
  }
  TextLayout l;
  BuildTextAttributes(true, text, length, &l);
  TextTail(l, text, length);
}

// The formatting codes of a multi-line text resolved into plain lines.
std::string ResolveMtext(const std::string& in) {
  DxfAccumulator& a = G().acc;
  std::string out;
  auto number = [&](size_t& i) {
    std::string n;
    while (i < in.size() && in[i] != ';' && n.size() < 128) n += in[i++];
    if (i < in.size() && in[i] == ';') ++i;
    return n;
  };
  for (size_t i = 0; i < in.size();) {
    const char c = in[i];
    if (c == '{' || c == '}') {
      ++i;
      continue;
    }
    if (c != '\\' || i + 1 >= in.size()) {
      out += c;
      ++i;
      continue;
    }
    const char k = in[i + 1];
    i += 2;
    switch (k) {
      case 'P': out += '\n'; break;
      case '~': out += ' '; break;
      case '\\': case '{': case '}': out += k; break;
      case 'H': case 'W': {
        const std::string n = number(i);
        double v = std::atof(n.c_str());
        const int slot = k == 'H' ? 0 : 1;
        // A trailing x makes the number a factor of the present value: "0.5x" on a height of 4
        // gives 2.
        if (!n.empty() && (n.back() == 'x' || n.back() == 'X') && a.hasReal[slot]) v *= a.real[slot];
        // Zero, negative, infinite and huge sizes are ignored, and the earlier value stays.
        if (std::isfinite(v) && v > 0 && v < 1e6) a.real[slot] = v, a.hasReal[slot] = true;
        break;
      }
      case 'Q': {
        const double v = std::atof(number(i).c_str());
        if (std::isfinite(v)) a.angle[1] = v, a.hasAngle[1] = true;
        break;
      }
      case 'U': case 'u':
        if (i + 5 <= in.size()) i += 5;
        else i = in.size();
        break;
      default: {
        const size_t semi = in.find(';', i);
        i = semi == std::string::npos ? in.size() : semi + 1;
        break;
      }
    }
  }
  return out;
}

void MtextEntity() {
  DxfImportState& g = G();
  DxfAccumulator& a = g.acc;
  DxfLogf(10144, "%f, %f", a.hasX[0] ? a.x[0] : 0, a.hasY[0] ? a.y[0] : 0);
  // Set before the text is resolved, so that a relative width code has a value to multiply.
  a.real[1] = g.opt.mtextWidth, a.hasReal[1] = true;
  // Maps the attachment point to the pair of h72 and v73: 1, top left, gives 0 and 3; 5, the
  // centre, gives 1 and 2. Entry 0 serves a missing or invalid value.
  static const int kAttach[10][2] = {{0, 0}, {0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 0}, {1, 0}, {2, 0}};
  const int32_t attach = a.hasInteger[1] && a.integer[1] >= 1 && a.integer[1] <= 9 ? a.integer[1] : 0;
  a.integer[2] = kAttach[attach][0], a.integer[3] = kAttach[attach][1];
  a.hasInteger[2] = a.hasInteger[3] = true;
  if (a.hasX[1] && a.hasY[1]) {
    a.angle[0] = std::atan2(g.lastY, g.lastX) * 180 / kPi;
    a.hasAngle[0] = true;
    // The second point was a direction. Left set, it would be taken by BuildTextAttributes for the
    // alignment point and move the text.
    a.hasX[1] = a.hasY[1] = false;
  }
  const std::string text = ResolveMtext(g.mtext);
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    // At least one line is stored, even for an empty text, so lines[0] below exists.
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  TextLayout l;
  BuildTextAttributes(false, lines[0].c_str(), int32_t(std::min<size_t>(lines[0].size(), 127)), &l);
  double s = (std::fabs(g.opt.userRateX) + std::fabs(g.opt.userRateY)) * 0.5;
  if (Paper()) s *= g.paperSpaceFactor;
  const double H = l.attrib.height * s, ang = l.attrib.angle * kDegToRad;
  // The step to the next line is one text height at 90 degrees clockwise from the text's
  // direction: straight down for an angle of 0. H already contains the scale s, since the
  // attributes are scaled only further below.
  const double stepX = std::cos(ang - kPi / 2) * H, stepY = std::sin(ang - kPi / 2) * H;
  TransformDxfPoint(&l.x, &l.y, Paper());
  const double n = double(lines.size());
  // Moves the first line back so that the whole block keeps its attachment. Three lines start two
  // steps higher when aligned at the bottom, one step higher in the middle and not at all at the
  // top.
  const double back = l.attrib.alignment <= 2 ? n - 1 : l.attrib.alignment <= 5 ? (n - 1) / 2 : 0;
  double x = l.x - back * stepX, y = l.y - back * stepY;
  l.attrib.width *= s;
  l.attrib.height *= s;
  for (const std::string& line : lines) {
    const int32_t length = int32_t(std::min<size_t>(line.size(), 127));
    const double position[2] = {x, y};
    SetText(&l.attrib, length, position, line.substr(0, size_t(length)).c_str());
    Emit(REC_TEXT);
    x += stepX, y += stepY;
  }
}

void WritePendingVertexPosition(double x, double y) {
  DxfImportState& g = G();
  if (!g.askVertexPosition) return;
  // The request is answered once, by the first vertex that comes after it.
  g.askVertexPosition = false;
  DxfLogf(0, "    (x:%4.2f   y:%4.2f)\r\n", x, y);
}

void FinishPolyline(bool closingBulge) {
  DxfImportState& g = G();
  if (g.polyCount >= 2) {
    if (g.polyClosed) {
      // A closed polyline returns to firstVertex, kept in file coordinates as both calls expect.
      // The last vertex's bulge shapes that closing segment unless the caller asks for a straight
      // one.
      if (closingBulge && g.pendingBulge != 0) AddBulgeArc(g.firstVertex[0], g.firstVertex[1]);
      AddPolylinePoint(g.firstVertex[0], g.firstVertex[1]);
    }
    // Tested again because the closing points may have filled the buffer, which leaves only the
    // starting point of a new piece.
    if (g.polyCount >= 2) WritePolylineBuffer(REC_POLYLINE);
  }
  g.polyCount = 0;
}

void HatchEntity() {
  DxfImportState& g = G();
  const DxfAccumulator& a = g.acc;
  // The hatch's own layer and colour: its boundary vertices may have been taken while
  // the attributes of the object before it were still set.
  SetDxfEntityAttributes(0);
  BrushAttrib brush{0, g.line.color, 0, 0};
  if (a.hasName) DxfHatchPattern(a.name, a.hasAngle[3], a.angle[3], a.hasReal[1], a.real[1], &brush.kind, &brush.pattern);
  if (g.opt.fillingMissOut) {
    // The collected boundary is discarded here too, so it cannot run into the next vertex list.
    g.polyCount = 0;
    return;
  }
  SetBrush(&brush);
  if (g.hasHatchEdgeType && g.hatchEdgeType == 2) {
    double cx = g.firstVertex[0], cy = g.firstVertex[1];
    const double r = a.hasReal[0] ? std::fabs(a.real[0]) : 0;
    double p[8] = {cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy};
    // The arc's own end points are set only when the two angles differ and do not lie a full turn
    // apart; 0 and 360 keep the equal end points of a full circle.
    if (a.hasAngle[0] && a.hasAngle[1] && std::fabs(a.angle[0] - a.angle[1]) > 1.1920928955078125e-6 &&
        std::fabs(a.angle[0] + 360 - a.angle[1]) > 1.1920928955078125e-6) {
      p[4] = cx + r * std::cos(a.angle[0] * kDegToRad), p[5] = cy + r * std::sin(a.angle[0] * kDegToRad);
      p[6] = cx + r * std::cos(a.angle[1] * kDegToRad), p[7] = cy + r * std::sin(a.angle[1] * kDegToRad);
    }
    for (int i = 0; i < 8; i += 2) TransformDxfPoint(&p[i], &p[i + 1], Paper());
    SetArc(&g.line, p);
    Emit(REC_FILLED_ARC);
  } else if (g.polyCount >= 3) {
    ProjectElevation(g.polyCount, g.poly);
    SetLine(&g.line, g.polyCount, &g.poly[0][0]);
    Emit(REC_FILLED_POLYLINE);
  }
  g.polyCount = 0;
}

}  // namespace

// The one way from file to drawing coordinates. At rate 2 and offset 5, 10 becomes 25; paper space
// uses its own factor and offset as well. While block definitions are read, ReadDxfBlocks sets the
// user's offset to 0 and rates to 1, and PlaceBlock applies the rates when the block is placed in
// the drawing.
void TransformDxfPoint(double* x, double* y, bool paper) {
  const DxfImportState& g = G();
  if (paper) {
    *x = *x * g.paperSpaceFactor * g.opt.userRateX + g.paperOffset[0];
    *y = *y * g.paperSpaceFactor * g.opt.userRateY + g.paperOffset[1];
  } else {
    *x = *x * g.opt.userRateX + g.opt.userX;
    *y = *y * g.opt.userRateY + g.opt.userY;
  }
}

void StartDxfVertexList(void) {
  DxfImportState& g = G();
  const DxfAccumulator& a = g.acc;
  g.vertexListStarted = true;
  g.verticesLeft = a.hasCount90 ? std::max(0, a.count90) : 0;
  g.pendingBulge = 0;
  g.polyCount = 0;
  g.polyPaper = Paper();
  // The rest concerns kind 20 alone; a hatch boundary sets its attributes when it is converted.
  if (a.kind != 20) return;
  g.polyClosed = a.hasInteger[0] && (a.integer[0] & 1);
  DxfAccumulator& w = g.acc;
  // A constant width goes before the start and end widths, which are averaged when both are given:
  // 2 and 4 make 3. The thickness must be in the accumulator before the attributes are set below.
  if (a.hasReal[3]) w.thickness = a.real[3], w.hasThickness = true;
  else if (a.hasReal[0] || a.hasReal[1]) {
    w.thickness = a.hasReal[0] && a.hasReal[1] ? (a.real[0] + a.real[1]) / 2 : a.hasReal[0] ? a.real[0] : a.real[1];
    w.hasThickness = true;
  }
  if (!g.conversionLock) SetDxfEntityAttributes(2);
}

void OfferDxfVertex(double x, double y) {
  DxfImportState& g = G();
  if (g.conversionLock) return;
  // Counted before the test for a repeated vertex, so that the number left stays in step with the
  // vertices in the file.
  --g.verticesLeft;
  WritePendingVertexPosition(x, y);
  if (g.polyCount > 0) {
    double lx = g.poly[g.polyCount - 1][0], ly = g.poly[g.polyCount - 1][1];
    InverseTransform(&lx, &ly, g.polyPaper);
    if (g.acc.kind == 20 && std::fabs(lx - x) <= 1e-9 && std::fabs(ly - y) <= 1e-9) {
      g.pendingBulge = 0;
      return;
    }
  }
  // The pending bulge belongs to the segment that ends at this vertex, so the arc's points go in
  // before the vertex and the bulge is cleared afterwards. A bulge set after this call bends the
  // segment that leaves the vertex.
  if (g.pendingBulge != 0) AddBulgeArc(x, y);
  if (g.polyCount == 0) g.firstVertex[0] = x, g.firstVertex[1] = y;
  AddPolylinePoint(x, y);
  g.pendingBulge = 0;
}

void ConvertDxfEntities(void) {
  DxfImportState& g = G();
  DxfAccumulator& a = g.acc;
  // Nothing is converted while the conversion is locked, while objects are only being counted, or
  // when no object is held.
  if (g.conversionLock || g.counting || a.kind == 0) return;
  const int32_t kind = a.kind;
  // Kinds outside this list set layer and colour within their own branch, in another mode or
  // through SelectDxfLayer.
  static const int32_t kWithAttributes[] = {1, 2, 3, 4, 5, 18, 7, 14, 22};
  if (std::find(std::begin(kWithAttributes), std::end(kWithAttributes), kind) != std::end(kWithAttributes)) {
    g.entityX = a.hasX[0] ? a.x[0] : 0, g.entityY = a.hasY[0] ? a.y[0] : 0;
    SetDxfEntityAttributes(1);
  }
  switch (kind) {
    case 1: {
      // A mode of 0 or more takes the size as a measure on paper: size 5 with paperFactor 0.5
      // gives 5 * 0.1 / 0.5 = 1. A negative mode takes it unchanged, and the sign is dropped for
      // the symbol's key.
      const double size = g.pdMode >= 0 ? g.pdSize * 0.1 / g.paperFactor : g.pdSize;
      char key[32];
      std::snprintf(key, sizeof key, "PontStilus%i", std::abs(g.pdMode));
      SymbolEntity(key, size, size, a.hasX[0] ? a.x[0] : 0, a.hasY[0] ? a.y[0] : 0, a.hasAngle[0] ? a.angle[0] : 0);
      break;
    }
    case 7: {
      const double h = a.hasReal[0] ? a.real[0] : 0;
      SymbolEntity("ShapeSzimbol", a.hasReal[1] ? a.real[1] * h : h, h, a.hasX[0] ? a.x[0] : 0,
                   a.hasY[0] ? a.y[0] : 0, a.hasAngle[0] ? a.angle[0] : 0);
      DxfLog(10133, a.hasName ? a.name : "");
      DxfLogf(10134, "%f, %f, - %li", a.hasX[0] ? a.x[0] : 0, a.hasY[0] ? a.y[0] : 0, g.lineNumber);
      break;
    }
    case 2: ArcEntity(true); break;
    case 3: ArcEntity(false); break;
    case 14: LineEntity(false); break;
    case 22: LineEntity(true); break;
    case 4: case 5: case 18: FaceEntity(kind); break;
    case 6: case 11: case 12: TextEntity(kind); break;
    case 24: MtextEntity(); break;
    case 13:
      // Polylines flagged 16 or above are not opened, so insidePolyline is not set for them;
      // without it kinds 15 and 16 do nothing.
      if (a.hasInteger[0] && a.integer[0] >= 16) break;
      g.insidePolyline = true;
      g.pendingBulge = 0;
      g.polyClosed = a.hasInteger[0] && (a.integer[0] & 1);
      g.polyCount = 0;
      g.polyPaper = Paper();
      if (a.hasReal[0] || a.hasReal[1]) {
        a.thickness = a.hasReal[0] && a.hasReal[1] ? (a.real[0] + a.real[1]) / 2 : a.hasReal[0] ? a.real[0] : a.real[1];
        a.hasThickness = true;
      }
      SetDxfEntityAttributes(2);
      break;
    case 15: {
      if (!g.insidePolyline) break;
      // A vertex without a full position is ignored once the polyline has points; as the first
      // one, its missing coordinates count as 0.
      if (!(a.hasX[0] && a.hasY[0]) && g.polyCount > 0) break;
      const double x = a.hasX[0] ? a.x[0] : 0, y = a.hasY[0] ? a.y[0] : 0;
      if (g.polyCount > 0) {
        double lx = g.poly[g.polyCount - 1][0], ly = g.poly[g.polyCount - 1][1];
        InverseTransform(&lx, &ly, g.polyPaper);
        // A repeated vertex leaves the pending bulge as it was, unlike in OfferDxfVertex.
        if (std::fabs(lx - x) <= 1e-9 && std::fabs(ly - y) <= 1e-9) break;
      }
      WritePendingVertexPosition(x, y);
      if (g.pendingBulge != 0) AddBulgeArc(x, y);
      // Stored only after the arc to this vertex is done, because a vertex carries the bulge of
      // the segment that follows it.
      g.pendingBulge = a.hasReal[2] && a.real[2] != 0 ? a.real[2] : 0;
      if (g.polyCount == 0) g.firstVertex[0] = x, g.firstVertex[1] = y;
      AddPolylinePoint(x, y);
      break;
    }
    case 16:
      if (!g.insidePolyline) break;
      g.insidePolyline = false;
      FinishPolyline(true);
      break;
    case 20:
      // Without a count no vertex was taken: the element is left out, and the log
      // says where.
      if (!a.hasCount90 || a.count90 < 0) {
        char count[16] = "-";
        if (a.hasCount90) std::snprintf(count, sizeof count, "%i", int(a.count90));
        DxfLogf(10128, " [ %li ]: %s", g.lineNumber, count);
        g.polyCount = 0;
        break;
      }
      FinishPolyline(!g.opt.straightClosing);
      break;
    case 26: HatchEntity(); break;
    case 10: InsertDxfBlock(); break;
    case 19: InsertDimensionBlock(); break;
    default: break;
  }
}
