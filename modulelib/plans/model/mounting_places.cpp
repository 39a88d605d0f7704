// The mounting-place editing model: the edit transaction, new places, the name rule,
// the list order, the module's position and the automatic sub-place names.
#include "plans/mounting_places.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cp1250.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

const char* const kPlaceNoDescription = "Nincs elnevezve...";

namespace {

constexpr int kWorkingRecords = 256;
constexpr int kStop = 16;

// The place list kept aside while an edit transaction works on its copy.
struct PlaceTransaction {
  bool running = false;
  int32_t count = 0;
  std::vector<PlaceRecord> records;
  int32_t currentPlace = 1;
  int32_t currentSubPlace = 0;
};
PlaceTransaction& Transaction() {
  static PlaceTransaction transaction;
  return transaction;
}

PlaceRecord* Record(int index) {
  PlaceStore& s = Places();
  return index >= 0 && index < static_cast<int>(s.records.size()) ? &s.records[index] : nullptr;
}

bool PlaceholderPlace(int index) {
  const PlaceRecord* r = Record(index);
  return index == 0 && r && r->order == 0 && r->name[0] == '?';
}

int HighestOrder() {
  int highest = 0;
  for (int i = 0; i < Places().count; ++i) highest = std::max<int>(highest, +Places().records[i].order);
  return highest;
}

// The lasting kind of a kind made in the transaction.
uint8_t LastingKind(uint8_t kind) {
  return kind == kPlaceNoPanelNew ? kPlaceNoPanel : kind == kPlacePanelNew ? kPlacePanel
                                                : kind == kPlaceSmallPanelNew ? kPlaceSmallPanel
                                                                              : kind;
}

}  // namespace

PlaceEditState& PlaceEditor() {
  static PlaceEditState state;
  return state;
}

bool PlaceKindIsPanel(uint8_t kind) { return kind >= kPlacePanel && kind <= kPlaceSmallPanelNew; }

void PlaceStripDefaultName(char (&name)[17], int index) {
  std::memset(name, 0, sizeof name);
  std::snprintf(name, sizeof name, "X%i", index + 1);
}

int PlaceNewMake(HWND dialog, const NewPlace& place, bool* limitShown) {
  PlaceStore& s = Places();
  int index = -1;
  for (int i = 0; i < s.count && index < 0; ++i)
    if (s.records[i].order < 1 && !PlaceholderPlace(i)) index = i;
  const bool appended = index < 0;
  if (appended) {
    if (s.count >= kPlaceMade || s.count >= static_cast<int>(s.records.size())) {
      if (!limitShown || !*limitShown) ModuleMessageBox(dialog, 60, "", kStop, 0);
      if (limitShown) *limitShown = true;
      return -1;
    }
    index = s.count++;
  }
  PlaceRecord& r = s.records[index];
  std::memset(&r, 0, sizeof r);
  r.field = static_cast<uint8_t>(place.field);
  r.valueA = -1;
  for (int k = 0; k < kPlaceRails; ++k) {
    PlaceRailDefaultName(r.railName[k], k);
    PlaceStripDefaultName(r.stripName[k], k);
  }
  r.kind = place.kind;
  r.planned = place.planned;
  r.protection = place.protection;
  RecordTextSet(r.description, place.description && place.description[0] ? place.description : kPlaceNoDescription);
  RecordTextSet(r.name, place.name);
  r.order = appended && place.typed ? s.count : HighestOrder() + 1;
  PlaceEditor().changed = 1;
  return index;
}

bool PlaceNameRefused(HWND dialog, int recordIndex, char* name) {
  if (name[0] == '+') std::memmove(name, name + 1, std::strlen(name));
  if (PlaceholderPlace(recordIndex)) return false;
  if (!name[0]) {
    ModuleMessageBox(dialog, 56, "", kStop, 0);
    return true;
  }
  const PlaceRecord* self = Record(recordIndex);
  if (!PlaceNameTakenInField(self ? self->field : FieldUnit().currentField, recordIndex, name)) return false;
  ModuleMessageBox(dialog, 57, name, kStop, 0);
  return true;
}

bool PlaceNameTakenInField(int field, int recordIndex, const char* name) {
  const auto number = [](int f) { return f == 0 ? 1 : f; };
  for (int i = 0; i < Places().count && i < static_cast<int>(Places().records.size()); ++i) {
    const PlaceRecord& r = Places().records[i];
    if (i == recordIndex || r.order < 1 || number(r.field) != number(field)) continue;
    if (std::strncmp(r.name, name, 16) == 0) return true;
  }
  return false;
}

std::vector<int> PlaceOrderList() {
  const PlaceStore& s = Places();
  std::vector<int> list;
  for (int32_t index : s.order)
    if (index >= 0 && index < s.count) list.push_back(index);
  return list;
}

int PlaceOrderMove(int, int row) {
  PlaceStore& s = Places();
  PlaceOrderIndexBuild();
  std::vector<int> list = PlaceOrderList();
  const int count = static_cast<int>(list.size());
  const auto at = std::find(list.begin(), list.end(), PlaceEditor().currentPlace - 1);
  const int from = static_cast<int>(at - list.begin());
  if (from >= count || row < 0 || row >= count || row == from) return 0;
  const int moving = list[from];
  list.erase(list.begin() + from);
  list.insert(list.begin() + row, moving);
  // The order table holds the moved list until it is renumbered.
  for (int32_t& e : s.order) e = -1;
  std::copy(list.begin(), list.end(), s.order);
  PlaceEditor().orderMoved = 1;
  return 1;
}

int PlaceOrderDrop(int row) {
  const int moved = PlaceOrderMove(0, row);
  if (moved) PlaceOrderRenumber();
  return moved;
}

void PlaceOrderRenumber() {
  // The order table is read as it stands: it may hold a move not yet numbered.
  const std::vector<int> order = PlaceOrderList();
  for (size_t p = 0; p < order.size(); ++p)
    if (PlaceRecord* r = Record(order[p])) r->order = static_cast<int32_t>(p + 1);
  PlaceOrderIndexBuild();
  PlaceEditor().changed = 1;
}

void PlacePositionTake() {
  PlaceStore& s = Places();
  PlaceEditState& e = PlaceEditor();
  if (s.count < 1) {
    e.currentPlace = 1;
    e.currentSubPlace = 0;
  } else {
    e.currentPlace = std::clamp(s.currentPlace, 1, s.count);
    const PlaceRecord& r = s.records[e.currentPlace - 1];
    e.currentSubPlace = r.kind == kPlacePanel || r.kind == kPlaceSmallPanel ? s.selectionMark - 1 : 0;
  }
  PlaceOrderIndexBuild();
}

void PlacePositionGive() {
  PlaceStore& s = Places();
  PlaceEditState& e = PlaceEditor();
  int place = 1, sub = 0;
  if (s.count >= 1) {
    place = std::clamp(e.currentPlace, 1, s.count);
    const PlaceRecord& r = s.records[place - 1];
    sub = r.kind == kPlacePanel || r.kind == kPlaceSmallPanel ? e.currentSubPlace + 1 : 0;
  }
  s.currentPlace = place;
  s.selectionMark = sub;
  FieldStateRecord& state = CurrentFieldState();
  state.placeNumber = static_cast<int16_t>(place);
  state.placeMark = static_cast<uint8_t>(sub);
  state.changed = 1;
}

void AutoNameSubPlace() {
  PlaceStore& s = Places();
  const int sub = s.selectionMark;
  if (s.count < 1 || sub < 1 || sub > kPlaceRails || s.currentPlace < 1 || s.currentPlace > s.count) return;
  PlaceRecord& r = s.records[s.currentPlace - 1];
  if (r.kind == kPlaceNoPanel || r.railName[sub - 1][0] != '.') return;
  char name[17] = {};
  if (sub <= 26) {
    name[0] = static_cast<char>('A' + sub - 1);
  } else {
    name[0] = sub <= 52 ? 'A' : 'B';
    name[1] = static_cast<char>('A' + (sub <= 52 ? sub - 27 : sub - 53));
  }
  std::memcpy(r.railName[sub - 1], name, sizeof name);
  PlacesWrite(0);
}

bool PlaceEditRunning() { return Transaction().running; }

bool PlaceEditBegin() {
  PlaceStore& s = Places();
  PlaceTransaction& t = Transaction();
  std::vector<PlaceRecord> working;
  try {
    working.assign(kWorkingRecords, PlaceRecord{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int copied = std::min<int>(std::max(s.count, 1), static_cast<int>(s.records.size()));
  std::copy(s.records.begin(), s.records.begin() + copied, working.begin());
  t.count = s.count;
  t.records.swap(s.records);
  s.records.swap(working);
  t.currentPlace = PlaceEditor().currentPlace;
  t.currentSubPlace = PlaceEditor().currentSubPlace;
  t.running = true;
  PlaceEditor().changed = 0;
  PlaceOrderIndexBuild();
  return true;
}

void PlaceEditRollback() {
  PlaceStore& s = Places();
  PlaceTransaction& t = Transaction();
  if (!t.running) return;
  s.count = t.count;
  s.records.swap(t.records);
  std::vector<PlaceRecord>().swap(t.records);
  t.running = false;
  if (PlaceEditor().changed) PlaceOrderIndexBuild();
  PlaceEditor().currentPlace = t.currentPlace;
  PlaceEditor().currentSubPlace = t.currentSubPlace;
}

bool PlaceEditCommit() {
  PlaceStore& s = Places();
  PlaceTransaction& t = Transaction();
  if (!t.running) return false;
  for (int i = 0; i < s.count; ++i) s.records[i].kind = LastingKind(s.records[i].kind);
  // Elements for the places made in the transaction; one failure takes them all back.
  const int unit = FieldUnit().unit;
  std::vector<int> taken;
  for (int i = 0; i < s.count; ++i) {
    PlaceRecord& r = s.records[i];
    if (r.valueA != -1) continue;
    int element = -1;
    if (DataBaseFirstEmpty(unit, 1, 1, &element) != 0 || element < 0 ||
        DataBaseSetSegmens(unit, 1, element, kPlaceSegments) != 0) {
      for (int e : taken) DataBaseDeleteElem(unit, 1, e);
      PlaceEditRollback();
      return false;
    }
    taken.push_back(element);
    r.valueA = element;
    PlaceEditor().changed = 1;
  }
  if (PlaceEditor().changed) {
    // The list keeps its array unless it outgrew it; the working copy goes either way.
    std::vector<PlaceRecord>& kept = t.records;
    if (s.count > static_cast<int>(kept.size())) {
      try {
        std::vector<PlaceRecord> larger(std::min(s.count + 4, kPlaceMaximum), PlaceRecord{});
        kept.swap(larger);
      } catch (const std::bad_alloc&) {
        for (int e : taken) DataBaseDeleteElem(unit, 1, e);
        PlaceEditRollback();
        return false;
      }
    }
    std::copy(s.records.begin(), s.records.begin() + std::max(s.count, 1), kept.begin());
    s.records.swap(kept);
    std::vector<PlaceRecord>().swap(t.records);
    t.running = false;
    PlaceOrderIndexBuild();
    PlacesWrite(0);
    return true;
  }
  s.records.swap(t.records);
  std::vector<PlaceRecord>().swap(t.records);
  s.count = t.count;
  t.running = false;
  PlaceOrderIndexBuild();
  return true;
}

}  // namespace modulelib
