// The construction maths of the circle commands: the quadratic solver, the frame of a
// picked line, and the solvers of circles touching picked circles, lines and points.
// Plain functions over plain values, callable without a drawing; the commands write
// what they return.
#pragma once

#include <cstdint>

namespace qvdimens {

struct Pt {
  double x = 0, y = 0;
};

struct Circle {
  double x = 0, y = 0, r = 0;
};

struct Segment {
  Pt a, b;
};

// Up to four candidate circles, in the order the solver found them.
struct SolutionStore {
  Circle circles[4];
  int32_t count = 0;
};

// Roots of a x^2 + b x + c, compared with zero as nearly equal (0.001); returns 0, 1 or 2.
int32_t SolveQuadratic(double a, double b, double c, double roots[2]);

// The frame of a line: origin on it, u along it, v to its left; s from its slope (a
// right angle for a vertical line).
double LineFrameAngle(double slope, int32_t vertical);
Pt ToLineFrame(double s, Pt origin, Pt p);
Pt FromLineFrame(double s, Pt origin, Pt uv);

// Centre ((x_min + x_max) / 2, ...) and radius of an arc's bounding square, and the full
// circle written back in that form (start = end = the rightmost point).
Circle CircleOfArc(const double* arc8);
void ArcOfCircle(const Circle& c, double* arc8);
// The full circle of the square spanned by two x and two y values, in either order:
// (min x, min y, max x, max y), start = end = (max x, (y1 + y2) / 2).
void ArcFromCorners(double x1, double x2, double y1, double y2, double* arc8);

// A circle through P touching C, its diameter on the ray from C's centre through P.
bool AtloPontKorSzamol(const Circle& c, Pt p, Circle* out);
// A circle about P touching C.
bool KozepPontKorSzamol(const Circle& c, Pt p, Circle* out);
// The tangent points from M to the circle (centre, radius); false when M is inside or on it.
bool TangentPointsFromPoint(Pt centre, double r, Pt m, Pt out[2]);
// Circles through A and B touching the line of the segment.
bool KetPontEgyenesKorSzamol(Pt a, Pt b, const Segment& line, SolutionStore* store);
// Circles through P touching C and the line of the segment.
bool PontKorEgyenesSzamol(Pt p, const Circle& c, const Segment& line, SolutionStore* store);
// Circles touching three circles from outside (up to two).
bool HaromKorSzamol(const Circle& c1, const Circle& c2, const Circle& c3, SolutionStore* store);
// Circles touching two circles from outside and the line of the segment (up to four).
bool KetKorEgyenesSzamol(const Circle& c1, const Circle& c2, const Segment& line, SolutionStore* store);
// In the frame of the line: the centres touching it and both circles, above or below.
int32_t TangentFamilyAbove(double h1, double r1, double u2, double h2, double r2, Pt out[2]);
int32_t TangentFamilyBelow(double h1, double r1, double u2, double h2, double r2, Pt out[2]);

// Circles of the radius r: through A and B; through P touching C; touching C and the
// line of the segment; touching two lines in the angle their pick points choose (one).
bool SugarKetPontSzamol(Pt a, Pt b, double r, SolutionStore* store);
bool SugarKorPontSzamol(const Circle& c, Pt p, double r, SolutionStore* store);
bool SugarKorEgyenesSzamol(const Circle& c, const Segment& line, double r, SolutionStore* store);
bool SugarKetEgyenesSzamol(const Segment& line1, Pt pick1, const Segment& line2, Pt pick2, double r,
                           SolutionStore* store);

// A line written as two points centred on c along the direction (dx, dy) with the half
// length half.
Segment LineCentred(Pt c, double dx, double dy, double half);
// The outer common tangents of two circles, each centred on its touching point of the
// larger circle; -1 when one lies inside the other or their centres coincide.
int32_t KetKorErintoSzamol(const Circle& a, const Circle& b, double half, Segment out[2]);
// The rays from the crossing of two lines dividing the angle of the picked sides into n
// parts (n - 1 rays of the length); -1 for parallel lines.
int32_t SzogOsztasSzamol(const Segment& line1, Pt pick1, const Segment& line2, Pt pick2, int32_t n, double length,
                         Segment* out);
// The left and right offset polylines at the distance, with mitred corners.
void OffsetPolylines(const Pt* points, int32_t n, double d, Pt* left, Pt* right);

// The multi fill's outline: an arc (its eight doubles) approximated from its end back to
// its start by segments whose number follows the radius in paper units (radius / scale);
// a full circle runs once around from its start. Returns the point count (at most 73).
int32_t MultiFillArcPoints(const double* arc8, double scale, Pt* out);
// Joins the piece to the outline at its nearest end; false (the outline kept) when the
// outline would reach 256 points.
bool MultiFillJoin(Pt* outline, int32_t* count, const Pt* piece, int32_t n);

// The points dividing P1..P2 into n equal parts (n limited to 64), from P1 towards P2,
// each from the one before; none for n <= 1.
void DivisionPoints(Pt p1, Pt p2, int32_t n, Pt* out, int32_t* count);

}  // namespace qvdimens
