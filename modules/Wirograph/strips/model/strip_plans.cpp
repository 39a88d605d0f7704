// The exchange and type change planning passes and the counts of their questions.
#include "strips/model/strip_plans.h"

#include <cstring>

#include "strips/model/strip_entry_fields.h"
#include "win32.h"

using namespace modulelib;

namespace {

// The last slot of a run started at `first`: up to and including the first member whose
// code closes it, or the end of the table. A member that `passes` is no member.
template <typename Code, typename Passes>
int RunEnd(int count, int first, Code code, Passes passes) {
  for (int i = first; i < count; ++i) {
    if (passes(i)) continue;
    const int c = code(i);
    if (c == 2 || c == 20) return i;
  }
  return count - 1;
}

// The common value of the members of a run: unset, the one value while they agree, then
// 0 for good; `forced` members make it `forcedValue`.
struct RunCommon {
  int value = -1;
  void Take(int v) {
    if (value == -1) value = v;
    else if (value != v) value = 0;
  }
};

// ---- exchange ----

void ExchangeReset(StripExchangeRecord* records) {
  for (int s = 0; s < kStripsPerPlace; ++s) {
    StripExchangeRecord& r = records[s];
    r.receives = 0;
    r.table.count = static_cast<int16_t>(r.loadedCount);
    std::memset(r.targetSlot, 0, sizeof r.targetSlot);
    std::memset(r.conflict, 0, sizeof r.conflict);
    std::memset(r.slotConflict, 0, sizeof r.slotConflict);
    std::memset(r.arrivalStrip, 0, sizeof r.arrivalStrip);
    std::memset(r.arrivalSlot, 0, sizeof r.arrivalSlot);
    for (int i = 0; i < kStripSlots; ++i) {
      if (r.targetStrip[i] == s + 1) r.targetStrip[i] = 0;
      // Slots added by an earlier pass are empty again.
      if (i >= r.loadedCount) {
        r.table.entries[i].inUse = 0;
        r.targetStrip[i] = 0;
        r.keepPosition[i] = 0;
      }
    }
  }
}

struct Beeper {
  bool found = false;
  void Conflict() {
    if (!found) MessageBeep(0);
    found = true;
  }
};

void ExchangeJumpers(StripExchangeRecord& r, Beeper& beep, bool propagate) {
  const int n = r.table.count;
  for (int i = 0; i < n; ++i) {
    if (!r.targetStrip[i]) continue;
    for (int side = 0; side < 2; ++side) {
      const int j = StripJumper(r.table.entries[i], side);
      if (j <= 0) continue;
      for (int k : {i + 1, i - 1}) {
        if (k < 0 || k >= n || StripJumper(r.table.entries[k], side) != j) continue;
        const bool differs = r.targetStrip[k] != r.targetStrip[i];
        if (propagate ? (!differs && r.conflict[k]) : differs) {
          if (!r.conflict[i]) beep.Conflict();
          r.conflict[i] = 1;
        }
      }
    }
  }
}

void ExchangeRails(StripExchangeRecord& r, Beeper& beep) {
  const int n = r.table.count;
  for (int side = 0; side < 2; ++side) {
    auto code = [&](int i) { return StripRailCode(r.table.entries[i], side); };
    auto passes = [&](int i) { return code(i) == 4; };
    for (int i = 0; i < n;) {
      if (StripRail(r.table.entries[i], side) <= 0) {
        ++i;
        continue;
      }
      const int last = RunEnd(n, i, code, passes);
      RunCommon common;
      for (int m = i; m <= last; ++m) {
        if (passes(m)) continue;
        if (common.value != 0 && common.value != kNoStrip) common.Take(r.targetStrip[m]);
        if (r.targetStrip[m] && r.conflict[m]) common.value = kNoStrip;
      }
      for (int m = i; m <= last; ++m)
        if (!passes(m) && r.targetStrip[m] && r.targetStrip[m] != common.value) {
          if (!r.conflict[m]) beep.Conflict();
          r.conflict[m] = 1;
        }
      i = last > i ? last : i + 1;
    }
  }
}

void ExchangeTake(StripExchangeRecord& from, int fromStrip, int slot, StripExchangeRecord& to, int toSlot) {
  to.arrivalStrip[toSlot] = static_cast<uint8_t>(fromStrip + 1);
  to.arrivalSlot[toSlot] = static_cast<int16_t>(slot + 1);
  from.targetSlot[slot] = static_cast<int16_t>(toSlot + 1);
}

void ExchangeKeptPositions(StripExchangeRecord* records, Beeper& beep) {
  for (int s = 0; s < kStripsPerPlace; ++s) {
    StripExchangeRecord& r = records[s];
    for (int l = 0; l < r.loadedCount; ++l) {
      const int d = r.targetStrip[l];
      if (d < 1 || d > kStripsPerPlace || d == s + 1) continue;
      if (!StripTerminalFixed(r.table.entries[l]) || !r.keepPosition[l]) continue;
      StripExchangeRecord& t = records[d - 1];
      t.receives = 1;
      const int n = l + 1;
      bool take = false;
      if (t.table.count < n) {
        t.table.count = static_cast<int16_t>(n);
        take = true;
      } else if (StripSlotUsed(t.table.entries[l]) && t.targetStrip[l]) {
        take = t.arrivalStrip[l] == 0;
      } else if (StripSlotUsed(t.table.entries[l])) {
        take = t.arrivalStrip[l] == 0 && t.table.entries[l].positionLock < 0;
        // The terminal pushed off its slot gets another one of its own strip.
        if (take) t.targetStrip[l] = static_cast<uint8_t>(d);
      } else {
        take = t.arrivalStrip[l] == 0;
      }
      if (take) {
        ExchangeTake(r, s, l, t, l);
      } else {
        beep.Conflict();
        r.slotConflict[l] = 1;
      }
    }
  }
}

void ExchangeFreePlacement(StripExchangeRecord* records, Beeper& beep) {
  for (int s = 0; s < kStripsPerPlace; ++s) {
    StripExchangeRecord& r = records[s];
    for (int j = 0; j < r.table.count; ++j) {
      const int d = r.targetStrip[j];
      if (d < 1 || d > kStripsPerPlace || r.targetSlot[j]) continue;
      StripExchangeRecord& t = records[d - 1];
      t.receives = 1;
      int g = -1;
      for (int k = 0; k < t.table.count && g < 0; ++k)
        if ((!StripSlotUsed(t.table.entries[k]) || t.targetStrip[k]) && !t.arrivalStrip[k]) g = k;
      if (g < 0 && t.table.count < kStripSlots) {
        g = t.table.count;
        t.table.count = static_cast<int16_t>(g + 1);
      }
      if (g < 0) {
        if (!r.conflict[j]) beep.Conflict();
        r.conflict[j] = 1;
        continue;
      }
      ExchangeTake(r, s, j, t, g);
    }
  }
}

// ---- type change ----

int NewCode(const StripTypeChangeRecord& r, int i) { return r.newType[i] >= 2 ? r.newType[i] : 0; }

struct TypeRun {
  int first, last;
};

template <typename Each>
void ForEachRailRun(const StripTypeChangeRecord& r, int startSide, int codeSide, Each each) {
  const int n = r.table.count;
  auto code = [&](int i) { return StripRailCode(r.table.entries[i], codeSide); };
  auto passes = [&](int i) { return code(i) == 0; };
  for (int i = 0; i < n;) {
    if (StripRail(r.table.entries[i], startSide) <= 0) {
      ++i;
      continue;
    }
    const int last = RunEnd(n, i, code, passes);
    each(TypeRun{i, last}, passes);
    i = last > i ? last : i + 1;
  }
}

template <typename Each>
void ForEachBlock(const StripTypeChangeRecord& r, Each each) {
  const int n = r.table.count;
  auto passes = [&](int i) { return StripBlockMarker(r.table.entries[i]) == 0; };
  for (int i = 0; i < n;) {
    if (passes(i)) {
      ++i;
      continue;
    }
    int last = n - 1;
    for (int k = i; k < n; ++k)
      if (StripBlockMarker(r.table.entries[k]) == 3) {
        last = k;
        break;
      }
    each(TypeRun{i, last}, passes);
    i = last + 1;
  }
}

void TypeMark(StripTypeChangeRecord& r, int i, uint8_t bit, bool& marked) {
  if (!(r.state[i] & bit)) marked = true;
  r.state[i] |= bit;
}

void TypeJumpers(StripTypeChangeRecord& r, bool propagate, bool& marked) {
  const int n = r.table.count;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < n; ++i) {
      const int j = StripJumper(r.table.entries[i], side);
      if (NewCode(r, i) < 2 || j <= 0) continue;
      for (int k : {i + 1, i - 1}) {
        if (k < 0 || k >= n || StripJumper(r.table.entries[k], side) != j) continue;
        const bool hit = propagate ? (r.state[k] & (kTypeRailConflict | kTypeBlockConflict)) != 0
                                   : NewCode(r, k) != NewCode(r, i);
        if (hit) TypeMark(r, i, kTypeJumperConflict, marked);
      }
    }
}

// A group's common new type; members whose own new type differs get `bit`.
template <typename Passes>
void TypeGroupCheck(StripTypeChangeRecord& r, TypeRun run, Passes passes, uint8_t forcing, uint8_t bit,
                    bool& marked) {
  RunCommon common;
  bool forced = false;
  for (int m = run.first; m <= run.last; ++m) {
    if (NewCode(r, m) && (r.state[m] & forcing)) forced = true;
    if (!passes(m)) common.Take(NewCode(r, m));
  }
  const int value = forced ? 31 : common.value;
  for (int m = run.first; m <= run.last; ++m)
    if (!passes(m) && NewCode(r, m) && NewCode(r, m) != value) TypeMark(r, m, bit, marked);
}

template <typename Passes>
void TypeGroupPropagate(StripTypeChangeRecord& r, TypeRun run, Passes passes, uint8_t from, uint8_t bit,
                        bool& marked) {
  bool any = false;
  for (int m = run.first; m <= run.last; ++m)
    if (!passes(m) && (r.state[m] & from)) any = true;
  if (!any) return;
  for (int m = run.first; m <= run.last; ++m)
    if (!passes(m)) TypeMark(r, m, bit, marked);
}

void RailPropagate(StripTypeChangeRecord& r, int startSide, int codeSide, bool& marked) {
  ForEachRailRun(r, startSide, codeSide, [&](TypeRun run, auto passes) {
    TypeGroupPropagate(r, run, passes, kTypeJumperConflict | kTypeBlockConflict, kTypeRailConflict, marked);
  });
}

void BlockPropagate(StripTypeChangeRecord& r, bool& marked) {
  ForEachBlock(r, [&](TypeRun run, auto passes) {
    TypeGroupPropagate(r, run, passes, kTypeJumperConflict | kTypeRailConflict, kTypeBlockConflict, marked);
  });
}

}  // namespace

bool PlanStripExchange(StripExchangeRecord* records) {
  if (!records) return false;
  Beeper beep;
  ExchangeReset(records);
  for (int s = 0; s < kStripsPerPlace; ++s) ExchangeJumpers(records[s], beep, false);
  for (int s = 0; s < kStripsPerPlace; ++s) ExchangeRails(records[s], beep);
  for (int s = 0; s < kStripsPerPlace; ++s) ExchangeJumpers(records[s], beep, true);
  ExchangeKeptPositions(records, beep);
  ExchangeFreePlacement(records, beep);
  bool pending = false;
  for (int s = 0; s < kStripsPerPlace; ++s) {
    StripExchangeRecord& r = records[s];
    r.moveState = 0;
    for (int i = 0; i < r.table.count; ++i) {
      if (!r.targetStrip[i]) continue;
      r.moveState |= r.targetStrip[i] == s + 1 ? 2 : 1;
    }
    if (r.moveState) pending = true;
  }
  records[0].pending = pending ? 1 : 0;
  return beep.found;
}

bool PlanStripExchange() { return PlanStripExchange(StripEditor().exchange.get()); }

bool PlanTypeChange(StripTypeChangeRecord& r) {
  const int n = r.table.count;
  r.replacementPending = 0;
  r.newTypesPending = 0;
  bool had[kStripSlots] = {};
  for (int i = 0; i < kStripSlots; ++i) {
    if (i >= n) {
      r.state[i] = 0;
      continue;
    }
    had[i] = (r.state[i] & kTypeConflicts) != 0;
    r.state[i] &= kTypeRepaint;
  }
  bool marked = false;
  TypeJumpers(r, false, marked);
  for (int side = 0; side < 2; ++side)
    ForEachRailRun(r, side, side, [&](TypeRun run, auto passes) {
      TypeGroupCheck(r, run, passes, kTypeJumperConflict, kTypeRailConflict, marked);
    });
  ForEachBlock(r, [&](TypeRun run, auto passes) {
    TypeGroupCheck(r, run, passes, kTypeJumperConflict | kTypeRailConflict, kTypeBlockConflict, marked);
  });
  TypeJumpers(r, true, marked);
  RailPropagate(r, 0, 0, marked);
  RailPropagate(r, 0, 1, marked);
  BlockPropagate(r, marked);
  TypeJumpers(r, true, marked);
  RailPropagate(r, 1, 0, marked);
  BlockPropagate(r, marked);
  for (int i = 0; i < n; ++i) {
    r.state[i] &= static_cast<uint8_t>(~kTypeStateChanged);
    const bool now = (r.state[i] & kTypeConflicts) != 0;
    if (now != had[i]) r.state[i] |= kTypeStateChanged | kTypeRepaint;
    if (NewCode(r, i) >= 2) r.newTypesPending = 1;
    const int type = ConnectionPointTypeIndex(r.table.entries[i]);
    if (StripSlotUsed(r.table.entries[i]) && type >= 0 && type < 30 && r.replacementType[type] >= 2 &&
        r.replacementType[type] != r.table.entries[i].typeCode)
      r.replacementPending = 1;
  }
  if (marked) MessageBeep(0);
  return marked;
}

bool PlanTypeChange() {
  StripEditorState& editor = StripEditor();
  if (!editor.typeChange) return false;
  const bool marked = PlanTypeChange(editor.typeChange[editor.currentStrip]);
  TypeChangePending();
  return marked;
}

bool ExchangePending() {
  StripExchangeRecord* records = StripEditor().exchange.get();
  if (!records) return false;
  bool pending = false;
  for (int s = 0; s < kStripsPerPlace; ++s)
    if (records[s].moveState) pending = true;
  records[0].pending = pending ? 1 : 0;
  return pending;
}

bool TypeChangePending() {
  StripTypeChangeRecord* records = StripEditor().typeChange.get();
  if (!records) return false;
  bool pending = false;
  for (int s = 0; s < kStripsPerPlace; ++s)
    if (records[s].replacementPending || records[s].newTypesPending) pending = true;
  records[0].pending = pending ? 1 : 0;
  return pending;
}

bool RenumberStripPending(const StripRenumberRecord& r) {
  for (int i = 0; i < r.table.count && i < kStripSlots; ++i)
    if (r.newPosition[i] < 0 || (r.newPosition[i] > 0 && r.newPosition[i] != i + 1)) return true;
  return false;
}

bool RenumberPending() {
  StripRenumberRecord* records = StripEditor().renumber.get();
  if (!records) return false;
  bool pending = false;
  for (int s = 0; s < kStripsPerPlace; ++s) {
    records[s].renumberPending = RenumberStripPending(records[s]) ? 1 : 0;
    if (records[s].renumberPending) pending = true;
  }
  records[0].pending = pending ? 1 : 0;
  return pending;
}

namespace {
void CountsClear(int* rails, int* jumpers, int* third, int* changes) {
  *rails = *jumpers = *third = *changes = 0;
}
}  // namespace

int CountExchangeChanges(int* rails, int* jumpers, int* third, int* changes) {
  CountsClear(rails, jumpers, third, changes);
  const StripExchangeRecord* records = StripEditor().exchange.get();
  if (!records) return 0;
  int result = 0;
  for (int s = 0; s < kStripsPerPlace; ++s) {
    const StripExchangeRecord& r = records[s];
    for (int i = 0; i < kStripSlots; ++i) {
      const bool conflict = r.conflict[i] != 0;
      if (conflict || r.slotConflict[i]) ++result;
      if (r.slotConflict[i]) ++*third;
      if (conflict) {
        const ConnectionPointEntry& e = r.table.entries[i];
        for (int side = 0; side < 2; ++side) {
          if (StripRail(e, side) > 0) ++*rails;
          if (StripJumper(e, side) > 0) ++*jumpers;
        }
      } else if (!r.slotConflict[i] && r.targetStrip[i] && r.targetStrip[i] != s + 1) {
        ++*changes;
      }
    }
  }
  return result;
}

int CountRenumberChanges(int* rails, int* jumpers, int* third, int* changes) {
  CountsClear(rails, jumpers, third, changes);
  const StripRenumberRecord* records = StripEditor().renumber.get();
  if (!records) return 0;
  for (int s = 0; s < kStripsPerPlace; ++s) {
    const StripRenumberRecord& r = records[s];
    for (int i = 0; i < r.table.count && i < kStripSlots; ++i)
      if (StripSlotUsed(r.table.entries[i]) && r.newPosition[i] > 0 && r.newPosition[i] != i + 1) ++*changes;
  }
  return 0;
}

int CountTypeChanges(int* rails, int* jumpers, int* third, int* changes) {
  CountsClear(rails, jumpers, third, changes);
  const StripTypeChangeRecord* records = StripEditor().typeChange.get();
  if (!records) return 0;
  int result = 0;
  for (int s = 0; s < kStripsPerPlace; ++s) {
    const StripTypeChangeRecord& r = records[s];
    for (int i = 0; i < r.table.count && i < kStripSlots; ++i) {
      const ConnectionPointEntry& e = r.table.entries[i];
      if (!StripSlotUsed(e)) continue;
      if (r.newType[i] < 2) {
        const int type = e.typeCode < 2 ? 0 : e.typeCode > 31 ? -1 : e.typeCode - 2;
        if (type >= 0 && type < 30 && r.replacementType[type] > 1) ++*changes;
        continue;
      }
      if (r.state[i] & kTypeConflicts) ++result;
      else ++*changes;
      if (r.state[i] & kTypeBlockConflict) ++*third;
      if (r.state[i] & kTypeRailConflict) ++*rails;
      if (r.state[i] & kTypeJumperConflict) ++*jumpers;
    }
  }
  return result;
}
