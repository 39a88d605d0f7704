// The field groups of a project and the walks, marks and lists over them.
#include "plandata/field_groups.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "stores/places.h"
#include "stores/project_services.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

namespace modulekit {

namespace {

// Offsets in the rest of the field name table (file offset 6891 on).
constexpr size_t kGroupCountAt = 0;
constexpr size_t kGroupsAt = 4;
constexpr size_t kLastChosenAt = 4 + kFieldGroupCount * sizeof(FieldGroupRecord);
constexpr size_t kLastChosenWithoutAt = kLastChosenAt + kFieldGroupCount * 2;
static_assert(kLastChosenAt == 12207 - 6891);
static_assert(kLastChosenWithoutAt == 12335 - 6891);
static_assert(offsetof(FieldNameTable, rest) == 6891);
// The current group in the page and field record.
constexpr size_t kCurrentGroupAt = 38;
constexpr int kCommonIndex = 254;
// The questions of the shell's difference display: differences shown, construction state shown.
constexpr int32_t kDifferenceDisplay = 4;
constexpr int32_t kConstructionState = 0x10000;

uint8_t* Rest() { return ProjectFieldNames().rest; }

int16_t Int16At(const uint8_t* at) {
  int16_t v = 0;
  std::memcpy(&v, at, 2);
  return v;
}
void Int16Put(uint8_t* at, int16_t v) { std::memcpy(at, &v, 2); }

bool Used(int index) { return FieldState(index) != 0; }
bool Created(int index) { return FieldState(index) == 2; }
bool HasGroup(int index) {
  const int g = FieldGroupOf(index);
  return g >= 1 && g <= kFieldGroupCount;
}
bool GroupsExist() { return FieldGroups().count > 0; }
bool GroupsOff() { return FieldGroupMode() == 2; }

int16_t LastChosen(int group) {
  if (group == kFieldsWithoutGroup) return Int16At(Rest() + kLastChosenWithoutAt);
  return Int16At(Rest() + kLastChosenAt + 2 * (group - 1));
}
void LastChosenSet(int group, int field) {
  if (group == kFieldsWithoutGroup) Int16Put(Rest() + kLastChosenWithoutAt, static_cast<int16_t>(field));
  else Int16Put(Rest() + kLastChosenAt + 2 * (group - 1), static_cast<int16_t>(field));
}

// The shell's project tree walks the groups on its loader thread while the window thread
// lists a group's pages: the table and a group's list are built under this lock, and a
// walk goes over a copy of its own, which a build for another group leaves as it is.
std::recursive_mutex& BuildLock() {
  static std::recursive_mutex lock;
  return lock;
}

// The fields of a group in sequence, its list built for it.
std::vector<int> GroupFields(int group) {
  const std::lock_guard<std::recursive_mutex> hold(BuildLock());
  const int count = GroupFieldIndexBuild(group);
  const FieldGroupState& s = FieldGroups();
  return std::vector<int>(s.fields, s.fields + count);
}

int WalkList(const std::vector<int>& fields, FieldWalkProc callback, int withoutCommonPart) {
  for (const int f : fields) {
    if (!Created(f) || (withoutCommonPart && f == kCommonIndex)) continue;
    if (callback(f)) return 1;
  }
  return 0;
}

bool SomeUsedFieldWithoutGroup() {
  for (int i = 0; i < 255; ++i)
    if (Used(i) && !HasGroup(i)) return true;
  return false;
}

// Marks apply to the created fields of the current group, or all with no group chosen.
bool InScope(int index) {
  const int current = CurrentFieldGroup();
  if (!GroupsExist() || current == kAllFieldGroups || GroupsOff()) return true;
  if (current == kFieldsWithoutGroup) return !HasGroup(index);
  return FieldGroupOf(index) == current;
}

}  // namespace

FieldGroupRecord FieldGroupGet(int index) {
  FieldGroupRecord g{};
  if (index >= 0 && index < kFieldGroupCount)
    std::memcpy(&g, Rest() + kGroupsAt + index * sizeof(FieldGroupRecord), sizeof g);
  return g;
}

void FieldGroupSet(int index, const FieldGroupRecord& group) {
  if (index >= 0 && index < kFieldGroupCount)
    std::memcpy(Rest() + kGroupsAt + index * sizeof(FieldGroupRecord), &group, sizeof group);
}

int32_t FieldGroupsInUse() {
  int32_t n = 0;
  std::memcpy(&n, Rest() + kGroupCountAt, 4);
  return n;
}

int16_t FieldSequence(int index) { return index < 0 || index > 254 ? 0 : Int16At(ProjectFieldNames().entry[index]); }
int16_t FieldGroupOf(int index) {
  return index < 0 || index > 254 ? 0 : Int16At(ProjectFieldNames().entry[index] + 2);
}
void FieldSequenceSet(int index, int16_t sequence) {
  if (index >= 0 && index <= 254) Int16Put(ProjectFieldNames().entry[index], sequence);
}
void FieldGroupOfSet(int index, int16_t group) {
  if (index >= 0 && index <= 254) Int16Put(ProjectFieldNames().entry[index] + 2, group);
}
int16_t GroupCurrentField(int group) {
  return group >= 1 && group <= kFieldsWithoutGroup ? LastChosen(group) : 0;
}
void GroupCurrentFieldSet(int group, int field) {
  if (group >= 1 && group <= kFieldsWithoutGroup) LastChosenSet(group, field);
}
int FieldState(int index) { return index < 0 || index > 254 ? 0 : ProjectFieldTitles().flag[index]; }

FieldGroupState& FieldGroups() {
  static FieldGroupState state;
  return state;
}

FieldRowMarks& FieldListRowMarks() {
  static FieldRowMarks marks;
  return marks;
}

bool FieldRowDeviates(int f) {
  const FieldRowMarks& marks = FieldListRowMarks();
  const ProjectServiceProcs& services = ProjectServices();
  return marks.deviation && f >= 0 && f < 255 && marks.deviation[f] && services.isDifferent &&
         services.isDifferent(kDifferenceDisplay) != 0;
}

int32_t FieldRowPageState(int f) {
  const FieldRowMarks& marks = FieldListRowMarks();
  const ProjectServiceProcs& services = ProjectServices();
  if (!marks.pageStateBits || f < 0 || f >= 255 || !services.isDifferent || !services.isDifferent(kConstructionState))
    return 0;
  return marks.pageStateBits[f];
}

int CurrentFieldGroup() {
  const int16_t g = Int16At(reinterpret_cast<const uint8_t*>(&CurrentFieldState()) + kCurrentGroupAt);
  return g < 0 || g > kFieldsWithoutGroup ? 0 : g;
}

void CurrentFieldGroupSet(int group) {
  FieldStateRecord& r = CurrentFieldState();
  Int16Put(reinterpret_cast<uint8_t*>(&r) + kCurrentGroupAt, static_cast<int16_t>(group));
  r.changed = 1;
}

int FieldGroupMode() {
  const Ell* ell = ModuleEll();
  if (ell && ell->FieldGroupWindowMode) return *ell->FieldGroupWindowMode;
  return FieldGroups().localMode;
}

void FieldGroupTableBuild() {
  const std::lock_guard<std::recursive_mutex> hold(BuildLock());
  FieldGroupState& s = FieldGroups();
  for (int& o : s.order) o = -1;
  // Groups in use by position; of two with one position the later comes after all.
  std::vector<int> first, later;
  std::vector<bool> taken(kFieldGroupCount + 1, false);
  std::vector<std::pair<int, int>> byPosition;
  for (int i = 0; i < kFieldGroupCount; ++i) {
    const int p = FieldGroupGet(i).position;
    if (p > 0) byPosition.push_back({p, i});
  }
  std::stable_sort(byPosition.begin(), byPosition.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  int lastPosition = 0;
  for (const auto& [p, i] : byPosition) {
    if (p == lastPosition) later.push_back(i);
    else first.push_back(i);
    lastPosition = p;
  }
  first.insert(first.end(), later.begin(), later.end());
  s.count = 0;
  for (int i : first) {
    if (s.count >= kFieldGroupCount) break;
    ++s.count;
    s.order[s.count] = i;
    FieldGroupRecord g = FieldGroupGet(i);
    g.position = static_cast<int16_t>(s.count);
    FieldGroupSet(i, g);
  }
}

std::vector<int> FieldGroupTableOrder() {
  const std::lock_guard<std::recursive_mutex> hold(BuildLock());
  FieldGroupTableBuild();
  const FieldGroupState& s = FieldGroups();
  return std::vector<int>(s.order + 1, s.order + 1 + s.count);
}

int GroupFieldIndexBuild(int group) {
  const std::lock_guard<std::recursive_mutex> hold(BuildLock());
  FieldGroupState& s = FieldGroups();
  s.fieldCount = 0;
  std::vector<int> members;
  for (int f = 0; f < 255; ++f) {
    if (!Used(f) || FieldGroupOf(f) != group) continue;
    int seq = FieldSequence(f);
    if (seq <= 0) seq = f == kCommonIndex ? 254 : 255;
    if (seq > 255) seq = 255;
    FieldSequenceSet(f, static_cast<int16_t>(seq));
    members.push_back(f);
  }
  const int count = static_cast<int>(members.size());
  bool dense = true;
  for (int j = 1; j <= count && dense; ++j)
    dense = std::count_if(members.begin(), members.end(), [&](int f) { return FieldSequence(f) == j; }) == 1;
  std::vector<bool> placed(255, false);
  for (int j = 1; j <= count; ++j) {
    int pick = -1;
    if (dense) {
      for (int f : members)
        if (FieldSequence(f) == j) pick = f;
    } else {
      // The field with sequence j, else the one with the smallest sequence above it;
      // the later fields sharing that sequence move one up.
      for (int f : members) {
        if (placed[f] || FieldSequence(f) < j) continue;
        if (pick < 0 || FieldSequence(f) < FieldSequence(pick)) pick = f;
      }
      if (pick < 0) break;
      const int old = FieldSequence(pick);
      for (int f : members)
        if (!placed[f] && f > pick && FieldSequence(f) == old) FieldSequenceSet(f, static_cast<int16_t>(old + 1));
      FieldSequenceSet(pick, static_cast<int16_t>(j));
    }
    placed[pick] = true;
    s.fields[s.fieldCount++] = pick;
  }
  return s.fieldCount;
}

int ForEachFieldInGroup(FieldWalkProc callback, int group, int withoutCommonPart) {
  if (!callback) return 0;
  if (group == kAllFieldGroups || group == kFieldsWithoutGroup) {
    const bool only = group == kFieldsWithoutGroup;
    const Ell* ell = ModuleEll();
    auto keepRunning = [&] { return !ell || EllWordLoad(&ell->KeepRunning) != 0; };
    if (!withoutCommonPart && Created(kCommonIndex) && (!only || !HasGroup(kCommonIndex))) {
      if (!keepRunning()) return 1;
      if (callback(kCommonIndex)) return 1;
    }
    for (int f = 0; f < kCommonIndex; ++f) {
      if (!Created(f) || (only && HasGroup(f))) continue;
      if (!keepRunning()) return 1;
      if (callback(f)) return 1;
    }
    return 0;
  }
  return WalkList(GroupFields(group), callback, withoutCommonPart);
}

int ForEachFieldInSelectedGroups(FieldWalkProc callback, int withoutCommonPart) {
  return ForEachFieldGroupAndField(nullptr, callback, withoutCommonPart, 0);
}

int ForEachFieldGroupAndField(GroupWalkProc groupCallback, FieldWalkProc fieldCallback, int withoutCommonPart,
                              int allGroups) {
  const std::vector<int> order = FieldGroupTableOrder();
  const int current = CurrentFieldGroup();
  if (order.empty()) return fieldCallback ? ForEachFieldInGroup(fieldCallback, kAllFieldGroups, withoutCommonPart) : 0;
  if (allGroups || current == kAllFieldGroups || GroupsOff()) {
    for (const int index : order) {
      GroupFieldIndexBuild(index + 1);
      if (groupCallback && groupCallback(index)) return 1;
      if (fieldCallback && ForEachFieldInGroup(fieldCallback, index + 1, withoutCommonPart)) return 1;
    }
    if (SomeUsedFieldWithoutGroup()) {
      if (groupCallback && groupCallback(kFieldGroupCount)) return 1;
      if (fieldCallback && ForEachFieldInGroup(fieldCallback, kFieldsWithoutGroup, withoutCommonPart)) return 1;
    }
    return 0;
  }
  if (current == kFieldsWithoutGroup) {
    if (groupCallback && groupCallback(kFieldGroupCount)) return 1;
    return fieldCallback ? ForEachFieldInGroup(fieldCallback, kFieldsWithoutGroup, withoutCommonPart) : 0;
  }
  GroupFieldIndexBuild(current);
  if (groupCallback && groupCallback(current - 1)) return 1;
  return fieldCallback ? ForEachFieldInGroup(fieldCallback, current, withoutCommonPart) : 0;
}

int GroupHasNoUsedField(int group, int withoutCommonPart) {
  for (int f = 0; f < 255; ++f) {
    if (withoutCommonPart && f == kCommonIndex) continue;
    if (!Created(f)) continue;
    const bool member = group == kFieldsWithoutGroup ? !HasGroup(f) : group == kAllFieldGroups || FieldGroupOf(f) == group;
    if (member) return 0;
  }
  return 1;
}

int SelectedGroupFieldCount(int n) {
  FieldGroupTableBuild();
  int count = 0;
  for (int f = 0; f < 255 - n; ++f)
    if (Created(f) && FieldGroups().marks[f] == 1 && InScope(f)) ++count;
  return count;
}

int FieldInSelectedGroup(int field) {
  const int current = CurrentFieldGroup();
  if (current < 1 || current > kFieldsWithoutGroup) return field;
  auto member = [&](int f) {
    if (f < 1 || f > 255 || !Used(f - 1)) return false;
    return current == kFieldsWithoutGroup ? !HasGroup(f - 1) : FieldGroupOf(f - 1) == current;
  };
  const int last = LastChosen(current);
  if (member(last)) return last;
  int first = 0;
  if (current == kFieldsWithoutGroup) {
    for (int f = 1; f <= 255 && !first; ++f)
      if (member(f)) first = f;
  } else if (const std::vector<int> fields = GroupFields(current); !fields.empty()) {
    first = fields[0] + 1;
  }
  LastChosenSet(current, first);
  return first;
}

int FieldMarksSet(int, int command) {
  FieldGroupTableBuild();
  FieldGroupState& s = FieldGroups();
  bool all = true;
  for (int f = 0; f < 255; ++f) {
    const bool scope = Created(f) && InScope(f);
    if (Created(f) && !InScope(f)) all = false;
    if (!scope) {
      s.marks[f] = 0;
      continue;
    }
    s.marks[f] = command == 2061 ? 1 : command == 2065 ? 0 : !s.marks[f];
  }
  if (command == 2061) s.allMarked = all ? 2 : 0;
  else if (command == 2065) s.allMarked = 0;
  else if (command == 2064) s.allMarked = s.allMarked == 0 ? (all ? 2 : 0) : s.allMarked == 2 ? 0 : s.allMarked;
  return s.allMarked;
}

void VacantFieldMarksClear() {
  FieldGroupState& s = FieldGroups();
  for (int f = 0; f < 255; ++f)
    if (!Created(f)) s.marks[f] = 0;
  if (s.allMarked == 2) FieldMarksSet(0, 2061);
}

void FieldMarksCheckAll() {
  FieldGroupState& s = FieldGroups();
  bool all = true;
  for (int f = 0; f < 255; ++f) {
    if (!Created(f)) s.marks[f] = 0;
    else if (!s.marks[f]) all = false;
  }
  if (all) s.allMarked = 2;
}

void FieldMarkItemSet(int row) {
  if (row < 0 || row > 254) {
    MessageBeep(MB_OK);
    return;
  }
  FieldGroups().toggleField = row + 1;
}

void FieldMarkToggle() {
  FieldGroupState& s = FieldGroups();
  const int f = s.toggleField - 1;
  if (f < 0 || f > 254) {
    MessageBeep(MB_OK);
    return;
  }
  if (s.marks[f]) s.marks[f] = 0;
  else if (Created(f)) s.marks[f] = 1;
  else MessageBeep(MB_OK);
  s.allMarked = 1;
}

int GroupFieldRows(int group, int withCommonPart, int listingMode, int32_t* fields, int capacity) {
  int n = 0;
  auto add = [&](int field) {
    if (n < capacity && fields) fields[n] = field;
    ++n;
  };
  // The mounting places mark their fields by field number.
  uint8_t places[256] = {};
  if (listingMode != 0) PlaceFieldsMark(places);
  auto fieldOk = [&](int f) {
    if (!Used(f)) return false;
    if (f == kCommonIndex && !withCommonPart) return false;
    return listingMode == 0 || places[f + 1] != 0;
  };
  if (group == kAllFieldGroups || group == kFieldsWithoutGroup) {
    const bool loose = group == kFieldsWithoutGroup;
    if (fieldOk(kCommonIndex) && !(loose && HasGroup(kCommonIndex))) add(kCommonIndex);
    for (int f = 0; f < kCommonIndex; ++f)
      if (fieldOk(f) && !(loose && HasGroup(f))) add(f);
    return n;
  }
  if (group < 1 || group > kFieldGroupCount) return 0;
  for (const int f : GroupFields(group))
    if (fieldOk(f)) add(f);
  return n;
}

int FieldListRows(int withCommonPart, int listingMode, LPARAM* rows, int capacity) {
  int n = 0;
  auto add = [&](LPARAM data) {
    if (n < capacity && rows) rows[n] = data;
    ++n;
  };
  if (ProjectFieldTitles().version[0] == 0) return 0;
  auto addGroupFields = [&](int group) {
    int32_t fields[255];
    const int count = std::min(GroupFieldRows(group, withCommonPart, listingMode, fields, 255), 255);
    for (int i = 0; i < count; ++i) add(fields[i]);
  };
  const std::vector<int> order = FieldGroupTableOrder();
  const int current = CurrentFieldGroup();
  const bool filter = current >= 1 && current <= kFieldsWithoutGroup && (!GroupsOff() || FieldGroups().filterWhenOff);
  if (!order.empty() && filter) {
    addGroupFields(current);
  } else if (!order.empty()) {
    for (const int index : order) {
      add(kFieldRowGroupFirst + index);
      addGroupFields(index + 1);
    }
    if (SomeUsedFieldWithoutGroup()) {
      add(kFieldRowWithoutGroup);
      addGroupFields(kFieldsWithoutGroup);
    }
  } else {
    addGroupFields(kAllFieldGroups);
  }
  return n;
}

int FieldGroupRows(LPARAM* rows, int capacity) {
  const int groups = static_cast<int>(FieldGroupTableOrder().size());
  int n = 0;
  auto add = [&](LPARAM data) {
    if (n < capacity && rows) rows[n] = data;
    ++n;
  };
  add(0);
  for (int p = 1; p <= groups; ++p) add(p);
  if (SomeUsedFieldWithoutGroup()) add(kFieldsWithoutGroup);
  return n;
}

BOOL FieldListRowClick(const NMHDR* n, int listId) {
  if (!n || n->idFrom != static_cast<UINT_PTR>(listId)) return FALSE;
  if (n->code != NM_CLICK && n->code != NM_DBLCLK) return FALSE;
  const auto* a = reinterpret_cast<const NMITEMACTIVATE*>(n);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = a->iItem;
  if (a->iItem < 0 || !SendMessageA(n->hwndFrom, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return TRUE;
  FieldMarkItemSet(static_cast<int>(item.lParam));
  FieldMarkToggle();
  InvalidateRect(n->hwndFrom, nullptr, FALSE);
  return TRUE;
}

}  // namespace modulekit
