// The place table of the analysis completed from the cable list, and its order.
#include "network/cable_place_table.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "frame/list_routines.h"
#include "frame/worker.h"
#include "base/analysis_settings.h"
#include "base/network_tables.h"
#include "base/state_files.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kMostPerField = 4095;
constexpr int kPlaceKey = 35;

template <size_t N>
bool SameText(const char (&a)[N], const char* b, size_t nb) {
  const size_t la = strnlen(a, N), lb = strnlen(b, nb);
  return la == lb && std::memcmp(a, b, la) == 0;
}

template <size_t N>
void TakeText(char (&to)[N], const char* from, size_t size) {
  std::memset(to, 0, N);
  std::memcpy(to, from, std::min(strnlen(from, size), N - 1));
}

// The place text a row takes from an end: its end designation for an end without a
// mounting place or with a device value, else its place designation.
void EndPlaceText(const PlaceData& d, const cablelists::CableEnd& e, const char** text, size_t* size) {
  const bool byEnd = (d.field == 0 && d.place <= 0) || d.device != 0;
  *text = byEnd ? e.endText : e.placeText;
  *size = byEnd ? sizeof e.endText : sizeof e.placeText;
}

void TakeEndTexts(PlaceData& d, const cablelists::CableEnd& e) {
  if (!SameText(d.installation, e.fieldText, sizeof e.fieldText)) TakeText(d.installation, e.fieldText, sizeof e.fieldText);
  const char* place;
  size_t size;
  EndPlaceText(d, e, &place, &size);
  if (!SameText(d.location, place, size)) TakeText(d.location, place, size);
  if (!SameText(d.description, e.description, sizeof e.description))
    TakeText(d.description, e.description, sizeof e.description);
}

// The row that stands for the end by its numbers.
bool MatchByNumbers(PlaceEntryArray& t, const cablelists::CableEnd& e) {
  for (int32_t i = 0; i < t.count; ++i) {
    CableEndPlace& row = t.entries[i];
    PlaceData& d = row.data.data;
    if (d.field != e.placeField || d.place != e.deviceNumber || d.classByte != e.cableFileField ||
        d.device != e.deviceValue1)
      continue;
    if (d.deviceType != e.deviceValue2 && d.deviceType != -2 && e.deviceValue2 != -2) continue;
    if (d.field == 0) continue;
    row.state |= kPlaceNamedByCable;
    if (d.deviceType == -2 && e.deviceValue2 >= 0) d.deviceType = e.deviceValue2;
    TakeEndTexts(d, e);
    return true;
  }
  return false;
}

// The row that stands for the end by its field and end designation.
bool MatchByName(PlaceEntryArray& t, const cablelists::CableEnd& e) {
  for (int32_t i = 0; i < t.count; ++i) {
    CableEndPlace& row = t.entries[i];
    PlaceData& d = row.data.data;
    if (!SameText(d.installation, e.fieldText, sizeof e.fieldText) || !SameText(d.location, e.endText, sizeof e.endText))
      continue;
    if ((d.flags & kPlaceDevice) && d.place != e.deviceNumber) continue;
    if (d.classByte == e.cableFileField || e.deviceNumber <= 0) {
      row.state |= kPlaceNamedByCable;
      return true;
    }
    if (d.place <= 0 && (d.flags & kPlaceFieldOnly)) {
      d.place = e.deviceNumber;
      d.classByte = e.cableFileField;
      d.flags |= kPlaceCabinet;
      row.state |= kPlaceNamedByCable;
      return true;
    }
  }
  return false;
}

// A row already standing under the new row's field and place text keeps the new one out.
bool Suppressed(const PlaceEntryArray& t, const PlaceData& n) {
  for (int32_t i = 0; i < t.count; ++i) {
    const PlaceData& d = t.entries[i].data.data;
    if (!SameText(d.installation, n.installation, sizeof n.installation) ||
        !SameText(d.location, n.location, sizeof n.location))
      continue;
    if (!(d.flags & kPlaceDevice) || n.field == 0 || n.place <= 0 || n.device == 0 || n.place == d.place) return true;
  }
  return false;
}

uint8_t NewRowFlags(const PlaceData& d) {
  if (d.field == 0) return kPlaceFree;
  if (d.place > 0 && d.device == 0) return kPlaceCabinet;
  if (d.place <= 0 && d.device == 0) return kPlaceFieldOnly;
  if (d.place > 0) return kPlaceDevice;
  return kPlaceFree;
}

// false when the table could not grow: the load stops.
bool MergeEnd(const cablelists::CableEnd& e) {
  PlaceEntryArray& t = CableEndPlaceTable();
  if (MatchByNumbers(t, e) || MatchByName(t, e)) return true;
  CableEndPlace* row = PlaceEntryAppend();
  if (!row) return false;
  PlaceData& d = row->data.data;
  TakeText(d.installation, e.fieldText, sizeof e.fieldText);
  d.field = e.placeField;
  d.place = e.deviceNumber;
  d.device = e.deviceValue1;
  d.deviceType = e.deviceValue2;
  static_assert(sizeof d.makerShown == sizeof e.device && sizeof d.makerPlanned == sizeof e.device);
  std::memcpy(d.makerShown, &e.device, sizeof d.makerShown);
  std::memcpy(d.makerPlanned, &e.device, sizeof d.makerPlanned);
  const char* place;
  size_t size;
  EndPlaceText(d, e, &place, &size);
  TakeText(d.location, place, size);
  TakeText(d.description, e.description, sizeof e.description);
  if (Suppressed(t, d)) return true;
  d.classByte = e.cableFileField;
  d.flags = NewRowFlags(d);
  row->state |= kPlaceNamedByCable;
  // A place of its own is drawn as the current place settings draw new places.
  const PlaceStandard& look = PlaceSettingsRecord();
  std::memcpy(&row->data.graphics, &look.graphics, sizeof row->data.graphics);
  std::memcpy(&row->data.consign, &look.consign, sizeof row->data.consign);
  const ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  d.mountingHeight = planning.NewPlaceElevation;
  row->angle = planning.NewPlaceAngle;
  d.cableAllowance = planning.NewPlaceEndAllowance;
  ++t.count;
  return true;
}

struct NameSort {
  const char* names;
  int32_t* order;
};

int32_t NameOrder(void* context, int32_t i, int32_t j) {
  const NameSort& s = *static_cast<NameSort*>(context);
  const int r = PlaceNameCompare(s.names, s.order, i, j);
  return r < 0 ? 1 : r > 0 ? -1 : 2;
}

void NameSwap(void* context, int32_t i, int32_t j) { IndexSwap(static_cast<NameSort*>(context)->order, i, j); }

void MarkDuplicates(PlaceEntryArray& t) {
  for (int32_t i = 0; i < t.count; ++i)
    for (int32_t j = 0; j < t.count; ++j) {
      if (i == j) continue;
      PlaceData& a = t.entries[i].data.data;
      PlaceData& b = t.entries[j].data.data;
      if (!SameText(a.installation, b.installation, sizeof b.installation) ||
          !SameText(a.location, b.location, sizeof b.location))
        continue;
      if ((a.flags & kPlaceDevice) && (b.flags & kPlaceDevice) && a.place != b.place) continue;
      a.flags |= kPlaceDuplicate;
      b.flags |= kPlaceDuplicate;
    }
}

}  // namespace

void LoadCablePlaceTable() {
  const std::string state = std::string(cablelists::CableListDataFolder()) + "Cableroll.Sta";
  LoadDataState(state.c_str(), &cablelists::CableListState(), sizeof(cablelists::CableListStateRecord));
  char name[sizeof cablelists::CableListState().listName + 1] = "";
  std::memcpy(name, cablelists::CableListState().listName, strnlen(cablelists::CableListState().listName, sizeof cablelists::CableListState().listName));
  if (!name[0] || cablelists::LoadKabFile(name) != 1 || cablelists::CableListCount() == 0) return;
  for (int32_t c = 0; c < cablelists::CableListCount(); ++c) {
    const cablelists::CableListRecord& row = cablelists::CableListRow(c);
    if (cablelists::IsOtherMaterialRow(row) || cablelists::IsErrorRow(row)) continue;
    if (!MergeEnd(row.endA) || !MergeEnd(row.endB)) return;
  }
}

void SortCablePlaceTable() {
  PlaceEntryArray& t = CableEndPlaceTable();
  MarkDuplicates(t);
  const int32_t count = t.count;
  PlaceEntry* sorted = static_cast<PlaceEntry*>(::operator new(sizeof(PlaceEntry) * (count + 1), std::nothrow));
  if (!sorted) return;
  int32_t taken = 0;
  std::vector<char> names;
  std::vector<int32_t> rows, order;
  for (int32_t g = 0; g <= 255; ++g) {
    if (!WorkerKeepRunning()) {
      ::operator delete(sorted);
      return;
    }
    rows.clear();
    for (int32_t i = 0; i < count && static_cast<int32_t>(rows.size()) < kMostPerField; ++i)
      if (t.entries[i].data.data.field == g) rows.push_back(i);
    if (rows.empty()) continue;
    const int32_t n = static_cast<int32_t>(rows.size());
    names.assign(static_cast<size_t>(n) * kPlaceKey, 0);
    order.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
      std::memcpy(&names[static_cast<size_t>(k) * kPlaceKey], t.entries[rows[k]].data.data.location, kPlaceKey);
      order[static_cast<size_t>(k)] = k;
    }
    NameSort sort{names.data(), order.data()};
    IndexBubbleSort(&sort, n, 1, NameOrder, NameSwap);
    for (int32_t k = 0; k < n; ++k) std::memcpy(static_cast<void*>(&sorted[taken++]), &t.entries[rows[order[k]]], sizeof(PlaceEntry));
    if (taken == count) break;
  }
  if (taken > 0) std::memcpy(static_cast<void*>(t.entries), sorted, sizeof(PlaceEntry) * static_cast<size_t>(taken));
  t.count = taken;
  ::operator delete(sorted);
}
