// The working lists of a chaining run merged into the shape of the accepted lists: each
// potential keeps its accepted identity, each chain its accepted order, roles and ties;
// what is new is appended and what disappeared stays marked deleted until accepted.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/module_shell.h"
#include "fittingplans/junction_lists.h"
#include "plans/error_log.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kNewPotentialFull = 182;
constexpr int kTieVanished = 905;

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool SameNames(const char* a, const char* as, const char* b, const char* bs, size_t size) {
  return std::strncmp(a, b, size) == 0 && std::strncmp(as, bs, 9) == 0;
}

// "  Új elem: " + " -> " + "Potenciál: " + name [+ " :" + second] [+ " -> " + label + element]
void ChangeLine(bool added, const PotentialEntry& p, int elementLabel, const char* name, const char* second) {
  char potential[40];
  PotentialDisplayName(p, potential, sizeof potential);
  std::string line = std::string(JunctionLabelText(added ? kLabelNew : kLabelDeleted)) + (added ? " -> " : " <- ") +
                     JunctionLabelText(kLabelPotential) + potential;
  if (elementLabel >= 0)
    line += std::string(added ? " -> " : " <- ") + JunctionLabelText(elementLabel) + Text(name, 17) + " :" + Text(second, 9);
  JunctionLogLine(line.c_str());
  JunctionChainingState& j = JunctionChaining();
  if (added) ++j.newCount;
  else ++j.deletedCount;
}

bool SameTriple(const int16_t* t, const JunctionPointDescriptor& d) {
  return t[0] == d.apparatus && t[1] == d.part && t[2] == d.point;
}

bool SameDevice(const JunctionPointDescriptor& a, const JunctionPointDescriptor& b) {
  return a.apparatus == b.apparatus && a.part == b.part && a.point == b.point;
}

bool SameStrip(JunctionPointDescriptor a, JunctionPointDescriptor b) {
  return a.number == b.number && a.position == b.position && StripRail(a) == StripRail(b);
}

void MarkChanged(PotentialEntry& p) {
  if (p.state == 0) p.state = 2;
}

PotentialEntry& Current() { return PotentialList()[JunctionChaining().currentPotential]; }

bool PotentialsMatch(const PotentialEntry& w, const PotentialEntry& a) {
  const int g = w.kind;
  const bool byTriple = g == kPotentialDevice || (g == kPotentialDeviceStrip && w.triple[0] >= 1);
  if (g == kPotentialStrip)
    return a.kind == kPotentialStrip && a.page == w.page && a.column == w.column && a.row == w.row;
  if (g == kPotentialCable || g == kPotentialCableStrip)
    return std::memcmp(a.triple, w.triple, sizeof w.triple) == 0;
  if (SameNames(w.name, w.second, a.name, a.second, 18)) return true;
  if (g >= 1 && a.kind == g) return true;
  return byTriple && std::memcmp(a.triple, w.triple, sizeof w.triple) == 0;
}

}  // namespace

void ComparePotentialLists() {
  JunctionChainingState& j = JunctionChaining();
  JunctionListView<PotentialEntry> working = PotentialList();
  std::vector<uint8_t> acceptedImage(static_cast<size_t>(kListHead + kPotentialCapacity * kPotentialEntry));
  {
    // The accepted list is read through the run's buffer, which holds the working list.
    std::vector<uint8_t> keep(j.potentialList, j.potentialList + acceptedImage.size());
    PotentialListRead(0);
    std::memcpy(acceptedImage.data(), j.potentialList, acceptedImage.size());
    std::memcpy(j.potentialList, keep.data(), keep.size());
  }
  JunctionListView<PotentialEntry> accepted{acceptedImage.data(), kPotentialCapacity};
  const int na = std::min<int>(accepted.Count(), kPotentialCapacity);
  for (int a = 0; a < na; ++a) accepted[a].state = 255;
  const int nw = working.Count();
  std::vector<uint8_t> chainKeep;
  for (int w = 0; w < nw; ++w) {
    PotentialEntry& p = working[w];
    int found = -1;
    for (int a = 0; a < na && found < 0; ++a)
      if (accepted[a].state == 255 && PotentialsMatch(p, accepted[a])) found = a;
    const bool byPoint = p.kind == kPotentialDevice || (p.kind == kPotentialDeviceStrip && p.triple[0] >= 1);
    for (int a = 0; a < na && found < 0 && byPoint; ++a) {
      if (accepted[a].state != 255) continue;
      // A device group under a new designation: one of its points is in the accepted chain.
      if (chainKeep.empty()) chainKeep.assign(j.chainingList, j.chainingList + kListHead + kChainMost * kChainingEntry);
      ChainListsRead(a, 0);
      JunctionListView<ChainEntry> chain = ChainList();
      for (int c = 0; c < chain.Count(); ++c) {
        if (chain[c].point.kind != kPointDevice || !SameTriple(p.triple, chain[c].point)) continue;
        found = a;
        DevicePrefixed(chain[c].name, sizeof chain[c].name, p.name, sizeof p.name);
        std::memcpy(p.second, chain[c].second, sizeof p.second);
        p.triple[0] = chain[c].point.apparatus;
        p.triple[1] = chain[c].point.part;
        p.triple[2] = chain[c].point.point;
        break;
      }
    }
    if (found >= 0) {
      p.state = 0;
      accepted[found].state = 0;
      p.accepted = static_cast<int16_t>(found);
    } else {
      p.state = 1;
      p.accepted = -1;
      ChangeLine(true, p, -1, nullptr, nullptr);
    }
  }
  if (!chainKeep.empty()) std::memcpy(j.chainingList, chainKeep.data(), chainKeep.size());
  for (int a = 0; a < na; ++a) {
    if (accepted[a].state != 255) continue;
    const int n = working.Count();
    if (n >= kPotentialMost) {
      ErrorListAddMessage(kNewPotentialFull, -1, -1, -1);
      continue;
    }
    PotentialEntry p = accepted[a];
    p.state = 255;
    p.first = 0;
    p.last = -1;
    p.accepted = static_cast<int16_t>(a);
    working[n] = p;
    working.CountSet(n + 1);
    ChainList().CountSet(0);
    TerminationList().CountSet(0);
    StorePotentialLists(n, 1);
    ChangeLine(false, p, -1, nullptr, nullptr);
  }
  j.potentialModified = 2;
}

void CompareTerminationLists(int potential) {
  JunctionChainingState& j = JunctionChaining();
  j.currentPotential = potential;
  JunctionListView<TerminationEntry> list = TerminationList();
  const int nw = list.Count();
  std::vector<TerminationEntry> copy(static_cast<size_t>(nw));
  for (int i = 0; i < nw; ++i) copy[static_cast<size_t>(i)] = list[i];
  PotentialEntry& p = Current();
  list.CountSet(0);
  if (p.accepted >= 0) {
    std::vector<uint8_t> chainKeep(j.chainingList, j.chainingList + kListHead + kChainMost * kChainingEntry);
    ChainListsRead(p.accepted, 0);
    std::memcpy(j.chainingList, chainKeep.data(), chainKeep.size());
  }
  std::vector<bool> matched(static_cast<size_t>(nw), false);
  const int na = list.Count();
  for (int a = 0; a < na; ++a) {
    TerminationEntry& e = list[a];
    int found = -1;
    for (int w = 0; w < nw && found < 0; ++w) {
      if (matched[static_cast<size_t>(w)]) continue;
      const TerminationEntry& c = copy[static_cast<size_t>(w)];
      if (e.point.kind == kPointDevice) {
        if (c.point.kind == kPointDevice && SameDevice(c.point, e.point)) found = w;
      } else if (e.point.kind == kPointStrip) {
        if (c.point.kind == kPointStrip && SameStrip(c.point, e.point)) found = w;
      } else if (SameNames(c.name, c.second, e.name, e.second, 17)) {
        found = w;
      }
    }
    if (found >= 0) {
      const int8_t ties = e.ties;
      e = copy[static_cast<size_t>(found)];
      e.ties = ties;
      e.state = 0;
      matched[static_cast<size_t>(found)] = true;
    } else {
      e.state = 255;
      MarkChanged(p);
      ChangeLine(false, p, kLabelTermination, e.name, e.second);
    }
  }
  for (int w = 0; w < nw; ++w) {
    if (matched[static_cast<size_t>(w)]) continue;
    const int n = list.Count();
    if (n >= kChainMost) break;
    list[n] = copy[static_cast<size_t>(w)];
    list[n].state = 1;
    list.CountSet(n + 1);
    MarkChanged(p);
    ChangeLine(true, p, kLabelTermination, list[n].name, list[n].second);
  }
  j.terminationModified = 2;
}

namespace {

// The accepted point's tie found again in the compared termination list.
void TieRefind(ChainEntry& e, const PotentialEntry& p) {
  if (e.tie.kind != kPointDevice && e.tie.kind != kPointStrip) return;
  JunctionListView<TerminationEntry> terms = TerminationList();
  int found = -1;
  const bool device = e.tie.kind == kPointDevice;
  for (int t = 0; t < terms.Count() && found < 0; ++t) {
    const TerminationEntry& c = terms[t];
    if (c.state == 255 || c.point.kind != e.tie.kind) continue;
    if (device ? SameDevice(c.point, e.tie) : SameStrip(c.point, e.tie)) found = t;
  }
  for (int t = 0; t < terms.Count() && found < 0; ++t) {
    TerminationEntry& c = terms[t];
    if (c.state == 255 || c.point.kind != e.tie.kind || !SameNames(c.name, c.second, e.tieName, e.tieSecond, 17)) continue;
    found = t;
    e.tieIndex = static_cast<int8_t>(t);
    if (device) {
      e.tie.apparatus = c.point.apparatus;
      e.tie.part = c.point.part;
      e.tie.point = c.point.point;
    } else {
      e.tie.number = c.point.number;
      e.tie.position = c.point.position;
      StripRail(e.tie) = StripRail(c.point);
    }
  }
  if (found >= 0) {
    std::memcpy(e.tieName, terms[found].name, sizeof e.tieName);
    std::memcpy(e.tieSecond, terms[found].second, sizeof e.tieSecond);
    return;
  }
  ErrorListAddMessage(kTieVanished, -1, -1, -1);
  const std::string vanished = ModuleString(720, "nem található");
  char line[200];
  std::snprintf(line, sizeof line, "   [%s:%s] ---> -%s:%s ---> %s!", Text(p.name, 18).c_str(), Text(p.second, 9).c_str(),
                Text(e.tieName, 17).c_str(), Text(e.tieSecond, 9).c_str(), vanished.c_str());
  HibaNaplo(kErrorContinuation, line);
  std::memset(&e.tie, 0, sizeof e.tie);
  std::snprintf(e.tieName, sizeof e.tieName, "???");
  std::snprintf(e.tieSecond, sizeof e.tieSecond, "???");
  std::snprintf(e.tie.designation, sizeof e.tie.designation, "???");
  std::snprintf(e.tie.pointName, sizeof e.tie.pointName, "???");
  e.tie.kind = kPointNoTie;
}

bool IsCore(const ChainEntry& e) { return e.point.kind == kPointCore; }

// The role of a point appended to the chain's end.
void AppendedRole(int i, bool firstOfPass) {
  JunctionListView<ChainEntry> chain = ChainList();
  ChainEntry& e = chain[i];
  ChainEntry& previous = chain[i - 1];
  const bool core = IsCore(e);
  if (firstOfPass || core) {
    const int t = PreferredTermination(core);
    if (t >= 0) {
      AttachTermination(i, t, 40, -1);
      return;
    }
    if (firstOfPass && core) {
      e.role = 0;
      return;
    }
  }
  if (IsCore(previous)) {
    e.role = 0;
    return;
  }
  if (previous.role == 3) previous.role = 2;
  else if (previous.role == 40 && !core) previous.role = 10;
  else if (previous.role == 0 && !firstOfPass) previous.role = 1;
  else {
    e.role = 0;
    return;
  }
  e.role = 3;
}

}  // namespace

void CompareChainingLists(int potential) {
  JunctionChainingState& j = JunctionChaining();
  j.currentPotential = potential;
  JunctionListView<ChainEntry> chain = ChainList();
  const int nw = chain.Count();
  std::vector<ChainEntry> copy(static_cast<size_t>(nw));
  for (int i = 0; i < nw; ++i) copy[static_cast<size_t>(i)] = chain[i];
  PotentialEntry& p = Current();
  chain.CountSet(0);
  if (p.accepted >= 0) {
    std::vector<uint8_t> termsKeep(j.terminationList, j.terminationList + kListHead + kChainMost * kTerminationEntry);
    ChainListsRead(p.accepted, 0);
    std::memcpy(j.terminationList, termsKeep.data(), termsKeep.size());
  }
  std::vector<bool> matched(static_cast<size_t>(nw), false);
  const int na = chain.Count();
  for (int a = 0; a < na; ++a) {
    ChainEntry& e = chain[a];
    int found = -1;
    for (int w = 0; w < nw && found < 0; ++w)
      if (!matched[static_cast<size_t>(w)] && e.point.kind == kPointDevice &&
          copy[static_cast<size_t>(w)].point.kind == kPointDevice && SameDevice(copy[static_cast<size_t>(w)].point, e.point))
        found = w;
    for (int w = 0; w < nw && found < 0; ++w)
      if (!matched[static_cast<size_t>(w)] &&
          SameNames(copy[static_cast<size_t>(w)].name, copy[static_cast<size_t>(w)].second, e.name, e.second, 17))
        found = w;
    if (found >= 0) {
      const ChainEntry& c = copy[static_cast<size_t>(found)];
      std::memcpy(e.name, c.name, sizeof e.name);
      std::memcpy(e.second, c.second, sizeof e.second);
      e.freeSlots = c.freeSlots;
      e.point = c.point;
      e.state = 0;
      matched[static_cast<size_t>(found)] = true;
    } else {
      e.state = 255;
      MarkChanged(p);
      ChangeLine(false, p, kLabelChain, e.name, e.second);
    }
    TieRefind(e, p);
  }
  int appended = 0, unmatched = 0;
  for (int w = 0; w < nw; ++w) unmatched += !matched[static_cast<size_t>(w)];
  for (int w = 0; w < nw; ++w) {
    if (matched[static_cast<size_t>(w)]) continue;
    const int n = chain.Count();
    if (n >= kChainMost) break;
    chain[n] = copy[static_cast<size_t>(w)];
    chain[n].state = 1;
    chain.CountSet(n + 1);
    MarkChanged(p);
    ChangeLine(true, p, kLabelChain, chain[n].name, chain[n].second);
    // A chain that is all new keeps the roles of its working list.
    if (na > 0 && unmatched < nw) AppendedRole(n, appended == 0);
    ++appended;
  }
  j.chainingModified = 2;
}

}  // namespace fittingplans
