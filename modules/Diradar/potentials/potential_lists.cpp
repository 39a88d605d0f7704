// The run's lists of the potential analysis: points, links, equal potentials and signs,
// the coordinate index of the page being collected, and the start and end of a run.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base/analysis_fields.h"
#include "frame/module_shell.h"
#include "potential_analysis.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {
// The host option of numbered bus wires: a bus wire's signs take the number of the
// equally named sub-group of main group 3.
constexpr uint32_t kOptionNumberedBusWires = 0x10000;
}  // namespace

PotentialAnalysisLists& PotentialLists() {
  static PotentialAnalysisLists lists;
  return lists;
}

void StartPotentialAnalysis() {
  if (!SettingsFlagTest(CurrentProjectSettings(), 0)) return;
  PotentialAnalysisLists& l = PotentialLists();
  l.running = true;
  const ApplDllVezMu* host = ModuleHost();
  l.namedNumbering = host && (static_cast<uint32_t>(host->SystemOptionBits) & kOptionNumberedBusWires);
  l.links.clear();
  l.points.clear();
  l.equals.clear();
  l.found.Clear();
  // Findings are reported from the first page collected on (a sign ID met again), and
  // their location lines show the pages as the fields number them.
  AnalysisCircuitPageOffsetsLoad();
}

void EndPotentialAnalysis() {
  PotentialAnalysisLists& l = PotentialLists();
  if (!SettingsFlagTest(CurrentProjectSettings(), 0) || !l.running) return;
  l.running = false;
  l.links.clear();
  l.points.clear();
  l.equals.clear();
  l.signs.clear();
  l.found.Clear();
}

namespace {

constexpr double kSame = 0.1;
bool Near(double a, double b) { return std::fabs(a - b) < kSame; }

// The square of a coordinate. The squares are centred on whole units, where the points
// of the grid cells lie, so that the neighbourhood of such a point touches its own square
// only. Beyond 2^52 units every value falls into the last square, which keeps the squares
// in the order of the values.
int64_t SquareOf(double v) {
  constexpr double kLast = 4503599627370496.0;
  return static_cast<int64_t>(std::clamp(std::floor(v + 0.5), -kLast, kLast));
}

uint64_t Ends(int32_t first, int32_t second) {
  return static_cast<uint64_t>(static_cast<uint32_t>(std::min(first, second))) << 32 |
         static_cast<uint32_t>(std::max(first, second));
}

}  // namespace

size_t CollectionIndex::SquareHash::operator()(const Square& s) const {
  uint64_t h = static_cast<uint32_t>(s.field) * 0x9E3779B97F4A7C15ull;
  h = (h ^ static_cast<uint32_t>(s.page)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ static_cast<uint64_t>(s.x)) * 0x94D049BB133111EBull;
  h = (h ^ static_cast<uint64_t>(s.y)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h ^ (h >> 31));
}

void CollectionIndex::Clear() {
  points_.clear();
  links_.clear();
  signs_.clear();
  pointsHeld_ = linksHeld_ = signsHeld_ = 0;
}

void CollectionIndex::PointsTaken(const std::vector<PotentialPoint>& points) {
  if (points.size() < pointsHeld_) {
    points_.clear();
    pointsHeld_ = 0;
  }
  for (; pointsHeld_ < points.size(); ++pointsHeld_) {
    const PotentialPoint& p = points[pointsHeld_];
    // A coordinate that is no number is near to nothing.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    points_[{p.field, p.page, SquareOf(p.x), SquareOf(p.y)}].push_back(static_cast<int32_t>(pointsHeld_));
  }
}

int32_t CollectionIndex::PointOf(const std::vector<PotentialPoint>& points, const PotentialPoint& point) {
  PointsTaken(points);
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return -1;
  // A point near the place lies in a square the place's neighbourhood touches (a margin
  // beyond the 0.1, so that no rounding of the bounds can leave its square out).
  constexpr double kMargin = 2 * kSame;
  int32_t first = -1;
  for (int64_t x = SquareOf(point.x - kMargin); x <= SquareOf(point.x + kMargin); ++x)
    for (int64_t y = SquareOf(point.y - kMargin); y <= SquareOf(point.y + kMargin); ++y) {
      const auto square = points_.find({point.field, point.page, x, y});
      if (square == points_.end()) continue;
      for (const int32_t i : square->second) {
        if (first >= 0 && i > first) break;
        const PotentialPoint& p = points[static_cast<size_t>(i)];
        if (Near(p.x, point.x) && Near(p.y, point.y)) {
          first = i;
          break;
        }
      }
    }
  return first;
}

int32_t CollectionIndex::LinkOf(const std::vector<PotentialLink>& links, int32_t first, int32_t second) {
  if (links.size() < linksHeld_) {
    links_.clear();
    linksHeld_ = 0;
  }
  for (; linksHeld_ < links.size(); ++linksHeld_)
    links_.emplace(Ends(links[linksHeld_].first, links[linksHeld_].second), static_cast<int32_t>(linksHeld_));
  const auto found = links_.find(Ends(first, second));
  return found == links_.end() ? -1 : found->second;
}

int32_t CollectionIndex::SignOf(const std::vector<AnalysisSign>& signs, int32_t identifier) {
  if (signs.size() < signsHeld_) {
    signs_.clear();
    signsHeld_ = 0;
  }
  for (; signsHeld_ < signs.size(); ++signsHeld_)
    signs_.emplace(signs[signsHeld_].record.id, static_cast<int32_t>(signsHeld_));
  const auto found = signs_.find(identifier);
  return found == signs_.end() ? -1 : found->second;
}

int32_t PointFind(const PotentialPoint& point) {
  PotentialAnalysisLists& l = PotentialLists();
  return l.found.PointOf(l.points, point);
}

int32_t AddPoint(const PotentialPoint& point) {
  PotentialAnalysisLists& l = PotentialLists();
  const bool ofIndexedPage = point.field == l.indexField && point.page == l.indexPage;
  const int32_t found = PointFind(point);
  if (found >= 0) {
    // A point of this page made before its collection began (the target of an earlier
    // page's connector) is one of the page's points all the same: a sign on the wire that
    // starts there must find that end.
    if (ofIndexedPage && static_cast<size_t>(found) < l.indexFirstPoint &&
        std::none_of(l.pageIndex.begin(), l.pageIndex.end(),
                     [found](const PointCoordinateEntry& e) { return e.point == found; }))
      l.pageIndex.push_back({found, l.points[found].x, l.points[found].y});
    return found;
  }
  l.points.push_back(point);
  const int32_t index = static_cast<int32_t>(l.points.size() - 1);
  if (ofIndexedPage) l.pageIndex.push_back({index, point.x, point.y});
  return index;
}

int32_t PointAtPosition(double x, double y) {
  for (const PointCoordinateEntry& e : PotentialLists().pageIndex)
    if (Near(e.x, x) && Near(e.y, y)) return e.point;
  return -1;
}

int32_t LinkFind(int32_t first, int32_t second) {
  PotentialAnalysisLists& l = PotentialLists();
  return l.found.LinkOf(l.links, first, second);
}

int32_t SignFind(int32_t identifier) {
  PotentialAnalysisLists& l = PotentialLists();
  return l.found.SignOf(l.signs, identifier);
}

void AddLink(const char* kind, int32_t first, int32_t second) {
  if (LinkFind(first, second) >= 0) return;
  PotentialLink link;
  std::strncpy(link.kind, kind, sizeof link.kind - 1);
  link.first = first;
  link.second = second;
  PotentialLists().links.push_back(link);
}

int32_t PotentialStartStep(int32_t, int32_t) {
  StartPotentialAnalysis();
  return 0;
}

int32_t PotentialFinishStep(int32_t, int32_t) {
  FinishPotentialAnalysis();
  return 0;
}

int32_t PotentialEndStep(int32_t, int32_t) {
  EndPotentialAnalysis();
  return 0;
}
