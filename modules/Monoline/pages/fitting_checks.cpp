// The frame and reference point checks of the page fitting: one rectangle rule, one
// nearest-point rule and one way of reporting, shared by the block frames and the field
// boundaries, which differ in their messages, their log level and their entries.
#include "pages/fitting_checks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/belix_settings.h"
#include "cp1250.h"
#include "grafik_record.h"
#include "line_draw.h"
#include "plans/error_log.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// What one kind of fitting reports with.
struct FittingReport {
  int32_t notFivePoints, notClosed, notRectangle, secondFrame, withoutText;
  int32_t secondReference, referenceOutside, withoutReference;
  int32_t level, flag;
  bool pageLine;      // a block frame finding names its page: " Lap=%i."
  int32_t page;
};

// One block or field as the two rules see it.
struct FittingTarget {
  bool eligible = false;
  const char* text = "";
  double x = 0, y = 0;
  bool framed = false;
  FittingRectangle frame;
  bool referenced = false;
};

void Detail(const char* text) { HibaNaplo(kErrorContinuation, text); }

void Located(const FittingReport& report, const char* text, double x, double y) {
  ErrorListAddLocation(text, report.level, FieldUnit().currentField, report.flag,
                       CurrentFieldState().pageNumber, x, y);
}

void TextLine(const char* text) {
  char line[160];
  std::snprintf(line, sizeof line, "  Azonosító szöveg: '%s'"_cp, text);
  Detail(line);
}

void TextPlaceLine(const FittingReport& report, double x, double y) {
  char line[96];
  std::snprintf(line, sizeof line, "    Szöveg helye: X=%3.1f, Y=%3.1f"_cp, x, y);
  Located(report, line, x, y);
}

void ReferenceLine(const FittingReport& report, double x, double y) {
  char line[96];
  std::snprintf(line, sizeof line, "    Referencia pont: X=%3.1f, Y=%3.1f", x, y);
  Located(report, line, x, y);
}

void FrameLine(const FittingRectangle& r) {
  char line[160];
  std::snprintf(line, sizeof line, "    Blokk határ: (%3.1f,%3.1f) --- (%3.1f,%3.1f,)"_cp, r.xmin, r.ymin, r.xmax,
                r.ymax);
  Detail(line);
}

// A frame finding: the message, the page, the text of the block framed already, the
// points of the polyline.
void FrameFinding(const FittingReport& report, int32_t id, const char* framedText, int32_t count,
                  const double* points) {
  ErrorListAddMessage(id, -1, 0, 0);
  char line[160];
  if (report.pageLine) {
    std::snprintf(line, sizeof line, " Lap=%i.", report.page);
    Detail(line);
  }
  if (framedText != nullptr) TextLine(framedText);
  std::snprintf(line, sizeof line, "  Pontok száma: %i."_cp, count);
  Detail(line);
  for (int32_t i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "    %i. Pont: X=%3.1f, Y=%3.1f", i + 1, points[2 * i], points[2 * i + 1]);
    Located(report, line, points[2 * i], points[2 * i + 1]);
  }
}

// A distinct value into the list of at most two; false at a third.
bool DistinctTake(double value, double* held, int* count) {
  for (int i = 0; i < *count; ++i)
    if (std::fabs(held[i] - value) <= kFittingTolerance) return true;
  if (*count == 2) return false;
  held[(*count)++] = value;
  return true;
}

// The work area's polyline checked and given to the first eligible unframed target that
// holds its text: that target's index, or -1 after the finding.
int32_t FrameTake(const FittingReport& report, std::vector<FittingTarget>& targets, FittingRectangle* rectangle) {
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(nullptr, &count, points.data());
  const int32_t shape = FittingRectangleOf(count, points.data(), rectangle);
  if (shape != 0) {
    const int32_t ids[4] = {0, report.notFivePoints, report.notClosed, report.notRectangle};
    FrameFinding(report, ids[shape], nullptr, count, points.data());
    return -1;
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    FittingTarget& t = targets[i];
    if (!t.eligible || t.framed || !FittingRectangleHolds(*rectangle, t.x, t.y)) continue;
    t.framed = true;
    t.frame = *rectangle;
    if (BelixSettings().Graphics) LineDraw(3);
    return static_cast<int32_t>(i);
  }
  for (const FittingTarget& t : targets)
    if (t.eligible && t.framed && FittingRectangleHolds(*rectangle, t.x, t.y)) {
      FrameFinding(report, report.secondFrame, t.text, count, points.data());
      return -1;
    }
  FrameFinding(report, report.withoutText, nullptr, count, points.data());
  return -1;
}

// Every eligible framed target without its point takes the nearest unused one inside
// its frame; then the points left are reported. chosen[i] is the point of target i.
void ReferencesTake(const FittingReport& report, std::vector<FittingTarget>& targets,
                    FittingReferencePoints& points, std::vector<int32_t>& chosen) {
  const int32_t count = points.count < 0 ? 0 : (points.count > kFittingPoints ? kFittingPoints : points.count);
  chosen.assign(targets.size(), -1);
  for (size_t i = 0; i < targets.size(); ++i) {
    FittingTarget& t = targets[i];
    if (!t.eligible || !t.framed || t.referenced) continue;
    double best = 2147483647.0;
    for (int32_t p = 0; p < count; ++p) {
      if (points.used[p] || !FittingRectangleHolds(t.frame, points.points[p][0], points.points[p][1])) continue;
      const double d = std::hypot(points.points[p][0] - t.x, points.points[p][1] - t.y);
      if (d < best) {
        best = d;
        chosen[i] = p;
      }
    }
    if (chosen[i] < 0) {
      ErrorListAddMessage(report.withoutReference, -1, 0, 0);
      TextLine(t.text);
      TextPlaceLine(report, t.x, t.y);
      FrameLine(t.frame);
      continue;
    }
    t.referenced = true;
    points.used[chosen[i]] = 1;
  }
  for (int32_t p = 0; p < count; ++p) {
    if (points.used[p]) continue;
    const double px = points.points[p][0], py = points.points[p][1];
    const FittingTarget* holder = nullptr;
    for (const FittingTarget& t : targets)
      if (t.eligible && t.framed && t.referenced && FittingRectangleHolds(t.frame, px, py)) {
        holder = &t;
        break;
      }
    if (holder == nullptr) {
      ErrorListAddMessage(report.referenceOutside, -1, 0, 0);
      ReferenceLine(report, px, py);
      continue;
    }
    ErrorListAddMessage(report.secondReference, -1, 0, 0);
    TextLine(holder->text);
    TextPlaceLine(report, holder->x, holder->y);
    ReferenceLine(report, px, py);
    FrameLine(holder->frame);
  }
}

FittingReport BlockReport(int32_t page) {
  return {kFrameNotFivePoints, kFrameNotClosed, kFrameNotRectangle, kFrameSecondFrame, kFrameWithoutText,
          kBlockSecondReference, kReferenceOutsideBlocks, kBlockWithoutReference, 3, 0, true, page};
}

FittingReport FieldReport() {
  return {kBoundaryNotFivePoints, kBoundaryNotClosed, kBoundaryNotRectangle, kBoundarySecondBoundary,
          kBoundaryWithoutText, kFieldSecondReference, kReferenceOutsideFields, kFieldWithoutReference, 6, 1, false, 0};
}

int32_t BlockCount(const PageBlockTable* blocks) {
  const int32_t count = blocks->count;
  return count < 0 ? 0 : (count > kFittingPoints ? kFittingPoints : count);
}

std::vector<FittingTarget> BlockTargets(const PageBlockTable* blocks, int32_t page) {
  std::vector<FittingTarget> targets(static_cast<size_t>(BlockCount(blocks)));
  for (size_t i = 0; i < targets.size(); ++i) {
    const PageBlockEntry& e = blocks->entries[i];
    FittingTarget& t = targets[i];
    t.eligible = e.page == page;
    t.text = e.text;
    t.x = e.textX;
    t.y = e.textY;
    t.framed = e.framed != 0;
    t.frame = {e.x1, e.y1, e.x2, e.y2};
    t.referenced = e.referenced != 0;
  }
  return targets;
}

std::vector<FittingTarget> FieldTargets(const PageBlockTable* blocks) {
  std::vector<FittingTarget> targets(static_cast<size_t>(BlockCount(blocks)));
  for (size_t i = 0; i < targets.size(); ++i) {
    const PageBlockEntry& e = blocks->entries[i];
    FittingTarget& t = targets[i];
    t.eligible = e.framed && e.referenced && e.targetTextFound;
    t.text = e.text;
    t.x = e.targetTextX;
    t.y = e.targetTextY;
    t.framed = e.targetFramed != 0;
    t.frame = {e.targetX1, e.targetY1, e.targetX2, e.targetY2};
    t.referenced = e.targetReferenced != 0;
  }
  return targets;
}

}  // namespace

bool FittingRectangleHolds(const FittingRectangle& r, double x, double y) {
  return x >= r.xmin && x <= r.xmax && y >= r.ymin && y <= r.ymax;
}

int32_t FittingRectangleOf(int32_t count, const double* points, FittingRectangle* out) {
  if (count != 5) return 1;
  if (std::hypot(points[0] - points[8], points[1] - points[9]) > kFittingTolerance) return 2;
  double xs[2], ys[2];
  int nx = 0, ny = 0;
  for (int i = 0; i < 5; ++i)
    if (!DistinctTake(points[2 * i], xs, &nx) || !DistinctTake(points[2 * i + 1], ys, &ny)) return 3;
  if (nx < 2 || ny < 2) return 3;
  *out = {std::fmin(xs[0], xs[1]), std::fmin(ys[0], ys[1]), std::fmax(xs[0], xs[1]), std::fmax(ys[0], ys[1])};
  return 0;
}

void BlockFrameAssign(PageBlockTable* blocks, int32_t page) {
  if (blocks == nullptr) return;
  std::vector<FittingTarget> targets = BlockTargets(blocks, page);
  FittingRectangle r;
  const int32_t taken = FrameTake(BlockReport(page), targets, &r);
  if (taken < 0) return;
  PageBlockEntry& e = blocks->entries[taken];
  e.x1 = r.xmin;
  e.y1 = r.ymin;
  e.x2 = r.xmax;
  e.y2 = r.ymax;
  e.framed = 1;
}

void BlockReferencePointsAssign(PageBlockTable* blocks, int32_t page, FittingReferencePoints points) {
  if (blocks == nullptr) return;
  std::vector<FittingTarget> targets = BlockTargets(blocks, page);
  std::vector<int32_t> chosen;
  ReferencesTake(BlockReport(page), targets, points, chosen);
  for (size_t i = 0; i < targets.size(); ++i) {
    if (chosen[i] < 0) continue;
    PageBlockEntry& e = blocks->entries[i];
    e.referenceX = points.points[chosen[i]][0];
    e.referenceY = points.points[chosen[i]][1];
    e.referenced = 1;
  }
}

void FieldBoundaryCheck(PageBlockTable* blocks) {
  if (blocks == nullptr) return;
  std::vector<FittingTarget> targets = FieldTargets(blocks);
  FittingRectangle r;
  const int32_t taken = FrameTake(FieldReport(), targets, &r);
  if (taken < 0) return;
  PageBlockEntry& e = blocks->entries[taken];
  e.targetX1 = r.xmin;
  e.targetY1 = r.ymin;
  e.targetX2 = r.xmax;
  e.targetY2 = r.ymax;
  e.targetFramed = 1;
}

int32_t FieldReferencePointCheck(PageBlockTable* blocks, FittingReferencePoints points) {
  if (blocks == nullptr) return 0;
  std::vector<FittingTarget> targets = FieldTargets(blocks);
  std::vector<int32_t> chosen;
  ReferencesTake(FieldReport(), targets, points, chosen);
  for (size_t i = 0; i < targets.size(); ++i) {
    if (chosen[i] < 0) continue;
    PageBlockEntry& e = blocks->entries[i];
    e.targetReferenceX = points.points[chosen[i]][0];
    e.targetReferenceY = points.points[chosen[i]][1];
    e.targetReferenced = 1;
  }
  return points.count < 0 ? 0 : (points.count > kFittingPoints ? kFittingPoints : points.count);
}
