// The roles of a potential's chain points and their ties to terminations: the automatic
// assignment after a chain is built, the user's edits in the junction point dialog and
// the clean-up when the changes are accepted.
#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/module_shell.h"
#include "fittingplans/junction_lists.h"
#include "moduleentry/module_boxes.h"
#include "text_table_sort.h"
#include "win32.h"

using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kMoveRefused = 196;

void Modified() {
  JunctionChaining().chainingModified = 2;
  JunctionChaining().terminationModified = 2;
}

bool IsCore(const ChainEntry& e) { return e.point.kind == kPointCore; }
bool Room(const TerminationEntry& t) { return t.ties < t.freeSlots; }
bool Tied(const ChainEntry& e) { return e.tie.kind == kPointDevice || e.tie.kind == kPointStrip; }

// What moves when a chain entry moves: its point; the role and the tie stay.
struct ChainPoint {
  uint8_t state;
  char name[17];
  char second[9];
  int8_t freeSlots;
  JunctionPointDescriptor point;
};
ChainPoint PointOf(const ChainEntry& e) {
  ChainPoint p{};
  p.state = e.state;
  std::memcpy(p.name, e.name, sizeof p.name);
  std::memcpy(p.second, e.second, sizeof p.second);
  p.freeSlots = e.freeSlots;
  p.point = e.point;
  return p;
}
void PointSet(ChainEntry& e, const ChainPoint& p) {
  e.state = p.state;
  std::memcpy(e.name, p.name, sizeof p.name);
  std::memcpy(e.second, p.second, sizeof p.second);
  e.freeSlots = p.freeSlots;
  e.point = p.point;
}

// Whole entries: the one at `from` taken out and put in at `to`.
void EntryMove(int from, int to) {
  JunctionListView<ChainEntry> chain = ChainList();
  const ChainEntry moved = chain[from];
  if (from < to)
    for (int i = from; i < to; ++i) chain[i] = chain[i + 1];
  else
    for (int i = from; i > to; --i) chain[i] = chain[i - 1];
  chain[to] = moved;
}

void PointMove(int from, int to) {
  JunctionListView<ChainEntry> chain = ChainList();
  const ChainPoint moved = PointOf(chain[from]);
  if (from < to)
    for (int i = from; i < to; ++i) PointSet(chain[i], PointOf(chain[i + 1]));
  else
    for (int i = from; i > to; --i) PointSet(chain[i], PointOf(chain[i - 1]));
  PointSet(chain[to], moved);
}

int CurrentPotentialKind() {
  const int k = JunctionChaining().currentPotential;
  if (k < 0 || k >= PotentialList().Count()) return 0;
  return PotentialList()[k].kind;
}

int NaturalOrder(const char* a, const char* b, int size) {
  std::vector<uint8_t> x(static_cast<size_t>(size) + 1, 0), y(static_cast<size_t>(size) + 1, 0);
  std::memcpy(x.data(), a, strnlen(a, static_cast<size_t>(size)));
  std::memcpy(y.data(), b, strnlen(b, static_cast<size_t>(size)));
  return NaturalTextCompare(x.data(), y.data(), size);
}

void (*&RedrawHook())() {
  static void (*hook)() = nullptr;
  return hook;
}

}  // namespace

void ChainListsRedrawHookSet(void (*hook)()) { RedrawHook() = hook; }

int32_t& ChainSelection() {
  static int32_t selection = 0;
  return selection;
}
int32_t& TerminationSelection() {
  static int32_t selection = 0;
  return selection;
}

int ChainRoleSlotsNeeded(int role) {
  switch (role) {
    case 1: case 3: case 40: return 1;
    case 2: case 10: case 30: return 2;
    default: return 0;
  }
}

int PreferredTermination(bool core) { return core ? FindFreeTermination(3, 2) : FindFreeTermination(2, 3); }

int FindFreeTermination(int kindA, int kindB) {
  JunctionListView<TerminationEntry> list = TerminationList();
  for (int pass = 0; pass < 2; ++pass) {
    const int kind = pass == 0 ? kindA : kindB;
    if (kind == -1) break;
    for (int i = 0; i < list.Count(); ++i)
      if (list[i].state != 255 && Room(list[i]) && list[i].point.kind == kind) return i;
  }
  return -1;
}

void AttachTermination(int entry, int termination, int role, int nextRole) {
  JunctionListView<ChainEntry> chain = ChainList();
  TerminationEntry& t = TerminationList()[termination];
  ChainEntry& e = chain[entry];
  ++t.ties;
  t.point.copied = e.point.copied;
  e.tieIndex = static_cast<int8_t>(termination);
  e.role = static_cast<uint8_t>(role);
  std::memcpy(e.tieName, t.name, sizeof e.tieName);
  std::memcpy(e.tieSecond, t.second, sizeof e.tieSecond);
  e.tie = t.point;
  if (nextRole != -1 && entry + 1 < chain.Count()) chain[entry + 1].role = static_cast<uint8_t>(nextRole);
  Modified();
}

void DetachTermination(int entry, int role, int nextRole) {
  JunctionListView<ChainEntry> chain = ChainList();
  ChainEntry& e = chain[entry];
  const int index = std::max<int>(e.tieIndex, 0);
  if (index < TerminationList().Count()) {
    TerminationEntry& t = TerminationList()[index];
    t.ties = static_cast<int8_t>(std::max(t.ties - 1, 0));
  }
  e.role = static_cast<uint8_t>(role);
  if (nextRole != -1 && entry + 1 < chain.Count()) chain[entry + 1].role = static_cast<uint8_t>(nextRole);
  std::memset(e.tieName, 0, sizeof e.tieName);
  std::memset(e.tieSecond, 0, sizeof e.tieSecond);
  std::memset(&e.tie, 0, sizeof e.tie);
  e.tie.kind = kPointNoTie;
  Modified();
}

void AssignChainRoles() {
  JunctionListView<ChainEntry> chain = ChainList();
  const int n = chain.Count();
  if (n <= 0) return;
  int front = -1;
  for (int pass = 0; pass < 2 && front < 0; ++pass)
    for (int i = 0; i < n; ++i)
      if (chain[i].freeSlots == 1 && IsCore(chain[i]) == (pass == 0)) {
        front = i;
        break;
      }
  if (front > 0) EntryMove(front, 0);
  for (int i = n - 1; i >= 1; --i)
    if (chain[i].freeSlots == 1) {
      if (i != n - 1) EntryMove(i, n - 1);
      break;
    }
  for (int i = 0; i < n; ++i) chain[i].role = 2;
  chain[0].role = 1;
  chain[n - 1].role = 3;
  JunctionListView<TerminationEntry> terms = TerminationList();
  if (n == 1 && terms.Count() == 0) chain[0].role = 0;
  if (terms.Count() == 0) return;
  const int t = PreferredTermination(IsCore(chain[n - 1]));
  if (t < 0) return;
  AttachTermination(n - 1, t, n == 1 ? 40 : 30, -1);
  JunctionChaining().potentialModified = 2;
}

void BalanceChainSlots() {
  JunctionListView<ChainEntry> chain = ChainList();
  const int n = chain.Count();
  for (int i = 1; i < n; ++i) {
    if (chain[i].freeSlots >= ChainRoleSlotsNeeded(chain[i].role)) continue;
    int other = -1;
    for (int k = 0; k < n; ++k)
      if (k != i && chain[k].state != 255 && chain[k].freeSlots > ChainRoleSlotsNeeded(chain[k].role)) {
        other = k;
        break;
      }
    if (other < 0) break;
    PointMove(i, other);
  }
  if (n < 2) return;
  ChainEntry& last = chain[n - 1];
  ChainEntry& before = chain[n - 2];
  if (last.state == 255 || last.role != 30 || last.freeSlots == 2 || last.freeSlots <= 0) return;
  if (before.state == 255 || (before.role != 1 && before.role != 2) || before.freeSlots != before.role) return;
  JunctionChaining().chainingModified = 2;
  const int t = PreferredTermination(IsCore(before));
  if (t < 0) return;
  AttachTermination(n - 2, t, before.role == 2 ? 30 : 40, -1);
  last.role = 40;
}

void SplitChainsAtCableCores() {
  JunctionListView<ChainEntry> chain = ChainList();
  const int n = chain.Count();
  auto tieOr = [](int entry, int kindCore, int role, int fallback) {
    const int t = PreferredTermination(kindCore != 0);
    if (t >= 0) AttachTermination(entry, t, role, -1);
    else ChainList()[entry].role = static_cast<uint8_t>(fallback);
  };
  for (int j = 0; j + 1 < n; ++j) {
    ChainEntry& a = chain[j];
    ChainEntry& b = chain[j + 1];
    if (!IsCore(a)) {
      if (!IsCore(b)) continue;
      if (a.role == 2 && b.role == 2) {
        a.role = 3;
        b.role = 1;
      } else if (a.role == 10 && b.role == 2) {
        a.role = 40;
        b.role = 1;
      }
      continue;
    }
    const int ra = a.role, rb = b.role;
    if (ra == 1 && (rb == 2 || rb == 3)) {
      const int tiedRole = rb == 2 ? 10 : 40;
      const int untied = rb == 2 ? 1 : 0;
      if (IsCore(b)) {
        tieOr(j, 1, 40, 0);
        tieOr(j + 1, 1, tiedRole, untied);
        continue;
      }
      const int t = PreferredTermination(true);
      if (t < 0) continue;
      TerminationEntry& first = TerminationList()[t];
      ++first.ties;
      const int u = PreferredTermination(false);
      --first.ties;
      if (u < 0) continue;
      AttachTermination(j, t, 40, -1);
      AttachTermination(j + 1, u, tiedRole, -1);
    } else if (ra == 1 && rb == 30) {
      tieOr(j, 1, 40, 0);
      b.role = 40;
    } else if (ra == 10 && rb == 2) {
      a.role = 40;
      if (IsCore(b)) tieOr(j + 1, 1, 10, 1);
      else b.role = 1;
    } else if (ra == 10 && rb == 3) {
      a.role = 40;
      tieOr(j + 1, IsCore(b) ? 1 : 0, 40, 0);
    } else if (ra == 10 && rb == 30) {
      a.role = 40;
      b.role = 40;
    }
  }
}

int SortChainingList(int mode) {
  JunctionListView<ChainEntry> chain = ChainList();
  const int n = chain.Count();
  if (n < 2) return 0;
  if (CurrentPotentialKind() == kPotentialStrip) {
    std::vector<ChainEntry> entries(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) entries[static_cast<size_t>(i)] = chain[i];
    std::stable_sort(entries.begin(), entries.end(), [](ChainEntry a, ChainEntry b) {
      if (StripRail(a.point) != StripRail(b.point)) return StripRail(a.point) < StripRail(b.point);
      return a.point.position < b.point.position;
    });
    for (int i = 0; i < n; ++i) {
      ChainEntry e = entries[static_cast<size_t>(i)];
      if (std::memcmp(&e, &chain[i], sizeof e) != 0) StripGroup(e.point) = 0;
      chain[i] = e;
    }
    return 1;
  }
  const bool ascending = mode == kSortAscending;
  std::vector<ChainPoint> points(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)] = PointOf(chain[i]);
  std::stable_sort(points.begin(), points.end(), [ascending](const ChainPoint& a, const ChainPoint& b) {
    int order = NaturalOrder(a.name, b.name, 17);
    if (order == 2) order = NaturalOrder(a.second, b.second, 9);
    if (order == 2) return false;
    return ascending ? order == 1 : order == -1;
  });
  for (int i = 0; i < n; ++i) PointSet(chain[i], points[static_cast<size_t>(i)]);
  return 1;
}

int MoveChainEntry(int from, int to, HWND owner) {
  JunctionListView<ChainEntry> chain = ChainList();
  const int n = chain.Count();
  bool refused = from == to || from < 0 || to < 0 || from >= n || to >= n;
  if (!refused) {
    ChainEntry& moved = chain[from];
    ChainEntry& target = chain[to];
    refused = (moved.point.kind == kPointStrip && StripGroup(moved.point) != 0) ||
              (target.point.kind == kPointStrip && (StripGroup(target.point) == 2 || StripGroup(target.point) == 3));
  }
  if (refused) {
    if (owner) ModuleMessageBox(owner, kMoveRefused, nullptr, 16, 0);
    return 0;
  }
  PointMove(from, to);
  ChainSelection() = to;
  return 1;
}

bool ChainJoinResult(int role, int nextRole, int* newRole, int* newNext) {
  static const int kPairs[][4] = {
      {0, 0, 1, 3},    {0, 1, 1, 2},   {0, 40, 1, 30}, {2, 2, 3, 1},   {2, 30, 3, 40},
      {3, 0, 2, 3},    {3, 1, 2, 2},   {3, 40, 2, 30}, {10, 2, 40, 1}, {10, 30, 40, 40},
      {40, 0, 10, 3},  {40, 1, 10, 2}, {40, 40, 10, 30},
  };
  for (const auto& p : kPairs)
    if (p[0] == role && p[1] == nextRole) {
      *newRole = p[2];
      *newNext = p[3];
      return true;
    }
  return false;
}

int ToggleChainJoin(int entry) {
  JunctionListView<ChainEntry> chain = ChainList();
  if (entry < 0 || entry + 1 >= chain.Count()) return 0;
  int a = 0, b = 0;
  if (!ChainJoinResult(chain[entry].role, chain[entry + 1].role, &a, &b)) return 0;
  chain[entry].role = static_cast<uint8_t>(a);
  chain[entry + 1].role = static_cast<uint8_t>(b);
  JunctionChaining().chainingModified = 2;
  return 1;
}

namespace {
// The tie button's action on entry b: 1 tie, 2 untie, 0 none; the roles it gives.
int TieAction(int b, int* role, int* nextRole) {
  JunctionListView<ChainEntry> chain = ChainList();
  const int n = chain.Count();
  if (b < 0 || b >= n) return 0;
  const bool last = b == n - 1, first = b == 0;
  *nextRole = -1;
  switch (chain[b].role) {
    case 0: *role = 40; return 1;
    case 1: if (last) return 0; *role = 10; return 1;
    case 10: if (last) return 0; *role = 1; return 2;
    case 2: if (last || chain[b + 1].role != 2) return 0; *role = 30; *nextRole = 1; return 1;
    case 3: if (first) return 0; *role = 30; return 1;
    case 30: if (first) return 0; *role = 3; return 2;
    case 40: *role = 0; return 2;
    default: return 0;
  }
}
}  // namespace

bool ChainTerminationToggleAllowed(int entry) {
  int role = 0, next = 0;
  return TieAction(entry, &role, &next) != 0 && TerminationList().Count() > 0;
}

int ToggleChainTermination(int entry, int termination) {
  int role = 0, next = 0;
  const int action = TieAction(entry, &role, &next);
  if (action == 2) {
    DetachTermination(entry, role, next);
    return 1;
  }
  if (action != 1 || termination < 0 || termination >= TerminationList().Count()) return 0;
  if (TerminationList()[termination].state == 255) return 0;
  AttachTermination(entry, termination, role, next);
  return 1;
}

bool ChainNeighbourAdjacent(int entry, int neighbour) {
  JunctionListView<ChainEntry> chain = ChainList();
  if (neighbour < 0 || neighbour >= chain.Count()) return false;
  JunctionPointDescriptor a = chain[entry].point, b = chain[neighbour].point;
  if (a.kind != kPointStrip || b.kind != kPointStrip || a.number != b.number || StripRail(a) != StripRail(b)) return false;
  return b.position == a.position + (neighbour > entry ? 1 : -1);
}

int ChainFoldedRole(int entry) {
  JunctionListView<ChainEntry> chain = ChainList();
  int role = chain[entry].role;
  if (CurrentPotentialKind() != kPotentialStrip) return role;
  JunctionPointDescriptor d = chain[entry].point;
  const int group = StripGroup(d);
  if ((group == 2 || group == 3) && ChainNeighbourAdjacent(entry, entry - 1)) {
    if (role == 2) role = 1;
    else if (role == 3) role = 100;
    else if (role == 30) role = 40;
    if (group == 3) return role;
  }
  if ((group == 1 || group == 2) && ChainNeighbourAdjacent(entry, entry + 1)) {
    if (role == 1) role = 100;
    else if (role == 10) role = 40;
    else if (role == 2) role = 3;
  }
  return role;
}

void AcceptPotentialChanges(int redraw) {
  JunctionChainingState& j = JunctionChaining();
  const int k = j.currentPotential;
  if (k >= 0 && k < PotentialList().Count()) {
    PotentialEntry& p = PotentialList()[k];
    if (p.state == 1 || p.state == 2) {
      p.state = 0;
      j.potentialModified = 2;
    }
  }
  JunctionListView<ChainEntry> chain = ChainList();
  JunctionListView<TerminationEntry> terms = TerminationList();
  for (int i = 0; i < chain.Count();) {
    ChainEntry& e = chain[i];
    if (e.state == 1) e.state = 0;
    if (e.state != 255) {
      ++i;
      continue;
    }
    if (Tied(e) && e.tieIndex >= 0 && e.tieIndex < terms.Count())
      terms[e.tieIndex].ties = static_cast<int8_t>(std::max(terms[e.tieIndex].ties - 1, 0));
    const int role = e.role;
    const int n = chain.Count();
    for (int m = i; m + 1 < n; ++m) chain[m] = chain[m + 1];
    chain.CountSet(n - 1);
    if ((role == 1 || role == 10) && i < chain.Count()) {
      uint8_t& r = chain[i].role;
      r = r == 2 ? 1 : r == 30 ? 40 : 0;
    }
    if ((role == 3 || role == 30) && i > 0) {
      uint8_t& r = chain[i - 1].role;
      r = r == 2 ? 3 : r == 10 ? 40 : 0;
    }
  }
  ChainSelection() = std::clamp<int32_t>(ChainSelection(), 0, std::max<int>(chain.Count() - 1, 0));
  for (int i = 0; i < chain.Count(); ++i) {
    ChainEntry& e = chain[i];
    if (!Tied(e) || e.tieIndex < 0 || e.tieIndex >= terms.Count() || terms[e.tieIndex].state != 255) continue;
    const int role = e.role;
    const int t = FindFreeTermination(2, 3);
    if (t >= 0) {
      AttachTermination(i, t, role, -1);
    } else {
      DetachTermination(i, role == 10 ? 1 : role == 30 ? 3 : role == 40 ? 0 : role, -1);
    }
  }
  for (int t = 0; t < terms.Count();) {
    if (terms[t].state == 1) terms[t].state = 0;
    if (terms[t].state != 255) {
      ++t;
      continue;
    }
    const int n = terms.Count();
    for (int m = t; m + 1 < n; ++m) terms[m] = terms[m + 1];
    terms.CountSet(n - 1);
    for (int i = 0; i < chain.Count(); ++i)
      if (chain[i].tieIndex > t) --chain[i].tieIndex;
  }
  TerminationSelection() = std::clamp<int32_t>(TerminationSelection(), 0, std::max<int>(terms.Count() - 1, 0));
  if (redraw && RedrawHook()) RedrawHook()();
  if (k >= 0) StorePotentialLists(k, 1);
}

}  // namespace fittingplans
