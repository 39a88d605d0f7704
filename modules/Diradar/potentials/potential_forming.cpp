// Equal potentials formed from the collected links and named after their labels and
// signs. A merge that assigns a point floods the whole network from it; the flood runs
// on an explicit stack in the order a recursive merge would take, so that a long network
// cannot exhaust the worker's stack.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>

#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "potential_analysis.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNameClash = 672;
constexpr int32_t kSignNameDiffers = 2057;

PotentialAnalysisLists& L() { return PotentialLists(); }

bool ValidPoint(int32_t p) { return p >= 0 && static_cast<size_t>(p) < L().points.size(); }
int32_t EqualOf(int32_t p) { return ValidPoint(p) ? L().points[p].equal : -1; }
bool HasName(int32_t p) { return ValidPoint(p) && L().points[p].name[0] != '\0'; }

int32_t EqualAppend(const char* name, FormingIndex& index) {
  EqualPotentialEntry e;
  std::strncpy(e.name, name, sizeof e.name - 1);
  L().equals.push_back(e);
  const int32_t added = static_cast<int32_t>(L().equals.size() - 1);
  index.EqualAdded(added, L().equals.back().name);
  return added;
}

int32_t AssignEqual(int32_t point, int32_t equal, FormingIndex& index) {
  PotentialPoint& p = L().points[point];
  if (p.equal >= 0) return p.equal;
  const bool named = p.name[0] != '\0';
  if (equal >= 0 && static_cast<size_t>(equal) < L().equals.size() &&
      (!named || std::strcmp(L().equals[equal].name, p.name) == 0)) {
    p.equal = equal;
    return equal;
  }
  const int32_t own = named ? index.EqualNamed(p.name) : -1;
  const int32_t e = own >= 0 ? own : EqualAppend(p.name, index);
  L().points[point].equal = e;
  return e;
}

void PointLocation(int32_t p) {
  const PotentialPoint& point = L().points[p];
  PotentialLocationAdd(point.field, point.page, point.x, point.y);
}

void ReportClash(const char* first, const char* second, int32_t p1, int32_t p2) {
  ErrorListAddMessage(kNameClash, -1, -1, -1);
  const std::string line = std::string(first) + " - " + second;
  HibaNaplo(-1024, line.c_str());
  PointLocation(p1);
  PointLocation(p2);
}

// The propagation still to run after a merge: from up to two points, past its link.
struct Flood {
  int32_t points[2] = {-1, -1};
  int32_t count = 0;
  int32_t current = 0;
  int32_t link = -1;
  size_t next = 0;
};

bool MergeLinkAssign(int32_t link, Flood& flood, FormingIndex& index);

void Propagate(Flood first, FormingIndex& index) {
  std::vector<Flood> stack{first};
  while (!stack.empty()) {
    Flood& f = stack.back();
    if (f.current >= f.count) {
      stack.pop_back();
      continue;
    }
    const int32_t p = f.points[f.current];
    if (f.next == 0) {
      char status[48];
      std::snprintf(status, sizeof status, "Index= %i/%i", f.link, static_cast<int>(L().links.size()));
      ProgressStatusText(status);
    }
    if (f.next >= index.LinkCount(p)) {
      ++f.current;
      f.next = 0;
      continue;
    }
    if (!WorkerKeepRunning()) return;
    const int32_t i = index.LinkAt(p, f.next++);
    if (i == f.link) continue;
    const PotentialLink k = L().links[i];
    if (k.first != p && k.second != p) continue;
    Flood inner;
    if (MergeLinkAssign(i, inner, index)) stack.push_back(inner);  // f is not used after this
  }
}

bool MergeLinkAssign(int32_t link, Flood& flood, FormingIndex& index) {
  if (link < 0 || static_cast<size_t>(link) >= L().links.size()) return false;
  const int32_t d = L().links[link].first;
  const int32_t b = L().links[link].second;
  const int32_t ed = EqualOf(d), eb = EqualOf(b);
  flood.link = link;
  if (ed >= 0 && eb >= 0) return false;
  if (ed < 0 && eb < 0) {
    const int32_t e = ValidPoint(d) ? AssignEqual(d, -1, index) : -1;
    if (ValidPoint(b)) AssignEqual(b, e, index);
    flood.points[0] = d;
    flood.points[1] = b;
    flood.count = 2;
  } else if (eb >= 0) {
    if (!ValidPoint(d)) return false;
    AssignEqual(d, eb, index);
    flood.points[0] = d;
    flood.count = 1;
  } else {
    if (!ValidPoint(b)) return false;
    AssignEqual(b, ed, index);
    flood.points[0] = b;
    flood.count = 1;
  }
  const int32_t nd = EqualOf(d), nb = EqualOf(b);
  if (nd >= 0 && nb >= 0) {
    const char* a = L().equals[nd].name;
    const char* c = L().equals[nb].name;
    if (a[0] && c[0] && std::strcmp(a, c) != 0) ReportClash(a, c, d, b);
  }
  return true;
}

// A sign's full name compared as the naming compares it.
std::string FullNameOf(int32_t sign) { return PotentialFullName(L().signs[sign].record); }

}  // namespace

FormingIndex::FormingIndex(const PotentialAnalysisLists& lists) : allLinks_(lists.links.size()) {
  const size_t points = lists.points.size();
  auto valid = [points](int32_t p) { return p >= 0 && static_cast<size_t>(p) < points; };
  // Counted, then placed in list order: a link with both ends at one point counts once.
  start_.assign(points + 1, 0);
  for (const PotentialLink& k : lists.links) {
    if (valid(k.first)) ++start_[k.first + 1];
    if (valid(k.second) && k.second != k.first) ++start_[k.second + 1];
  }
  for (size_t p = 0; p < points; ++p) start_[p + 1] += start_[p];
  links_.resize(start_[points]);
  std::vector<int32_t> next(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < lists.links.size(); ++i) {
    const PotentialLink& k = lists.links[i];
    if (valid(k.first)) links_[next[k.first]++] = static_cast<int32_t>(i);
    if (valid(k.second) && k.second != k.first) links_[next[k.second]++] = static_cast<int32_t>(i);
  }
  for (size_t e = 0; e < lists.equals.size(); ++e) equalByName_.emplace(lists.equals[e].name, static_cast<int32_t>(e));
}

size_t FormingIndex::LinkCount(int32_t point) const {
  if (point >= 0 && static_cast<size_t>(point) + 1 < start_.size())
    return static_cast<size_t>(start_[point + 1] - start_[point]);
  return allLinks_;
}

int32_t FormingIndex::LinkAt(int32_t point, size_t n) const {
  if (point >= 0 && static_cast<size_t>(point) + 1 < start_.size()) return links_[start_[point] + n];
  return static_cast<int32_t>(n);
}

int32_t FormingIndex::EqualNamed(const char* name) const {
  const auto found = equalByName_.find(name);
  return found != equalByName_.end() ? found->second : -1;
}

void FormingIndex::EqualAdded(int32_t equal, const char* name) { equalByName_.emplace(name, equal); }

int32_t AssignEqualPotential(int32_t point, int32_t equal) {
  FormingIndex index(L());
  return AssignEqual(point, equal, index);
}

void PropagateFromPoint(int32_t point, int32_t link) {
  Flood f;
  f.points[0] = point;
  f.count = 1;
  f.link = link;
  FormingIndex index(L());
  Propagate(f, index);
}

void MergeLink(int32_t link) {
  FormingIndex index(L());
  MergeLink(link, index);
}

void MergeLink(int32_t link, FormingIndex& index) {
  Flood f;
  if (MergeLinkAssign(link, f, index)) Propagate(f, index);
}

void MergeNamedLink(int32_t link) {
  FormingIndex index(L());
  MergeNamedLink(link, index);
}

void MergeNamedLink(int32_t link, FormingIndex& index) {
  if (link < 0 || static_cast<size_t>(link) >= L().links.size()) return;
  const int32_t b = L().links[link].first;
  const int32_t d = L().links[link].second;
  if (!ValidPoint(b) || !ValidPoint(d) || (!HasName(b) && !HasName(d))) return;
  const int32_t eb = EqualOf(b), ed = EqualOf(d);
  Flood f;
  f.link = link;
  if (eb < 0 && ed < 0) {
    const int32_t from = HasName(b) ? b : d;
    const int32_t to = from == b ? d : b;
    AssignEqual(to, AssignEqual(from, -1, index), index);
    f.points[0] = from;
    f.points[1] = to;
    f.count = 2;
  } else if (ed >= 0 && eb < 0) {
    AssignEqual(b, ed, index);
    f.points[0] = b;
    f.count = 1;
  } else if (eb >= 0 && ed < 0) {
    AssignEqual(d, eb, index);
    f.points[0] = d;
    f.count = 1;
  } else {
    return;
  }
  if (HasName(b) && HasName(d) && std::strcmp(L().points[b].name, L().points[d].name) != 0)
    ReportClash(L().points[b].name, L().points[d].name, b, d);
  Propagate(f, index);
}

void NameUnnamedEqualPotentials() {
  int counter = 1;
  for (EqualPotentialEntry& e : L().equals) {
    if (e.name[0] != '\0') {
      e.origin = 3;
      continue;
    }
    std::snprintf(e.name, sizeof e.name, "0%i", counter++);
    e.origin = 0;
  }
}

void ChooseEqualPotentialName(int32_t equal) { ChooseEqualPotentialName(equal, SignIndex(L().signs)); }

void ChooseEqualPotentialName(int32_t equal, const SignIndex& index) {
  std::vector<int32_t> copies;
  std::vector<std::string> names;
  for (const int32_t s : index.OfEqual(equal)) {
    if (!WorkerKeepRunning()) return;
    copies.push_back(s);
    names.push_back(FullNameOf(s));
  }
  EqualPotentialEntry& e = L().equals[equal];
  if (!copies.empty()) {
    std::vector<int> counter(copies.size(), 0);
    for (size_t i = 0; i < copies.size(); ++i) {
      if (!WorkerKeepRunning()) return;
      for (size_t j = i + 1; j < copies.size(); ++j)
        if (names[i] == names[j]) ++counter[i], ++counter[j];
    }
    size_t chosen = 0;
    for (size_t i = 1; i < copies.size(); ++i)
      if (counter[i] > counter[chosen]) chosen = i;
    std::memset(e.name, 0, sizeof e.name);
    std::strncpy(e.name, names[chosen].c_str(), sizeof e.name - 1);
    for (size_t i = 0; i < copies.size() && copies.size() > 1; ++i) {
      if (!WorkerKeepRunning()) return;
      if (names[i] == names[chosen]) continue;
      L().signs[copies[i]].record.state |= kSignError;
      ErrorListAddMessage(kSignNameDiffers, -1, -1, -1);
      ReportPotential(copies[i]);
    }
  }
  L().equals[equal].signCount = static_cast<int32_t>(copies.size());
}

// Each pair of equally named equal potentials, in the order of the pairs (i, j), j > i,
// stars the one with fewer signs (the first of the two at equal counts). A star changes
// a name, so the pairs found later are those of the names as they then stand: the
// partners of i are looked up among the equal potentials of its current name.
void MakeEqualPotentialNamesUnique() {
  std::vector<EqualPotentialEntry>& eq = L().equals;
  std::unordered_map<std::string, std::set<int32_t>> byName;
  for (size_t i = 0; i < eq.size(); ++i) byName[eq[i].name].insert(static_cast<int32_t>(i));
  for (size_t i = 0; i < eq.size(); ++i) {
    int32_t j = static_cast<int32_t>(i);
    for (;;) {
      if (!WorkerKeepRunning()) return;
      const std::set<int32_t>& same = byName[eq[i].name];
      const auto partner = same.upper_bound(j);
      if (partner == same.end()) break;
      j = *partner;
      const int32_t starred = eq[j].signCount < eq[i].signCount ? j : static_cast<int32_t>(i);
      EqualPotentialEntry& star = eq[starred];
      const std::string before = star.name;
      const size_t n = std::strlen(star.name);
      star.name[n < 64 ? n : 63] = '*';
      if (before == star.name) continue;
      byName[before].erase(starred);
      byName[star.name].insert(starred);
    }
  }
}

void CheckFullNameClashes() {
  std::vector<AnalysisSign>& signs = L().signs;
  if (signs.empty() || L().namedNumbering) return;
  ProgressStatusText("Potentials....");
  auto equalName = [](const AnalysisSign& s) -> std::string {
    const int32_t e = s.record.equalId;
    return e >= 1 && static_cast<size_t>(e) <= L().equals.size() ? L().equals[e - 1].name : std::string();
  };
  // The full names do not change here: the signs of each, in list order.
  std::vector<std::string> fullNames(signs.size());
  std::unordered_map<std::string, std::vector<int32_t>> ofName;
  for (size_t r = 0; r < signs.size(); ++r) {
    fullNames[r] = FullNameOf(static_cast<int32_t>(r));
    ofName[fullNames[r]].push_back(static_cast<int32_t>(r));
  }
  for (size_t r = 0; r < signs.size(); ++r) {
    if (!WorkerKeepRunning()) return;
    if (signs[r].record.state & kSignError) continue;
    // A sign outside every equal potential has no name of its own to clash with.
    if (signs[r].record.equalId < 1) continue;
    const std::string& rn = fullNames[r];
    const std::vector<int32_t>& same = ofName[rn];
    for (auto at = std::upper_bound(same.begin(), same.end(), static_cast<int32_t>(r)); at != same.end(); ++at) {
      const size_t s = static_cast<size_t>(*at);
      if (signs[s].record.equalId == signs[r].record.equalId || signs[s].record.equalId < 1) continue;
      if (signs[s].record.state & kSignError) continue;
      if (rn != equalName(signs[r])) signs[r].record.state |= kSignError;
      if (rn != equalName(signs[s])) signs[s].record.state |= kSignError;
      ErrorListAddMessage(2056, -1, -1, -1);
      ReportPotential(static_cast<int32_t>(r));
      ReportPotential(static_cast<int32_t>(s));
    }
  }
}

void PotentialLocationAdd(int32_t field, int32_t page, double x, double y) {
  const int32_t index = field >= 1 && field <= kFieldSlots ? field - 1 : 0;
  // The log gives the line its location label.
  std::string text;
  char designation[18] = "";
  std::memcpy(designation, ProjectFieldNames().designation[index], 17);
  char head[64];
  std::snprintf(head, sizeof head, " =%s [%i.] ", designation, field);
  text += head;
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  char grid[40] = "";
  // The page as its field numbers it; the location keeps the stored page.
  PageGridRefFormat(FieldPageNumberOffsetOf(field) + page, column, row, grid);
  text += grid;
  ErrorListAddLocation(text.c_str(), 1, field, 0, page, x, y);
}
