// The bus-wire editing model: numbering within the field, a group or the bus wires
// without group, the remembered bus wire of each selection, and the operations of the
// bus-wire and group dialogs.
#include "plans/bus_wire_editing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "plans/device_edit.h"
#include "stores/record_text.h"
#include "moduleentry/module_boxes.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr const char kDeletedDesignation[] = "??????????";

BusWireRecord& Record() { return FieldRecords().busWires; }
int Selection() { return FieldRecords().currentBusWireGroup; }

void Beep() { MessageBeep(MB_OK); }

void Message(HWND dialog, int id, const char* argument) { ModuleMessageBox(dialog, id, argument, 16, 0); }
void FixedMessage(HWND dialog, const char* text) { ModuleMessageBox(dialog, -1, text, 16, 0); }

bool GroupsExist() { return BusWireGroupCount() > 0; }

// The entry of the remembered bus wires that a selection uses.
int RememberIndex(int selection) {
  if (selection < 1) return kBusWireRememberAll;
  if (selection > kBusWireGroups) return kBusWireSelectUngrouped;
  return selection;
}
void Remember(int selection, int slot) { BusWireView().remembered[RememberIndex(selection)] = slot; }
// The remembered entry of a bus wire's own group byte (0 = without group).
int GroupScope(int groupByte) { return groupByte == 0 ? kBusWireSelectUngrouped : groupByte; }

// A slot in the numbering of `group` (its group byte, 0 without group); without any
// group every bus wire is in the one numbering of the field.
bool InScope(int slot, int group) {
  if (!BusWireExists(slot)) return false;
  return !GroupsExist() || Record().group[slot] == group;
}

// The gap that sequence number `sequence` leaves in the numbering of `group` closes.
void ScopeGapClose(int group, int sequence, int except) {
  for (int w = 0; w < kBusWires; ++w)
    if (w != except && InScope(w, group) && Record().order[w] > sequence) --Record().order[w];
}
// Sequence numbers from `sequence` on in the numbering of `group` move up by `by`.
void ScopeOpen(int group, int sequence, int by, int except) {
  for (int w = 0; w < kBusWires; ++w)
    if (w != except && InScope(w, group) && Record().order[w] >= sequence)
      Record().order[w] = static_cast<uint8_t>(Record().order[w] + by);
}
// The slot of the numbering of `group` that holds `sequence`, else a lower one, else
// the first existing slot; -1 when there is no bus wire at all.
int ScopeNearest(int group, int sequence) {
  for (int k = sequence; k >= 1; --k)
    for (int w = 0; w < kBusWires; ++w)
      if (InScope(w, group) && Record().order[w] == k) return w;
  for (int w = 0; w < kBusWires; ++w)
    if (BusWireExists(w)) return w;
  return -1;
}

// A stored text of at most `width` characters (the fields are full-width at times).
std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

void TextsStore(int slot, const std::string& designation, const std::string& name) {
  RecordTextSet(Record().name[slot], designation.c_str());
  RecordTextSet(Record().text[slot], name.c_str());
}

bool RefusedForSpace(HWND dialog) {
  if (BusWireViewLength() >= kBusWireEditSlots || BusWireFreeSlot() < 0) {
    Message(dialog, 61, nullptr);
    return true;
  }
  return false;
}

int CurrentGroup() {
  const int s = Selection();
  return s >= 1 && s <= kBusWireGroups && Record().groupOrder[s - 1] != 0 ? s : 0;
}

// The highest sequence number among the bus wires without group, groups or not.
int UngroupedMaximum() {
  int highest = 0;
  for (int w = 0; w < kBusWireEditSlots; ++w)
    if (BusWireExists(w) && Record().group[w] == 0) highest = std::max<int>(highest, Record().order[w]);
  return highest;
}

int GroupMaximum() {
  int highest = 0;
  for (int g = 0; g < kBusWireGroups; ++g) highest = std::max<int>(highest, Record().groupOrder[g]);
  return highest;
}

}  // namespace

BusWireViewState& BusWireView() {
  static BusWireViewState state;
  return state;
}

int BusWireGroupCount() {
  int count = 0;
  for (uint8_t o : Record().groupOrder) count += o != 0;
  return count;
}

int BusWireViewLength() { return std::clamp(FieldRecords().listedBusWires, 0, kBusWires); }

int BusWireViewEntry(int row) {
  if (row < 0 || row >= BusWireViewLength()) return -1;
  return FieldRecords().busWireDisplay[row + 1];
}

bool BusWireExists(int slot) { return slot >= 0 && slot < kBusWires && Record().order[slot] != 0; }

int BusWireScopeMaximum(int group) {
  int highest = 0;
  for (int w = 0; w < kBusWireEditSlots; ++w)
    if (InScope(w, group)) highest = std::max<int>(highest, Record().order[w]);
  return highest;
}

int BusWireFreeSlot() {
  for (int w = 0; w < kBusWireEditSlots; ++w)
    if (Record().order[w] == 0) return w;
  return -1;
}

void IndexBusWireGroups() {
  BusWireViewState& v = BusWireView();
  std::fill(std::begin(v.remembered), std::end(v.remembered), 0);
  v.currentBusWire = 0;
  FieldRecords().currentBusWireGroup = kBusWireSelectAll;
  BusWireGroupOrderRebuild();
  if (!GroupsExist()) return;
  bool seen[35] = {};
  for (int w = 0; w < kBusWires; ++w) {
    if (Record().order[w] != 1) continue;
    const int g = Record().group[w];
    const int entry = g >= 1 && g <= kBusWireGroups ? g : (g == 0 ? kBusWireSelectUngrouped : 0);
    if (entry == 0 || seen[entry]) continue;
    seen[entry] = true;
    v.remembered[entry] = w;
  }
}

void SelectBusWireBySequence(int sequence) {
  BusWireViewState& v = BusWireView();
  if (BusWireExists(v.currentBusWire)) return;
  if (v.currentBusWire < 0 && sequence < 0) sequence = 1;
  int highest = -1;
  for (int w = 0; w < kBusWires; ++w) {
    if (!BusWireExists(w)) continue;
    if (Record().order[w] == sequence) {
      v.currentBusWire = w;
      return;
    }
    if (highest < 0 || Record().order[w] > Record().order[highest]) highest = w;
  }
  if (highest >= 0) v.currentBusWire = highest;
}

void BusWireGroupRowSelect(int rowValue) {
  FieldRecordStore& s = FieldRecords();
  int selection = rowValue;
  if (rowValue >= 1 && rowValue <= kBusWireGroups) {
    const int slot = s.groupTable[rowValue];
    if (slot < 0 || slot >= kBusWireGroups) return Beep();
    selection = slot + 1;
  } else if (rowValue != kBusWireSelectAll && rowValue != kBusWireSelectUngrouped) {
    return Beep();
  }
  if (selection == s.currentBusWireGroup) return;
  s.currentBusWireGroup = selection;
  if (GroupsExist()) BusWireView().currentBusWire = BusWireView().remembered[RememberIndex(selection)];
  BusWireGroupOrderRebuild();
}

void BusWireRowSelect(int row) {
  const int slot = BusWireViewEntry(row);
  if (slot < 0) return Beep();
  BusWireView().currentBusWire = slot;
  if (GroupsExist()) Remember(Selection(), slot);
}

bool BusWireDesignationCheck(HWND dialog, const char* designation, bool changing) {
  if (!designation || !designation[0]) {
    Message(dialog, 56, nullptr);
    return true;
  }
  const int current = BusWireView().currentBusWire;
  for (int w = 0; w < kBusWireEditSlots; ++w) {
    if (!BusWireExists(w) || (changing && w == current)) continue;
    if (std::strncmp(Record().name[w], designation, kBusWireDesignationChars) == 0) {
      Message(dialog, 62, designation);
      return true;
    }
  }
  return false;
}

bool BusWireGroupNameCheck(HWND dialog, const char* name, bool changing) {
  if (!name || !name[0]) {
    FixedMessage(dialog, "A körvezetékcsoport elnevezés üres!\nA körvezetékcsoport elnevezés megadása kötelező!"_cp);
    return true;
  }
  const int current = CurrentGroup();
  for (int g = 0; g < kBusWireGroups; ++g) {
    if (Record().groupOrder[g] == 0 || (changing && g + 1 == current)) continue;
    if (std::strncmp(Record().groupName[g], name, kBusWireGroupNameChars) == 0) {
      char text[256];
      std::snprintf(text, sizeof text, "A(z) '%s' körvezetékcsoport elnevezés már van!"_cp, name);
      FixedMessage(dialog, text);
      return true;
    }
  }
  return false;
}

int BusWireAdd(HWND dialog) {
  if (RefusedForSpace(dialog)) return -1;
  char designation[11] = {}, name[33] = {};
  if (!BusWireNameAsk(dialog, designation, name, false)) return -1;
  const int slot = BusWireFreeSlot();
  if (slot < 0) return -1;
  TextsStore(slot, designation, name);
  const int selection = Selection();
  int group = 0;
  if (GroupsExist() && selection >= 1 && selection <= kBusWireGroups) group = selection;
  const int sequence = BusWireScopeMaximum(group) + 1;
  Record().group[slot] = static_cast<uint8_t>(group);
  Record().order[slot] = static_cast<uint8_t>(sequence);
  BusWireView().currentBusWire = slot;
  if (GroupsExist()) Remember(selection, slot);
  BusWireGroupOrderRebuild();
  return slot;
}

int BusWireInsert(HWND dialog) {
  if (RefusedForSpace(dialog)) return -1;
  const int current = BusWireView().currentBusWire;
  if (!BusWireExists(current)) {
    Beep();
    return -1;
  }
  char designation[11] = {}, name[33] = {};
  if (!BusWireNameAsk(dialog, designation, name, false)) return -1;
  const int slot = BusWireFreeSlot();
  if (slot < 0) return -1;
  TextsStore(slot, designation, name);
  const bool groups = GroupsExist();
  const int group = groups ? Record().group[current] : 0;
  const int sequence = Record().order[current];
  ScopeOpen(group, sequence, 1, slot);
  Record().group[slot] = static_cast<uint8_t>(group);
  Record().order[slot] = static_cast<uint8_t>(sequence);
  if (groups) {
    Remember(GroupScope(group), slot);
    Remember(kBusWireSelectAll, slot);
  }
  BusWireView().currentBusWire = slot;
  BusWireGroupOrderRebuild();
  return slot;
}

bool BusWireModify(HWND dialog) {
  const int current = BusWireView().currentBusWire;
  if (!BusWireExists(current)) return false;
  char designation[11] = {}, name[33] = {};
  RecordTextSet(designation, Stored(Record().name[current], 10).c_str());
  RecordTextSet(name, Stored(Record().text[current], 32).c_str());
  if (!BusWireNameAsk(dialog, designation, name, true)) return false;
  TextsStore(current, designation, name);
  return true;
}

bool BusWireDelete(HWND dialog, bool ask) {
  const int current = BusWireView().currentBusWire;
  if (!BusWireExists(current)) return false;
  if (ask && DeviceQuestionSwitches().confirm) {
    if (ModuleMessageBox(dialog, 6, Stored(Record().name[current], 10).c_str(), 16, 4) !=
        IDYES)
      return false;
  }
  const bool groups = GroupsExist();
  const int sequence = Record().order[current];
  const int group = groups ? Record().group[current] : 0;
  Record().order[current] = 0;
  Record().group[current] = 0;
  std::memset(Record().text[current], 0, sizeof Record().text[current]);
  std::memset(Record().name[current], 0, sizeof Record().name[current]);
  std::memcpy(Record().name[current], kDeletedDesignation, kBusWireDesignationChars);
  ScopeGapClose(group, sequence, current);
  if (!groups) {
    SelectBusWireBySequence(sequence);
  } else {
    const int next = ScopeNearest(group, sequence);
    BusWireView().currentBusWire = next < 0 ? 0 : next;
    Remember(GroupScope(group), BusWireView().currentBusWire);
    Remember(kBusWireSelectAll, BusWireView().currentBusWire);
  }
  BusWireGroupOrderRebuild();
  return true;
}

void BusWireViewMove(int position) {
  const int length = BusWireViewLength();
  int16_t* view = FieldRecords().busWireDisplay + 1;
  const int from = static_cast<int>(std::find(view, view + length, BusWireView().currentBusWire) - view);
  if (from >= length || position < 0 || position >= length || position == from) return;
  const int16_t moving = view[from];
  if (position < from)
    std::copy_backward(view + position, view + from, view + from + 1);
  else
    std::copy(view + from + 1, view + position + 1, view + from);
  view[position] = moving;
  BusWireView().moved = 1;
}

void BusWireViewRenumber() {
  for (int r = 0; r < BusWireViewLength(); ++r) {
    const int slot = BusWireViewEntry(r);
    if (slot >= 0 && slot < kBusWires) Record().order[slot] = static_cast<uint8_t>(r + 1);
  }
}

void BusWireBlockMove(const int* rows, int count, int dropRow) {
  std::vector<int> sorted(rows, rows + count);
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> slots;
  for (int r : sorted)
    if (BusWireViewEntry(r) >= 0) slots.push_back(BusWireViewEntry(r));
  if (slots.empty()) return;
  BusWireViewState& v = BusWireView();
  const int kept = v.currentBusWire;
  const int n = static_cast<int>(slots.size());
  if (dropRow < sorted.front()) {
    for (int k = 0; k < n; ++k) {
      v.currentBusWire = slots[k];
      BusWireViewMove(dropRow + k);
    }
  } else {
    for (int k = n - 1; k >= 0; --k) {
      v.currentBusWire = slots[k];
      BusWireViewMove(dropRow - (n - 1 - k));
    }
  }
  v.currentBusWire = kept;
}

void BusWireEditFieldsCommit(HWND dialog) {
  if (BusWireViewLength() == 0) return;
  const int current = BusWireView().currentBusWire;
  if (!BusWireExists(current)) return;
  char name[33] = {};
  GetDlgItemTextA(dialog, 1617, name, sizeof name);
  if (std::strncmp(name, Record().text[current], kBusWireNameChars) != 0)
    TextsStore(current, Stored(Record().name[current], 10), name);
  char designation[11] = {};
  GetDlgItemTextA(dialog, 10033, designation, sizeof designation);
  if (!designation[0] || std::strncmp(designation, Record().name[current], kBusWireDesignationChars) == 0) return;
  if (BusWireDesignationCheck(dialog, designation, true)) {
    SetDlgItemTextA(dialog, 10033, Stored(Record().name[current], 10).c_str());
    return;
  }
  TextsStore(current, designation, Stored(Record().text[current], 32));
}

int BusWireGroupCreate(HWND dialog, const BusWireGroupDraft& draft) {
  int slot = -1;
  for (int g = 0; g < kBusWireGroups && slot < 0; ++g)
    if (Record().groupOrder[g] == 0) slot = g;
  if (slot < 0) {
    FixedMessage(dialog, "Már nem lehet több körvezetékcsoportot megadni!"_cp);
    return -1;
  }
  BusWireRecord& r = Record();
  std::memset(r.groupName[slot], 0, sizeof r.groupName[slot]);
  RecordTextSet(r.groupName[slot], std::string(draft.name, strnlen(draft.name, 32)).c_str());
  r.groupOptions[slot] = draft.options;
  r.groupLine[slot] = draft.line;
  r.groupOrder[slot] = static_cast<uint8_t>(GroupMaximum() + 1);
  FieldRecords().currentBusWireGroup = slot + 1;
  BusWireGroupOrderRebuild();
  return slot;
}

bool BusWireGroupChange(const BusWireGroupDraft& draft) {
  const int group = CurrentGroup();
  if (group == 0) {
    Beep();
    return false;
  }
  BusWireRecord& r = Record();
  std::memset(r.groupName[group - 1], 0, sizeof r.groupName[group - 1]);
  RecordTextSet(r.groupName[group - 1], std::string(draft.name, strnlen(draft.name, 32)).c_str());
  r.groupOptions[group - 1] = draft.options;
  r.groupLine[group - 1] = draft.line;
  return true;
}

int BusWireGroupInsert(HWND dialog, const BusWireGroupDraft& draft) {
  const int group = CurrentGroup();
  if (group == 0) {
    Beep();
    return -1;
  }
  const int sequence = Record().groupOrder[group - 1];
  const int slot = BusWireGroupCreate(dialog, draft);
  if (slot >= 0) BusWireGroupMove(sequence);
  return slot;
}

bool BusWireGroupMove(int target) {
  const int group = CurrentGroup();
  if (target <= 0 || target > BusWireGroupCount() || group == 0) {
    Beep();
    return true;
  }
  BusWireRecord& r = Record();
  const int c = r.groupOrder[group - 1];
  if (c == target) return true;
  for (int g = 0; g < kBusWireGroups; ++g) {
    const int o = r.groupOrder[g];
    if (o == 0 || g == group - 1) continue;
    if (target < c && o >= target && o < c) r.groupOrder[g] = static_cast<uint8_t>(o + 1);
    if (target > c && o > c && o <= target) r.groupOrder[g] = static_cast<uint8_t>(o - 1);
  }
  r.groupOrder[group - 1] = static_cast<uint8_t>(target);
  BusWireGroupOrderRebuild();
  return false;
}

void BusWireGroupDelete(HWND) {
  const int group = CurrentGroup();
  if (!GroupsExist() || group == 0) return Beep();
  BusWireRecord& r = Record();
  BusWireViewState& v = BusWireView();
  const int sequence = r.groupOrder[group - 1];
  std::memset(r.groupName[group - 1], 0, sizeof r.groupName[group - 1]);
  r.groupLine[group - 1] = LineAttrib{};
  r.groupOptions[group - 1] = 0;
  r.groupOrder[group - 1] = 0;
  v.remembered[group] = 0;
  // The view still lists the group's bus wires in their order.
  std::vector<int> members;
  for (int row = 0; row < BusWireViewLength(); ++row) members.push_back(BusWireViewEntry(row));
  for (int slot : members) {
    if (!BusWireExists(slot) || r.group[slot] != group) continue;
    r.order[slot] = 0;
    r.group[slot] = 0;
    r.order[slot] = static_cast<uint8_t>(UngroupedMaximum() + 1);
    v.remembered[kBusWireSelectUngrouped] = slot;
    v.remembered[kBusWireRememberAll] = slot;
  }
  int next = -1;
  for (int g = 0; g < kBusWireGroups; ++g) {
    if (r.groupOrder[g] > sequence) --r.groupOrder[g];
    if (r.groupOrder[g] == sequence && sequence != 0) next = g;
  }
  FieldRecords().currentBusWireGroup = next >= 0 ? next + 1 : kBusWireSelectAll;
  v.currentBusWire = v.remembered[RememberIndex(FieldRecords().currentBusWireGroup)];
  BusWireGroupOrderRebuild();
}

void BusWireGroupDeleteAsk(HWND dialog, bool ask) {
  const int group = CurrentGroup();
  if (ask && group != 0) {
    char question[600];
    std::snprintf(question, sizeof question,
                  "Törli a(z) '%s' körvezetékcsoportot?\nHa a körvezetékcsoporthoz körvezetékek vannak rendelve,"
                  "\nakkor azok visszakerülnek azon csoportba, amelyek nincsenek körvezetékcsoporthoz rendelve!"_cp,
                  Stored(Record().groupName[group - 1], 32).c_str());
    if (ModuleMessageBox(dialog, -1, question, 16, 4) != IDYES) return;
  }
  BusWireGroupDelete(dialog);
}

bool BusWireAssignSelected(const int* slots, int count, bool insert) {
  const int group = CurrentGroup();
  if (group == 0) return false;
  BusWireRecord& r = Record();
  BusWireViewState& v = BusWireView();
  // Inserting puts the block before the group's current bus wire.
  int sequence = 0;
  const int inGroup = BusWireExists(v.currentBusWire) && r.group[v.currentBusWire] == group ? v.currentBusWire
                                                                                             : v.remembered[group];
  if (insert && BusWireExists(inGroup) && r.group[inGroup] == group) sequence = r.order[inGroup];
  bool assigned = false;
  for (int k = 0; k < count; ++k) {
    const int slot = slots[k];
    if (!BusWireExists(slot) || r.group[slot] != 0) continue;
    const int old = r.order[slot];
    r.order[slot] = 0;
    ScopeGapClose(0, old, slot);
    const int left = ScopeNearest(0, old);
    v.remembered[kBusWireSelectUngrouped] = left < 0 ? 0 : left;
    v.remembered[kBusWireRememberAll] = left < 0 ? 0 : left;
    r.group[slot] = static_cast<uint8_t>(group);
    if (sequence > 0) {
      ScopeOpen(group, sequence, 1, slot);
      r.order[slot] = static_cast<uint8_t>(sequence++);
    } else {
      r.order[slot] = static_cast<uint8_t>(BusWireScopeMaximum(group) + 1);
    }
    v.remembered[group] = slot;
    assigned = true;
  }
  if (assigned) BusWireGroupOrderRebuild();
  return assigned;
}

void BusWireRemoveFromGroup(const int* slots, int count) {
  const int group = CurrentGroup();
  if (group == 0) return Beep();
  BusWireRecord& r = Record();
  BusWireViewState& v = BusWireView();
  for (int k = 0; k < count; ++k) {
    const int slot = slots[k];
    if (!BusWireExists(slot) || r.group[slot] != group) continue;
    const int old = r.order[slot];
    r.order[slot] = 0;
    ScopeGapClose(group, old, slot);
    const int left = ScopeNearest(group, old);
    v.remembered[group] = left < 0 ? 0 : left;
    r.group[slot] = 0;
    r.order[slot] = static_cast<uint8_t>(UngroupedMaximum() + 1);
    v.remembered[kBusWireSelectUngrouped] = slot;
    v.remembered[kBusWireRememberAll] = slot;
  }
  BusWireGroupOrderRebuild();
}

LineAttrib BusWireGroupLineGet(int group) {
  if (group >= 1 && group <= kBusWireGroups && (Record().groupOptions[group - 1] & 1))
    return Record().groupLine[group - 1];
  const BusWireViewState& v = BusWireView();
  return v.defaultLines[v.firstDefaultLine ? 0 : 1];
}

uint8_t BusWireGroupOwnLineToggle(uint8_t options, bool on) {
  return on ? static_cast<uint8_t>(options | 1) : static_cast<uint8_t>(options & ~3);
}

uint8_t BusWireGroupTextToggle(uint8_t options) {
  return (options & 1) ? static_cast<uint8_t>(options ^ 2) : static_cast<uint8_t>(options | 3);
}

}  // namespace modulelib
