// The ordering passes of one terminal strip over the current terminal table.
#include "terminal_order.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "stores/field_records.h"
#include "terminal_checks.h"
#include "terminal_strip_records.h"
#include "terminal_tables.h"

using namespace modulekit;
using namespace modulelib;

using namespace strip_records;

namespace {

constexpr int32_t kMessagePartnerMissing = 629;
constexpr int32_t kMessagePartnerBehind = 630;
constexpr int32_t kMessageNoSideFree = 631;
constexpr int32_t kMessageTableFull = 632;
constexpr int32_t kMessageNoPotentialPosition = 633;
constexpr int32_t kMessageMixedOrientation = 735;

void AllPlacementMarksReset() {
  for (int32_t i = 0; i < Count(); ++i) Rec(i).wireColour = kUnplaced;
}

// Where the record's link k was read, and its first occurrence.
void LinkOccurrence(int32_t i, int k, int32_t* page, int32_t* column, int32_t* row) {
  const ConnectionPointLevel& l = Main(i);
  const int occurrence = std::min<int>(l.values139[k - 1], 3);
  *page = LinkPage(i, k);
  *column = l.values17[occurrence];
  *row = l.values21[occurrence];
}
void MessageAtLink(int32_t id, int32_t i, int k) {
  int32_t page = 0, column = 0, row = 0;
  LinkOccurrence(i, k, &page, &column, &row);
  ErrorListAddMessage(id, page, column, row);
}
void MessageAtFirst(int32_t id, int32_t i) {
  const ConnectionPointLevel& l = Main(i);
  ErrorListAddMessage(id, l.values9[0], l.values17[0], l.values21[0]);
}

// A new empty record at the end: its position, -1 at the table's limit (632).
int32_t AppendEmpty(int32_t about) {
  if (Count() >= kRecordsMaximum) {
    MessageAtFirst(kMessageTableFull, about);
    return -1;
  }
  TerminalRecordEmpty(Rec(Count()));
  return Table().count++;
}

// The first free position (the first of two in a row with `pair`), made at the end
// when the table has none.
int32_t FirstFreePosition(bool pair, int32_t about) {
  for (int32_t i = 0; i < Count(); ++i)
    if (FreeFlag(i) && (!pair || (Inside(i + 1) && FreeFlag(i + 1)))) return i;
  const bool lastFree = Count() > 0 && FreeFlag(Count() - 1);
  const int32_t first = AppendEmpty(about);
  if (first < 0 || !pair) return first;
  if (lastFree) return first - 1;
  return AppendEmpty(about) < 0 ? -1 : first;
}

// The free side of a: left first, then right; -1 none.
int32_t FreeSide(int32_t a) {
  if (Inside(a - 1) && FreeFlag(a - 1)) return a - 1;
  if (Inside(a + 1) && FreeFlag(a + 1)) return a + 1;
  return -1;
}

// The record that carries link k with r: same number, read on the same page, not
// placed, of the type; -1 none.
int32_t LinkPartner(int k, int32_t r, int32_t type, bool evenPlaced = false) {
  for (int32_t q = 0; q < Count(); ++q) {
    if (q == r || !Collected(q) || (!evenPlaced && Placed(q)) || !OfType(q, type)) continue;
    if (Link(q, k) == Link(r, k) && LinkPage(q, k) == LinkPage(r, k)) return q;
  }
  return -1;
}

bool ShareOccurrencePage(int32_t a, int32_t b) {
  for (int ka = 0; ka < 4; ++ka)
    for (int kb = 0; kb < 4; ++kb) {
      const int16_t pa = Main(a).values9[ka], pb = Main(b).values9[kb];
      if (pa >= 0 && pa == pb) return true;
    }
  return false;
}

// Records a and b stand next to each other as link-k partners.
bool AdjacentPartners(int k, int32_t a, int32_t b) {
  if (!Inside(b) || !Collected(b) || Link(b, k) != Link(a, k) || LinkPage(b, k) != LinkPage(a, k)) return false;
  return k == 1 || ShareOccurrencePage(a, b);
}

// b is wired to a: a slot of b reaches a, or both reach one junction point. Terminals of
// two or more levels are never wired in this sense.
bool Wired(int32_t b, int32_t a) {
  if (!SingleLevel(a) || !SingleLevel(b)) return false;
  for (const ConnectionReferenceGroup& s : Main(b).references)
    if (SlotReaches(s, a)) return true;
  return SharedJunction(a, b);
}

// The slots of `from` that reach `to` emptied (not those through a junction point).
void EmptyConnectingSlots(int32_t from, int32_t to) {
  for (ConnectionReferenceGroup& s : Main(from).references)
    if (SlotReaches(s, to)) {
      s.head[0] = kSlotEmpty;
      s.values[2] = -1;
    }
}

std::vector<int32_t> PriorityTypes() {
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  // The first byte of a type's entry is its priority.
  int32_t prioritised = 0;
  for (int t = 0; t < kTerminalTypes; ++t) prioritised += types.typeNumber[t] > 0;
  std::vector<int32_t> list;
  for (int32_t priority = 1; priority <= prioritised; ++priority) {
    int32_t type = -1;
    for (int t = 0; t < kTerminalTypes && type < 0; ++t)
      if (types.typeNumber[t] == priority) type = t + 2;
    list.push_back(type);
  }
  return list;
}

int32_t PlaceLinkPartner(int k, int32_t type, int32_t pinMode, int32_t r);

// The pair placed: the other link of both records follows.
int32_t ContinueWithOtherLink(int k, int32_t type, int32_t pinMode, int32_t r, int32_t p) {
  const int other = k == 1 ? 2 : 1;
  const int32_t rNow = PlaceLinkPartner(other, type, pinMode, r);
  PlaceLinkPartner(other, type, pinMode, p);
  return rNow;
}

int32_t PlaceLinkPartner(int k, int32_t type, int32_t pinMode, int32_t r) {
  if (!Inside(r) || !Collected(r) || Link(r, k) <= 0) return r;
  if (Pinned(r)) {
    for (int32_t side : {r - 1, r + 1}) {
      if (!AdjacentPartners(k, r, side)) continue;
      const bool already = Placed(r) && Placed(side) && Pinned(side);
      MarkPlaced(r);
      MarkPlaced(side);
      Pin(side);
      if (already) return r;
      return ContinueWithOtherLink(k, type, pinMode, r, side);
    }
  }
  int32_t p = LinkPartner(k, r, type);
  if (p < 0) {
    MessageAtLink(kMessagePartnerMissing, r, k);
    return r;
  }
  if (Pinned(p)) {
    if (p > r) {
      MessageAtLink(kMessagePartnerBehind, r, k);
      int32_t page = 0, column = 0, row = 0;
      LinkOccurrence(p, k, &page, &column, &row);
      char reference[64] = {};
      logical::CrossReferenceText(page, column, row, reference);
      char line[256];
      std::snprintf(line, sizeof line, "%s: %s, %s= %5i - %5i", cp1250::FromUtf8("Következő sorkapocshely").c_str(),
                    reference, cp1250::FromUtf8("Prioritás").c_str(), r + 1, p + 1);
      HibaNaplo(kErrorContinuation, line);
    }
    return r;
  }
  if (Pinned(r)) {
    const int32_t side = FreeSide(r);
    if (side < 0) {
      MessageAtFirst(kMessageNoSideFree, r);
      return r;
    }
    SwapTerminals(p, side);
    MarkPlaced(r);
    MarkPlaced(side);
    Pin(side);
    p = side;
  } else {
    const int32_t at = PlaceTerminalNear(2, type, pinMode, r, p);
    if (at < 0) return r;
    // The partner stands beside a's new place when a side was free.
    const int32_t left = at - 1, right = at + 1;
    if (Inside(left) && Placed(left) && AdjacentPartners(k, at, left)) p = left;
    else if (Inside(right) && Placed(right) && AdjacentPartners(k, at, right)) p = right;
    else return at;
    r = at;
  }
  return ContinueWithOtherLink(k, type, pinMode, r, p);
}

// `act` on every record `want` takes, in table order; a position whose record the act
// replaced by another is looked at again, one the act left as it was is not.
template <class Pred>
void ForEachUntilStable(Pred want, void (*act)(int32_t, int32_t, int32_t), int32_t type, int32_t pinMode) {
  for (int32_t i = 0; i < Count(); ++i)
    for (int guard = 0; guard < kRecordsMaximum && Inside(i) && want(i); ++guard) {
      const TerminalRecord before = Rec(i);
      act(type, pinMode, i);
      if (!Inside(i) || std::memcmp(&before, &Rec(i), sizeof before) == 0) break;
    }
}

// The members of the jumper of j.
bool JumperMember(int k, int32_t j, int32_t m) {
  return Collected(m) && Jumper(m, k) == Jumper(j, k) && JumperPage(m, k) == JumperPage(j, k);
}

void GroupJumper(int k, int32_t type) {
  std::set<std::pair<int32_t, int32_t>> done;
  for (int32_t j = 0; j < Count(); ++j) {
    if (!Collected(j) || Placed(j) || !OfType(j, type) || Jumper(j, k) <= 0) continue;
    const std::pair<int32_t, int32_t> jumper{Jumper(j, k), JumperPage(j, k)};
    if (!done.insert(jumper).second) continue;
    const int32_t number = jumper.first, page = jumper.second;
    auto member = [&](int32_t m) { return Collected(m) && Jumper(m, k) == number && JumperPage(m, k) == page; };
    for (int link = 1; link <= 2; ++link)
      for (int32_t m = 0; m < Count(); ++m)
        if (member(m) && !Placed(m) && Link(m, link) > 0) PlaceLinkedTerminal(type, -1, m);
    for (int32_t m = 0; m < Count(); ++m) {
      if (!member(m) || Placed(m) || HasLink(m) || !OfType(m, type)) continue;
      PlaceTerminalNear(-1, type, -1, m, -1);
      TrimEmptyTail();
      m = -1;  // the moves reorder the table: look again from its start
    }
  }
}

// The runs of the members of jumper k without link numbers and without the other
// jumper, each ordered by key; pinned members keep their places.
void SortJumperRuns(int k) {
  const int other = k == 1 ? 2 : 1;
  auto plain = [&](int32_t i) { return Collected(i) && Jumper(i, k) > 0 && !HasLink(i) && Jumper(i, other) <= 0; };
  for (int32_t i = 0; i < Count(); ++i) {
    if (!plain(i)) continue;
    int32_t end = i;
    while (Inside(end + 1) && plain(end + 1) && JumperMember(k, i, end + 1)) ++end;
    for (int32_t a = i; a <= end; ++a) {
      if (Pinned(a)) continue;
      int32_t best = a;
      for (int32_t b = a + 1; b <= end; ++b)
        if (!Pinned(b) && Key(b) < Key(best)) best = b;
      if (best != a) SwapTerminals(a, best);
    }
    i = end;
  }
}

// Inside a jumper-1 run the later link-1 pairs of the jumper whose key is below the key
// of the pair at K are brought in front of it pair by pair, the smallest first. The pair
// at K and the records after it shift back, so that nothing else leaves its order; a pair
// that would have to move a pinned record stays.
void ForwardJumperLinkPairs() {
  auto movable = [](int32_t from, int32_t to) {
    for (int32_t i = from; i <= to; ++i)
      if (!Inside(i) || Pinned(i)) return false;
    return true;
  };
  for (int32_t kpos = 0; kpos < Count(); ++kpos) {
    if (!Collected(kpos) || Jumper(kpos, 1) <= 0 || Link(kpos, 1) <= 0) continue;
    int32_t at = kpos;
    if (Inside(at - 1) && AdjacentPartners(1, at, at - 1)) --at;
    if (!Inside(at + 1) || !AdjacentPartners(1, at, at + 1)) continue;
    const int32_t threshold = Key(at);
    for (int guard = 0; guard < kRecordsMaximum; ++guard) {
      int32_t best = -1;
      for (int32_t q = at + 2; Inside(q + 1); ++q) {
        if (Link(q, 1) <= 0 || !AdjacentPartners(1, q, q + 1)) continue;
        const bool ofJumper = JumperMember(1, kpos, q) || JumperMember(1, kpos, q + 1);
        if (!ofJumper || Key(q) >= threshold || !movable(at, q + 1)) continue;
        if (best < 0 || Key(q) < Key(best)) best = q;
      }
      if (best < 0) break;
      for (int32_t m = 0; m < 2; ++m)
        for (int32_t p = best + m; p > at + m; --p) SwapTerminals(p - 1, p);
      at += 2;
      kpos += 2;
    }
  }
}

// Pairs of the type linked by link k alone, as pairs by their first member's key.
void SortPairsLinkedBy(int k, int32_t type) {
  const int other = k == 1 ? 2 : 1;
  auto alone = [&](int32_t i) {
    return Collected(i) && OfType(i, type) && !Pinned(i) && Link(i, other) <= 0 && !HasJumper(i);
  };
  std::vector<int32_t> pairs;
  for (int32_t i = 0; Inside(i + 1); ++i)
    if (alone(i) && alone(i + 1) && Link(i, k) > 0 && AdjacentPartners(k, i, i + 1)) pairs.push_back(i++);
  for (size_t a = 0; a < pairs.size(); ++a) {
    size_t best = a;
    for (size_t b = a + 1; b < pairs.size(); ++b)
      if (Key(pairs[b]) < Key(pairs[best])) best = b;
    if (best == a) continue;
    SwapTerminals(pairs[a], pairs[best]);
    SwapTerminals(pairs[a] + 1, pairs[best] + 1);
  }
}

bool PlainRecord(int32_t i, int32_t type) {
  return Collected(i) && OfType(i, type) && !HasLink(i) && !HasJumper(i) && Potential(i) < 0;
}

// The block that starts at j: up to the next record with group position 3, or j alone.
int32_t BlockEnd(int32_t j) {
  if (GroupPosition(j) != kFirst) return j;
  int32_t end = j;
  while (Inside(end + 1) && GroupPosition(end) != kLast) ++end;
  return end;
}
bool BlockStart(int32_t j, int32_t type) {
  return PlainRecord(j, type) && !Pinned(j) && (GroupPosition(j) == kAlone || GroupPosition(j) == kFirst);
}

// What the moves leave behind: jumper runs, numbers, slots, group marks, orientation.
void StripChecks() {
  CheckJumperRuns1();
  CheckJumperRuns2();
  ReportTerminalBlocks((SettingsByte(kTerminalNumberOptionByte) & 2) ? 1 : 0);
  LabelUpperLevels();
  ResolveStripSlots();
  if (SettingsWord(kTerminalConnectedGroupsWord) != 0) MarkConnectedGroups();
  LinkPotentialRuns();
  MarkPotentialGroups();
  CheckLinkPairTypes();
  TrimEmptyTail();
  const TerminalStripState& s = TerminalStrip();
  CheckGroupOrientation(s.place, s.rail, s.numberOffset, kMessageMixedOrientation, 0);
  AllPlacementMarksReset();
}

}  // namespace

TerminalStripState& TerminalStrip() {
  static TerminalStripState state;
  return state;
}

void TerminalFixedFlagsBackupTake() {
  TerminalStripState& s = TerminalStrip();
  for (int32_t i = 0; i < kRecordsMaximum; ++i) s.fixedBackup[i] = i < Count() ? Rec(i).positionLock : kFree;
}

int32_t SwapTerminals(int32_t a, int32_t b) {
  if (a == b) return 2;
  if (!Inside(a) || !Inside(b) || Pinned(a) || Pinned(b)) return -1;
  std::swap(Rec(a), Rec(b));
  return 2;
}

int32_t PlaceTerminalNear(int32_t mode, int32_t type, int32_t pinMode, int32_t a, int32_t b) {
  int32_t at = a;
  if (pinMode == -1) {
    const int32_t free = FirstFreePosition(mode == 2, a);
    if (free < 0) return -1;
    if (SwapTerminals(a, free) != 2) return -1;
    if (b == free) b = a;
    at = free;
    Pin(at);
    MarkPlaced(at);
    if (mode == -1) {
      PullWiredTerminals(at, 1, type);
      return at;
    }
  }
  if (mode != 2 || !Inside(b)) return at;
  const int32_t side = FreeSide(at);
  if (side < 0) {
    MessageAtFirst(kMessageNoSideFree, at);
    return at;
  }
  if (SwapTerminals(b, side) != 2) return at;
  Pin(side);
  MarkPlaced(side);
  MarkPlaced(at);
  return at;
}

int32_t PlaceLinkPartner1(int32_t type, int32_t pinMode, int32_t r) { return PlaceLinkPartner(1, type, pinMode, r); }
int32_t PlaceLinkPartner2(int32_t type, int32_t pinMode, int32_t r) { return PlaceLinkPartner(2, type, pinMode, r); }

int32_t PlaceLinkChain(int32_t type, int32_t pinMode, int32_t r) {
  if (!Inside(r) || !Collected(r) || Placed(r) || Pinned(r) || !HasLink(r)) return 0;
  // Walks from `from` along link `k`, then the other link of each next member in turn:
  // the far end and the link by which it joins; the walk's length in members.
  auto walk = [&](int32_t from, int k, int32_t* joinLink) {
    int32_t current = from, members = 1;
    *joinLink = 0;
    for (int guard = 0; guard < kRecordsMaximum; ++guard) {
      if (Link(current, k) <= 0) break;
      const int32_t next = LinkPartner(k, current, type, true);
      if (next < 0) break;
      if (next == from) return std::pair<int32_t, int32_t>{-1, 0};
      *joinLink = k;
      current = next;
      ++members;
      k = k == 1 ? 2 : 1;
    }
    return std::pair<int32_t, int32_t>{current, members};
  };
  int32_t join = 0;
  const int firstLink = Link(r, 1) > 0 ? 1 : 2;
  const auto end = walk(r, firstLink, &join);
  if (end.first < 0) return 0;
  // From that end the walk leaves by the link it joined with.
  const int32_t start = end.first;
  const int leave = join ? join : (firstLink == 1 ? 2 : 1);
  int32_t otherJoin = 0;
  const auto other = walk(start, leave, &otherJoin);
  if (other.first < 0 || other.second < 3) return 0;
  const bool fromStart = Key(start) <= Key(other.first);
  const int32_t from = fromStart ? start : other.first;
  const int joinedBy = fromStart ? leave : otherJoin;
  if (joinedBy == 2) PlaceLinkPartner2(type, pinMode, from);
  else PlaceLinkPartner1(type, pinMode, from);
  return 1;
}

void PlaceLinkedTerminal(int32_t type, int32_t pinMode, int32_t r) {
  if (PlaceLinkChain(type, pinMode, r)) return;
  const int32_t at = PlaceLinkPartner1(type, pinMode, r);
  PlaceLinkPartner2(type, pinMode, at);
}

void PlaceTerminalsOfType(int32_t mode, int32_t type, int32_t pinMode) {
  if (mode == 2) {
    const bool pinned = pinMode == 2;
    ForEachUntilStable(
        [&](int32_t i) {
          return Collected(i) && OfType(i, type) && HasLink(i) && !Placed(i) && Pinned(i) == pinned;
        },
        PlaceLinkedTerminal, type, pinMode);
    return;
  }
  for (int32_t i = 0; i < Count(); ++i)
    for (int guard = 0; guard < kRecordsMaximum && Inside(i); ++guard) {
      if (!Collected(i) || !OfType(i, type) || Pinned(i) || Placed(i)) break;
      if (PlaceTerminalNear(-1, type, -1, i, -1) < 0) return;
    }
}

void PullWiredTerminals(int32_t r, int32_t direction, int32_t type) {
  int32_t current = r, last = -1;
  for (int32_t e = r + direction; Inside(e) && FreeFlag(e); e += direction) {
    int32_t candidate = -1;
    for (int32_t c = 0; c < Count() && candidate < 0; ++c)
      if (c != current && Collected(c) && FreeFlag(c) && !Placed(c) && OfType(c, type) && Wired(c, current) &&
          (FreeFlag(current) || Potential(c) < 0))
        candidate = c;
    if (candidate < 0 || SwapTerminals(candidate, e) != 2) break;
    EmptyConnectingSlots(e, current);
    EmptyConnectingSlots(current, e);
    if (last < 0) SetGroupPosition(r, direction < 0 ? kLast : kFirst);
    SetGroupPosition(e, kInner);
    Pin(e);
    MarkPlaced(e);
    last = current = e;
  }
  if (last >= 0) SetGroupPosition(last, direction < 0 ? kFirst : kLast);
}

void GroupJumper1(int32_t type) { GroupJumper(1, type); }
void GroupJumper2(int32_t type) { GroupJumper(2, type); }

void GroupByPotential(int32_t type) {
  BusWireGroupOrderRebuild();
  const FieldRecordStore& store = FieldRecords();
  auto member = [&](int32_t i, int32_t potential) {
    return Collected(i) && OfType(i, type) && SingleLevel(i) && FreeFlag(i) && Potential(i) == potential;
  };
  for (int d = 0; d <= kBusWires; ++d) {
    const int32_t potential = store.busWireDisplay[d];
    if (potential < 0) continue;
    int32_t first = -1;
    for (int32_t i = 0; i < Count() && first < 0; ++i)
      if (member(i, potential)) first = i;
    if (first < 0) continue;
    const int32_t at = FirstFreePosition(false, first);
    if (at < 0 || SwapTerminals(first, at) != 2) continue;
    Pin(at);
    SetGroupPosition(at, kAlone);
    std::vector<int32_t> members{at};
    for (int32_t i = at + 1; i < Count(); ++i) {
      if (!member(i, potential)) continue;
      int32_t next = members.back() + 1;
      while (Inside(next) && !FreeFlag(next)) ++next;
      if (!Inside(next)) {
        MessageAtFirst(kMessageNoPotentialPosition, i);
        break;
      }
      if (SwapTerminals(i, next) != 2) continue;
      Pin(next);
      members.push_back(next);
      if (next != i) --i;  // the record swapped out of the group's way is looked at again
    }
    for (size_t m = 0; m < members.size(); ++m)
      SetGroupPosition(members[m], members.size() == 1 ? kAlone
                                   : m == 0           ? kFirst
                                   : m + 1 == members.size() ? kLast
                                                             : kInner);
    // The wired records of the group's type with its potential or none follow it.
    for (size_t m = 0; m < members.size(); ++m)
      for (int32_t c = 0; c < Count(); ++c) {
        if (!Collected(c) || !OfType(c, type) || !FreeFlag(c) || !Wired(c, members[m])) continue;
        if (Potential(c) >= 0 && Potential(c) != potential) continue;
        int32_t next = members.back() + 1;
        while (Inside(next) && !FreeFlag(next)) ++next;
        if (!Inside(next)) {
          MessageAtFirst(kMessageNoPotentialPosition, c);
          break;
        }
        if (SwapTerminals(c, next) != 2) continue;
        Main(next).potential = static_cast<int16_t>(potential);
        EmptyConnectingSlots(next, members[m]);
        SetGroupPosition(next, kInner);
        Pin(next);
        members.push_back(next);
      }
  }
}

void SortRange(int32_t a, int32_t b) {
  for (int32_t i = a; i <= b && Inside(i); ++i) {
    if (BackupPinned(i)) continue;
    int32_t best = i;
    for (int32_t j = i + 1; j <= b && Inside(j); ++j)
      if (!BackupPinned(j) && Key(j) < Key(best)) best = j;
    if (best != i) std::swap(Rec(i), Rec(best));
  }
}

void SortGroupRuns() {
  for (int32_t i = 0; i < Count(); ++i) {
    if (!Collected(i) || GroupPosition(i) != kFirst || Link(i, 1) > 0) continue;
    int32_t end = i;
    while (Inside(end + 1) && !HasLink(end + 1)) {
      ++end;
      if (GroupPosition(end) == kLast) break;
    }
    SortRange(i, end);
    for (int32_t m = i; m <= end; ++m) SetGroupPosition(m, m == i ? kFirst : m == end ? kLast : kInner);
    i = end;
  }
}

void SortLinkPairs() {
  for (int k = 1; k <= 2; ++k) {
    const int other = k == 1 ? 2 : 1;
    for (int32_t i = 0; Inside(i + 1); ++i) {
      if (!Collected(i) || Link(i, k) <= 0 || Link(i, other) > 0 || Link(i + 1, other) > 0) continue;
      if (!AdjacentPartners(k, i, i + 1)) continue;
      if (Key(i + 1) < Key(i)) SwapTerminals(i, i + 1);
      ++i;
    }
  }
  ForwardJumperLinkPairs();
  SortJumperRuns(1);
  SortJumperRuns(2);
}

void SortPairsOfType(int32_t type) {
  SortPairsLinkedBy(1, type);
  SortPairsLinkedBy(2, type);
}

void SortPlainTerminals(int32_t type) {
  std::vector<int32_t> plain;
  for (int32_t i = 0; i < Count(); ++i)
    if (PlainRecord(i, type) && GroupPosition(i) == kAlone && !Pinned(i)) plain.push_back(i);
  for (size_t a = 0; a < plain.size(); ++a) {
    size_t best = a;
    for (size_t b = a + 1; b < plain.size(); ++b)
      if (Key(plain[b]) < Key(plain[best])) best = b;
    if (best != a) SwapTerminals(plain[a], plain[best]);
  }
  for (int32_t j = 0; j < Count(); ++j) {
    if (!BlockStart(j, type)) continue;
    for (int32_t m = BlockEnd(j) + 1; m < Count(); ++m) {
      if (!BlockStart(m, type)) continue;
      const int32_t mEnd = BlockEnd(m);
      if (Key(m) >= Key(j)) {
        m = mEnd;
        continue;
      }
      bool free = true;
      for (int32_t x = j; x <= mEnd && free; ++x) free = !Pinned(x);
      if (!free) {
        m = mEnd;
        continue;
      }
      std::rotate(&Rec(j), &Rec(m), &Rec(mEnd) + 1);
      m = BlockEnd(j);
    }
  }
}

void OrderTerminalStrip() {
  TakeJunctionPotentials();
  const std::vector<int32_t> priorities = PriorityTypes();
  if (!priorities.empty()) {
    for (int32_t type : priorities) PlaceTerminalsOfType(2, type, 2);
    // A priority no type holds (-1) places the linked terminals of all types and takes
    // part in none of the other passes.
    for (int32_t type : priorities) {
      if (type >= 0) {
        GroupJumper1(type);
        GroupJumper2(type);
      }
      PlaceTerminalsOfType(2, type, -1);
    }
    for (int32_t i = 0; i < Count(); ++i)
      if (Pinned(i)) MarkPlaced(i);
    for (int32_t type : priorities)
      for (int32_t i = 0; i < Count() && type >= 0; ++i) {
        if (!Placed(i) || !OfType(i, type)) continue;
        if (Inside(i - 1) && !Placed(i - 1)) PullWiredTerminals(i, -1, type);
        else if (Inside(i + 1) && !Placed(i + 1)) PullWiredTerminals(i, 1, type);
      }
    AllPlacementMarksReset();
    for (int32_t type : priorities) {
      if (type < 0) continue;
      GroupByPotential(type);
      PlaceTerminalsOfType(-1, type, -1);
    }
  } else {
    AllPlacementMarksReset();
  }
  const TerminalStripState& s = TerminalStrip();
  for (int32_t i = 0; i < Count() && i < kRecordsMaximum; ++i) Rec(i).positionLock = s.fixedBackup[i];
  SortGroupRuns();
  SortLinkPairs();
  for (int32_t type : priorities)
    if (type >= 0) SortPairsOfType(type);
  for (int32_t type : priorities)
    if (type >= 0) SortPlainTerminals(type);
  StripChecks();
}
