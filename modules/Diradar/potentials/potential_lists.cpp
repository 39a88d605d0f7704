// The run's lists of the potential analysis: points, links, equal potentials and signs,
// the coordinate index of the page being collected, and the start and end of a run.
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "potential_analysis.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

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
}

void EndPotentialAnalysis() {
  PotentialAnalysisLists& l = PotentialLists();
  if (!SettingsFlagTest(CurrentProjectSettings(), 0) || !l.running) return;
  l.running = false;
  l.links.clear();
  l.points.clear();
  l.equals.clear();
  l.signs.clear();
}

namespace {

bool Near(double a, double b) { return std::fabs(a - b) < 0.1; }

}  // namespace

int32_t PointFind(const PotentialPoint& point) {
  const std::vector<PotentialPoint>& points = PotentialLists().points;
  for (size_t i = 0; i < points.size(); ++i) {
    const PotentialPoint& p = points[i];
    if (p.field == point.field && p.page == point.page && Near(p.x, point.x) && Near(p.y, point.y))
      return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t AddPoint(const PotentialPoint& point) {
  const int32_t found = PointFind(point);
  if (found >= 0) return found;
  PotentialAnalysisLists& l = PotentialLists();
  l.points.push_back(point);
  const int32_t index = static_cast<int32_t>(l.points.size() - 1);
  l.pageIndex.push_back({index, point.x, point.y});
  return index;
}

int32_t PointAtPosition(double x, double y) {
  for (const PointCoordinateEntry& e : PotentialLists().pageIndex)
    if (Near(e.x, x) && Near(e.y, y)) return e.point;
  return -1;
}

int32_t LinkFind(int32_t first, int32_t second) {
  const std::vector<PotentialLink>& links = PotentialLists().links;
  for (size_t i = 0; i < links.size(); ++i) {
    const PotentialLink& k = links[i];
    if ((k.first == first && k.second == second) || (k.first == second && k.second == first))
      return static_cast<int32_t>(i);
  }
  return -1;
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
