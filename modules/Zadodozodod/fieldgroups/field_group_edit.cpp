// The field group operations on the field name table of the open project.
#include "fieldgroups/field_group_edit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "base/manager_state.h"
#include "plandata/field_groups.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kStopIcon = 16;
constexpr size_t kIdentifierMax = 16;
constexpr size_t kDescriptionMax = 63;

bool InUse(const FieldGroupRecord& g) { return g.position > 0; }

int CurrentSlot() {
  const int g = CurrentFieldGroup();
  return g >= 1 && g <= kFieldGroupCount ? g : 0;
}

void Stop(HWND owner, const char* text) {
  if (!owner) owner = Manager().dialog;
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), 0, text, kStopIcon, 0);
}

void GroupCountSet(int32_t n) { std::memcpy(ProjectFieldNames().rest, &n, sizeof n); }

// The positions closed up and the stored count of groups in use brought up to date.
void PositionsRebuild() {
  FieldGroupTableBuild();
  GroupCountSet(FieldGroups().count);
}

uint8_t* Slots() { return ProjectFieldNames().rest + 4; }

int Refused() {
  MessageBeep(0);
  return 1;
}

}  // namespace

bool FieldGroupsWritable() {
  const Ell* ell = ModuleEll();
  if (ell) return ell->ProjectWritable != 0;
  return ProjectEditable();
}

int FieldGroupIdCheck(HWND owner, const char* identifier, int excludeCurrent) {
  if (!identifier || !*identifier) {
    Stop(owner, "A mezőcsoport azonosító üres!\nA mezőcsoport azonosító megadása kötelező!"_cp.c_str());
    return 1;
  }
  const int current = excludeCurrent ? CurrentSlot() : 0;
  for (int s = 1; s <= kFieldGroupCount; ++s) {
    const FieldGroupRecord g = FieldGroupGet(s - 1);
    if (s == current || !InUse(g) || strncmp(g.name, identifier, kIdentifierMax) != 0) continue;
    char text[260];
    std::snprintf(text, sizeof text, "A(z) '%s' mezőcsoport azonosító már van!"_cp.c_str(), identifier);
    Stop(owner, text);
    return 1;
  }
  return 0;
}

void FieldGroupTextsSet(int slot, const char* identifier, const char* description) {
  FieldGroupRecord g = FieldGroupGet(slot - 1);
  std::memset(g.name, 0, sizeof g.name);
  std::memset(g.description, 0, sizeof g.description);
  if (identifier) std::strncpy(g.name, identifier, kIdentifierMax);
  if (description) std::strncpy(g.description, description, kDescriptionMax);
  FieldGroupSet(slot - 1, g);
}

int FieldGroupFind(const char* identifier) {
  for (int s = 1; s <= kFieldGroupCount; ++s) {
    const FieldGroupRecord g = FieldGroupGet(s - 1);
    if (InUse(g) && strncmp(g.name, identifier, kIdentifierMax) == 0) return s;
  }
  return 0;
}

int FieldGroupNew(const char* identifier, const char* description) {
  int free = 0, last = 0;
  for (int s = kFieldGroupCount; s >= 1; --s) {
    const FieldGroupRecord g = FieldGroupGet(s - 1);
    if (!InUse(g)) free = s;
    last = std::max<int>(last, g.position);
  }
  if (!free) {
    Stop(nullptr, "Már nem lehet több mezőcsoportot megadni!"_cp.c_str());
    return 0;
  }
  FieldGroupRecord g{};
  g.position = static_cast<int16_t>(last + 1);
  FieldGroupSet(free - 1, g);
  FieldGroupTextsSet(free, identifier, description);
  CurrentFieldGroupSet(free);
  PositionsRebuild();
  return free;
}

int FieldGroupDelete() {
  const int slot = CurrentSlot();
  if (!FieldGroupsWritable() || !slot) return Refused();
  const int p = FieldGroupGet(slot - 1).position;
  FieldGroupSet(slot - 1, FieldGroupRecord{});
  for (int f = 0; f < 255; ++f)
    if (FieldGroupOf(f) == slot) {
      FieldSequenceSet(f, 0);
      FieldGroupOfSet(f, 0);
    }
  int next = 0;
  for (int s = 1; s <= kFieldGroupCount; ++s) {
    FieldGroupRecord g = FieldGroupGet(s - 1);
    if (!InUse(g) || g.position <= p) continue;
    --g.position;
    FieldGroupSet(s - 1, g);
    if (g.position == p) next = s;
  }
  CurrentFieldGroupSet(next);
  PositionsRebuild();
  if (FieldGroups().count == 0) std::memset(ProjectFieldNames().entry, 0, sizeof ProjectFieldNames().entry);
  return 0;
}

int FieldGroupMove(int position) {
  const int slot = CurrentSlot();
  FieldGroupTableBuild();
  const int count = FieldGroups().count;
  if (!FieldGroupsWritable() || position <= 0 || position > count || !slot) return Refused();
  const int c = FieldGroupGet(slot - 1).position;
  if (position == c) return 0;
  for (int s = 1; s <= kFieldGroupCount; ++s) {
    FieldGroupRecord g = FieldGroupGet(s - 1);
    if (s == slot || !InUse(g)) continue;
    if (position < c && g.position >= position && g.position < c) ++g.position;
    else if (position > c && g.position > c && g.position <= position) --g.position;
    FieldGroupSet(s - 1, g);
  }
  FieldGroupRecord moved = FieldGroupGet(slot - 1);
  moved.position = static_cast<int16_t>(position);
  FieldGroupSet(slot - 1, moved);
  PositionsRebuild();
  return 0;
}

bool SomeFieldWithoutGroup() {
  for (int f = 0; f < 255; ++f) {
    const int g = FieldGroupOf(f);
    if (FieldState(f) && (g < 1 || g > kFieldGroupCount)) return true;
  }
  return false;
}

void GroupFieldMove(int from, int to) {
  const int slot = CurrentSlot();
  if (!slot || from == to || to < 0 || to > 254 || from < 0 || from > 254) return;
  const int n = GroupFieldIndexBuild(slot);
  if (from >= n) return;
  const FieldGroupState& s = FieldGroups();
  const int moved = s.fields[from];
  if (to < from) {
    for (int i = to; i < from; ++i) FieldSequenceSet(s.fields[i], static_cast<int16_t>(FieldSequence(s.fields[i]) + 1));
  } else {
    for (int i = from + 1; i <= to && i < n; ++i)
      FieldSequenceSet(s.fields[i], static_cast<int16_t>(FieldSequence(s.fields[i]) - 1));
  }
  FieldSequenceSet(moved, static_cast<int16_t>(to + 1));
  GroupFieldIndexBuild(slot);
}

int FieldsLinkToGroup(const std::vector<int>& fields, bool insert) {
  const int slot = CurrentSlot();
  if (!FieldGroupsWritable() || !slot) {
    MessageBeep(0);
    return 0;
  }
  // The place of the group's current field, before which the fields are inserted.
  int place = -1;
  if (insert) {
    const int n = GroupFieldIndexBuild(slot);
    const int current = GroupCurrentField(slot) - 1;
    for (int i = 0; i < n; ++i)
      if (FieldGroups().fields[i] == current) place = i;
  }
  int linked = 0;
  for (int f : fields) {
    const int g = FieldGroupOf(f);
    if (f < 0 || f > 254 || !FieldState(f) || (g >= 1 && g <= kFieldGroupCount)) continue;
    FieldGroupOfSet(f, static_cast<int16_t>(slot));
    FieldSequenceSet(f, 0);
    const int n = GroupFieldIndexBuild(slot);
    if (place >= 0) GroupFieldMove(n - 1, place + linked);
    ++linked;
  }
  GroupFieldIndexBuild(slot);
  return linked;
}

void FieldsFromGroupRemove(const std::vector<int>& fields) {
  const int slot = CurrentSlot();
  if (!FieldGroupsWritable() || !slot) {
    MessageBeep(0);
    return;
  }
  for (int f : fields)
    if (FieldGroupOf(f) == slot) {
      FieldSequenceSet(f, 0);
      FieldGroupOfSet(f, 0);
    }
  GroupFieldIndexBuild(slot);
}

FieldGroupSnapshot FieldGroupSnapshotTake() {
  FieldGroupSnapshot s;
  s.count = FieldGroupsInUse();
  std::memcpy(s.links, ProjectFieldNames().entry, sizeof s.links);
  std::memcpy(s.slots, Slots(), sizeof s.slots);
  s.currentGroup = CurrentFieldGroup();
  s.windowMode = FieldGroupMode();
  return s;
}

void FieldGroupSnapshotRestore(const FieldGroupSnapshot& s) {
  GroupCountSet(s.count);
  std::memcpy(ProjectFieldNames().entry, s.links, sizeof s.links);
  std::memcpy(Slots(), s.slots, sizeof s.slots);
  if (CurrentFieldGroup() != s.currentGroup) CurrentFieldGroupSet(s.currentGroup);
  FieldGroupTableBuild();
}

bool FieldGroupsDiffer(const FieldGroupSnapshot& s) {
  return FieldGroupsInUse() != s.count || std::memcmp(ProjectFieldNames().entry, s.links, sizeof s.links) != 0 ||
         std::memcmp(Slots(), s.slots, sizeof s.slots) != 0;
}
