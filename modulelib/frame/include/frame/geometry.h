// Plane geometry of the modules: angles, distances, rotations, segment tests and
// intersections, and the module's work polyline. Points are (x, y) in drawing units,
// angles in degrees.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace modulekit {

struct GeoPoint {
  double x;
  double y;
};

// The system's degree-to-radian factor (not exactly 2 pi / 360).
constexpr double kDegreeToRadian = 6.2831852 / 360.0;
// The tolerance of the end-point and parallel tests.
constexpr double kGeometryEpsilon = 1.1920928955078125e-6;

double VectorAngle(double dx, double dy);
double VectorAngleDeg(double x1, double y1, double x2, double y2);
void AngleRangeNormalize(double& start, double& end);
void VectorFromPoints(double x1, double y1, double x2, double y2, GeoPoint& out);
void MidPoint(double x1, double y1, double x2, double y2, GeoPoint& out);
double PointPairDistance(double x1, double y1, double x2, double y2);
void PolarPoint(double cx, double cy, double r, double angle, GeoPoint& out);
void PointRotateInPlace(double& x, double& y, double ax, double ay, double angle);
void PointRotateCached(double ax, double ay, double angle, double dx, double dy, GeoPoint& out);
void PointToLocalCached(double ax, double ay, double angle, double px, double py, GeoPoint& out);
int TriangleOrientation(const GeoPoint& a, const GeoPoint& b, const GeoPoint& c);
int PolygonOrientation(const GeoPoint* points, int n);
int PointBetween(const GeoPoint& a, const GeoPoint& p, const GeoPoint& b);
int PointNearSegment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& p, GeoPoint& foot,
                     double tolerance);
// False where PointNearSegment is sure to answer 0, without working the foot out: the
// point lies outside the segment's box by more than twice the tolerance. For searches
// that test many segments lying clear of the point.
bool PointMayBeNearSegment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& p, double tolerance);
int LineIntersectionPoint(const GeoPoint& a1, const GeoPoint& b1, const GeoPoint& a2,
                          const GeoPoint& b2, GeoPoint& out);
int SegmentIntersection(const GeoPoint& a1, const GeoPoint& b1, const GeoPoint& a2,
                        const GeoPoint& b2, GeoPoint& out);
int VectorOrder(const GeoPoint& v, const GeoPoint& w1, const GeoPoint& w2);
int PointInsidePolygon(double x, double y, int n, const GeoPoint* points);

// Which of two directions comes first turning from `base`: -1 when they are the same,
// else 1 or 2. The cable network sorts the branches at a node by it.
int DirectionOrder(const GeoPoint& base, const GeoPoint& u, const GeoPoint& v);

// Points and vectors of the cable network's space.
struct GeoVector3 {
  double x;
  double y;
  double z;
};
// The unit vector of (x, y, z); (1, 0, 0) for a vector too short to have a direction.
GeoVector3 VectorUnit(double x, double y, double z);
GeoVector3 VectorDiff(const GeoVector3& p, const GeoVector3& q);
double PointDistance3D(const GeoVector3& p, const GeoVector3& q);
// The angle in degrees at which segment b continues segment a where an end of each lies
// within 1 unit of the other: 0 for a straight continuation, a full reversal, or
// segments that do not meet.
double SegmentBendAngle(const GeoVector3& a1, const GeoVector3& a2, const GeoVector3& b1,
                        const GeoVector3& b2);

// The work polyline: up to 255 points under one line attribute.
constexpr int kWorkPolylineMaximum = 255;
struct WorkPolyline {
  LineAttrib attrib{};
  GeoPoint points[kWorkPolylineMaximum]{};
  int count = 0;
};
WorkPolyline& WorkPolylineState();
// With an attribute a new polyline starts at the point; without, the point is appended.
void WorkPolylineAddPoint(const LineAttrib* attrib, double x, double y);
void WorkPolylineAddPointRef(const LineAttrib* attrib, const GeoPoint& point);
void WorkPolylineRectangle(const LineAttrib* attrib, double x, double y, double width,
                           double height);
// The points as the drawing takes them: every point equal to the one before left out.
int WorkPolylineDistinct(GeoPoint* out, int capacity);
// Moves the points by (dx, dy) and appends them to the drawing as one polyline record
// when at least two distinct points remain.
void WorkPolylineWrite(double dx, double dy);
// Appends a text record at (x, y) when the text is not empty and, with a maximum above
// 0, not longer than it (at most 127 characters are taken).
void TextRecordWrite(const TextAttrib* attrib, double x, double y, double angle,
                     int maximum, const char* text);
// A full circle of radius r around (cx, cy) as one arc record.
void ArcRecordWrite(const LineAttrib* attrib, double cx, double cy, double r);
// The view's work-area polyline: set to one line, or to the work polyline's distinct
// points under its attribute.
void WorkPolylineLine(double x1, double y1, double x2, double y2);
void WorkPolylineToRubber();
// Drops every point of the view's work-area polyline closer than 1e-4 to the one before
// it; the new count - 1.
int PolylineDropShortSegments();
// 1 when the point lies within 0.1 of a segment of the view's work-area polyline.
int PointOnPolyline(double x, double y);

// A placement of the plane: origin and direction of its x axis.
struct GeoPlacement {
  GeoPoint origin;
  GeoPoint direction;
};
// 1 with the meeting point when the two segments, each placed by its own placement,
// lie on lines that meet.
int TransformedLineIntersection(const GeoPoint& a1, const GeoPoint& b1, const GeoPoint& a2,
                                const GeoPoint& b2, const GeoPlacement& t1, const GeoPlacement& t2,
                                GeoPoint& out);
// Gives the 32 drawing colours one colour (colour mode 13) and tells the host so.
void DrawColorsSetAll(uint32_t colour);

// Rubber-band callbacks of the command sequencer (flags: 4 erase, 2 draw).
void RubberBandStep(int32_t flags);
void RubberPasteRedraw();
void LineRubber(int32_t flags);
void WorkPolylineRubberDraw();

}  // namespace modulekit
